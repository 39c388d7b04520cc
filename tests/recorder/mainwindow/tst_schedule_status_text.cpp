// The schedule line's text and tool tip for each kind of answer of the
// schedule-status query: the service not reached, no tasks, tasks with none
// due soon, and tasks due within 30 minutes counted from the given time.
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsScheduleStatusText.h"

#include <QScopeGuard>
#include <QTextBoundaryFinder>
#include <QtTest>

namespace {
// The id is the name in lower case, so two tasks whose names differ only in case would share one
// id.
MCsUpcomingTask task(const QString &name, const QDateTime &at)
{
    MCsUpcomingTask t;
    t.id = name.toLower();
    t.name = name;
    t.nextRunAt = at;
    return t;
}
} // namespace

// Each _data slot fills a table, and Qt Test runs the slot of the same name once per row. The rows
// pass in a fixed time, so no result depends on the clock. The interface language is shared by the
// whole process: initTestCase sets English, and a test that changes it must put it back.
class TestScheduleStatusText : public QObject
{
    Q_OBJECT
private slots:
    // As the program starts: the English texts with their plural forms.
    void initTestCase() { MCsPurlwavePro::applyLanguage(QStringLiteral("en")); }

    void describe_data()
    {
        const QDateTime now(QDate(2026, 3, 1), QTime(10, 0, 0));
        QTest::addColumn<TaskStatusResult>("result");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");

        TaskStatusResult failed;
        failed.error = QStringLiteral("service not running");
        QTest::newRow("not reached") << failed << now << "Failed to check" << "service not running";

        TaskStatusResult none;
        none.ok = true;
        QTest::newRow("no tasks") << none << now << "No auto-recording plan(s)"
                                  << "No upcoming tasks in the next 30 minutes.";

        // Each result from here on is a copy of the one before with one field changed, so ok stays
        // true down the chain and a change to an early one reaches the later rows.
        TaskStatusResult later = none;
        later.count = 3;
        QTest::newRow("none soon") << later << now << "3 tasks, 0 coming in 30m"
                                   << "No upcoming tasks in the next 30 minutes.";

        TaskStatusResult soon = later;
        // 90 s reads as 1m30s. The second task is 29 * 60 + 59 = 1799 s away, one second inside
        // the 1800 s limit.
        soon.upcoming = {task(QStringLiteral("Morning news"), now.addSecs(90)),
                         task(QStringLiteral("Podcast"), now.addSecs(29 * 60 + 59))};
        QTest::newRow("two soon") << soon << now << "3 tasks, 2 coming in 30m"
                                  << "3 tasks, 2 coming in 30m\n\nUpcoming in 30 min:\n"
                                     "Morning news (in 1m30s)\nPodcast (in 29m59s)\n";

        // Only the upcoming list counts: a count that failed (0) shows no plans.
        TaskStatusResult countFailed = soon;
        // The two upcoming tasks stay in the list, so this row shows that a zero count outweighs
        // them in both the text and the tip.
        countFailed.count = 0;
        QTest::newRow("count failed") << countFailed << now << "No auto-recording plan(s)"
                                      << "No upcoming tasks in the next 30 minutes.";
    }
    void describe()
    {
        QFETCH(TaskStatusResult, result);
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        const MCsScheduleStatusText line = MCsScheduleStatusText::describe(result, now);
        QCOMPARE(line.text, text);
        QCOMPARE(line.toolTip, tip);
    }

    // In every translation "30" stays on one line with its unit ("30 Min."):
    // the schedule line wraps in the window's narrow column.
    void thirtyMinutesStayTogether_data()
    {
        QTest::addColumn<QString>("code");
        for (const char *code : {"de", "es", "fr", "it", "pt", "ar", "ja", "ko", "cn", "zh"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }

    void thirtyMinutesStayTogether()
    {
        QFETCH(QString, code);
        // A failing QVERIFY2 returns from the slot at once; the guard still brings English back
        // for the next row.
        auto restore = qScopeGuard([] { MCsPurlwavePro::applyLanguage(QStringLiteral("en")); });
        MCsPurlwavePro::applyLanguage(code);
        const QDateTime now(QDate(2026, 3, 1), QTime(10, 0, 0));
        TaskStatusResult none;
        none.ok = true;
        TaskStatusResult soon = none;
        soon.count = 3;
        soon.upcoming = {task(QStringLiteral("News"), now.addSecs(90))};
        QStringList texts;
        for (const TaskStatusResult &r : {none, soon}) {
            const MCsScheduleStatusText line = MCsScheduleStatusText::describe(r, now);
            texts << line.text << line.toolTip;
        }
        // The list alternates text and tool tip, so index 1 is the tool tip of the result without
        // tasks.
        QVERIFY2(texts.at(1) != QLatin1String("No upcoming tasks in the next 30 minutes."), "not translated");
        for (const QString &text : texts) {
            QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
            for (int at = text.indexOf(QStringLiteral("30")); at >= 0; at = text.indexOf(QStringLiteral("30"), at + 1)) {
                const int next = at + 2;
                // Skips a 30 with its unit attached, as in 30m, or with fewer than two characters
                // after it. A no-break space also counts as a space here, so it goes on to the
                // check.
                if (next + 1 >= text.size() || !text.at(next).isSpace())
                    continue;
                // A line break falls after the space, not before it: in "in 30 Min." the 30 is at
                // 3, the space at 5, and position 6 is tested. An ordinary space gives a boundary
                // there, a no-break space does not.
                breaks.setPosition(next + 1);
                QVERIFY2(!breaks.isAtBoundary(), qPrintable(QStringLiteral("%1: may break after \"30\"").arg(text)));
            }
        }
    }
};

QTEST_MAIN(TestScheduleStatusText)
#include "tst_schedule_status_text.moc"
