/*
 * Starts programs in the user's graphical session from a process that may itself run outside it,
 * such as a service. sessionEnvironment() fills the gaps in the process's own environment;
 * startDetached() uses the result for a program that is not followed further, while
 * MCsSessionProcess::start() takes its environment from the caller and keeps the process id.
 * poll() reaps the child and remembers its exit code, and the other methods of that class go by
 * this state. The override for service detection is shared by the whole process.
 */
#include "platform/system/MCsUserSession.h"

#include "platform/system/MCsLocalZone.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char kShowStateVariable[] = "KESTRINE_SHOW_STATE";
const char kX11SocketDir[] = "/tmp/.X11-unix";
const int kPollStepMs = 20;

int g_serviceOverride = -1; // -1: detect, 0: console, 1: service

QString errnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// The lowest X display with a socket, such as ":0".
QString findX11Display()
{
    // QDir lists sockets only under the System filter; Files alone would miss them.
    const QStringList sockets = QDir(QString::fromLatin1(kX11SocketDir))
                                    .entryList({QStringLiteral("X*")}, QDir::System | QDir::Files, QDir::Name);
    for (const QString &s : sockets) {
        bool ok = false;
        const int n = s.mid(1).toInt(&ok);
        if (ok)
            return QStringLiteral(":%1").arg(n);
    }
    return QString();
}

QString findWaylandDisplay(const QString &runtimeDir)
{
    if (runtimeDir.isEmpty())
        return QString();
    const QStringList sockets = QDir(runtimeDir).entryList({QStringLiteral("wayland-*")},
                                                           QDir::System | QDir::Files, QDir::Name);
    for (const QString &s : sockets) {
        // A lock file such as wayland-0.lock lies beside the socket wayland-0; only the socket can
        // be a display.
        if (!s.endsWith(QLatin1String(".lock")))
            return s;
    }
    return QString();
}

} // namespace

QStringList MCsUserSession::sessionVariables()
{
    return {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
            QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("DBUS_SESSION_BUS_ADDRESS")};
}

QString MCsUserSession::showStateVariable()
{
    return QString::fromLatin1(kShowStateVariable);
}

QString MCsUserSession::showStateText(ShowState state)
{
    switch (state) {
    case ShowState::Hidden: return QStringLiteral("hidden");
    case ShowState::Minimized: return QStringLiteral("minimized");
    case ShowState::Normal: break;
    }
    return QStringLiteral("normal");
}

bool MCsUserSession::isRunningAsService()
{
    // An override wins over detection. INVOCATION_ID alone would not do, since programs started
    // from a unit inherit it; a terminal on standard input marks a console start.
    if (g_serviceOverride >= 0)
        return g_serviceOverride == 1;
    return qEnvironmentVariableIsSet("INVOCATION_ID") && !::isatty(STDIN_FILENO);
}

void MCsUserSession::setRunningAsService(bool service)
{
    g_serviceOverride = service ? 1 : 0;
}

void MCsUserSession::clearRunningAsServiceOverride()
{
    g_serviceOverride = -1;
}

// Fills only variables that are missing or empty; values already set are kept unchecked. On
// failure *env is left untouched.
bool MCsUserSession::sessionEnvironment(QProcessEnvironment *env, QString *error)
{
    QProcessEnvironment result = QProcessEnvironment::systemEnvironment();
    // The service's own zone setting; a program left without it follows the
    // system's zone the way it would if started from the desktop.
    MCsLocalZone::removePinFrom(&result);
    // A service started by the user manager may lack the desktop's variables;
    // fill them from the session's well-known places.
    QString runtime = result.value(QStringLiteral("XDG_RUNTIME_DIR"));
    // Settled first, because the bus and the Wayland socket are both looked for in this folder.
    // User id 1000 gives /run/user/1000, taken only if that folder exists.
    if (runtime.isEmpty()) {
        const QString guess = QStringLiteral("/run/user/%1").arg(::getuid());
        if (QFileInfo(guess).isDir()) {
            runtime = guess;
            result.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        }
    }
    if (result.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty() && !runtime.isEmpty()) {
        const QString bus = runtime + QStringLiteral("/bus");
        if (QFileInfo::exists(bus))
            result.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + bus);
    }
    if (result.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()) {
        const QString wayland = findWaylandDisplay(runtime);
        if (!wayland.isEmpty())
            result.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);
    }
    if (result.value(QStringLiteral("DISPLAY")).isEmpty()) {
        const QString x11 = findX11Display();
        if (!x11.isEmpty())
            result.insert(QStringLiteral("DISPLAY"), x11);
    }
    // One display of either kind is enough; a missing bus address is not a failure.
    if (result.value(QStringLiteral("DISPLAY")).isEmpty()
        && result.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()) {
        if (error) *error = QStringLiteral("No graphical session (neither DISPLAY nor WAYLAND_DISPLAY) found");
        return false;
    }
    if (env) *env = result;
    return true;
}

bool MCsUserSession::startDetached(const QString &program, const QStringList &arguments,
                                   qint64 *pid, QString *error)
{
    QProcessEnvironment env;
    if (!sessionEnvironment(&env, error))
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 started = 0;
    // The program does not become a child of this process, so it needs no reaping, and its exit
    // code cannot be learned later.
    if (!process.startDetached(&started)) {
        if (error) *error = process.errorString();
        return false;
    }
    if (pid) *pid = started;
    return true;
}

// Does not end or wait for a program that is still running: WNOHANG returns at once and the
// program goes on.
MCsSessionProcess::~MCsSessionProcess()
{
    // Reap it if it already ended, so no zombie is left behind.
    if (m_pid > 0 && !m_ended) {
        int status = 0;
        ::waitpid(pid_t(m_pid), &status, WNOHANG);
    }
}

