#pragma once

#include <QString>
#include <QStringList>

// Powers the computer off for the scheduler's "ShutdownComputer" after-run
// action by asking logind for a scheduled power-off, the system's own
// countdown: it lives in logind, so it outlives the service and its unit, and
// logind (through polkit) decides whether this user may. Tests replace busctl
// on PATH, or derive and override schedulePowerOff, so nothing in CI is
// powered off. Call it from the service's logic thread; it blocks until
// logind has answered.
class MCsPowerControl
{
public:
    // How long logind and polkit may take to answer the request.
    static constexpr int kRequestTimeoutSec = 15;

    virtual ~MCsPowerControl() = default;

    // Asks logind to power the computer off delaySeconds from now. False with
    // the reason (busctl missing, logind or polkit refusing, no answer) when
    // nothing was scheduled.
    virtual bool schedulePowerOff(int delaySeconds, QString *error);

    // The busctl arguments of that request for a power-off at the given
    // wall-clock time (microseconds since the epoch).
    static QStringList powerOffRequestArguments(quint64 whenUsec);
};
