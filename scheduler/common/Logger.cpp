#include "scheduler/common/Logger.h"

#include "scheduler/common/MCsSecurityUtils.h"

#include "platform/system/MCsFolderHandle.h"
#include "platform/system/MCsRegularFile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace Scheduler {

const char *const Logger::kDebugSwitchFileName = "debug.txt";

namespace {

const QString kRedacted = QStringLiteral("***REDACTED***");

// Key names whose values are secrets whatever they hold; matched as
// substrings of the key, ignoring case.
const char *const kSensitiveKeys[] = {
    "password", "passwd", "pwd", "token", "accessToken", "refreshToken",
    "bearerToken", "secret", "apiKey", "api_key", "privateKey", "private_key",
    "authorization", "auth", "creditCard", "credit_card", "ssn", "social_security",
};

bool isSensitiveKey(const QString &key)
{
    const QString lower = key.toLower();
    for (const char *name : kSensitiveKeys) {
        if (lower.contains(QString::fromLatin1(name).toLower()))
            return true;
    }
    return false;
}

QJsonArray redactArray(const QJsonArray &array);

QJsonValue redactValue(const QJsonValue &value)
{
    if (value.isString()) {
        const QString text = value.toString();
        const QString redacted = MCsSecurityUtils::redactMessage(text);
        return redacted == text ? value : QJsonValue(redacted);
    }
    if (value.isObject())
        return Logger::redactContext(value.toObject());
    if (value.isArray())
        return redactArray(value.toArray());
    return value;
}

// Secrets inside lists (a list of headers, of arguments) must not slip
// through just because they are not under a key of their own.
QJsonArray redactArray(const QJsonArray &array)
{
    QJsonArray out;
    for (const QJsonValue &v : array)
        out.append(redactValue(v));
    return out;
}

// The file holds one entry per line: a line break inside a message would
// let its text pass for further entries, so breaks are written escaped.
QString escapeLineBreaks(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return text;
}

} // namespace

Logger::Logger() = default;
Logger::~Logger() = default;

Logger &Logger::instance()
{
    static Logger logger; // thread-safe initialisation, destroyed at exit
    return logger;
}

void Logger::setLogFilePath(const QString &path, const MCsFolderHandle *folder)
{
    QMutexLocker lock(&m_mutex);
    closeFile();
    m_ownFolder.reset();
    m_logFilePath = path;
    m_fileName = QFileInfo(path).fileName();
    m_folder = folder;
}

void Logger::closeFile()
{
    if (m_file.isOpen())
        m_file.close();
}

QString Logger::logFilePath() const
{
    QMutexLocker lock(&m_mutex);
    return m_logFilePath;
}

void Logger::setMinLevel(LogLevel level)
{
    m_minLevel.store(static_cast<int>(level));
}

LogLevel Logger::minLevel() const
{
    return static_cast<LogLevel>(m_minLevel.load());
}

LogLevel Logger::levelFromDebugSwitch(const QString &programDir)
{
    return QFileInfo::exists(QDir(programDir).filePath(QString::fromLatin1(kDebugSwitchFileName)))
               ? LogLevel::DEBUG
               : LogLevel::INFO;
}

QString Logger::levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::DEBUG: return QStringLiteral("DEBUG");
    case LogLevel::INFO: return QStringLiteral("INFO");
    case LogLevel::WARN: return QStringLiteral("WARN");
    case LogLevel::ERROR: return QStringLiteral("ERROR");
    }
    return QStringLiteral("INFO");
}

void Logger::debug(const QString &source, const QString &message, const QJsonObject &context)
{
    log(LogLevel::DEBUG, source, message, context);
}

void Logger::info(const QString &source, const QString &message, const QJsonObject &context)
{
    log(LogLevel::INFO, source, message, context);
}

void Logger::warn(const QString &source, const QString &message, const QJsonObject &context)
{
    log(LogLevel::WARN, source, message, context);
}

void Logger::error(const QString &source, const QString &message, const QJsonObject &context)
{
    log(LogLevel::ERROR, source, message, context);
}

void Logger::log(LogLevel level, const QString &source, const QString &message,
                 const QJsonObject &context)
{
    if (static_cast<int>(level) < m_minLevel.load())
        return;

    QString createdFile;
    {
        QMutexLocker lock(&m_mutex);
        const QString redactedMessage = MCsSecurityUtils::redactMessage(message);
        const QJsonObject redactedContext = redactContext(context);
        const QString time = QDateTime::currentDateTime().toString(Qt::ISODate);

        QJsonArray echo;
        echo.append(QJsonObject{{QStringLiteral("level"), levelName(level)}});
        echo.append(QJsonObject{{QStringLiteral("timestamp"), time}});
        echo.append(QJsonObject{{QStringLiteral("source"), source}});
        echo.append(QJsonObject{{QStringLiteral("message"), redactedMessage}});
        if (!redactedContext.isEmpty())
            echo.append(QJsonObject{{QStringLiteral("context"), redactedContext}});
        const QString echoText =
            QString::fromUtf8(QJsonDocument(echo).toJson(QJsonDocument::Compact));

        const QString line = QStringLiteral("[%1] : %2").arg(time, escapeLineBreaks(redactedMessage));
        if (!m_logFilePath.isEmpty() && writeLine(line))
            createdFile = m_logFilePath;

        qDebug().noquote() << echoText;
    }

    // Restricting the new file may log on its own; that must happen with the
    // mutex released, or the entry would wait for itself.
    if (!createdFile.isEmpty() && !MCsSecurityUtils::setOwnerAndAdminsReadPermissions(createdFile))
        qWarning() << "Failed to set log file permissions to 0640";
}

