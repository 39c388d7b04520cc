#pragma once

#include <QList>
#include <QObject>

namespace Scheduler {

class MCsIPCServerConnection;

// Which connection of one pipe server handles its next turn of requests, one
// turn per pass of the event loop. A client that has read every reply it was
// sent goes before clients that leave replies unread or have not been
// answered yet, though only every other turn while those wait: a crowd of new
// or non-reading clients holds a reading client for one turn at most, and a
// reading client with a long batch cannot shut the others out. What clients
// that have left still have to be served comes only when no client that
// stays has a turn waiting. A connection marked to be served first (a run's
// program whose reports decide that run's end) goes before all of these, but
// only every other turn while any other turn waits: a long backlog of its
// requests moves on quickly and still holds every other client for one of its
// turns at most.
// Event-loop thread only, like the connections it serves.
class MCsTurnQueue : public QObject
{
    Q_OBJECT
public:
    explicit MCsTurnQueue(QObject *parent = nullptr);

    // The connection has requests waiting (once in the queue at a time);
    // caughtUp: it has been answered before and has read every reply;
    // departed: its client has left. A connection queued behind others
    // moves ahead once it is caught up, and behind every client that stays
    // once its client has left.
    void request(MCsIPCServerConnection *connection, bool caughtUp, bool departed = false);
    // While first is set, the connection's turns come before every other
    // connection's, whether its client stays or has left, every other turn
    // while others wait.
    void serveFirst(MCsIPCServerConnection *connection, bool first);
    // The connection is going away.
    void forget(MCsIPCServerConnection *connection);

    // The connection keeps a request until resumeHeld() (see
    // MCsIPCServerConnection::holdRequestInHand()).
    void hold(MCsIPCServerConnection *connection);
    // Every held connection takes its turns again, in the order they were held.
    void resumeHeld();

private:
    void postNext();
    void serveNext();

    QList<MCsIPCServerConnection *> m_servedFirst; // marked, queued or not
    QList<MCsIPCServerConnection *> m_first;       // marked and queued
    QList<MCsIPCServerConnection *> m_caughtUp;
    QList<MCsIPCServerConnection *> m_others;
    QList<MCsIPCServerConnection *> m_departed;
    QList<MCsIPCServerConnection *> m_held;
    bool m_lastWasCaughtUp = false;
    bool m_lastWasFirst = false;
    bool m_nextPosted = false;
    bool m_passAfterTurn = false;
};

} // namespace Scheduler
