/*
 * Creates the QApplication; MCsManagerEntry::run supplies the exit code.
 */
#include "scheduler/manager/MCsManagerEntry.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return Scheduler::MCsManagerEntry::run(app);
}
