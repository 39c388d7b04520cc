#pragma once

#include "scheduler/common/AuditLog.h"
#include "scheduler/common/Task.h"
#include "scheduler/common/TaskRun.h"
#include "scheduler/common/TaskGroup.h"
#include "scheduler/service/MCsServiceFiles.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

namespace Scheduler {

class MCsDatabaseManager;
class MCsTaskExecutor;
class MCsTaskScheduler;
class MCsTaskTypeLoader;

// The service's side of the scheduler pipe protocol above the transport:
// checks a request's envelope, runs the named command against the store,
// scheduler and executor, and builds the reply. Also binds client types to
// connections. Lives on the daemon's thread; call it only from there.
class MCsCommandHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxTaskCount = 100;
    static constexpr int kMaxProgramNameLength = 255;
    static constexpr int kDefaultRunListLimit = 100;
    static constexpr int kDefaultAuditListLimit = 200;
    static constexpr int kMaxGroupDepth = 2;
    // The longest text an audit entry keeps in any field (details included),
    // in characters (characterCount); a longer one, such as the error message
    // a program reported for its run, is cut there and ends in
    // kAuditClipMark.
    static constexpr int kMaxAuditTextLength = 4096;
    static constexpr const char *kAuditClipMark = "...";
    static constexpr const char *kServiceVersion = "1.0.2";
    static constexpr const char *kAuditOperator = "system";

    // text as an audit entry keeps it: whole up to kMaxAuditTextLength
    // characters, else cut to that length with kAuditClipMark at its end.
    static QString clippedForAudit(const QString &text);

    MCsCommandHandler(MCsDatabaseManager *database, MCsTaskScheduler *scheduler, MCsTaskExecutor *executor,
                      MCsTaskTypeLoader *taskTypeLoader, QObject *parent = nullptr);

    QJsonObject handleCommand(const QJsonObject &request);
    bool validateRequest(const QJsonObject &request, QString *code, QString *message) const;
    static QJsonObject buildSuccessReply(const QString &id, const QJsonObject &data);
    static QJsonObject buildErrorReply(const QString &id, const QString &code, const QString &message);

    // Binds a connection to a built-in client type. A connection holds at
    // most one type: binding another releases the one it held.
    bool registerClient(const QString &connectionId, const QString &clientType);
    void unregisterClient(const QString &connectionId);
    QString clientTypeOf(const QString &connectionId) const { return m_clientTypeByConnection.value(connectionId); }

    void recordAudit(const QString &action, const QString &taskType, const QString &entityId,
                     const QString &entityName, bool result, const QString &message,
                     const QJsonObject &details = QJsonObject());
    static QJsonObject auditLogToJson(const AuditLog &entry);

    // The configuration file the service was started with: like the store's
    // files and the log file, no command writes over it or restores from it.
    void setConfigFilePath(const QString &path) { m_serviceFiles.setConfigFilePath(path); }

    // True while a backup or restore swaps the store.
    bool isDatabaseSwapRunning() const { return m_databaseSwapRunning; }
    // Whether the request is to wait, unhandled, until the backup or restore
    // under way ends (its connection holds it and takes no further turn):
    // every request but daemon.ping while one runs, except that while a
    // restore waits for the running programs to end, a program's report of
    // its end (and the registration before it) is handled at once, so that
    // no program waits for its answer and holds the restore up.
    bool mustWaitForDatabaseSwap(const QJsonObject &request) const;

signals:
    // forRestore: the store is about to be replaced (a restore), not copied.
    // Every backup and restore first pauses without it (nothing starts); a
    // restore whose backup passed its checks pauses again with it.
    void pauseTaskExecutionRequested(bool forRestore);
    // storeReplaced: a restore put another store in place (it did not fail).
    void resumeTaskExecutionRequested(bool storeReplaced);

private:
    using Handler = QJsonObject (MCsCommandHandler::*)(const QJsonObject &payload);
    static const QHash<QString, Handler> &dispatchTable();

    // Task commands.
    QJsonObject handleDaemonPing(const QJsonObject &payload);
    QJsonObject handleClientRegister(const QJsonObject &payload);
    QJsonObject handleTaskList(const QJsonObject &payload);
    QJsonObject handleTaskListByType(const QJsonObject &payload);
    QJsonObject handleTaskListByGroup(const QJsonObject &payload);
    QJsonObject handleTaskListByGroupAndType(const QJsonObject &payload);
    QJsonObject handleTaskGet(const QJsonObject &payload);
    QJsonObject handleTaskCreate(const QJsonObject &payload);
    QJsonObject handleTaskUpdate(const QJsonObject &payload);
    QJsonObject handleTaskDelete(const QJsonObject &payload);
    QJsonObject handleTaskEnable(const QJsonObject &payload);
    QJsonObject handleTaskDisable(const QJsonObject &payload);
    QJsonObject handleTaskTrigger(const QJsonObject &payload);
    QJsonObject handleTaskMoveToGroup(const QJsonObject &payload);
    QJsonObject handleTaskBatchMoveToGroup(const QJsonObject &payload);
    QJsonObject handleTaskCount(const QJsonObject &payload);
    QJsonObject handleTaskCountByType(const QJsonObject &payload);
    QJsonObject handleTaskCountByGroup(const QJsonObject &payload);
    QJsonObject handleTaskCountByGroupAndType(const QJsonObject &payload);
    QJsonObject handleTaskTypeStats(const QJsonObject &payload);

