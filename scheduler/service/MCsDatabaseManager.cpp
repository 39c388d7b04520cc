#include "scheduler/service/MCsDatabaseManager.h"

#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsSecurityUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Scheduler {

namespace {

const QString kLogSource = QStringLiteral("DatabaseManager");
const QString kDefaultConnection = QLatin1String(QSqlDatabase::defaultConnection);
const QString kBackupVerifyConnection = QStringLiteral("backup_verify");
const QString kRestoreVerifyConnection = QStringLiteral("backup_restore_verify");
// SQLite keeps the undo record of an unfinished transaction in this file
// beside the database; a half-made new database takes it along when removed.
const QString kJournalSuffix = QStringLiteral("-journal");
// The restored file is staged beside the live one so the final swap is one
// rename within a folder.
const QString kRestoreStagingSuffix = QStringLiteral(".restoring");
const QString kArchiveFileTemplate = QStringLiteral("task_run_logs_archive_%1.txt");
const QString kArchiveTimeFormat = QStringLiteral("yyyyMMdd_HHmmss");
// The text SQLite itself writes with datetime('now'): UTC with a space.
const QString kSqliteTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr qint64 kCopyChunkSize = 1 << 20;
constexpr int kMaxTreeWalk = 10;
constexpr int kMaxGroupDepthForParent = 2;

void logDebug(const QString &message) { Logger::instance().debug(kLogSource, message); }
void logWarn(const QString &message) { Logger::instance().warn(kLogSource, message); }
void logError(const QString &message) { Logger::instance().error(kLogSource, message); }

// ---- value encoding -------------------------------------------------------

QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }

QVariant textOrNull(const QString &value) { return value.isEmpty() ? nullText() : QVariant(value); }

// ISO 8601 to the second; local times carry no suffix, others their offset.
QString timeText(const QDateTime &value)
{
    return value.isValid() ? value.toString(Qt::ISODate) : QString();
}

QVariant timeOrNull(const QDateTime &value)
{
    const QString text = timeText(value);
    return text.isEmpty() ? nullText() : QVariant(text);
}

QString nowText() { return timeText(QDateTime::currentDateTime()); }

QString daysAgoText(int days) { return timeText(QDateTime::currentDateTime().addDays(-days)); }

