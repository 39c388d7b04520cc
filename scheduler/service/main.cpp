/*
 * Hands the process arguments to the command-line runner, whose result becomes the exit code.
 */
#include "scheduler/service/MCsServiceCommandLine.h"

int main(int argc, char **argv)
{
    return Scheduler::MCsServiceCommandLine::run(argc, argv);
}
