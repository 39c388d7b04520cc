#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace Scheduler {

// One run of a task, as the service stores it and returns it to clients.
// Plain value type: any thread, one writer at a time.
struct TaskRun
{
    QString runId;
    QString taskId;
    QString status;       // "pending", "running", "success", "failed", "timeout", "cancelled"
    QDateTime startAt;
    QDateTime endAt;      // invalid while the run goes on
    int exitCode = 0;
    QString errorMessage;
    QJsonObject outputMeta; // JSON key "outputMetaJson"
    QDateTime createdAt;

    QJsonObject toJson() const;
    // The statuses a run ends with: "success", "failed", "timeout",
    // "cancelled". A run in flight may read one of them too (its program
    // reported "failed" before it exits); whether its end was worked out is
    // the executor's to say.
    static bool isEndStatus(const QString &status);
};

} // namespace Scheduler