QDateTime timeFromColumn(const QVariant &value)
{
    if (value.isNull())
        return QDateTime();
    const QString text = value.toString();
    if (text.isEmpty())
        return QDateTime();
    if (text.size() == kSqliteTimeFormat.size() && text.at(10) == QLatin1Char(' ')) {
        QDateTime utc = QDateTime::fromString(text, kSqliteTimeFormat);
        utc.setTimeSpec(Qt::UTC);
        return utc;
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

QString jsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QVariant jsonOrNull(const QJsonObject &object)
{
    return object.isEmpty() ? nullText() : QVariant(jsonText(object));
}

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

bool isUngroupedSelector(const QString &groupId)
{
    return groupId.isEmpty() || groupId == QLatin1String(MCsDatabaseManager::kUngroupedGroupId);
}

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
const QString kTaskSelect = QStringLiteral("SELECT ") + kTaskColumns + QStringLiteral(" FROM tasks");

const QString kGroupSelect = QStringLiteral(
    "SELECT id, name, description, color, parent_id, task_type, display_order, created_at, "
    "updated_at FROM task_groups");

const QString kRunSelect = QStringLiteral(
    "SELECT run_id, task_id, status, start_at, end_at, exit_code, error_message, "
    "output_meta_json, created_at FROM task_runs");

const QString kLogSelect = QStringLiteral(
    "SELECT id, run_id, timestamp, level, source, message, payload_json, created_at "
    "FROM task_run_logs");

const QString kAuditSelect = QStringLiteral(
    "SELECT id, action, task_type, entity_id, entity_name, operator, details_json, created_at, "
    "result, message FROM audit_logs WHERE 1=1");

Task taskFromRow(const QSqlQuery &q)
{
    Task task;
    task.id = q.value(0).toString();
    task.name = q.value(1).toString();
    task.programName = q.value(2).toString();
    task.targetProgram = q.value(3).toString();
    task.type = q.value(4).toString();
    task.enabled = q.value(5).toInt() != 0;
    task.groupId = q.value(6).toString();
    task.scheduleMode = q.value(7).toString();
    task.scheduleCron = q.value(8).toString();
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

// The 16 written task values from name to params_json, in column order.
QVariantList taskValues(const Task &task)
{
    return {task.name,
            task.programName,
            task.targetProgram,
            task.type,
            task.enabled ? 1 : 0,
            groupReference(task.groupId),
            task.scheduleMode,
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

// Every row a statement yields, read by fromRow; empty (and logged with
// failure, whose %1 gets the driver's text) when the statement fails.
template <typename FromRow>
auto selectRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                FromRow fromRow, const QString &failure) -> QList<decltype(fromRow(QSqlQuery()))>
{
    QList<decltype(fromRow(QSqlQuery()))> rows;
    QSqlQuery q(db);
    if (!runLogged(q, sql, values, failure))
        return rows;
    while (q.next())
        rows.append(fromRow(q));
    return rows;
}

// The first row a statement yields, read by fromRow; an empty record when
// there is none or (logged as in selectRows) the statement fails.
template <typename FromRow>
auto selectOne(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
               FromRow fromRow, const QString &failure) -> decltype(fromRow(QSqlQuery()))
{
    QSqlQuery q(db);
    if (!runLogged(q, sql, values, failure) || !q.next())
        return {};
    return fromRow(q);
}

// The single number a COUNT(*) statement yields; 0 when it fails (logged as
// in selectRows).
int selectCount(const QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &failure)
{
    QSqlQuery q(db);
    if (!runLogged(q, sql, values, failure))
        return 0;
    return q.next() ? q.value(0).toInt() : 0;
}

QString groupTaskTypeClause(const QString &taskType, QVariantList *values)
{
    if (MCsDatabaseManager::isAllTaskTypes(taskType))
        return QString();
    values->append(taskType);
    return QStringLiteral(" AND (task_type = ? OR id = 'ungrouped')");
}

// ---- schema ---------------------------------------------------------------

const char *const kCreateSchemaVersion =
    "CREATE TABLE schema_version (version INTEGER PRIMARY KEY, applied_at TEXT NOT NULL)";

const char *const kCreateTaskGroups =
    "CREATE TABLE task_groups (id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT, "
    "color TEXT NOT NULL DEFAULT '#3498db', parent_id TEXT, task_type TEXT, "
    "display_order INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL, "
    "updated_at TEXT NOT NULL, "
    "FOREIGN KEY (parent_id) REFERENCES task_groups(id) ON DELETE CASCADE)";

const char *const kCreateTaskGroupsWithoutType =
    "CREATE TABLE task_groups (id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT, "
    "color TEXT NOT NULL DEFAULT '#3498db', parent_id TEXT, "
    "display_order INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL, "
    "updated_at TEXT NOT NULL, "
    "FOREIGN KEY (parent_id) REFERENCES task_groups(id) ON DELETE CASCADE)";

const char *const kIndexGroupsParent =
    "CREATE INDEX idx_task_groups_parent_id ON task_groups(parent_id)";
const char *const kIndexGroupsOrder =
    "CREATE INDEX idx_task_groups_display_order ON task_groups(display_order)";
const char *const kIndexGroupsType =
    "CREATE INDEX idx_task_groups_task_type ON task_groups(task_type)";

const char *const kInsertUngrouped =
    "INSERT INTO task_groups (id, name, description, color, parent_id, task_type, display_order, "
    "created_at, updated_at) VALUES ('ungrouped', 'Ungrouped', 'Tasks not assigned to any group', "
    "'#95a5a6', NULL, NULL, 0, datetime('now'), datetime('now'))";

const char *const kInsertUngroupedWithoutType =
    "INSERT INTO task_groups (id, name, description, color, parent_id, display_order, "
    "created_at, updated_at) VALUES ('ungrouped', 'Ungrouped', 'Tasks not assigned to any group', "
    "'#95a5a6', NULL, 0, datetime('now'), datetime('now'))";

const char *const kCreateTasks =
    "CREATE TABLE tasks (id TEXT PRIMARY KEY, name TEXT NOT NULL, program_name TEXT NOT NULL, "
    "target_program TEXT NOT NULL, type TEXT NOT NULL, enabled INTEGER NOT NULL DEFAULT 1, "
    "group_id TEXT, schedule_mode TEXT NOT NULL, schedule_cron TEXT, "
    "schedule_interval_sec INTEGER, schedule_start_at TEXT, "
    "policy_timeout_sec INTEGER DEFAULT 0, policy_retry_count INTEGER DEFAULT 0, "
    "policy_retry_backoff_sec INTEGER DEFAULT 60, policy_concurrency TEXT DEFAULT 'skip', "
    "policy_max_history INTEGER DEFAULT 100, params_json TEXT, created_at TEXT NOT NULL, "
    "updated_at TEXT NOT NULL, "
    "FOREIGN KEY (group_id) REFERENCES task_groups(id) ON DELETE SET NULL)";

const char *const kIndexTasksType = "CREATE INDEX idx_tasks_type ON tasks(type)";
const char *const kIndexTasksEnabled = "CREATE INDEX idx_tasks_enabled ON tasks(enabled)";
const char *const kIndexTasksGroup = "CREATE INDEX idx_tasks_group_id ON tasks(group_id)";
const char *const kIndexTasksMode = "CREATE INDEX idx_tasks_schedule_mode ON tasks(schedule_mode)";

const char *const kCreateTaskRuns =
    "CREATE TABLE task_runs (run_id TEXT PRIMARY KEY, task_id TEXT NOT NULL, "
    "status TEXT NOT NULL, start_at TEXT NOT NULL, end_at TEXT, exit_code INTEGER, "
    "error_message TEXT, output_meta_json TEXT, created_at TEXT NOT NULL, "
    "FOREIGN KEY (task_id) REFERENCES tasks(id) ON DELETE CASCADE)";

const char *const kIndexRunsTask = "CREATE INDEX idx_task_runs_task_id ON task_runs(task_id)";
const char *const kIndexRunsStatus = "CREATE INDEX idx_task_runs_status ON task_runs(status)";
const char *const kIndexRunsStart = "CREATE INDEX idx_task_runs_start_at ON task_runs(start_at)";

const char *const kCreateTaskRunLogs =
    "CREATE TABLE task_run_logs (id INTEGER PRIMARY KEY AUTOINCREMENT, run_id TEXT NOT NULL, "
    "timestamp TEXT NOT NULL, level TEXT NOT NULL, source TEXT NOT NULL, "
    "message TEXT NOT NULL, payload_json TEXT, created_at TEXT NOT NULL, "
    "FOREIGN KEY (run_id) REFERENCES task_runs(run_id) ON DELETE CASCADE)";

const char *const kIndexLogsRun = "CREATE INDEX idx_task_run_logs_run_id ON task_run_logs(run_id)";
const char *const kIndexLogsTime =
    "CREATE INDEX idx_task_run_logs_timestamp ON task_run_logs(timestamp)";
const char *const kIndexLogsLevel = "CREATE INDEX idx_task_run_logs_level ON task_run_logs(level)";

const char *const kCreateAuditLogs =
    "CREATE TABLE audit_logs (id INTEGER PRIMARY KEY AUTOINCREMENT, action TEXT NOT NULL, "
    "task_type TEXT NOT NULL, entity_id TEXT, entity_name TEXT, "
    "operator TEXT NOT NULL DEFAULT 'system', details_json TEXT, created_at TEXT NOT NULL, "
    "result INTEGER NOT NULL DEFAULT 1, message TEXT)";

const char *const kIndexAuditAction = "CREATE INDEX idx_audit_logs_action ON audit_logs(action)";
const char *const kIndexAuditType = "CREATE INDEX idx_audit_logs_task_type ON audit_logs(task_type)";
const char *const kIndexAuditEntity =
    "CREATE INDEX idx_audit_logs_entity_id ON audit_logs(entity_id)";
const char *const kIndexAuditCreated =
    "CREATE INDEX idx_audit_logs_created_at ON audit_logs(created_at)";

// Files from before version 2 get the same reference a new file has, so a
// deleted group never leaves its tasks pointing at nothing.
const char *const kAddGroupIdColumn =
    "ALTER TABLE tasks ADD COLUMN group_id TEXT REFERENCES task_groups(id) ON DELETE SET NULL";
const char *const kAddProgramNameColumn =
    "ALTER TABLE tasks ADD COLUMN program_name TEXT NOT NULL DEFAULT ''";
const char *const kAddTargetProgramColumn =
    "ALTER TABLE tasks ADD COLUMN target_program TEXT NOT NULL DEFAULT ''";
const char *const kAddScheduleModeColumn =
    "ALTER TABLE tasks ADD COLUMN schedule_mode TEXT NOT NULL DEFAULT 'SpecifiedTime'";
const char *const kAddGroupTaskTypeColumn = "ALTER TABLE task_groups ADD COLUMN task_type TEXT";

const char *const kFailedSchemaVersionTable = "Failed to create schema_version table: %1";
const char *const kFailedGroupsTable = "Failed to create task_groups table: %1";
const char *const kFailedDefaultGroup = "Failed to insert default group: %1";
const char *const kFailedUpdateVersion = "Failed to update schema version: %1";
const char *const kFailedGroupIdColumn = "Failed to add group_id column: %1";
const char *const kFailedProgramNameColumn = "Failed to add program_name column: %1";
const char *const kFailedTargetProgramColumn = "Failed to add target_program column: %1";
const char *const kFailedScheduleModeColumn = "Failed to add schedule_mode column: %1";
const char *const kStartFailure = "Failed to start transaction";
const char *const kCommitFailure = "Failed to commit transaction";

// ---- files ----------------------------------------------------------------

// Copies a file so that the copy is complete and on disk before it appears
// under its name (written beside it, flushed, then renamed into place).
bool copyFileDurably(const QString &from, const QString &to, QString *error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return false;
    }
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) {
        *error = target.errorString();
        return false;
    }
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kCopyChunkSize);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            *error = source.errorString();
            target.cancelWriting();
            return false;
        }
        if (target.write(chunk) != chunk.size()) {
            *error = target.errorString();
            target.cancelWriting();
            return false;
        }
    }
    if (!target.commit()) {
        *error = target.errorString();
        return false;
    }
    return true;
}

