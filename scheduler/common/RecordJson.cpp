/*
 * Converts between JSON values and plain types in two independent halves. Writing starts at
 * compactJson, where appendObject, appendArray and appendValue call one another down the tree; at
 * each object or array hasLongArray decides whether Qt writes that subtree in one piece or it is
 * opened here member by member. Reading goes through the ...FromJson functions, which test the
 * JSON type before converting, and the ...At functions look a member up first and then apply the
 * same rules.
 */
#include "scheduler/common/RecordJson.h"

#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace Scheduler {
namespace RecordJson {

namespace {
constexpr int kMinIsoYear = 0;
constexpr int kMaxIsoYear = 9999;
// Arrays up to this length are short enough for Qt's writer.
constexpr qsizetype kShortArrayLength = 8;

bool hasLongArray(const QJsonValue &value);

// Length alone settles it for more than 8 elements; a shorter array still counts as long when
// something nested in it does, so two elements that each hold 9 numbers give true.
bool hasLongArray(const QJsonArray &array)
{
    if (array.size() > kShortArrayLength)
        return true;
    for (const QJsonValue &element : array) {
        if (hasLongArray(element))
            return true;
    }
    return false;
}

// The number of members doesn't matter here, only the arrays found beneath them.
bool hasLongArray(const QJsonObject &object)
{
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (hasLongArray(it.value()))
            return true;
    }
    return false;
}

bool hasLongArray(const QJsonValue &value)
{
    if (value.isArray())
        return hasLongArray(value.toArray());
    if (value.isObject())
        return hasLongArray(value.toObject());
    return false;
}

// QByteArray (Qt 6.4) may reallocate to the exact new size on every append,
// copying the whole reply each time; grow it by doubling instead.
void appendBytes(QByteArray &out, const char *data, qsizetype length)
{
    // With 90 bytes held, capacity 100 and 20 to add, needed is 110 and the reserve asks for 200.
    // On an empty buffer needed is the larger value, so growth also works from capacity 0.
    const qsizetype needed = out.size() + length;
    if (needed > out.capacity())
        out.reserve(qMax(needed, 2 * out.capacity()));
    out.append(data, length);
}

void appendBytes(QByteArray &out, const QByteArray &bytes)
{
    appendBytes(out, bytes.constData(), bytes.size());
}

void appendByte(QByteArray &out, char c)
{
    appendBytes(out, &c, 1);
}

// Qt's own text for one value (escapes, number forms), taken from a
// one-element array without its brackets.
void appendScalar(QByteArray &out, const QJsonValue &value)
{
    // For true the text is "[true]", 6 bytes: skipping the first and taking 6 - 2 = 4 leaves
    // "true". This holds only for the compact form, which puts no spaces or line breaks inside the
    // brackets.
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    appendBytes(out, text.constData() + 1, text.size() - 2);
}

void appendValue(QByteArray &out, const QJsonValue &value);

void appendObject(QByteArray &out, const QJsonObject &object)
{
    // Each nested object or array makes this check again in its own call, so a short subtree
    // inside a long one still goes to Qt's writer whole.
    if (!hasLongArray(object)) {
        appendBytes(out, QJsonDocument(object).toJson(QJsonDocument::Compact));
        return;
    }
    appendByte(out, '{');
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (it != object.constBegin())
            appendByte(out, ',');
        // The key takes the same way as a string value, which gives it its quotes and escapes.
        appendScalar(out, QJsonValue(it.key()));
        appendByte(out, ':');
        appendValue(out, it.value());
    }
    appendByte(out, '}');
}

void appendArray(QByteArray &out, const QJsonArray &array)
{
    if (!hasLongArray(array)) {
        appendBytes(out, QJsonDocument(array).toJson(QJsonDocument::Compact));
        return;
    }
    appendByte(out, '[');
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (i > 0)
            appendByte(out, ',');
        appendValue(out, array.at(i));
    }
    appendByte(out, ']');
}

void appendValue(QByteArray &out, const QJsonValue &value)
{
    if (value.isObject())
        appendObject(out, value.toObject());
    else if (value.isArray())
        appendArray(out, value.toArray());
    else
        appendScalar(out, value);
}

} // namespace

QByteArray compactJson(const QJsonObject &object)
{
    QByteArray out;
    appendObject(out, object);
    return out;
}

QString dateTimeToText(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    // Checked before formatting, because the ISO form has four digits for the year; year 10000
    // gives the empty text.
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
    // An infinity equals its own trunc(), so it needs the separate test. 3.0 passes as 3, 3.5
    // gives the fallback.
    if (!std::isfinite(number) || std::trunc(number) != number)
        return fallback;
    // Must come before the cast: converting a double outside int's range is undefined behaviour.
    // 2147483648 is one too many and gives the fallback.
    if (number < static_cast<double>(std::numeric_limits<int>::min())
        || number > static_cast<double>(std::numeric_limits<int>::max()))
        return fallback;
    return static_cast<int>(number);
}

WholeNumber wholeNumberAt(const QJsonObject &json, QLatin1String key, double min, double max)
{
    const QJsonValue value = json.value(key);
    if (!value.isDouble())
        return WholeNumber::Absent;
    const double number = value.toDouble();
    // The range is tested before the fraction, so with 0..10 the number -0.5 is Below, 10.5 is
    // Above and only 2.5 is Fraction. A NaN fails both comparisons and ends as Fraction.
    if (number < min)
        return WholeNumber::Below;
    if (number > max)
        return WholeNumber::Above;
    if (!std::isfinite(number) || std::trunc(number) != number)
        return WholeNumber::Fraction;
    return WholeNumber::InRange;
}

QString checkWholeNumberAt(const QJsonObject &json, QLatin1String key, int min, int max, const QString &belowMin)
{
    switch (wholeNumberAt(json, key, min, max)) {
    case WholeNumber::Absent:
    case WholeNumber::InRange:
        return QString();
    case WholeNumber::Below:
        // Without a text of the field's own, a number below min gets the general range text like
        // the other refusals.
        if (!belowMin.isEmpty())
            return belowMin;
        break;
    case WholeNumber::Above:
    case WholeNumber::Fraction:
        break;
    }
    return QStringLiteral("%1 must be a whole number from %2 to %3").arg(key).arg(min).arg(max);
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
    // A missing key gives an undefined value, which is no array, so absence and a wrong type end
    // the same way.
    const QJsonValue value = json.value(key);
    return value.isArray() ? value.toArray() : QJsonArray();
}

} // namespace RecordJson
} // namespace Scheduler
