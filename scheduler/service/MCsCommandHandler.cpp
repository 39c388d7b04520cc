/*
 * Answers the JSON commands that clients send to the scheduler service. A request enters through
 * handleCommand, which checks its envelope, finds the handler in dispatchTable, runs it with the
 * payload alone and puts the request's id on the reply that comes back. Handlers read their
 * members through the require helpers, ask the store with an error text to fill, and turn a
 * failure into a reply. Commands that change tasks write the store before they bring the scheduler
 * and the executor's queue into line. Two maps of registered clients and the two flags of a
 * running backup or restore are the state kept between requests.
 */
#include "scheduler/service/MCsCommandHandler.h"

#include "scheduler/common/BuiltinTaskTypes.h"
#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsFileNaming.h"
#include "scheduler/common/MCsSecurityUtils.h"
#include "scheduler/common/MCsTaskTypeLoader.h"
#include "scheduler/common/RecordJson.h"
#include "scheduler/common/SchedulerProtocol.h"
#include "scheduler/common/TaskRun.h"
#include "scheduler/common/TaskRunLog.h"
#include "scheduler/common/TaskTypeSchema.h"
#include "scheduler/common/characterCount.h"
#include "scheduler/common/validateTaskParams.h"
#include "scheduler/service/MCsDatabaseFiles.h"
#include "scheduler/service/MCsDatabaseManager.h"
#include "scheduler/service/MCsTaskExecutor.h"
#include "scheduler/service/MCsTaskScheduler.h"

#include "platform/system/MCsRegularFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <exception>
#include <limits>
#include <optional>