void Logger::audit(const QString &action, const QString &userId, const QJsonObject &details)
{
    QJsonObject context{
        {QStringLiteral("action"), action},
        {QStringLiteral("userId"), userId},
        {QStringLiteral("timestamp"), QDateTime::currentDateTime().toString(Qt::ISODate)},
    };
    if (!details.isEmpty())
        context.insert(QStringLiteral("details"), details);
    log(LogLevel::INFO, QStringLiteral("audit"),
        QStringLiteral("Administrative action: %1").arg(action), context);
}

void Logger::securityEvent(const QString &event, const QString &details, const QJsonObject &context)
{
    QJsonObject entry{
        {QStringLiteral("event"), event},
        {QStringLiteral("details"), details},
        {QStringLiteral("timestamp"), QDateTime::currentDateTime().toString(Qt::ISODate)},
    };
    if (!context.isEmpty())
        entry.insert(QStringLiteral("context"), context);
    log(LogLevel::WARN, QStringLiteral("security"),
        QStringLiteral("Security event: %1 - %2").arg(event, details), entry);
}

QJsonObject Logger::redactContext(const QJsonObject &context)
{
    QJsonObject copy = context;
    for (auto it = copy.begin(); it != copy.end(); ++it) {
        if (isSensitiveKey(it.key())) {
            it.value() = kRedacted;
            continue;
        }
        const QJsonValue value = it.value();
        const QJsonValue redacted = redactValue(value);
        if (redacted != value)
            it.value() = redacted;
    }
    return copy;
}

bool Logger::openFile(bool *created)
{
    *created = false;
    // A folder the logger opened itself stands for the path it was opened
    // by: once another folder stands there (or none), the log follows the
    // path. Only a folder the caller holds is followed wherever it goes.
    if (m_ownFolder && !m_ownFolder->standsAtItsPath()) {
        closeFile();
        m_ownFolder.reset();
        m_folder = nullptr;
    }
    if (m_file.isOpen()) {
        const int fd = m_file.handle();
        // Deleted (a folder being emptied, say): no new file is made under
        // the name at once, or a folder being removed would be filled again
        // behind the remover; the lines go on into the open file until the
        // next rotation (which makes a new file under the name) or start.
        if (MCsRegularFile::isUnlinked(fd))
            return true;
        if (m_folder->identityOf(m_fileName).sameFileAs(MCsRegularFile::identity(fd)))
            return true;
        // Renamed away or replaced by another file: the lines go under the
        // name again.
        closeFile();
    }
    if (!m_folder) {
        auto folder = std::make_unique<MCsFolderHandle>();
        if (!folder->open(QFileInfo(m_logFilePath).absolutePath())) {
            qWarning() << "Failed to open log file:" << m_logFilePath;
            return false;
        }
        m_ownFolder = std::move(folder);
        m_folder = m_ownFolder.get();
    }
    const int fd = m_folder->openFile(m_fileName, MCsFolderHandle::FileOpen::Append, nullptr, created);
    if (fd < 0 || !m_file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            MCsRegularFile::close(fd);
        qWarning() << "Failed to open log file:" << m_logFilePath;
        *created = false;
        return false;
    }
    return true;
}

bool Logger::writeLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    bool created = false;
    if (!openFile(&created))
        return false;
    bool createdNow = false;
    if (rotateIfNeeded(bytes.size() + 1, &createdNow)) {
        if (!openFile(&createdNow))
            return false;
    }
    created = created || createdNow;
    if (m_file.write(bytes) != bytes.size() || m_file.write("\n", 1) != 1 || !m_file.flush())
        qWarning() << "Failed to write log file:" << m_logFilePath;
    return created;
}

bool Logger::rotateIfNeeded(qint64 incoming, bool *created)
{
    *created = false;
    if (m_file.size() + incoming <= kMaxFileSize)
        return false;
    if (MCsRegularFile::isUnlinked(m_file.handle())) {
        // A deleted file has no name to keep it under: the lines go on in a
        // new file under the log's name, made through the held folder. The
        // deleted one is dropped only once that file is open; when none can
        // be made (its folder was deleted too, and nothing is ever made
        // where another folder now stands) it starts again empty instead.
        bool made = false;
        const int fd = m_folder->openFile(m_fileName, MCsFolderHandle::FileOpen::Append, nullptr, &made);
        if (fd < 0) {
            m_file.resize(0);
            return false;
        }
        closeFile();
        if (!m_file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
            MCsRegularFile::close(fd);
            qWarning() << "Failed to open log file:" << m_logFilePath;
            return false;
        }
        *created = made;
        return false;
    }
    const QString rotatedName = m_fileName + QLatin1String(kRotatedSuffix);
    const QString rotated = m_logFilePath + QLatin1String(kRotatedSuffix);
    if (m_folder->kindOf(rotatedName) != MCsFolderHandle::EntryKind::Missing && !m_folder->removeFile(rotatedName))
        qWarning() << "Failed to remove rotated log file:" << rotated;

    // When the rename fails the current file is kept as it is and goes on
    // growing: losing the log is worse than a log over its size.
    if (!m_folder->renameFile(m_fileName, rotatedName)) {
        qWarning() << "Failed to rotate log file:" << m_logFilePath << "->" << rotated
                   << ", keeping the current log file.";
        return false;
    }
    closeFile(); // it is the kept copy now
    return true;
}

} // namespace Scheduler
