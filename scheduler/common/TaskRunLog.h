#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace Scheduler {

// One log line of a task run, as the service stores it and returns it to
// clients. Plain value type: any thread, one writer at a time.
struct TaskRunLog
{
    int id = 0;          // given by the store; 0 until stored
    QString runId;
    QDateTime timestamp;
    QString level;       // "info", "warn" or "error"
    QString source;
    QString message;
    QJsonObject payload; // JSON key "payloadJson"
    QDateTime createdAt;

    QJsonObject toJson() const;
};

} // namespace Scheduler
