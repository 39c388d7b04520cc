#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace Scheduler {

// The client's view of one task as the service lists it, with its next run
// time and the status of its last run. Plain value type: any thread.
struct TaskInfo
{
    QString id;
    QString name;
    QString type;
    bool enabled = false;
    QString groupId;
    QString scheduleMode;
    QString scheduleCron;
    qint32 scheduleIntervalSec = 0;
    QDateTime scheduleStartAt;
    QDateTime nextRunAt;
    QString lastRunStatus;
    QDateTime createdAt;
    QDateTime updatedAt;
    QJsonObject paramsJson;

    // Never fails: absent or mistyped keys give empty values, and an absent,
    // empty or malformed date an invalid date-time.
    static TaskInfo fromJson(const QJsonObject &json);
};

// An ISO 8601 date-time of a reply; invalid when the text is empty or bad.
QDateTime clientDateTimeFromJson(const QJsonValue &value);

} // namespace Scheduler
