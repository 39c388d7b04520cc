#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>

#include "platform/system/MCsProcessList.h"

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
    // For a service about to end (its store gone): releases the held
    // requests and turns the event loop until every live connection has had
    // each whole request it sent answered and its replies handed to the
    // system, or budgetMs have passed, so a client that leaves its replies
    // unread, or keeps sending, holds the end no longer than that. The
    // requests are served in their turns as any others, so each gets the
    // reply its owner gives it then.
    void answerWaitingRequests(int budgetMs);

    // One request a client has sent that has not been handled yet.
    struct UnhandledRequest
    {
        MCsIPCServerConnection *connection = nullptr;
        QJsonObject request;
    };
    // The requests not handled yet that a program this process started
    // (started at startedAtMs on the monotonic clock) may have sent: those
    // of its own connections, from the program or a process it started
    // (clients still waiting to be accepted, and clients that have left but
    // whose requests are still to be carried out, included), each client's
    // in the order sent. A connection whose peer was gone before it could be
    // told apart counts when it was accepted after the program started.
    // Other clients are not looked at. Each connection is read within the
    // bounds any client is read to (MCsIPCServerConnection::unhandledRequests);
    // their handling is unchanged: they are served in their turns as before.
    QList<UnhandledRequest> unhandledRequestsFrom(const MCsProcessStamp &program, qint64 startedAtMs);
    // True when the connection may be one of the program's (as above).
    static bool mayBeFrom(const MCsIPCServerConnection *connection, const MCsProcessStamp &program,
                          qint64 startedAtMs);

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
    // each); for unhandledRequestsFrom().
    virtual void acceptWaitingClients() {}
    // Disposes of every connection (see MCsIPCServerConnection), without signals.
    void dropAllConnections();

private:
    QList<MCsIPCServerConnection *> m_connections;
    MCsReplyBudget *m_replyBudget = nullptr;
    MCsTurnQueue *m_turnQueue = nullptr;
};

} // namespace Scheduler
