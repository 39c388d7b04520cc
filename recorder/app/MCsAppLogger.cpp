/*
 * Receives Qt's log messages and writes the ones that pass the level to standard error and the log
 * file. init() sets up paths and level and installs messageHandler(), which finds the object
 * through g_logger and calls handleMessage(); from there a message passes the level test,
 * formatLogLine() and appendToFileLocked(). The level acts twice, as Qt filter rules that stop
 * messages early and as the test in handleMessage(). One mutex guards all the member state and the
 * file.
 */
#include "recorder/app/MCsAppLogger.h"

#include "platform/system/MCsThreadId.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutexLocker>

#include <atomic>
#include <cstdio>

namespace {

const char *const kLogFileName = "log.dat";
const char *const kDebugSwitchFileName = "debug.txt";
const char *const kTruncatedMarker = "----- log truncated -----\n";
const char *const kLinePattern = "%1 [%2] [pid:%3] [tid:%4] [%5] %6";
const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss.zzz";

// Qt's message handler is a plain function without a user pointer, so this is how it reaches the
// object. instance() sets it once.
std::atomic<MCsAppLogger *> g_logger{nullptr};

// Lower numbers are more severe. A switch is needed because the values of QtMsgType do not run in
// order of severity: QtInfoMsg has the highest one.
int levelNumber(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return 4;
    case QtInfoMsg: return 3;
    case QtWarningMsg: return 2;
    case QtCriticalMsg: return 1;
    case QtFatalMsg: return 1;
    }
    return 4;
}

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "DEBUG";
    case QtInfoMsg: return "INFO";
    case QtWarningMsg: return "WARN";
    case QtCriticalMsg: return "ERROR";
    case QtFatalMsg: return "FATAL";
    }
    return "UNKNOWN";
}

// Writes directly and not through qWarning() or the like, which would lead back into the message
// handler. The flush gets the line out even if the program aborts right after a fatal message.
void writeStderr(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (MCsAppLogger *logger = g_logger.load()) {
        logger->handleMessage(type, context, text);
        return;
    }
    writeStderr(text.toUtf8());
}

} // namespace

MCsAppLogger &MCsAppLogger::instance()
{
    // Thread-safe creation; never destroyed before the process ends.
    static MCsAppLogger *logger = [] {
        auto *created = new MCsAppLogger();
        g_logger.store(created);
        return created;
    }();
    return *logger;
}

MCsAppLogger::~MCsAppLogger()
{
    uninstall();
}

bool MCsAppLogger::init(const QString &appDir, const QString &logDir)
{
    QMutexLocker lock(&m_mutex);
    m_appDir = QDir::toNativeSeparators(appDir);
    m_logDir = QDir::toNativeSeparators(logDir);
    m_maxFileSize = kMaxFileSize;
    m_keepSize = kKeepSize;
    if (logDir.isEmpty()) {
        m_logFilePath.clear();
    } else {
        QDir().mkpath(logDir);
        m_logFilePath = QDir(logDir).filePath(QString::fromLatin1(kLogFileName));
    }
    // Only the existence of the switch file counts, not its content. It is looked up here alone,
    // so adding it later has no effect until init() runs again.
    m_debugEnabled = !appDir.isEmpty()
        && QFileInfo::exists(QDir(appDir).filePath(QString::fromLatin1(kDebugSwitchFileName)));
    m_level = m_debugEnabled ? kDebugLevel : kDefaultLevel;
    m_installed = true;
    applyLoggingFilterRules(m_level);
    // Comes last, so that the first message to arrive already finds paths, level and filter rules
    // in place.
    qInstallMessageHandler(messageHandler);
    return true;
}

void MCsAppLogger::uninstall()
{
    QMutexLocker lock(&m_mutex);
    if (!m_installed)
        return;
    qInstallMessageHandler(nullptr);
    // Also turns off the file part of handleMessage(), should it still be called directly;
    // standard error goes on getting lines.
    m_installed = false;
}

void MCsAppLogger::setLevel(int level)
{
    QMutexLocker lock(&m_mutex);
    m_level = level;
    // Both places must change together: with the old rules, Qt would still drop messages that a
    // raised level now lets through.
    applyLoggingFilterRules(level);
}

int MCsAppLogger::level() const
{
    QMutexLocker lock(&m_mutex);
    return m_level;
}

bool MCsAppLogger::isInstalled() const
{
    QMutexLocker lock(&m_mutex);
    return m_installed;
}

bool MCsAppLogger::debugEnabled() const
{
    QMutexLocker lock(&m_mutex);
    return m_debugEnabled;
}

QString MCsAppLogger::logFilePath() const
{
    QMutexLocker lock(&m_mutex);
    return m_logFilePath;
}

