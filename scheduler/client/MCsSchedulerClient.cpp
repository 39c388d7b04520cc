/*
 * Turns scheduler operations into requests on one pipe connection and unpacks the replies into
 * values and lists. Nearly all of them pass through sendRequest, which keeps the last error; a
 * failure reaches the caller as false, 0, or an empty value. connectToDaemon opens the connection,
 * registers the client type and, with auto-reconnect on, starts a periodic check. A loss found by
 * signal or by that check drops the connection and starts timed retries, which lead back to
 * connectToDaemon until one succeeds or the limit is reached. m_autoReconnect and m_reconnecting
 * gate each retry, so clearing them ends the cycle.
 */
#include "scheduler/client/MCsSchedulerClient.h"

#include "scheduler/client/MCsIPCConnection.h"
#include "scheduler/common/MCsSchedulerPaths.h"
#include "scheduler/common/SchedulerProtocol.h"

#include <QJsonDocument>
#include <QTimer>

namespace Scheduler {

const char *const MCsSchedulerClient::kLogSource = "MCsSchedulerClient";
const char *const MCsSchedulerClient::kAllTypes = Protocol::kAllTaskTypes.data();

namespace {
using namespace Protocol;

// Used for the reconnect delay lines and also for the reply dump in listTaskTypes.
const char *const kDelayLogSource = "client";
const QLatin1String kDefaultClientType("manager");
const QLatin1String kNotConnectedText("Not connected to daemon");
const QLatin1String kConnectFailedText("Failed to connect to daemon");
const QLatin1String kReconnectFailedText("Connection lost and reconnection failed");

// A missing data field gives an empty object, so look-ups in it end in an empty string, 0 or an
// empty array.
QJsonObject replyData(const QJsonObject &reply)
{
    return reply.value(Key::kData).toObject();
}

// A missing or non-boolean ok field counts as failure.
bool replyOk(const QJsonObject &reply)
{
    return reply.value(Key::kOk).toBool();
}
} // namespace

MCsSchedulerClient::MCsSchedulerClient(QObject *parent)
    : QObject(parent), m_serverName(defaultIpcEndpoint()), m_clientType(kDefaultClientType)
{
}

MCsSchedulerClient::~MCsSchedulerClient()
{
    // Signals are blocked first, so that listeners are not called by a client that is being
    // destroyed.
    blockSignals(true);
    stopTimers();
    m_reconnecting = false;
    dropConnection(true);
}

void MCsSchedulerClient::log(LogLevel level, const QString &message, const char *source) const
{
    // The prefix shows only in Qt's message log; the Logger sink gets the source name instead.
    QString qtPrefix = QStringLiteral("MCsSchedulerClient: ");
    if (level == LogLevel::ERROR)
        qtPrefix = QStringLiteral("MCsSchedulerClient error: ");
    writeClientLog(m_logSink, level, QString::fromLatin1(source ? source : kLogSource), qtPrefix, message);
}

bool MCsSchedulerClient::isAllTypesClient() const
{
    return m_clientType.isEmpty() || m_clientType == QLatin1String(kAllTypes);
}

bool MCsSchedulerClient::isConnected() const
{
    return m_connection && m_connection->isConnected();
}

void MCsSchedulerClient::setLastError(const QString &code, const QString &message)
{
    // Stored before the cancel check, so a caller that gave up can still read the code; only the
    // log line is left out.
    m_lastErrorCode = code;
    m_lastErrorMessage = message;
    // Given up by its caller: a failure nobody waits for is no error.
    if (m_cancel && m_cancel->isCancelled())
        return;
    log(LogLevel::ERROR, message);
}

void MCsSchedulerClient::clearLastError()
{
    m_lastErrorCode.clear();
    m_lastErrorMessage.clear();
}

// Lets go of the connection without reporting a loss. onConnectionLost passes false for
// disconnectFirst, the connection being down by then; the other callers close it here.
void MCsSchedulerClient::dropConnection(bool disconnectFirst)
{
    MCsIPCConnection *connection = m_connection;
    // Cleared before closing, so code that runs during the close already sees the client as
    // unconnected.
    m_connection = nullptr;
    if (!connection)
        return;
    // Without this, closing on purpose would emit disconnected(), reach onConnectionLost and start
    // a reconnection.
    connection->blockSignals(true);
    if (disconnectFirst)
        connection->disconnectFromServer();
    // The call may come from a signal of this very connection or from within its nested wait, so
    // it must not be deleted on the spot.
    connection->deleteLater();
}

MCsIPCConnection *MCsSchedulerClient::openConnection(int maxAttempts, int retryDelayMs)
{
    // A connection that is still held here has gone down: replace it.
    if (m_connection)
        dropConnection(true);
    auto *connection = new MCsIPCConnection(m_serverName, this);
    connection->setLogSink(m_logSink);
    connection->setCancelFlag(m_cancel);
    m_connection = connection;
    // The second test catches a connection that opened and dropped again at once.
    if (!connection->connectToServer(maxAttempts, retryDelayMs) || !connection->isConnected()) {
        setLastError(ErrorCode::kConnectionFailed, kConnectFailedText);
        m_connection = nullptr;
        connection->deleteLater();
        return nullptr;
    }

    // Connected only after success: errors of single attempts do not reach onIpcError, and a
    // failed open is reported once, by setLastError above.
    connect(connection, &MCsIPCConnection::disconnected, this, &MCsSchedulerClient::onConnectionLost);
    connect(connection, &MCsIPCConnection::error, this, &MCsSchedulerClient::onIpcError);
    return connection;
}

// Neither registers a type nor starts the health check; a loss is then noticed through the
// connection's disconnected signal.
bool MCsSchedulerClient::connectUnregistered(int maxAttempts, int retryDelayMs)
{
    if (isConnected())
        return true;
    if (!openConnection(maxAttempts, retryDelayMs))
        return false;
    log(LogLevel::INFO, QStringLiteral("Connected without registering a client type"));
    emit connected();
    return true;
}

// True means the service has accepted the registration, not just that the pipe is open. When
// already connected it returns true without registering again.
bool MCsSchedulerClient::connectToDaemon(int maxAttempts, int retryDelayMs)
{
    if (isConnected())
        return true;
    MCsIPCConnection *connection = openConnection(maxAttempts, retryDelayMs);
    if (!connection)
        return false;

    // This waits in a nested event loop, so the connection can be lost and dropped before the
    // reply is back. From here on the local pointer is only compared, never followed.
    const QJsonObject reply = sendRequest(Command::kClientRegister, QJsonObject{{Key::kClientType, m_clientType}});
    if (replyOk(reply)) {
        log(LogLevel::INFO, QStringLiteral("Connected and registered as %1").arg(m_clientType));
        emit connected();
        if (m_autoReconnect)
            startHealthCheck();
        return true;
    }
    const QJsonObject err = reply.value(Key::kError).toObject();
    const QString code = err.value(Key::kCode).toString();
    const QString message = err.value(Key::kMessage).toString();
    // sendRequest has already stored this failure as "code: message"; both branches replace that
    // with a text that says what was being tried.
    if (code == ErrorCode::kClientTypeAlreadyConnected)
        setLastError(code, QStringLiteral("Another client of type '%1' is already connected").arg(m_clientType));
    else
        setLastError(code, QStringLiteral("Failed to register client: %1").arg(message));

    if (code != ErrorCode::kCancelled)
        log(LogLevel::WARN, QStringLiteral("Registration failed after connect"));
    // The connection may already be gone if it dropped while registering.
    if (m_connection == connection)
        dropConnection(true);
    return false;
}

// Leaves m_autoReconnect as it is, so a later connectToDaemon starts the health check again. No
// retry follows from this call itself.
void MCsSchedulerClient::disconnectFromDaemon()
{
    stopTimers();
    m_reconnecting = false;
    dropConnection(true);
    // Emitted here because dropConnection silences the connection's own signal; it comes even when
    // there was no connection.
    emit disconnected();
}

void MCsSchedulerClient::setAutoReconnect(bool enabled)
{
    m_autoReconnect = enabled;
    // Turning it on while unconnected starts nothing: the check begins with the next successful
    // connectToDaemon.
    if (enabled) {
        if (isConnected())
            startHealthCheck();
    } else {
        stopTimers();
        m_reconnecting = false;
        m_reconnectAttempts = 0;
    }
}

// Ends in the same state as setAutoReconnect(false).
void MCsSchedulerClient::disableAutoReconnect()
{
    m_autoReconnect = false;
    stopTimers();
    m_reconnectAttempts = 0;
    m_reconnecting = false;
}

void MCsSchedulerClient::stopTimers()
{
    if (m_healthCheckTimer)
        m_healthCheckTimer->stop();
    if (m_reconnectTimer)
        m_reconnectTimer->stop();
}

QJsonObject MCsSchedulerClient::sendRequest(const QString &command, const QJsonObject &payload, int timeoutMs)
{
    // Every request starts clean, so a success never reports an older failure.
    clearLastError();
    if (!isConnected()) {
        setLastError(ErrorCode::kNotConnected, kNotConnectedText);
        return QJsonObject{{Key::kOk, false},
                           {Key::kError, QJsonObject{{Key::kCode, ErrorCode::kNotConnected},
                                                                 {Key::kMessage, kNotConnectedText}}}};
    }
    // The wait below runs other events, and one of them may delete this client. In that case only
    // the local reply is used.
    QPointer<MCsSchedulerClient> self(this);
    const QJsonObject reply = m_connection->sendRequest(command, payload, timeoutMs);
    if (!self)
        return reply;
    if (replyOk(reply)) {
        // A request started while this one waited (a timer's, a signal's)
        // may have failed meanwhile; the caller of this one reads the last
        // error now and must not take that failure for its own.
        clearLastError();
        return reply;
    }
    // Transport failures and refusals by the service have the same shape, so both are read here.
    const QJsonObject err = reply.value(Key::kError).toObject();
    const QString code = err.value(Key::kCode).toString();
    const QString message = err.value(Key::kMessage).toString();
    // Passing both values in one arg() call keeps a "%2" inside the code from being taken for a
    // place to fill.
    setLastError(code, QStringLiteral("%1: %2").arg(code, message));
    return reply;
}

// For commands whose whole answer is the ok field; the reason for a false is in the last error.
bool MCsSchedulerClient::simpleRequest(const QString &command, const QJsonObject &payload)
{
    return replyOk(sendRequest(command, payload));
}

QJsonArray MCsSchedulerClient::replyArray(const QJsonObject &reply, const QString &key) const
{
    return replyData(reply).value(key).toArray();
}

// --- tasks -----------------------------------------------------------------

QString MCsSchedulerClient::createTask(const QJsonObject &task)
{
    const QJsonObject reply = sendRequest(Command::kTaskCreate, {{Key::kTask, task}});
    // The service assigns the id. An empty string means failure, with the reason in the last
    // error.
    return replyOk(reply) ? replyData(reply).value(Key::kTaskId).toString() : QString();
}

bool MCsSchedulerClient::updateTask(const QString &taskId, const QJsonObject &task)
{
    // The id travels beside the task object; one inside the object is not looked at here.
    return simpleRequest(Command::kTaskUpdate,
                         {{Key::kTaskId, taskId}, {Key::kTask, task}});
}

bool MCsSchedulerClient::deleteTask(const QString &taskId)
{
    return simpleRequest(Command::kTaskDelete, {{Key::kTaskId, taskId}});
}

bool MCsSchedulerClient::enableTask(const QString &taskId)
{
    return simpleRequest(Command::kTaskEnable, {{Key::kTaskId, taskId}});
}

bool MCsSchedulerClient::disableTask(const QString &taskId)
{
    return simpleRequest(Command::kTaskDisable, {{Key::kTaskId, taskId}});
}

bool MCsSchedulerClient::triggerTask(const QString &taskId)
{
    return simpleRequest(Command::kTaskTrigger, {{Key::kTaskId, taskId}});
}

TaskInfo MCsSchedulerClient::getTask(const QString &taskId)
{
    const QJsonObject reply = sendRequest(Command::kTaskGet, {{Key::kTaskId, taskId}});
    // A failed request gives a default-made TaskInfo, so callers tell it from a real task by the
    // last error.
    if (!replyOk(reply))
        return TaskInfo();
    return TaskInfo::fromJson(replyData(reply).value(Key::kTask).toObject());
}

namespace {
// Keeps the order and number of the reply's entries. An entry that is not an object is read as an
// empty one, not skipped.
QList<TaskInfo> tasksFrom(const QJsonArray &array)
{
    QList<TaskInfo> tasks;
    tasks.reserve(array.size());
    for (const QJsonValue &value : array)
        tasks << TaskInfo::fromJson(value.toObject());
    return tasks;
}
} // namespace

// An empty list stands for both no tasks and a failed request. The last error tells them apart, as
// it is cleared on success.
QList<TaskInfo> MCsSchedulerClient::listTasksByType(const QString &type)
{
    const QJsonObject reply = sendRequest(Command::kTaskListByType, {{Key::kType, type}});
    if (!replyOk(reply))
        return {};
    return tasksFrom(replyArray(reply, Key::kTasks));
}

QList<TaskInfo> MCsSchedulerClient::listTasksByGroupAndType(const QString &groupId, const QString &taskType)
{
    const QJsonObject reply = sendRequest(Command::kTaskListByGroupAndType,
                                          {{Key::kGroupId, groupId}, {Key::kTaskType, taskType}});
    if (!replyOk(reply))
        return {};
    return tasksFrom(replyArray(reply, Key::kTasks));
}

int MCsSchedulerClient::countTasksByType(const QString &type)
{
    const QJsonObject reply = sendRequest(Command::kTaskCountByType, {{Key::kType, type}});
    // 0 can mean no tasks, a failed request or a reply without a count; only a failed request
    // leaves a last error.
    return replyOk(reply) ? replyData(reply).value(Key::kCount).toInt() : 0;
}

int MCsSchedulerClient::countTasksByGroupAndType(const QString &groupId, const QString &taskType)
{
    const QJsonObject reply = sendRequest(Command::kTaskCountByGroupAndType,
                                          {{Key::kGroupId, groupId}, {Key::kTaskType, taskType}});
    return replyOk(reply) ? replyData(reply).value(Key::kCount).toInt() : 0;
}

bool MCsSchedulerClient::moveTaskToGroup(const QString &taskId, const QString &groupId)
{
    return simpleRequest(Command::kTaskMoveToGroup,
                         {{Key::kTaskId, taskId}, {Key::kGroupId, groupId}});
}

bool MCsSchedulerClient::batchMoveTasksToGroup(const QStringList &taskIds, const QString &groupId)
{
    // All ids go in one request, so there is one ok for the whole batch and no result per task.
    return simpleRequest(Command::kTaskBatchMoveToGroup,
                         {{Key::kTaskIds, QJsonArray::fromStringList(taskIds)},
                          {Key::kGroupId, groupId}});
}

// --- groups ----------------------------------------------------------------

QString MCsSchedulerClient::createGroup(const QJsonObject &group)
{
    const QJsonObject reply = sendRequest(Command::kGroupCreate, {{Key::kGroup, group}});
    return replyOk(reply) ? replyData(reply).value(Key::kGroupId).toString() : QString();
}

bool MCsSchedulerClient::updateGroup(const QString &groupId, const QJsonObject &group)
{
    return simpleRequest(Command::kGroupUpdate,
                         {{Key::kGroupId, groupId}, {Key::kGroup, group}});
}

bool MCsSchedulerClient::deleteGroup(const QString &groupId, bool deleteChildGroups)
{
    // The choice about child groups is sent both ways, so the service need not assume a default.
    return simpleRequest(Command::kGroupDelete,
                         {{Key::kGroupId, groupId},
                          {Key::kDeleteChildGroups, deleteChildGroups}});
}

TaskGroupInfo MCsSchedulerClient::getGroup(const QString &groupId)
{
    const QJsonObject reply = sendRequest(Command::kGroupGet, {{Key::kGroupId, groupId}});
    // As with getTask, failure gives a default-made value and the last error holds the reason.
    if (!replyOk(reply))
        return TaskGroupInfo();
    return TaskGroupInfo::fromJson(replyData(reply).value(Key::kGroup).toObject());
}

QList<TaskGroupInfo> MCsSchedulerClient::listGroupsByTaskType(const QString &taskType)
{
    const QJsonObject reply = sendRequest(Command::kGroupListByTaskType,
                                          {{Key::kTaskType, taskType}});
    QList<TaskGroupInfo> groups;
    if (!replyOk(reply))
        return groups;
    for (const QJsonValue &value : replyArray(reply, Key::kGroups))
        groups << TaskGroupInfo::fromJson(value.toObject());
    return groups;
}

bool MCsSchedulerClient::deleteAllTasksInGroup(const QString &groupId)
{
    // This and the three methods below send just the group id; which tasks it covers is settled by
    // the service, not from a list held here.
    return simpleRequest(Command::kGroupDeleteAllTasks, {{Key::kGroupId, groupId}});
}

bool MCsSchedulerClient::enableAllTasksInGroup(const QString &groupId)
{
    return simpleRequest(Command::kGroupEnableAllTasks, {{Key::kGroupId, groupId}});
}

bool MCsSchedulerClient::disableAllTasksInGroup(const QString &groupId)
{
    return simpleRequest(Command::kGroupDisableAllTasks, {{Key::kGroupId, groupId}});
}

bool MCsSchedulerClient::triggerAllTasksInGroup(const QString &groupId)
{
    return simpleRequest(Command::kGroupTriggerAllTasks, {{Key::kGroupId, groupId}});
}

// --- audit trail, task types, run outcome ----------------------------------

QList<AuditLog> MCsSchedulerClient::listAuditLogs(const QString &taskType, int limit, bool ascending,
                                                  const QDateTime &from, const QDateTime &to)
{
    QJsonObject payload{{Key::kTaskType, taskType},
                        {Key::kLimit, limit},
                        {Key::kAscending, ascending}};
    // An invalid date means no bound on that side, and its key is left out. Qt::ISODate drops the
    // milliseconds: 10:15:30.900 is sent as 10:15:30.
    if (from.isValid())
        payload.insert(Key::kFrom, from.toString(Qt::ISODate));
    if (to.isValid())
        payload.insert(Key::kTo, to.toString(Qt::ISODate));
    const QJsonObject reply = sendRequest(Command::kAuditList, payload);
    QList<AuditLog> logs;
    if (!replyOk(reply))
        return logs;
    for (const QJsonValue &value : replyArray(reply, Key::kLogs))
        logs << AuditLog::fromJson(value.toObject());
    return logs;
}

QList<TaskTypeSchema> MCsSchedulerClient::listTaskTypes()
{
    const QJsonObject reply = sendRequest(Command::kTaskTypeList, QJsonObject());
    // Logged before the ok check, so a failed reply is written out as well.
    log(LogLevel::DEBUG,
        QStringLiteral("listTaskTypes response:")
            + QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)),
        kDelayLogSource);
    QList<TaskTypeSchema> types;
    if (!replyOk(reply))
        return types;
    for (const QJsonValue &value : replyArray(reply, Key::kTaskTypes))
        types << TaskTypeSchema::fromJson(value.toObject());
    return types;
}

