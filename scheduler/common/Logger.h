#pragma once

#include <QJsonObject>
#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>

namespace Scheduler {

enum class LogLevel : int { DEBUG = 0, INFO = 1, WARN = 2, ERROR = 3 };

// The scheduler programs' logger: one text line per entry in the log file,
// secrets redacted, file rotated before it passes 5 MiB, each entry echoed
// as a compact JSON array on qDebug. One instance per process; every member
// may be called from any thread (entries are serialised by one mutex).
class Logger
{
public:
    static constexpr qint64 kMaxFileSize = 5 * 1024 * 1024; // 5,242,880 bytes
    static const char *const kDebugSwitchFileName;           // "debug.txt"
    // Appended to the log file's path for the copy a rotation keeps.
    static constexpr const char *kRotatedSuffix = ".1";

    static Logger &instance();

    void setLogFilePath(const QString &path);
    QString logFilePath() const;
    // Gives, for the log file's path, the path to open for each entry (a
    // program whose log lies in a folder that may move away under it names
    // the file through the folder it holds). Empty: the path itself. It is
    // called with the logger's lock held and must not log.
    using FileNameResolver = std::function<QString(const QString &path)>;
    void setFileNameResolver(const FileNameResolver &resolver);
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
    Logger() = default;
    Logger(const Logger &) = delete;
    Logger &operator=(const Logger &) = delete;

    // Both run with m_mutex held, on the path the resolver gave. writeLine
    // returns true when it created the file, so the caller can restrict it
    // once the mutex is released.
    bool writeLine(const QString &path, const QString &line);
    void rotateIfNeeded(const QString &path, qint64 incoming);

    mutable QMutex m_mutex;
    QString m_logFilePath;
    FileNameResolver m_resolver;
    std::atomic<int> m_minLevel{static_cast<int>(LogLevel::INFO)};
};

} // namespace Scheduler
