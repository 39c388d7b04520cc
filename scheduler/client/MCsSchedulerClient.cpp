#include "scheduler/client/MCsSchedulerClient.h"

#include "scheduler/client/MCsIPCConnection.h"
#include "scheduler/common/MCsSchedulerPaths.h"

#include <QJsonDocument>
#include <QTimer>

namespace Scheduler {

const char *const MCsSchedulerClient::kLogSource = "MCsSchedulerClient";
const char *const MCsSchedulerClient::kAllTypes = "task_type.all";

namespace {
const char *const kDelayLogSource = "client";
const QLatin1String kDefaultClientType("manager");
const QLatin1String kNotConnectedCode("NOT_CONNECTED");
const QLatin1String kNotConnectedText("Not connected to daemon");
const QLatin1String kConnectFailedCode("CONNECTION_FAILED");
const QLatin1String kConnectFailedText("Failed to connect to daemon");
const QLatin1String kIpcErrorCode("IPC_ERROR");
const QLatin1String kReconnectFailedCode("RECONNECT_FAILED");
const QLatin1String kReconnectFailedText("Connection lost and reconnection failed");
const QLatin1String kAlreadyConnectedCode("CLIENT_TYPE_ALREADY_CONNECTED");

QJsonObject replyData(const QJsonObject &reply)
{
    return reply.value(QLatin1String("data")).toObject();
}

bool replyOk(const QJsonObject &reply)
{
    return reply.value(QLatin1String("ok")).toBool();
}
} // namespace

MCsSchedulerClient::MCsSchedulerClient(QObject *parent)
    : QObject(parent), m_serverName(defaultIpcEndpoint()), m_clientType(kDefaultClientType)
{
}

MCsSchedulerClient::~MCsSchedulerClient()
{
    blockSignals(true);
    stopTimers();
    m_reconnecting = false;
    dropConnection(true);
}

void MCsSchedulerClient::log(LogLevel level, const QString &message, const char *source) const
{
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
    m_lastErrorCode = code;
    m_lastErrorMessage = message;
    log(LogLevel::ERROR, message);
}

void MCsSchedulerClient::clearLastError()
{
    m_lastErrorCode.clear();
    m_lastErrorMessage.clear();
}

void MCsSchedulerClient::dropConnection(bool disconnectFirst)
{
    MCsIPCConnection *connection = m_connection;
    m_connection = nullptr;
    if (!connection)
        return;
    connection->blockSignals(true);
    if (disconnectFirst)
        connection->disconnectFromServer();
    connection->deleteLater();
}

bool MCsSchedulerClient::connectToDaemon(int maxAttempts, int retryDelayMs)
{
    if (m_connection && m_connection->isConnected())
        return true;
    if (m_connection)
        dropConnection(true);

    auto *connection = new MCsIPCConnection(m_serverName, this);
    connection->setLogSink(m_logSink);
    m_connection = connection;
    if (!connection->connectToServer(maxAttempts, retryDelayMs)) {
        setLastError(kConnectFailedCode, kConnectFailedText);
        m_connection = nullptr;
        connection->deleteLater();
        return false;
    }

    connect(connection, &MCsIPCConnection::disconnected, this, &MCsSchedulerClient::onConnectionLost);
    connect(connection, &MCsIPCConnection::error, this, &MCsSchedulerClient::onIpcError);

    if (connection->isConnected()) {
        const QJsonObject reply = sendRequest(QStringLiteral("client.register"),
                                              QJsonObject{{QStringLiteral("clientType"), m_clientType}});
        if (replyOk(reply)) {
            log(LogLevel::INFO, QStringLiteral("Connected and registered as %1").arg(m_clientType));
            emit connected();
            if (m_autoReconnect)
                startHealthCheck();
            return true;
        }
        const QJsonObject err = reply.value(QLatin1String("error")).toObject();
        const QString code = err.value(QLatin1String("code")).toString();
        const QString message = err.value(QLatin1String("message")).toString();
        if (code == kAlreadyConnectedCode)
            setLastError(code, QStringLiteral("Another client of type '%1' is already connected").arg(m_clientType));
        else
            setLastError(code, QStringLiteral("Failed to register client: %1").arg(message));
    }

    log(LogLevel::WARN, QStringLiteral("Registration failed after connect"));
    // The connection may already be gone if it dropped while registering.
    if (m_connection == connection)
        dropConnection(true);
    return false;
}

void MCsSchedulerClient::disconnectFromDaemon()
{
    stopTimers();
    m_reconnecting = false;
    dropConnection(true);
    emit disconnected();
}

void MCsSchedulerClient::setAutoReconnect(bool enabled)
{
    m_autoReconnect = enabled;
    if (enabled) {
        if (isConnected())
            startHealthCheck();
    } else {
        stopTimers();
        m_reconnecting = false;
        m_reconnectAttempts = 0;
    }
}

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
        setLastError(kNotConnectedCode, kNotConnectedText);
        return QJsonObject{{QStringLiteral("ok"), false},
                           {QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), kNotConnectedCode},
                                                                 {QStringLiteral("message"), kNotConnectedText}}}};
    }
    QPointer<MCsSchedulerClient> self(this);
    const QJsonObject reply = m_connection->sendRequest(command, payload, timeoutMs);
    if (!self || replyOk(reply))
        return reply;
    const QJsonObject err = reply.value(QLatin1String("error")).toObject();
    const QString code = err.value(QLatin1String("code")).toString();
    const QString message = err.value(QLatin1String("message")).toString();
    setLastError(code, QStringLiteral("%1: %2").arg(code, message));
    return reply;
}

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
    const QJsonObject reply = sendRequest(QStringLiteral("task.create"), {{QStringLiteral("task"), task}});
    return replyOk(reply) ? replyData(reply).value(QLatin1String("taskId")).toString() : QString();
}

