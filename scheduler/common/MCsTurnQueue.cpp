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
        m_departed.removeAll(connection);
        if (!m_first.contains(connection))
            m_first.append(connection);
        postNext();
        return;
    }
    if (departed) {
        m_caughtUp.removeAll(connection);
        m_others.removeAll(connection);
        if (!m_departed.contains(connection))
            m_departed.append(connection);
        postNext();
        return;
    }
    if (m_caughtUp.contains(connection) || m_departed.contains(connection))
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
        // A turn it already waits for moves to the front.
        const bool queued = m_caughtUp.contains(connection) || m_others.contains(connection)
                            || m_departed.contains(connection);
        if (queued)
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
    m_departed.removeAll(connection);
    m_held.removeAll(connection);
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
    if (m_first.isEmpty() && m_caughtUp.isEmpty() && m_others.isEmpty() && m_departed.isEmpty())
        return;
    // After a turn, one pass of the event loop first: the requests that came
    // in during that turn are queued by then and take part in the choice.
    if (m_passAfterTurn) {
        m_passAfterTurn = false;
        postNext();
        return;
    }
    MCsIPCServerConnection *connection = nullptr;
    const bool othersWait = !m_caughtUp.isEmpty() || !m_others.isEmpty() || !m_departed.isEmpty();
    const bool first = !m_first.isEmpty() && (!m_lastWasFirst || !othersWait);
    m_lastWasFirst = first;
    if (first) {
        connection = m_first.takeFirst();
    } else if (m_caughtUp.isEmpty() && m_others.isEmpty()) {
        // Only what clients that have left still have to be served.
        connection = m_departed.takeFirst();
    } else {
        const bool caughtUp = !m_caughtUp.isEmpty() && (!m_lastWasCaughtUp || m_others.isEmpty());
        connection = (caughtUp ? m_caughtUp : m_others).takeFirst();
        m_lastWasCaughtUp = caughtUp;
    }
    m_passAfterTurn = true;
    // Posted before the turn, so that a turn which runs the event loop
    // itself (a backup does) leaves the others served meanwhile.
    if (!m_first.isEmpty() || !m_caughtUp.isEmpty() || !m_others.isEmpty() || !m_departed.isEmpty())
        postNext();
    // It asks again itself when its turn leaves requests waiting.
    connection->takeQueuedTurn();
}

} // namespace Scheduler
