/*
 * Converts one log entry to a line of JSON and back, with the same four keys used in both
 * directions. Time is the one field a line must have; the others fall back to defaults.
 */
#include "recorder/app/MCsUserOpLogEntry.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const char *const kEventKey = "event";
const char *const kModuleKey = "module";
const char *const kSuccessKey = "success";
const char *const kTimeKey = "ts_utc";
} // namespace

QByteArray MCsUserOpLogEntry::toJsonLine() const
{
    // QJsonObject keeps its keys sorted, which gives the stored key order
    // event, module, success, ts_utc.
    QJsonObject object;
    object.insert(QLatin1String(kEventKey), event);
    object.insert(QLatin1String(kModuleKey), module);
    object.insert(QLatin1String(kSuccessKey), success);
    object.insert(QLatin1String(kTimeKey), tsUtc.toUTC().toString(Qt::ISODateWithMs));
    // Compact output has no line breaks and JSON escapes those inside strings, so one entry is
    // exactly one line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

bool MCsUserOpLogEntry::fromJsonLine(const QByteArray &line)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject object = doc.object();
    const QJsonValue time = object.value(QLatin1String(kTimeKey));
    if (!time.isString())
        return false;
    // A time without an offset is read as local time, then converted below.
    const QDateTime parsed = QDateTime::fromString(time.toString(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return false;
    // Assigned only after the checks, so a rejected line leaves the entry unchanged.
    tsUtc = parsed.toUTC();
    module = object.value(QLatin1String(kModuleKey)).toString();
    event = object.value(QLatin1String(kEventKey)).toString();
    success = object.value(QLatin1String(kSuccessKey)).toBool(false);
    return true;
}
