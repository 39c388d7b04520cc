#pragma once

// A private sound server of a test's own, in a folder the test names: the
// server MCS_SOUND_SERVER names (PulseAudio unless "pipewire"), started and
// stopped through the project's fixture scripts, or killed as a crash would.
// Tests that use it define MCS_SOURCE_DIR.

#include <QFile>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include <csignal>

#include <sys/types.h>

namespace PrivateSoundServer {

inline bool pipeWire()
{
    return qEnvironmentVariable("MCS_SOUND_SERVER") == QLatin1String("pipewire");
}

inline QString fixtureScript()
{
    return QStringLiteral(MCS_SOURCE_DIR "/scripts/")
        + (pipeWire() ? QStringLiteral("pipewire-fixture.sh") : QStringLiteral("pulse-fixture.sh"));
}

// Before the application exists: points every sound-server client of this
// process, and the programs it starts, at the private server in the folder
// MCS_PRIVATE_SERVER_DIR names, or else in a temporary folder of its own that
// own keeps for the process's life. Returns the folder.
inline QString usePrivateServer(std::unique_ptr<QTemporaryDir> &own)
{
    QString dir = qEnvironmentVariable("MCS_PRIVATE_SERVER_DIR");
    if (dir.isEmpty()) {
        own = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/mcs-srv-XXXXXX"));
        if (own->isValid())
            dir = own->path();
    }
    qputenv("PULSE_SERVER", "unix:" + QDir(dir).filePath(QStringLiteral("native")).toUtf8());
    return dir;
}

// "start" or "stop" the server in dir; false when the script failed or hung.
inline bool runFixture(const QString &dir, const QString &command, int timeoutMs = 60000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("bash"), {fixtureScript(), command, dir});
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A crash of the server in dir: no chance to tell its clients goodbye.
inline void kill(const QString &dir)
{
    const QStringList pidFiles = pipeWire()
        ? QStringList{QStringLiteral("pipewire-pulse.pid"), QStringLiteral("pipewire.pid")}
        : QStringList{QStringLiteral("daemon.pid")};
    for (const QString &name : pidFiles) {
        QFile f(QDir(dir).filePath(name));
        if (f.open(QIODevice::ReadOnly)) {
            const pid_t pid = QString::fromLatin1(f.readAll()).trimmed().toInt();
            if (pid > 0)
                ::kill(pid, SIGKILL);
        }
    }
}

// The process in dir that answers libpulse's clients (PulseAudio's daemon, or
// PipeWire's pipewire-pulse); 0 when none is running.
inline pid_t pulseServerPid(const QString &dir)
{
    QFile f(QDir(dir).filePath(pipeWire() ? QStringLiteral("pipewire-pulse.pid") : QStringLiteral("daemon.pid")));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const pid_t pid = QString::fromLatin1(f.readAll()).trimmed().toInt();
    return pid > 0 && ::kill(pid, 0) == 0 ? pid : 0;
}

// A server that hangs (stopped, still there) or answers again: SIGSTOP or
// SIGCONT to the process that answers the clients; false when none runs.
inline bool signalPulseServer(const QString &dir, int sig)
{
    const pid_t pid = pulseServerPid(dir);
    return pid > 0 && ::kill(pid, sig) == 0;
}

// The one private server of a test process that has one: its folder chosen
// by prepare() before the application exists, then started, stopped and
// killed through the functions below.
namespace Process {

inline QString &folder()
{
    static QString dir;
    return dir;
}

inline std::unique_ptr<QTemporaryDir> &ownFolder()
{
    static std::unique_ptr<QTemporaryDir> own;
    return own;
}

inline void prepare()
{
    folder() = usePrivateServer(ownFolder());
}

// At the test's end, once its server is stopped: sound tests leave the
// process without running static destructors, so a folder of the test's own
// is removed here.
inline void removeOwnFolder()
{
    if (ownFolder())
        ownFolder()->remove();
}

inline bool runFixture(const QString &command, int timeoutMs = 60000)
{
    return PrivateSoundServer::runFixture(folder(), command, timeoutMs);
}

inline void kill()
{
    PrivateSoundServer::kill(folder());
}

inline bool pause()
{
    return signalPulseServer(folder(), SIGSTOP);
}

inline bool resume()
{
    return signalPulseServer(folder(), SIGCONT);
}

} // namespace Process

} // namespace PrivateSoundServer
