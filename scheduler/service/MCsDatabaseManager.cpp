/*
 * Keeps tasks, groups, runs, run logs and audit entries in one SQLite file, reached through the
 * connection m_db. initialize() has to succeed before the data methods can work: it finds or makes
 * the file, opens it and has prepareSchema() create or migrate the tables. Statements pass through
 * run() or runLogged() with bound values, and rows become records in the FromRow functions, which
 * read columns by position. Reads that take an error text leave it empty when nothing was found
 * and fill it when the read failed. deleteGroup() and batchMoveTasksToGroup() open their own
 * transactions. Backup and restore are handed to MCsDatabaseFiles.
 */
#include "scheduler/service/MCsDatabaseManager.h"

#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsSecurityUtils.h"
#include "scheduler/service/MCsDatabaseFiles.h"
#include "scheduler/service/MCsDatabaseSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

namespace Scheduler {

namespace {

const QString kLogSource = QStringLiteral("DatabaseManager");
// addDatabase() without a name registers the connection under this one, so the destructor has to
// remove the same name.
const QString kDefaultConnection = QLatin1String(QSqlDatabase::defaultConnection);
// The text SQLite itself writes with datetime('now'): UTC with a space.
const QString kSqliteTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// Bounds the walks up the parent chain. Groups whose parent_id values form a ring would otherwise
// keep getGroupDepth() and isGroupDescendant() going for ever.
constexpr int kMaxTreeWalk = 10;
// A group this deep takes no children: a top-level group (depth 1) can be a parent, its child
// (depth 2) cannot.
constexpr int kMaxGroupDepthForParent = 2;
const char *const kStartFailure = "Failed to start transaction";
const char *const kCommitFailure = "Failed to commit transaction";
const char *const kNotATaskStore = "The database is not a task store this version can use: %1";
// The restore's own look at the staged copy of a backup, beside the store's
// connection, before the swap.
const QString kRestoreShapeConnection = QStringLiteral("backup_restore_shape");

void logDebug(const QString &message) { Logger::instance().debug(kLogSource, message); }
void logWarn(const QString &message) { Logger::instance().warn(kLogSource, message); }
void logError(const QString &message) { Logger::instance().error(kLogSource, message); }

// ---- value encoding -------------------------------------------------------

QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }

// Null and empty text both become NULL. Group parents are written through this, which is why
// top-level groups can be found with "parent_id IS NULL".
QVariant textOrNull(const QString &value) { return value.isEmpty() ? nullText() : QVariant(value); }

// ISO 8601 to the second; local times carry no suffix, others their offset.
QString timeText(const QDateTime &value)
{
    // An invalid time gives the null text, which timeOrNull() turns into a database NULL.
    return value.isValid() ? value.toString(Qt::ISODate) : QString();
}

QVariant timeOrNull(const QDateTime &value)
{
    const QString text = timeText(value);
    return text.isEmpty() ? nullText() : QVariant(text);
}

// Local time without a suffix. Such texts have a fixed width with the largest unit first, so
// comparing them as text in SQL orders them by clock time.
QString nowText() { return timeText(QDateTime::currentDateTime()); }

// The cutoff for the clean-ups, which delete rows strictly below it. With 7 days at noon on the
// 10th it is noon on the 3rd: a row stamped at exactly that second stays, one stamped a second
// earlier goes. With 0 days everything before the current second is old.
QString daysAgoText(int days) { return timeText(QDateTime::currentDateTime().addDays(-days)); }

// Reads both time forms a column may hold: the ISO text written by timeText() and the text SQLite
// writes itself. NULL, empty and unreadable text all come back as an invalid QDateTime.
QDateTime timeFromColumn(const QVariant &value)
{
    if (value.isNull())
        return QDateTime();
    const QString text = value.toString();
    if (text.isEmpty())
        return QDateTime();
    // Both forms are 19 characters long, so length alone does not tell them apart: at index 10 the
    // ISO form has a "T" and SQLite's has a space. The distinction matters because one is local
    // time and the other UTC.
    if (text.size() == kSqliteTimeFormat.size() && text.at(10) == QLatin1Char(' ')) {
        QDateTime utc = QDateTime::fromString(text, kSqliteTimeFormat);
        // Changes what the clock fields mean, not the fields themselves: 08:00:00 parsed as local
        // becomes 08:00:00 UTC, with no shift by the local offset.
        utc.setTimeSpec(Qt::UTC);
        return utc;
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

// An empty object gives "{}", so params_json gets a JSON text even for a task without parameters.
// Optional columns use jsonOrNull() instead.
QString jsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Stores NULL for an empty object; jsonFromColumn() reads that back as an empty object, so the
// round trip loses nothing.
QVariant jsonOrNull(const QJsonObject &object)
{
    return object.isEmpty() ? nullText() : QVariant(jsonText(object));
}

// Reads leniently: NULL, malformed JSON and JSON that is no object (an array such as [1,2]) all
// give an empty object, without a log line or an error. One bad value therefore does not make the
// whole row unreadable.
QJsonObject jsonFromColumn(const QVariant &value)
{
    if (value.isNull())
        return QJsonObject();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(value.toString().toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return QJsonObject();
    return doc.object();
}

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// "ungrouped" is no row a task may point at: a task outside every group
// keeps NULL, which is what every listing of "ungrouped" looks for.
QVariant groupReference(const QString &groupId)
{
    if (groupId.isEmpty() || groupId == QLatin1String(MCsDatabaseManager::kUngroupedGroupId))
        return nullText();
    return groupId;
}

// The reading side of groupReference(): the same two values that are stored as NULL select the
// tasks without a group.
bool isUngroupedSelector(const QString &groupId)
{
    return groupId.isEmpty() || groupId == QLatin1String(MCsDatabaseManager::kUngroupedGroupId);
}

// Binds values to the "?" marks strictly by position, so their order and number must match the
// SQL. A failed prepare and a failed exec both leave their reason in query, where errorText()
// finds it; on success the query stands before its first row.
bool run(QSqlQuery &query, const QString &sql, const QVariantList &values = {})
{
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

QString errorText(const QSqlQuery &query) { return query.lastError().text(); }

// run(), with a failure logged as failure, whose %1 gets the driver's text.
bool runLogged(QSqlQuery &query, const QString &sql, const QVariantList &values, const QString &failure)
{
    if (run(query, sql, values))
        return true;
    logError(failure.arg(errorText(query)));
    return false;
}

// ---- rows -----------------------------------------------------------------

const QString kTaskColumns = QStringLiteral(
    "id, name, program_name, target_program, type, enabled, group_id, schedule_mode, "
    "schedule_cron, schedule_interval_sec, schedule_start_at, policy_timeout_sec, "
    "policy_retry_count, policy_retry_backoff_sec, policy_concurrency, policy_max_history, "
    "params_json, created_at, updated_at");
// Has to come after kTaskColumns: constants in one source file are initialised from top to bottom,
// and this one is built from that text.
const QString kTaskSelect = QStringLiteral("SELECT ") + kTaskColumns + QStringLiteral(" FROM tasks");

// groupFromRow() reads these columns by index, so a change in their order has to be made in both
// places.
const QString kGroupSelect = QStringLiteral(
    "SELECT id, name, description, color, parent_id, task_type, display_order, created_at, "
    "updated_at FROM task_groups");

// runFromRow() depends on this column order, and latestRuns() spells out the same list again
// because it selects from a subquery. All three have to change together.
const QString kRunSelect = QStringLiteral(
    "SELECT run_id, task_id, status, start_at, end_at, exit_code, error_message, "
    "output_meta_json, created_at FROM task_runs");

// Column order for logFromRow(). archiveOldLogs() also takes the id (0) and the raw timestamp (2)
// by index from this list.
const QString kLogSelect = QStringLiteral(
    "SELECT id, run_id, timestamp, level, source, message, payload_json, created_at "
    "FROM task_run_logs");

// "WHERE 1=1" gives getAuditLogs() a condition to build on, so every optional filter can be added
// as " AND ..." whether or not another came first.
const QString kAuditSelect = QStringLiteral(
    "SELECT id, action, task_type, entity_id, entity_name, operator, details_json, created_at, "
    "result, message FROM audit_logs WHERE 1=1");

// Indexes 0 to 18 follow kTaskColumns. A column inserted in the middle shifts all later ones here,
// and needs a matching change in taskValues(), in the markers of createTask() and in the statement
// of updateTask().
Task taskFromRow(const QSqlQuery &q)
{
    Task task;
    task.id = q.value(0).toString();
    task.name = q.value(1).toString();
    task.programName = q.value(2).toString();
    task.targetProgram = q.value(3).toString();
    task.type = q.value(4).toString();
    // Any non-zero integer counts as enabled, the same test getTaskCountsByGroup() applies to its
    // grouped values.
    task.enabled = q.value(5).toInt() != 0;
    task.groupId = q.value(6).toString();
    task.scheduleMode = q.value(7).toString();
    task.scheduleCron = q.value(8).toString();
    // A NULL interval reads as 0, which taskValues() writes back as NULL, so "no interval"
    // survives a read followed by an update.
    task.scheduleIntervalSec = q.value(9).toInt();
    task.scheduleStartAt = timeFromColumn(q.value(10));
    task.policyTimeoutSec = q.value(11).toInt();
    task.policyRetryCount = q.value(12).toInt();
    task.policyRetryBackoffSec = q.value(13).toInt();
    task.policyConcurrency = q.value(14).toString();
    task.policyMaxHistory = q.value(15).toInt();
    task.params = jsonFromColumn(q.value(16));
    task.createdAt = timeFromColumn(q.value(17));
    task.updatedAt = timeFromColumn(q.value(18));
    return task;
}

// Text for a NOT NULL column: a switched-off task is stored without checks,
// so its texts may be missing, which is empty here rather than NULL.
QVariant textNotNull(const QString &value)
{
    return value.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(value);
}

// The 16 written task values from name to params_json, in column order.
QVariantList taskValues(const Task &task)
{
    // Callers add what surrounds these values: createTask() puts the id in front and two times
    // behind (1 + 16 + 2 = 19 markers), updateTask() puts updated_at and the id behind (18
    // markers). An interval of 0 or less is stored as NULL, and the ungrouped id becomes NULL
    // through groupReference().
    return {textNotNull(task.name),
            textNotNull(task.programName),
            textNotNull(task.targetProgram),
            textNotNull(task.type),
            task.enabled ? 1 : 0,
            groupReference(task.groupId),
            textNotNull(task.scheduleMode),
            textOrNull(task.scheduleCron),
            task.scheduleIntervalSec > 0 ? QVariant(task.scheduleIntervalSec)
                                         : QVariant(QMetaType::fromType<int>()),
            timeOrNull(task.scheduleStartAt),
            task.policyTimeoutSec,
            task.policyRetryCount,
            task.policyRetryBackoffSec,
            task.policyConcurrency,
            task.policyMaxHistory,
            jsonText(task.params)};
}

// Follows the column order of kGroupSelect. A NULL parent_id becomes an empty parentId, which is
// how the depth and ancestor walks recognise a top-level group.
TaskGroup groupFromRow(const QSqlQuery &q)
{
    TaskGroup group;
    group.id = q.value(0).toString();
    group.name = q.value(1).toString();
    group.description = q.value(2).toString();
    group.color = q.value(3).toString();
    group.parentId = q.value(4).toString();
    group.taskType = q.value(5).toString();
    group.displayOrder = q.value(6).toInt();
    group.createdAt = timeFromColumn(q.value(7));
    group.updatedAt = timeFromColumn(q.value(8));
    return group;
}

// Follows the column order of kRunSelect. A run without an end time gets an invalid endAt, and
// output that is no JSON object gets an empty outputMeta.
TaskRun runFromRow(const QSqlQuery &q)
{
    TaskRun taskRun;
    taskRun.runId = q.value(0).toString();
    taskRun.taskId = q.value(1).toString();
    taskRun.status = q.value(2).toString();
    taskRun.startAt = timeFromColumn(q.value(3));
    taskRun.endAt = timeFromColumn(q.value(4));
    taskRun.exitCode = q.value(5).toInt();
    taskRun.errorMessage = q.value(6).toString();
    taskRun.outputMeta = jsonFromColumn(q.value(7));
    taskRun.createdAt = timeFromColumn(q.value(8));
    return taskRun;
}

TaskRunLog logFromRow(const QSqlQuery &q)
{
    TaskRunLog line;
    line.id = q.value(0).toInt();
    line.runId = q.value(1).toString();
    line.timestamp = timeFromColumn(q.value(2));
    line.level = q.value(3).toString();
    line.source = q.value(4).toString();
    line.message = q.value(5).toString();
    line.payload = jsonFromColumn(q.value(6));
    line.createdAt = timeFromColumn(q.value(7));
    return line;
}

// Follows the column order of kAuditSelect, where result and message come after created_at.
AuditLog auditFromRow(const QSqlQuery &q)
{
    AuditLog entry;
    entry.id = q.value(0).toLongLong();
    entry.action = q.value(1).toString();
    entry.taskType = q.value(2).toString();
    entry.entityId = q.value(3).toString();
    entry.entityName = q.value(4).toString();
    entry.operatorName = q.value(5).toString();
    entry.details = jsonFromColumn(q.value(6));
    entry.createdAt = timeFromColumn(q.value(7));
    entry.result = q.value(8).toInt() != 0;
    entry.message = q.value(9).toString();
    return entry;
}

// Tells a read that failed from one that found nothing: the driver's text
// of the failure, or nothing at all when it succeeded.
void noteReadFailure(QString *error, const QSqlQuery &query)
{
    if (!error)
        return;
    *error = errorText(query);
    // A failure always says something, so the caller can tell it happened.
    if (error->trimmed().isEmpty())
        *error = QStringLiteral("unknown database error");
}

// Clears text left in the caller's variable by an earlier call; callers judge failure by whether
// the text is empty.
void noteReadSuccess(QString *error)
{
    if (error)
        error->clear();
}

// Every row a statement yields, read by fromRow; empty (and logged with
// failure, whose %1 gets the driver's text, and that text in error) when the
// statement fails, or stops on a row it cannot read.
template <typename FromRow>
auto selectRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                FromRow fromRow, const QString &failure, QString *error = nullptr)
    -> QList<decltype(fromRow(QSqlQuery()))>
{
    // The element type is whatever fromRow returns, so one template serves tasks, groups, runs,
    // log lines and audit entries.
    QList<decltype(fromRow(QSqlQuery()))> rows;
    QSqlQuery q(db);
    // Read once, front to back: no copy of every row kept for going back.
    q.setForwardOnly(true);
    if (!runLogged(q, sql, values, failure)) {
        noteReadFailure(error, q);
        return rows;
    }
    while (q.next())
        rows.append(fromRow(q));
    // A step that fails part way (the file went, a page cannot be read)
    // ends the rows as if there were no more: that is no complete answer.
    if (q.lastError().isValid()) {
        logError(failure.arg(errorText(q)));
        noteReadFailure(error, q);
        return {};
    }
    noteReadSuccess(error);
    return rows;
}

// The first row a statement yields, read by fromRow; an empty record when
// there is none or (logged as in selectRows, the driver's text in error) the
// statement fails.
template <typename FromRow>
auto selectOne(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
               FromRow fromRow, const QString &failure, QString *error = nullptr) -> decltype(fromRow(QSqlQuery()))
{
    QSqlQuery q(db);
    if (!runLogged(q, sql, values, failure)) {
        noteReadFailure(error, q);
        // The empty record has an empty id. Callers such as getGroupDepth() take that as "not
        // found" and need error to tell a missing row from a failed read.
        return {};
    }
    if (!q.next()) {
        // No row, or a step that failed: only the first is "not found".
        if (q.lastError().isValid()) {
            logError(failure.arg(errorText(q)));
            noteReadFailure(error, q);
        } else {
            noteReadSuccess(error);
        }
        return {};
    }
    noteReadSuccess(error);
    return fromRow(q);
}

// The single number a COUNT(*) statement yields; 0 when it fails (logged as
// in selectRows, the driver's text in error).
int selectCount(const QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &failure,
                QString *error = nullptr)
{
    QSqlQuery q(db);
    if (!runLogged(q, sql, values, failure)) {
        noteReadFailure(error, q);
        return 0;
    }
    // A failed step is told apart from a missing row by lastError(), as in selectOne(). Without
    // this test a read that broke off would pass as a count of 0.
    if (!q.next() && q.lastError().isValid()) {
        logError(failure.arg(errorText(q)));
        noteReadFailure(error, q);
        return 0;
    }
    noteReadSuccess(error);
    return q.isValid() ? q.value(0).toInt() : 0;
}

// Returns the SQL and appends its bound value in one go, so the two cannot get out of step. The
// clause has to follow the conditions whose values are already in the list, because binding goes
// by position.
QString groupTaskTypeClause(const QString &taskType, QVariantList *values)
{
    if (MCsDatabaseManager::isAllTaskTypes(taskType))
        return QString();
    values->append(taskType);
    // The "ungrouped" row passes every type filter, so a listing for one task type still includes
    // it. The parentheses keep the OR from undoing the conditions before it.
    return QStringLiteral(" AND (task_type = ? OR id = 'ungrouped')");
}

} // namespace


// ===========================================================================
// Opening and schema
// ===========================================================================

MCsDatabaseManager::MCsDatabaseManager(const QString &databasePath, QObject *parent)
    : QObject(parent)
    , m_databasePath(databasePath)
{
}

// Drops the member's handle before removing the registered connection, because Qt expects no
// QSqlDatabase object to refer to a connection that is being removed.
MCsDatabaseManager::~MCsDatabaseManager()
{
    // Has to be read first: once m_db is replaced by an empty handle below, isValid() no longer
    // tells whether initialize() ever registered a connection.
    const bool registered = m_db.isValid();
    m_db.close();
    m_db = QSqlDatabase();
    // Leaving the entry behind would make the next store in this process
    // replace a connection that still looks in use.
    if (registered)
        QSqlDatabase::removeDatabase(kDefaultConnection);
}

// The one test for "no type filter": the empty text and kAllTaskTypes mean the same to the
// listings and counts here.
bool MCsDatabaseManager::isAllTaskTypes(const QString &taskType)
{
    return taskType.isEmpty() || taskType == QLatin1String(kAllTaskTypes);
}

// Prepares folder, file, connection and schema in that order and stops at the first failure. A
// false result leaves no usable store, so no data method should be called after it.
bool MCsDatabaseManager::initialize()
{
    const QFileInfo fileInfo(m_databasePath);
    const QDir folder = fileInfo.absoluteDir();
    // Only a missing folder is made and given owner-only permissions; one that already exists
    // keeps the mode it has.
    if (!folder.exists()) {
        if (!QDir().mkpath(folder.absolutePath())) {
            logError(QStringLiteral("Failed to create database directory: %1").arg(folder.absolutePath()));
            return false;
        }
        // A folder made for the store holds nothing anyone else should read.
        MCsSecurityUtils::setOwnerOnlyDirectoryPermissions(folder.absolutePath());
    }

    // Must be looked up before the file is created below. The answer decides two things: whether
    // the schema is created or checked, and whether a failed start may delete the file.
    const bool existed = QFileInfo::exists(m_databasePath);
    if (!existed) {
        // Create the file private from its first byte rather than fixing its
        // mode after SQLite made it readable to others.
        QString reason;
        if (!MCsDatabaseFiles::createDatabaseFile(m_databasePath, &reason)) {
            logError(QStringLiteral("Failed to open database: %1").arg(reason));
            return false;
        }
    }

    // Registers the process-wide default connection. Qt replaces a connection already registered
    // under that name, so two live managers in one process would get in each other's way.
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    m_db.setDatabaseName(m_databasePath);
    // When this fails, only a file made by this very call is removed. A file that was there before
    // is left in place, since it may hold tasks.
    if (!openAndPrepare(existed ? FileOrigin::Existing : FileOrigin::New)) {
        if (!existed)
            MCsDatabaseFiles::removeDatabaseFiles(m_databasePath);
        return false;
    }
    // The staging copy of a killed restore; the safety copy stays (it may be
    // the one sound store left after a restore that failed).
    MCsDatabaseFiles::removeRestoreLeftovers(m_databasePath);
    return true;
}

// Shared by the first start and by the reopening after a restore; origin tells them apart. The
// order is open, foreign keys, schema, permissions. Every failure after the open closes the
// connection again, so a false result leaves no half-prepared store open.
bool MCsDatabaseManager::openAndPrepare(FileOrigin origin, QString *reason)
{
    // Gives the code below a text to write to even when the caller passed no reason.
    QString ignored;
    QString &failure = reason ? *reason : ignored;
    if (!m_db.open()) {
        failure = m_db.lastError().text();
        logError(QStringLiteral("Failed to open database: %1").arg(failure));
        return false;
    }
    logDebug(QStringLiteral("Database opened successfully: %1").arg(m_databasePath));

    {
        QSqlQuery pragma(m_db);
        if (!pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"))) {
            failure = errorText(pragma);
            logError(QStringLiteral("Failed to enable foreign keys: %1").arg(failure));
            // The statement belongs to the connection, so it is released before the connection is
            // closed.
            pragma.finish();
            closeConnection();
            return false;
        }
    }

    if (!prepareSchema(m_db, origin, m_databasePath, &failure)) {
        closeConnection();
        return false;
    }

    // A restored file was made private by the restore itself; by its path
    // the mode would be set on whatever stands there now.
    if (origin != FileOrigin::Restored && !MCsSecurityUtils::setOwnerOnlyPermissions(m_databasePath))
        logWarn(QStringLiteral("Failed to set database file permissions to 0600"));
    return true;
}

// Takes the connection as a parameter and does not touch m_db, so the live file and the staged
// copy of a backup go through the same checks. A New file, or an Existing one without tables, gets
// the tables created; any other is checked, migrated and checked again. failure is written without
// a null check and must point to a text.
bool MCsDatabaseManager::prepareSchema(const QSqlDatabase &db, FileOrigin origin, const QString &path,
                                       QString *failure)
{
    MCsDatabaseSchema schema(db);
    bool createSchema = origin == FileOrigin::New;
    // A file without a single table is what a first start leaves when it is
    // stopped (killed, power lost) before its tables were committed, or an
    // empty file put in place: it holds nothing to lose, so it becomes a new
    // store instead of one that no later start can open. A restore never
    // takes such a file: it would replace every task with nothing.
    if (origin == FileOrigin::Existing && schema.isEmpty()) {
        logWarn(QStringLiteral("Database file holds no tables yet: %1").arg(path));
        createSchema = true;
    }

    if (createSchema) {
        logDebug(QStringLiteral("Creating new database schema"));
        if (!schema.createTables()) {
            *failure = QStringLiteral("Failed to create tables");
            logError(*failure);
            return false;
        }
    } else {
        // A file from another program (or a newer one that dropped what this
        // version uses) is refused here rather than answered with a database
        // error at every later command.
        QString problem;
        // Comes before migrate(), so a file without the expected task table is turned away before
        // any migration step is tried on it.
        if (!schema.hasTaskTable(&problem)) {
            *failure = QLatin1String(kNotATaskStore).arg(problem);
            logError(*failure);
            return false;
        }
        logDebug(QStringLiteral("Checking database schema version"));
        if (!schema.migrate()) {
            // Every step that failed was rolled back; what stops it is in
            // the file (a table or column of the wrong shape), so the file
            // is no store this version can use as it stands.
            logError(QStringLiteral("Failed to migrate schema"));
            *failure = QLatin1String(kNotATaskStore).arg(schema.lastError());
            return false;
        }
        // Can only be judged after migrate(), because an older store may lack columns that the
        // migration adds.
        if (!schema.hasRequiredShape(&problem)) {
            *failure = QLatin1String(kNotATaskStore).arg(problem);
            logError(*failure);
            return false;
        }
    }
    return true;
}

// Tries a staged backup the way openAndPrepare() tries the live file, migrations included, so the
// staged copy may be changed by the proof. It works on a connection of its own because Qt allows a
// connection to be used only in the thread that made it, and this runs on a worker thread. reason
// must not be null.
bool MCsDatabaseManager::proveRestorable(const QString &stagedPath, QString *reason)
{
    bool usable = false;
    {
        // The handle lives in this inner block so that it is gone when removeDatabase() runs below
        // it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kRestoreShapeConnection);
        db.setDatabaseName(stagedPath);
        if (!db.open()) {
            *reason = db.lastError().text();
        } else {
            bool keysOn = false;
            {
                QSqlQuery pragma(db);
                keysOn = pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
                if (!keysOn)
                    *reason = errorText(pragma);
            }
            if (keysOn)
                usable = prepareSchema(db, FileOrigin::Restored, stagedPath, reason);
            db.close();
        }
    }
    // Reached on every path, since the block above has no early return. It frees the name for the
    // next restore's proof.
    QSqlDatabase::removeDatabase(kRestoreShapeConnection);
    return usable;
}

// Closes the file but keeps the connection registered with its database name, so openAndPrepare()
// can open the same handle again. Does nothing when the connection is already closed.
void MCsDatabaseManager::closeConnection()
{
    if (m_db.isOpen())
        m_db.close();
}

// On either result no transaction is meant to be left open, so callers simply return false on
// failure and do not roll back themselves.
bool MCsDatabaseManager::commitOrRollBack()
{
    if (m_db.commit())
        return true;
    logError(QLatin1String(kCommitFailure));
    // A commit that failed leaves the transaction open; close it so the next
    // statement does not silently join it.
    m_db.rollback();
    return false;
}


// ===========================================================================
// Tasks
// ===========================================================================

QString MCsDatabaseManager::createTask(const Task &task)
{
    // A caller may bring its own id, which is then kept; otherwise a new one is made. The returned
    // id is the only way to learn it, and the empty text means failure.
    const QString id = task.id.isEmpty() ? newId() : task.id;
    // One reading of the clock serves both columns, so a new task has equal created_at and
    // updated_at. Times set in the task passed in are ignored.
    const QString now = nowText();
    // The order is that of kTaskColumns: id, the 16 values of taskValues(), created_at,
    // updated_at.
    QVariantList values{id};
    values += taskValues(task);
    values << now << now;

    QSqlQuery q(m_db);
    if (!runLogged(q, QStringLiteral("INSERT INTO tasks (") + kTaskColumns
                          + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values, QStringLiteral("Failed to create task: %1")))
        return QString();
    logDebug(QStringLiteral("Task created successfully: %1").arg(id));
    return id;
}

// Rewrites every column except id and created_at, so the caller has to pass a complete task, not
// just the changed fields. True means the statement ran: an id that matches no row also gives
// true.
bool MCsDatabaseManager::updateTask(const Task &task)
{
    QVariantList values = taskValues(task);
    values << nowText() << task.id;
    QSqlQuery q(m_db);
    if (!runLogged(q,
                   QStringLiteral(
                       "UPDATE tasks SET name = ?, program_name = ?, target_program = ?, type = ?, "
                       "enabled = ?, group_id = ?, schedule_mode = ?, schedule_cron = ?, "
                       "schedule_interval_sec = ?, schedule_start_at = ?, policy_timeout_sec = ?, "
                       "policy_retry_count = ?, policy_retry_backoff_sec = ?, policy_concurrency = ?, "
                       "policy_max_history = ?, params_json = ?, updated_at = ? WHERE id = ?"),
                   values, QStringLiteral("Failed to update task: %1")))
        return false;
    logDebug(QStringLiteral("Task updated successfully: %1").arg(task.id));
    return true;
}

// As in updateTask(), true means the statement ran, whether or not a row had this id.
bool MCsDatabaseManager::deleteTask(const QString &taskId)
{
    QSqlQuery q(m_db);
    if (!runLogged(q, QStringLiteral("DELETE FROM tasks WHERE id = ?"), {taskId},
                   QStringLiteral("Failed to delete task: %1")))
        return false;
    logDebug(QStringLiteral("Task deleted successfully: %1").arg(taskId));
    return true;
}

// Lets a caller group several writes. SQLite does not nest transactions, so deleteGroup() and
// batchMoveTasksToGroup(), which start their own, fail when called between this and the commit.
bool MCsDatabaseManager::beginTransaction()
{
    if (m_db.transaction())
        return true;
    logError(QLatin1String(kStartFailure));
    return false;
}

// After a false result the transaction has already been rolled back; a further
// rollBackTransaction() would have nothing to undo and would log an error.
bool MCsDatabaseManager::commitTransaction()
{
    return commitOrRollBack();
}

void MCsDatabaseManager::rollBackTransaction()
{
    if (!m_db.rollback())
        logError(QStringLiteral("Failed to roll back transaction: %1").arg(m_db.lastError().text()));
}

// Gives an empty Task both for an unknown id and for a failed read; pass error to tell the two
// apart.
Task MCsDatabaseManager::getTask(const QString &taskId, QString *error)
{
    return selectOne(m_db, kTaskSelect + QStringLiteral(" WHERE id = ?"), {taskId}, taskFromRow,
                     QStringLiteral("Failed to get task: %1"), error);
}

// Newest first. The two branches differ only in the type condition, and each logs its own failure
// text.
QList<Task> MCsDatabaseManager::getAllTasks(const QString &taskType, QString *error)
{
    if (isAllTaskTypes(taskType))
        return selectRows(m_db, kTaskSelect + QStringLiteral(" ORDER BY created_at DESC"), {}, taskFromRow,
                          QStringLiteral("Failed to get all tasks: %1"), error);
    return selectRows(m_db, kTaskSelect + QStringLiteral(" WHERE type = ? ORDER BY created_at DESC"),
                      {taskType}, taskFromRow, QStringLiteral("Failed to get tasks by type: %1"), error);
}

QList<Task> MCsDatabaseManager::getTasksByType(const QString &taskType, QString *error)
{
    return getAllTasks(taskType, error);
}

int MCsDatabaseManager::getTaskCount(const QString &taskType, QString *error)
{
    if (!isAllTaskTypes(taskType))
        return getTaskCountByType(taskType, error);
    return selectCount(m_db, QStringLiteral("SELECT COUNT(*) FROM tasks"), {},
                       QStringLiteral("Failed to get task count: %1"), error);
}

int MCsDatabaseManager::getTaskCountByType(const QString &taskType, QString *error)
{
    // The two count methods call each other without going in circles: getTaskCount() passes on
    // only a specific type, and this one passes on only the empty type, which getTaskCount()
    // answers itself.
    if (isAllTaskTypes(taskType))
        return getTaskCount(QString(), error);
    return selectCount(m_db, QStringLiteral("SELECT COUNT(*) FROM tasks WHERE type = ?"), {taskType},
                       QStringLiteral("Failed to get task count by type: %1"), error);
}

// Writes the flag and updated_at alone, so switching a task on or off cannot overwrite other
// fields with values the caller read earlier.
bool MCsDatabaseManager::setTaskEnabled(const QString &taskId, bool enabled)
{
    QSqlQuery q(m_db);
    if (!runLogged(q, QStringLiteral("UPDATE tasks SET enabled = ?, updated_at = ? WHERE id = ?"),
                   {enabled ? 1 : 0, nowText(), taskId}, QStringLiteral("Failed to set task enabled: %1")))
        return false;
    logDebug(QStringLiteral("Task enabled status updated: %1 enabled: %2").arg(taskId).arg(enabled ? 1 : 0));
    return true;
}

// ===========================================================================
// Groups
// ===========================================================================

QString MCsDatabaseManager::createGroup(const TaskGroup &group)
{
    // With A at top level and B under A, a new group under A passes (depth 1 is below 2) and one
    // under B is refused (2 is not). A parent that is not found has depth 0 and is not refused
    // here.
    if (!group.parentId.isEmpty() && getGroupDepth(group.parentId) >= kMaxGroupDepthForParent) {
        logError(QStringLiteral("Cannot create group: max nesting depth (2 levels) exceeded"));
        return QString();
    }
    const QString id = group.id.isEmpty() ? newId() : group.id;
    const QString now = nowText();
    QSqlQuery q(m_db);
    if (!runLogged(q,
                   QStringLiteral("INSERT INTO task_groups (id, name, description, color, parent_id, "
                                  "task_type, display_order, created_at, updated_at) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {id, group.name, textOrNull(group.description), group.color,
                    textOrNull(group.parentId), textOrNull(group.taskType), group.displayOrder, now, now},
                   QStringLiteral("Failed to create group: %1")))
        return QString();
    logDebug(QStringLiteral("Group created successfully: %1 taskType: %2").arg(id, group.taskType));
    return id;
}

// Takes the whole record: each listed column is overwritten, and an empty description, parent or
// task type becomes NULL. An empty parentId therefore makes the group top level.
bool MCsDatabaseManager::updateGroup(const TaskGroup &group)
{
    // This id stands for "no group" throughout the class, so its row is kept out of updates, moves
    // and deletes.
    if (group.id == QLatin1String(kUngroupedGroupId)) {
        logError(QStringLiteral("Cannot update the 'ungrouped' group"));
        return false;
    }
    QSqlQuery q(m_db);
    if (!runLogged(q,
                   QStringLiteral("UPDATE task_groups SET name = ?, description = ?, color = ?, "
                                  "parent_id = ?, task_type = ?, display_order = ?, updated_at = ? "
                                  "WHERE id = ?"),
                   {group.name, textOrNull(group.description), group.color, textOrNull(group.parentId),
                    textOrNull(group.taskType), group.displayOrder, nowText(), group.id},
                   QStringLiteral("Failed to update group: %1")))
        return false;
    logDebug(QStringLiteral("Group updated successfully: %1").arg(group.id));
    return true;
}

// Runs as one transaction: the children are moved up if they are to stay, then the tasks are taken
// out, then the group's row is deleted. A failure at any step rolls back the earlier ones, so no
// task or child group ends up half moved.
bool MCsDatabaseManager::deleteGroup(const QString &groupId, bool deleteChildGroups)
{
    if (groupId == QLatin1String(kUngroupedGroupId)) {
        logError(QStringLiteral("Cannot delete the 'ungrouped' group"));
        return false;
    }
    if (!m_db.transaction()) {
        logError(QLatin1String(kStartFailure));
        return false;
    }
    // Gets its message fully built, so the driver's text has been read before the rollback runs.
    // It returns false to let each step end with "return fail(...)".
    auto fail = [this](const QString &message) {
        logError(message);
        m_db.rollback();
        return false;
    };

    // If B sits under A, deleting B hands its children to A; if B is top level, textOrNull() turns
    // the empty parent into NULL and they become top level too. This has to happen before the row
    // goes, while the children can still be found by their parent_id.
    if (!deleteChildGroups) {
        // The children move up to the group's own parent: a parent that
        // could not be read would make them top level.
        QString readError;
        const TaskGroup group = getGroup(groupId, &readError);
        if (!readError.isEmpty())
            return fail(QStringLiteral("Failed to read group: %1").arg(readError));
        QSqlQuery q(m_db);
        if (!run(q, QStringLiteral("UPDATE task_groups SET parent_id = ? WHERE parent_id = ?"),
                 {textOrNull(group.parentId), groupId}))
            return fail(QStringLiteral("Failed to move child groups: %1").arg(errorText(q)));
    }

    // Take the tasks out of every group that is about to go, before the rows
    // go: files migrated from old versions may lack the reference that would
    // otherwise clear them.
    {
        // The second bound value switches the recursion: for a chain A, B, C, deleting A gives the
        // set A, B, C with 1 and just A with 0. UNION rather than UNION ALL drops ids already
        // found, so a ring of parents ends instead of looping.
        QSqlQuery q(m_db);
        if (!run(q,
                 QStringLiteral("WITH RECURSIVE doomed(id) AS (SELECT ? UNION "
                                "SELECT g.id FROM task_groups g JOIN doomed d ON g.parent_id = d.id "
                                "WHERE ?) "
                                "UPDATE tasks SET group_id = NULL WHERE group_id IN (SELECT id FROM doomed)"),
                 {groupId, deleteChildGroups ? 1 : 0}))
            return fail(QStringLiteral("Failed to move tasks to ungrouped: %1").arg(errorText(q)));
    }
    {
        QSqlQuery q(m_db);
        if (!run(q, QStringLiteral("DELETE FROM task_groups WHERE id = ?"), {groupId}))
            return fail(QStringLiteral("Failed to delete group: %1").arg(errorText(q)));
    }
    if (!commitOrRollBack())
        return false;
    logDebug(QStringLiteral("Group deleted successfully: %1").arg(groupId));
    return true;
}

// Used by the tree walks as well as by callers: an empty id in the result means no such group or,
// with error filled, a failed read.
TaskGroup MCsDatabaseManager::getGroup(const QString &groupId, QString *error)
{
    return selectOne(m_db, kGroupSelect + QStringLiteral(" WHERE id = ?"), {groupId}, groupFromRow,
                     QStringLiteral("Failed to get group: %1"), error);
}

namespace {
// The common end of the three group listings. where must be a full WHERE clause, because the type
// condition is added with AND; values is a copy, so it can be extended here.
QList<TaskGroup> listGroups(const QSqlDatabase &db, const QString &where, QVariantList values,
                            const QString &taskType, const QString &failure, QString *error)
{
    // A statement of its own because it appends to values: inside the call below, the list might
    // be read before the type was added.
    const QString typeClause = groupTaskTypeClause(taskType, &values);
    return selectRows(db, kGroupSelect + where + typeClause + QStringLiteral(" ORDER BY display_order, name"),
                      values, groupFromRow, failure, error);
}
} // namespace

QList<TaskGroup> MCsDatabaseManager::getAllGroups(const QString &taskType, QString *error)
{
    return listGroups(m_db, QStringLiteral(" WHERE 1=1"), {}, taskType,
                      QStringLiteral("Failed to get all groups: %1"), error);
}

// Matches NULL only, the form in which createGroup(), updateGroup() and moveGroup() store an empty
// parent.
QList<TaskGroup> MCsDatabaseManager::getTopLevelGroups(const QString &taskType, QString *error)
{
    return listGroups(m_db, QStringLiteral(" WHERE parent_id IS NULL"), {}, taskType,
                      QStringLiteral("Failed to get top-level groups: %1"), error);
}

// An empty parentId finds no top-level groups, since "=" does not match NULL in SQL;
// getTopLevelGroups() is the call for those.
QList<TaskGroup> MCsDatabaseManager::getChildGroups(const QString &parentId, const QString &taskType,
                                                    QString *error)
{
    return listGroups(m_db, QStringLiteral(" WHERE parent_id = ?"), {parentId}, taskType,
                      QStringLiteral("Failed to get child groups: %1"), error);
}

// Counts levels from the group up to its root: 1 for a top-level group, 2 for its child. For C
// under B under A it starts at 1, reads B (2), reads A (3) and stops at A's empty parent. An empty
// or unknown id gives 0, and so does a failed first read, with error filled.
int MCsDatabaseManager::getGroupDepth(const QString &groupId, QString *error)
{
    // Done up front because the empty id returns without any read that would clear the text.
    if (error)
        error->clear();
    if (groupId.isEmpty())
        return 0;
    const TaskGroup group = getGroup(groupId, error);
    if (group.id.isEmpty())
        return 0;
    if (group.parentId.isEmpty())
        return 1;
    int depth = 1;
    QString current = group.parentId;
    // A parent that has no row, or cannot be read, ends the walk without being counted. After a
    // failed read the depth reached so far is returned, so a caller that cares has to look at
    // error.
    for (;;) {
        const TaskGroup parent = getGroup(current, error);
        if (parent.id.isEmpty())
            break;
        ++depth;
        current = parent.parentId;
        // Stops once depth reaches 11. A ring of parents thus returns 11, which is above
        // kMaxGroupDepthForParent, so createGroup() and moveGroup() refuse such a group as a
        // parent.
        if (depth > kMaxTreeWalk) {
            logWarn(QStringLiteral("Group depth exceeds 10, possible circular reference"));
            break;
        }
        if (current.isEmpty())
            break;
    }
    return depth;
}

// Walks upward from candidateId looking for groupId, reading one row per level rather than the
// whole subtree. False can also mean that a read failed, in which case error is filled.
bool MCsDatabaseManager::isGroupDescendant(const QString &groupId, const QString &candidateId, QString *error)
{
    if (error)
        error->clear();
    if (groupId.isEmpty() || candidateId.isEmpty())
        return false;
    // A group counts as its own descendant, which makes moveGroup() refuse to put a group under
    // itself.
    if (groupId == candidateId)
        return true;
    QString current = candidateId;
    int steps = 0;
    for (;;) {
        const TaskGroup group = getGroup(current, error);
        if (group.id.isEmpty())
            return false;
        if (group.parentId == groupId)
            return true;
        current = group.parentId;
        // Gives up at the 11th step upward. The match is tested before this, so the parent read in
        // that step has still been compared.
        if (++steps > kMaxTreeWalk) {
            logWarn(QStringLiteral("Ancestor check exceeded 10 iterations, possible circular reference"));
            return false;
        }
        if (current.isEmpty())
            return false;
    }
}

// An empty newParentId skips both tree checks and makes the group top level. Otherwise the ring
// check comes first, so a move under one's own child is reported as circular, not as too deep.
bool MCsDatabaseManager::moveGroup(const QString &groupId, const QString &newParentId)
{
    if (groupId == QLatin1String(kUngroupedGroupId)) {
        logError(QStringLiteral("Cannot move the 'ungrouped' group"));
        return false;
    }
    // Example: with B under A, moving A under B starts the walk at B, finds A as its parent and
    // refuses. Without this the two would point at each other and neither would lead to a root.
    if (!newParentId.isEmpty() && isGroupDescendant(groupId, newParentId)) {
        logError(QStringLiteral("Cannot move group: would create circular reference"));
        return false;
    }
    if (!newParentId.isEmpty() && getGroupDepth(newParentId) >= kMaxGroupDepthForParent) {
        logError(QStringLiteral("Cannot move group: max nesting depth (2 levels) exceeded"));
        return false;
    }
    QSqlQuery q(m_db);
    if (!runLogged(q, QStringLiteral("UPDATE task_groups SET parent_id = ?, updated_at = ? WHERE id = ?"),
                   {textOrNull(newParentId), nowText(), groupId}, QStringLiteral("Failed to move group: %1")))
        return false;
    logDebug(QStringLiteral("Group moved successfully: %1 to parent: %2").arg(groupId, newParentId));
    return true;
}

// An empty or "ungrouped" groupId stores NULL. An unknown task id changes nothing and still gives
// true, unlike batchMoveTasksToGroup(), which looks up each id first.
bool MCsDatabaseManager::moveTaskToGroup(const QString &taskId, const QString &groupId)
{
    QSqlQuery q(m_db);
    if (!runLogged(q, QStringLiteral("UPDATE tasks SET group_id = ?, updated_at = ? WHERE id = ?"),
                   {groupReference(groupId), nowText(), taskId},
                   QStringLiteral("Failed to move task to group: %1")))
        return false;
    logDebug(QStringLiteral("Task moved to group: %1 group: %2").arg(taskId, groupId));
    return true;
}

// Moves all the tasks or none. A first pass checks that each id exists, because an UPDATE that
// matches no row counts as a success; a second pass writes. An empty list succeeds without opening
// a transaction, and an id given twice is simply written twice.
bool MCsDatabaseManager::batchMoveTasksToGroup(const QStringList &taskIds, const QString &groupId,
                                                QString *readError)
{
    if (readError)
        readError->clear();
    if (taskIds.isEmpty())
        return true;
    if (!m_db.transaction()) {
        logError(QLatin1String(kStartFailure));
        return false;
    }
    // Taken once, so all tasks of a batch carry the same updated_at.
    const QString now = nowText();
    for (const QString &taskId : taskIds) {
        QSqlQuery q(m_db);
        // Enters the branch both when the query fails and when it finds no row; lastError() then
        // separates the two.
        if (!run(q, QStringLiteral("SELECT id FROM tasks WHERE id = ?"), {taskId}) || !q.next()) {
            if (q.lastError().isValid()) {
                logError(QStringLiteral("Failed to look up task %1: %2").arg(taskId, errorText(q)));
                noteReadFailure(readError, q);
            } else {
                // readError stays empty here, so the caller can report an unknown task rather than
                // a database failure. Write failures in the second pass are likewise only logged.
                logError(QStringLiteral("Task not found: %1").arg(taskId));
            }
            // Ends the open SELECT before the transaction it was reading in is rolled back.
            q.finish();
            m_db.rollback();
            return false;
        }
    }
    for (const QString &taskId : taskIds) {
        QSqlQuery q(m_db);
        if (!runLogged(q, QStringLiteral("UPDATE tasks SET group_id = ?, updated_at = ? WHERE id = ?"),
                       {groupReference(groupId), now, taskId}, QStringLiteral("Failed to move task to group: %1"))) {
            m_db.rollback();
            return false;
        }
    }
    if (!commitOrRollBack())
        return false;
    logDebug(QStringLiteral("Batch moved %1 tasks to group: %2").arg(taskIds.size()).arg(groupId));
    return true;
}

int MCsDatabaseManager::getTaskCountByGroup(const QString &groupId, const QString &taskType, QString *error)
{
    QString sql;
    QVariantList values;
    if (isUngroupedSelector(groupId)) {
        // NULL is what groupReference() writes; the empty text is accepted for rows that hold it
        // instead. The parentheses are needed because AND binds tighter than OR: without them the
        // type filter below would apply to the second condition alone.
        sql = QStringLiteral("SELECT COUNT(*) FROM tasks WHERE (group_id IS NULL OR group_id = '')");
    } else {
        sql = QStringLiteral("SELECT COUNT(*) FROM tasks WHERE group_id = ?");
        values << groupId;
    }
    // Appended after the group condition in both the SQL and the values, so the markers and the
    // bound values stay in the same order.
    if (!isAllTaskTypes(taskType)) {
        sql += QStringLiteral(" AND type = ?");
        values << taskType;
    }
    return selectCount(m_db, sql, values, QStringLiteral("Failed to get task count by group: %1"), error);
}

// Uses the same conditions as getTaskCountByGroup(); change them together, or a group's count will
// no longer match its list.
QList<Task> MCsDatabaseManager::getTasksByGroup(const QString &groupId, const QString &taskType, QString *error)
{
    QString sql = kTaskSelect + QStringLiteral(" WHERE ");
    QVariantList values;
    if (isUngroupedSelector(groupId)) {
        sql += QStringLiteral("(group_id IS NULL OR group_id = '')");
    } else {
        sql += QStringLiteral("group_id = ?");
        values << groupId;
    }
    if (!isAllTaskTypes(taskType)) {
        sql += QStringLiteral(" AND type = ?");
        values << taskType;
    }
    sql += QStringLiteral(" ORDER BY created_at DESC");
    return selectRows(m_db, sql, values, taskFromRow, QStringLiteral("Failed to get tasks by group: %1"), error);
}

MCsDatabaseManager::GroupTaskCounts MCsDatabaseManager::TaskCountsByGroup::of(const QString &groupId) const
{
    // A group without tasks has no entry in m_byGroup, so value() returns a default-made count for
    // it; an unknown id gets the same.
    return isUngroupedSelector(groupId) ? m_withoutGroup : m_byGroup.value(groupId);
}

MCsDatabaseManager::TaskCountsByGroup MCsDatabaseManager::getTaskCountsByGroup(const QString &taskType,
                                                                              QString *error)
{
    // Grouped by the enabled column's own value, so each value is judged on
    // (below) the way a task row is read.
    QString typeClause;
    QVariantList values;
    if (!isAllTaskTypes(taskType)) {
        typeClause = QStringLiteral(" AND t.type = ?");
        values << taskType;
    }
    const QString failure = QStringLiteral("Failed to get task counts by group: %1");
    // A step that fails part way ends the rows early: no complete count.
    const auto readToEnd = [&](const QSqlQuery &q) {
        if (!q.lastError().isValid())
            return true;
        logError(failure.arg(errorText(q)));
        noteReadFailure(error, q);
        return false;
    };
    TaskCountsByGroup counts;
    // column holds the enabled value and column + 1 the number of rows with it. Counts are summed
    // because one group can yield several rows: (0, 3), (1, 4) and (2, 1) make 8 tasks, 5 of them
    // enabled.
    const auto add = [](GroupTaskCounts &c, const QSqlQuery &q, int column) {
        const int n = q.value(column + 1).toInt();
        c.tasks += n;
        if (q.value(column).toInt() != 0)
            c.enabled += n;
    };
    {
        // The tasks that name each group, matched as getTasksByGroup matches
        // a bound id: the unary plus takes the group column's type affinity
        // away, so the task column alone decides how the two compare (and
        // the lookup goes through the tasks' group index, group by group).
        // "ungrouped" and the empty id stand for the tasks without a group
        // (below), never for tasks that name them.
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!runLogged(q,
                       QStringLiteral("SELECT g.id, t.enabled, COUNT(*) FROM task_groups g "
                                      "JOIN tasks t ON t.group_id = +g.id WHERE g.id <> 'ungrouped' AND g.id <> ''")
                           + typeClause + QStringLiteral(" GROUP BY g.id, t.enabled"),
                       values, failure)) {
            noteReadFailure(error, q);
            return TaskCountsByGroup();
        }
        // The first row of a group creates its entry and later rows add to it, so the order of the
        // rows does not matter.
        while (q.next())
            add(counts.m_byGroup[q.value(0).toString()], q, 1);
        if (!readToEnd(q))
            return TaskCountsByGroup();
    }
    // The tasks without a group have no row to join on, so they need this second query. Its
    // columns start at 0 because there is no group id in front.
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!runLogged(q,
                   QStringLiteral("SELECT t.enabled, COUNT(*) FROM tasks t "
                                  "WHERE (t.group_id IS NULL OR t.group_id = '')")
                       + typeClause + QStringLiteral(" GROUP BY t.enabled"),
                   values, failure)) {
        noteReadFailure(error, q);
        return TaskCountsByGroup();
    }
    while (q.next())
        add(counts.m_withoutGroup, q, 0);
    if (!readToEnd(q))
        return TaskCountsByGroup();
    // Only reached when both queries were read to their end; a failure in either returns empty
    // counts rather than half of them.
    noteReadSuccess(error);
    return counts;
}

// ===========================================================================
// Runs and run logs
// ===========================================================================

QString MCsDatabaseManager::createTaskRun(const TaskRun &taskRun, QString *error)
{
    // created_at is set from the clock here, while start_at and end_at come from the caller; a run
    // that has not ended stores NULL as its end.
    const QString runId = taskRun.runId.isEmpty() ? newId() : taskRun.runId;
    QSqlQuery q(m_db);
    if (!runLogged(q,
                   QStringLiteral("INSERT INTO task_runs (run_id, task_id, status, start_at, end_at, "
                                  "exit_code, error_message, output_meta_json, created_at) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {runId, taskRun.taskId, taskRun.status, timeText(taskRun.startAt),
                    timeOrNull(taskRun.endAt), taskRun.exitCode, textOrNull(taskRun.errorMessage),
                    jsonOrNull(taskRun.outputMeta), nowText()},
                   QStringLiteral("Failed to create task run: %1"))) {
        // Written on failure only and not cleared on success, so the caller should go by the
        // returned id, which is empty when the insert failed.
        if (error)
            *error = errorText(q);
        return QString();
    }
    logDebug(QStringLiteral("Task run created successfully: %1").arg(runId));
    return runId;
}

// Writes only what changes as a run proceeds; task, start time and output data are left alone. An
// invalid endAt sets end_at to NULL, and an unknown run id still gives true.
bool MCsDatabaseManager::updateTaskRun(const TaskRun &taskRun)
{
    QSqlQuery q(m_db);
    if (!runLogged(q,
                   QStringLiteral("UPDATE task_runs SET status = ?, end_at = ?, exit_code = ?, "
                                  "error_message = ? WHERE run_id = ?"),
                   {taskRun.status, timeOrNull(taskRun.endAt), taskRun.exitCode,
                    textOrNull(taskRun.errorMessage), taskRun.runId},
                   QStringLiteral("Failed to update task run: %1")))
        return false;
    logDebug(QStringLiteral("Task run updated successfully: %1").arg(taskRun.runId));
    return true;
}

// Kept apart from updateTaskRun(), so a status change does not touch the output data. The text is
// not checked here: runFromRow() later reads anything but a JSON object as empty.
bool MCsDatabaseManager::updateTaskRunOutputMeta(const QString &runId, const QString &outputMetaJson)
{
    QSqlQuery q(m_db);
    // Stored as the program reported it; readers take only a JSON object.
    const QVariant text = outputMetaJson.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(outputMetaJson);
    if (!runLogged(q, QStringLiteral("UPDATE task_runs SET output_meta_json = ? WHERE run_id = ?"),
                   {text, runId}, QStringLiteral("Failed to update task run: %1")))
        return false;
    logDebug(QStringLiteral("Task run updated successfully: %1").arg(runId));
    return true;
}

TaskRun MCsDatabaseManager::getTaskRun(const QString &runId, QString *error)
{
    return selectOne(m_db, kRunSelect + QStringLiteral(" WHERE run_id = ?"), {runId}, runFromRow,
                     QStringLiteral("Failed to get task run: %1"), error);
}

// Oldest first, with rowid ordering runs that started in the same second. There is no error text:
// a failed read is logged and looks like an empty list to the caller.
QList<TaskRun> MCsDatabaseManager::getUnfinishedRuns()
{
    return selectRows(m_db, kRunSelect + QStringLiteral(" WHERE status IN ('pending', 'running') ORDER BY start_at ASC, rowid ASC"),
                      {}, runFromRow, QStringLiteral("Failed to get unfinished task runs: %1"));
}

// Start times have a resolution of one second, so rowid puts the later insert first among equals.
// limit goes straight into LIMIT, where SQLite takes 0 as no rows and a negative number as no
// limit.
QList<TaskRun> MCsDatabaseManager::getTaskRuns(const QString &taskId, int limit, QString *error)
{
    return selectRows(m_db, kRunSelect + QStringLiteral(" WHERE task_id = ? ORDER BY start_at DESC, rowid DESC LIMIT ?"),
                      {taskId, limit}, runFromRow, QStringLiteral("Failed to get task runs: %1"), error);
}

namespace {

// Newest run per task by start time; runs started in the same second go by
// insertion. taskFilter narrows the runs read (a WHERE clause or nothing).
QHash<QString, TaskRun> latestRuns(QSqlDatabase &db, const QString &taskFilter, const QVariantList &values,
                                   QString *error = nullptr)
{
    // Numbers each task's runs from 1, newest first, and keeps number 1. Runs started at 10:00,
    // 10:05 and 10:05 get 3, 2 and 1 in insertion order, so the last inserted wins. The filter
    // sits inside the subquery, so runs of other tasks are not numbered at all.
    const QList<TaskRun> runs = selectRows(
        db,
        QStringLiteral("SELECT run_id, task_id, status, start_at, end_at, exit_code, error_message, "
                       "output_meta_json, created_at FROM (SELECT *, ROW_NUMBER() OVER (PARTITION BY task_id "
                       "ORDER BY start_at DESC, rowid DESC) AS newest FROM task_runs")
            + taskFilter + QStringLiteral(") WHERE newest = 1"),
        values, runFromRow, QStringLiteral("Failed to get latest task runs: %1"), error);
    QHash<QString, TaskRun> byTask;
    // The query yields one row per task, so the row count is the final size and no insert below
    // replaces another run.
    byTask.reserve(runs.size());
    for (const TaskRun &run : runs)
        byTask.insert(run.taskId, run);
    return byTask;
}

} // namespace

// Tasks that have never run are missing from the result rather than present with an empty run.
QHash<QString, TaskRun> MCsDatabaseManager::getLatestRuns(QString *error)
{
    return latestRuns(m_db, QString(), {}, error);
}

// Picks the tasks by the same conditions as getTasksByGroup(), so the runs returned belong to the
// tasks listed there.
QHash<QString, TaskRun> MCsDatabaseManager::getLatestRunsInGroup(const QString &groupId, QString *error)
{
    if (isUngroupedSelector(groupId))
        return latestRuns(m_db,
                          QStringLiteral(" WHERE task_id IN (SELECT id FROM tasks WHERE group_id IS NULL OR group_id = '')"),
                          {}, error);
    return latestRuns(m_db, QStringLiteral(" WHERE task_id IN (SELECT id FROM tasks WHERE group_id = ?)"), {groupId},
                      error);
}

// Stores two times: timestamp is the line's own, created_at the moment of the insert. Clean-up and
// archiving go by created_at, reading goes by timestamp. The line's id and createdAt are ignored.
bool MCsDatabaseManager::insertTaskRunLog(const TaskRunLog &line)
{
    QSqlQuery q(m_db);
    return runLogged(q,
                     QStringLiteral("INSERT INTO task_run_logs (run_id, timestamp, level, source, message, "
                                    "payload_json, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {line.runId, timeText(line.timestamp), line.level, line.source, line.message,
                      jsonOrNull(line.payload), nowText()},
                     QStringLiteral("Failed to insert task run log: %1"));
}

// The id settles the order of lines within one second, which their timestamps cannot express.
QList<TaskRunLog> MCsDatabaseManager::getTaskRunLogs(const QString &runId, QString *error)
{
    return selectRows(m_db, kLogSelect + QStringLiteral(" WHERE run_id = ? ORDER BY timestamp ASC, id ASC"), {runId},
                      logFromRow, QStringLiteral("Failed to get task run logs: %1"), error);
}

// Both ends are included and compared as text to the second: a line logged at 12:00:05.9 is stored
// as 12:00:05 and is found with 12:00:05 as the upper end. Both bounds are part of the query in
// every case, unlike in getAuditLogs(), which leaves out an invalid one.
QList<TaskRunLog> MCsDatabaseManager::getTaskRunLogsByTimeRange(const QString &runId,
                                                                const QDateTime &from,
                                                                const QDateTime &to, QString *error)
{
    return selectRows(m_db,
                      kLogSelect
                          + QStringLiteral(" WHERE run_id = ? AND timestamp >= ? AND timestamp <= ? "
                                           "ORDER BY timestamp ASC, id ASC"),
                      {runId, timeText(from), timeText(to)}, logFromRow,
                      QStringLiteral("Failed to get task run logs by time range: %1"), error);
}

// Deletes without keeping a copy; archiveOldLogs() is the variant that writes the lines to a file
// first. Age is counted from the insert, not from the line's own timestamp.
bool MCsDatabaseManager::cleanupOldLogs(int retentionDays)
{
    QSqlQuery q(m_db);
    if (!runLogged(q, QStringLiteral("DELETE FROM task_run_logs WHERE created_at < ?"),
                   {daysAgoText(retentionDays)}, QStringLiteral("Failed to cleanup old logs: %1")))
        return false;
    logDebug(QStringLiteral("Cleaned up %1 old log entries").arg(q.numRowsAffected()));
    return true;
}

// Reads, writes the file, then deletes, in that order, so a failed write leaves the rows in the
// database. If only the delete fails, the file stays as well and the next call archives the same
// rows again. Having nothing to archive counts as success.
bool MCsDatabaseManager::archiveOldLogs(int retentionDays, const QString &archivePath)
{
    // Computed once for both the SELECT and the DELETE. A second reading of the clock could give a
    // later cutoff and so cover rows that were not old when they were read.
    const QString cutoff = daysAgoText(retentionDays);

    // Read everything first: the archive file is only made when there is
    // something to put in it, and exactly the rows written get deleted.
    QList<TaskRunLog> lines;
    qint64 lastArchivedId = 0;
    QStringList timestamps;
    {
        QSqlQuery q(m_db);
        if (!runLogged(q, kLogSelect + QStringLiteral(" WHERE created_at < ? ORDER BY timestamp ASC, id ASC"),
                       {cutoff}, QStringLiteral("Failed to query old logs for archiving: %1")))
            return false;
        while (q.next()) {
            lines.append(logFromRow(q));
            // The line keeps the timestamp exactly as stored.
            timestamps.append(q.value(2).toString());
            // The rows arrive by timestamp, not by id, so the highest id need not come last: ids
            // read as 7, 3, 5 have to give 7.
            lastArchivedId = qMax(lastArchivedId, q.value(0).toLongLong());
        }
    }
    if (lines.isEmpty()) {
        logDebug(QStringLiteral("No old logs to archive"));
        return true;
    }

    // Nothing may be deleted before this returns a path, since the path is the sign that the file
    // is safely on disk.
    const QString filePath = MCsDatabaseFiles::writeLogArchive(archivePath, lines, timestamps);
    if (filePath.isEmpty())
        return false;

    QSqlQuery q(m_db);
    // The id bound leaves out rows with a higher id than any read above, even if their created_at
    // lies before the same cutoff.
    if (!runLogged(q, QStringLiteral("DELETE FROM task_run_logs WHERE created_at < ? AND id <= ?"),
                   {cutoff, lastArchivedId},
                   QStringLiteral("Failed to delete archived logs from database: %1")))
        return false;
    logDebug(QStringLiteral("Archived %1 log entries to: %2").arg(lines.size()).arg(filePath));
    return true;
}

// ===========================================================================
// Audit trail
// ===========================================================================

bool MCsDatabaseManager::insertAuditLog(const AuditLog &entry)
{
    // An action on no task (an unknown id) or on a task stored without a
    // type has no type to record, yet is audited all the same: the column
    // (NOT NULL in every store) takes the empty text. It reads back as the
    // empty type, and only a query for all types lists such entries.
    QSqlQuery q(m_db);
    // The entry's own id and createdAt are not used; the time is taken here. An entry without an
    // operator is recorded as "system".
    return runLogged(q,
                     QStringLiteral("INSERT INTO audit_logs (action, task_type, entity_id, entity_name, "
                                    "operator, details_json, created_at, result, message) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {textNotNull(entry.action), textNotNull(entry.taskType), textOrNull(entry.entityId),
                      textOrNull(entry.entityName),
                      entry.operatorName.isEmpty() ? QStringLiteral("system") : entry.operatorName,
                      jsonOrNull(entry.details), nowText(), entry.result ? 1 : 0,
                      textOrNull(entry.message)},
                     QStringLiteral("Failed to insert audit log: %1"));
}

// Builds the query from whichever filters are set and adds each value right after its condition,
// so the markers match. An empty type means all types, and an invalid from or to leaves that end
// of the range open; bounds that are given are inclusive.
QList<AuditLog> MCsDatabaseManager::getAuditLogs(const QString &taskType, int limit, bool ascending,
                                                 const QDateTime &from, const QDateTime &to, QString *error)
{
    QString sql = kAuditSelect;
    QVariantList values;
    if (!isAllTaskTypes(taskType)) {
        sql += QStringLiteral(" AND task_type = ?");
        values << taskType;
    }
    if (from.isValid()) {
        sql += QStringLiteral(" AND created_at >= ?");
        values << timeText(from);
    }
    if (to.isValid()) {
        sql += QStringLiteral(" AND created_at <= ?");
        values << timeText(to);
    }
    // Entries of the same second keep the order they were written in.
    sql += ascending ? QStringLiteral(" ORDER BY created_at ASC, id ASC") : QStringLiteral(" ORDER BY created_at DESC, id DESC");
    // The limit applies after sorting, so the direction decides which entries are returned, not
    // just their order: of entries 1 to 5 with a limit of 2, descending gives 5 and 4, ascending
    // gives 1 and 2.
    sql += QStringLiteral(" LIMIT ?");
    values << limit;
    return selectRows(m_db, sql, values, auditFromRow, QStringLiteral("Failed to get audit logs: %1"), error);
}

// Has its own retention period, separate from that of the run logs, and uses the same strict
// "older than" test on created_at.
bool MCsDatabaseManager::cleanupOldAuditLogs(int retentionDays)
{
    QSqlQuery q(m_db);
    if (!runLogged(q, QStringLiteral("DELETE FROM audit_logs WHERE created_at < ?"),
                   {daysAgoText(retentionDays)}, QStringLiteral("Failed to cleanup old audit logs: %1")))
        return false;
    logDebug(QStringLiteral("Cleaned up %1 old audit log entries").arg(q.numRowsAffected()));
    return true;
}

// ===========================================================================
// Backup, restore, integrity
// ===========================================================================

bool MCsDatabaseManager::verifyIntegrity(QString *errorMessage)
{
    QString ignored;
    return MCsDatabaseFiles::checkIntegrity(m_db, errorMessage ? errorMessage : &ignored);
}

bool MCsDatabaseManager::backupDatabase(const QString &targetPath, QString *errorMessage,
                                        const MCsDatabaseFiles::Yield &yield)
{
    QString ignored;
    QString &error = errorMessage ? *errorMessage : ignored;
    // Gives the caller a plain reason at once when initialize() has not succeeded or the
    // connection has been closed.
    if (!m_db.isOpen()) {
        error = QStringLiteral("Database is not open");
        return false;
    }
    return MCsDatabaseFiles::backup(m_db, m_databasePath, targetPath, &error, yield);
}

// Supplies the store's own path, so callers can ask about a path without knowing where the
// database lies.
bool MCsDatabaseManager::isStoreFile(const QString &path) const
{
    return MCsDatabaseFiles::isStoreFile(m_databasePath, path);
}

bool MCsDatabaseManager::restoreDatabase(const QString &backupPath, QString *errorMessage,
                                         const MCsDatabaseFiles::Yield &yield,
                                         const std::function<void()> &beforeSwap)
{
    QString ignored;
    // The order is fixed by the struct: close, reopen, prove. Reopening uses FileOrigin::Restored,
    // so a file without tables is refused instead of being turned into a new, empty store. The
    // third function captures nothing because it runs on a worker thread, where m_db must not be
    // used.
    const MCsDatabaseFiles::Connection connection{
        [this] { closeConnection(); },
        [this](QString *reason) { return openAndPrepare(FileOrigin::Restored, reason); },
        [](const QString &stagedPath, QString *reason) { return proveRestorable(stagedPath, reason); }};
    // m_db is passed by reference and the functions above close and open that same object without
    // registering a new one, so the restore can go on using it for its check after the swap.
    return MCsDatabaseFiles::restore(m_db, m_databasePath, backupPath, connection,
                                     errorMessage ? errorMessage : &ignored, yield, beforeSwap);
}

} // namespace Scheduler
