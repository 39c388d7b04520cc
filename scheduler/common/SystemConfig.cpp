/*
 * Holds the service's settings in memory and moves them to and from an INI file. load() overwrites
 * the fields first and validates afterwards, while save() validates first and writes only a record
 * that passes; both log the refusal and return false. validate() is the single set of rules behind
 * load(), save() and isValid(), and it reads the fields as they stand, so it also covers values
 * assigned directly.
 */
#include "scheduler/common/SystemConfig.h"

#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsSchedulerPaths.h"
#include "scheduler/common/MCsSecurityUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace Scheduler {

namespace {

const QString kSource = QStringLiteral("SystemConfig");
// Reading and writing share this format, so a saved time such as "02:00:00" reads back unchanged.
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

constexpr int kDefaultMaxTasks = 100;
constexpr int kMaxMaxTasks = 10000;
constexpr int kDefaultLogRetentionDays = 365;
constexpr int kDefaultIpcTimeoutMs = 5000;
const QTime kDefaultCleanupTime(2, 0, 0);

const QString kKeyMaxTasks = QStringLiteral("System/MaxTasks");
const QString kKeyRetention = QStringLiteral("System/LogRetentionDays");
const QString kKeyAutoArchive = QStringLiteral("System/AutoArchiveLogs");
const QString kKeyArchivePath = QStringLiteral("System/LogArchivePath");
const QString kKeyCleanupTime = QStringLiteral("System/LogCleanupTime");
const QString kKeyDatabasePath = QStringLiteral("Database/Path");
const QString kKeyIpcTimeout = QStringLiteral("IPC/Timeout");

} // namespace

SystemConfig &SystemConfig::instance()
{
    // Built on the first call; the language guarantees a single construction even when threads
    // arrive together.
    static SystemConfig config;
    return config;
}

// The two paths start empty, so a fresh record does not validate until databasePath is set.
SystemConfig::SystemConfig()
    : maxTasks(kDefaultMaxTasks)
    , logRetentionDays(kDefaultLogRetentionDays)
    , autoArchiveLogs(false)
    , logCleanupTime(kDefaultCleanupTime)
    , ipcEndpoint(defaultIpcEndpoint())
    , ipcTimeout(kDefaultIpcTimeoutMs)
{
}

bool SystemConfig::load(const QString &path)
{
    QSettings ini(path, QSettings::IniFormat);
    // The default stands in for a missing key only. A present text that is no number becomes 0
    // through toInt(), which validate() then refuses.
    maxTasks = ini.value(kKeyMaxTasks, kDefaultMaxTasks).toInt();
    logRetentionDays = ini.value(kKeyRetention, kDefaultLogRetentionDays).toInt();
    autoArchiveLogs = ini.value(kKeyAutoArchive, false).toBool();
    logArchivePath = ini.value(kKeyArchivePath, QString()).toString();
    const QTime cleanup = QTime::fromString(
        ini.value(kKeyCleanupTime, kDefaultCleanupTime.toString(kTimeFormat)).toString(), kTimeFormat);
    // Unlike the numbers, an unreadable time is replaced instead of refused: "25:00:00" gives
    // 02:00:00.
    logCleanupTime = cleanup.isValid() ? cleanup : kDefaultCleanupTime;
    databasePath = ini.value(kKeyDatabasePath, QString()).toString();
    ipcEndpoint = defaultIpcEndpoint();
    ipcTimeout = ini.value(kKeyIpcTimeout, kDefaultIpcTimeoutMs).toInt();

    const QString problem = validate();
    if (!problem.isEmpty()) {
        Logger::instance().error(kSource, QStringLiteral("Configuration validation failed: %1").arg(problem));
        return false;
    }
    return true;
}

bool SystemConfig::save(const QString &path) const
{
    // Checked before the file is opened, so a refused record leaves an existing file as it was.
    const QString problem = validate();
    if (!problem.isEmpty()) {
        Logger::instance().error(kSource, QStringLiteral("Cannot save invalid configuration: %1").arg(problem));
        return false;
    }
    {
        // The inner scope ends this object before the permissions are set, so no write of its own
        // can follow them.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(kKeyMaxTasks, maxTasks);
        ini.setValue(kKeyRetention, logRetentionDays);
        ini.setValue(kKeyAutoArchive, autoArchiveLogs);
        ini.setValue(kKeyArchivePath, QDir::toNativeSeparators(logArchivePath));
        ini.setValue(kKeyCleanupTime, logCleanupTime.toString(kTimeFormat));
        ini.setValue(kKeyDatabasePath, QDir::toNativeSeparators(databasePath));
        ini.setValue(kKeyIpcTimeout, ipcTimeout);
        // Forces the write now; status() could not report a failed write before it has been tried.
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    // Only a warning: the settings are already on disk, so the save still counts as done.
    if (!MCsSecurityUtils::setOwnerOnlyPermissions(path))
        Logger::instance().warn(kSource, QStringLiteral("Failed to set configuration file permissions to 0600"));
    return true;
}

QString SystemConfig::validate() const
{
    // The text repeats the value of kMaxMaxTasks; change both together.
    if (maxTasks < 1 || maxTasks > kMaxMaxTasks)
        return QStringLiteral("maxTasks must be between 1 and 10000");
    if (logRetentionDays <= 0)
        return QStringLiteral("logRetentionDays must be > 0");
    if (autoArchiveLogs) {
        if (logArchivePath.isEmpty())
            return QStringLiteral("logArchivePath must be set when autoArchiveLogs is enabled");
        // Asks the disk, so the same record can pass now and fail once the directory is gone. With
        // archiving off the path is not looked at.
        if (!QFileInfo(logArchivePath).isDir())
            return QStringLiteral("logArchivePath must be a valid directory: %1").arg(logArchivePath);
    }
    if (!logCleanupTime.isValid())
        return QStringLiteral("logCleanupTime must be a valid time (HH:MM:SS)");
    if (databasePath.isEmpty())
        return QStringLiteral("databasePath cannot be empty");
    if (ipcEndpoint.isEmpty())
        return QStringLiteral("ipcEndpoint cannot be empty");
    if (ipcTimeout <= 0)
        return QStringLiteral("ipcTimeout must be > 0");
    return QString();
}

bool SystemConfig::isValid() const
{
    return validate().isEmpty();
}

} // namespace Scheduler
