#include "recorder/schedlink/MCsLaunchArgs.h"

namespace {
const char *const kRunIdOption = "--run-id";
const char *const kTaskIdOption = "--task-id";
const char *const kParamsOption = "--params";
} // namespace

MCsLaunchArgs parseLaunchArgs(const QStringList &args)
{
    MCsLaunchArgs result;
    int i = 0;
    while (i < args.size()) {
        const QString &arg = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (hasValue && arg == QLatin1String(kRunIdOption)) {
            result.runId = args.at(i + 1);
            i += 2;
        } else if (hasValue && arg == QLatin1String(kTaskIdOption)) {
            result.taskId = args.at(i + 1);
            i += 2;
        } else if (hasValue && arg == QLatin1String(kParamsOption)) {
            const QByteArray value = args.at(i + 1).toUtf8();
            result.params = MCsTaskParams::fromBase64(value);
            result.paramsError = MCsTaskParams::checkBase64(value);
            i += 2;
        } else {
            ++i;
        }
    }
    if (!result.params)
        result.params = MCsTaskParamsPtr::create();
    return result;
}