// One rename that replaces the target: readers see the old file or the new
// one, never a mixture and never no file at all.
bool replaceFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void removeDatabaseFiles(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + kJournalSuffix);
}

// Runs integrity_check on a file through a connection of its own, which is
// always gone again when this returns.
bool checkFileIntegrity(const QString &connectionName, const QString &path,
                        const QString &openFailure, const QString &checkFailure,
                        const QString &unsoundFailure, QString *error)
{
    bool sound = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        if (!db.open()) {
            *error = openFailure.arg(db.lastError().text());
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
                *error = checkFailure.arg(errorText(q));
            } else if (q.next() && q.value(0).toString() != QLatin1String("ok")) {
                *error = unsoundFailure.arg(q.value(0).toString());
            } else {
                sound = true;
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return sound;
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

MCsDatabaseManager::~MCsDatabaseManager()
{
    const bool registered = m_db.isValid();
    m_db.close();
    m_db = QSqlDatabase();
    // Leaving the entry behind would make the next store in this process
    // replace a connection that still looks in use.
    if (registered)
        QSqlDatabase::removeDatabase(kDefaultConnection);
}

bool MCsDatabaseManager::isAllTaskTypes(const QString &taskType)
{
    return taskType.isEmpty() || taskType == QLatin1String(kAllTaskTypes);
}

bool MCsDatabaseManager::initialize()
{
    const QFileInfo fileInfo(m_databasePath);
    const QDir folder = fileInfo.absoluteDir();
    if (!folder.exists()) {
        if (!QDir().mkpath(folder.absolutePath())) {
            logError(QStringLiteral("Failed to create database directory: %1").arg(folder.absolutePath()));
            return false;
        }
        // A folder made for the store holds nothing anyone else should read.
        MCsSecurityUtils::setOwnerOnlyDirectoryPermissions(folder.absolutePath());
    }

    const bool existed = QFileInfo::exists(m_databasePath);
    if (!existed) {
        // Create the file private from its first byte rather than fixing its
        // mode after SQLite made it readable to others.
        QFile file(m_databasePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            logError(QStringLiteral("Failed to open database: %1").arg(file.errorString()));
            return false;
        }
        file.close();
    }

    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    m_db.setDatabaseName(m_databasePath);
    if (!openAndPrepare(!existed)) {
        if (!existed)
            removeDatabaseFiles(m_databasePath);
        return false;
    }
    return true;
}

bool MCsDatabaseManager::openAndPrepare(bool isNewFile, QString *reason)
{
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
            pragma.finish();
            closeConnection();
            return false;
        }
    }

    if (isNewFile) {
        logDebug(QStringLiteral("Creating new database schema"));
        if (!createTables()) {
            failure = QStringLiteral("Failed to create tables");
            logError(failure);
            closeConnection();
            return false;
        }
    } else {
        logDebug(QStringLiteral("Checking database schema version"));
        if (!migrateSchema()) {
            failure = QStringLiteral("Failed to migrate schema");
            logError(failure);
            closeConnection();
            return false;
        }
    }

    if (!MCsSecurityUtils::setOwnerOnlyPermissions(m_databasePath))
        logWarn(QStringLiteral("Failed to set database file permissions to 0600"));
    return true;
}

