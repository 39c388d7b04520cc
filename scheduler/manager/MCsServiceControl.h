#pragma once

#include <QString>

namespace Scheduler {

// Asks the desktop's service manager about the scheduler service and starts
// it: the systemd user unit the service installs itself as. Every call is
// bounded (a few seconds) because the manager waits for it on its interface
// thread. Use from one thread.
class MCsServiceControl
{
public:
    static const char *const kUnitName;        // "vaskokestrine.service"
    static const char *const kServiceProgram;  // "Kestrine"
    static const char *const kConsoleOptions;  // "--console --note"
    static constexpr int kQueryTimeoutMs = 3000;
    static constexpr int kStartTimeoutMs = 5000;

    MCsServiceControl();
    explicit MCsServiceControl(const QString &unitName);

    QString unitName() const { return m_unitName; }

    bool isRunning() const;
    bool isInstalled() const;
    // True when the start command succeeded; lastError() says why not.
    bool start();
    // False when there is no user service manager to ask (no systemctl, or
    // no user instance); reason then says what is missing.
    bool isManagerAvailable(QString *reason) const;

    QString lastError() const { return m_lastError; }

    // The command that runs the service in a terminal, as the user types it:
    // the service program beside this one when it is there (so the command
    // works as shown), otherwise its bare name, with the options the service
    // needs to start in a terminal.
    static QString consoleCommand();

private:
    QString m_unitName;
    QString m_lastError;
};

} // namespace Scheduler
