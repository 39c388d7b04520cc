#include "scheduler/common/MCsTurnQueue.h"

#include "scheduler/common/MCsIPCServerConnection.h"

namespace Scheduler {

MCsTurnQueue::MCsTurnQueue(QObject *parent)
    : QObject(parent)
{
    // A zero timer, not a posted call: the event loop looks at the sockets
    // between two turns, so a request that came in during a turn is queued
    // before the next turn is chosen.
    m_next.setSingleShot(true);
    m_next.setInterval(0);
    connect(&m_next, &QTimer::timeout, this, &MCsTurnQueue::serveNext);
}

void MCsTurnQueue::request(MCsIPCServerConnection *connection, bool caughtUp)
{
    if (!connection || m_caughtUp.contains(connection))
        return;
    // A client that has read up since it was queued (its next request shows
    // it) moves ahead.
    if (m_others.contains(connection)) {
        if (!caughtUp)
            return;
        m_others.removeAll(connection);
    }
    (caughtUp ? m_caughtUp : m_others).append(connection);
    if (!m_next.isActive())
        m_next.start();
}

void MCsTurnQueue::forget(MCsIPCServerConnection *connection)
{
    m_caughtUp.removeAll(connection);
    m_others.removeAll(connection);
}

void MCsTurnQueue::serveNext()
{
    const bool caughtUp = !m_caughtUp.isEmpty() && (!m_lastWasCaughtUp || m_others.isEmpty());
    QList<MCsIPCServerConnection *> &from = caughtUp ? m_caughtUp : m_others;
    if (from.isEmpty())
        return;
    MCsIPCServerConnection *connection = from.takeFirst();
    m_lastWasCaughtUp = caughtUp;
    if (!m_caughtUp.isEmpty() || !m_others.isEmpty())
        m_next.start();
    // It asks again itself when its turn leaves requests waiting.
    connection->takeQueuedTurn();
}

} // namespace Scheduler
