#include "scheduler/service/MCsAppBootstrap.h"

#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsSchedulerPaths.h"
#include "scheduler/common/MCsSecurityUtils.h"
#include "scheduler/common/SystemConfig.h"
#include "scheduler/service/MCsDatabaseFiles.h"
#include "scheduler/service/MCsKestrine.h"

#include "platform/system/MCsDescriptorLimit.h"
#include "platform/system/MCsExclusiveLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Scheduler {

namespace {

const QString kBootstrap = QStringLiteral("bootstrap");
const QString kBootstrapUpper = QStringLiteral("Bootstrap");
const QString kDaemon = QStringLiteral("Daemon");

// Every client holds a descriptor for as long as it is connected; the usual
// soft limit of 1024 would let a crowd of them starve the store, the programs
// the service starts and its backups. The hard limit is what the system
// grants the service.
void raiseDescriptorLimit()
{
    quint64 previous = 0;
    quint64 current = 0;
    QString error;
    if (!MCsDescriptorLimit::raiseToHardLimit(&previous, &current, &error)) {
        Logger::instance().warn(kBootstrapUpper,
                                QStringLiteral("Failed to raise the open file limit from %1: %2").arg(previous).arg(error));
        return;
    }
    if (current != previous)
        Logger::instance().debug(kBootstrapUpper,
                                 QStringLiteral("Open file limit raised from %1 to %2").arg(previous).arg(current));
}

} // namespace

void setApplicationInfo()
{
    QCoreApplication::setApplicationName(QLatin1String(MCsAppBootstrap::kApplicationName));
    QCoreApplication::setApplicationVersion(QLatin1String(MCsAppBootstrap::kApplicationVersion));
    QCoreApplication::setOrganizationName(QLatin1String(MCsAppBootstrap::kOrganizationName));
}

QString resolveConfigPath(const QString &path)
{
    if (!path.isEmpty())
        return path;
    const QString resolved = defaultConfigFilePath();
    Logger::instance().debug(kBootstrap, QStringLiteral("Resolved config path:") + resolved);
    return resolved;
}

MCsAppBootstrap::MCsAppBootstrap(QObject *parent)
    : QObject(parent)
{
}

MCsAppBootstrap::~MCsAppBootstrap()
{
    stop();
}

bool MCsAppBootstrap::initialize(const QString &configPath)
{
    Logger &log = Logger::instance();
    m_failure = Failure::Other;
    if (!loadConfig(configPath)) {
        log.error(kBootstrapUpper, QStringLiteral("Failed to load/validate config"));
        return false;
    }
    // Before the log: a second service started on the same store by mistake
    // (from another session, with another socket) leaves even the log as
    // it finds it.
    if (!lockStore())
        return false;
    initLogger(configPath);
    if (!m_lockWarning.isEmpty())
        log.warn(kBootstrapUpper, m_lockWarning);
    raiseDescriptorLimit();

    m_daemon = new MCsKestrine(this);
    m_daemon->setConfigFilePath(configPath);
    connect(m_daemon, &MCsKestrine::error, this, [this](const QString &message) {
        Logger::instance().error(kDaemon, QStringLiteral("Daemon error:") + message);
        emit daemonError(message);
    });
    connect(m_daemon, &MCsKestrine::stopped, this, [this]() {
        Logger::instance().info(kDaemon, QStringLiteral("Daemon stopped"));
        emit daemonStopped();
    });

    log.info(kDaemon, QStringLiteral("Initializing daemon..."));
    if (!m_daemon->initialize()) {
        log.error(kDaemon, QStringLiteral("Failed to initialize daemon"));
        // Not stopped in order: it never ran, so no stop signal is wanted.
        m_daemon->blockSignals(true);
        delete m_daemon;
        m_daemon = nullptr;
        return false;
    }
    log.info(kDaemon, QStringLiteral("Daemon initialized successfully"));
    log.info(kDaemon, QStringLiteral("Starting daemon..."));
    m_daemon->start();
    log.info(kDaemon, QStringLiteral("Daemon started successfully"));
    m_failure = Failure::None;
    return true;
}

bool MCsAppBootstrap::lockStore()
{
    Logger &log = Logger::instance();
    const QString databasePath = SystemConfig::instance().databasePath;
    const QString lockPath = MCsDatabaseFiles::storeLockPath(databasePath);
    // The lock lives beside the store, so its folder is made here, as the
    // store would make it: private from the start.
    const QString folder = QFileInfo(databasePath).absolutePath();
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder)) {
            log.error(kBootstrapUpper, QStringLiteral("Failed to create database directory: %1").arg(folder));
            return false;
        }
        MCsSecurityUtils::setOwnerOnlyDirectoryPermissions(folder);
    }
    // The folder first: its lock stands whatever happens to the lock file
    // (a clean-up tool or a user may delete it while the service runs), and
    // taking it creates nothing, so a second service that finds it held
    // leaves even a missing lock file missing. The store owns its folder
    // (its backups folder and the copies a restore makes live there too),
    // and a restore swaps the file in it, so the folder, not the file, is
    // what stays the same for the service's whole life.
    auto folderLock = std::make_unique<MCsExclusiveLock>();
    QString reason;
    switch (folderLock->takeFolder(folder, &reason)) {
    case MCsExclusiveLock::Result::Taken:
        break;
    case MCsExclusiveLock::Result::HeldElsewhere:
        reportStoreInUse(databasePath, lockPath, folderLock->holderPid());
        return false;
    case MCsExclusiveLock::Result::Failed:
        // A file system that keeps no lock on a folder (a network share)
        // leaves the lock file as the guard it always was.
        m_lockWarning = QStringLiteral("Failed to lock the task store folder %1: %2; only the lock file %3 keeps "
                                       "a second service off the store")
                            .arg(folder, reason, lockPath);
        folderLock.reset();
        break;
    }
    auto lock = std::make_unique<MCsExclusiveLock>();
    switch (lock->take(lockPath, &reason)) {
    case MCsExclusiveLock::Result::Taken:
        m_storeFolderLock = std::move(folderLock);
        m_storeLock = std::move(lock);
        return true;
    case MCsExclusiveLock::Result::HeldElsewhere:
        reportStoreInUse(databasePath, lockPath, lock->holderPid());
        return false;
    case MCsExclusiveLock::Result::Failed:
        break;
    }
    log.error(kBootstrapUpper, QStringLiteral("Failed to lock the task store %1 (lock file %2): %3")
                                   .arg(databasePath, lockPath, reason));
    return false;
}

