/*
 * Turns one status answer into the line's text and tool tip, testing in order for a failed check,
 * no tasks, none starting soon, and a list of starts. The order matters: the count is looked at
 * only when the check succeeded.
 */
#include "recorder/mainwindow/MCsScheduleStatusText.h"

MCsScheduleStatusText MCsScheduleStatusText::describe(const TaskStatusResult &result, const QDateTime &now)
{
    MCsScheduleStatusText out;
    if (!result.ok) {
        out.text = tr("Failed to check");
        out.toolTip = result.error;
        return out;
    }
    if (result.count <= 0) {
        out.text = tr("No auto-recording plan(s)");
        out.toolTip = tr("No upcoming tasks in the next 30 minutes.");
        return out;
    }
    // With 5 tasks of which 2 start soon, %n is 5 and %1 is 2.
    out.text = tr("%n task(s), %1 coming in 30m", nullptr, result.count).arg(result.upcoming.size());
    if (result.upcoming.isEmpty()) {
        out.toolTip = tr("No upcoming tasks in the next 30 minutes.");
        return out;
    }
    out.toolTip = out.text + QStringLiteral("\n\n") + tr("Upcoming in 30 min:") + QLatin1Char('\n');
    for (const MCsUpcomingTask &t : result.upcoming) {
        // A start 754 seconds after now gives 12 and 34, shown as "in 12m34s".
        const qint64 secs = now.secsTo(t.nextRunAt);
        out.toolTip += QStringLiteral("%1 (in %2m%3s)\n").arg(t.name).arg(secs / 60).arg(secs % 60);
    }
    return out;
}
