#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>

namespace Scheduler {

class MCsIPCServerConnection;
class MCsReplyBudget;
class MCsTurnQueue;

// The transport-independent side of the pipe server: keeps the live
// connections, the budget their unread replies share and the queue that gives
// them their turns, and reports them to its owner by signals, delivered
// directly. Lives on the service's event-loop thread; call it only from there.
class MCsIPCServer : public QObject
{
    Q_OBJECT
public:
    explicit MCsIPCServer(QObject *parent = nullptr);
    ~MCsIPCServer() override;

    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isListening() const = 0;

    // The live connections in the order they were accepted.
    QList<MCsIPCServerConnection *> connections() const;
    // What the live connections' unread replies hold together.
    MCsReplyBudget *replyBudget() const;
    // Connections that hold a request (MCsIPCServerConnection::holdRequestInHand)
    // take their turns again, the held request first.
    void releaseHeldRequests();

    // One request a client has sent that has not been handled yet.
    struct UnhandledRequest
    {
        MCsIPCServerConnection *connection = nullptr;
        QJsonObject request;
    };
    // Takes in what every client has sent up to now (clients still waiting
    // to be accepted, and clients that have left but whose requests are
    // still to be carried out, included) and lists the requests among it
    // not handled yet, each client's in the order sent. Their handling is
    // unchanged: they are served in their turns as before.
    QList<UnhandledRequest> unhandledRequests();

signals:
    void clientConnected(Scheduler::MCsIPCServerConnection *connection);
    // The connection is still alive during the call and is deleted later,
    // after the request it may be serving has returned.
    void clientDisconnected(Scheduler::MCsIPCServerConnection *connection);
    // One well-formed request ({"id", "cmd", ...}); answer it exactly once
    // with connection->sendResponse().
    void commandReceived(Scheduler::MCsIPCServerConnection *connection, const QJsonObject &request);
    // The server can no longer be reached and could not listen again; the
    // service should end so that it is started afresh.
    void listenerLost(const QString &reason);

protected:
    void addConnection(MCsIPCServerConnection *connection);
    // Accepts the clients that wait to be accepted, now (addConnection for
    // each); for unhandledRequests().
    virtual void acceptWaitingClients() {}
    // Disposes of every connection (see MCsIPCServerConnection), without signals.
    void dropAllConnections();

private:
    QList<MCsIPCServerConnection *> m_connections;
    MCsReplyBudget *m_replyBudget = nullptr;
    MCsTurnQueue *m_turnQueue = nullptr;
};

} // namespace Scheduler
