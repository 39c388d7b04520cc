#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace Scheduler {

// Reading and writing the value kinds shared by the scheduler records' JSON
// forms. Readers never fail: a value of the wrong JSON type gives the fallback.
// Pure functions; any thread.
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

// True only for JSON true.
bool boolFromJson(const QJsonValue &value);

// The value when it is a JSON object, else an empty object.
QJsonObject objectFromJson(const QJsonValue &value);

} // namespace RecordJson
} // namespace Scheduler
