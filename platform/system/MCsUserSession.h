#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The desktop user's graphical session, as seen by the service (which runs as
// that user): whether one exists, its environment, and programs started into
// it. Stateless apart from the service-mode switch; call from the service's
// logic thread.
class MCsUserSession
{
public:
    // How a program's first window should show itself; handed to the program
    // in the environment variable named by showStateVariable().
    enum class ShowState { Normal, Minimized, Hidden };

    // The variables a program needs to reach the user's desktop and session bus.
    static QStringList sessionVariables();
    static QString showStateVariable();
    static QString showStateText(ShowState state);

    // True when the service runs as the background unit rather than in a
    // terminal. The host says so with setRunningAsService(); until it does,
    // a process started by the service manager (INVOCATION_ID set, no
    // terminal on stdin) counts as the service.
    static bool isRunningAsService();
    static void setRunningAsService(bool service);
    static void clearRunningAsServiceOverride();

    // The user's graphical session: its environment when a display (X11 or
    // Wayland) can be found, otherwise false with an error text.
    static bool sessionEnvironment(QProcessEnvironment *env, QString *error);

    // Starts a program into the session and leaves it unwatched.
    static bool startDetached(const QString &program, const QStringList &arguments,
                              qint64 *pid, QString *error);
};

// One program started into the user's session and followed by polling (a
// zero-time wait) until it ends. Lives on the thread that started it.
class MCsSessionProcess
{
public:
    enum class PollResult { Running, Ended, WaitFailed };

    MCsSessionProcess() = default;
    ~MCsSessionProcess(); // leaves a still running program running
    MCsSessionProcess(const MCsSessionProcess &) = delete;
    MCsSessionProcess &operator=(const MCsSessionProcess &) = delete;

    // Starts program with arguments in the given environment and show state.
    bool start(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &env, MCsUserSession::ShowState show, QString *error);

    qint64 pid() const { return m_pid; }
    bool hasEnded() const { return m_ended; }

    // Zero-time wait. Ended: exitCode holds the exit status (128 + signal
    // number for a program ended by a signal).
    PollResult poll(int *exitCode, QString *error);

    // SIGTERM / SIGKILL; false with an error text when the signal is refused.
    bool terminate(QString *error);
    bool kill(QString *error);
    // Polls until the program ended or waitMs passed.
    bool waitForEnd(int waitMs);

private:
    qint64 m_pid = 0;
    bool m_ended = false;
    int m_exitCode = 0;
};
