#include "recorder/schedlink/MCsScheduleStatus.h"

#include "recorder/schedlink/MCsSchedulerQuery.h"

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {
// The query's own reconnect limit is fixed; the number is passed for form.
constexpr int kUnusedReconnectAttempts = 8;
} // namespace

TaskStatusResult queryTaskStatus(int minutes)
{
    TaskStatusResult result;
    std::unique_ptr<MCsSchedulerQuery> query(createSchedulerQuery(kRecorderTaskType));
    query->setAutoReconnect(false, kUnusedReconnectAttempts);
    if (query->connectToScheduler()) {
        result.ok = true;
        if (!query->countTasks(result.count))
            result.count = 0;
        query->upcomingTasks(minutes, result.upcoming);
        query->disconnectFromScheduler();
    } else {
        result.error = query->lastErrorMessage();
    }
    return result;
}

void startTaskStatusQuery(QObject *context, std::function<void(const TaskStatusResult &)> onResult, int minutes)
{
    auto *watcher = new QFutureWatcher<TaskStatusResult>(context);
    QObject::connect(watcher, &QFutureWatcher<TaskStatusResult>::finished, context,
                     [watcher, onResult = std::move(onResult)] {
                         watcher->deleteLater();
                         const TaskStatusResult result = watcher->result();
                         if (onResult)
                             onResult(result);
                     });
    watcher->setFuture(QtConcurrent::run([minutes] { return queryTaskStatus(minutes); }));
}

bool reportRunOutcome(const QString &runId, int code, const QString &codeText, const QString &message,
                      QString *error)
{
    std::unique_ptr<MCsSchedulerQuery> query(createSchedulerQuery(kRecorderTaskType));
    query->setAutoReconnect(false, kUnusedReconnectAttempts);
    bool reported = false;
    if (query->connectForReport()) {
        reported = query->updateOutputMeta(runId, code, codeText, message);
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
