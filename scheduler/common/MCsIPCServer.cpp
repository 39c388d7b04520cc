#include "scheduler/common/MCsIPCServer.h"

#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsIPCServerConnection.h"
#include "scheduler/common/MCsReplyBudget.h"
#include "scheduler/common/MCsTurnQueue.h"

namespace Scheduler {

namespace {
const QString kSource = QStringLiteral("IPC Server");
}

MCsIPCServer::MCsIPCServer(QObject *parent)
    : QObject(parent)
    , m_replyBudget(new MCsReplyBudget(this))
    , m_turnQueue(new MCsTurnQueue(this))
{
}

MCsIPCServer::~MCsIPCServer()
{
    dropAllConnections();
}

QList<MCsIPCServerConnection *> MCsIPCServer::connections() const
{
    return m_connections;
}

MCsReplyBudget *MCsIPCServer::replyBudget() const
{
    return m_replyBudget;
}

void MCsIPCServer::releaseHeldRequests()
{
    m_turnQueue->resumeHeld();
}

void MCsIPCServer::addConnection(MCsIPCServerConnection *connection)
{
    if (!connection)
        return;
    m_connections.append(connection);
    connection->setReplyBudget(m_replyBudget);
    connection->setTurnQueue(m_turnQueue);

    connect(connection, &MCsIPCServerConnection::disconnected, this, [this, connection]() {
        m_connections.removeAll(connection);
        Logger::instance().debug(kSource, QStringLiteral("Client disconnected, remaining connections: ")
                                              + QString::number(m_connections.size()));
        emit clientDisconnected(connection);
        connection->finishAfterPendingRequests();
    });
    connect(connection, &MCsIPCServerConnection::messageReceived, this,
            [this, connection](const QJsonObject &request) { emit commandReceived(connection, request); });

    Logger::instance().debug(kSource, QStringLiteral("New client connected. Total connections: ")
                                          + QString::number(m_connections.size()));
    emit clientConnected(connection);
}

void MCsIPCServer::dropAllConnections()
{
    for (MCsIPCServerConnection *connection : std::as_const(m_connections)) {
        connection->disconnect(this);
        connection->dispose();
    }
    m_connections.clear();
}

QList<MCsIPCServer::UnhandledRequest> MCsIPCServer::unhandledRequests()
{
    acceptWaitingClients();
    QList<UnhandledRequest> requests;
    // The connections are children of the server until they are deleted,
    // also those of clients that have left (no longer listed) while what
    // they sent is still being carried out.
    for (MCsIPCServerConnection *connection : findChildren<MCsIPCServerConnection *>(Qt::FindDirectChildrenOnly)) {
        for (const QJsonObject &request : connection->unhandledRequests())
            requests.append(UnhandledRequest{connection, request});
    }
    return requests;
}

} // namespace Scheduler