void MCsDatabaseManager::closeConnection()
{
    if (m_db.isOpen())
        m_db.close();
}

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

bool MCsDatabaseManager::runSchemaStep(const QList<SchemaStatement> &statements,
                                       const char *startFailure, const char *commitFailure,
                                       const char *successMessage)
{
    if (!m_db.transaction()) {
        logError(QLatin1String(startFailure));
        return false;
    }
    for (const SchemaStatement &statement : statements) {
        QSqlQuery q(m_db);
        const bool ok = q.exec(QLatin1String(statement.sql));
        if (ok || !statement.failureMessage)
            continue; // a missing index slows lists down but loses nothing
        logError(QLatin1String(statement.failureMessage).arg(errorText(q)));
        q.finish();
        m_db.rollback();
        return false;
    }
    if (!m_db.commit()) {
        logError(QLatin1String(commitFailure));
        m_db.rollback();
        return false;
    }
    logDebug(QLatin1String(successMessage));
    return true;
}

bool MCsDatabaseManager::createTables()
{
    return runSchemaStep(
        {
            {kCreateSchemaVersion, kFailedSchemaVersionTable},
            {kCreateTaskGroups, kFailedGroupsTable},
            {kIndexGroupsParent, nullptr},
            {kIndexGroupsOrder, nullptr},
            {kIndexGroupsType, nullptr},
            {kInsertUngrouped, kFailedDefaultGroup},
            {kCreateTasks, "Failed to create tasks table: %1"},
            {kIndexTasksType, nullptr},
            {kIndexTasksEnabled, nullptr},
            {kIndexTasksGroup, nullptr},
            {kIndexTasksMode, nullptr},
            {kCreateTaskRuns, "Failed to create task_runs table: %1"},
            {kIndexRunsTask, nullptr},
            {kIndexRunsStatus, nullptr},
            {kIndexRunsStart, nullptr},
            {kCreateTaskRunLogs, "Failed to create task_run_logs table: %1"},
            {kIndexLogsRun, nullptr},
            {kIndexLogsTime, nullptr},
            {kIndexLogsLevel, nullptr},
            {kCreateAuditLogs, "Failed to create audit_logs table: %1"},
            {kIndexAuditAction, nullptr},
            {kIndexAuditType, nullptr},
            {kIndexAuditEntity, nullptr},
            {kIndexAuditCreated, nullptr},
            {"INSERT INTO schema_version (version, applied_at) VALUES (5, datetime('now'))",
             "Failed to insert schema version: %1"},
        },
        kStartFailure, kCommitFailure, "Database tables created successfully (V5)");
}

bool MCsDatabaseManager::migrateSchema()
{
    bool hasVersionTable = false;
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type='table' AND name='schema_version'"))) {
            logError(QStringLiteral("Failed to query schema_version table: %1").arg(errorText(q)));
            return false;
        }
        hasVersionTable = q.next();
    }
    bool migrated = false;
    if (!hasVersionTable) {
        logDebug(QStringLiteral("Migrating from version 1 to version 3"));
        if (!migrateFromV1ToV3())
            return false;
        migrated = true;
    }

    int version = 0;
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT MAX(version) FROM schema_version"))) {
            logError(QStringLiteral("Failed to get schema version: %1").arg(errorText(q)));
            return false;
        }
        if (q.next())
            version = q.value(0).toInt();
    }
    logDebug(QStringLiteral("Current schema version: %1").arg(version));

    struct Step
    {
        int target;
        const char *announcement;
        bool (MCsDatabaseManager::*migrate)();
    };
    const Step steps[] = {
        {2, "Migrating to version 2", &MCsDatabaseManager::migrateToV2},
        {3, "Migrating to version 3", &MCsDatabaseManager::migrateToV3},
        {4, "Migrating to version 4", &MCsDatabaseManager::migrateToV4},
        {5, "Migrating to version 5", &MCsDatabaseManager::migrateToV5},
    };
    for (const Step &step : steps) {
        if (version >= step.target)
            continue;
        logDebug(QLatin1String(step.announcement));
        if (!(this->*step.migrate)())
            return false;
        migrated = true;
    }
    logDebug(QStringLiteral("Schema is up to date at version %1").arg(migrated ? kSchemaVersion : version));
    return true;
}

bool MCsDatabaseManager::migrateFromV1ToV3()
{
    return runSchemaStep(
        {
            {kCreateSchemaVersion, kFailedSchemaVersionTable},
            {kCreateTaskGroupsWithoutType, kFailedGroupsTable},
            {kIndexGroupsParent, nullptr},
            {kIndexGroupsOrder, nullptr},
            {kInsertUngroupedWithoutType, kFailedDefaultGroup},
            {kAddGroupIdColumn, kFailedGroupIdColumn},
            {kIndexTasksGroup, nullptr},
            {kAddProgramNameColumn, kFailedProgramNameColumn},
            {kAddTargetProgramColumn, kFailedTargetProgramColumn},
            {kAddScheduleModeColumn, kFailedScheduleModeColumn},
            {kIndexTasksMode, nullptr},
            {"INSERT INTO schema_version (version, applied_at) VALUES (3, datetime('now'))",
             kFailedUpdateVersion},
        },
        kStartFailure, kCommitFailure, "Successfully migrated database from version 1 to version 3");
}

