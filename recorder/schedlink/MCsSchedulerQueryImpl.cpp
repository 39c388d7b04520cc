/*
 * Answers the recorder's questions to the scheduler service by wrapping a single client that
 * carries the query's task type. The constructor sets that client up and relays its events, each
 * as a signal followed by a plain callback. The service calls share one pattern: clear the stored
 * error, check the connection, ask the client, and copy its error on failure, so the stored code
 * and message describe the latest such call. Connecting has to come first, because the task and
 * report calls do not connect by themselves and fail at once while there is no connection.
 */
#include "recorder/schedlink/MCsSchedulerQueryImpl.h"

#include "scheduler/client/MCsSchedulerClient.h"
#include "scheduler/common/BuiltinTaskTypes.h"
#include "scheduler/common/SchedulerProtocol.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {
// The numbered types are the first five built-in ids; the all-types id that
// ends the list has no number.
constexpr int kNumberedTaskTypes = 5;
const QLatin1String kNotConnectedText("Not connected to scheduler daemon");
constexpr qint64 kSecondsPerMinute = 60;
} // namespace

QString taskTypeName(int taskType)
{
    // Keeps an index past the numbered ids out: 4 passes and picks the fifth id, while 5 gives an
    // empty text even though the list has an entry there.
    if (taskType < 0 || taskType >= kNumberedTaskTypes)
        return QString();
    // The size is tested again because the list comes from the shared built-in ids; at() on a
    // shorter list would read out of range.
    const QStringList ids = Scheduler::builtinTaskTypeIds();
    return taskType < ids.size() ? ids.at(taskType) : QString();
}

MCsSchedulerQuery *createSchedulerQuery(int taskType, QObject *parent)
{
    return new MCsSchedulerQueryImpl(taskType, parent);
}

MCsSchedulerQueryImpl::MCsSchedulerQueryImpl(int taskType, QObject *parent)
    : QObject(parent), m_taskType(taskType), m_typeString(taskTypeName(taskType))
{
    m_client = new Scheduler::MCsSchedulerClient(this);
    // The recorder keeps its diagnostics in Qt's message log.
    m_client->setLogSink(Scheduler::MCsClientLogSink::QtMessageLog);
    // Set before any connect can happen, since connectToDaemon registers under this type.
    m_client->setClientType(m_typeString);

    using Client = Scheduler::MCsSchedulerClient;
    // Each relay emits first and reads its callback afterwards, so a directly connected slot may
    // still set or clear the callback for the same event. Passing this as the context ends the
    // relay together with the query.
    connect(m_client, &Client::connected, this, [this] {
        emit sig_connected();
        if (m_onConnected)
            m_onConnected();
    });
    connect(m_client, &Client::disconnected, this, [this] {
        emit sig_disconnected();
        if (m_onDisconnected)
            m_onDisconnected();
    });
    connect(m_client, &Client::error, this, [this](const QString &message) {
        emit sig_error(message);
        if (m_onError)
            m_onError(message);
    });
    connect(m_client, &Client::reconnecting, this, [this](int attempt, int maxAttempts) {
        emit sig_reconnecting(attempt, maxAttempts);
        if (m_onReconnecting)
            m_onReconnecting(attempt, maxAttempts);
    });
    connect(m_client, &Client::reconnected, this, [this] {
        emit sig_reconnected();
        if (m_onReconnected)
            m_onReconnected();
    });
    connect(m_client, &Client::reconnectFailed, this, [this] {
        emit sig_reconnectFailed();
        if (m_onReconnectFailed)
            m_onReconnectFailed();
    });
}

MCsSchedulerQueryImpl::~MCsSchedulerQueryImpl()
{
    // The client is a child; deleting it here keeps its (silent) teardown
    // ahead of this object's members.
    delete m_client;
    m_client = nullptr;
}

void MCsSchedulerQueryImpl::clearError()
{
    m_lastErrorCode.clear();
    m_lastErrorMessage.clear();
}

// Guards the calls that need a live connection. It writes the error itself because the client was
// never asked and would have nothing fitting to copy.
bool MCsSchedulerQueryImpl::checkConnected()
{
    if (m_client->isConnected())
        return true;
    m_lastErrorCode = Scheduler::Protocol::ErrorCode::kNotConnected;
    m_lastErrorMessage = kNotConnectedText;
    return false;
}

void MCsSchedulerQueryImpl::copyClientError()
{
    m_lastErrorCode = m_client->lastErrorCode();
    m_lastErrorMessage = m_client->lastErrorMessage();
}

bool MCsSchedulerQueryImpl::connectToScheduler()
{
    clearError();
    if (m_client->connectToDaemon(kConnectAttempts))
        return true;
    copyClientError();
    return false;
}

bool MCsSchedulerQueryImpl::connectForReport()
{
    // The normal registration is tried first; only the answer that the task type is already taken
    // leads to the second way, and other failures are returned with the error connectToScheduler
    // stored.
    if (connectToScheduler())
        return true;
    if (m_lastErrorCode != Scheduler::Protocol::ErrorCode::kClientTypeAlreadyConnected)
        return false;
    // Drops the error of the refused registration, so a report connection that succeeds leaves no
    // stale error behind.
    clearError();
    if (m_client->connectUnregistered(kConnectAttempts))
        return true;
    copyClientError();
    return false;
}

