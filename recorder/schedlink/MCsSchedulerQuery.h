#pragma once

#include "recorder/schedlink/MCsUpcomingTask.h"

#include <QList>
#include <QString>

#include <memory>

class QObject;

namespace Scheduler {
class MCsCancelFlag;
}

// The recorder's whole view of the scheduler service: connect, count and list
// its own tasks, report a run's outcome. Created, used and destroyed by one
// thread at a time (a pool thread for the status line, the GUI thread for a
// run report); each call blocks that thread for at most a few seconds.
class MCsSchedulerQuery
{
public:
    using VoidCallback = void (*)();
    using ErrorCallback = void (*)(const QString &message);
    using ReconnectingCallback = void (*)(int attempt, int maxAttempts);

    virtual ~MCsSchedulerQuery() = default;

    // Three connection attempts (200 ms, then 400 ms apart) and registration
    // under the query's task type; the client's error is copied on failure.
    virtual bool connectToScheduler() = 0;
    // For a run's report: connectToScheduler, or, when another connection
    // holds the task type (the manager open for it, or this recorder's own
    // status query), a connection without registration: the service takes a
    // report from any client, and a finished run's report must not be lost.
    virtual bool connectForReport() = 0;
    virtual void disconnectFromScheduler() = 0;
    virtual bool isConnected() const = 0;
    // Raised (from any thread), a connect under way gives up at once.
    virtual void setCancelFlag(std::shared_ptr<const Scheduler::MCsCancelFlag> flag) = 0;
    // maxAttempts is not used: the client's own limit of 8 applies.
    virtual void setAutoReconnect(bool enabled, int maxAttempts) = 0;
    virtual bool autoReconnect() const = 0;

    // Each of these clears the last error first and returns false with it set.
    virtual bool countTasks(int &count) = 0;
    // Enabled tasks due in (now, now + max(1, minutes) minutes], earliest first.
    virtual bool upcomingTasks(int minutes, QList<MCsUpcomingTask> &out) = 0;
    // The stored name of task taskId (task.get); any connection may ask.
    virtual bool taskName(const QString &taskId, QString &name) = 0;
    // Sends {"code","codeStr","resultMessage"} as the run's output text.
    virtual bool updateOutputMeta(const QString &runId, int code, const QString &codeStr,
                                  const QString &resultMessage) = 0;

    virtual QString lastErrorCode() const = 0;
    virtual QString lastErrorMessage() const = 0;

    // Plain callbacks, called on the query's thread right after the matching
    // signal of the implementation; null means none.
    virtual void setOnConnected(VoidCallback callback) = 0;
    virtual void setOnDisconnected(VoidCallback callback) = 0;
    virtual void setOnError(ErrorCallback callback) = 0;
    virtual void setOnReconnecting(ReconnectingCallback callback) = 0;
    virtual void setOnReconnected(VoidCallback callback) = 0;
    virtual void setOnReconnectFailed(VoidCallback callback) = 0;
};

// The task-type numbers of the recorder's link: 0 "task_type.audio_record"
// (the recorder's own), 1 "task_type.screen_record", 2 and 3 the ids reserved
// for other programs, 4 "task_type.test"; any other number gives "".
QString taskTypeName(int taskType);

// The recorder's task type number.
constexpr int kRecorderTaskType = 0;

// A new query registered under taskType; the caller deletes it through this
// interface, which also drops its connection.
MCsSchedulerQuery *createSchedulerQuery(int taskType, QObject *parent = nullptr);
