#pragma once

#include "scheduler/common/MCsIPCServer.h"
#include "scheduler/common/MCsIPCServerConnection.h"

#include <QString>

class MCsLocalListener;
class QTimer;

namespace Scheduler {

// The pipe server on a local socket (see pipeSocketPath for where the
// endpoint lives). Only the service's own user may connect: the socket is
// user-only and each client's uid is checked. The listener outlives running
// out of descriptors, and a socket file that disappears is made again.
// Event-loop thread only.
class MCsNamedPipeServer : public MCsIPCServer
{
    Q_OBJECT
public:
    // How often the socket file is checked to be still there and still ours.
    static constexpr int kListenerCheckMs = 2000;

    explicit MCsNamedPipeServer(const QString &endpoint, QObject *parent = nullptr);
    ~MCsNamedPipeServer() override;

    bool start() override;
    void stop() override;
    bool isListening() const override;

    QString endpoint() const;
    // The socket file this server listens (or would listen) on.
    QString socketPath() const;

protected:
    void acceptWaitingClients() override;

private slots:
    void onNewConnection(qintptr descriptor);
    void checkListener();

private:
    bool peerIsOwnUser(qintptr descriptor);
    static MCsIPCServerConnection::PeerOrigin peerOrigin(qintptr descriptor);
    bool listen(bool *inUse, QString *reason);
    void listenAgain(const QString &why);

    QString m_endpoint;
    MCsLocalListener *m_listener = nullptr;
    QTimer *m_checkTimer = nullptr;
};

} // namespace Scheduler
