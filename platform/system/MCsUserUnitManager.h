#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A systemd user unit of the current user, managed with "systemctl --user":
// its unit file under $XDG_CONFIG_HOME/systemd/user, and the start, stop,
// enable and disable commands. systemctl is looked up in PATH on each call.
// Blocking calls; use from one thread at a time.
class MCsUserUnitManager
{
public:
    static constexpr int kCommandTimeoutMs = 30000;

    // What the unit file says; the service installer fills it in.
    struct UnitSettings
    {
        QString description;
        QString executable;            // absolute path, started without arguments
        int restartDelaySec = 60;      // Restart=on-failure after this delay
        int restartLimit = 3;          // restarts allowed within the interval
        int restartLimitIntervalSec = 86400;
        // Exit codes that say a restart cannot help (RestartPreventExitStatus).
        QList<int> noRestartExitCodes;
    };

    explicit MCsUserUnitManager(const QString &unitName);

    // How long one systemctl call may take before it is given up; callers on
    // an interface thread keep this short so the window never freezes.
    void setCommandTimeoutMs(int ms) { m_commandTimeoutMs = ms; }
    int commandTimeoutMs() const { return m_commandTimeoutMs; }

    QString unitName() const { return m_unitName; }
    static QString unitDirectory();
    QString unitFilePath() const;

    static QString unitFileText(const UnitSettings &settings);
    // Quotes one ExecStart word so systemd reads it back unchanged (spaces,
    // quotes, backslashes, "%" specifiers and "$" variables).
    static QString quoteExecWord(const QString &word);

    // True when a user manager answers; otherwise false with a reason that
    // says what is missing (no systemctl, or no running user instance).
    bool isManagerAvailable(QString *error) const;

    bool isInstalled() const;
    bool writeUnitFile(const UnitSettings &settings, QString *error) const;
    bool removeUnitFile(QString *error) const;

    // "systemctl --user <arguments>": the exit code, or -1 when systemctl
    // could not be run or did not finish in time (error then says why).
    // output receives standard output and error together.
    int systemctl(const QStringList &arguments, QString *output = nullptr, QString *error = nullptr) const;

    bool isActive() const;

private:
    QString m_unitName;
    int m_commandTimeoutMs = kCommandTimeoutMs;
};
