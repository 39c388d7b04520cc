#include "platform/system/MCsPowerControl.h"

#include <QDateTime>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

const char *const kBusctl = "busctl";
// The wait for busctl itself: its own time-out plus room to start and end.
constexpr int kProcessSlackMs = 5000;

} // namespace

QStringList MCsPowerControl::powerOffRequestArguments(quint64 whenUsec)
{
    // No interactive authorization: nobody may be at the computer to answer
    // a password prompt, and the service must learn at once whether the
    // power-off is scheduled.
    return {QStringLiteral("--system"),
            QStringLiteral("--timeout=%1").arg(kRequestTimeoutSec),
            QStringLiteral("--allow-interactive-authorization=no"),
            QStringLiteral("call"),
            QStringLiteral("org.freedesktop.login1"),
            QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"),
            QStringLiteral("ScheduleShutdown"),
            QStringLiteral("st"),
            QStringLiteral("poweroff"),
            QString::number(whenUsec)};
}

bool MCsPowerControl::schedulePowerOff(int delaySeconds, QString *error)
{
    const QString busctl = QStandardPaths::findExecutable(QString::fromLatin1(kBusctl));
    if (busctl.isEmpty()) {
        if (error)
            *error = QStringLiteral("busctl was not found");
        return false;
    }
    // logind takes the time on the wall clock (CLOCK_REALTIME), in
    // microseconds.
    const qint64 whenMs = QDateTime::currentMSecsSinceEpoch() + qint64(qMax(0, delaySeconds)) * 1000;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(busctl, powerOffRequestArguments(quint64(whenMs) * 1000));
    if (!process.waitForStarted()) {
        if (error)
            *error = QStringLiteral("could not start %1: %2").arg(busctl, process.errorString());
        return false;
    }
    if (!process.waitForFinished(kRequestTimeoutSec * 1000 + kProcessSlackMs)) {
        process.kill();
        process.waitForFinished();
        if (error)
            *error = QStringLiteral("logind did not answer the power-off request within %1 seconds")
                         .arg(kRequestTimeoutSec);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error) {
            QString reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
            if (reason.isEmpty())
                reason = QStringLiteral("busctl ended with exit code %1").arg(process.exitCode());
            *error = reason;
        }
        return false;
    }
    return true;
}
