#pragma once

#include <QLatin1String>

namespace Scheduler {

// The words of the scheduler's JSON-lines protocol: command names, error
// codes and the keys of requests and replies. The service and its clients
// both spell them from here, so the two sides cannot drift apart.
// Constants only; any thread.
namespace Protocol {

// The task-type id that stands for every type in list and count filters and
// that a client registers under when it works with all of them.
inline constexpr QLatin1String kAllTaskTypes("task_type.all");

// The longest id of a task, group or run: a UUID, 36 characters as the
// service makes them, 38 with the braces a client may give one in when it
// creates a task or group. A longer id names nothing the service holds.
inline constexpr int kMaxIdLength = 38;

// Request names ("cmd").
namespace Command {
inline constexpr QLatin1String kDaemonPing("daemon.ping");
inline constexpr QLatin1String kClientRegister("client.register");
inline constexpr QLatin1String kTaskList("task.list");
inline constexpr QLatin1String kTaskListByType("task.listByType");
inline constexpr QLatin1String kTaskListByGroup("task.listByGroup");
inline constexpr QLatin1String kTaskGet("task.get");
inline constexpr QLatin1String kTaskCreate("task.create");
inline constexpr QLatin1String kTaskUpdate("task.update");
inline constexpr QLatin1String kTaskDelete("task.delete");
inline constexpr QLatin1String kTaskEnable("task.enable");
inline constexpr QLatin1String kTaskDisable("task.disable");
inline constexpr QLatin1String kTaskTrigger("task.trigger");
inline constexpr QLatin1String kTaskMoveToGroup("task.moveToGroup");
inline constexpr QLatin1String kTaskBatchMoveToGroup("task.batchMoveToGroup");
inline constexpr QLatin1String kTaskCount("task.count");
inline constexpr QLatin1String kTaskCountByType("task.countByType");
inline constexpr QLatin1String kTaskCountByGroup("task.countByGroup");
inline constexpr QLatin1String kTaskTypeStats("task.typeStats");
inline constexpr QLatin1String kTaskRunList("taskrun.list");
inline constexpr QLatin1String kTaskRunLogs("taskrun.logs");
inline constexpr QLatin1String kTaskRunLogsByTimeRange("taskrun.logsByTimeRange");
inline constexpr QLatin1String kTaskRunUpdateOutputMeta("taskrun.updateOutputMeta");
inline constexpr QLatin1String kTaskRunReport("taskrun.report");
inline constexpr QLatin1String kTaskRunExportLogs("taskrun.exportLogs");
inline constexpr QLatin1String kGroupList("group.list");
inline constexpr QLatin1String kGroupListTopLevel("group.listTopLevel");
inline constexpr QLatin1String kGroupListChildren("group.listChildren");
inline constexpr QLatin1String kGroupGet("group.get");
inline constexpr QLatin1String kGroupCreate("group.create");
inline constexpr QLatin1String kGroupUpdate("group.update");
inline constexpr QLatin1String kGroupDelete("group.delete");
inline constexpr QLatin1String kGroupMove("group.move");
inline constexpr QLatin1String kGroupEnableAllTasks("group.enableAllTasks");
inline constexpr QLatin1String kGroupDisableAllTasks("group.disableAllTasks");
inline constexpr QLatin1String kGroupDeleteAllTasks("group.deleteAllTasks");
inline constexpr QLatin1String kGroupTriggerAllTasks("group.triggerAllTasks");
inline constexpr QLatin1String kGroupStats("group.stats");
inline constexpr QLatin1String kTaskListByGroupAndType("task.listByGroupAndType");
inline constexpr QLatin1String kTaskCountByGroupAndType("task.countByGroupAndType");
inline constexpr QLatin1String kGroupListByTaskType("group.listByTaskType");
inline constexpr QLatin1String kGroupListTopLevelByTaskType("group.listTopLevelByTaskType");
inline constexpr QLatin1String kGroupListChildrenByTaskType("group.listChildrenByTaskType");
inline constexpr QLatin1String kDeviceListAudio("device.listAudio");
inline constexpr QLatin1String kTaskTypeList("tasktype.list");
inline constexpr QLatin1String kDatabaseBackup("database.backup");
inline constexpr QLatin1String kDatabaseRestore("database.restore");
inline constexpr QLatin1String kDatabaseVerifyIntegrity("database.verifyIntegrity");
inline constexpr QLatin1String kAuditList("audit.list");
} // namespace Command

// Error codes ("error.code"). The service answers with the first group; the
// client library reports the last ones itself when no reply could be had.
namespace ErrorCode {
inline constexpr QLatin1String kBackupFailed("BACKUP_FAILED");
inline constexpr QLatin1String kClientTypeAlreadyConnected("CLIENT_TYPE_ALREADY_CONNECTED");
inline constexpr QLatin1String kDatabaseError("DATABASE_ERROR");
inline constexpr QLatin1String kExecutionError("EXECUTION_ERROR");
inline constexpr QLatin1String kFileError("FILE_ERROR");
inline constexpr QLatin1String kGroupNotFound("GROUP_NOT_FOUND");
inline constexpr QLatin1String kInternalError("INTERNAL_ERROR");
inline constexpr QLatin1String kInvalidParameter("INVALID_PARAMETER");
inline constexpr QLatin1String kInvalidPath("INVALID_PATH");
inline constexpr QLatin1String kInvalidRequest("INVALID_REQUEST");
inline constexpr QLatin1String kRestoreFailed("RESTORE_FAILED");
inline constexpr QLatin1String kRunAlreadyEnded("RUN_ALREADY_ENDED");
inline constexpr QLatin1String kRunNotFound("RUN_NOT_FOUND");
inline constexpr QLatin1String kServiceBusy("SERVICE_BUSY");
inline constexpr QLatin1String kStoreUnavailable("STORE_UNAVAILABLE");
inline constexpr QLatin1String kTaskLimitExceeded("TASK_LIMIT_EXCEEDED");
inline constexpr QLatin1String kTaskNotFound("TASK_NOT_FOUND");
inline constexpr QLatin1String kUnknownCommand("UNKNOWN_COMMAND");
inline constexpr QLatin1String kValidationError("VALIDATION_ERROR");

// Reported by the client library.
inline constexpr QLatin1String kNotConnected("NOT_CONNECTED");
inline constexpr QLatin1String kConnectionFailed("CONNECTION_FAILED");
inline constexpr QLatin1String kIpcError("IPC_ERROR");
inline constexpr QLatin1String kReconnectFailed("RECONNECT_FAILED");
inline constexpr QLatin1String kConnectionError("CONNECTION_ERROR");
inline constexpr QLatin1String kSendError("SEND_ERROR");
inline constexpr QLatin1String kTimeout("TIMEOUT");
// The caller gave the wait up (its cancel flag) before the reply came.
inline constexpr QLatin1String kCancelled("CANCELLED");
} // namespace ErrorCode

// Keys of the envelope ("id", "cmd", "payload"; "ok", "data", "error" with
// "code" and "message") and of the payloads both sides read and write.
namespace Key {
inline constexpr QLatin1String kId("id");
inline constexpr QLatin1String kCmd("cmd");
inline constexpr QLatin1String kPayload("payload");
inline constexpr QLatin1String kOk("ok");
inline constexpr QLatin1String kData("data");
inline constexpr QLatin1String kError("error");
inline constexpr QLatin1String kCode("code");
inline constexpr QLatin1String kMessage("message");
inline constexpr QLatin1String kClientType("clientType");
inline constexpr QLatin1String kTaskId("taskId");
inline constexpr QLatin1String kTaskIds("taskIds");
inline constexpr QLatin1String kGroupId("groupId");
inline constexpr QLatin1String kParentId("parentId");
inline constexpr QLatin1String kNewParentId("newParentId");
inline constexpr QLatin1String kRunId("runId");
inline constexpr QLatin1String kTask("task");
inline constexpr QLatin1String kGroup("group");
inline constexpr QLatin1String kType("type");
inline constexpr QLatin1String kTaskType("taskType");
inline constexpr QLatin1String kDeleteChildGroups("deleteChildGroups");
inline constexpr QLatin1String kLimit("limit");
inline constexpr QLatin1String kAscending("ascending");
inline constexpr QLatin1String kFrom("from");
inline constexpr QLatin1String kTo("to");
inline constexpr QLatin1String kOutputMetaJson("outputMetaJson");
inline constexpr QLatin1String kOutputMeta("outputMeta");
inline constexpr QLatin1String kStatus("status");
inline constexpr QLatin1String kExitCode("exitCode");
inline constexpr QLatin1String kErrorMessage("errorMessage");
inline constexpr QLatin1String kBackupPath("backupPath");
inline constexpr QLatin1String kFilePath("filePath");
inline constexpr QLatin1String kTasks("tasks");
inline constexpr QLatin1String kGroups("groups");
inline constexpr QLatin1String kCount("count");
inline constexpr QLatin1String kTaskTypes("taskTypes");
inline constexpr QLatin1String kLogs("logs");
inline constexpr QLatin1String kRuns("runs");
inline constexpr QLatin1String kRunIds("runIds");
inline constexpr QLatin1String kSuccess("success");
inline constexpr QLatin1String kQueued("queued");
inline constexpr QLatin1String kStats("stats");
inline constexpr QLatin1String kValid("valid");
inline constexpr QLatin1String kVersion("version");
inline constexpr QLatin1String kDevices("devices");
} // namespace Key

} // namespace Protocol
} // namespace Scheduler