bool MCsDatabaseManager::migrateToV2()
{
    return runSchemaStep(
        {
            {kCreateTaskGroupsWithoutType, kFailedGroupsTable},
            {kIndexGroupsParent, nullptr},
            {kIndexGroupsOrder, nullptr},
            {kInsertUngroupedWithoutType, kFailedDefaultGroup},
            {kAddGroupIdColumn, kFailedGroupIdColumn},
            {kIndexTasksGroup, nullptr},
            {"INSERT INTO schema_version (version, applied_at) VALUES (2, datetime('now'))",
             kFailedUpdateVersion},
        },
        kStartFailure, kCommitFailure, "Successfully migrated database to version 2");
}

bool MCsDatabaseManager::migrateToV3()
{
    return runSchemaStep(
        {
            {kAddProgramNameColumn, kFailedProgramNameColumn},
            {kAddTargetProgramColumn, kFailedTargetProgramColumn},
            {kAddScheduleModeColumn, kFailedScheduleModeColumn},
            {kIndexTasksMode, nullptr},
            {"INSERT INTO schema_version (version, applied_at) VALUES (3, datetime('now'))",
             kFailedUpdateVersion},
        },
        kStartFailure, kCommitFailure, "Successfully migrated database to version 3");
}

bool MCsDatabaseManager::migrateToV4()
{
    return runSchemaStep(
        {
            {kAddGroupTaskTypeColumn, "Failed to add task_type column: %1"},
            {kIndexGroupsType, nullptr},
            {"INSERT INTO schema_version (version, applied_at) VALUES (4, datetime('now'))",
             kFailedUpdateVersion},
        },
        "Failed to start transaction for V4 migration", "Failed to commit V4 migration",
        "Successfully migrated database to version 4 (added task_type to task_groups)");
}

bool MCsDatabaseManager::migrateToV5()
{
    return runSchemaStep(
        {
            {kCreateAuditLogs, "Failed to create audit_logs table: %1"},
            {kIndexAuditAction, nullptr},
            {kIndexAuditType, nullptr},
            {kIndexAuditEntity, nullptr},
            {kIndexAuditCreated, nullptr},
            {"INSERT INTO schema_version (version, applied_at) VALUES (5, datetime('now'))",
             kFailedUpdateVersion},
        },
        "Failed to start transaction for V5 migration", "Failed to commit V5 migration",
        "Successfully migrated database to version 5");
}

// ===========================================================================
// Tasks
// ===========================================================================

