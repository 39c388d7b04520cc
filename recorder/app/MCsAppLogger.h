#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QtGlobal>

// The recorder's diagnostic log: turns every Qt log message into one line on
// standard error and in log.dat (cut back to its last 1 MiB past 2 MiB).
// One process-wide instance; every member may be called from any thread.
class MCsAppLogger
{
public:
    static constexpr int kDefaultLevel = 2;   // warnings and errors
    static constexpr int kDebugLevel = 4;     // everything, with debug.txt beside the program
    static constexpr qint64 kMaxFileSize = 2 * 1024 * 1024;
    static constexpr qint64 kKeepSize = 1024 * 1024;

    static MCsAppLogger &instance();

    // Installs the message handler. appDir is searched for debug.txt; logDir
    // holds log.dat (an empty logDir turns file output off). Returns true.
    bool init(const QString &appDir, const QString &logDir);
    // Restores the default message handling; nothing when not installed.
    void uninstall();

    void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &text);
    QString formatLogLine(QtMsgType type, const QMessageLogContext &context, const QString &text) const;
    void appendToFile(const QByteArray &bytes);
    static void applyLoggingFilterRules(int level);

    // The highest level number written (0 to 4); init sets 2 or 4.
    void setLevel(int level);
    int level() const;
    bool isInstalled() const;
    bool debugEnabled() const;
    QString logFilePath() const;

    MCsAppLogger(const MCsAppLogger &) = delete;
    MCsAppLogger &operator=(const MCsAppLogger &) = delete;

private:
    MCsAppLogger() = default;
    ~MCsAppLogger();
    void appendToFileLocked(const QByteArray &bytes);

    mutable QMutex m_mutex;
    bool m_installed = false;
    bool m_debugEnabled = false;
    QString m_appDir;
    QString m_logDir;
    QString m_logFilePath;
    int m_level = kDefaultLevel;
    qint64 m_maxFileSize = kMaxFileSize;
    qint64 m_keepSize = kKeepSize;
};
