/*
 * Builds and upgrades the tables of the SQLite store, and tells whether a file holds the tables
 * and columns the store needs. A new file gets everything in one transaction, while an older one
 * is taken through the version steps in rising order. Each such change is a list of SQL statements
 * handed to one runner, which commits the whole list or rolls it back. The rows of schema_version
 * record how far a file has come, and the highest number counts. The shape checks only read, and
 * they hand their finding to the caller instead of logging it.
 */
#include "scheduler/service/MCsDatabaseSchema.h"

#include "scheduler/common/Logger.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace Scheduler {

namespace {

// Log lines keep the store's name: schema work is part of opening it.
const QString kLogSource = QStringLiteral("DatabaseManager");

void logDebug(const QString &message) { Logger::instance().debug(kLogSource, message); }
void logError(const QString &message) { Logger::instance().error(kLogSource, message); }

// Each migration adds its own row here, so an upgraded file keeps several and the largest is the
// current one. As version is the primary key, recording the same version twice fails and rolls
// that step back.
const char *const kCreateSchemaVersion =
    "CREATE TABLE schema_version (version INTEGER PRIMARY KEY, applied_at TEXT NOT NULL)";

// A NULL parent_id marks a top-level group. Deleting a group deletes its child groups through the
// cascade, which SQLite carries out only on connections with foreign keys switched on.
const char *const kCreateTaskGroups =
    "CREATE TABLE task_groups (id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT, "
    "color TEXT NOT NULL DEFAULT '#3498db', parent_id TEXT, task_type TEXT, "
    "display_order INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL, "
    "updated_at TEXT NOT NULL, "
    "FOREIGN KEY (parent_id) REFERENCES task_groups(id) ON DELETE CASCADE)";

// The table as it was before version 4. It must stay without task_type: migrateToV4 adds that
// column, and the ALTER TABLE would fail with a duplicate column if it were already there.
const char *const kCreateTaskGroupsWithoutType =
    "CREATE TABLE task_groups (id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT, "
    "color TEXT NOT NULL DEFAULT '#3498db', parent_id TEXT, "
    "display_order INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL, "
    "updated_at TEXT NOT NULL, "
    "FOREIGN KEY (parent_id) REFERENCES task_groups(id) ON DELETE CASCADE)";

// Also serves the cascade on parent_id: without it SQLite scans the whole table for children
// whenever a group is deleted.
const char *const kIndexGroupsParent =
    "CREATE INDEX idx_task_groups_parent_id ON task_groups(parent_id)";
const char *const kIndexGroupsOrder =
    "CREATE INDEX idx_task_groups_display_order ON task_groups(display_order)";
const char *const kIndexGroupsType =
    "CREATE INDEX idx_task_groups_task_type ON task_groups(task_type)";

// The id must match MCsDatabaseManager::kUngroupedGroupId. SQLite's datetime('now') writes UTC as
// text with whole seconds.
const char *const kInsertUngrouped =
    "INSERT INTO task_groups (id, name, description, color, parent_id, task_type, display_order, "
    "created_at, updated_at) VALUES ('ungrouped', 'Ungrouped', 'Tasks not assigned to any group', "
    "'#95a5a6', NULL, NULL, 0, datetime('now'), datetime('now'))";

// Leaves out task_type because the column does not exist yet when this runs. Once migrateToV4 adds
// it, the row reads NULL there, the same as in a new file.
const char *const kInsertUngroupedWithoutType =
    "INSERT INTO task_groups (id, name, description, color, parent_id, display_order, "
    "created_at, updated_at) VALUES ('ungrouped', 'Ungrouped', 'Tasks not assigned to any group', "
    "'#95a5a6', NULL, 0, datetime('now'), datetime('now'))";

// Deleting a group keeps its tasks and sets their group_id to NULL; they are not pointed at the
// 'ungrouped' row. Columns added by ALTER TABLE stand at the end in a migrated file but in the
// middle here, so queries must name their columns and not rely on position.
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
// Holds everything a group listing counts (its tasks by group, of one type
// or all, and their switches), so the counts of all groups come from the
// index alone. Files made before it get it when opened (addMissingIndexes).
const char *const kTaskGroupCountIndexName = "idx_tasks_group_type_enabled";
// The index name is written out here and in kTaskGroupCountIndexName. If the two differed,
// addMissingIndexes would never find the index and would run its step again at each opening.
const char *const kIndexTasksGroupCounts =
    "CREATE INDEX IF NOT EXISTS idx_tasks_group_type_enabled ON tasks(group_id, type, enabled)";

// Deleting a task deletes its runs, and through the reference in task_run_logs the log lines of
// those runs as well. end_at and exit_code may be NULL, so a row can be stored before its run has
// ended.
const char *const kCreateTaskRuns =
    "CREATE TABLE task_runs (run_id TEXT PRIMARY KEY, task_id TEXT NOT NULL, "
    "status TEXT NOT NULL, start_at TEXT NOT NULL, end_at TEXT, exit_code INTEGER, "
    "error_message TEXT, output_meta_json TEXT, created_at TEXT NOT NULL, "
    "FOREIGN KEY (task_id) REFERENCES tasks(id) ON DELETE CASCADE)";

const char *const kIndexRunsTask = "CREATE INDEX idx_task_runs_task_id ON task_runs(task_id)";
const char *const kIndexRunsStatus = "CREATE INDEX idx_task_runs_status ON task_runs(status)";
const char *const kIndexRunsStart = "CREATE INDEX idx_task_runs_start_at ON task_runs(start_at)";

// AUTOINCREMENT keeps SQLite from reusing the id of a deleted row, so ids still follow the order
// of writing after old lines have been removed.
const char *const kCreateTaskRunLogs =
    "CREATE TABLE task_run_logs (id INTEGER PRIMARY KEY AUTOINCREMENT, run_id TEXT NOT NULL, "
    "timestamp TEXT NOT NULL, level TEXT NOT NULL, source TEXT NOT NULL, "
    "message TEXT NOT NULL, payload_json TEXT, created_at TEXT NOT NULL, "
    "FOREIGN KEY (run_id) REFERENCES task_runs(run_id) ON DELETE CASCADE)";

const char *const kIndexLogsRun = "CREATE INDEX idx_task_run_logs_run_id ON task_run_logs(run_id)";
const char *const kIndexLogsTime =
    "CREATE INDEX idx_task_run_logs_timestamp ON task_run_logs(timestamp)";
const char *const kIndexLogsLevel = "CREATE INDEX idx_task_run_logs_level ON task_run_logs(level)";

// entity_id carries no foreign key, so an entry outlives the task or group it speaks of. Both
// createTables and migrateToV5 use this text, so a change here also changes what the version 5
// step makes.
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
// SQLite accepts a NOT NULL column on an existing table only with a default that is not NULL.
// Tasks already in the file get the empty text.
const char *const kAddProgramNameColumn =
    "ALTER TABLE tasks ADD COLUMN program_name TEXT NOT NULL DEFAULT ''";
const char *const kAddTargetProgramColumn =
    "ALTER TABLE tasks ADD COLUMN target_program TEXT NOT NULL DEFAULT ''";
// Tasks from before this column all read as 'SpecifiedTime' after the migration. A new file has no
// such default, so there an insert must give the mode itself.
const char *const kAddScheduleModeColumn =
    "ALTER TABLE tasks ADD COLUMN schedule_mode TEXT NOT NULL DEFAULT 'SpecifiedTime'";
// Nullable and without a default, so groups that already exist read NULL.
const char *const kAddGroupTaskTypeColumn = "ALTER TABLE task_groups ADD COLUMN task_type TEXT";

// The %1 in these texts is filled with the driver's error by runSchemaStep. They are shared so
// that a statement used by several steps reports its failure in the same words.
const char *const kFailedSchemaVersionTable = "Failed to create schema_version table: %1";
const char *const kFailedGroupsTable = "Failed to create task_groups table: %1";
const char *const kFailedDefaultGroup = "Failed to insert default group: %1";
const char *const kFailedUpdateVersion = "Failed to update schema version: %1";
const char *const kFailedGroupIdColumn = "Failed to add group_id column: %1";
const char *const kFailedProgramNameColumn = "Failed to add program_name column: %1";
const char *const kFailedTargetProgramColumn = "Failed to add target_program column: %1";
const char *const kFailedScheduleModeColumn = "Failed to add schedule_mode column: %1";
// Every table and column the store reads or writes. A file that says it is
// of this version or newer but lacks one of them would fail each statement
// that names it.
struct RequiredTable
{
    const char *table;
    QList<const char *> columns;
};
// Must grow along with the CREATE texts when a later version adds a column the store uses;
// otherwise hasRequiredShape accepts files that lack it.
const QList<RequiredTable> &requiredTables()
{
    // Built on the first call and kept for the life of the process. C++ initialises it once even
    // when two threads make that first call together.
    static const QList<RequiredTable> tables{
        {"schema_version", {"version", "applied_at"}},
        {"tasks",
         {"id", "name", "program_name", "target_program", "type", "enabled", "group_id", "schedule_mode",
          "schedule_cron", "schedule_interval_sec", "schedule_start_at", "policy_timeout_sec",
          "policy_retry_count", "policy_retry_backoff_sec", "policy_concurrency", "policy_max_history",
          "params_json", "created_at", "updated_at"}},
        {"task_runs",
         {"run_id", "task_id", "status", "start_at", "end_at", "exit_code", "error_message", "output_meta_json",
          "created_at"}},
        {"task_run_logs", {"id", "run_id", "timestamp", "level", "source", "message", "payload_json", "created_at"}},
        {"task_groups",
         {"id", "name", "description", "color", "parent_id", "task_type", "display_order", "created_at",
          "updated_at"}},
        {"audit_logs",
         {"id", "action", "task_type", "entity_id", "entity_name", "operator", "details_json", "created_at",
          "result", "message"}},
    };
    return tables;
}

// These two go to fail() as they stand, without the driver's text, so they must not contain a %1.
const char *const kStartFailure = "Failed to start transaction";
const char *const kCommitFailure = "Failed to commit transaction";

} // namespace

