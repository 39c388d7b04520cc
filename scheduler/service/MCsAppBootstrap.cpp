#include "scheduler/service/MCsAppBootstrap.h"

#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsIPCServer.h"
#include "scheduler/common/MCsNamedPipeServer.h"
#include "scheduler/common/MCsSchedulerPaths.h"
#include "scheduler/common/MCsSecurityUtils.h"
#include "scheduler/common/SystemConfig.h"
#include "scheduler/service/MCsDatabaseFiles.h"
#include "scheduler/service/MCsKestrine.h"
#include "scheduler/service/MCsStoreFolderGuard.h"

#include "platform/system/MCsDescriptorLimit.h"
#include "platform/system/MCsExclusiveLock.h"
#include "platform/system/MCsLocalListener.h"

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

// "PID 42 (uid 1000)" for a lock's holder, as far as it can be told.
QString describeHolder(qint64 pid, qint64 uid)
{
    if (pid <= 0)
        return QStringLiteral("an unknown process");
    if (uid < 0)
        return QStringLiteral("PID %1").arg(pid);
    return QStringLiteral("PID %1 (uid %2)").arg(pid).arg(uid);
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
    // The store folder is made once the store is known to be this
    // service's (a service that ends at once makes nothing).
    const QString resolved = defaultConfigFilePath(StoreFolder::NotMade);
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
    // The store is let go with its locks: the next store of this process
    // (a test's, say) is guarded only once its own bootstrap arms it.
    if (m_guardingStoreFolder)
        MCsStoreFolderGuard::disarm();
}

bool MCsAppBootstrap::initialize(const QString &configPath)
{
    Logger &log = Logger::instance();
    m_failure = Failure::Other;
    if (!loadConfig(configPath)) {
        log.error(kBootstrapUpper, QStringLiteral("Failed to load/validate config"));
        return false;
    }
    // Nothing is written before the socket and the store are known to be
    // this service's. A socket another service answers on, or takes while
    // several start at once, means a second service started by mistake (on
    // this store or another): it ends as one on a store in use does, and
    // writes nothing anywhere, not even its store folder.
    if (!claimSocket())
        return false;
    // Before the log: a second service started on the same store by mistake
    // (from another session, with another socket) leaves even the log as
    // it finds it.
    if (!lockStore()) {
        m_ipcServer.reset();
        return false;
    }
    guardStoreFolder();
    // Only now that the store is known to be this service's: a default
    // configuration file is the first thing written.
    if (m_configMissing && !saveDefaultConfig(configPath))
        return false;
    initLogger(configPath);
    if (!m_lockWarning.isEmpty())
        log.warn(kBootstrapUpper, m_lockWarning);
    if (!m_guardWarning.isEmpty())
        log.warn(kBootstrapUpper, m_guardWarning);
    if (!m_socketWarning.isEmpty())
        log.warn(kBootstrapUpper, m_socketWarning);
    raiseDescriptorLimit();

    m_daemon = new MCsKestrine(this);
    m_daemon->setConfigFilePath(configPath);
    m_daemon->adoptIpcServer(m_ipcServer.release());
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
        const bool listened = m_daemon->ipcServer() && m_daemon->ipcServer()->isListening();
        // Not stopped in order: it never ran, so no stop signal is wanted.
        m_daemon->blockSignals(true);
        delete m_daemon;
        m_daemon = nullptr;
        // Another service took the socket between the look above and the
        // daemon's own attempt (two started at once): the same refusal, so
        // the service manager does not start this one again and again.
        if (!listened)
            socketServedElsewhere();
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
        // A holder running as this user may be another service of ours
        // whatever the folder's mode: it keeps this one off, lock file or not
        // (the lock file may have been deleted under it).
        if (!folderLock->othersMayHold() || folderLock->heldByThisUser()) {
            reportStoreInUse(databasePath, lockPath, folderLock->holderPid());
            return false;
        }
        // Other users may open the folder and another one (or nobody that
        // can be told) holds its lock: that says nothing of another service
        // of ours, and counting it would let any user keep this service off
        // its store for good.
        m_lockWarning = QStringLiteral("The task store folder %1 is open to other users and its lock is held by %2; "
                                       "that lock does not count, only the lock file %3 keeps a second service off "
                                       "the store")
                            .arg(folder, describeHolder(folderLock->holderPid(), folderLock->holderUid()), lockPath);
        folderLock.reset();
        break;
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
        if (!lock->othersMayHold() || lock->heldByThisUser()) {
            reportStoreInUse(databasePath, lockPath, lock->holderPid());
            return false;
        }
        // Ours are private: a lock file others can open and one of them
        // holds is no sign of a service, but it cannot be taken either.
        // Failing (not "in use") lets the service manager try again.
        reason = QStringLiteral("the lock file is open to other users and held by %1")
                     .arg(describeHolder(lock->holderPid(), lock->holderUid()));
        break;
    case MCsExclusiveLock::Result::Failed:
        break;
    }
    log.error(kBootstrapUpper, QStringLiteral("Failed to lock the task store %1 (lock file %2): %3")
                                   .arg(databasePath, lockPath, reason));
    return false;
}

