#pragma once

#include <QObject>
#include <QString>

namespace Scheduler {

class MCsKestrine;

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

    MCsKestrine *daemon() const { return m_daemon; }

signals:
    void daemonError(const QString &message);
    void daemonStopped();

private:
    bool loadConfig(const QString &configPath);
    void initLogger(const QString &configPath);

    MCsKestrine *m_daemon = nullptr;
};

} // namespace Scheduler
