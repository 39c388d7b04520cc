#pragma once

namespace Scheduler {

// Runs the daemon as the systemd user service: reports ready, stops in order
// on SIGTERM and reports stopping. Main thread only.
class MCsServiceHost
{
public:
    // -1 when systemd did not start this process as the notify unit (the
    // caller then goes on in console mode); otherwise the exit code of the
    // service run: 0 after an orderly stop, 1 when it could not start.
    static int runAsService(int argc, char **argv);
};

} // namespace Scheduler
