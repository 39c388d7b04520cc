/*
 * Converts the description of a parameter field to and from JSON. Reading turns each entry of the
 * options array into text, so the list in memory holds only strings whatever the JSON had. Writing
 * gives back those texts, so an option read as the number 1 is written as "1".
 */
#include "scheduler/common/FieldSchema.h"

#include "scheduler/common/RecordJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

namespace Scheduler {

namespace {

// Options are texts; other scalars are turned into the text a user would
// have typed (1, 2.5, true), null into the empty text.
QString optionText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        // Uses the fewest digits that still read back as the same double, so 0.1 stays "0.1".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        // A nested array or object is kept as one option holding its compact JSON, such as
        // "[1,2]".
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QString();
}

} // namespace

FieldSchema FieldSchema::fromJson(const QJsonObject &json)
{
    using namespace RecordJson;
    FieldSchema field;
    field.key = textFromJson(json.value(QLatin1String("key")));
    field.type = textFromJson(json.value(QLatin1String("type")));
    field.label = textFromJson(json.value(QLatin1String("label")));
    field.defaultValue = textFromJson(json.value(QLatin1String("defaultValue")));
    field.required = boolFromJson(json.value(QLatin1String("required")));
    const QJsonValue options = json.value(QLatin1String("options"));
    // Anything but an array leaves the list empty. Each item adds exactly one entry, null
    // included, so positions are kept: [1, null, "a"] gives "1", "" and "a".
    if (options.isArray()) {
        const QJsonArray items = options.toArray();
        for (const QJsonValue &item : items)
            field.options.append(optionText(item));
    }
    field.visibleIf = objectFromJson(json.value(QLatin1String("visibleIf")));
    field.placeholder = textFromJson(json.value(QLatin1String("placeholder")));
    field.min = intFromJson(json.value(QLatin1String("min")), 0);
    field.max = intFromJson(json.value(QLatin1String("max")), 0);
    return field;
}

QJsonObject FieldSchema::toJson() const
{
    QJsonObject json;
    json.insert(QLatin1String("key"), key);
    json.insert(QLatin1String("type"), type);
    json.insert(QLatin1String("label"), label);
    json.insert(QLatin1String("defaultValue"), defaultValue);
    json.insert(QLatin1String("required"), required);
    // Leaving the key out loses nothing, as fromJson reads a missing "options" as an empty list.
    if (!options.isEmpty())
        json.insert(QLatin1String("options"), QJsonArray::fromStringList(options));
    if (!visibleIf.isEmpty())
        json.insert(QLatin1String("visibleIf"), visibleIf);
    if (!placeholder.isEmpty())
        json.insert(QLatin1String("placeholder"), placeholder);
    // Both bounds are written without a check, so a 0 that only means "not given" appears in the
    // output like a real 0.
    json.insert(QLatin1String("min"), min);
    json.insert(QLatin1String("max"), max);
    return json;
}

} // namespace Scheduler