bool MCsSchedulerClient::updateTask(const QString &taskId, const QJsonObject &task)
{
    return simpleRequest(QStringLiteral("task.update"),
                         {{QStringLiteral("taskId"), taskId}, {QStringLiteral("task"), task}});
}

bool MCsSchedulerClient::deleteTask(const QString &taskId)
{
    return simpleRequest(QStringLiteral("task.delete"), {{QStringLiteral("taskId"), taskId}});
}

bool MCsSchedulerClient::enableTask(const QString &taskId)
{
    return simpleRequest(QStringLiteral("task.enable"), {{QStringLiteral("taskId"), taskId}});
}

bool MCsSchedulerClient::disableTask(const QString &taskId)
{
    return simpleRequest(QStringLiteral("task.disable"), {{QStringLiteral("taskId"), taskId}});
}

bool MCsSchedulerClient::triggerTask(const QString &taskId)
{
    return simpleRequest(QStringLiteral("task.trigger"), {{QStringLiteral("taskId"), taskId}});
}

TaskInfo MCsSchedulerClient::getTask(const QString &taskId)
{
    const QJsonObject reply = sendRequest(QStringLiteral("task.get"), {{QStringLiteral("taskId"), taskId}});
    if (!replyOk(reply))
        return TaskInfo();
    return TaskInfo::fromJson(replyData(reply).value(QLatin1String("task")).toObject());
}

namespace {
QList<TaskInfo> tasksFrom(const QJsonArray &array)
{
    QList<TaskInfo> tasks;
    tasks.reserve(array.size());
    for (const QJsonValue &value : array)
        tasks << TaskInfo::fromJson(value.toObject());
    return tasks;
}
} // namespace

QList<TaskInfo> MCsSchedulerClient::listTasksByType(const QString &type)
{
    const QJsonObject reply = sendRequest(QStringLiteral("task.listByType"), {{QStringLiteral("type"), type}});
    if (!replyOk(reply))
        return {};
    return tasksFrom(replyArray(reply, QStringLiteral("tasks")));
}

