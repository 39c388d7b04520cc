#pragma once

#include "scheduler/common/MCsIPCServer.h"

#include <QString>

class QLocalServer;

namespace Scheduler {

// The pipe server on a local socket (see pipeSocketPath for where the
// endpoint lives). Only the service's own user may connect: the socket is
// user-only and each client's uid is checked. Event-loop thread only.
class MCsNamedPipeServer : public MCsIPCServer
{
    Q_OBJECT
public:
    explicit MCsNamedPipeServer(const QString &endpoint, QObject *parent = nullptr);
    ~MCsNamedPipeServer() override;

    bool start() override;
    void stop() override;
    bool isListening() const override;

    QString endpoint() const;
    // The socket file this server listens (or would listen) on.
    QString socketPath() const;

private slots:
    void onNewConnection();

private:
    bool peerIsOwnUser(qintptr descriptor);

    QString m_endpoint;
    QLocalServer *m_server = nullptr;
};

} // namespace Scheduler
