#pragma once

#include <QFile>
#include <QJsonObject>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>

class MCsFolderHandle;

namespace Scheduler {

enum class LogLevel : int { DEBUG = 0, INFO = 1, WARN = 2, ERROR = 3 };

// The scheduler programs' logger: one text line per entry in the log file,
// secrets redacted, file rotated before it passes 5 MiB, each entry echoed
// as a compact JSON array on qDebug. The file is opened, made and rotated
// through its folder held open, never by path, and stays open between
// entries; one deleted meanwhile is written on until the next rotation,
// which makes a new file under its name. One instance per process; every member may be called from any
// thread (entries are serialised by one mutex).
class Logger
{
public:
    static constexpr qint64 kMaxFileSize = 5 * 1024 * 1024; // 5,242,880 bytes
    static const char *const kDebugSwitchFileName;           // "debug.txt"
    // Appended to the log file's path for the copy a rotation keeps.
    static constexpr const char *kRotatedSuffix = ".1";

    static Logger &instance();

    // The log file from the next entry on (empty: none). folder, when given,
    // is the file's folder already held by the caller (a store folder the
    // program guards), which must stay open for as long as the logger may
    // use it; without it the logger opens the folder at the path's folder
    // itself, at the first entry that finds it.
    void setLogFilePath(const QString &path, const MCsFolderHandle *folder = nullptr);
    QString logFilePath() const;
    void setMinLevel(LogLevel level);
    LogLevel minLevel() const;

    // DEBUG when a file "debug.txt" stands in programDir, INFO otherwise.
    // Programs pass QCoreApplication::applicationDirPath() to setMinLevel.
    static LogLevel levelFromDebugSwitch(const QString &programDir);

    void debug(const QString &source, const QString &message, const QJsonObject &context = {});
    void info(const QString &source, const QString &message, const QJsonObject &context = {});
    void warn(const QString &source, const QString &message, const QJsonObject &context = {});
    void error(const QString &source, const QString &message, const QJsonObject &context = {});
    void log(LogLevel level, const QString &source, const QString &message,
             const QJsonObject &context = {});

    void audit(const QString &action, const QString &userId, const QJsonObject &details = {});
    void securityEvent(const QString &event, const QString &details,
                       const QJsonObject &context = {});

    // A copy of context with secret-looking keys and values replaced by
    // "***REDACTED***", at any depth, inside arrays too.
    static QJsonObject redactContext(const QJsonObject &context);

    static QString levelName(LogLevel level);

private:
    Logger();
    ~Logger();
    Logger(const Logger &) = delete;
    Logger &operator=(const Logger &) = delete;

    // All run with m_mutex held. writeLine returns true when it created the
    // file, so the caller can restrict it once the mutex is released.
    bool writeLine(const QString &line);
    // The log file open in m_file (made when nothing has its name); false,
    // with the warning given, when it cannot be.
    bool openFile(bool *created);
    // True when it rotated (m_file is closed then). created tells whether
    // it made and opened a new file itself (in place of a deleted one).
    bool rotateIfNeeded(qint64 incoming, bool *created);
    void closeFile();

    mutable QMutex m_mutex;
    QString m_logFilePath;
    QString m_fileName;
    // The folder the file is reached through: the caller's, or m_ownFolder.
    const MCsFolderHandle *m_folder = nullptr;
    std::unique_ptr<MCsFolderHandle> m_ownFolder;
    QFile m_file;
    std::atomic<int> m_minLevel{static_cast<int>(LogLevel::INFO)};
};

} // namespace Scheduler