QList<TaskInfo> MCsSchedulerClient::listTasksByGroupAndType(const QString &groupId, const QString &taskType)
{
    const QJsonObject reply = sendRequest(QStringLiteral("task.listByGroupAndType"),
                                          {{QStringLiteral("groupId"), groupId}, {QStringLiteral("taskType"), taskType}});
    if (!replyOk(reply))
        return {};
    return tasksFrom(replyArray(reply, QStringLiteral("tasks")));
}

int MCsSchedulerClient::countTasksByType(const QString &type)
{
    const QJsonObject reply = sendRequest(QStringLiteral("task.countByType"), {{QStringLiteral("type"), type}});
    return replyOk(reply) ? replyData(reply).value(QLatin1String("count")).toInt() : 0;
}

int MCsSchedulerClient::countTasksByGroupAndType(const QString &groupId, const QString &taskType)
{
    const QJsonObject reply = sendRequest(QStringLiteral("task.countByGroupAndType"),
                                          {{QStringLiteral("groupId"), groupId}, {QStringLiteral("taskType"), taskType}});
    return replyOk(reply) ? replyData(reply).value(QLatin1String("count")).toInt() : 0;
}

bool MCsSchedulerClient::moveTaskToGroup(const QString &taskId, const QString &groupId)
{
    return simpleRequest(QStringLiteral("task.moveToGroup"),
                         {{QStringLiteral("taskId"), taskId}, {QStringLiteral("groupId"), groupId}});
}

bool MCsSchedulerClient::batchMoveTasksToGroup(const QStringList &taskIds, const QString &groupId)
{
    return simpleRequest(QStringLiteral("task.batchMoveToGroup"),
                         {{QStringLiteral("taskIds"), QJsonArray::fromStringList(taskIds)},
                          {QStringLiteral("groupId"), groupId}});
}

// --- groups ----------------------------------------------------------------

QString MCsSchedulerClient::createGroup(const QJsonObject &group)
{
    const QJsonObject reply = sendRequest(QStringLiteral("group.create"), {{QStringLiteral("group"), group}});
    return replyOk(reply) ? replyData(reply).value(QLatin1String("groupId")).toString() : QString();
}

bool MCsSchedulerClient::updateGroup(const QString &groupId, const QJsonObject &group)
{
    return simpleRequest(QStringLiteral("group.update"),
                         {{QStringLiteral("groupId"), groupId}, {QStringLiteral("group"), group}});
}

bool MCsSchedulerClient::deleteGroup(const QString &groupId, bool deleteChildGroups)
{
    return simpleRequest(QStringLiteral("group.delete"),
                         {{QStringLiteral("groupId"), groupId},
                          {QStringLiteral("deleteChildGroups"), deleteChildGroups}});
}

TaskGroupInfo MCsSchedulerClient::getGroup(const QString &groupId)
{
    const QJsonObject reply = sendRequest(QStringLiteral("group.get"), {{QStringLiteral("groupId"), groupId}});
    if (!replyOk(reply))
        return TaskGroupInfo();
    return TaskGroupInfo::fromJson(replyData(reply).value(QLatin1String("group")).toObject());
}

QList<TaskGroupInfo> MCsSchedulerClient::listGroupsByTaskType(const QString &taskType)
{
    const QJsonObject reply = sendRequest(QStringLiteral("group.listByTaskType"),
                                          {{QStringLiteral("taskType"), taskType}});
    QList<TaskGroupInfo> groups;
    if (!replyOk(reply))
        return groups;
    for (const QJsonValue &value : replyArray(reply, QStringLiteral("groups")))
        groups << TaskGroupInfo::fromJson(value.toObject());
    return groups;
}

bool MCsSchedulerClient::deleteAllTasksInGroup(const QString &groupId)
{
    return simpleRequest(QStringLiteral("group.deleteAllTasks"), {{QStringLiteral("groupId"), groupId}});
}

bool MCsSchedulerClient::enableAllTasksInGroup(const QString &groupId)
{
    return simpleRequest(QStringLiteral("group.enableAllTasks"), {{QStringLiteral("groupId"), groupId}});
}

bool MCsSchedulerClient::disableAllTasksInGroup(const QString &groupId)
{
    return simpleRequest(QStringLiteral("group.disableAllTasks"), {{QStringLiteral("groupId"), groupId}});
}

