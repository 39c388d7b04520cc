#include "scheduler/service/MCsNextRunCalculator.h"

#include <QJsonArray>
#include <QTime>

namespace Scheduler {

namespace {

const char kTimeOfDayFormat[] = "HH:mm:ss";

void warn(QStringList *warnings, const QString &text)
{
    if (warnings)
        warnings->append(text);
}

QTime parseTimeOfDay(const QString &text)
{
    return QTime::fromString(text, QString::fromLatin1(kTimeOfDayFormat));
}

int offsetAtNoon(const QDate &date)
{
    return QDateTime(date, QTime(12, 0), Qt::LocalTime).offsetFromUtc();
}

// The local wall time "time" on "date" as one instant, also on the days the
// clocks change. A time that occurs twice (clocks going back) is its first
// occurrence, so a daily rule fires once. A time the clocks skip (going
// forward) is taken with the offset in force before the change, which lands
// as far after the change as the time was after its start (02:30 in a gap from
// 02:00 to 03:00 runs at 03:30). QDateTime alone gives an invalid value for a
// skipped time, which would leave the task without a trigger.
QDateTime atTimeOfDay(const QDate &date, const QTime &time)
{
    const QDateTime plain(date, time, Qt::LocalTime);
    const int offsetBefore = offsetAtNoon(date.addDays(-1));
    const QDateTime wall(date, time, Qt::UTC); // the wall clock's fields, unzoned
    if (plain.isValid() && plain.date() == date && plain.time() == time) {
        if (offsetBefore <= plain.offsetFromUtc())
            return plain; // no earlier occurrence: that needs a larger offset before
        const QDateTime earlier = wall.addSecs(-offsetBefore).toLocalTime();
        return earlier.date() == date && earlier.time() == time ? earlier : plain;
    }
    return wall.addSecs(-offsetBefore).toLocalTime();
}

} // namespace

bool MCsNextRunCalculator::isTimeMode(const QString &mode)
{
    return mode == QLatin1String("SpecifiedTime") || mode == QLatin1String("EveryDay")
        || mode == QLatin1String("EveryWeek");
}

QDateTime MCsNextRunCalculator::nextRun(const QString &mode, const QJsonObject &sro,
                                        const QDateTime &after, QStringList *warnings)
{
    if (mode == QLatin1String("SpecifiedTime"))
        return nextSpecifiedTime(sro, after, warnings);
    if (mode == QLatin1String("EveryDay"))
        return nextEveryDay(sro, after, warnings);
    if (mode == QLatin1String("EveryWeek"))
        return nextEveryWeek(sro, after, warnings);
    return QDateTime();
}

QDateTime MCsNextRunCalculator::nextSpecifiedTime(const QJsonObject &sro, const QDateTime &after,
                                                  QStringList *warnings)
{
    const QString text = sro.value(QStringLiteral("specifiedDateTime")).toString();
    if (text.isEmpty()) {
        warn(warnings, QStringLiteral("SpecifiedTime mode missing specifiedDateTime"));
        return QDateTime();
    }
    // Local time unless the text carries its own zone designator.
    const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid()) {
        warn(warnings, QStringLiteral("Invalid specifiedDateTime format: %1").arg(text));
        return QDateTime();
    }
    return when > after ? when : QDateTime();
}

QDateTime MCsNextRunCalculator::nextEveryDay(const QJsonObject &sro, const QDateTime &after,
                                             QStringList *warnings)
{
    const QString text = sro.value(QStringLiteral("dailyTime")).toString();
    if (text.isEmpty()) {
        warn(warnings, QStringLiteral("EveryDay mode missing dailyTime"));
        return QDateTime();
    }
    const QTime time = parseTimeOfDay(text);
    if (!time.isValid()) {
        warn(warnings, QStringLiteral("Invalid dailyTime format: %1").arg(text));
        return QDateTime();
    }
    const QDateTime local = after.toLocalTime();
    QDateTime candidate = atTimeOfDay(local.date(), time);
    if (candidate <= local)
        candidate = atTimeOfDay(local.date().addDays(1), time);
    return candidate;
}

QSet<int> MCsNextRunCalculator::weekDays(const QJsonValue &value)
{
    static const char *const kNames[7][2] = {
        {"mon", "monday"}, {"tue", "tuesday"}, {"wed", "wednesday"}, {"thu", "thursday"},
        {"fri", "friday"}, {"sat", "saturday"}, {"sun", "sunday"}};
    QSet<int> days;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array) {
        const QString name = element.toString().toLower(); // no trimming: " mon" is no day
        for (int d = 0; d < 7; ++d) {
            if (name == QLatin1String(kNames[d][0]) || name == QLatin1String(kNames[d][1]))
                days.insert(d + 1);
        }
    }
    return days;
}

QDateTime MCsNextRunCalculator::nextEveryWeek(const QJsonObject &sro, const QDateTime &after,
                                              QStringList *warnings)
{
    const QJsonValue daysValue = sro.value(QStringLiteral("weeklyDays"));
    if (daysValue.toArray().isEmpty()) {
        warn(warnings, QStringLiteral("EveryWeek mode missing weeklyDays"));
        return QDateTime();
    }
    const QString text = sro.value(QStringLiteral("weeklyTime")).toString();
    if (text.isEmpty()) {
        warn(warnings, QStringLiteral("EveryWeek mode missing weeklyTime"));
        return QDateTime();
    }
    const QTime time = parseTimeOfDay(text);
    if (!time.isValid()) {
        warn(warnings, QStringLiteral("Invalid weeklyTime format: %1").arg(text));
        return QDateTime();
    }
    const QSet<int> days = weekDays(daysValue);
    if (days.isEmpty()) {
        warn(warnings, QStringLiteral("EveryWeek mode has no valid weeklyDays"));
        return QDateTime();
    }
    const QDateTime local = after.toLocalTime();
    const int today = local.date().dayOfWeek();
    // Offsets 0..7: offset 7 is today's weekday again, for a selected today
    // whose time has already passed.
    for (int offset = 0; offset <= 7; ++offset) {
        const int day = ((today - 1 + offset) % 7) + 1;
        if (!days.contains(day))
            continue;
        const QDateTime candidate = atTimeOfDay(local.date().addDays(offset), time);
        if (candidate > local)
            return candidate;
    }
    return QDateTime();
}

} // namespace Scheduler
