#pragma once

#include <QString>

// Powers the computer off for the scheduler's "ShutdownComputer" after-run
// action. logind decides whether this user may. Tests derive from it and
// override schedulePowerOff so nothing in CI is powered off. Call it from the
// service's logic thread.
class MCsPowerControl
{
public:
    virtual ~MCsPowerControl() = default;

    // Arranges "systemctl poweroff" to run delaySeconds from now, in a
    // detached process that outlives the service (which exits right after
    // asking). False with a reason when it cannot be arranged.
    virtual bool schedulePowerOff(int delaySeconds, QString *error);
};
