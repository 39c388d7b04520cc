/*
 * Builds a task group value from one JSON object, reading each key on its own so that a bad one
 * leaves the others intact.
 */
#include "scheduler/client/TaskGroupInfo.h"

#include "scheduler/client/TaskInfo.h"

#include <QJsonValue>

namespace Scheduler {

TaskGroupInfo TaskGroupInfo::fromJson(const QJsonObject &json)
{
    TaskGroupInfo info;
    info.id = json.value(QLatin1String("id")).toString();
    info.name = json.value(QLatin1String("name")).toString();
    info.description = json.value(QLatin1String("description")).toString();
    info.color = json.value(QLatin1String("color")).toString();
    info.parentId = json.value(QLatin1String("parentId")).toString();
    info.taskType = json.value(QLatin1String("taskType")).toString();
    // For an absent key, a non-number or a fraction such as 2.5, toInt() gives 0, so a 0 here need
    // not have been sent as one.
    info.displayOrder = json.value(QLatin1String("displayOrder")).toInt();
    info.taskCount = json.value(QLatin1String("taskCount")).toInt();
    info.enabledTaskCount = json.value(QLatin1String("enabledTaskCount")).toInt();
    info.createdAt = clientDateTimeFromJson(json.value(QLatin1String("createdAt")));
    info.updatedAt = clientDateTimeFromJson(json.value(QLatin1String("updatedAt")));
    return info;
}

} // namespace Scheduler
