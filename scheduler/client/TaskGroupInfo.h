#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace Scheduler {

// The client's view of one task group with its task counts. Plain value
// type: any thread.
struct TaskGroupInfo
{
    QString id;
    QString name;
    QString description;
    QString color;
    QString parentId;
    QString taskType;
    qint32 displayOrder = 0;
    qint32 taskCount = 0;
    qint32 enabledTaskCount = 0;
    QDateTime createdAt;
    QDateTime updatedAt;

    // Never fails; absent keys give empty values and invalid dates.
    static TaskGroupInfo fromJson(const QJsonObject &json);
};

} // namespace Scheduler
