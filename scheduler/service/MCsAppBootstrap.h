#pragma once

#include <QObject>
#include <QString>

#include <memory>

class MCsExclusiveLock;

namespace Scheduler {

class MCsKestrine;
class MCsNamedPipeServer;

// Application name, version and organisation of the service program.
void setApplicationInfo();
// The given path, or config.ini in the store folder when it is empty.
QString resolveConfigPath(const QString &path);

// Brings one daemon to life (configuration, logger, daemon) and takes it down
// again; used alike by the console run and the service host. Lives on the
// event-loop thread; call it only from there.
class MCsAppBootstrap : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kApplicationName = "VaskoKestrine";
    static constexpr const char *kApplicationVersion = "1.0.2";
    static constexpr const char *kOrganizationName = "Vaskel Laboratory";

    explicit MCsAppBootstrap(QObject *parent = nullptr);
    ~MCsAppBootstrap() override;

    bool initialize(const QString &configPath);
    void stop();

    // Why the last initialize failed. StoreInUse: another service holds the
    // store's lock or serves the socket, and this one changed no file of
    // the store (its log and a default configuration file included).
    enum class Failure
    {
        None,
        StoreInUse,
        Other,
    };
    Failure failure() const { return m_failure; }

    MCsKestrine *daemon() const { return m_daemon; }

signals:
    void daemonError(const QString &message);
    void daemonStopped();

private:
    // Reads the configuration (defaults when there is no file); writes
    // nothing.
    bool loadConfig(const QString &configPath);
    // Writes the defaults loadConfig took to configPath (its folder made
    // when missing); false only when the folder cannot be made.
    bool saveDefaultConfig(const QString &configPath);
    // Listens on the service's socket, before anything is written: false
    // (with the refusal logged) when another server answers on it or takes
    // it first.
    bool claimSocket();
    // True (with the refusal logged) when another server answers on the
    // socket this service would listen on.
    bool socketServedElsewhere();
    // Takes the locks on the configured store's folder and on the lock file
    // beside the store, before the log or any file of the store is opened;
    // held until the bootstrap is gone (or the process, however it ends).
    bool lockStore();
    // Once the store is this service's: guard its folder against being
    // moved or deleted under the running service.
    void guardStoreFolder();
    void reportStoreInUse(const QString &databasePath, const QString &lockPath, qint64 holderPid);
    void initLogger(const QString &configPath);

    MCsKestrine *m_daemon = nullptr;
    // The socket, taken first and handed to the daemon once it is made.
    std::unique_ptr<MCsNamedPipeServer> m_ipcServer;
    std::unique_ptr<MCsExclusiveLock> m_storeFolderLock;
    std::unique_ptr<MCsExclusiveLock> m_storeLock;
    // Said once the log is open: why the folder could not be locked.
    QString m_lockWarning;
    QString m_guardWarning;
    // Where the socket is, when not where clients look for it.
    QString m_socketWarning;
    Failure m_failure = Failure::None;
    bool m_configMissing = false;
    bool m_guardingStoreFolder = false;
};

} // namespace Scheduler