// Switches off the message types above the level; level 2, for instance, drops debug and info. At
// level 4 the rule text is empty, which clears rules set earlier. Fatal messages have no rule, as
// Qt does not filter them.
void MCsAppLogger::applyLoggingFilterRules(int level)
{
    QStringList rules;
    if (level <= 0)
        rules << QStringLiteral("*.debug=false") << QStringLiteral("*.info=false")
              << QStringLiteral("*.warning=false") << QStringLiteral("*.critical=false");
    else if (level == 1)
        rules << QStringLiteral("*.debug=false") << QStringLiteral("*.info=false")
              << QStringLiteral("*.warning=false");
    else if (level == 2)
        rules << QStringLiteral("*.debug=false") << QStringLiteral("*.info=false");
    else if (level == 3)
        rules << QStringLiteral("*.debug=false");
    QLoggingCategory::setFilterRules(rules.join(QLatin1Char('\n')));
}

// Runs while handleMessage() holds m_mutex, so it must not lock it; it reads no member that would
// need it.
QString MCsAppLogger::formatLogLine(QtMsgType type, const QMessageLogContext &context,
                                    const QString &text) const
{
    const QString category = (context.category && *context.category)
        ? QString::fromUtf8(context.category)
        : QStringLiteral("default");
    // One arg() call fills all the markers in a single pass, so a "%1" inside the message text is
    // kept as it is.
    QString line = QString::fromLatin1(kLinePattern)
                       .arg(QDateTime::currentDateTime().toString(QString::fromLatin1(kTimeFormat)),
                            QString::fromLatin1(levelName(type)),
                            QString::number(QCoreApplication::applicationPid()),
                            QStringLiteral("0x%1").arg(MCsThreadId::current(), 0, 16),
                            category, text);
    // Qt leaves the file empty in release builds unless message context is switched on. When
    // present, /src/main.cpp at 42 adds " (main.cpp:42)".
    if (context.file && *context.file) {
        const QString fileName = QFileInfo(QString::fromUtf8(context.file)).fileName();
        line += QStringLiteral(" (%1)").arg(QStringLiteral("%1:%2").arg(fileName).arg(context.line));
    }
    return line;
}

void MCsAppLogger::handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Held to the end of the file write, so lines of different threads never
    // interleave and a cut-back never meets an append.
    QMutexLocker lock(&m_mutex);
    // At level 2 a warning (2) is written and an info message (3) is not. A fatal message passes
    // even at level 0, since the program ends after it.
    const bool write = type == QtFatalMsg || (m_level != 0 && levelNumber(type) <= m_level);
    if (!write)
        return;
    const QByteArray line = formatLogLine(type, context, text).toUtf8();
    // Linux has no debugger output channel: standard error stands in for it.
    writeStderr(line);
    if (m_installed && !m_logFilePath.isEmpty())
        appendToFileLocked(line + '\n');
}

void MCsAppLogger::appendToFile(const QByteArray &bytes)
{
    QMutexLocker lock(&m_mutex);
    appendToFileLocked(bytes);
}

// The caller holds m_mutex. Nothing in here may log through Qt: when called by appendToFile(),
// such a message would reach handleMessage() and wait for a mutex its own thread already holds.
void MCsAppLogger::appendToFileLocked(const QByteArray &bytes)
{
    if (m_logFilePath.isEmpty())
        return;
    QFile file(m_logFilePath);
    // The new bytes count too. A file of 2097000 bytes plus a line of 200 would pass the limit of
    // 2097152, so it is first cut to what follows offset 2097000 - 1048576 = 1048424.
    if (file.exists() && file.size() + bytes.size() > m_maxFileSize) {
        const qint64 size = file.size();
        const qint64 start = std::max<qint64>(0, size - std::min(m_keepSize, m_maxFileSize));
        QByteArray kept;
        bool readOk = false;
        if (file.open(QIODevice::ReadOnly)) {
            readOk = file.seek(start);
            if (readOk)
                kept = file.readAll();
            file.close();
        }
        // If the old content could not be read, the file is not truncated; the line is then
        // appended past the limit and no log is lost.
        if (readOk) {
            if (start > 0) {
                // Start at a whole line.
                const int firstLineEnd = kept.indexOf('\n');
                // The cut usually falls inside a line, so the partial one is dropped. Without any
                // line end, the kept bytes stay as they are.
                if (firstLineEnd >= 0)
                    kept.remove(0, firstLineEnd + 1);
            }
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                file.write(kTruncatedMarker);
                file.write(kept);
                file.flush();
                file.close();
            }
        }
    }
    // Opened anew for each call, so a log file deleted in the meantime is simply created again. If
    // it cannot be opened, the bytes are dropped without a report.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        file.write(bytes);
        file.flush();
        file.close();
    }
}
