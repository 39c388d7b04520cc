#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QLatin1String>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace Scheduler {

// Reading and writing the value kinds shared by the scheduler records' JSON
// forms and the protocol's payloads. Readers never fail: a value of the wrong
// JSON type, or a missing member, gives the fallback. Pure functions; any thread.
namespace RecordJson {

// ISO 8601 without fractional seconds; the empty text for an invalid
// date-time or one whose year lies outside 0..9999.
QString dateTimeToText(const QDateTime &value);

// ISO 8601 with optional fractional seconds and zone suffix (none = local
// time); an empty, unreadable or non-text value gives an invalid date-time.
QDateTime dateTimeFromJson(const QJsonValue &value);

// The value when it is a JSON string, else the empty text.
QString textFromJson(const QJsonValue &value);

// A JSON number that is a whole number within the range of int; anything
// else (fractions, out of range, numeric texts, booleans, null) gives fallback.
int intFromJson(const QJsonValue &value, int fallback);

// Where a member meant to hold a whole number lies against the range
// min..max: Absent when the member is missing or not a JSON number (the
// readers then give their fallback), Fraction for a number with a fraction.
// intFromJson gives its fallback for everything but InRange, so a writer
// that must not store another value than the one sent checks this first.
enum class WholeNumber { Absent, InRange, Below, Above, Fraction };
WholeNumber wholeNumberAt(const QJsonObject &json, QLatin1String key, double min, double max);

// The refusal for a member that wholeNumberAt does not find Absent or
// InRange within min..max, else the empty text: belowMin (the field's own
// range error) for a number below min, otherwise a text naming key and the
// range. Min and max are within the range of int.
QString checkWholeNumberAt(const QJsonObject &json, QLatin1String key, int min, int max, const QString &belowMin);

// True only for JSON true.
bool boolFromJson(const QJsonValue &value);

// The value when it is a JSON object, else an empty object.
QJsonObject objectFromJson(const QJsonValue &value);

// The same readers applied to the member under key.
QString textAt(const QJsonObject &json, QLatin1String key);
int intAt(const QJsonObject &json, QLatin1String key, int fallback);
bool boolAt(const QJsonObject &json, QLatin1String key);
QJsonObject objectAt(const QJsonObject &json, QLatin1String key);
// The member when it is a JSON array, else an empty array.
QJsonArray arrayAt(const QJsonObject &json, QLatin1String key);

// The same text as QJsonDocument(object).toJson(QJsonDocument::Compact).
// Qt's writer copies the whole text again for every object or array it
// opens, which makes long lists (a reply with a thousand tasks) cost the
// square of their length; here long arrays are written element by element.
QByteArray compactJson(const QJsonObject &object);

inline QString textAt(const QJsonObject &json, const char *key) { return textAt(json, QLatin1String(key)); }
inline int intAt(const QJsonObject &json, const char *key, int fallback)
{
    return intAt(json, QLatin1String(key), fallback);
}
inline bool boolAt(const QJsonObject &json, const char *key) { return boolAt(json, QLatin1String(key)); }
inline QJsonObject objectAt(const QJsonObject &json, const char *key) { return objectAt(json, QLatin1String(key)); }
inline QJsonArray arrayAt(const QJsonObject &json, const char *key) { return arrayAt(json, QLatin1String(key)); }

} // namespace RecordJson
} // namespace Scheduler
