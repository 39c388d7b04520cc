#pragma once
// pactl as the audio tests run it against the server PULSE_SERVER names, and
// the modules behind that server's devices (tests unload a module to take a
// device away). Used on the test's own thread.

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace PulseModules {

// A server that does not answer within this is taken as a failed command.
constexpr int kPactlWaitMs = 30000;

// pactl's answer (a module's index for load-module), empty on failure.
inline QString pactl(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("pactl"), args);
    if (!p.waitForFinished(kPactlWaitMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).trimmed() : QString();
}

// The index of the module that made the device named name ("source" or
// "sink"), empty when none did.
inline QString moduleOf(const QString &kind, const QString &name)
{
    const QString modules = pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("modules")});
    const QString arg = kind + QStringLiteral("_name=") + name;
    for (const QString &line : modules.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (words.contains(arg))
            return words.first();
    }
    return {};
}

inline QString moduleOfSource(const QString &name) { return moduleOf(QStringLiteral("source"), name); }
inline QString moduleOfSink(const QString &name) { return moduleOf(QStringLiteral("sink"), name); }

} // namespace PulseModules
