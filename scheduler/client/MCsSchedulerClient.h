#pragma once

#include "scheduler/client/MCsCancelFlag.h"
#include "scheduler/client/MCsClientLogSink.h"
#include "scheduler/client/TaskGroupInfo.h"
#include "scheduler/client/TaskInfo.h"
#include "scheduler/common/AuditLog.h"
#include "scheduler/common/TaskTypeSchema.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QTimer;

namespace Scheduler {

class MCsIPCConnection;

// The typed client of the scheduler service: registers under a client type,
// turns each operation into one request with a 2000 ms time-out, keeps the
// last error of the latest request, watches the connection and reconnects
// when asked to. Lives on its owner's thread; call it only from there.
class MCsSchedulerClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRequestTimeoutMs = 2000;
    static constexpr int kHealthCheckIntervalMs = 2000;
    static constexpr int kMaxReconnectAttempts = 8;
    static constexpr int kReconnectBaseDelayMs = 500;
    static constexpr int kReconnectMaxDelayMs = 30000;
    static constexpr int kDefaultRetryDelayMs = 200;
    static const char *const kLogSource;  // "MCsSchedulerClient"
    static const char *const kAllTypes;   // "task_type.all"

    explicit MCsSchedulerClient(QObject *parent = nullptr);
    ~MCsSchedulerClient() override;

    // Where this client's and its connections' log lines go.
    void setLogSink(MCsClientLogSink sink) { m_logSink = sink; }
    MCsClientLogSink logSink() const { return m_logSink; }

    // Given to each new connection: raised, a connect under way gives up.
    void setCancelFlag(std::shared_ptr<const MCsCancelFlag> flag) { m_cancel = std::move(flag); }

    // The endpoint each new connection uses; defaultIpcEndpoint() at first.
    void setServerName(const QString &serverName) { m_serverName = serverName; }
    QString serverName() const { return m_serverName; }

    void setClientType(const QString &clientType) { m_clientType = clientType; }
    QString clientType() const { return m_clientType; }
    bool isAllTypesClient() const;

    bool connectToDaemon() { return connectToDaemon(1, 0); }
    bool connectToDaemon(int maxAttempts) { return connectToDaemon(maxAttempts, kDefaultRetryDelayMs); }
    bool connectToDaemon(int maxAttempts, int retryDelayMs);
    // A connection that does not register the client type: for requests any
    // client may send (a run's report) while another connection holds the
    // type.
    bool connectUnregistered(int maxAttempts, int retryDelayMs = kDefaultRetryDelayMs);
    void disconnectFromDaemon();
    bool isConnected() const;

    void setAutoReconnect(bool enabled);
    bool autoReconnect() const { return m_autoReconnect; }
    void disableAutoReconnect();
    bool isReconnecting() const { return m_reconnecting; }

    // The failure of the request that ended last, or of the latest connect,
    // registration or reconnect loop. A request clears it when it starts and
    // again when it succeeds, so a request that failed while a successful
    // one waited (started from a timer or a signal during the wait) is not
    // read as the failure of the one that succeeded.
    QString lastErrorCode() const { return m_lastErrorCode; }
    QString lastErrorMessage() const { return m_lastErrorMessage; }

    // Tasks.
    QString createTask(const QJsonObject &task);
    bool updateTask(const QString &taskId, const QJsonObject &task);
    bool deleteTask(const QString &taskId);
    bool enableTask(const QString &taskId);
    bool disableTask(const QString &taskId);
    bool triggerTask(const QString &taskId);
    TaskInfo getTask(const QString &taskId);
    QList<TaskInfo> listTasksByType(const QString &type);
    QList<TaskInfo> listTasks() { return listTasksByType(m_clientType); }
    QList<TaskInfo> listTasksByGroupAndType(const QString &groupId, const QString &taskType);
    QList<TaskInfo> listTasksByGroup(const QString &groupId) { return listTasksByGroupAndType(groupId, m_clientType); }
    int countTasksByType(const QString &type);
    int countTasks() { return countTasksByType(m_clientType); }
    int countTasksByGroupAndType(const QString &groupId, const QString &taskType);
    int countTasksInGroup(const QString &groupId) { return countTasksByGroupAndType(groupId, m_clientType); }
    bool moveTaskToGroup(const QString &taskId, const QString &groupId);
    bool batchMoveTasksToGroup(const QStringList &taskIds, const QString &groupId);

    // Groups.
    QString createGroup(const QJsonObject &group);
    bool updateGroup(const QString &groupId, const QJsonObject &group);
    bool deleteGroup(const QString &groupId, bool deleteChildGroups);
    TaskGroupInfo getGroup(const QString &groupId);
    QList<TaskGroupInfo> listGroupsByTaskType(const QString &taskType);
    QList<TaskGroupInfo> listGroups() { return listGroupsByTaskType(m_clientType); }
    bool deleteAllTasksInGroup(const QString &groupId);
    bool enableAllTasksInGroup(const QString &groupId);
    bool disableAllTasksInGroup(const QString &groupId);
    bool triggerAllTasksInGroup(const QString &groupId);

    // Audit trail and task types. Invalid from/to dates are left out.
    QList<AuditLog> listAuditLogs(const QString &taskType, int limit, bool ascending,
                                  const QDateTime &from, const QDateTime &to);
    QList<AuditLog> listAuditLogs(int limit, bool ascending, const QDateTime &from, const QDateTime &to)
    {
        return listAuditLogs(m_clientType, limit, ascending, from, to);
    }
    QList<TaskTypeSchema> listTaskTypes();

    // The outcome a started program reports for its run; outputMetaJson is
    // sent as text, not as an object.
    bool updateTaskRunOutputMeta(const QString &runId, const QString &outputMetaJson);

    // The request wrapper behind every typed operation.
    QJsonObject sendRequest(const QString &command, const QJsonObject &payload,
                            int timeoutMs = kRequestTimeoutMs);

signals:
    void connected();
    void disconnected();
    void error(const QString &message);
    void connectionLost();
    void reconnecting(int attempt, int maxAttempts);
    void reconnected();
    void reconnectFailed();

private slots:
    void onConnectionLost();
    void checkConnection();
    void onReconnectTimerTimeout();

private:
    void onIpcError(const QString &message);
    void setLastError(const QString &code, const QString &message);
    void clearLastError();
    void startHealthCheck();
    void stopTimers();
    void scheduleReconnect();
    // The connect-and-wait both connect calls share: drops a dead connection,
    // makes a new one the current one, or null (last error set) when none came.
    MCsIPCConnection *openConnection(int maxAttempts, int retryDelayMs);
    void dropConnection(bool disconnectFirst);
    bool simpleRequest(const QString &command, const QJsonObject &payload);
    QJsonArray replyArray(const QJsonObject &reply, const QString &key) const;
    void log(LogLevel level, const QString &message, const char *source = nullptr) const;

    QPointer<MCsIPCConnection> m_connection;
    QString m_lastErrorCode;
    QString m_lastErrorMessage;
    QString m_serverName;
    QString m_clientType;
    bool m_autoReconnect = false;
    bool m_reconnecting = false;
    qint32 m_reconnectAttempts = 0;
    QTimer *m_healthCheckTimer = nullptr;
    QTimer *m_reconnectTimer = nullptr;
    MCsClientLogSink m_logSink = MCsClientLogSink::Logger;
    std::shared_ptr<const MCsCancelFlag> m_cancel;
};

} // namespace Scheduler