QString MCsDatabaseManager::createTask(const Task &task)
{
    const QString id = task.id.isEmpty() ? newId() : task.id;
    const QString now = nowText();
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

bool MCsDatabaseManager::deleteTask(const QString &taskId)
{
    QSqlQuery q(m_db);
    if (!runLogged(q, QStringLiteral("DELETE FROM tasks WHERE id = ?"), {taskId},
                   QStringLiteral("Failed to delete task: %1")))
        return false;
    logDebug(QStringLiteral("Task deleted successfully: %1").arg(taskId));
    return true;
}

Task MCsDatabaseManager::getTask(const QString &taskId)
{
    return selectOne(m_db, kTaskSelect + QStringLiteral(" WHERE id = ?"), {taskId}, taskFromRow,
                     QStringLiteral("Failed to get task: %1"));
}

QList<Task> MCsDatabaseManager::getAllTasks(const QString &taskType)
{
    if (isAllTaskTypes(taskType))
        return selectRows(m_db, kTaskSelect + QStringLiteral(" ORDER BY created_at DESC"), {}, taskFromRow,
                          QStringLiteral("Failed to get all tasks: %1"));
    return selectRows(m_db, kTaskSelect + QStringLiteral(" WHERE type = ? ORDER BY created_at DESC"),
                      {taskType}, taskFromRow, QStringLiteral("Failed to get tasks by type: %1"));
}

QList<Task> MCsDatabaseManager::getTasksByType(const QString &taskType)
{
    return getAllTasks(taskType);
}

int MCsDatabaseManager::getTaskCount(const QString &taskType)
{
    if (!isAllTaskTypes(taskType))
        return getTaskCountByType(taskType);
    return selectCount(m_db, QStringLiteral("SELECT COUNT(*) FROM tasks"), {},
                       QStringLiteral("Failed to get task count: %1"));
}

int MCsDatabaseManager::getTaskCountByType(const QString &taskType)
{
    if (isAllTaskTypes(taskType))
        return getTaskCount(QString());
    return selectCount(m_db, QStringLiteral("SELECT COUNT(*) FROM tasks WHERE type = ?"), {taskType},
                       QStringLiteral("Failed to get task count by type: %1"));
}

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

bool MCsDatabaseManager::updateGroup(const TaskGroup &group)
{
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
    auto fail = [this](const QString &message) {
        logError(message);
        m_db.rollback();
        return false;
    };

    if (!deleteChildGroups) {
        const TaskGroup group = getGroup(groupId);
        QSqlQuery q(m_db);
        if (!run(q, QStringLiteral("UPDATE task_groups SET parent_id = ? WHERE parent_id = ?"),
                 {textOrNull(group.parentId), groupId}))
            return fail(QStringLiteral("Failed to move child groups: %1").arg(errorText(q)));
    }

    // Take the tasks out of every group that is about to go, before the rows
    // go: files migrated from old versions may lack the reference that would
    // otherwise clear them.
    {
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

TaskGroup MCsDatabaseManager::getGroup(const QString &groupId)
{
    return selectOne(m_db, kGroupSelect + QStringLiteral(" WHERE id = ?"), {groupId}, groupFromRow,
                     QStringLiteral("Failed to get group: %1"));
}

namespace {
QList<TaskGroup> listGroups(const QSqlDatabase &db, const QString &where, QVariantList values,
                            const QString &taskType, const QString &failure)
{
    const QString typeClause = groupTaskTypeClause(taskType, &values);
    return selectRows(db, kGroupSelect + where + typeClause + QStringLiteral(" ORDER BY display_order, name"),
                      values, groupFromRow, failure);
}
} // namespace

QList<TaskGroup> MCsDatabaseManager::getAllGroups(const QString &taskType)
{
    return listGroups(m_db, QStringLiteral(" WHERE 1=1"), {}, taskType,
                      QStringLiteral("Failed to get all groups: %1"));
}

QList<TaskGroup> MCsDatabaseManager::getTopLevelGroups(const QString &taskType)
{
    return listGroups(m_db, QStringLiteral(" WHERE parent_id IS NULL"), {}, taskType,
                      QStringLiteral("Failed to get top-level groups: %1"));
}

QList<TaskGroup> MCsDatabaseManager::getChildGroups(const QString &parentId, const QString &taskType)
{
    return listGroups(m_db, QStringLiteral(" WHERE parent_id = ?"), {parentId}, taskType,
                      QStringLiteral("Failed to get child groups: %1"));
}

int MCsDatabaseManager::getGroupDepth(const QString &groupId)
{
    if (groupId.isEmpty())
        return 0;
    const TaskGroup group = getGroup(groupId);
    if (group.id.isEmpty())
        return 0;
    if (group.parentId.isEmpty())
        return 1;
    int depth = 1;
    QString current = group.parentId;
    for (;;) {
        const TaskGroup parent = getGroup(current);
        if (parent.id.isEmpty())
            break;
        ++depth;
        current = parent.parentId;
        if (depth > kMaxTreeWalk) {
            logWarn(QStringLiteral("Group depth exceeds 10, possible circular reference"));
            break;
        }
        if (current.isEmpty())
            break;
    }
    return depth;
}

bool MCsDatabaseManager::isGroupDescendant(const QString &groupId, const QString &candidateId)
{
    if (groupId.isEmpty() || candidateId.isEmpty())
        return false;
    if (groupId == candidateId)
        return true;
    QString current = candidateId;
    int steps = 0;
    for (;;) {
        const TaskGroup group = getGroup(current);
        if (group.id.isEmpty())
            return false;
        if (group.parentId == groupId)
            return true;
        current = group.parentId;
        if (++steps > kMaxTreeWalk) {
            logWarn(QStringLiteral("Ancestor check exceeded 10 iterations, possible circular reference"));
            return false;
        }
        if (current.isEmpty())
            return false;
    }
}

bool MCsDatabaseManager::moveGroup(const QString &groupId, const QString &newParentId)
{
    if (groupId == QLatin1String(kUngroupedGroupId)) {
        logError(QStringLiteral("Cannot move the 'ungrouped' group"));
        return false;
    }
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

bool MCsDatabaseManager::batchMoveTasksToGroup(const QStringList &taskIds, const QString &groupId)
{
    if (taskIds.isEmpty())
        return true;
    if (!m_db.transaction()) {
        logError(QLatin1String(kStartFailure));
        return false;
    }
    const QString now = nowText();
    for (const QString &taskId : taskIds) {
        QSqlQuery q(m_db);
        if (!run(q, QStringLiteral("SELECT id FROM tasks WHERE id = ?"), {taskId}) || !q.next()) {
            logError(QStringLiteral("Task not found: %1").arg(taskId));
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

int MCsDatabaseManager::getTaskCountByGroup(const QString &groupId, const QString &taskType)
{
    QString sql;
    QVariantList values;
    if (isUngroupedSelector(groupId)) {
        sql = QStringLiteral("SELECT COUNT(*) FROM tasks WHERE (group_id IS NULL OR group_id = '')");
    } else {
        sql = QStringLiteral("SELECT COUNT(*) FROM tasks WHERE group_id = ?");
        values << groupId;
    }
    if (!isAllTaskTypes(taskType)) {
        sql += QStringLiteral(" AND type = ?");
        values << taskType;
    }
    return selectCount(m_db, sql, values, QStringLiteral("Failed to get task count by group: %1"));
}

QList<Task> MCsDatabaseManager::getTasksByGroup(const QString &groupId, const QString &taskType)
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
    return selectRows(m_db, sql, values, taskFromRow, QStringLiteral("Failed to get tasks by group: %1"));
}

// ===========================================================================
// Runs and run logs
// ===========================================================================

QString MCsDatabaseManager::createTaskRun(const TaskRun &taskRun)
{
    const QString runId = taskRun.runId.isEmpty() ? newId() : taskRun.runId;
    QSqlQuery q(m_db);
    if (!runLogged(q,
                   QStringLiteral("INSERT INTO task_runs (run_id, task_id, status, start_at, end_at, "
                                  "exit_code, error_message, output_meta_json, created_at) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {runId, taskRun.taskId, taskRun.status, timeText(taskRun.startAt),
                    timeOrNull(taskRun.endAt), taskRun.exitCode, textOrNull(taskRun.errorMessage),
                    jsonOrNull(taskRun.outputMeta), nowText()},
                   QStringLiteral("Failed to create task run: %1")))
        return QString();
    logDebug(QStringLiteral("Task run created successfully: %1").arg(runId));
    return runId;
}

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

TaskRun MCsDatabaseManager::getTaskRun(const QString &runId)
{
    return selectOne(m_db, kRunSelect + QStringLiteral(" WHERE run_id = ?"), {runId}, runFromRow,
                     QStringLiteral("Failed to get task run: %1"));
}

QList<TaskRun> MCsDatabaseManager::getTaskRuns(const QString &taskId, int limit)
{
    return selectRows(m_db, kRunSelect + QStringLiteral(" WHERE task_id = ? ORDER BY start_at DESC LIMIT ?"),
                      {taskId, limit}, runFromRow, QStringLiteral("Failed to get task runs: %1"));
}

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

QList<TaskRunLog> MCsDatabaseManager::getTaskRunLogs(const QString &runId)
{
    return selectRows(m_db, kLogSelect + QStringLiteral(" WHERE run_id = ? ORDER BY timestamp ASC, id ASC"), {runId},
                      logFromRow, QStringLiteral("Failed to get task run logs: %1"));
}

QList<TaskRunLog> MCsDatabaseManager::getTaskRunLogsByTimeRange(const QString &runId,
                                                                const QDateTime &from,
                                                                const QDateTime &to)
{
    return selectRows(m_db,
                      kLogSelect
                          + QStringLiteral(" WHERE run_id = ? AND timestamp >= ? AND timestamp <= ? "
                                           "ORDER BY timestamp ASC, id ASC"),
                      {runId, timeText(from), timeText(to)}, logFromRow,
                      QStringLiteral("Failed to get task run logs by time range: %1"));
}

bool MCsDatabaseManager::cleanupOldLogs(int retentionDays)
{
    QSqlQuery q(m_db);
    if (!runLogged(q, QStringLiteral("DELETE FROM task_run_logs WHERE created_at < ?"),
                   {daysAgoText(retentionDays)}, QStringLiteral("Failed to cleanup old logs: %1")))
        return false;
    logDebug(QStringLiteral("Cleaned up %1 old log entries").arg(q.numRowsAffected()));
    return true;
}

bool MCsDatabaseManager::archiveOldLogs(int retentionDays, const QString &archivePath)
{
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
            lastArchivedId = qMax(lastArchivedId, q.value(0).toLongLong());
        }
    }
    if (lines.isEmpty()) {
        logDebug(QStringLiteral("No old logs to archive"));
        return true;
    }

    // The archive path names a folder. When it is gone it is made again;
    // a file standing under that name is never written over.
    const QFileInfo folderInfo(archivePath);
    if (folderInfo.exists() && !folderInfo.isDir()) {
        logError(QStringLiteral("Failed to create archive directory: %1").arg(folderInfo.absoluteFilePath()));
        return false;
    }
    if (!folderInfo.exists() && !QDir().mkpath(folderInfo.absoluteFilePath())) {
        logError(QStringLiteral("Failed to create archive directory: %1").arg(folderInfo.absoluteFilePath()));
        return false;
    }
    const QDir folder(folderInfo.absoluteFilePath());
    const QString stamp = QDateTime::currentDateTime().toString(kArchiveTimeFormat);
    QString filePath = folder.filePath(kArchiveFileTemplate.arg(stamp));
    // Two archive runs within one second must not replace each other's file.
    for (int n = 2; QFileInfo::exists(filePath); ++n)
        filePath = folder.filePath(kArchiveFileTemplate.arg(stamp + QLatin1Char('_') + QString::number(n)));

    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        logError(QStringLiteral("Failed to open archive file: %1").arg(file.errorString()));
        return false;
    }
    QByteArray text;
    for (int i = 0; i < lines.size(); ++i) {
        const TaskRunLog &line = lines.at(i);
        text += (timestamps.at(i) + QStringLiteral("\t[") + line.level + QStringLiteral("]\t[")
                 + line.source + QStringLiteral("]\trun:") + line.runId + QLatin1Char('\t')
                 + line.message + QLatin1Char('\n'))
                    .toUtf8();
    }
    // commit() flushes the data to disk and only then gives the file its name.
    if (file.write(text) != text.size() || !file.commit()) {
        logError(QStringLiteral("Failed to open archive file: %1").arg(file.errorString()));
        return false;
    }

    QSqlQuery q(m_db);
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
    QSqlQuery q(m_db);
    return runLogged(q,
                     QStringLiteral("INSERT INTO audit_logs (action, task_type, entity_id, entity_name, "
                                    "operator, details_json, created_at, result, message) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {entry.action, entry.taskType, textOrNull(entry.entityId), textOrNull(entry.entityName),
                      entry.operatorName.isEmpty() ? QStringLiteral("system") : entry.operatorName,
                      jsonOrNull(entry.details), nowText(), entry.result ? 1 : 0,
                      textOrNull(entry.message)},
                     QStringLiteral("Failed to insert audit log: %1"));
}

QList<AuditLog> MCsDatabaseManager::getAuditLogs(const QString &taskType, int limit, bool ascending,
                                                 const QDateTime &from, const QDateTime &to)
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
    sql += ascending ? QStringLiteral(" ORDER BY created_at ASC") : QStringLiteral(" ORDER BY created_at DESC");
    sql += QStringLiteral(" LIMIT ?");
    values << limit;
    return selectRows(m_db, sql, values, auditFromRow, QStringLiteral("Failed to get audit logs: %1"));
}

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
    QString &error = errorMessage ? *errorMessage : ignored;
    if (!m_db.isOpen()) {
        error = QStringLiteral("Database is not open");
        return false;
    }
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
        error = QStringLiteral("Failed to run integrity check: %1").arg(errorText(q));
        return false;
    }
    if (q.next() && q.value(0).toString() != QLatin1String("ok")) {
        error = QStringLiteral("Database integrity check failed: %1").arg(q.value(0).toString());
        return false;
    }
    return true;
}

