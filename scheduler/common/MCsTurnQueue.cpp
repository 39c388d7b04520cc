#include "scheduler/common/MCsTurnQueue.h"

#include "scheduler/common/MCsIPCServerConnection.h"

#include <utility>

namespace Scheduler {

MCsTurnQueue::MCsTurnQueue(QObject *parent)
    : QObject(parent)
{
}

void MCsTurnQueue::request(MCsIPCServerConnection *connection, bool caughtUp, bool departed)
{
    if (!connection)
        return;
    if (m_servedFirst.contains(connection)) {
        m_caughtUp.removeAll(connection);
        m_others.removeAll(connection);
        m_round.remove(connection);
        if (!m_first.contains(connection))
            m_first.append(connection);
        postNext();
        return;
    }
    // A client that has left reads nothing more; where it was queued it
    // stays, so that what it sent is served when it would have been.
    if (departed)
        caughtUp = false;
    if (m_caughtUp.contains(connection))
        return;
    // A client that has read up since it was queued (its next request shows
    // it) moves ahead.
    if (m_others.contains(connection)) {
        if (!caughtUp)
            return;
        m_others.removeAll(connection);
    }
    (caughtUp ? m_caughtUp : m_others).append(connection);
    postNext();
}

void MCsTurnQueue::serveFirst(MCsIPCServerConnection *connection, bool first)
{
    if (!connection || first == m_servedFirst.contains(connection))
        return;
    if (first) {
        m_servedFirst.append(connection);
        // A turn it already waits for moves among the marked ones.
        if (m_caughtUp.contains(connection) || m_others.contains(connection))
            request(connection, false);
        return;
    }
    m_servedFirst.removeAll(connection);
    // A turn it still waits for goes back where its client's kind goes.
    if (m_first.removeAll(connection) > 0)
        request(connection, connection->isCaughtUp(), connection->hasLeft());
}

void MCsTurnQueue::forget(MCsIPCServerConnection *connection)
{
    m_servedFirst.removeAll(connection);
    m_first.removeAll(connection);
    m_caughtUp.removeAll(connection);
    m_others.removeAll(connection);
    m_held.removeAll(connection);
    m_round.remove(connection);
    if (m_lastServed == connection)
        m_lastServed = nullptr;
}

void MCsTurnQueue::hold(MCsIPCServerConnection *connection)
{
    if (connection && !m_held.contains(connection))
        m_held.append(connection);
}

void MCsTurnQueue::resumeHeld()
{
    // A connection resumed may be held again at once (another operation
    // began meanwhile); it then waits for the next resumeHeld().
    const QList<MCsIPCServerConnection *> held = std::exchange(m_held, {});
    for (MCsIPCServerConnection *connection : held)
        connection->resumeHeldRequest();
}

void MCsTurnQueue::postNext()
{
    if (m_nextPosted)
        return;
    m_nextPosted = true;
    // A posted call, not a zero timer: the event loop runs the calls posted
    // before it began a pass and looks at every socket in each pass, so a
    // request that came in during a turn is queued before the next turn is
    // chosen; a zero timer would wait for a pass with nothing else to do.
    QMetaObject::invokeMethod(this, &MCsTurnQueue::serveNext, Qt::QueuedConnection);
}

void MCsTurnQueue::serveNext()
{
    m_nextPosted = false;
    if (m_first.isEmpty() && !othersWait())
        return;
    // After a turn, one pass of the event loop first: the requests that came
    // in during that turn are queued by then and take part in the choice.
    if (m_passAfterTurn) {
        m_passAfterTurn = false;
        postNext();
        return;
    }
    MCsIPCServerConnection *connection = nullptr;
    // Nobody else waits: a marked connection takes every turn.
    if (!othersWait())
        m_round.clear();
    if (!m_first.isEmpty() && m_round.isEmpty()) {
        connection = m_first.takeFirst();
        // A round begins: every connection waiting now has its turn before
        // a marked one takes the next.
        for (MCsIPCServerConnection *waiting : std::as_const(m_caughtUp))
            m_round.insert(waiting);
        for (MCsIPCServerConnection *waiting : std::as_const(m_others))
            m_round.insert(waiting);
    } else {
        bool caughtUp = !m_caughtUp.isEmpty() && (!m_lastWasCaughtUp || m_others.isEmpty());
        // The connection that has just had a turn does not take the next one
        // while another waits: its client may have read that turn's replies
        // already, so that it is queued again at once, among the caught-up
        // ones or ahead of clients whose requests came in during its turn.
        QList<MCsIPCServerConnection *> *from = caughtUp ? &m_caughtUp : &m_others;
        QList<MCsIPCServerConnection *> *rest = caughtUp ? &m_others : &m_caughtUp;
        qsizetype at = 0;
        if (from->first() == m_lastServed) {
            if (from->size() > 1) {
                at = 1;
            } else if (!rest->isEmpty()) {
                std::swap(from, rest);
                caughtUp = !caughtUp;
            }
        }
        connection = from->takeAt(at);
        m_lastWasCaughtUp = caughtUp;
        m_round.remove(connection);
    }
    m_lastServed = connection;
    m_passAfterTurn = true;
    // Posted before the turn, so that a turn which runs the event loop
    // itself (a backup does) leaves the others served meanwhile.
    if (!m_first.isEmpty() || othersWait())
        postNext();
    // It asks again itself when its turn leaves requests waiting.
    connection->takeQueuedTurn();
}

} // namespace Scheduler
