#pragma once

#include <QList>
#include <QObject>
#include <QSet>

namespace Scheduler {

class MCsIPCServerConnection;

// Which connection of one pipe server handles its next turn of requests, one
// turn per pass of the event loop. A client that has read every reply it was
// sent goes before clients that leave replies unread or have not been
// answered yet, though only every other turn while those wait: a crowd of new
// or non-reading clients holds a reading client for one turn at most, and a
// reading client with a long batch cannot shut the others out. A client that
// has left keeps its place: what it still has to be served comes in its turns
// as if it were still there, so its changes land in the order they were sent
// among the other clients' (it is never caught up again: it reads nothing).
// A connection marked to be served first (a run's program whose reports
// decide that run's end) takes one turn per round: once it has had a turn,
// every other connection waiting then has its turn before the marked ones
// take the next, and they take every turn while no other waits. A long
// backlog of reports so moves on with each round and holds a waiting client
// for one of its turns per round, however many clients wait. Apart from
// that, a connection never takes two turns in a row while another waits.
// Event-loop thread only, like the connections it serves.
class MCsTurnQueue : public QObject
{
    Q_OBJECT
public:
    explicit MCsTurnQueue(QObject *parent = nullptr);

    // The connection has requests waiting (once in the queue at a time);
    // caughtUp: it has been answered before and has read every reply;
    // departed: its client has left (never caught up then). A connection
    // queued behind others moves ahead once it is caught up; one whose
    // client has left stays where it was queued.
    void request(MCsIPCServerConnection *connection, bool caughtUp, bool departed = false);
    // While first is set, the connection takes the turns of marked
    // connections (see the class comment), whether its client stays or
    // has left.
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
    bool othersWait() const { return !m_caughtUp.isEmpty() || !m_others.isEmpty(); }

    QList<MCsIPCServerConnection *> m_servedFirst; // marked, queued or not
    QList<MCsIPCServerConnection *> m_first;       // marked and queued
    QList<MCsIPCServerConnection *> m_caughtUp;
    QList<MCsIPCServerConnection *> m_others;
    QList<MCsIPCServerConnection *> m_held;
    bool m_lastWasCaughtUp = false;
    MCsIPCServerConnection *m_lastServed = nullptr; // whose turn was the last
    // The round the last turn of a marked connection began: the other
    // connections waiting then that have not had their turn since.
    QSet<MCsIPCServerConnection *> m_round;
    bool m_nextPosted = false;
    bool m_passAfterTurn = false;
};

} // namespace Scheduler
