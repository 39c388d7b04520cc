/*
 * Reads one task from a JSON object and holds the date parser that task groups use too.
 */
#include "scheduler/client/TaskInfo.h"

#include <QJsonValue>

namespace Scheduler {

QDateTime clientDateTimeFromJson(const QJsonValue &value)
{
    const QString text = value.toString();
    // A value that is not a string also ends here, because toString() gives an empty text for it.
    if (text.isEmpty())
        return QDateTime();
    // The milliseconds are optional in this format. A trailing Z gives a UTC time, while a text
    // without zone or offset is taken as local time.
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

TaskInfo TaskInfo::fromJson(const QJsonObject &json)
{
    TaskInfo info;
    info.id = json.value(QLatin1String("id")).toString();
    info.name = json.value(QLatin1String("name")).toString();
    info.type = json.value(QLatin1String("type")).toString();
    info.enabled = json.value(QLatin1String("enabled")).toBool();
    info.groupId = json.value(QLatin1String("groupId")).toString();
    info.scheduleMode = json.value(QLatin1String("scheduleMode")).toString();
    info.scheduleCron = json.value(QLatin1String("scheduleCron")).toString();
    info.scheduleIntervalSec = json.value(QLatin1String("scheduleIntervalSec")).toInt();
    info.scheduleStartAt = clientDateTimeFromJson(json.value(QLatin1String("scheduleStartAt")));
    info.nextRunAt = clientDateTimeFromJson(json.value(QLatin1String("nextRunAt")));
    info.lastRunStatus = json.value(QLatin1String("lastRunStatus")).toString();
    info.createdAt = clientDateTimeFromJson(json.value(QLatin1String("createdAt")));
    info.updatedAt = clientDateTimeFromJson(json.value(QLatin1String("updatedAt")));
    // Needs a nested object; parameters sent as a JSON text would give an empty object.
    info.paramsJson = json.value(QLatin1String("paramsJson")).toObject();
    return info;
}

} // namespace Scheduler