bool MCsDatabaseManager::backupDatabase(const QString &targetPath, QString *errorMessage)
{
    QString ignored;
    QString &error = errorMessage ? *errorMessage : ignored;
    if (!m_db.isOpen()) {
        error = QStringLiteral("Database is not open");
        return false;
    }
    if (!QFileInfo::exists(m_databasePath)) {
        error = QStringLiteral("Source database file does not exist: %1").arg(m_databasePath);
        return false;
    }
    // Removing the "existing backup" would remove the live database.
    const QFileInfo target(targetPath);
    if (target.exists() && target.canonicalFilePath() == QFileInfo(m_databasePath).canonicalFilePath()) {
        error = QStringLiteral("Backup target is the database file itself: %1").arg(targetPath);
        return false;
    }
    if (target.exists() && !QFile::remove(targetPath)) {
        error = QStringLiteral("Failed to remove existing backup file: %1").arg(targetPath);
        return false;
    }

    // The copy is private like the database it copies; SQLite fills an empty
    // file without changing its mode.
    {
        QFile file(targetPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            error = QStringLiteral("Failed to copy database file: %1").arg(file.errorString());
            return false;
        }
    }
    // SQLite writes a consistent snapshot itself, whatever the connection is
    // in the middle of; a plain file copy could catch a half-written page.
    {
        QSqlQuery q(m_db);
        if (!run(q, QStringLiteral("VACUUM INTO ?"), {targetPath})) {
            error = QStringLiteral("Failed to copy database file: %1").arg(errorText(q));
            q.finish();
            QFile::remove(targetPath);
            return false;
        }
    }

    QString liveError;
    if (!verifyIntegrity(&liveError))
        logWarn(QStringLiteral("Source database integrity check failed: %1").arg(liveError));

    if (!checkFileIntegrity(kBackupVerifyConnection, targetPath,
                            QStringLiteral("Failed to open backup file for verification: %1"),
                            QStringLiteral("Failed to run integrity check on backup: %1"),
                            QStringLiteral("Backup file integrity check failed: %1"), &error))
        return false;

    logDebug(QStringLiteral("Successfully backed up database to: %1").arg(targetPath));
    return true;
}

