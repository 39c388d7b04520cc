#include "scheduler/common/RecordJson.h"

#include <cmath>
#include <limits>

namespace Scheduler {
namespace RecordJson {

namespace {
constexpr int kMinIsoYear = 0;
constexpr int kMaxIsoYear = 9999;
}

QString dateTimeToText(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    const int year = value.date().year();
    if (year < kMinIsoYear || year > kMaxIsoYear)
        return QString();
    // Qt::ISODate drops the milliseconds, writes no suffix for local time,
    // "Z" for UTC and "+hh:mm" for other offsets.
    return value.toString(Qt::ISODate);
}

QDateTime dateTimeFromJson(const QJsonValue &value)
{
    if (!value.isString())
        return QDateTime();
    const QString text = value.toString();
    if (text.isEmpty())
        return QDateTime();
    return QDateTime::fromString(text, Qt::ISODate);
}

QString textFromJson(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

int intFromJson(const QJsonValue &value, int fallback)
{
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number)
        return fallback;
    if (number < static_cast<double>(std::numeric_limits<int>::min())
        || number > static_cast<double>(std::numeric_limits<int>::max()))
        return fallback;
    return static_cast<int>(number);
}

bool boolFromJson(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

QJsonObject objectFromJson(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

QString textAt(const QJsonObject &json, QLatin1String key)
{
    return textFromJson(json.value(key));
}

int intAt(const QJsonObject &json, QLatin1String key, int fallback)
{
    return intFromJson(json.value(key), fallback);
}

bool boolAt(const QJsonObject &json, QLatin1String key)
{
    return boolFromJson(json.value(key));
}

QJsonObject objectAt(const QJsonObject &json, QLatin1String key)
{
    return objectFromJson(json.value(key));
}

QJsonArray arrayAt(const QJsonObject &json, QLatin1String key)
{
    const QJsonValue value = json.value(key);
    return value.isArray() ? value.toArray() : QJsonArray();
}

} // namespace RecordJson
} // namespace Scheduler