// Copies of a QSqlDatabase refer to the same connection, so the steps here share their transaction
// state with the caller's own queries. The connection must already be open.
MCsDatabaseSchema::MCsDatabaseSchema(const QSqlDatabase &db)
    : m_db(db)
{
}

// Keeps only the latest message; an earlier one is overwritten and remains in the log alone.
void MCsDatabaseSchema::fail(const QString &message)
{
    m_lastError = message;
    logError(message);
}

// Runs the statements in order inside one transaction. A statement with a failure message is
// required: if it fails, everything before it is undone too, since SQLite rolls back CREATE and
// ALTER like any other change. One with nullptr is optional and is passed over without even a log
// line. For example, if creating tasks fails in createTables, the schema_version and task_groups
// tables made just before vanish again.
bool MCsDatabaseSchema::runSchemaStep(const QList<SchemaStatement> &statements,
                                       const char *startFailure, const char *commitFailure,
                                       const char *successMessage)
{
    // SQLite does not nest transactions, so this fails when the caller already has one open on the
    // connection.
    if (!m_db.transaction()) {
        fail(QLatin1String(startFailure));
        return false;
    }
    for (const SchemaStatement &statement : statements) {
        // A fresh query for each statement, destroyed at the end of its turn, so none is still
        // active when the commit comes.
        QSqlQuery q(m_db);
        const bool ok = q.exec(QLatin1String(statement.sql));
        if (ok || !statement.failureMessage)
            continue; // a missing index slows lists down but loses nothing
        // The driver's text is read first, before finish() and the rollback can change the query's
        // state.
        fail(QLatin1String(statement.failureMessage).arg(q.lastError().text()));
        // Releases the failed statement so that it is not still pending on the connection during
        // the rollback.
        q.finish();
        m_db.rollback();
        return false;
    }
    // A commit can fail, for instance on a locked file, and leave the transaction open. The
    // rollback closes it, so that a later transaction can start on this connection.
    if (!m_db.commit()) {
        fail(QLatin1String(commitFailure));
        m_db.rollback();
        return false;
    }
    logDebug(QLatin1String(successMessage));
    return true;
}