namespace Scheduler {

namespace {

const QString kSource = QStringLiteral("CommandHandler");
// The audit entry of an outcome reported for a run whose end was recorded.
const QString kRunReportedAction = QStringLiteral("task_run.reported");
// The member of a run's outcome object that holds the code it reports.
constexpr QLatin1String kOutcomeCode("code");

using namespace Protocol;
using RecordJson::boolAt;
using RecordJson::intAt;
using RecordJson::objectAt;
using RecordJson::textAt;

// An invalid time becomes an empty text, so a reply always carries the member and a client tests
// for "" rather than for its absence. Qt::ISODate writes whole seconds, so the milliseconds of a
// log line or an audit entry are not in the text.
QString isoText(const QDateTime &time)
{
    return time.isValid() ? time.toString(Qt::ISODate) : QString();
}

// The id is left empty, as in error and success below: handlers never see the request's id, and
// handleCommand inserts it into the finished reply.
QJsonObject missing(QLatin1String field)
{
    return MCsCommandHandler::buildErrorReply(QString(), ErrorCode::kInvalidParameter,
                                              QStringLiteral("%1 parameter is required").arg(field));
}

// The opening most commands share: read a member the command cannot do
// without, or get the reply that says it is missing (an empty text or object
// counts as missing).
std::optional<QJsonObject> requireText(const QJsonObject &payload, QLatin1String key, QString *value)
{
    *value = textAt(payload, key);
    // A returned value means failure here: it is the ready reply, which the caller passes on as it
    // is. std::nullopt means the member was found and the handler may go on. The other require and
    // refuse helpers, and checkGroupPlacement, follow the same convention.
    if (value->isEmpty())
        return missing(key);
    return std::nullopt;
}

// Every id the service hands out is a UUID: a longer one names nothing, and
// is refused before it reaches the store, the audit trail or a reply.
std::optional<QJsonObject> refuseOverlongId(const QString &id, QLatin1String key)
{
    // An id of exactly kMaxIdLength characters still passes. The reply names the member and the
    // bound but does not repeat the id, so an oversized text is not sent back either.
    if (characterCount(id) <= kMaxIdLength)
        return std::nullopt;
    return MCsCommandHandler::buildErrorReply(
        QString(), ErrorCode::kInvalidParameter,
        QStringLiteral("%1 must not exceed %2 characters").arg(key).arg(kMaxIdLength));
}

// requireText for a task, group or run id.
std::optional<QJsonObject> requireId(const QJsonObject &payload, QLatin1String key, QString *value)
{
    // The test for a missing id comes first, so an empty one is answered as "required" and only a
    // present one is measured.
    if (auto failure = requireText(payload, key, value))
        return failure;
    return refuseOverlongId(*value, key);
}

// An empty object is refused like an absent one, so task and group handlers never parse a {} into
// a record made of defaults alone.
std::optional<QJsonObject> requireObject(const QJsonObject &payload, QLatin1String key, QJsonObject *value)
{
    *value = objectAt(payload, key);
    if (value->isEmpty())
        return missing(key);
    return std::nullopt;
}

QJsonObject error(const QString &code, const QString &message)
{
    return MCsCommandHandler::buildErrorReply(QString(), code, message);
}

// A NUL would cut a path short at the system call, so another file than the
// one named would be written or read.
std::optional<QJsonObject> refuseNulInPath(const QString &path, QLatin1String field)
{
    if (path.contains(QChar(u'\0')))
        return error(ErrorCode::kInvalidPath, QStringLiteral("%1 contains a NUL character").arg(field));
    return std::nullopt;
}

// A read of the store that failed: an error, never an empty list, a 0 or a
// "not found" that would pass for a store holding nothing (or not that
// record). The driver's text tells why; when the store's folder went
// meanwhile, the daemon answers STORE_UNAVAILABLE instead.
QJsonObject readFailed(const QString &driverText)
{
    return error(ErrorCode::kDatabaseError, QStringLiteral("Failed to read the task store: %1").arg(driverText));
}

QJsonObject success(const QJsonObject &data)
{
    return MCsCommandHandler::buildSuccessReply(QString(), data);
}

QJsonObject successFlag()
{
    return success(QJsonObject{{Key::kSuccess, true}});
}

// An empty filter and "task_type.all" both mean every type.
QString typeFilter(const QString &taskType)
{
    // The store's calls take an empty text for "no filter", so the constant for all types must be
    // turned into one before it gets there; passed on as it is, it would be looked for as a type
    // of that name. A real type goes through unchanged.
    return taskType == kAllTaskTypes ? QString() : taskType;
}

// The reverse of typeFilter, for writing: a group that is bound to no type has an empty taskType,
// and its audit entry is filed under the constant for all types instead of under an empty one.
QString groupAuditType(const QString &taskType)
{
    return taskType.isEmpty() ? QString(kAllTaskTypes) : taskType;
}

// Shortens the texts at the top level only, which covers the flat objects the callers in this
// class build; numbers and booleans stay as they are. A text inside a nested object or array would
// pass at full length, so keep new audit details flat.
QJsonObject detailsClippedForAudit(const QJsonObject &details)
{
    QJsonObject clipped = details;
    for (auto it = clipped.begin(); it != clipped.end(); ++it) {
        if (it.value().isString())
            it.value() = MCsCommandHandler::clippedForAudit(it.value().toString());
    }
    return clipped;
}

// A whole number a run reports (its exit code, the code in its outcome): the
// record holds an int, so a number past its range or with a fraction has no
// value it could be stored as, and a text or any other JSON type is no number
// at all; each is refused with the range, as the whole numbers of a task or
// group are. Only a missing member takes its default.
QString checkReportedInt(const QJsonObject &json, QLatin1String key)
{
    // Returns the refusal, or an empty text when the value can be stored. With an int of 32 bits,
    // 2147483647 passes while 2147483648 and 1.5 are refused. The text "3" and an explicit null
    // are present but are no numbers, so both fall through to the last line. The callers run this
    // before intAt reads the same member.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    if (!json.contains(key))
        return QString();
    if (json.value(key).isDouble())
        return RecordJson::checkWholeNumberAt(json, key, kMin, kMax, QString());
    return QStringLiteral("%1 must be a whole number from %2 to %3").arg(key).arg(kMin).arg(kMax);
}

QJsonObject logListReply(const QList<TaskRunLog> &lines)
{
    QJsonArray list;
    for (const TaskRunLog &line : lines)
        list.append(line.toJson());
    return success(QJsonObject{{Key::kLogs, list}});
}

} // namespace

// The audit trail is read whole by every manager (audit.list), so no field of
// an entry grows with what a client sent.
QString MCsCommandHandler::clippedForAudit(const QString &text)
{
    // Returns a text of at most kMaxAuditTextLength characters, the clip mark included: room for
    // the mark is taken off first, then whole characters are kept up to there. A text exactly at
    // the bound comes back untouched and without a mark.
    if (characterCount(text) <= kMaxAuditTextLength)
        return text;
    // Counted in characters as the bound is, so a text of emoji keeps as
    // many of them as a text of letters keeps letters; the cut falls between
    // two characters, never inside a surrogate pair.
    const qsizetype keep = kMaxAuditTextLength - qsizetype(qstrlen(kAuditClipMark));
    // Two counters run here: kept counts characters and cut counts UTF-16 units, because left()
    // takes units. To keep three characters of "a", an emoji, "b", "c", cut goes 1, 3, 4, and
    // left(4) ends after the "b". The test against text.size() stops the walk at the end of the
    // text.
    qsizetype cut = 0;
    for (qsizetype kept = 0; kept < keep && cut < text.size(); ++kept) {
        // Both halves must be there to count as one character, and cut + 1 is tested before it is
        // read. A lone surrogate counts as one character of one unit, so malformed text still
        // moves the loop forward.
        const bool pair = text.at(cut).isHighSurrogate() && cut + 1 < text.size() && text.at(cut + 1).isLowSurrogate();
        cut += pair ? 2 : 1;
    }
    return text.left(cut) + QLatin1String(kAuditClipMark);
}

// The scheduler, the executor and the type loader may be null: the code tests each before using it
// and leaves that part of the work out. The database is tested only here and in recordAudit, so
// the commands that read or change the store need one.
MCsCommandHandler::MCsCommandHandler(MCsDatabaseManager *database, MCsTaskScheduler *scheduler,
                                     MCsTaskExecutor *executor, MCsTaskTypeLoader *taskTypeLoader,
                                     QObject *parent)
    : QObject(parent)
    , m_database(database)
    , m_scheduler(scheduler)
    , m_executor(executor)
    , m_taskTypeLoader(taskTypeLoader)
{
    // The lock file's place follows from the database's path, so it is worked out once here.
    // roleOf can then recognise that file when an export or a backup names it as its target.
    if (m_database)
        m_serviceFiles.setStoreLockPath(MCsDatabaseFiles::storeLockPath(m_database->databasePath()));
}

// The one list of what the service understands: a handler without a row here cannot be reached,
// and its command is answered as unknown. The table is a function's static, built on the first
// call and shared by all instances, so its values are pointers to members and handleCommand
// supplies the object. A handler takes the payload and returns a reply without an id.
const QHash<QString, MCsCommandHandler::Handler> &MCsCommandHandler::dispatchTable()
{
    static const QHash<QString, Handler> table{
        {Command::kDaemonPing, &MCsCommandHandler::handleDaemonPing},
        {Command::kClientRegister, &MCsCommandHandler::handleClientRegister},
        {Command::kTaskList, &MCsCommandHandler::handleTaskList},
        {Command::kTaskListByType, &MCsCommandHandler::handleTaskListByType},
        {Command::kTaskListByGroup, &MCsCommandHandler::handleTaskListByGroup},
        {Command::kTaskGet, &MCsCommandHandler::handleTaskGet},
        {Command::kTaskCreate, &MCsCommandHandler::handleTaskCreate},
        {Command::kTaskUpdate, &MCsCommandHandler::handleTaskUpdate},
        {Command::kTaskDelete, &MCsCommandHandler::handleTaskDelete},
        {Command::kTaskEnable, &MCsCommandHandler::handleTaskEnable},
        {Command::kTaskDisable, &MCsCommandHandler::handleTaskDisable},
        {Command::kTaskTrigger, &MCsCommandHandler::handleTaskTrigger},
        {Command::kTaskMoveToGroup, &MCsCommandHandler::handleTaskMoveToGroup},
        {Command::kTaskBatchMoveToGroup, &MCsCommandHandler::handleTaskBatchMoveToGroup},
        {Command::kTaskCount, &MCsCommandHandler::handleTaskCount},
        {Command::kTaskCountByType, &MCsCommandHandler::handleTaskCountByType},
        {Command::kTaskCountByGroup, &MCsCommandHandler::handleTaskCountByGroup},
        {Command::kTaskTypeStats, &MCsCommandHandler::handleTaskTypeStats},
        {Command::kTaskRunList, &MCsCommandHandler::handleTaskRunList},
        {Command::kTaskRunLogs, &MCsCommandHandler::handleTaskRunLogs},
        {Command::kTaskRunLogsByTimeRange, &MCsCommandHandler::handleTaskRunLogsByTimeRange},
        {Command::kTaskRunUpdateOutputMeta, &MCsCommandHandler::handleTaskRunUpdateOutputMeta},
        {Command::kTaskRunReport, &MCsCommandHandler::handleTaskRunReport},
        {Command::kTaskRunExportLogs, &MCsCommandHandler::handleTaskRunExportLogs},
        {Command::kGroupList, &MCsCommandHandler::handleGroupList},
        {Command::kGroupListTopLevel, &MCsCommandHandler::handleGroupListTopLevel},
        {Command::kGroupListChildren, &MCsCommandHandler::handleGroupListChildren},
        {Command::kGroupGet, &MCsCommandHandler::handleGroupGet},
        {Command::kGroupCreate, &MCsCommandHandler::handleGroupCreate},
        {Command::kGroupUpdate, &MCsCommandHandler::handleGroupUpdate},
        {Command::kGroupDelete, &MCsCommandHandler::handleGroupDelete},
        {Command::kGroupMove, &MCsCommandHandler::handleGroupMove},
        {Command::kGroupEnableAllTasks, &MCsCommandHandler::handleGroupEnableAllTasks},
        {Command::kGroupDisableAllTasks, &MCsCommandHandler::handleGroupDisableAllTasks},
        {Command::kGroupDeleteAllTasks, &MCsCommandHandler::handleGroupDeleteAllTasks},
        {Command::kGroupTriggerAllTasks, &MCsCommandHandler::handleGroupTriggerAllTasks},
        {Command::kGroupStats, &MCsCommandHandler::handleGroupStats},
        {Command::kTaskListByGroupAndType, &MCsCommandHandler::handleTaskListByGroupAndType},
        {Command::kTaskCountByGroupAndType, &MCsCommandHandler::handleTaskCountByGroupAndType},
        {Command::kGroupListByTaskType, &MCsCommandHandler::handleGroupListByTaskType},
        {Command::kGroupListTopLevelByTaskType, &MCsCommandHandler::handleGroupListTopLevelByTaskType},
        {Command::kGroupListChildrenByTaskType, &MCsCommandHandler::handleGroupListChildrenByTaskType},
        {Command::kDeviceListAudio, &MCsCommandHandler::handleDeviceListAudio},
        {Command::kTaskTypeList, &MCsCommandHandler::handleTaskTypeList},
        {Command::kDatabaseBackup, &MCsCommandHandler::handleDatabaseBackup},
        {Command::kDatabaseRestore, &MCsCommandHandler::handleDatabaseRestore},
        {Command::kDatabaseVerifyIntegrity, &MCsCommandHandler::handleDatabaseVerifyIntegrity},
        {Command::kAuditList, &MCsCommandHandler::handleAuditList},
    };
    return table;
}

// ---------------------------------------------------------------- envelope

QJsonObject MCsCommandHandler::buildSuccessReply(const QString &id, const QJsonObject &data)
{
    // A reply has one of two shapes: ok true with "data", or ok false with "error" holding a code
    // and a message. An empty id is left out rather than sent as "", which is how the handlers'
    // half-finished replies look until handleCommand completes them.
    QJsonObject reply{{Key::kOk, true}, {Key::kData, data}};
    if (!id.isEmpty())
        reply.insert(Key::kId, id);
    return reply;
}

QJsonObject MCsCommandHandler::buildErrorReply(const QString &id, const QString &code, const QString &message)
{
    QJsonObject reply{{Key::kOk, false},
                      {Key::kError,
                       QJsonObject{{Key::kCode, code}, {Key::kMessage, message}}}};
    if (!id.isEmpty())
        reply.insert(Key::kId, id);
    return reply;
}

// Checks that the three members of the envelope have the right JSON type and reports the first
// that fails, in the order id, cmd, payload. A request with the id 7 and no cmd is thus refused
// for its id alone. An empty text passes: an empty cmd is caught later, when no handler is found
// for it.
bool MCsCommandHandler::validateRequest(const QJsonObject &request, QString *code, QString *message) const
{
    struct Field
    {
        QLatin1String key;
        bool (QJsonValue::*isExpected)() const;
    };
    static const Field fields[] = {{Key::kId, &QJsonValue::isString},
                                   {Key::kCmd, &QJsonValue::isString},
                                   {Key::kPayload, &QJsonValue::isObject}};
    for (const Field &f : fields) {
        // A missing member reads as an undefined value, for which both isString and isObject are
        // false, so absence and a wrong type take the same branch and share one message.
        const QJsonValue v = request.value(f.key);
        if ((v.*f.isExpected)())
            continue;
        *code = ErrorCode::kInvalidRequest;
        *message = QStringLiteral("Missing or invalid '%1' field").arg(f.key);
        Logger::instance().securityEvent(QStringLiteral("malformed_request"),
                                         QStringLiteral("Request missing or invalid '%1' field").arg(f.key));
        return false;
    }
    return true;
}

// Answers from the two flags that swapDatabase sets. Outside a backup or restore nothing waits.
// During one, everything but a ping waits, except in the stretch where a restore ends the running
// programs: then reports, outcome updates and registrations go through as well. A new command that
// reads or writes the store needs no change here, as waiting is the default.
bool MCsCommandHandler::mustWaitForDatabaseSwap(const QJsonObject &request) const
{
    if (!m_databaseSwapRunning)
        return false;
    const QString cmd = request.value(Key::kCmd).toString();
    if (cmd == Command::kDaemonPing)
        return false;
    // The store is not touched yet while the programs end, and the restore
    // records their runs' ends itself afterwards.
    return !(m_swapStopsPrograms
             && (cmd == Command::kTaskRunReport || cmd == Command::kTaskRunUpdateOutputMeta
                 || cmd == Command::kClientRegister));
}

// The one way into the handlers. The order matters: the envelope is proved before its members are
// read, the command is looked up before the busy test, and the handler runs last. An envelope
// error or an unknown command is therefore answered at once, even while the store is being
// swapped.
QJsonObject MCsCommandHandler::handleCommand(const QJsonObject &request)
{
    QString code;
    QString message;
    // The request has not passed its check here, so the id is read with textAt. When that yields
    // nothing, the reply goes out without an id.
    if (!validateRequest(request, &code, &message))
        return buildErrorReply(textAt(request, Key::kId), code, message);

    const QString id = request.value(Key::kId).toString();
    const QString cmd = request.value(Key::kCmd).toString();
    const QJsonObject payload = request.value(Key::kPayload).toObject();
    Logger::instance().debug(kSource, QStringLiteral("Handling command: %1").arg(cmd));

    const auto it = dispatchTable().constFind(cmd);
    if (it == dispatchTable().constEnd())
        return buildErrorReply(id, ErrorCode::kUnknownCommand, QStringLiteral("Unknown command: ") + cmd);

    // A backup or restore hands the thread to the event loop between its
    // steps; the service holds what must wait for it (mustWaitForDatabaseSwap)
    // and hands it over once it ends. Never handled while the store is
    // swapped, should a caller not hold it.
    if (mustWaitForDatabaseSwap(request))
        return buildErrorReply(id, ErrorCode::kServiceBusy,
                               QStringLiteral("A database backup or restore is in progress; try again shortly"));

    QJsonObject reply;
    // A std::exception thrown by a handler becomes an error reply instead of unwinding into the
    // event loop. Its text goes to the log only; the client learns that the command failed inside
    // the service.
    try {
        reply = (this->*it.value())(payload);
    } catch (const std::exception &e) {
        Logger::instance().error(kSource, QStringLiteral("Command %1 failed: %2").arg(cmd, QString::fromLocal8Bit(e.what())));
        reply = error(ErrorCode::kInternalError, QStringLiteral("Internal error while handling ") + cmd);
    }
    // The id is put on success and error replies alike, in this one place, so a handler that
    // returns early need not think of it.
    reply.insert(Key::kId, id);
    return reply;
}

// ------------------------------------------------------------ registration

QJsonObject MCsCommandHandler::handleDaemonPing(const QJsonObject &)
{
    // Answers from constants and touches neither the store nor the maps, which is what lets a ping
    // be served between the steps of a backup or restore.
    return success(QJsonObject{{Key::kStatus, QStringLiteral("ok")},
                               {Key::kVersion, QLatin1String(kServiceVersion)}});
}

// Says whether a registration could succeed but records nothing: a handler sees only the payload
// and does not know which connection sent it. The maps change in registerClient, which takes the
// connection's id as well. A success reply alone therefore does not reserve the type.
QJsonObject MCsCommandHandler::handleClientRegister(const QJsonObject &payload)
{
    const QString clientType = textAt(payload, Key::kClientType);
    if (clientType.isEmpty()) {
        Logger::instance().debug(kSource, QStringLiteral("Client registration failed: clientType parameter is missing"));
        return missing(Key::kClientType);
    }
    // A type no program of the suite uses is a wrong request, not a busy one.
    if (!builtinTaskTypeIds().contains(clientType))
        return error(ErrorCode::kInvalidParameter,
                     QStringLiteral("Unknown client type: %1 (must be one of: %2)")
                         .arg(clientType, builtinTaskTypeIds().join(QStringLiteral(", "))));
    // Refuses a type held by any connection. The asking connection is not known here, so a client
    // that repeats its own registration is refused too, whereas registerClient accepts the present
    // holder.
    if (m_connectionByClientType.contains(clientType)) {
        Logger::instance().debug(kSource, QStringLiteral("client type dup!"));
        return error(ErrorCode::kClientTypeAlreadyConnected,
                     QStringLiteral("A client of type '%1' is already connected").arg(clientType));
    }
    return success(QJsonObject{{Key::kSuccess, true},
                               {Key::kClientType, clientType},
                               {Key::kMessage,
                                QStringLiteral("Client type '%1' registered successfully").arg(clientType)}});
}

// Ties a client type to a connection in two maps that must stay mirror images: each type has at
// most one connection, and each connection at most one type. Both refusals come before the first
// change, so a false leaves the maps as they were. Registering the same pair again succeeds and
// changes nothing.
bool MCsCommandHandler::registerClient(const QString &connectionId, const QString &clientType)
{
    if (!builtinTaskTypeIds().contains(clientType))
        return false;
    const QString holder = m_connectionByClientType.value(clientType);
    if (!holder.isEmpty() && holder != connectionId)
        return false;
    // One type per connection: a new type releases the one held before.
    const QString previous = m_clientTypeByConnection.value(connectionId);
    // If connection c1 holds type A and now asks for B, A is removed from the map by type, and the
    // inserts below then overwrite c1's entry and add B. Without the removal, A would stay taken
    // with no connection known to hold it.
    if (!previous.isEmpty() && previous != clientType)
        m_connectionByClientType.remove(previous);
    m_clientTypeByConnection.insert(connectionId, clientType);
    m_connectionByClientType.insert(clientType, connectionId);
    Logger::instance().info(kSource, QStringLiteral("Client registered: %1 type: %2").arg(connectionId, clientType));
    return true;
}

// The counterpart of registerClient. A connection that never registered is simply ignored, so this
// can be called for any connection that closes.
void MCsCommandHandler::unregisterClient(const QString &connectionId)
{
    const auto it = m_clientTypeByConnection.find(connectionId);
    if (it == m_clientTypeByConnection.end())
        return;
    // Copied before the erase, because the iterator is no longer valid afterwards and the type is
    // still needed for the other map and the log line.
    const QString type = it.value();
    m_clientTypeByConnection.erase(it);
    // The type is freed only while it still belongs to this connection, so a late call cannot take
    // it from another client.
    if (m_connectionByClientType.value(type) == connectionId)
        m_connectionByClientType.remove(type);
    Logger::instance().info(kSource, QStringLiteral("Client unregistered: %1 type: %2").arg(connectionId, type));
}

// ------------------------------------------------------------------- tasks

QJsonObject MCsCommandHandler::taskWithStatus(const Task &task, QString *readError) const
{
    // For a single task the newest run is fetched with a limit of one. A failed read also gives an
    // empty list, which would look like a task that never ran, so the caller has to test readError
    // before it uses the result.
    const QList<TaskRun> runs = m_database->getTaskRuns(task.id, 1, readError);
    return taskWithStatus(task, runs.isEmpty() ? nullptr : &runs.first(), QDateTime::currentDateTime());
}

// Adds to a task's own JSON what is worked out rather than stored: the next run time and a summary
// of the last run. A null lastRun means the task never ran and gives an empty lastRunStatus. The
// caller supplies the clock reading, so all tasks of one list are measured against the same
// moment.
QJsonObject MCsCommandHandler::taskWithStatus(const Task &task, const TaskRun *lastRun, const QDateTime &now) const
{
    QJsonObject json = task.toJson();
    QString next;
    // A task that is switched off, or a service without a scheduler, has no next run; nextRunAt is
    // then sent as an empty text.
    if (task.enabled && m_scheduler)
        next = isoText(m_scheduler->nextRunTime(task, now));
    json.insert(QStringLiteral("nextRunAt"), next);
    QString last;
    if (lastRun)
        last = lastRun->status + QStringLiteral(" - ") + lastRun->errorMessage;
    // Status and message are always joined by " - ", so a failed run may read "failed - disk full"
    // and a run without a message reads "success - ", with the separator at its end.
    json.insert(QStringLiteral("lastRunStatus"), last);
    return json;
}

// One query for the newest runs of all tasks and one clock reading for all
// next run times, instead of a query and a clock reading per task.
QJsonObject MCsCommandHandler::taskListReply(const QList<Task> &tasks, const QString &readError) const
{
    // Takes the error of the caller's own query along with the tasks, so every list handler can
    // hand both over unexamined and the test is made once, here.
    if (!readError.isEmpty())
        return readFailed(readError);
    QString latestError;
    // With no tasks there is nothing to match, so the query is left out. Otherwise it covers the
    // newest runs of all tasks, also for a list narrowed to a group or type, and each task picks
    // its own by id.
    const QHash<QString, TaskRun> latest =
        tasks.isEmpty() ? QHash<QString, TaskRun>() : m_database->getLatestRuns(&latestError);
    if (!latestError.isEmpty())
        return readFailed(latestError);
    const QDateTime now = QDateTime::currentDateTime();
    QJsonArray list;
    for (const Task &t : tasks) {
        const auto run = latest.constFind(t.id);
        // The pointer refers to the entry inside latest, which lives until the loop has ended. A
        // task with no entry passes null, the sign for "never ran".
        list.append(taskWithStatus(t, run == latest.constEnd() ? nullptr : &run.value(), now));
    }
    return success(QJsonObject{{Key::kTasks, list}});
}

QJsonObject MCsCommandHandler::handleTaskList(const QJsonObject &)
{
    QString e;
    const QList<Task> tasks = m_database->getAllTasks(QString(), &e);
    return taskListReply(tasks, e);
}

// Here the type is a required member, and all tasks are asked for by naming the constant for every
// type. handleTaskListByGroupAndType differs: there the group is required, and a missing type
// means no filter.
QJsonObject MCsCommandHandler::handleTaskListByType(const QJsonObject &payload)
{
    QString type;
    if (auto failure = requireText(payload, Key::kType, &type))
        return *failure;
    QString e;
    const QList<Task> tasks =
        type == kAllTaskTypes ? m_database->getAllTasks(QString(), &e) : m_database->getTasksByType(type, &e);
    return taskListReply(tasks, e);
}

QJsonObject MCsCommandHandler::handleTaskListByGroup(const QJsonObject &payload)
{
    QString groupId;
    if (auto failure = requireId(payload, Key::kGroupId, &groupId))
        return *failure;
    QString e;
    const QList<Task> tasks = m_database->getTasksByGroup(groupId, QString(), &e);
    return taskListReply(tasks, e);
}

QJsonObject MCsCommandHandler::handleTaskListByGroupAndType(const QJsonObject &payload)
{
    QString groupId;
    if (auto failure = requireId(payload, Key::kGroupId, &groupId))
        return *failure;
    QString e;
    const QList<Task> tasks = m_database->getTasksByGroup(groupId, typeFilter(textAt(payload, Key::kTaskType)), &e);
    return taskListReply(tasks, e);
}

QJsonObject MCsCommandHandler::handleTaskGet(const QJsonObject &payload)
{
    QString taskId;
    if (auto failure = requireId(payload, Key::kTaskId, &taskId))
        return *failure;
    QString e;
    const Task task = m_database->getTask(taskId, &e);
    // The error is tested before the empty id. The store marks an unknown task by an empty id, so
    // the other order could report a failed read as "Task not found" and lead a client to drop a
    // task that still exists.
    if (!e.isEmpty())
        return readFailed(e);
    if (task.id.isEmpty())
        return error(ErrorCode::kTaskNotFound, QStringLiteral("Task not found: ") + taskId);
    // The text e is known to be empty at this point, so it can be used for the second read, and a
    // failure there is not mixed up with one from the first.
    const QJsonObject json = taskWithStatus(task, &e);
    if (!e.isEmpty())
        return readFailed(e);
    return success(QJsonObject{{Key::kTask, json}});
}

QJsonObject MCsCommandHandler::handleTaskCount(const QJsonObject &)
{
    QString e;
    const int n = m_database->getTaskCount(QString(), &e);
    if (!e.isEmpty())
        return readFailed(e);
    return success(QJsonObject{{Key::kCount, n}});
}

QJsonObject MCsCommandHandler::handleTaskCountByType(const QJsonObject &payload)
{
    QString type;
    if (auto failure = requireText(payload, Key::kType, &type))
        return *failure;
    QString e;
    const int n =
        type == kAllTaskTypes ? m_database->getTaskCount(QString(), &e) : m_database->getTaskCountByType(type, &e);
    if (!e.isEmpty())
        return readFailed(e);
    return success(QJsonObject{{Key::kCount, n}});
}

QJsonObject MCsCommandHandler::handleTaskCountByGroup(const QJsonObject &payload)
{
    QString groupId;
    if (auto failure = requireId(payload, Key::kGroupId, &groupId))
        return *failure;
    QString e;
    const int n = m_database->getTaskCountByGroup(groupId, QString(), &e);
    if (!e.isEmpty())
        return readFailed(e);
    return success(QJsonObject{{Key::kCount, n}});
}

QJsonObject MCsCommandHandler::handleTaskCountByGroupAndType(const QJsonObject &payload)
{
    QString groupId;
    if (auto failure = requireId(payload, Key::kGroupId, &groupId))
        return *failure;
    QString e;
    const int n = m_database->getTaskCountByGroup(groupId, typeFilter(textAt(payload, Key::kTaskType)), &e);
    if (!e.isEmpty())
        return readFailed(e);
    return success(QJsonObject{{Key::kCount, n}});
}

// Counts in one pass over all tasks, with the reply object itself as the tally, keyed by type. A
// type that no task uses has no entry, so clients must not expect one for each known type.
QJsonObject MCsCommandHandler::handleTaskTypeStats(const QJsonObject &)
{
    QString e;
    const QList<Task> tasks = m_database->getAllTasks(QString(), &e);
    if (!e.isEmpty())
        return readFailed(e);
    QJsonObject stats;
    for (const Task &t : tasks) {
        // An unseen type reads as an empty object, whose counts are 0. With two tasks of one type,
        // the first enabled and the second not, the entry goes from total 1, enabled 1, disabled 0
        // to total 2, enabled 1, disabled 1. It is a copy, so it has to be inserted again after
        // each step.
        QJsonObject entry = stats.value(t.type).toObject();
        entry.insert(Key::kType, t.type);
        const int total = entry.value(QStringLiteral("totalCount")).toInt() + 1;
        const int enabled = entry.value(QStringLiteral("enabledCount")).toInt() + (t.enabled ? 1 : 0);
        entry.insert(QStringLiteral("totalCount"), total);
        entry.insert(QStringLiteral("enabledCount"), enabled);
        entry.insert(QStringLiteral("disabledCount"), total - enabled);
        stats.insert(t.type, entry);
    }
    return success(QJsonObject{{Key::kStats, stats}});
}

// Checks in two stages: what every stored task must satisfy, then, for an enabled task, what it
// needs in order to run. On false errorText holds the reason for the client; on true it is left
// alone. Create and update pass the client's JSON, and handleTaskEnable passes the stored task
// with its switch turned on.
bool MCsCommandHandler::validateTask(const QJsonObject &task, QString *errorText) const
{
    const QString shapeError = checkTaskShape(task);
    if (!shapeError.isEmpty()) {
        *errorText = shapeError;
        return false;
    }
    // A pattern that names files too long for the file system would fail
    // every run, also one triggered by hand.
    if (const QString refusal = MCsFileNaming::checkTaskFileName(task); !refusal.isEmpty()) {
        *errorText = refusal;
        return false;
    }
    // Only a JSON true switches a task on (a missing "enabled" included, it
    // is stored switched off): what needs the program or the schedule waits
    // until task.enable.
    if (!boolAt(task, "enabled"))
        return true;
    return validateTaskToRun(task, errorText);
}

// Returns the first reason to refuse, or an empty text. The text lengths are tested on the parsed
// task, the numbers on the raw JSON, because parsing already replaces a number it cannot hold and
// the mistake would no longer show.
QString MCsCommandHandler::checkTaskShape(const QJsonObject &task)
{
    // Every task, switched on or off, with the same reasons: a switched-off
    // task is listed to every client like any other and can be triggered by
    // hand; parameters too large for a command line can never run, and a
    // wait before the start beyond the bound would hold its type's queue.
    if (characterCount(textAt(task, "programName")) > kMaxProgramNameLength)
        return QStringLiteral("programName must not exceed 255 characters");
    const QString sizeError = Task::fromJson(task).validateSizes();
    if (!sizeError.isEmpty())
        return sizeError;
    // Read with fromJson, a number out of its field's range would be stored
    // as the field's default.
    const QString numberError = Task::checkNumbers(task);
    if (!numberError.isEmpty())
        return numberError;
    const QJsonObject launchParams = objectAt(task, "paramsJson");
    // Both checks are run before the loop starts, and the first one with something to say wins.
    // Another check on the launch parameters can be added to this list, as long as it returns an
    // empty text when all is well.
    for (const QString &refusal : {checkEncodedParamsSize(launchParams), checkSleepAfterSeconds(launchParams)}) {
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

// What a task needs before it may start by itself: a name, a program at an acceptable path, a
// known type, a schedule mode, parameters that fit that mode, and acceptable paths inside them.
// The checks run in that order and stop at the first failure, so a client with several mistakes
// learns of them one at a time.
bool MCsCommandHandler::validateTaskToRun(const QJsonObject &task, QString *errorText) const
{
    const QString programName = textAt(task, "programName");
    if (programName.isEmpty()) {
        *errorText = QStringLiteral("programName is required and cannot be empty");
        return false;
    }
    const QString targetProgram = textAt(task, "targetProgram");
    if (targetProgram.isEmpty()) {
        *errorText = QStringLiteral("targetProgram is required and cannot be empty");
        return false;
    }
    QString e;
    if (!MCsSecurityUtils::validateProgramPath(targetProgram, e)) {
        *errorText = QStringLiteral("Invalid targetProgram: %1").arg(e);
        Logger::instance().securityEvent(QStringLiteral("path_validation_failed"),
                                         QStringLiteral("Invalid targetProgram path detected"),
                                         QJsonObject{{QStringLiteral("path"), targetProgram},
                                                     {Key::kError, e}});
        return false;
    }
    const QString type = textAt(task, Key::kType);
    // An unknown type can be recognised only against a list. Without a loader, or with a loader
    // that holds no schemas, any type is let through; otherwise a missing set of schemas would
    // keep every task from being enabled. An empty type is not judged here either.
    if (!type.isEmpty() && m_taskTypeLoader && !m_taskTypeLoader->allSchemas().isEmpty()
        && !m_taskTypeLoader->hasTaskType(type)) {
        *errorText = QStringLiteral("Unknown task type: %1").arg(type);
        return false;
    }
    const QJsonObject params = objectAt(task, "paramsJson");
    // The mode is read from startRecordingOn inside the parameters, not from a member of the task
    // itself, although the message calls it scheduleMode. The message also spells out the modes,
    // so a mode added to Task::scheduleModes has to be added to the text as well.
    const QJsonObject startOn = objectAt(params, "startRecordingOn");
    const QString mode = textAt(startOn, "mode");
    if (!Task::scheduleModes().contains(mode)) {
        *errorText = QStringLiteral("scheduleMode must be one of: SpecifiedTime, EveryDay, EveryWeek, "
                                    "monitorApp, monitorFolder");
        return false;
    }
    const QString paramsError = validateTaskParams(params, mode);
    if (!paramsError.isEmpty()) {
        *errorText = paramsError;
        return false;
    }
    // One row for each optional path in the parameters. The program flag picks the stricter-named
    // of the two validators, validateProgramPath, for something to be executed, and validatePath
    // for a folder. The section is held by value because objectAt may hand back a temporary.
    struct PathRule
    {
        QJsonObject section;
        const char *key;
        bool program;
        const char *message;
    };
    // The rows are checked whatever the mode is, so a monitorFolderPath left over in a daily task
    // must still be an acceptable path. The order of the rows decides which of several bad paths
    // is reported.
    const PathRule rules[] = {
        {startOn, "monitorProgram", true, "Invalid monitorProgram path: %1"},
        {startOn, "monitorFolderPath", false, "Invalid monitorFolderPath: %1"},
        {objectAt(params, "actionBeforeAutoStart"), "runProgram", true, "Invalid runProgram path: %1"},
        {objectAt(params, "outputSettings"), "customFolder", false, "Invalid customFolder path: %1"},
    };
    for (const PathRule &rule : rules) {
        // An unset path is skipped. Whether the mode needs it is a question for the parameter
        // check above, not for this loop.
        const QString path = textAt(rule.section, rule.key);
        if (path.isEmpty())
            continue;
        QString pathError;
        const bool ok = rule.program ? MCsSecurityUtils::validateProgramPath(path, pathError)
                                     : MCsSecurityUtils::validatePath(path, pathError);
        if (!ok) {
            *errorText = QString::fromLatin1(rule.message).arg(pathError);
            return false;
        }
    }
    return true;
}

// Everything that can refuse the task comes before the row is written: the JSON checks, the limit
// and the typed task's own check. Only a stored task has an id, and the scheduler and both audit
// records need it, so they follow.
QJsonObject MCsCommandHandler::handleTaskCreate(const QJsonObject &payload)
{
    QJsonObject taskJson;
    if (auto failure = requireObject(payload, Key::kTask, &taskJson))
        return *failure;
    QString validation;
    if (!validateTask(taskJson, &validation))
        return error(ErrorCode::kValidationError, validation);
    QString readError;
    const int taskCount = m_database->getTaskCount(QString(), &readError);
    if (!readError.isEmpty())
        return readFailed(readError);
    // With one task fewer than kMaxTaskCount the new one is accepted and fills the last place; at
    // the limit it is refused. The count is read just before, and a failed read ends the command,
    // so it cannot pass for an empty store.
    if (taskCount >= kMaxTaskCount)
        return error(ErrorCode::kTaskLimitExceeded,
                     QStringLiteral("Maximum task count (%1) reached").arg(kMaxTaskCount));
    const Task task = Task::fromJson(taskJson);
    // A second check, now on the parsed task: isValid covers rules of the record itself, which the
    // checks on the JSON above need not have seen.
    if (!task.isValid())
        return error(ErrorCode::kValidationError, task.validate());
    const QString id = m_database->createTask(task);
    if (id.isEmpty())
        return error(ErrorCode::kDatabaseError, QStringLiteral("Failed to create task"));
    Logger::instance().audit(QStringLiteral("task.create"), QLatin1String(kAuditOperator),
                             QJsonObject{{Key::kTaskId, id},
                                         {QStringLiteral("taskName"), task.name},
                                         {Key::kTaskType, task.type}});
    // The scheduler is given only the id, so the row has to exist first. A task stored switched
    // off gets no trigger until handleTaskEnable gives it one.
    if (task.enabled && m_scheduler)
        m_scheduler->scheduleTask(id);
    recordAudit(QStringLiteral("task.created"), task.type, id, task.name, true, QString(),
                QJsonObject{{QStringLiteral("scheduleMode"), task.scheduleMode},
                            {Key::kGroupId, task.groupId}});
    return success(QJsonObject{{Key::kTaskId, id}});
}

// Replaces the stored task with the one sent: members the client leaves out are not filled in from
// the store, so a client has to send the whole task. The stored row is read only to tell an
// unknown id from a failed update.
QJsonObject MCsCommandHandler::handleTaskUpdate(const QJsonObject &payload)
{
    QString taskId;
    if (auto failure = requireId(payload, Key::kTaskId, &taskId))
        return *failure;
    QJsonObject taskJson;
    if (auto failure = requireObject(payload, Key::kTask, &taskJson))
        return *failure;
    QString validation;
    if (!validateTask(taskJson, &validation))
        return error(ErrorCode::kValidationError, validation);
    QString readError;
    const bool found = !m_database->getTask(taskId, &readError).id.isEmpty();
    if (!readError.isEmpty())
        return readFailed(readError);
    if (!found)
        return error(ErrorCode::kTaskNotFound, QStringLiteral("Task not found: ") + taskId);
    Task task = Task::fromJson(taskJson);
    // The id from the payload wins over any id inside the task object, so an update cannot be
    // turned to another task than the one looked up above.
    task.id = taskId;
    if (!task.isValid())
        return error(ErrorCode::kValidationError, task.validate());
    const QJsonObject details{{QStringLiteral("scheduleMode"), task.scheduleMode},
                              {Key::kGroupId, task.groupId},
                              {QStringLiteral("enabled"), task.enabled}};
    // A refused update is audited too, with result false and the same details. The scheduler and
    // the queue are left alone in that case, so they go on matching the row that is still stored.
    if (!m_database->updateTask(task)) {
        recordAudit(QStringLiteral("task.updated"), task.type, taskId, task.name, false,
                    QStringLiteral("Failed to update task"), details);
        return error(ErrorCode::kDatabaseError, QStringLiteral("Failed to update task"));
    }
    Logger::instance().audit(QStringLiteral("task.update"), QLatin1String(kAuditOperator),
                             QJsonObject{{Key::kTaskId, taskId}, {QStringLiteral("taskName"), task.name}});
    recordAudit(QStringLiteral("task.updated"), task.type, taskId, task.name, true, QString(), details);
    if (m_scheduler) {
        // An enabled task is rescheduled even when only its name changed, because the old schedule
        // is not compared with the new one. A task that is now off loses its trigger.
        if (task.enabled)
            m_scheduler->rescheduleTask(taskId);
        else
            m_scheduler->removeTask(taskId);
    }
    // A run may already be waiting behind another one, and removing the trigger does not reach it.
    // Without this step a task switched off by an update could still start once.
    if (!task.enabled && m_executor)
        m_executor->withdrawQueued(taskId);
    return successFlag();
}

QJsonObject MCsCommandHandler::handleTaskDelete(const QJsonObject &payload)
{
    QString taskId;
    if (auto failure = requireId(payload, Key::kTaskId, &taskId))
        return *failure;
    // Read for its audit entry: a task that could not be read is not
    // deleted, or the entry would go missing.
    QString readError;
    const Task old = m_database->getTask(taskId, &readError);
    if (!readError.isEmpty())
        return readFailed(readError);
    // A task that does not exist has an empty old, but the delete is still tried and the store's
    // answer decides. On failure the entry is written with whatever old holds; on success the
    // store's audit entry is made only for a task that was found.
    if (!deleteTaskAndEndItsRuns(taskId)) {
        recordAudit(QStringLiteral("task.deleted"), old.type, taskId, old.name, false,
                    QStringLiteral("Failed to delete task"));
        return error(ErrorCode::kDatabaseError, QStringLiteral("Failed to delete task"));
    }
    QJsonObject details{{Key::kTaskId, taskId}};
    if (!old.id.isEmpty()) {
        details.insert(QStringLiteral("taskName"), old.name);
        details.insert(Key::kTaskType, old.type);
    }
    Logger::instance().audit(QStringLiteral("task.delete"), QLatin1String(kAuditOperator), details);
    if (!old.id.isEmpty())
        recordAudit(QStringLiteral("task.deleted"), old.type, taskId, old.name, true, QString());
    return successFlag();
}

// Removes a task from the store, the scheduler and the executor's queue together; handleTaskDelete
// and handleGroupDeleteAllTasks share it. Each call opens its own transaction, so it must not be
// called inside another one. Returns false when the task is still stored.
bool MCsCommandHandler::deleteTaskAndEndItsRuns(const QString &taskId)
{
    // The ends of its waiting runs are written in the transaction of the
    // delete, while their records and the task can still tell why; a delete
    // the store refuses takes them back, and the runs go on waiting.
    if (!m_database->beginTransaction())
        return false;
    // Must run after the transaction has begun and before the row goes. The returned list is
    // passed to settleTaskDeletion unchanged, so that the executor can deal with exactly the runs
    // it prepared.
    const QStringList waiting = m_executor ? m_executor->prepareTaskDeletion(taskId) : QStringList();
    // From here on deleted means "gone for good": a row that was deleted but could not be
    // committed turns it back to false, and the steps below then treat the task as still there.
    bool deleted = m_database->deleteTask(taskId);
    if (deleted)
        deleted = m_database->commitTransaction();
    else
        m_database->rollBackTransaction();
    // Called after success and failure alike. The executor changed its view of the waiting runs in
    // the prepare step and must learn in both cases how the store decided.
    if (m_executor)
        m_executor->settleTaskDeletion(taskId, waiting, deleted);
    if (!deleted)
        return false;
    // The trigger goes only once the row is gone: a failed delete leaves the
    // task stored and still scheduled.
    if (m_scheduler)
        m_scheduler->removeTask(taskId);
    if (m_executor)
        m_executor->withdrawQueued(taskId);
    return true;
}

QJsonObject MCsCommandHandler::handleTaskEnable(const QJsonObject &payload)
{
    QString taskId;
    if (auto failure = requireId(payload, Key::kTaskId, &taskId))
        return *failure;
    // A task switched on must pass what task.create asks of an enabled task:
    // one stored switched off was never checked, and its program may have
    // gone since. Refused, it stays as it is.
    QString readError;
    const Task stored = m_database->getTask(taskId, &readError);
    if (!readError.isEmpty())
        return readFailed(readError);
    if (!stored.id.isEmpty()) {
        // The check is made on a copy whose switch is already on, because validateTask stops after
        // the first stage for a task that is off. The stored row is not touched until every check
        // has passed.
        QJsonObject asEnabled = stored.toJson();
        asEnabled.insert(QStringLiteral("enabled"), true);
        QString validation;
        if (!validateTask(asEnabled, &validation))
            return error(ErrorCode::kValidationError, validation);
        Task candidate = stored;
        candidate.enabled = true;
        if (!candidate.isValid())
            return error(ErrorCode::kValidationError, candidate.validate());
    }
    // An unknown task skips the checks above and comes here as well, so the store's answer
    // decides. If it accepts the change, recordSwitchAudit finds no task in the read below and
    // writes a failed entry.
    if (!m_database->setTaskEnabled(taskId, true))
        return error(ErrorCode::kDatabaseError, QStringLiteral("Failed to enable task"));
    if (m_scheduler)
        m_scheduler->scheduleTask(taskId);
    recordSwitchAudit(QStringLiteral("task.enabled"), taskId, m_database->getTask(taskId));
    return successFlag();
}

// Nothing has to be valid for a task to be switched off, so there are no checks, and a task whose
// program has gone can still be disabled. The store comes first, then the trigger, then any
// waiting run. A run that is already going is not stopped here.
QJsonObject MCsCommandHandler::handleTaskDisable(const QJsonObject &payload)
{
    QString taskId;
    if (auto failure = requireId(payload, Key::kTaskId, &taskId))
        return *failure;
    QString readError;
    const Task old = m_database->getTask(taskId, &readError);
    if (!readError.isEmpty())
        return readFailed(readError);
    if (!m_database->setTaskEnabled(taskId, false))
        return error(ErrorCode::kDatabaseError, QStringLiteral("Failed to disable task"));
    if (m_scheduler)
        m_scheduler->removeTask(taskId);
    if (m_executor)
        m_executor->withdrawQueued(taskId);
    recordSwitchAudit(QStringLiteral("task.disabled"), taskId, old);
    return successFlag();
}

// Starts a task and tells three outcomes apart. A run id means it started now; an empty id with
// queued true means it will start later; an empty id with queued false means this trigger leads to
// no run. Both trigger commands depend on the difference.
QString MCsCommandHandler::triggerTask(const Task &task, bool *queued)
{
    *queued = false;
    if (!m_executor)
        return QString();
    const QString runId = m_executor->executeTask(task);
    if (!runId.isEmpty()) {
        // Audited as a scheduled run and a queued one are once they start.
        recordAudit(QStringLiteral("task_run.started"), task.type, task.id, task.name, true, QString(),
                    QJsonObject{{QStringLiteral("runId"), runId}});
        return runId;
    }
    // No run id: dropped under "skip", failed, or waiting in the queue of
    // its type behind a live run. Only the last one runs later.
    if (!m_executor->isQueued(task.id))
        return QString();
    // Being in the queue is not proof that this trigger put the task there: it may have been
    // waiting already. With the policy "skip" and a live run of the same task the new trigger was
    // dropped, so it must not be reported as queued. The executor knows runs by id only, so each
    // is looked up in the store to find its task.
    bool liveRunOfSameTask = false;
    for (const QString &id : m_executor->runningRunIds()) {
        if (m_database->getTaskRun(id).taskId == task.id) {
            liveRunOfSameTask = true;
            break;
        }
    }
    if (task.policyConcurrency == QLatin1String("skip") && liveRunOfSameTask)
        return QString();
    *queued = true;
    return QString();
}

// Does not look at whether the task is enabled, so a task that is switched off can be run by hand.
// handleGroupTriggerAllTasks, by contrast, passes over such tasks.
QJsonObject MCsCommandHandler::handleTaskTrigger(const QJsonObject &payload)
{
    QString taskId;
    if (auto failure = requireId(payload, Key::kTaskId, &taskId))
        return *failure;
    QString readError;
    const Task task = m_database->getTask(taskId, &readError);
    if (!readError.isEmpty())
        return readFailed(readError);
    if (task.id.isEmpty())
        return error(ErrorCode::kTaskNotFound, QStringLiteral("Task not found: ") + taskId);
    bool queued = false;
    const QString runId = triggerTask(task, &queued);
    // Only the outcome that leads to no run is an error. A queued task is a success with an empty
    // runId and queued true, so a client must look at both members.
    if (runId.isEmpty() && !queued)
        return error(ErrorCode::kExecutionError, QStringLiteral("Failed to execute task"));
    return success(QJsonObject{{Key::kRunId, runId}, {Key::kQueued, queued}});
}

QJsonObject MCsCommandHandler::handleTaskMoveToGroup(const QJsonObject &payload)
{
    QString taskId;
    if (auto failure = requireId(payload, Key::kTaskId, &taskId))
        return *failure;
    QString groupId;
    if (auto failure = requireId(payload, Key::kGroupId, &groupId))
        return *failure;
    // Neither id is looked up beforehand. A task or group the store refuses is therefore answered
    // as a failed move, not as "not found".
    if (!m_database->moveTaskToGroup(taskId, groupId))
        return error(ErrorCode::kDatabaseError, QStringLiteral("Failed to move task to group"));
    return successFlag();
}

QJsonObject MCsCommandHandler::handleTaskBatchMoveToGroup(const QJsonObject &payload)
{
    const QJsonValue idsValue = payload.value(Key::kTaskIds);
    // Tested by hand because requireText and requireObject do not cover arrays. A value of another
    // type and an empty array both count as missing, so the store is never asked to move nothing.
    if (!idsValue.isArray() || idsValue.toArray().isEmpty())
        return missing(Key::kTaskIds);
    QString groupId;
    if (auto failure = requireId(payload, Key::kGroupId, &groupId))
        return *failure;
    QStringList ids;
    for (const QJsonValue &v : idsValue.toArray()) {
        // An element that is no text is kept as an empty id instead of being dropped, so the store
        // is given as many ids as the client sent. One overlong id refuses the whole batch before
        // anything is moved.
        ids.append(v.isString() ? v.toString() : QString());
        if (auto failure = refuseOverlongId(ids.last(), Key::kTaskIds))
            return *failure;
    }
    // The two kinds of failure are kept apart: a text in readError means the store could not be
    // read, while false without a text means the move itself was refused.
    QString readError;
    const bool moved = m_database->batchMoveTasksToGroup(ids, groupId, &readError);
    if (!readError.isEmpty())
        return readFailed(readError);
    if (!moved)
        return error(ErrorCode::kDatabaseError, QStringLiteral("Failed to batch move tasks to group"));
    return successFlag();
}

// ------------------------------------------------------------------ groups

namespace {

// Adds the two counts to a group's own JSON, for a single group and for lists alike, so both
// replies have the same form. The create and update handlers below have a local variable of the
// same name, which hides this function there.
QJsonObject groupJson(const TaskGroup &group, const MCsDatabaseManager::GroupTaskCounts &counts)
{
    QJsonObject json = group.toJson();
    json.insert(QStringLiteral("taskCount"), counts.tasks);
    json.insert(QStringLiteral("enabledTaskCount"), counts.enabled);
    return json;
}

} // namespace

// For one group the counts are taken from its tasks. Lists go through groupListReply, which gets
// the counts of all groups from one query. As in taskWithStatus, the caller must test readError,
// because a failed read gives counts of 0.
QJsonObject MCsCommandHandler::groupWithCounts(const TaskGroup &group, const QString &countType,
                                               QString *readError) const
{
    MCsDatabaseManager::GroupTaskCounts counts;
    const QList<Task> tasks = m_database->getTasksByGroup(group.id, typeFilter(countType), readError);
    counts.tasks = static_cast<int>(tasks.size());
    for (const Task &t : tasks)
        counts.enabled += t.enabled ? 1 : 0;
    return groupJson(group, counts);
}

// The closing step of every group list, built like taskListReply: it takes the caller's read
// error, then makes one query for all the counts. The type given should be the one the groups were
// chosen by, so that the counts cover the same tasks as the list.
QJsonObject MCsCommandHandler::groupListReply(const QList<TaskGroup> &groups, const QString &countType,
                                              const QString &readError) const
{
    if (!readError.isEmpty())
        return readFailed(readError);
    QJsonArray list;
    if (!groups.isEmpty()) {
        QString countError;
        const MCsDatabaseManager::TaskCountsByGroup counts =
            m_database->getTaskCountsByGroup(typeFilter(countType), &countError);
        if (!countError.isEmpty())
            return readFailed(countError);
        for (const TaskGroup &g : groups)
            list.append(groupJson(g, counts.of(g.id)));
    }
    return success(QJsonObject{{Key::kGroups, list}});
}

QJsonObject MCsCommandHandler::handleGroupList(const QJsonObject &)
{
    QString e;
    const QList<TaskGroup> groups = m_database->getAllGroups(QString(), &e);
    return groupListReply(groups, QString(), e);
}

// The type is optional here, unlike in handleTaskListByType: a missing one lists all groups.
// typeFilter is applied twice, here for the groups and again in groupListReply for the counts.
QJsonObject MCsCommandHandler::handleGroupListByTaskType(const QJsonObject &payload)
{
    const QString type = textAt(payload, Key::kTaskType);
    QString e;
    const QList<TaskGroup> groups = m_database->getAllGroups(typeFilter(type), &e);
    return groupListReply(groups, type, e);
}

QJsonObject MCsCommandHandler::handleGroupListTopLevel(const QJsonObject &)
{
    QString e;
    QList<TaskGroup> top;
    // A group with an empty parentId stands at the top level. If the read fails, whatever the loop
    // collected is discarded, because groupListReply looks at the error before the list.
    for (const TaskGroup &g : m_database->getAllGroups(QString(), &e))
        if (g.parentId.isEmpty())
            top.append(g);
    return groupListReply(top, QString(), e);
}

QJsonObject MCsCommandHandler::handleGroupListTopLevelByTaskType(const QJsonObject &payload)
{
    const QString type = textAt(payload, Key::kTaskType);
    QString e;
    const QList<TaskGroup> groups = m_database->getTopLevelGroups(typeFilter(type), &e);
    return groupListReply(groups, type, e);
}

// The parent itself is not looked up, so an unknown parentId gives an empty list and not an error.
// A client that needs to know whether the group exists has to ask for it with handleGroupGet.
QJsonObject MCsCommandHandler::handleGroupListChildren(const QJsonObject &payload)
{
    QString parentId;
    if (auto failure = requireId(payload, Key::kParentId, &parentId))
        return *failure;
    QString e;
    QList<TaskGroup> children;
    for (const TaskGroup &g : m_database->getAllGroups(QString(), &e))
        if (g.parentId == parentId)
            children.append(g);
    return groupListReply(children, QString(), e);
}

QJsonObject MCsCommandHandler::handleGroupListChildrenByTaskType(const QJsonObject &payload)
{
    QString parentId;
    if (auto failure = requireId(payload, Key::kParentId, &parentId))
        return *failure;
    const QString type = textAt(payload, Key::kTaskType);
    QString e;
    const QList<TaskGroup> groups = m_database->getChildGroups(parentId, typeFilter(type), &e);
    return groupListReply(groups, type, e);
}

QJsonObject MCsCommandHandler::handleGroupGet(const QJsonObject &payload)
{
    QString groupId;
    if (auto failure = requireId(payload, Key::kGroupId, &groupId))
        return *failure;
    QString e;
    const TaskGroup group = m_database->getGroup(groupId, &e);
    if (!e.isEmpty())
        return readFailed(e);
    if (group.id.isEmpty())
        return error(ErrorCode::kGroupNotFound, QStringLiteral("Group not found: ") + groupId);
    const QJsonObject json = groupWithCounts(group, QString(), &e);
    if (!e.isEmpty())
        return readFailed(e);
    return success(QJsonObject{{Key::kGroup, json}});
}

QJsonObject MCsCommandHandler::handleGroupCreate(const QJsonObject &payload)
{
    QJsonObject groupJson;
    if (auto failure = requireObject(payload, Key::kGroup, &groupJson))
        return *failure;
    // Checked on the raw JSON for the same reason as in checkTaskShape: once parsed, an
    // out-of-range number can no longer be told from one that was sent properly.
    if (const QString numberError = TaskGroup::checkNumbers(groupJson); !numberError.isEmpty())
        return error(ErrorCode::kValidationError, numberError);
    const TaskGroup group = TaskGroup::fromJson(groupJson);
    if (!group.isValid())
        return error(ErrorCode::kValidationError, group.validate());
    if (!group.parentId.isEmpty()) {
        QString readError;
        // A new group has no children, so its parent's depth is all that counts. With a bound of
        // 2, a parent at depth 1 puts the new group at 2 and is accepted, while a parent at depth
        // 2 is refused. The message names the number itself and has to change along with
        // kMaxGroupDepth.
        const int parentDepth = m_database->getGroupDepth(group.parentId, &readError);
        if (!readError.isEmpty())
            return readFailed(readError);
        if (parentDepth >= kMaxGroupDepth)
            return error(ErrorCode::kValidationError, QStringLiteral("Maximum nesting depth (2 levels) exceeded"));
    }
    const QString id = m_database->createGroup(group);
    if (id.isEmpty())
        return error(ErrorCode::kDatabaseError, QStringLiteral("Failed to create group"));
    recordAudit(QStringLiteral("group.created"), groupAuditType(group.taskType), id, group.name, true, QString());
    return success(QJsonObject{{Key::kGroupId, id}});
}

// Decides whether an existing group may stand under a new parent, for both the update and the
// move. Moving to the top level always fits and needs no reading. Otherwise a circle is ruled out
// first, then the depth. Each of the three reads can fail, and a failure refuses the move, because
// its empty result would look like permission.
std::optional<QJsonObject> MCsCommandHandler::checkGroupPlacement(const QString &groupId, const QString &newParentId)
{
    if (newParentId.isEmpty())
        return std::nullopt;
    QString readError;
    const bool circular = m_database->isGroupDescendant(groupId, newParentId, &readError);
    if (!readError.isEmpty())
        return readFailed(readError);
    if (circular)
        return error(ErrorCode::kValidationError,
                     QStringLiteral("Cannot move group to its own descendant (circular reference)"));
    // The group's own children move with it and end one level below it.
    const bool hasChildren = !m_database->getChildGroups(groupId, QString(), &readError).isEmpty();
    if (!readError.isEmpty())
        return readFailed(readError);
    const int parentDepth = m_database->getGroupDepth(newParentId, &readError);
    if (!readError.isEmpty())
        return readFailed(readError);
    // The group lands one level below its parent and its children one below that. With a bound of
    // 2 and a parent at depth 1, a group without children gives 1 + 1 + 0 = 2 and fits, but one
    // with children gives 3 and is refused. Only one level of children is counted; a larger bound
    // would call for the height of the whole subtree.
    if (parentDepth + 1 + (hasChildren ? 1 : 0) > kMaxGroupDepth)
        return error(ErrorCode::kValidationError, QStringLiteral("Maximum nesting depth (2 levels) exceeded"));
    return std::nullopt;
}

QJsonObject MCsCommandHandler::handleGroupUpdate(const QJsonObject &payload)
{
    QString groupId;
    if (auto failure = requireId(payload, Key::kGroupId, &groupId))
        return *failure;
    QJsonObject groupJson;
    if (auto failure = requireObject(payload, Key::kGroup, &groupJson))
        return *failure;
    QString readError;
    const TaskGroup existing = m_database->getGroup(groupId, &readError);
    if (!readError.isEmpty())
        return readFailed(readError);
    // Existence is settled before the new values are checked, so an unknown group is reported as
    // such even when the data sent for it is faulty too.
    if (existing.id.isEmpty())
        return error(ErrorCode::kGroupNotFound, QStringLiteral("Group not found: ") + groupId);
    if (const QString numberError = TaskGroup::checkNumbers(groupJson); !numberError.isEmpty())
        return error(ErrorCode::kValidationError, numberError);
    TaskGroup group = TaskGroup::fromJson(groupJson);
    group.id = groupId;
    if (!group.isValid())
        return error(ErrorCode::kValidationError, group.validate());
    // The placement is checked only when the parent changes, so a new name or another setting
    // costs no extra reads and cannot be refused because of where the group already stands. An
    // empty parentId in the data sent moves the group to the top level.
    if (group.parentId != existing.parentId) {
        if (auto refusal = checkGroupPlacement(groupId, group.parentId))
            return *refusal;
    }
    if (!m_database->updateGroup(group)) {
        recordAudit(QStringLiteral("group.updated"), groupAuditType(group.taskType), groupId, group.name, false,
                    QStringLiteral("Failed to update group"));
        return error(ErrorCode::kDatabaseError, QStringLiteral("Failed to update group"));
    }
    recordAudit(QStringLiteral("group.updated"), groupAuditType(group.taskType), groupId, group.name, true, QString());
    return successFlag();
}

QJsonObject MCsCommandHandler::handleGroupDelete(const QJsonObject &payload)
{
    QString groupId;
    if (auto failure = requireId(payload, Key::kGroupId, &groupId))
        return *failure;
    // Tested before the store is asked anything: this group must always exist.
    if (groupId == QLatin1String(TaskGroup::kUngroupedId))
        return error(ErrorCode::kValidationError, QStringLiteral("Cannot delete the 'ungrouped' group"));
    // Read for its audit entry: a group that could not be read is not
    // deleted, or the entry would go missing.
    QString readError;
    const TaskGroup old = m_database->getGroup(groupId, &readError);
    if (!readError.isEmpty())
        return readFailed(readError);
    // The client chooses what becomes of the child groups, and the store carries it out. A group
    // that was not found has an empty old, so no audit entry is written for it even when the store
    // reports success.
    if (!m_database->deleteGroup(groupId, boolAt(payload, Key::kDeleteChildGroups)))
        return error(ErrorCode::kDatabaseError, QStringLiteral("Failed to delete group"));
    if (!old.id.isEmpty())
        recordAudit(QStringLiteral("group.deleted"), groupAuditType(old.taskType), groupId, old.name, true, QString());
    return successFlag();
}

QJsonObject MCsCommandHandler::handleGroupMove(const QJsonObject &payload)
{
    QString groupId;
    if (auto failure = requireId(payload, Key::kGroupId, &groupId))
        return *failure;
    QString newParentId;
    // The new parent is required, so this command cannot bring a group to the top level;
    // handleGroupUpdate with an empty parentId can. The group itself is not looked up here, and
    // the store decides about an unknown one.
    if (auto failure = requireId(payload, Key::kNewParentId, &newParentId))
        return *failure;
    if (auto refusal = checkGroupPlacement(groupId, newParentId))
        return *refusal;
    if (!m_database->moveGroup(groupId, newParentId))
        return error(ErrorCode::kDatabaseError, QStringLiteral("Failed to move group"));
    const TaskGroup moved = m_database->getGroup(groupId);
    recordAudit(QStringLiteral("group.move"), groupAuditType(moved.taskType), groupId, moved.name, true, QString(),
                QJsonObject{{QStringLiteral("oldGroupID"), groupId}, {QStringLiteral("newGroupID"), newParentId}});
    return successFlag();
}

QJsonObject MCsCommandHandler::setGroupTasksEnabled(const QJsonObject &payload, bool enabled)
{
    QString groupId;
    if (auto failure = requireId(payload, Key::kGroupId, &groupId))
        return *failure;
    // Tasks that could not be read are not "none": the caller is told.
    QString readError;
    const QList<Task> tasks = m_database->getTasksByGroup(groupId, QString(), &readError);
    if (!readError.isEmpty())
        return readFailed(readError);
    for (const Task &t : tasks) {
        // The row is changed before the scheduler hears of it, in the same order as for a single
        // task. When tasks are switched off, their waiting runs are withdrawn as well, and this
        // comes before the test for a scheduler, so it happens without one too.
        m_database->setTaskEnabled(t.id, enabled);
        if (!enabled && m_executor)
            m_executor->withdrawQueued(t.id);
        if (!m_scheduler)
            continue;
        if (enabled)
            m_scheduler->scheduleTask(t.id);
        else
            m_scheduler->removeTask(t.id);
    }
    return success(QJsonObject{{Key::kSuccess, true}, {Key::kCount, static_cast<int>(tasks.size())}});
}

QJsonObject MCsCommandHandler::handleGroupEnableAllTasks(const QJsonObject &payload)
{
    return setGroupTasksEnabled(payload, true);
}

QJsonObject MCsCommandHandler::handleGroupDisableAllTasks(const QJsonObject &payload)
{
    return setGroupTasksEnabled(payload, false);
}

QJsonObject MCsCommandHandler::handleGroupDeleteAllTasks(const QJsonObject &payload)
{
    QString groupId;
    if (auto failure = requireId(payload, Key::kGroupId, &groupId))
        return *failure;
    QString readError;
    const QList<Task> tasks = m_database->getTasksByGroup(groupId, QString(), &readError);
    if (!readError.isEmpty())
        return readFailed(readError);
    // Each task is deleted in a transaction of its own, so a delete the store refuses does not
    // take back the ones before it or stop the ones after it.
    for (const Task &t : tasks)
        deleteTaskAndEndItsRuns(t.id);
    return success(QJsonObject{{Key::kSuccess, true}, {Key::kCount, static_cast<int>(tasks.size())}});
}

// Runs the enabled tasks of a group, each as if triggered alone. count and runIds cover the runs
// that started at once: if three enabled tasks share a queue and one starts while two wait, the
// reply has a count of 1 and one id.
QJsonObject MCsCommandHandler::handleGroupTriggerAllTasks(const QJsonObject &payload)
{
    QString groupId;
    if (auto failure = requireId(payload, Key::kGroupId, &groupId))
        return *failure;
    QString readError;
    const QList<Task> tasks = m_database->getTasksByGroup(groupId, QString(), &readError);
    if (!readError.isEmpty())
        return readFailed(readError);
    QJsonArray runIds;
    for (const Task &t : tasks) {
        if (!t.enabled)
            continue;
        bool queued = false;
        const QString runId = triggerTask(t, &queued);
        if (!runId.isEmpty())
            runIds.append(runId);
    }
    return success(QJsonObject{{Key::kSuccess, true},
                               {Key::kCount, static_cast<int>(runIds.size())},
                               {Key::kRunIds, runIds}});
}

// Gathers a group's figures from three reads: the group, its tasks and the newest run of each
// task. All of them must succeed, because a partial result would show as zeros that look real.
QJsonObject MCsCommandHandler::handleGroupStats(const QJsonObject &payload)
{
    QString groupId;
    if (auto failure = requireId(payload, Key::kGroupId, &groupId))
        return *failure;
    QString e;
    const TaskGroup group = m_database->getGroup(groupId, &e);
    if (!e.isEmpty())
        return readFailed(e);
    if (group.id.isEmpty())
        return error(ErrorCode::kGroupNotFound, QStringLiteral("Group not found: ") + groupId);
    const QList<Task> tasks = m_database->getTasksByGroup(groupId, QString(), &e);
    if (!e.isEmpty())
        return readFailed(e);
    const QHash<QString, TaskRun> latest = m_database->getLatestRunsInGroup(groupId, &e);
    if (!e.isEmpty())
        return readFailed(e);
    int total = 0, enabled = 0, running = 0;
    QDateTime lastTime;
    QString lastStatus;
    for (const Task &t : tasks) {
        ++total;
        enabled += t.enabled ? 1 : 0;
        // A task that never ran still counts in the totals but has no say in the running count or
        // the last run.
        const auto newest = latest.constFind(t.id);
        if (newest == latest.constEnd())
            continue;
        const TaskRun &run = newest.value();
        // Looks only at the newest run of each task, so this counts tasks whose latest run is
        // going, not runs: a task with two live runs adds one.
        if (run.status == QLatin1String("running"))
            ++running;
        // A finished run is dated by its end, a live one by its start. If one task ended at 10:00
        // and another started at 10:05 and still runs, the group's last status is "running" with
        // the time 10:05. On equal times the task that comes first in the list is kept.
        const QDateTime when = run.endAt.isValid() ? run.endAt : run.startAt;
        if (when.isValid() && (!lastTime.isValid() || when > lastTime)) {
            lastTime = when;
            lastStatus = run.status;
        }
    }
    return success(QJsonObject{{Key::kStats,
                                QJsonObject{{Key::kGroupId, groupId},
                                            {QStringLiteral("groupName"), group.name},
                                            {QStringLiteral("totalTasks"), total},
                                            {QStringLiteral("enabledTasks"), enabled},
                                            {QStringLiteral("disabledTasks"), total - enabled},
                                            {QStringLiteral("runningTasks"), running},
                                            {QStringLiteral("lastRunStatus"), lastStatus},
                                            {QStringLiteral("lastRunTime"), isoText(lastTime)}}}});
}

// ------------------------------------------------ runs, audit, types, store

QJsonObject MCsCommandHandler::handleTaskRunList(const QJsonObject &payload)
{
    QString taskId;
    if (auto failure = requireId(payload, Key::kTaskId, &taskId))
        return *failure;
    QString e;
    // Without a limit in the request kDefaultRunListLimit applies, so a task with a long history
    // does not send all of it. The task is not looked up, only its runs.
    const QList<TaskRun> runs = m_database->getTaskRuns(taskId, intAt(payload, Key::kLimit, kDefaultRunListLimit), &e);
    if (!e.isEmpty())
        return readFailed(e);
    QJsonArray list;
    for (const TaskRun &run : runs)
        list.append(run.toJson());
    return success(QJsonObject{{Key::kRuns, list}});
}

QJsonObject MCsCommandHandler::handleTaskRunLogs(const QJsonObject &payload)
{
    QString runId;
    if (auto failure = requireId(payload, Key::kRunId, &runId))
        return *failure;
    QString e;
    const QList<TaskRunLog> lines = m_database->getTaskRunLogs(runId, &e);
    if (!e.isEmpty())
        return readFailed(e);
    return logListReply(lines);
}

QJsonObject MCsCommandHandler::handleTaskRunLogsByTimeRange(const QJsonObject &payload)
{
    QString runId;
    if (auto failure = requireId(payload, Key::kRunId, &runId))
        return *failure;
    const QString fromText = textAt(payload, Key::kFrom);
    const QString toText = textAt(payload, Key::kTo);
    // Both ends are required, unlike in handleAuditList. A missing end and an unreadable one get
    // different messages, so a client can tell which mistake it made.
    if (fromText.isEmpty() || toText.isEmpty())
        return error(ErrorCode::kInvalidParameter, QStringLiteral("from and to parameters are required"));
    const QDateTime from = QDateTime::fromString(fromText, Qt::ISODate);
    const QDateTime to = QDateTime::fromString(toText, Qt::ISODate);
    if (!from.isValid() || !to.isValid())
        return error(ErrorCode::kInvalidParameter, QStringLiteral("Invalid date format. Use ISO 8601 format"));
    QString e;
    const QList<TaskRunLog> lines = m_database->getTaskRunLogsByTimeRange(runId, from, to, &e);
    if (!e.isEmpty())
        return readFailed(e);
    return logListReply(lines);
}

QJsonObject MCsCommandHandler::handleTaskRunUpdateOutputMeta(const QJsonObject &payload)
{
    QString runId;
    if (auto failure = requireId(payload, Key::kRunId, &runId))
        return *failure;
    QString readError;
    // Looked up first so that an unknown run is answered as RUN_NOT_FOUND; the update alone would
    // report it only as a failed write.
    const bool found = !m_database->getTaskRun(runId, &readError).runId.isEmpty();
    if (!readError.isEmpty())
        return readFailed(readError);
    if (!found)
        return error(ErrorCode::kRunNotFound, QStringLiteral("Task run not found: ") + runId);
    // Kept as the text sent; but the code an outcome object reports decides
    // the run's end, and must be one the run record can hold.
    const QString outputMetaJson = textAt(payload, Key::kOutputMetaJson);
    const QJsonDocument outcome = QJsonDocument::fromJson(outputMetaJson.toUtf8());
    // Only a JSON object can carry a code, so anything else, text that is no JSON included, is
    // stored without this check. {"code":2} is accepted, while {"code":3000000000} is refused
    // before it reaches the record.
    if (outcome.isObject()) {
        if (const QString refusal = checkReportedInt(outcome.object(), kOutcomeCode); !refusal.isEmpty())
            return error(ErrorCode::kInvalidParameter, refusal);
    }
    if (!m_database->updateTaskRunOutputMeta(runId, outputMetaJson))
        return error(ErrorCode::kDatabaseError, QStringLiteral("Failed to update task run"));
    return successFlag();
}

QJsonObject MCsCommandHandler::handleTaskRunReport(const QJsonObject &payload)
{
    QString runId;
    if (auto failure = requireId(payload, Key::kRunId, &runId))
        return *failure;
    QString readError;
    TaskRun run = m_database->getTaskRun(runId, &readError);
    if (!readError.isEmpty())
        return readFailed(readError);
    if (run.runId.isEmpty())
        return error(ErrorCode::kRunNotFound, QStringLiteral("Task run not found: ") + runId);
    // Read as an int, a code past its range would be stored as 0, a success.
    if (const QString refusal = checkReportedInt(payload, Key::kExitCode); !refusal.isEmpty())
        return error(ErrorCode::kInvalidParameter, refusal);
    if (const QString refusal = checkReportedInt(objectAt(payload, Key::kOutputMeta), kOutcomeCode);
        !refusal.isEmpty())
        return error(ErrorCode::kInvalidParameter, refusal);
    // The rule on reports, in one place. Until the executor has worked out
    // the run's end (its program runs, waits for a retry, or its end waits
    // for the program's own reports) any status text is stored, and the end
    // is decided with it and audited then. Once the end is worked out, the
    // run has ended for good: a report may still correct its outcome, but
    // only to an end status (an ended run never reads "running" again), and
    // every such correction is audited, whatever the record read before, so
    // that the newest audit entry on the run says what its record holds.
    // A run the service ends itself, by its time-out or a cancel, keeps that
    // end from the moment it is decided: what its program reports while it
    // is being stopped, or what it sent before and is served only after the
    // end (behind other clients, or a backup), is no correction.
    const QString status = textAt(payload, Key::kStatus);
    // An empty text means the service has not ended this run itself. This is tested before
    // anything else about the run's state, because such an end is decided while the program may
    // still be in flight.
    const QString serviceEnd = m_executor ? m_executor->serviceEndOf(runId) : QString();
    if (!serviceEnd.isEmpty())
        return error(ErrorCode::kRunAlreadyEnded,
                     QStringLiteral("Task run has already ended: %1 (%2); a run the service ended by its time-out "
                                    "or a cancel keeps that end")
                         .arg(runId, serviceEnd));
    // Without an executor nothing can still be working out an end, so the run counts as ended and
    // only an end status is accepted for it.
    const bool ended = !(m_executor && m_executor->isInFlight(runId));
    if (ended && !TaskRun::isEndStatus(status))
        return error(ErrorCode::kRunAlreadyEnded,
                     QStringLiteral("Task run has already ended: %1 (%2); a report after its end must name "
                                    "success, failed, timeout or cancelled")
                         .arg(runId, run.status));
    // Kept before the fields are overwritten, because the audit entry of a correction names the
    // old values beside the new ones.
    const TaskRun before = run;
    run.status = status;
    // A report replaces the previous one and is not merged with it: a missing exit code is stored
    // as 0 and the error message as sent. The check above has already refused codes an int cannot
    // hold.
    run.exitCode = intAt(payload, Key::kExitCode, 0);
    run.errorMessage = textAt(payload, Key::kErrorMessage);
    run.outputMeta = objectAt(payload, Key::kOutputMeta);
    run.endAt = QDateTime::currentDateTime();
    // The outcome object is kept as taskrun.updateOutputMeta keeps it (its
    // "code" counts at the run's end the same way); a report without one
    // leaves what the program stored before.
    if (payload.value(Key::kOutputMeta).isObject()
        && !m_database->updateTaskRunOutputMeta(runId, QString::fromUtf8(RecordJson::compactJson(run.outputMeta))))
        return error(ErrorCode::kDatabaseError, QStringLiteral("Failed to update task run"));
    if (!m_database->updateTaskRun(run))
        return error(ErrorCode::kDatabaseError, QStringLiteral("Failed to update task run"));
    // Audited only after the store has taken the correction, so no entry tells of one that failed.
    // For a run still in flight nothing is written here, since its end has not been decided yet.
    if (ended)
        auditReportAfterEnd(before, run);
    return successFlag();
}

// Writes the audit entry of a correction made after the run's end. A report that repeats the
// stored status, exit code and message changes nothing worth noting and is passed over, so a
// program that reports twice leaves one entry.
void MCsCommandHandler::auditReportAfterEnd(const TaskRun &before, const TaskRun &after)
{
    if (before.status == after.status && before.exitCode == after.exitCode
        && before.errorMessage == after.errorMessage)
        return;
    const Task task = m_database->getTask(after.taskId);
    QJsonObject details{{QStringLiteral("runId"), after.runId},
                        {QStringLiteral("status"), after.status},
                        {QStringLiteral("exitCode"), after.exitCode},
                        {QStringLiteral("previousStatus"), before.status},
                        {QStringLiteral("previousExitCode"), before.exitCode}};
    if (!after.errorMessage.isEmpty())
        details.insert(QStringLiteral("error"), after.errorMessage);
    Logger::instance().warn(kSource, QStringLiteral("Run %1 had ended as %2; a report now stores %3")
                                         .arg(after.runId, before.status, after.status));
    recordAudit(kRunReportedAction, task.type, task.id, task.name, after.status == QLatin1String("success"),
                after.errorMessage, details);
}

// Writes a run's log lines to a file the client names. The target is judged twice, by its name
// before anything is opened and by its identity once it is open, and an existing file keeps its
// content until both have passed.
QJsonObject MCsCommandHandler::handleTaskRunExportLogs(const QJsonObject &payload)
{
    QString runId;
    if (auto failure = requireId(payload, Key::kRunId, &runId))
        return *failure;
    QString filePath;
    if (auto failure = requireText(payload, Key::kFilePath, &filePath))
        return *failure;
    if (auto failure = refuseNulInPath(filePath, Key::kFilePath))
        return *failure;
    // Writing over the store's own files would destroy every task and run;
    // over the configuration or the log, the user's settings or the record
    // of what the service did.
    if (m_database->isStoreFile(filePath))
        return error(ErrorCode::kInvalidPath,
                     QStringLiteral("filePath names one of the service's database files: ") + filePath);
    // The store's own files are tested separately above; this names the other files the service
    // uses, and the role found goes into the message so that the user sees what the path points
    // to.
    QString serviceFile = m_serviceFiles.roleOf(filePath);
    if (!serviceFile.isEmpty())
        return error(ErrorCode::kInvalidPath,
                     QStringLiteral("filePath names the service's %1: %2").arg(serviceFile, filePath));
    // Read before the file is touched: a read that fails leaves no file
    // made or emptied behind its error.
    QString readError;
    const QList<TaskRunLog> lines = m_database->getTaskRunLogs(runId, &readError);
    if (!readError.isEmpty())
        return readFailed(readError);
    // Only a regular file is written; a FIFO would hold the service until
    // somebody read it, and a device is nobody's export.
    const MCsRegularFile::Opened opened = MCsRegularFile::open(filePath, MCsRegularFile::Access::Write);
    if (opened.failure == MCsRegularFile::Failure::NotRegular)
        return error(ErrorCode::kInvalidPath, QStringLiteral("filePath is not a regular file: ") + filePath);
    if (opened.descriptor < 0)
        return error(ErrorCode::kFileError, QStringLiteral("Failed to open file for writing: ") + filePath);
    // What was opened is checked again: the name may have been given to one
    // of the store's files since it was looked at.
    if (MCsDatabaseFiles::isStoreFile(m_database->databasePath(), opened.identity)) {
        // The descriptor belongs to this function until QFile takes it over, so each return
        // between opening and that point has to close it. Nothing has been written yet, and the
        // file named is left as it was.
        MCsRegularFile::close(opened.descriptor);
        return error(ErrorCode::kInvalidPath,
                     QStringLiteral("filePath names one of the service's database files: ") + filePath);
    }
    serviceFile = m_serviceFiles.roleOf(opened.identity);
    if (!serviceFile.isEmpty()) {
        MCsRegularFile::close(opened.descriptor);
        return error(ErrorCode::kInvalidPath,
                     QStringLiteral("filePath names the service's %1: %2").arg(serviceFile, filePath));
    }
    // An old file is emptied only now that it is known to be nobody else's.
    QFile file;
    // The order of the two halves matters: if emptying fails, QFile is never given the descriptor,
    // and if QFile cannot take it, it does not own it. In both cases closing it here is right.
    // Once open succeeds, AutoCloseHandle makes file.close responsible.
    if (!MCsRegularFile::truncate(opened.descriptor, nullptr)
        || !file.open(opened.descriptor, QIODevice::WriteOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        MCsRegularFile::close(opened.descriptor);
        return error(ErrorCode::kFileError, QStringLiteral("Failed to open file for writing: ") + filePath);
    }
    QTextStream out(&file);
    for (const TaskRunLog &line : lines)
        out << isoText(line.timestamp) << " [" << line.level << "] [" << line.source << "] " << line.message << '\n';
    // The stream holds text back in a buffer, so an error such as a full disk may show only when
    // it is flushed. The status must be read after this line and before the file is closed.
    out.flush();
    const bool written = out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
    file.close();
    if (!written)
        return error(ErrorCode::kFileError, QStringLiteral("Failed to write file: ") + filePath);
    return success(QJsonObject{{Key::kSuccess, true},
                               {Key::kCount, static_cast<int>(lines.size())},
                               {Key::kFilePath, filePath}});
}

// The id goes out as a double, the number type of JSON in Qt, which is exact for whole numbers up
// to 2^53. Times use isoText, so an entry without a valid time has an empty createdAt.
QJsonObject MCsCommandHandler::auditLogToJson(const AuditLog &entry)
{
    return QJsonObject{{Key::kId, static_cast<double>(entry.id)},
                       {QStringLiteral("action"), entry.action},
                       {Key::kTaskType, entry.taskType},
                       {QStringLiteral("entityId"), entry.entityId},
                       {QStringLiteral("entityName"), entry.entityName},
                       {QStringLiteral("operator"), entry.operatorName},
                       {QStringLiteral("detailsJson"), entry.details},
                       {QStringLiteral("createdAt"), isoText(entry.createdAt)},
                       {QStringLiteral("result"), entry.result},
                       {Key::kMessage, entry.message}};
}

// Builds one entry of the audit trail and stamps it with the present time. Every text that may
// come from a client is clipped first; the action is not, as the callers here pass fixed names.
// Without a database nothing is recorded. The outcome of the insert is not looked at, so the audit
// trail never decides whether a command succeeds.
void MCsCommandHandler::recordAudit(const QString &action, const QString &taskType, const QString &entityId,
                                    const QString &entityName, bool result, const QString &message,
                                    const QJsonObject &details)
{
    if (!m_database)
        return;
    AuditLog entry;
    entry.action = action;
    entry.taskType = clippedForAudit(taskType);
    entry.entityId = clippedForAudit(entityId);
    entry.entityName = clippedForAudit(entityName);
    entry.operatorName = QLatin1String(kAuditOperator);
    entry.result = result;
    entry.message = clippedForAudit(message);
    entry.details = detailsClippedForAudit(details);
    entry.createdAt = QDateTime::currentDateTime();
    m_database->insertAuditLog(entry);
}

// Switching a task on or off is recorded even when no such task was found: the empty id of the
// given task then turns the entry into a failed one, with neither type nor name. The id asked for
// is recorded in both cases.
void MCsCommandHandler::recordSwitchAudit(const QString &action, const QString &taskId, const Task &task)
{
    if (!task.id.isEmpty())
        recordAudit(action, task.type, taskId, task.name, true, QString());
    else
        recordAudit(action, QString(), taskId, QString(), false, QStringLiteral("can not find task"));
}

QJsonObject MCsCommandHandler::handleAuditList(const QJsonObject &payload)
{
    const QString fromText = textAt(payload, Key::kFrom);
    const QString toText = textAt(payload, Key::kTo);
    // A missing bound is passed on as an invalid time and is not refused, so a client may ask for
    // entries since a moment, until a moment, or without either.
    const QDateTime from = fromText.isEmpty() ? QDateTime() : QDateTime::fromString(fromText, Qt::ISODate);
    const QDateTime to = toText.isEmpty() ? QDateTime() : QDateTime::fromString(toText, Qt::ISODate);
    QJsonArray list;
    QString e;
    const QList<AuditLog> entries =
        m_database->getAuditLogs(typeFilter(textAt(payload, Key::kTaskType)), intAt(payload, Key::kLimit, kDefaultAuditListLimit),
                                 boolAt(payload, Key::kAscending), from, to, &e);
    if (!e.isEmpty())
        return readFailed(e);
    for (const AuditLog &entry : entries)
        list.append(auditLogToJson(entry));
    return success(QJsonObject{{Key::kLogs, list}});
}

QJsonObject MCsCommandHandler::handleTaskTypeList(const QJsonObject &)
{
    QJsonArray list;
    if (m_taskTypeLoader) {
        for (const TaskTypeSchema &schema : m_taskTypeLoader->allSchemas())
            list.append(schema.toJson());
    }
    return success(QJsonObject{{Key::kTaskTypes, list}});
}

QJsonObject MCsCommandHandler::handleDeviceListAudio(const QJsonObject &)
{
    return success(QJsonObject{{Key::kDevices, QJsonArray()}});
}

// The shared course of backup and restore: judge the path, pause the starting of tasks, let the
// store copy, then resume. The two differ in the error code, in the stopping of programs and in
// what is signalled at the end. While the store copies, this call stays on the stack and other
// requests can arrive through yield.
QJsonObject MCsCommandHandler::swapDatabase(const QJsonObject &payload, bool restore)
{
    const QJsonValue pathValue = payload.value(Key::kBackupPath);
    if (!pathValue.isString())
        return error(ErrorCode::kInvalidRequest, QStringLiteral("Missing or invalid 'backupPath' field"));
    const QString path = pathValue.toString();
    // Two dots are refused anywhere in the text, not only as a path step, so a file named
    // "old..db" is turned away as well.
    if (path.isEmpty() || path.contains(QLatin1String("..")))
        return error(ErrorCode::kInvalidPath, QStringLiteral("Invalid backup path"));
    if (auto failure = refuseNulInPath(path, Key::kBackupPath))
        return *failure;
    // A device, FIFO, socket or folder is never read from or written over
    // (the store looks again when it opens the file).
    if (MCsRegularFile::kind(path) == MCsRegularFile::Kind::Other)
        return error(ErrorCode::kInvalidPath, QStringLiteral("Backup path is not a regular file: ") + path);
    // A backup over the configuration or the log would replace it with a
    // database; a restore from either is no backup. The store itself guards
    // its own files.
    const QString serviceFile = m_serviceFiles.roleOf(path);
    if (!serviceFile.isEmpty()) {
        if (restore)
            return error(ErrorCode::kRestoreFailed,
                         QStringLiteral("Backup file is the service's %1: %2").arg(serviceFile, path));
        return error(ErrorCode::kBackupFailed,
                     QStringLiteral("Backup target is the service's %1: %2").arg(serviceFile, path));
    }

    // Set only after the last refusal that concerns the path, so no early return leaves it on. It
    // must be set before the store first yields, because a second backup arriving then is held
    // back by this flag alone. Code added from here to the reset below must not return early, or
    // all later commands would wait for good.
    m_databaseSwapRunning = true;
    // Nothing starts while either runs. A restore also stops the running
    // programs, but only once its backup has passed every check that needs
    // none of them stopped (there, a regular file, readable, sound, a task
    // store): a mistyped path ends no recording. While they end, their own
    // reports are answered rather than held (see mustWaitForDatabaseSwap).
    emit pauseTaskExecutionRequested(false);
    // The flag is on only while the signal is being delivered, so the receiver has to end the
    // programs before it returns. The store calls this at most when restoring, as a backup is not
    // given it, and programs go on running through a backup.
    const auto stopPrograms = [this]() {
        m_swapStopsPrograms = true;
        emit pauseTaskExecutionRequested(true);
        m_swapStopsPrograms = false;
    };
    QString storeError;
    // The long copies hand the thread back between their steps, so pings
    // are answered (and every other request waits for the end) while they
    // run. Handled directly, not through a nested event loop, which
    // would return at once once the service is being stopped.
    const auto yield = []() { QCoreApplication::processEvents(QEventLoop::AllEvents); };
    const bool ok = restore ? m_database->restoreDatabase(path, &storeError, yield, stopPrograms)
                            : m_database->backupDatabase(path, &storeError, yield);
    // Cleared before the resume signal, so that whatever starts in answer to it finds the store
    // open for commands again. The signal is sent after a failure too, or no task would start any
    // more. Its argument is true only after a restore that worked, when the stored tasks are no
    // longer the ones known before.
    m_databaseSwapRunning = false;
    emit resumeTaskExecutionRequested(restore && ok);

    if (!ok)
        return error(restore ? ErrorCode::kRestoreFailed : ErrorCode::kBackupFailed, storeError);
    return success(QJsonObject{
        {Key::kBackupPath, path},
        {Key::kMessage,
         restore ? QStringLiteral("Database restored successfully. Please restart the daemon to reload tasks.")
                 : QStringLiteral("Database backed up successfully")}});
}

QJsonObject MCsCommandHandler::handleDatabaseBackup(const QJsonObject &payload)
{
    return swapDatabase(payload, false);
}

QJsonObject MCsCommandHandler::handleDatabaseRestore(const QJsonObject &payload)
{
    return swapDatabase(payload, true);
}

// A damaged store is a result and not a failed command: the reply is ok in both cases, and the
// client has to read the "valid" member. The reason is then under "error" inside the data, not at
// the top of the reply.
QJsonObject MCsCommandHandler::handleDatabaseVerifyIntegrity(const QJsonObject &)
{
    QString e;
    if (m_database->verifyIntegrity(&e))
        return success(QJsonObject{{Key::kValid, true},
                                   {Key::kMessage, QStringLiteral("Database integrity check passed")}});
    return success(QJsonObject{{Key::kValid, false}, {Key::kError, e}});
}

} // namespace Scheduler