bool MCsSchedulerClient::updateTaskRunOutputMeta(const QString &runId, const QString &outputMetaJson)
{
    // The metadata goes as a string that holds JSON text; it is neither parsed nor checked here.
    return simpleRequest(Command::kTaskRunUpdateOutputMeta,
                         {{Key::kRunId, runId}, {Key::kOutputMetaJson, outputMetaJson}});
}

// --- connection watch and reconnection -------------------------------------

void MCsSchedulerClient::onIpcError(const QString &message)
{
    // Stays as the last error until the next request clears it or another failure replaces it.
    setLastError(ErrorCode::kIpcError, message);
    emit error(message);
}

void MCsSchedulerClient::startHealthCheck()
{
    // The timer is made once and reused. Starting it while it runs only begins the interval anew,
    // so repeated calls do not add up.
    if (!m_healthCheckTimer) {
        m_healthCheckTimer = new QTimer(this);
        connect(m_healthCheckTimer, &QTimer::timeout, this, &MCsSchedulerClient::checkConnection);
    }
    m_healthCheckTimer->start(kHealthCheckIntervalMs);
}

// Looks at the socket's state only and sends nothing to the service. It catches a loss that did
// not arrive as a signal.
void MCsSchedulerClient::checkConnection()
{
    if (!isConnected())
        onConnectionLost();
}

