/*
 * Blocking calls to the scheduler service, each made on a query object that lives for that call
 * only, with automatic reconnection turned off. The status query uses connectToScheduler(), while
 * the outcome report and the name lookup use connectForReport(). Failures come back as return
 * values with the query's last error text, and no state is kept between calls.
 */
#include "recorder/schedlink/MCsScheduleStatus.h"

#include "recorder/schedlink/MCsSchedulerQuery.h"

#include "scheduler/client/MCsCancelFlag.h"

#include <memory>

namespace {
// The query's own reconnect limit is fixed; the number is passed for form.
constexpr int kUnusedReconnectAttempts = 8;
} // namespace

TaskStatusResult queryTaskStatus(int minutes, std::shared_ptr<const Scheduler::MCsCancelFlag> cancel)
{
    TaskStatusResult result;
    // A null flag counts as not cancelled, so callers without one need no special case.
    const auto cancelled = [&cancel] { return cancel && cancel->isCancelled(); };
    if (cancelled())
        return result;
    std::unique_ptr<MCsSchedulerQuery> query(createSchedulerQuery(kRecorderTaskType));
    query->setAutoReconnect(false, kUnusedReconnectAttempts);
    query->setCancelFlag(cancel);
    if (query->connectToScheduler()) {
        // Set by the connection alone: a count or list request that fails afterwards still leaves
        // ok true, with no error text.
        result.ok = true;
        if (cancelled() || !query->countTasks(result.count))
            result.count = 0;
        // Cancellation is tested again between requests, since each may block; the disconnect
        // below is still reached.
        if (!cancelled())
            query->upcomingTasks(minutes, result.upcoming);
        query->disconnectFromScheduler();
    } else {
        result.error = query->lastErrorMessage();
    }
    return result;
}

bool reportRunOutcome(const QString &runId, int code, const QString &codeText, const QString &message,
                      QString *error)
{
    std::unique_ptr<MCsSchedulerQuery> query(createSchedulerQuery(kRecorderTaskType));
    query->setAutoReconnect(false, kUnusedReconnectAttempts);
    bool reported = false;
    if (query->connectForReport()) {
        reported = query->updateOutputMeta(runId, code, codeText, message);
        // The connection may have ended during the request, so it is closed only if still up.
        if (query->isConnected())
            query->disconnectFromScheduler();
    }
    if (!reported && error)
        *error = query->lastErrorMessage();
    return reported;
}

bool fetchTaskName(const QString &taskId, QString *name, QString *error)
{
    std::unique_ptr<MCsSchedulerQuery> query(createSchedulerQuery(kRecorderTaskType));
    query->setAutoReconnect(false, kUnusedReconnectAttempts);
    QString found;
    bool ok = false;
    if (query->connectForReport()) {
        ok = query->taskName(taskId, found);
        if (query->isConnected())
            query->disconnectFromScheduler();
    }
    // The name is written only on success, so on failure the caller's string keeps what it held.
    if (ok && name)
        *name = found;
    if (!ok && error)
        *error = query->lastErrorMessage();
    return ok;
}

bool reportScheduledRunResult(const QString &runId, bool isError, const QString &message, QString *error)
{
    return reportRunOutcome(runId, isError ? kRunFailureCode : kRunSuccessCode,
                            QLatin1String(isError ? kRunFailureText : kRunSuccessText), message, error);
}
