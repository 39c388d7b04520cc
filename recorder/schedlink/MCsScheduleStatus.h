#pragma once

#include "recorder/schedlink/MCsUpcomingTask.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace Scheduler {
class MCsCancelFlag;
}

// The answer of one schedule-status query: how many tasks the recorder has
// and which start soon. Plain value type, handed from the pool thread to the
// GUI thread by value.
struct TaskStatusResult
{
    bool ok = false;                 // the service was reached and registered us
    int count = 0;                   // 0 when the count request failed
    QList<MCsUpcomingTask> upcoming; // empty when the list request failed
    QString error;                   // the query's last error when !ok
};

Q_DECLARE_METATYPE(TaskStatusResult)

// Minutes ahead that the status line looks for upcoming tasks.
constexpr int kUpcomingWindowMinutes = 30;

// The status job itself: a fresh query on the calling thread (connect, count,
// list the tasks due within minutes, disconnect). Blocks for up to a few
// seconds, so call it on a pool thread; MCsTaskStatusQueries does that. A
// raised cancel flag ends it early (not ok); its answer then means nothing.
TaskStatusResult queryTaskStatus(int minutes = kUpcomingWindowMinutes,
                                 std::shared_ptr<const Scheduler::MCsCancelFlag> cancel = {});

// Run outcome codes, and their texts, reported to the service.
constexpr int kRunSuccessCode = 0;
constexpr int kRunFailureCode = 9394;
inline constexpr const char *kRunSuccessText = "success";
inline constexpr const char *kRunFailureText = "failure";

// The one way a run's outcome reaches the service: sends code, codeText and
// message for runId once through a fresh query on the calling thread. False
// when the service could not be reached or refused the report; the reason is
// in *error when given. Another connection holding the recorder's task type
// (the manager open for it) does not stop the report. Blocks for up to a few
// seconds.
bool reportRunOutcome(const QString &runId, int code, const QString &codeText, const QString &message,
                      QString *error = nullptr);

// The stored name of task taskId, asked of the service over a fresh
// connection (unregistered when another holds the recorder's task type).
// False when the service could not be reached or knows no such task; the
// reason is in *error when given. Blocks for up to a few seconds.
bool fetchTaskName(const QString &taskId, QString *name, QString *error = nullptr);

// reportRunOutcome with code 0 "success", or 9394 "failure" when isError.
bool reportScheduledRunResult(const QString &runId, bool isError, const QString &message,
                              QString *error = nullptr);