void MCsSchedulerQueryImpl::disconnectFromScheduler()
{
    m_client->disconnectFromDaemon();
}

bool MCsSchedulerQueryImpl::isConnected() const
{
    return m_client->isConnected();
}

void MCsSchedulerQueryImpl::setCancelFlag(std::shared_ptr<const Scheduler::MCsCancelFlag> flag)
{
    m_client->setCancelFlag(std::move(flag));
}

void MCsSchedulerQueryImpl::setAutoReconnect(bool enabled, int maxAttempts)
{
    Q_UNUSED(maxAttempts);
    m_client->setAutoReconnect(enabled);
}

bool MCsSchedulerQueryImpl::autoReconnect() const
{
    return m_client->autoReconnect();
}

bool MCsSchedulerQueryImpl::countTasks(int &count)
{
    count = 0;
    clearError();
    if (!checkConnected())
        return false;
    // A count of 0 is a valid answer, so success is judged by the client's error code and not by
    // the number.
    count = m_client->countTasksByType(m_typeString);
    if (m_client->lastErrorCode().isEmpty())
        return true;
    copyClientError();
    // Whatever number came with the failure is dropped, so the caller sees 0 on each failing path.
    count = 0;
    return false;
}

bool MCsSchedulerQueryImpl::upcomingTasks(int minutes, QList<MCsUpcomingTask> &out)
{
    out.clear();
    clearError();
    if (!checkConnected())
        return false;
    const QList<Scheduler::TaskInfo> tasks = m_client->listTasksByType(m_typeString);
    if (!m_client->lastErrorCode().isEmpty()) {
        copyClientError();
        return false;
    }

    // Read once, so the window's edges and the minutes left are measured from the same moment for
    // the whole list.
    const QDateTime now = QDateTime::currentDateTime();
    // At least one minute is used: 0 or a negative value looks 60 seconds ahead, 15 looks 900. The
    // 64-bit constant keeps the product from overflowing int.
    const QDateTime until = now.addSecs(qMax(minutes, 1) * kSecondsPerMinute);
    for (const Scheduler::TaskInfo &task : tasks) {
        if (!task.enabled || !task.nextRunAt.isValid())
            continue;
        // The start is exclusive and the end inclusive: a task due exactly now is left out, one
        // due exactly at the end is kept.
        if (task.nextRunAt <= now || task.nextRunAt > until)
            continue;
        MCsUpcomingTask entry;
        entry.id = task.id;
        entry.name = task.name;
        entry.nextRunAt = task.nextRunAt;
        // Rounded down: a task 90 seconds away shows 1 minute, one 59 seconds away shows 0.
        entry.minutesUntil = static_cast<int>(now.secsTo(task.nextRunAt) / kSecondsPerMinute);
        out << entry;
    }
    // The stable sort leaves tasks due at the same moment in the order the client listed them.
    std::stable_sort(out.begin(), out.end(), [](const MCsUpcomingTask &a, const MCsUpcomingTask &b) {
        return a.nextRunAt < b.nextRunAt;
    });
    return true;
}

bool MCsSchedulerQueryImpl::taskName(const QString &taskId, QString &name)
{
    name.clear();
    clearError();
    if (!checkConnected())
        return false;
    const Scheduler::TaskInfo task = m_client->getTask(taskId);
    if (!m_client->lastErrorCode().isEmpty()) {
        copyClientError();
        return false;
    }
    // A reply without an id counts as an unknown task even when the client reports no error;
    // otherwise the caller would get success with an empty name.
    if (task.id.isEmpty()) {
        m_lastErrorCode = Scheduler::Protocol::ErrorCode::kTaskNotFound;
        m_lastErrorMessage = QStringLiteral("Task not found: ") + taskId;
        return false;
    }
    name = task.name;
    return true;
}

QString MCsSchedulerQueryImpl::outputMetaText(int code, const QString &codeStr, const QString &resultMessage)
{
    // Built as a JSON object rather than by joining texts, so quotes and line breaks in the
    // message are escaped: code 3, "E" and a"b give
    // {"code":3,"codeStr":"E","resultMessage":"a\"b"}.
    const QJsonObject meta{{QStringLiteral("code"), code},
                           {QStringLiteral("codeStr"), codeStr},
                           {QStringLiteral("resultMessage"), resultMessage}};
    return QString::fromUtf8(QJsonDocument(meta).toJson(QJsonDocument::Compact));
}

bool MCsSchedulerQueryImpl::updateOutputMeta(const QString &runId, int code, const QString &codeStr,
                                            const QString &resultMessage)
{
    clearError();
    if (!checkConnected())
        return false;
    if (m_client->updateTaskRunOutputMeta(runId, outputMetaText(code, codeStr, resultMessage)))
        return true;
    copyClientError();
    return false;
}
