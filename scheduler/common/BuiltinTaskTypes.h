#pragma once

#include <QString>
#include <QStringList>

namespace Scheduler {

// The built-in task types: where their descriptions live and which type ids a
// client may register under. Pure functions; any thread.

// ":/scheduler/task_types.json", compiled into the common library.
QString taskTypesResourcePath();

// A new list on every call, in this fixed order: "task_type.audio_record",
// "task_type.screen_record", two ids reserved for other programs,
// "task_type.test", "task_type.all" (every type, in list and count filters).
// The recorder's task-type numbers 0 to 4 name the first five entries.
QStringList builtinTaskTypeIds();

} // namespace Scheduler
