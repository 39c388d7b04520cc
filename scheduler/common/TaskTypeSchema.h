#pragma once

#include "scheduler/common/FieldSchema.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace Scheduler {

// The description of one task type: its display texts and parameter fields.
// The service publishes it to clients. Plain value type: any thread, one
// writer at a time.
struct TaskTypeSchema
{
    QString type;        // e.g. "task_type.audio_record"
    QString name;
    QString description;
    QString category;
    bool requiresGui = false; // the type's program needs the user's desktop
    QList<FieldSchema> fields;

    // Never fails; elements of "fields" that are not objects are skipped.
    static TaskTypeSchema fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

} // namespace Scheduler