void MCsAppBootstrap::guardStoreFolder()
{
    // The folder whose lock this service holds, not its path, is the store:
    // should it be moved or deleted, nothing may be done by path any more.
    const QString folder = QFileInfo(SystemConfig::instance().databasePath).absolutePath();
    QString reason;
    if (!MCsStoreFolderGuard::arm(folder, &reason)) {
        m_guardWarning = QStringLiteral("Failed to watch the task store folder %1: %2; a service on it would not "
                                        "notice it being moved or deleted")
                             .arg(folder, reason);
        return;
    }
    m_guardingStoreFolder = true;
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
    m_configMissing = !loaded;
    if (loaded) {
        log.info(kBootstrap, QStringLiteral("Configuration loaded successfully"));
    } else {
        log.warn(kBootstrap, QStringLiteral("Failed to load configuration from:") + configPath);
        log.warn(kBootstrap, QStringLiteral("Using default configuration"));
        log.debug(kBootstrap, QStringLiteral("Default DB path:") + config.databasePath);
        if (config.databasePath.isEmpty()) {
            log.warn(kBootstrap, QStringLiteral("Database path is empty. Using default path."));
            config.databasePath = defaultDatabasePath(StoreFolder::NotMade);
            log.debug(kBootstrap, QStringLiteral("Default database path:") + config.databasePath);
        }
        // Written once the store is known to be free (saveDefaultConfig): a
        // second service refused on it must leave its folder as it was.
    }
    const QString invalid = config.validate();
    if (!invalid.isEmpty()) {
        log.error(kBootstrap, QStringLiteral("Invalid configuration:") + invalid);
        return false;
    }
    return true;
}

bool MCsAppBootstrap::saveDefaultConfig(const QString &configPath)
{
    Logger &log = Logger::instance();
    const QString folder = QFileInfo(configPath).absolutePath();
    if (!QDir(folder).exists()) {
        log.debug(kBootstrap, QStringLiteral("Creating config directory:") + folder);
        if (!QDir().mkpath(folder)) {
            log.error(kBootstrap, QStringLiteral("Failed to create config directory"));
            return false;
        }
    }
    // Saving validates first, so a file that does not validate for another
    // reason is left as the user wrote it.
    if (SystemConfig::instance().save(configPath))
        log.debug(kBootstrap, QStringLiteral("Default configuration saved to:") + configPath);
    else
        log.warn(kBootstrap, QStringLiteral("Failed to save default configuration"));
    return true;
}

bool MCsAppBootstrap::claimSocket()
{
    if (socketServedElsewhere())
        return false;
    auto server = std::make_unique<MCsNamedPipeServer>(SystemConfig::instance().ipcEndpoint);
    if (!server->start()) {
        // Another service started at the same moment got it first.
        if (!socketServedElsewhere())
            Logger::instance().error(kBootstrapUpper, QStringLiteral("Failed to start IPC server"));
        return false;
    }
    m_ipcServer = std::move(server);
    // Said once the log is set: a user whose clients do not find the
    // service reads there where it listens.
    m_socketWarning = socketPlacementWarning(SystemConfig::instance().ipcEndpoint);
    return true;
}

bool MCsAppBootstrap::socketServedElsewhere()
{
    const QString socketPath = pipeSocketPath(SystemConfig::instance().ipcEndpoint);
    if (socketPath.isEmpty() || !MCsLocalListener::serverAnswers(socketPath))
        return false;
    // The same store in use says more than the socket does: look at the
    // store folder's lock without taking it. The service that serves the
    // socket may not hold that lock yet (several started at once); taken here
    // even for a moment, it would keep that one out, and it would end too.
    const QString databasePath = SystemConfig::instance().databasePath;
    MCsExclusiveLock folderLock;
    if (folderLock.folderHeldElsewhere(QFileInfo(databasePath).absolutePath())
        && (!folderLock.othersMayHold() || folderLock.heldByThisUser())) {
        reportStoreInUse(databasePath, MCsDatabaseFiles::storeLockPath(databasePath), folderLock.holderPid());
        return true;
    }
    m_failure = Failure::StoreInUse;
    Logger::instance().error(kBootstrapUpper, QStringLiteral("The socket %1 is already served by another Kestrine "
                                                             "service; this service ends without touching the task "
                                                             "store %2")
                                                  .arg(socketPath, SystemConfig::instance().databasePath));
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
    // A log in the store folder is written, made and rotated through the
    // folder this service holds, like every other file there: should the
    // folder go, nothing lands in what stands at its path.
    log.setLogFilePath(path, MCsStoreFolderGuard::heldFolder(QFileInfo(path).absolutePath()));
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
