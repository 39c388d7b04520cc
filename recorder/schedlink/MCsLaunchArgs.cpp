#include "recorder/schedlink/MCsLaunchArgs.h"

namespace {
const char *const kRunIdOption = "--run-id";
const char *const kTaskIdOption = "--task-id";
const char *const kParamsOption = "--params";
const char *const kOptionLead = "--";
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
        } else if (arg == QLatin1String(kParamsOption)) {
            // "--params" without a value (last, or followed by another option:
            // Base64 never starts with "-") is refused as an empty value
            // would be: a scheduled run must not record with the defaults.
            const bool valueGiven = hasValue && !args.at(i + 1).startsWith(QLatin1String(kOptionLead));
            const QByteArray value = valueGiven ? args.at(i + 1).toUtf8() : QByteArray();
            result.params = valueGiven ? MCsTaskParams::fromBase64(value) : MCsTaskParamsPtr::create();
            result.paramsError = MCsTaskParams::checkBase64(value);
            i += valueGiven ? 2 : 1;
        } else {
            ++i;
        }
    }
    if (!result.params)
        result.params = MCsTaskParamsPtr::create();
    return result;
}