// Meant for a file without these tables: the CREATE TABLE texts have no IF NOT EXISTS, so a table
// already there makes the whole step fail and roll back. An index must come after its table in the
// list, because placed earlier it would fail and be skipped silently. The version row goes into
// the same transaction, so a file never claims version 5 without its tables. The 5 in that text is
// a literal and has to follow kVersion.
bool MCsDatabaseSchema::createTables()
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
            {kIndexTasksGroupCounts, nullptr},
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

// Brings an existing file up to kVersion and returns false at the first step that fails, with the
// reason in m_lastError. A file without schema_version counts as version 1: it goes to 3 in one
// step, is then read as 3, and runs steps 4 and 5. A file of a newer version, say 7, passes
// through unchanged and gives true.
bool MCsDatabaseSchema::migrate()
{
    bool hasVersionTable = false;
    {
        // The block ends this query before any migration begins. A SELECT still standing on its
        // row would keep a read open on the connection during the schema change.
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type='table' AND name='schema_version'"))) {
            fail(QStringLiteral("Failed to query schema_version table: %1").arg(q.lastError().text()));
            return false;
        }
        hasVersionTable = q.next();
    }
    bool migrated = false;
    // The file must already have a tasks table, because migrateFromV1ToV3 alters it. Without one
    // that step fails and is rolled back.
    if (!hasVersionTable) {
        logDebug(QStringLiteral("Migrating from version 1 to version 3"));
        if (!migrateFromV1ToV3())
            return false;
        migrated = true;
    }

    int version = 0;
    {
        QSqlQuery q(m_db);
        // MAX over an empty table still gives one row, holding NULL. It converts to 0, so a file
        // with an empty schema_version runs each step from version 2 on.
        if (!q.exec(QStringLiteral("SELECT MAX(version) FROM schema_version"))) {
            fail(QStringLiteral("Failed to get schema version: %1").arg(q.lastError().text()));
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
        bool (MCsDatabaseSchema::*apply)();
    };
    // Must stay in rising order, since each step builds on the tables the one before it left. A
    // new version needs an entry here, a higher kVersion, and the same change in createTables.
    const Step steps[] = {
        {2, "Migrating to version 2", &MCsDatabaseSchema::migrateToV2},
        {3, "Migrating to version 3", &MCsDatabaseSchema::migrateToV3},
        {4, "Migrating to version 4", &MCsDatabaseSchema::migrateToV4},
        {5, "Migrating to version 5", &MCsDatabaseSchema::migrateToV5},
    };
    for (const Step &step : steps) {
        // version is not read again between steps. A file at 3 skips targets 2 and 3, then runs 4
        // and 5 because 3 is below both.
        if (version >= step.target)
            continue;
        logDebug(QLatin1String(step.announcement));
        // Each step commits by itself. If step 5 fails after step 4 succeeded, the file stays at
        // version 4 and the next opening resumes with step 5.
        if (!(this->*step.apply)())
            return false;
        migrated = true;
    }
    // version still holds the number read before the steps, so after a migration kVersion is
    // logged in its place.
    logDebug(QStringLiteral("Schema is up to date at version %1").arg(migrated ? kVersion : version));
    // A newer version's file is left as that version made it.
    if (migrated || version <= kVersion)
        addMissingIndexes();
    return true;
}

