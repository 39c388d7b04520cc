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
// reading client with a long batch cannot shut the others out.
// Event-loop thread only, like the connections it serves.
class MCsTurnQueue : public QObject
{
    Q_OBJECT
public:
    explicit MCsTurnQueue(QObject *parent = nullptr);

    // The connection has requests waiting (once in the queue at a time);
    // caughtUp: it has been answered before and has read every reply. A
    // connection queued behind others moves ahead once it is caught up.
    void request(MCsIPCServerConnection *connection, bool caughtUp);
    // The connection is going away.
    void forget(MCsIPCServerConnection *connection);

private:
    void postNext();
    void serveNext();

    QList<MCsIPCServerConnection *> m_caughtUp;
    QList<MCsIPCServerConnection *> m_others;
    bool m_lastWasCaughtUp = false;
    bool m_nextPosted = false;
    bool m_passAfterTurn = false;
};

} // namespace Scheduler
