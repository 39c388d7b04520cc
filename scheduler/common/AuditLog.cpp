/*
 * Converts an audit entry to and from JSON, one key at a time. Reading goes through the RecordJson
 * helpers except for the id, which has its own reader here. Both directions must keep the same key
 * names, or a value is lost on a round trip.
 */
#include "scheduler/common/AuditLog.h"

#include "scheduler/common/RecordJson.h"

#include <QVariant>

namespace Scheduler {

namespace {

// The store's ids are 64-bit; clients accept them as a number or as a text of
// decimal digits. Anything else (fractions, booleans, other texts) reads as 0.
qint64 idFromJson(const QJsonValue &value)
{
    // Whole numbers held as 64-bit integers stay exact here; through a double, 9007199254740993
    // would become 9007199254740992. A fraction such as 2.5 takes the default 0.
    if (value.isDouble())
        return value.toInteger(0);
    if (value.isString()) {
        bool ok = false;
        // Fails for an empty text, for "12a" and for digits beyond the 64-bit range, which then
        // give 0.
        const qint64 id = value.toString().toLongLong(&ok);
        return ok ? id : 0;
    }
    return 0;
}

} // namespace

AuditLog AuditLog::fromJson(const QJsonObject &json)
{
    using namespace RecordJson;
    AuditLog entry;
    entry.id = idFromJson(json.value(QLatin1String("id")));
    entry.action = textFromJson(json.value(QLatin1String("action")));
    entry.taskType = textFromJson(json.value(QLatin1String("taskType")));
    entry.entityId = textFromJson(json.value(QLatin1String("entityId")));
    entry.entityName = textFromJson(json.value(QLatin1String("entityName")));
    entry.operatorName = textFromJson(json.value(QLatin1String("operator")));
    entry.details = objectFromJson(json.value(QLatin1String("detailsJson")));
    entry.createdAt = dateTimeFromJson(json.value(QLatin1String("createdAt")));
    entry.result = boolFromJson(json.value(QLatin1String("result")));
    entry.message = textFromJson(json.value(QLatin1String("message")));
    return entry;
}

QJsonObject AuditLog::toJson() const
{
    QJsonObject json;
    // Goes out as a number even when it was read from text: "42" comes back as 42.
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("action"), action);
    json.insert(QLatin1String("taskType"), taskType);
    json.insert(QLatin1String("entityId"), entityId);
    json.insert(QLatin1String("entityName"), entityName);
    json.insert(QLatin1String("operator"), operatorName);
    json.insert(QLatin1String("detailsJson"), details);
    json.insert(QLatin1String("createdAt"), RecordJson::dateTimeToText(createdAt));
    json.insert(QLatin1String("result"), result);
    json.insert(QLatin1String("message"), message);
    return json;
}

} // namespace Scheduler