// Adds the group count index without a version step of its own, so the version number stays the
// same. If the look-up or the creation fails, migrate() still returns true: the index affects
// speed, not results.
void MCsDatabaseSchema::addMissingIndexes()
{
    QSqlQuery q(m_db);
    // Looked up first: a file that has it is not written to at all.
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND name='%1'")
                    .arg(QLatin1String(kTaskGroupCountIndexName)))
        || q.next())
        return;
    // Ends the look-up so that no read is active when runSchemaStep opens its transaction.
    q.finish();
    runSchemaStep({{kIndexTasksGroupCounts, nullptr}}, kStartFailure, kCommitFailure,
                  "Added the index for group counts");
}

// Checks names only: types, defaults, keys and indexes are not compared, and extra tables or
// columns are accepted, so a newer file can pass. It stops at the first gap and describes it in
// problem, which must not be null.
bool MCsDatabaseSchema::hasRequiredShape(QString *problem)
{
    for (const RequiredTable &required : requiredTables()) {
        const QString table = QLatin1String(required.table);
        QSqlQuery q(m_db);
        // The names are the fixed ones above, never outside text.
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
            *problem = QStringLiteral("cannot read table %1: %2").arg(table, q.lastError().text());
            return false;
        }
        // Each row of table_info describes one column of the table, with its name in field 1.
        QStringList present;
        while (q.next())
            present << q.value(1).toString();
        if (present.isEmpty()) {
            *problem = QStringLiteral("table %1 is missing").arg(table);
            return false;
        }
        for (const char *column : required.columns) {
            // SQLite treats column names without regard to case, so a file that spells one
            // differently still works with the store's statements.
            if (!present.contains(QLatin1String(column), Qt::CaseInsensitive)) {
                *problem = QStringLiteral("column %1.%2 is missing").arg(table, QLatin1String(column));
                return false;
            }
        }
    }
    return true;
}

