#include "scheduler/common/BuiltinTaskTypes.h"

#include "scheduler/common/SchedulerProtocol.h"

namespace Scheduler {

namespace {
const char *const kTaskTypesResource = ":/scheduler/task_types.json";
// Kept free for two further programs of the suite, so the numbering the
// recorder uses (0 to 4) stays stable when they arrive.
const char *const kReservedTypeA = "task_type.reserved_1";
const char *const kReservedTypeB = "task_type.reserved_2";
}

QString taskTypesResourcePath()
{
    return QLatin1String(kTaskTypesResource);
}

QStringList builtinTaskTypeIds()
{
    return {QStringLiteral("task_type.audio_record"), QStringLiteral("task_type.screen_record"),
            QLatin1String(kReservedTypeA),            QLatin1String(kReservedTypeB),
            QStringLiteral("task_type.test"),         Protocol::kAllTaskTypes};
}

} // namespace Scheduler