void MCsAppBootstrap::reportStoreInUse(const QString &databasePath, const QString &lockPath, qint64 holderPid)
{
    m_failure = Failure::StoreInUse;
    const QString holder = holderPid > 0 ? QStringLiteral("another Kestrine service (PID %1)").arg(holderPid)
                                         : QStringLiteral("another Kestrine service");
    Logger::instance().error(kBootstrapUpper, QStringLiteral("The task store %1 is already in use by %2; this service "
                                                             "ends without touching it (lock file: %3)")
                                                  .arg(databasePath, holder, lockPath));
}

void MCsAppBootstrap::stop()
{
    if (!m_daemon)
        return;
    Logger::instance().info(kDaemon, QStringLiteral("Stopping daemon..."));
    m_daemon->stop();
    delete m_daemon;
    m_daemon = nullptr;
    Logger::instance().info(kDaemon, QStringLiteral("Daemon stopped"));
}

bool MCsAppBootstrap::loadConfig(const QString &configPath)
{
    Logger &log = Logger::instance();
    SystemConfig &config = SystemConfig::instance();
    log.debug(kBootstrap, QStringLiteral("Config file path:") + configPath);

    const bool loaded = QFileInfo::exists(configPath) && config.load(configPath);
    if (loaded) {
        log.info(kBootstrap, QStringLiteral("Configuration loaded successfully"));
    } else {
        log.warn(kBootstrap, QStringLiteral("Failed to load configuration from:") + configPath);
        log.warn(kBootstrap, QStringLiteral("Using default configuration"));
        const QString folder = QFileInfo(configPath).absolutePath();
        if (!QDir(folder).exists()) {
            log.debug(kBootstrap, QStringLiteral("Creating config directory:") + folder);
            if (!QDir().mkpath(folder)) {
                log.error(kBootstrap, QStringLiteral("Failed to create config directory"));
                return false;
            }
        }
        log.debug(kBootstrap, QStringLiteral("Default DB path:") + config.databasePath);
        if (config.databasePath.isEmpty()) {
            log.warn(kBootstrap, QStringLiteral("Database path is empty. Using default path."));
            config.databasePath = defaultDatabasePath();
            log.debug(kBootstrap, QStringLiteral("Default database path:") + config.databasePath);
        }
        // Saving validates first, so a file that does not validate for
        // another reason is left as the user wrote it.
        if (config.save(configPath))
            log.debug(kBootstrap, QStringLiteral("Default configuration saved to:") + configPath);
        else
            log.warn(kBootstrap, QStringLiteral("Failed to save default configuration"));
    }
    const QString invalid = config.validate();
    if (!invalid.isEmpty()) {
        log.error(kBootstrap, QStringLiteral("Invalid configuration:") + invalid);
        return false;
    }
    return true;
}

void MCsAppBootstrap::initLogger(const QString &configPath)
{
    Logger &log = Logger::instance();
    SystemConfig &config = SystemConfig::instance();
    QString path = config.logArchivePath;
    log.debug(kBootstrap, QStringLiteral("Requested log path from config:") + path);
    bool fallBack = false;
    if (path.isEmpty()) {
        log.warn(kBootstrap, QStringLiteral("Configured log path is empty."));
        fallBack = true;
    } else {
        const QString parent = QFileInfo(path).absolutePath();
        log.debug(kBootstrap, QStringLiteral("Parent directory of configured log path:") + parent);
        if (!QDir(parent).exists()) {
            log.warn(kBootstrap, QStringLiteral("Parent directory does not exist, attempting to create..."));
            if (QDir().mkpath(parent)) {
                log.debug(kBootstrap, QStringLiteral("Parent directory created successfully."));
            } else {
                log.warn(kBootstrap, QStringLiteral("Failed to create parent directory. Falling back to default."));
                fallBack = true;
            }
        }
    }
    if (fallBack) {
        path = defaultLogFilePath();
        log.debug(kBootstrap, QStringLiteral("Using default log path:") + path);
        config.logArchivePath = path;
        config.save(configPath);
    }
    log.setLogFilePath(path);
    log.info(kBootstrapUpper, QStringLiteral("Initializing Logger"));
    const LogLevel level = Logger::levelFromDebugSwitch(QCoreApplication::applicationDirPath());
    log.setMinLevel(level);
    if (level == LogLevel::DEBUG)
        log.debug(kBootstrapUpper, QStringLiteral("Log level set to Debug"));
    else
        log.info(kBootstrapUpper, QStringLiteral("Log level set to Info"));
    log.info(kBootstrapUpper, QStringLiteral("Logger initialized. Final log file path:") + path);
}

} // namespace Scheduler