// A weaker test than hasRequiredShape, one that a version 1 file also passes: tasks is there from
// the start, while other tables and columns come with the migrations. problem must not be null and
// is written only when the result is false.
bool MCsDatabaseSchema::hasTaskTable(QString *problem)
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name='tasks'"))) {
        *problem = QStringLiteral("cannot read the tables: %1").arg(q.lastError().text());
        return false;
    }
    if (q.next())
        return true;
    *problem = QStringLiteral("table tasks is missing");
    return false;
}

// Counts every entry of the schema, so a lone view or index already makes the file not empty. A
// failed query gives false as well, so a file that cannot be read is not mistaken for a new one.
bool MCsDatabaseSchema::isEmpty()
{
    QSqlQuery q(m_db);
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && q.next() && q.value(0).toInt() == 0;
}

// Does the work of migrateToV2 and migrateToV3 in one transaction and also creates schema_version,
// which those two expect to find. Only the row for 3 is written. task_groups has to exist before
// its default row is inserted, and it is created without task_type because step 4 follows.
bool MCsDatabaseSchema::migrateFromV1ToV3()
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

// For files that have schema_version but a number below 2. Tasks already there get a NULL group_id
// and so belong to no group; they are not assigned to the 'ungrouped' row.
bool MCsDatabaseSchema::migrateToV2()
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

// All three columns are required, so if one cannot be added the others are taken back too, and the
// step can run again from a clean version 2.
bool MCsDatabaseSchema::migrateToV3()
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

// Brings task_groups to the columns of a new file. The index must follow the new column, or it
// would fail and be left out without a message.
bool MCsDatabaseSchema::migrateToV4()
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

// Adds only the audit table and its indexes and leaves existing rows alone, so the trail of a
// migrated file starts empty.
bool MCsDatabaseSchema::migrateToV5()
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

} // namespace Scheduler
