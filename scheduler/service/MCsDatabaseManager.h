#pragma once

#include "scheduler/common/AuditLog.h"
#include "scheduler/common/SchedulerProtocol.h"
#include "scheduler/common/Task.h"
#include "scheduler/common/TaskGroup.h"
#include "scheduler/common/TaskRun.h"
#include "scheduler/common/TaskRunLog.h"
#include "scheduler/service/MCsDatabaseFiles.h"
#include "scheduler/service/MCsDatabaseSchema.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace Scheduler {

// The service's task store: one SQLite file holding tasks, groups, runs, run
// logs and the audit trail, kept at schema version 5. The front callers use;
// the tables' shape lives in MCsDatabaseSchema and the whole-file work in
// MCsDatabaseFiles. Lives on the daemon's thread; call it only from there.
class MCsDatabaseManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSchemaVersion = MCsDatabaseSchema::kVersion;
    static constexpr const char *kUngroupedGroupId = "ungrouped";
    static constexpr const char *kAllTaskTypes = Protocol::kAllTaskTypes.data();
    // Suffix of the copy of the live file that a restore keeps until it
    // has proved the restored file sound.
    static constexpr const char *kSafetyCopySuffix = MCsDatabaseFiles::kSafetyCopySuffix;

    explicit MCsDatabaseManager(const QString &databasePath, QObject *parent = nullptr);
    ~MCsDatabaseManager() override;

    // Opens or creates the file and brings it to schema version 5 (foreign
    // keys on, migrations run, owner-only access). A file without a single
    // table (empty, or left by a first start stopped before its tables were
    // committed) is made a new store. False leaves no new file behind and the
    // connection closed.
    bool initialize();
    QString databasePath() const { return m_databasePath; }
    // True when path names one of the store's own files (see MCsDatabaseFiles).
    bool isStoreFile(const QString &path) const;

    // True for the empty text and exactly "task_type.all".
    static bool isAllTaskTypes(const QString &taskType);

    // Every read below that takes error fills it with the driver's text when
    // the read failed (its result is then empty or 0) and empties it when it
    // succeeded, so a caller tells a failure from a store that holds nothing
    // (or no such record); without it the read gives the neutral result alone.

    // Tasks. Updates, deletes and switches report whether the statement
    // ran, not whether a row matched.
    QString createTask(const Task &task);
    bool updateTask(const Task &task);
    bool deleteTask(const QString &taskId);
    // Several calls that must hold together or not at all (a task's delete
    // with the ends of its runs): begin, then commit, or roll back when one
    // failed. A commit that fails rolls back by itself. Only calls that open
    // no transaction of their own may come in between.
    bool beginTransaction();
    bool commitTransaction();
    void rollBackTransaction();
    Task getTask(const QString &taskId, QString *error = nullptr);
    QList<Task> getAllTasks(const QString &taskType = QString(), QString *error = nullptr);
    QList<Task> getTasksByType(const QString &taskType, QString *error = nullptr);
    int getTaskCount(const QString &taskType = QString(), QString *error = nullptr);
    int getTaskCountByType(const QString &taskType, QString *error = nullptr);
    bool setTaskEnabled(const QString &taskId, bool enabled);

    // Groups: two levels at most, no cycles; "ungrouped" is fixed.
    QString createGroup(const TaskGroup &group);
    bool updateGroup(const TaskGroup &group);
    bool deleteGroup(const QString &groupId, bool deleteChildGroups);
    TaskGroup getGroup(const QString &groupId, QString *error = nullptr);
    QList<TaskGroup> getAllGroups(const QString &taskType = QString(), QString *error = nullptr);
    QList<TaskGroup> getTopLevelGroups(const QString &taskType = QString(), QString *error = nullptr);
    QList<TaskGroup> getChildGroups(const QString &parentId, const QString &taskType = QString(),
                                    QString *error = nullptr);
    // A failed read of a group on the way gives the driver's text in error
    // (and the result up to there, which then means nothing).
    int getGroupDepth(const QString &groupId, QString *error = nullptr);
    bool isGroupDescendant(const QString &groupId, const QString &candidateId, QString *error = nullptr);
    bool moveGroup(const QString &groupId, const QString &newParentId);
    // An empty group id or "ungrouped" takes the tasks out of every group.
    bool moveTaskToGroup(const QString &taskId, const QString &groupId);
    // A failed look-up of a task gives the driver's text in readError; a task
    // that is not there leaves it empty. Either way nothing is moved.
    bool batchMoveTasksToGroup(const QStringList &taskIds, const QString &groupId, QString *readError = nullptr);
    int getTaskCountByGroup(const QString &groupId, const QString &taskType = QString(), QString *error = nullptr);
    QList<Task> getTasksByGroup(const QString &groupId, const QString &taskType = QString(),
                                QString *error = nullptr);

    // How many tasks a group holds and how many of them are switched on.
    struct GroupTaskCounts
    {
        int tasks = 0;
        int enabled = 0;
    };
    // The counts of every group at once (over all types or one), for the
    // group listings: of(id) gives for each group what counting the tasks
    // that getTasksByGroup(id, type) returns would, in two queries for the
    // whole store instead of one per group.
    class TaskCountsByGroup
    {
    public:
        GroupTaskCounts of(const QString &groupId) const;

    private:
        friend class MCsDatabaseManager;
        GroupTaskCounts m_withoutGroup;
        QHash<QString, GroupTaskCounts> m_byGroup;
    };
    // On a failing statement (logged, the driver's text in error) the counts
    // read as 0, as a failed getTasksByGroup gives no tasks.
    TaskCountsByGroup getTaskCountsByGroup(const QString &taskType = QString(), QString *error = nullptr);

    // Runs and run logs. createTaskRun gives the new run id, or the empty
    // text with the store's reason in error.
    QString createTaskRun(const TaskRun &run, QString *error = nullptr);
    bool updateTaskRun(const TaskRun &run);
    bool updateTaskRunOutputMeta(const QString &runId, const QString &outputMetaJson);
    TaskRun getTaskRun(const QString &runId, QString *error = nullptr);
    // Every run whose status says it has not ended ("pending" or "running"),
    // oldest first.
    QList<TaskRun> getUnfinishedRuns();
    QList<TaskRun> getTaskRuns(const QString &taskId, int limit, QString *error = nullptr);
    // The newest run of every task that has one, by task id: what
    // getTaskRuns(id, 1) gives for each, in one query (for task lists).
    QHash<QString, TaskRun> getLatestRuns(QString *error = nullptr);
    // The same for the tasks of one group, in one query.
    QHash<QString, TaskRun> getLatestRunsInGroup(const QString &groupId, QString *error = nullptr);
    bool insertTaskRunLog(const TaskRunLog &log);
    QList<TaskRunLog> getTaskRunLogs(const QString &runId, QString *error = nullptr);
    QList<TaskRunLog> getTaskRunLogsByTimeRange(const QString &runId, const QDateTime &from,
                                                const QDateTime &to, QString *error = nullptr);
    bool cleanupOldLogs(int retentionDays);
    // Writes the log lines older than the retention to a new file in the
    // archive folder and deletes them only once that file is safely on disk.
    bool archiveOldLogs(int retentionDays, const QString &archivePath);

    // Audit trail.
    bool insertAuditLog(const AuditLog &entry);
    // Newest first (or oldest with ascending); entries of the same second in
    // the order they were written.
    QList<AuditLog> getAuditLogs(const QString &taskType, int limit, bool ascending,
                                 const QDateTime &from, const QDateTime &to, QString *error = nullptr);
    bool cleanupOldAuditLogs(int retentionDays);

    // Whole-file operations. The error text is meant for the client. With a
    // yield, the long copies and checks call it between their steps (see
    // MCsDatabaseFiles).
    bool backupDatabase(const QString &targetPath, QString *errorMessage,
                        const MCsDatabaseFiles::Yield &yield = MCsDatabaseFiles::Yield());
    // Replaces the live file by a verified backup and opens it as a start
    // would (migrations included), refusing a file that is no task store (an
    // empty one included); on any failure the live file stays or is put back
    // as it was. beforeSwap is called once the backup has passed every check
    // that needs no change to the live store, right before the swap; a
    // restore refused earlier never calls it.
    bool restoreDatabase(const QString &backupPath, QString *errorMessage,
                         const MCsDatabaseFiles::Yield &yield = MCsDatabaseFiles::Yield(),
                         const std::function<void()> &beforeSwap = std::function<void()>());
    bool verifyIntegrity(QString *errorMessage);

private:
    // Where the file being opened comes from.
    enum class FileOrigin
    {
        New,      // made by this start: its tables are created
        Existing, // found by this start: migrated, or, when it holds nothing at all, made a new store
        Restored, // put in place by a restore: migrated, and refused when it is no task store
    };
    // Everything a start does once the file is chosen: open, foreign keys,
    // schema creation or migration, owner-only access.
    bool openAndPrepare(FileOrigin origin, QString *reason = nullptr);
    // The schema part of it on an open connection (path only names the file
    // in the log): tables created, or the file checked and migrated; failure
    // gets the reason. The connection stays open either way.
    static bool prepareSchema(const QSqlDatabase &db, FileOrigin origin, const QString &path, QString *failure);
    // The staged copy of a backup opened and brought up to date on a
    // connection of its own, the way openAndPrepare takes a restored file;
    // any thread.
    static bool proveRestorable(const QString &stagedPath, QString *reason);
    void closeConnection();
    bool commitOrRollBack();

    QSqlDatabase m_db;
    const QString m_databasePath;
};

} // namespace Scheduler