    // Group commands.
    QJsonObject handleGroupList(const QJsonObject &payload);
    QJsonObject handleGroupListByTaskType(const QJsonObject &payload);
    QJsonObject handleGroupListTopLevel(const QJsonObject &payload);
    QJsonObject handleGroupListTopLevelByTaskType(const QJsonObject &payload);
    QJsonObject handleGroupListChildren(const QJsonObject &payload);
    QJsonObject handleGroupListChildrenByTaskType(const QJsonObject &payload);
    QJsonObject handleGroupGet(const QJsonObject &payload);
    QJsonObject handleGroupCreate(const QJsonObject &payload);
    QJsonObject handleGroupUpdate(const QJsonObject &payload);
    QJsonObject handleGroupDelete(const QJsonObject &payload);
    QJsonObject handleGroupMove(const QJsonObject &payload);
    QJsonObject handleGroupEnableAllTasks(const QJsonObject &payload);
    QJsonObject handleGroupDisableAllTasks(const QJsonObject &payload);
    QJsonObject handleGroupDeleteAllTasks(const QJsonObject &payload);
    QJsonObject handleGroupTriggerAllTasks(const QJsonObject &payload);
    QJsonObject handleGroupStats(const QJsonObject &payload);

    // Run, audit, task-type, device and database commands.
    QJsonObject handleTaskRunList(const QJsonObject &payload);
    QJsonObject handleTaskRunLogs(const QJsonObject &payload);
    QJsonObject handleTaskRunLogsByTimeRange(const QJsonObject &payload);
    QJsonObject handleTaskRunUpdateOutputMeta(const QJsonObject &payload);
    QJsonObject handleTaskRunReport(const QJsonObject &payload);
    // A taskrun.report on a run that had ended: an entry of its own when it
    // changed the run's status, exit code or error message.
    void auditReportAfterEnd(const TaskRun &before, const TaskRun &after);
    QJsonObject handleTaskRunExportLogs(const QJsonObject &payload);
    QJsonObject handleAuditList(const QJsonObject &payload);
    QJsonObject handleTaskTypeList(const QJsonObject &payload);
    QJsonObject handleDeviceListAudio(const QJsonObject &payload);
    QJsonObject handleDatabaseBackup(const QJsonObject &payload);
    QJsonObject handleDatabaseRestore(const QJsonObject &payload);
    QJsonObject handleDatabaseVerifyIntegrity(const QJsonObject &payload);

    // checkTaskShape for every task, then validateTaskToRun for one sent
    // switched on. The id is checked later, with the whole record.
    bool validateTask(const QJsonObject &task, QString *error) const;
    // Shape and size: the refusal, or empty.
    static QString checkTaskShape(const QJsonObject &task);
    // Required fields, program and monitor paths, type, schedule mode and
    // parameters: what arming the task needs.
    bool validateTaskToRun(const QJsonObject &task, QString *error) const;
    // readError: the failure of the read of its newest run (emptied when
    // the read succeeded).
    QJsonObject taskWithStatus(const Task &task, QString *readError) const;
    // lastRun: the task's newest run, or null when it has none.
    QJsonObject taskWithStatus(const Task &task, const TaskRun *lastRun, const QDateTime &now) const;
    // readError: the failure of the read that gave tasks (empty when it
    // succeeded), answered as an error instead of a list.
    QJsonObject taskListReply(const QList<Task> &tasks, const QString &readError) const;
    // One group (group.get) counted over its own tasks; readError as for
    // taskWithStatus.
    QJsonObject groupWithCounts(const TaskGroup &group, const QString &countType, QString *readError) const;
    // A listing: the counts of all groups are taken at once, so a long list
    // costs two queries, not two per group. readError: the failure of the
    // read that gave groups (empty when it succeeded), answered as an error
    // instead of a list, as a failed read of the counts is.
    QJsonObject groupListReply(const QList<TaskGroup> &groups, const QString &countType,
                               const QString &readError) const;
    // The nesting rules shared by group.update and group.move: no cycle, and
    // the group with everything below it stays within two levels. The
    // error reply of a refusal or of a failed read; nothing when it may go.
    std::optional<QJsonObject> checkGroupPlacement(const QString &groupId, const QString &newParentId);
    // Starts a run; a trigger put in the queue counts as accepted.
    QString triggerTask(const Task &task, bool *queued);
    // task.delete and group.deleteAllTasks: deletes the task, ends its
    // waiting runs and disarms it, all or nothing. False when the store
    // refused; the task, its trigger and its runs are then as they were.
    bool deleteTaskAndEndItsRuns(const QString &taskId);
    // group.enableAllTasks and group.disableAllTasks: every task of the group
    // stored as enabled or not, and armed or disarmed to match.
    QJsonObject setGroupTasksEnabled(const QJsonObject &payload, bool enabled);
    // The audit entry of task.enable / task.disable: task is the stored task,
    // empty when there is none, which is recorded as a failed action.
    void recordSwitchAudit(const QString &action, const QString &taskId, const Task &task);
    QJsonObject swapDatabase(const QJsonObject &payload, bool restore);

    MCsDatabaseManager *m_database = nullptr;
    MCsTaskScheduler *m_scheduler = nullptr;
    MCsTaskExecutor *m_executor = nullptr;
    MCsTaskTypeLoader *m_taskTypeLoader = nullptr;
    QHash<QString, QString> m_clientTypeByConnection;
    QHash<QString, QString> m_connectionByClientType;
    MCsServiceFiles m_serviceFiles;
    bool m_databaseSwapRunning = false;
    // The restore under way waits for the running programs to end.
    bool m_swapStopsPrograms = false;
};

} // namespace Scheduler