void MCsSchedulerClient::onConnectionLost()
{
    // Stopped so that the next tick does not report the same loss again; a successful
    // connectToDaemon restarts it.
    if (m_healthCheckTimer)
        m_healthCheckTimer->stop();
    dropConnection(false);
    emit disconnected();
    emit connectionLost();
    // The signals above run first, so a listener that turns auto-reconnect off there is obeyed. A
    // loss during a retry finds m_reconnecting set and leaves both the count and the next step to
    // that retry.
    if (m_autoReconnect && !m_reconnecting) {
        m_reconnectAttempts = 0;
        m_reconnecting = true;
        scheduleReconnect();
    }
}

void MCsSchedulerClient::scheduleReconnect()
{
    if (!m_autoReconnect || !m_reconnecting)
        return;
    // Attempts are counted when the timer fires, so this is reached only after the last allowed
    // one has failed.
    if (m_reconnectAttempts >= kMaxReconnectAttempts) {
        log(LogLevel::WARN, QStringLiteral("Max reconnect attempts reached (%1)").arg(kMaxReconnectAttempts));
        // Cleared before the signal, so that a later connection that is lost again can start a new
        // round.
        m_reconnecting = false;
        setLastError(ErrorCode::kReconnectFailed, kReconnectFailedText);
        emit reconnectFailed();
        return;
    }
    // 500, 1000, 2000, ... ms, capped at 30 s; the shift is bounded by the
    // attempt limit, so it never overflows.
    const int delay = qMin(kReconnectBaseDelayMs << m_reconnectAttempts, kReconnectMaxDelayMs);
    log(LogLevel::DEBUG, QStringLiteral("Reconnect delay is ") + QString::number(delay), kDelayLogSource);
    if (!m_reconnectTimer) {
        m_reconnectTimer = new QTimer(this);
        m_reconnectTimer->setSingleShot(true);
        connect(m_reconnectTimer, &QTimer::timeout, this, &MCsSchedulerClient::onReconnectTimerTimeout);
    }
    m_reconnectTimer->start(delay);
}

void MCsSchedulerClient::onReconnectTimerTimeout()
{
    // Auto-reconnect may have been turned off since the timer was started, so both flags are
    // tested again.
    if (!m_autoReconnect || !m_reconnecting)
        return;
    ++m_reconnectAttempts;
    emit reconnecting(m_reconnectAttempts, kMaxReconnectAttempts);
    log(LogLevel::INFO, QStringLiteral("Reconnect attempt %1 of %2").arg(m_reconnectAttempts).arg(kMaxReconnectAttempts));
    // Blocks while the connection is opened, then waits for the registration. On success
    // connected() is emitted inside it, so listeners see connected() before reconnected().
    if (connectToDaemon()) {
        // Back to zero, so the next loss starts again from the shortest delay.
        m_reconnectAttempts = 0;
        m_reconnecting = false;
        emit reconnected();
        log(LogLevel::INFO, QStringLiteral("Reconnected successfully"));
    } else {
        // Plans the next, longer wait, or gives up when the limit is reached.
        scheduleReconnect();
    }
}

} // namespace Scheduler