bool MCsSchedulerClient::triggerAllTasksInGroup(const QString &groupId)
{
    return simpleRequest(QStringLiteral("group.triggerAllTasks"), {{QStringLiteral("groupId"), groupId}});
}

// --- audit trail, task types, run outcome ----------------------------------

QList<AuditLog> MCsSchedulerClient::listAuditLogs(const QString &taskType, int limit, bool ascending,
                                                  const QDateTime &from, const QDateTime &to)
{
    QJsonObject payload{{QStringLiteral("taskType"), taskType},
                        {QStringLiteral("limit"), limit},
                        {QStringLiteral("ascending"), ascending}};
    if (from.isValid())
        payload.insert(QStringLiteral("from"), from.toString(Qt::ISODate));
    if (to.isValid())
        payload.insert(QStringLiteral("to"), to.toString(Qt::ISODate));
    const QJsonObject reply = sendRequest(QStringLiteral("audit.list"), payload);
    QList<AuditLog> logs;
    if (!replyOk(reply))
        return logs;
    for (const QJsonValue &value : replyArray(reply, QStringLiteral("logs")))
        logs << AuditLog::fromJson(value.toObject());
    return logs;
}

QList<TaskTypeSchema> MCsSchedulerClient::listTaskTypes()
{
    const QJsonObject reply = sendRequest(QStringLiteral("tasktype.list"), QJsonObject());
    log(LogLevel::DEBUG,
        QStringLiteral("listTaskTypes response:")
            + QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)),
        kDelayLogSource);
    QList<TaskTypeSchema> types;
    if (!replyOk(reply))
        return types;
    for (const QJsonValue &value : replyArray(reply, QStringLiteral("taskTypes")))
        types << TaskTypeSchema::fromJson(value.toObject());
    return types;
}

bool MCsSchedulerClient::updateTaskRunOutputMeta(const QString &runId, const QString &outputMetaJson)
{
    return simpleRequest(QStringLiteral("taskrun.updateOutputMeta"),
                         {{QStringLiteral("runId"), runId}, {QStringLiteral("outputMetaJson"), outputMetaJson}});
}

// --- connection watch and reconnection -------------------------------------

void MCsSchedulerClient::onIpcError(const QString &message)
{
    setLastError(kIpcErrorCode, message);
    emit error(message);
}

void MCsSchedulerClient::startHealthCheck()
{
    if (!m_healthCheckTimer) {
        m_healthCheckTimer = new QTimer(this);
        connect(m_healthCheckTimer, &QTimer::timeout, this, &MCsSchedulerClient::checkConnection);
    }
    m_healthCheckTimer->start(kHealthCheckIntervalMs);
}

void MCsSchedulerClient::checkConnection()
{
    if (!isConnected())
        onConnectionLost();
}

void MCsSchedulerClient::onConnectionLost()
{
    if (m_healthCheckTimer)
        m_healthCheckTimer->stop();
    dropConnection(false);
    emit disconnected();
    emit connectionLost();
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
    if (m_reconnectAttempts >= kMaxReconnectAttempts) {
        log(LogLevel::WARN, QStringLiteral("Max reconnect attempts reached (%1)").arg(kMaxReconnectAttempts));
        m_reconnecting = false;
        setLastError(kReconnectFailedCode, kReconnectFailedText);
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
    if (!m_autoReconnect || !m_reconnecting)
        return;
    ++m_reconnectAttempts;
    emit reconnecting(m_reconnectAttempts, kMaxReconnectAttempts);
    log(LogLevel::INFO, QStringLiteral("Reconnect attempt %1 of %2").arg(m_reconnectAttempts).arg(kMaxReconnectAttempts));
    if (connectToDaemon()) {
        m_reconnectAttempts = 0;
        m_reconnecting = false;
        emit reconnected();
        log(LogLevel::INFO, QStringLiteral("Reconnected successfully"));
    } else {
        scheduleReconnect();
    }
}

} // namespace Scheduler