bool MCsDatabaseManager::putSafetyCopyBack(const QString &safetyPath)
{
    const QString staging = m_databasePath + kRestoreStagingSuffix;
    QString copyError;
    if (!copyFileDurably(safetyPath, staging, &copyError) || !replaceFile(staging, m_databasePath)) {
        QFile::remove(staging);
        logError(QStringLiteral("Failed to put the previous database back after a failed restore: %1")
                     .arg(safetyPath));
        return false;
    }
    return openAndPrepare(false);
}

bool MCsDatabaseManager::restoreDatabase(const QString &backupPath, QString *errorMessage)
{
    QString ignored;
    QString &error = errorMessage ? *errorMessage : ignored;
    if (!QFileInfo::exists(backupPath)) {
        error = QStringLiteral("Backup file does not exist: %1").arg(backupPath);
        return false;
    }

    // Stage a private copy beside the live file and prove that copy sound:
    // what is checked is then exactly what gets swapped in, and nothing of
    // the live database has been touched yet.
    const QString staging = m_databasePath + kRestoreStagingSuffix;
    QString copyError;
    if (!copyFileDurably(backupPath, staging, &copyError)) {
        QFile::remove(staging);
        error = QStringLiteral("Failed to copy backup file to database location: %1").arg(copyError);
        return false;
    }
    MCsSecurityUtils::setOwnerOnlyPermissions(staging);
    if (!checkFileIntegrity(kRestoreVerifyConnection, staging,
                            QStringLiteral("Failed to open backup file: %1"),
                            QStringLiteral("Failed to run integrity check on backup: %1"),
                            QStringLiteral("Backup file integrity check failed: %1"), &error)) {
        removeDatabaseFiles(staging);
        return false;
    }

    closeConnection();

    // Without a safety copy a failure further on could lose both databases.
    const QString safetyPath = m_databasePath + QLatin1String(kSafetyCopySuffix);
    const bool liveExists = QFileInfo::exists(m_databasePath);
    if (liveExists) {
        QFile::remove(safetyPath);
        if (!copyFileDurably(m_databasePath, safetyPath, &copyError)) {
            logWarn(QStringLiteral("Failed to create backup of current database before restore"));
            QFile::remove(safetyPath);
            QFile::remove(staging);
            error = QStringLiteral("Failed to create backup of current database before restore: %1")
                        .arg(copyError);
            openAndPrepare(false);
            return false;
        }
        MCsSecurityUtils::setOwnerOnlyPermissions(safetyPath);
    }

    if (!replaceFile(staging, m_databasePath)) {
        error = QStringLiteral("Failed to copy backup file to database location: %1")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(staging);
        openAndPrepare(false);
        return false;
    }

    // Open the restored file the way a start does, so an older backup is
    // migrated and foreign keys hold from the first statement.
    QString reopenFailure;
    if (!openAndPrepare(false, &reopenFailure)) {
        error = QStringLiteral("Failed to reopen database after restore: %1").arg(reopenFailure);
        if (liveExists)
            putSafetyCopyBack(safetyPath);
        else
            removeDatabaseFiles(m_databasePath);
        return false;
    }
    QString checkError;
    if (!verifyIntegrity(&checkError)) {
        error = QStringLiteral("Restored database integrity check failed: %1").arg(checkError);
        closeConnection();
        if (liveExists)
            putSafetyCopyBack(safetyPath);
        else
            removeDatabaseFiles(m_databasePath);
        return false;
    }

    QFile::remove(safetyPath);
    logDebug(QStringLiteral("Successfully restored database from: %1").arg(backupPath));
    return true;
}

} // namespace Scheduler
