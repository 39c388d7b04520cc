#include "scheduler/common/MCsIPCServer.h"

#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsIPCServerConnection.h"
#include "scheduler/common/MCsReplyBudget.h"
#include "scheduler/common/MCsTurnQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace Scheduler {

namespace {
const QString kSource = QStringLiteral("IPC Server");
// How often answerWaitingRequests looks at its budget when nothing happens.
constexpr int kAnswerWaitPollMs = 50;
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

void MCsIPCServer::answerWaitingRequests(int budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    releaseHeldRequests();
    // Every connection is looked at each pass (each takes what its client
    // sent meanwhile); a connection that goes is removed from the list by its
    // signal but deleted only later, so the copy stays valid for the pass.
    const auto waiting = [this]() {
        bool any = false;
        const QList<MCsIPCServerConnection *> live = m_connections;
        for (MCsIPCServerConnection *connection : live) {
            if (connection->hasRequestsToAnswer())
                any = true;
            else if (!connection->hasLeft() && connection->queuedReplyBytes() > 0)
                any = true; // answered, not yet handed to the system
        }
        return any;
    };
    // Handled directly rather than in a nested event loop, which would
    // return at once once the application is quitting; the timer wakes the
    // wait so the budget is looked at even when nothing else happens.
    QTimer wake;
    wake.start(kAnswerWaitPollMs);
    while (clock.elapsed() < budgetMs && waiting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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

bool MCsIPCServer::mayBeFrom(const MCsIPCServerConnection *connection, const MCsProcessStamp &program,
                            qint64 startedAtMs)
{
    if (!connection || !program.isValid())
        return false;
    const MCsIPCServerConnection::PeerOrigin &origin = connection->peerOrigin();
    switch (origin.descent) {
    case MCsProcessList::Descent::FromChild:
        // The start time tells the program from an earlier process that had
        // its pid; it is unknown only when the program was gone before it
        // could be read.
        return origin.program.pid == program.pid
               && (program.startTicks == 0 || origin.program.startTicks == program.startTicks);
    case MCsProcessList::Descent::Unknown:
        // A peer that had ended before its connection was accepted (a helper
        // that reports and exits at once) cannot be followed to its parents;
        // one accepted before the program started is not the program's.
        return origin.acceptedAtMs >= startedAtMs;
    case MCsProcessList::Descent::Unrelated:
        break;
    }
    return false;
}

QList<MCsIPCServer::UnhandledRequest> MCsIPCServer::unhandledRequestsFrom(const MCsProcessStamp &program,
                                                                          qint64 startedAtMs)
{
    QList<UnhandledRequest> requests;
    if (!program.isValid())
        return requests;
    acceptWaitingClients();
    // The connections are children of the server until they are deleted,
    // also those of clients that have left (no longer listed) while what
    // they sent is still being carried out.
    for (MCsIPCServerConnection *connection : findChildren<MCsIPCServerConnection *>(Qt::FindDirectChildrenOnly)) {
        if (!mayBeFrom(connection, program, startedAtMs))
            continue;
        for (const QJsonObject &request : connection->unhandledRequests())
            requests.append(UnhandledRequest{connection, request});
    }
    return requests;
}

} // namespace Scheduler
