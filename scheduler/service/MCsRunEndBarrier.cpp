#include "scheduler/service/MCsRunEndBarrier.h"

#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsIPCServer.h"
#include "scheduler/common/MCsIPCServerConnection.h"
#include "scheduler/common/SchedulerProtocol.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace Scheduler {

namespace {

const QString kSource = QStringLiteral("MCsRunEndBarrier");
// How often the ends that wait look whether their time is up.
constexpr int kCheckIntervalMs = 1000;

qint64 nowMs()
{
    return QDeadlineTimer::current().deadline();
}

} // namespace

MCsRunEndBarrier::MCsRunEndBarrier(MCsIPCServer *server, QObject *parent)
    : QObject(parent)
    , m_server(server)
{
}

QString MCsRunEndBarrier::reportedRunId(const QJsonObject &request)
{
    // Only what the connection hands on as a request is ever served.
    if (!request.contains(Protocol::Key::kId))
        return QString();
    const QJsonValue cmd = request.value(Protocol::Key::kCmd);
    if (cmd != QJsonValue(Protocol::Command::kTaskRunReport) && cmd != QJsonValue(Protocol::Command::kTaskRunUpdateOutputMeta))
        return QString();
    return request.value(Protocol::Key::kPayload).toObject().value(Protocol::Key::kRunId).toString();
}

void MCsRunEndBarrier::hold(const QString &runId, const MCsProcessStamp &program, qint64 startedAtMs,
                            const std::function<void()> &proceed)
{
    Waiting waiting;
    waiting.runId = runId;
    waiting.proceed = proceed;
    if (m_server && !runId.isEmpty()) {
        for (const MCsIPCServer::UnhandledRequest &r : m_server->unhandledRequestsFrom(program, startedAtMs)) {
            if (reportedRunId(r.request) == runId)
                waiting.remaining[r.connection] += 1;
        }
    }
    if (waiting.remaining.isEmpty()) {
        proceed();
        return;
    }
    int reports = 0;
    for (auto it = waiting.remaining.cbegin(); it != waiting.remaining.cend(); ++it) {
        reports += it.value();
        watch(it.key());
        // A turn in every round of the others' turns, whatever else waits,
        // so the end is decided within moments also while many clients are
        // served (see MCsTurnQueue).
        it.key()->setServedFirst(true);
    }
    Logger::instance().info(kSource, QStringLiteral("The end of run %1 waits for %2 report(s) its program sent "
                                                    "before it ended")
                                          .arg(runId)
                                          .arg(reports));
    waiting.deadline = nowMs() + kMaxWaitMs;
    m_waiting.append(std::move(waiting));
    if (!m_checkTimer) {
        m_checkTimer = new QTimer(this);
        m_checkTimer->setInterval(kCheckIntervalMs);
        connect(m_checkTimer, &QTimer::timeout, this, &MCsRunEndBarrier::onCheckTimer);
    }
    if (!m_checkTimer->isActive())
        m_checkTimer->start();
}

void MCsRunEndBarrier::served(MCsIPCServerConnection *connection, const QJsonObject &request)
{
    if (m_waiting.isEmpty())
        return;
    const QString runId = reportedRunId(request);
    if (runId.isEmpty())
        return;
    for (Waiting &waiting : m_waiting) {
        if (waiting.runId != runId)
            continue;
        // A client's requests are served in the order sent, so the first
        // ones served after the end are those that came before it.
        auto it = waiting.remaining.find(connection);
        if (it == waiting.remaining.end())
            continue;
        if (--it.value() <= 0)
            waiting.remaining.erase(it);
        // Its reports are being served: a long backlog beside many other
        // clients takes its time, but its client does take turns.
        waiting.deadline = nowMs() + kMaxWaitMs;
    }
    releaseIfSettled(connection);
    proceedWithSettled();
}

void MCsRunEndBarrier::releaseIfSettled(MCsIPCServerConnection *connection)
{
    if (!m_watched.contains(connection))
        return;
    for (const Waiting &waiting : std::as_const(m_waiting)) {
        if (waiting.remaining.contains(connection))
            return;
    }
    connection->setServedFirst(false);
}

void MCsRunEndBarrier::releaseAll()
{
    for (Waiting &waiting : m_waiting)
        waiting.remaining.clear();
    for (MCsIPCServerConnection *connection : std::as_const(m_watched))
        connection->setServedFirst(false);
    proceedWithSettled();
}

void MCsRunEndBarrier::watch(MCsIPCServerConnection *connection)
{
    if (m_watched.contains(connection))
        return;
    m_watched.append(connection);
    // A client's connection that goes (what it left was carried out or cut
    // to the bound) has nothing more to serve.
    connect(connection, &QObject::destroyed, this, &MCsRunEndBarrier::forget);
}

void MCsRunEndBarrier::forget(QObject *connection)
{
    auto *gone = static_cast<MCsIPCServerConnection *>(connection);
    m_watched.removeAll(gone);
    for (Waiting &waiting : m_waiting)
        waiting.remaining.remove(gone);
    proceedWithSettled();
}

void MCsRunEndBarrier::proceedWithSettled()
{
    // One at a time, taken out of the list first: an end may serve requests
    // or hold further ends while it runs.
    for (;;) {
        auto it = std::find_if(m_waiting.begin(), m_waiting.end(),
                               [](const Waiting &w) { return w.remaining.isEmpty(); });
        if (it == m_waiting.end())
            break;
        const std::function<void()> proceed = std::move(it->proceed);
        m_waiting.erase(it);
        proceed();
    }
    if (m_waiting.isEmpty() && m_checkTimer)
        m_checkTimer->stop();
}

void MCsRunEndBarrier::onCheckTimer()
{
    const qint64 now = nowMs();
    for (Waiting &waiting : m_waiting) {
        bool held = false;
        for (auto it = waiting.remaining.cbegin(); it != waiting.remaining.cend(); ++it)
            held = held || it.key()->isHoldingRequest();
        // A backup or restore may take long; what it holds is served after it.
        if (held) {
            waiting.deadline = now + kMaxWaitMs;
            continue;
        }
        if (now < waiting.deadline)
            continue;
        Logger::instance().warn(kSource, QStringLiteral("The end of run %1 is decided without the reports its "
                                                        "program sent: their client has not been served for %2 s")
                                             .arg(waiting.runId)
                                             .arg(kMaxWaitMs / 1000));
        const QList<MCsIPCServerConnection *> connections = waiting.remaining.keys();
        waiting.remaining.clear();
        for (MCsIPCServerConnection *connection : connections)
            releaseIfSettled(connection);
    }
    proceedWithSettled();
}

} // namespace Scheduler
