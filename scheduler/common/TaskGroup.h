#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace Scheduler {

// A folder of tasks of one task type, as it travels on the pipe and is kept by
// the service. Plain value type: any thread, one writer at a time.
struct TaskGroup
{
    // The built-in group that always exists; it needs no task type.
    static constexpr const char *kUngroupedId = "ungrouped";

    QString id;          // a UUID, "ungrouped", or empty for a group still to be created
    QString name;
    QString description;
    QString color;       // "#RRGGBB"
    QString parentId;    // empty at the top level
    QString taskType;
    int displayOrder = 0;
    QDateTime createdAt;
    QDateTime updatedAt;

    // Never fails: what cannot be read takes its default.
    static TaskGroup fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // The text of the first rule the group breaks, empty when acceptable.
    QString validate() const;
    bool isValid() const;

    // "displayOrder" of a group object as a client sent it: when it is a
    // JSON number it must be a whole number from 0 to the top of int, since
    // fromJson would read any other number as 0. The refusal, or empty.
    static QString checkNumbers(const QJsonObject &json);
};

} // namespace Scheduler