bool MCsSessionProcess::start(const QString &program, const QStringList &arguments,
                              const QProcessEnvironment &env, MCsUserSession::ShowState show,
                              QString *error)
{
    QString path = program;
    // posix_spawn() takes a path and searches nothing itself, so a bare name is looked up in the
    // PATH of env. When that is empty, Qt searches the process's own PATH.
    if (!program.contains(QLatin1Char('/'))) {
        path = QStandardPaths::findExecutable(program, env.value(QStringLiteral("PATH"))
                                                            .split(QLatin1Char(':'), Qt::SkipEmptyParts));
        if (path.isEmpty()) {
            if (error) *error = QStringLiteral("%1 (Error code: %2)").arg(errnoText(ENOENT)).arg(ENOENT);
            return false;
        }
    }
    // These arrays own the text that argv and envp point into, so both lists must be complete
    // before pointers are taken and must outlive the spawn call.
    QList<QByteArray> argStore;
    argStore.append(QFile::encodeName(path));
    for (const QString &a : arguments)
        argStore.append(a.toLocal8Bit());
    QProcessEnvironment full = env;
    // Replaces any value env carried, so the program sees the state asked for here, for example
    // "minimized".
    full.insert(MCsUserSession::showStateVariable(), MCsUserSession::showStateText(show));
    QList<QByteArray> envStore;
    const QStringList keys = full.keys();
    for (const QString &k : keys)
        envStore.append((k + QLatin1Char('=') + full.value(k)).toLocal8Bit());

    QVector<char *> argv;
    for (QByteArray &a : argStore)
        argv.append(a.data());
    argv.append(nullptr);
    QVector<char *> envp;
    for (QByteArray &e : envStore)
        envp.append(e.data());
    envp.append(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program gets no terminal of the service: output goes nowhere.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A new process group, so the program is not hit by signals meant for the service.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // Group 0 means a group numbered like the child itself, which lets terminate() and kill()
    // address it as minus m_pid.
    posix_spawnattr_setpgroup(&attr, 0);
    // Ignored signals and the blocked mask survive an exec. Without these two sets a program could
    // start with SIGTERM held back and not react to terminate().
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);

    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, argStore.first().constData(), &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // posix_spawn() returns the error number itself. The members change only after success.
    if (rc != 0) {
        if (error) *error = QStringLiteral("%1 (Error code: %2)").arg(errnoText(rc)).arg(rc);
        return false;
    }
    m_pid = pid;
    m_ended = false;
    m_exitCode = 0;
    return true;
}

MCsSessionProcess::PollResult MCsSessionProcess::poll(int *exitCode, QString *error)
{
    // A child can be reaped only once, so later calls answer from the stored code instead of
    // asking waitpid() again.
    if (m_ended) {
        if (exitCode) *exitCode = m_exitCode;
        return PollResult::Ended;
    }
    if (m_pid <= 0) {
        if (error) *error = QStringLiteral("no process");
        return PollResult::WaitFailed;
    }
    int status = 0;
    const pid_t r = ::waitpid(pid_t(m_pid), &status, WNOHANG);
    if (r == 0)
        return PollResult::Running;
    if (r < 0) {
        // Saved at once, since building the text could change errno.
        const int err = errno;
        if (error) *error = QStringLiteral("%1 (Error code: %2)").arg(errnoText(err)).arg(err);
        return PollResult::WaitFailed;
    }
    m_ended = true;
    // Exit code 3 stays 3; an end by SIGKILL (9) becomes 137, the way shells report it.
    if (WIFEXITED(status))
        m_exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        m_exitCode = 128 + WTERMSIG(status);
    if (exitCode) *exitCode = m_exitCode;
    return PollResult::Ended;
}

bool MCsSessionProcess::terminate(QString *error)
{
    // After reaping, the id may belong to another process, so no signal is sent any more.
    if (m_ended || m_pid <= 0)
        return true;
    // The program leads its own group (see start): what it started ends too.
    const bool groupSignalled = ::kill(-pid_t(m_pid), SIGTERM) == 0;
    // The process alone is tried when the group cannot be signalled, and ESRCH counts as success
    // because it is already gone. True does not mean the program has ended; poll() tells that.
    if (!groupSignalled && ::kill(pid_t(m_pid), SIGTERM) != 0 && errno != ESRCH) {
        if (error) *error = errnoText(errno);
        return false;
    }
    return true;
}

bool MCsSessionProcess::kill(QString *error)
{
    // Same steps as terminate(), but with a signal no program can catch or ignore. m_ended stays
    // false, so poll() or waitForEnd() still has to reap the child.
    if (m_ended || m_pid <= 0)
        return true;
    // The program leads its own group (see start): what it started ends too.
    const bool groupSignalled = ::kill(-pid_t(m_pid), SIGKILL) == 0;
    if (!groupSignalled && ::kill(pid_t(m_pid), SIGKILL) != 0 && errno != ESRCH) {
        if (error) *error = errnoText(errno);
        return false;
    }
    return true;
}

bool MCsSessionProcess::waitForEnd(int waitMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Any answer but Running ends the wait, so true also comes back when nothing was started
        // or waitpid() failed.
        if (poll(nullptr, nullptr) != PollResult::Running)
            return true;
        // Tested after the poll, so a waitMs of 0 still polls once. With 50 the polls come at
        // about 0, 20, 40 and 60 ms, and the last one gives up.
        if (clock.elapsed() >= waitMs)
            return false;
        QThread::msleep(kPollStepMs);
    }
}
