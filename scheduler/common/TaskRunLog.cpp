/*
 * Writes one log line of a run as a JSON object, with its dates turned into text by the shared
 * record helpers.
 */
#include "scheduler/common/TaskRunLog.h"

#include "scheduler/common/RecordJson.h"

namespace Scheduler {

QJsonObject TaskRunLog::toJson() const
{
    using RecordJson::dateTimeToText;
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("runId"), runId);
    json.insert(QLatin1String("timestamp"), dateTimeToText(timestamp));
    json.insert(QLatin1String("level"), level);
    json.insert(QLatin1String("source"), source);
    json.insert(QLatin1String("message"), message);
    // The payload goes in as a nested object, not as serialized text.
    json.insert(QLatin1String("payloadJson"), payload);
    json.insert(QLatin1String("createdAt"), dateTimeToText(createdAt));
    return json;
}

} // namespace Scheduler
