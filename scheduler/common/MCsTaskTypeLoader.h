#pragma once

#include "scheduler/common/TaskTypeSchema.h"

#include <QList>
#include <QMap>
#include <QString>

namespace Scheduler {

// Reads a task-type document (root {"taskTypes": [...]}) and keeps the
// accepted descriptions by type id. Not a QObject and not locked: the service
// fills it once at start-up and reads it on its event-loop thread.
class MCsTaskTypeLoader
{
public:
    MCsTaskTypeLoader() = default;

    // Starts from an empty map; true when every description was accepted.
    // On failure the descriptions before the failing one stay loaded, and
    // lastError() says why (also logged at ERROR).
    bool loadFromFile(const QString &path);

    QString lastError() const;
    // Ascending order of type id; empty when nothing is loaded.
    QList<TaskTypeSchema> allSchemas() const;
    // Exact, case-sensitive.
    bool hasTaskType(const QString &type) const;

private:
    bool fail(const QString &error);
    bool checkSchema(const TaskTypeSchema &schema);

    QMap<QString, TaskTypeSchema> m_schemas;
    QString m_lastError;
};

} // namespace Scheduler
