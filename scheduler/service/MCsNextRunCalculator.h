#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Scheduler {

// The time rules of a task ("SpecifiedTime", "EveryDay", "EveryWeek"): the next
// run strictly after a reference time, from the task's "startRecordingOn"
// parameters. Pure functions, callable from any thread.
class MCsNextRunCalculator
{
public:
    static bool isTimeMode(const QString &scheduleMode);

    // Dispatches on the mode (exact, case-sensitive). An invalid result means
    // no next run; the reason, if any, is appended to warnings.
    static QDateTime nextRun(const QString &scheduleMode, const QJsonObject &startRecordingOn,
                             const QDateTime &after, QStringList *warnings = nullptr);

    static QDateTime nextSpecifiedTime(const QJsonObject &startRecordingOn, const QDateTime &after,
                                       QStringList *warnings = nullptr);
    static QDateTime nextEveryDay(const QJsonObject &startRecordingOn, const QDateTime &after,
                                  QStringList *warnings = nullptr);
    static QDateTime nextEveryWeek(const QJsonObject &startRecordingOn, const QDateTime &after,
                                   QStringList *warnings = nullptr);

    // Day numbers 1 (Monday) to 7 of the names "mon"/"monday" ... in any letter case.
    static QSet<int> weekDays(const QJsonValue &weeklyDays);
};

} // namespace Scheduler
