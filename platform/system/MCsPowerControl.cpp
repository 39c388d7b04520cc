#include "platform/system/MCsPowerControl.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

bool MCsPowerControl::schedulePowerOff(int delaySeconds, QString *error)
{
    const QString systemctl = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    if (systemctl.isEmpty()) {
        if (error)
            *error = QStringLiteral("systemctl was not found");
        return false;
    }
    // The delay is our own number and the program path comes from PATH
    // lookup, both handed over as positional arguments, never spliced into
    // the script text.
    const QStringList args{QStringLiteral("-c"), QStringLiteral("sleep \"$1\" && exec \"$2\" poweroff"),
                           QStringLiteral("kestrine-poweroff"), QString::number(qMax(0, delaySeconds)),
                           systemctl};
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"), args)) {
        if (error)
            *error = QStringLiteral("could not start the power-off command");
        return false;
    }
    return true;
}
