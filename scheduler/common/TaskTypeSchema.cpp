/*
 * Converts a task type's description between JSON and its value type, leaving each parameter field
 * to FieldSchema's own conversion. Both directions keep the fields in their order.
 */
#include "scheduler/common/TaskTypeSchema.h"

#include "scheduler/common/RecordJson.h"

#include <QJsonArray>

namespace Scheduler {

TaskTypeSchema TaskTypeSchema::fromJson(const QJsonObject &json)
{
    using namespace RecordJson;
    TaskTypeSchema schema;
    schema.type = textFromJson(json.value(QLatin1String("type")));
    schema.name = textFromJson(json.value(QLatin1String("name")));
    schema.description = textFromJson(json.value(QLatin1String("description")));
    schema.category = textFromJson(json.value(QLatin1String("category")));
    schema.requiresGui = boolFromJson(json.value(QLatin1String("requiresGui")));
    // Anything but an array, a missing key included, leaves the list empty.
    const QJsonValue fields = json.value(QLatin1String("fields"));
    if (fields.isArray()) {
        const QJsonArray items = fields.toArray();
        for (const QJsonValue &item : items) {
            // Skipping shifts later fields forward: of an object, a number and an object, two
            // fields remain, at positions 0 and 1.
            if (item.isObject())
                schema.fields.append(FieldSchema::fromJson(item.toObject()));
        }
    }
    return schema;
}

QJsonObject TaskTypeSchema::toJson() const
{
    QJsonArray fieldArray;
    // A type without fields still gets the key, with an empty array.
    for (const FieldSchema &field : fields)
        fieldArray.append(field.toJson());
    QJsonObject json;
    json.insert(QLatin1String("type"), type);
    json.insert(QLatin1String("name"), name);
    json.insert(QLatin1String("description"), description);
    json.insert(QLatin1String("category"), category);
    json.insert(QLatin1String("requiresGui"), requiresGui);
    json.insert(QLatin1String("fields"), fieldArray);
    return json;
}

} // namespace Scheduler
