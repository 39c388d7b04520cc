/*
 * Writes a run as a JSON object and tells which status texts are endings. The conversion goes one
 * way, out to JSON.
 */
#include "scheduler/common/TaskRun.h"

#include "scheduler/common/RecordJson.h"

namespace Scheduler {

QJsonObject TaskRun::toJson() const
{
    using RecordJson::dateTimeToText;
    QJsonObject json;
    json.insert(QLatin1String("runId"), runId);
    json.insert(QLatin1String("taskId"), taskId);
    json.insert(QLatin1String("status"), status);
    json.insert(QLatin1String("startAt"), dateTimeToText(startAt));
    json.insert(QLatin1String("endAt"), dateTimeToText(endAt));
    json.insert(QLatin1String("exitCode"), exitCode);
    json.insert(QLatin1String("errorMessage"), errorMessage);
    // Nested as a JSON object, not as a text holding JSON.
    json.insert(QLatin1String("outputMetaJson"), outputMeta);
    json.insert(QLatin1String("createdAt"), dateTimeToText(createdAt));
    return json;
}

bool TaskRun::isEndStatus(const QString &status)
{
    // Exact, case-sensitive comparison: "pending", "running", an empty text or an unknown one all
    // give false.
    return status == QLatin1String("success") || status == QLatin1String("failed")
           || status == QLatin1String("timeout") || status == QLatin1String("cancelled");
}

} // namespace Scheduler
