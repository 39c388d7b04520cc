/*
 * Checks how the next run is worked out from a start mode, its JSON rule and a reference time. A
 * table of rows goes through one check that compares the returned time and the collected warnings;
 * two further tests chain results into one another and turn day names into numbers. An invalid
 * QDateTime means that there is no run: malformed rules add a warning, while a past date or a mode
 * without a time rule stays silent. The calculator is called through static functions, so no
 * service or store is needed.
 */
#include "scheduler/service/MCsNextRunCalculator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using Scheduler::MCsNextRunCalculator;

// The time rules, computed against fixed reference times so no case depends
// on when the test runs. 2025-03-12 is a Wednesday, 2025-03-16 a Sunday.
class TestNextRun : public QObject
{
    Q_OBJECT

private:
    // Text without a zone is read as local time, so the expected values hold in whatever zone the
    // test runs.
    static QDateTime local(const char *text)
    {
        return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    }

private slots:
    void rules_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("startRecordingOn");
        QTest::addColumn<QDateTime>("after");
        QTest::addColumn<QDateTime>("expected"); // invalid: no run
        QTest::addColumn<QString>("warning");    // empty: none

        const QDateTime wed10 = local("2025-03-12T10:00:00");
        const QDateTime sun12 = local("2025-03-16T12:00:00");

        // The next run is strictly later than the reference: 10:00:00 seen from 10:00:00 is not
        // later, so the 13th is expected, while 10:00:01 is still due on the 12th.
        QTest::newRow("daily at now gives tomorrow")
            << "EveryDay" << R"({"dailyTime":"10:00:00"})" << wed10 << local("2025-03-13T10:00:00") << "";
        QTest::newRow("daily one second ahead gives today")
            << "EveryDay" << R"({"dailyTime":"10:00:01"})" << wed10 << local("2025-03-12T10:00:01") << "";
        QTest::newRow("daily earlier gives tomorrow")
            << "EveryDay" << R"({"dailyTime":"09:59:59"})" << wed10 << local("2025-03-13T09:59:59") << "";
        // QTime takes hours 0 to 23, so 24:00:00 is refused and not rolled over to midnight of the
        // next day.
        QTest::newRow("daily 24:00:00 is no time")
            << "EveryDay" << R"({"dailyTime":"24:00:00"})" << wed10 << QDateTime()
            << "Invalid dailyTime format: 24:00:00";
        QTest::newRow("daily without seconds is no time")
            << "EveryDay" << R"({"dailyTime":"7:30"})" << wed10 << QDateTime() << "Invalid dailyTime format: 7:30";
        QTest::newRow("daily missing")
            << "EveryDay" << R"({})" << wed10 << QDateTime() << "EveryDay mode missing dailyTime";
        // A number is reported like an absent key, not as a badly formatted time.
        QTest::newRow("daily time not a string")
            << "EveryDay" << R"({"dailyTime":36000})" << wed10 << QDateTime() << "EveryDay mode missing dailyTime";

        // With Wednesday as the sole day and 09:00 already gone, the search has to reach a full
        // week ahead, from the 12th to the 19th. Stopping after six days would find nothing.
        QTest::newRow("weekly only today, time passed: seven days later")
            << "EveryWeek" << R"({"weeklyDays":["Wed"],"weeklyTime":"09:00:00"})" << wed10
            << local("2025-03-19T09:00:00") << "";
        QTest::newRow("weekly only today, time is now: seven days later")
            << "EveryWeek" << R"({"weeklyDays":["Wed"],"weeklyTime":"10:00:00"})" << wed10
            << local("2025-03-19T10:00:00") << "";
        QTest::newRow("weekly only today, later today")
            << "EveryWeek" << R"({"weeklyDays":["Wed"],"weeklyTime":"11:00:00"})" << wed10
            << local("2025-03-12T11:00:00") << "";
        // From Wednesday the 12th, Friday the 14th comes before Monday the 17th, whatever the
        // order in the list. One unknown name gives no warning as long as a valid day remains.
        QTest::newRow("weekly names in any case, unknown skipped")
            << "EveryWeek" << R"({"weeklyDays":["Mon","FRIDAY","Funday"],"weeklyTime":"08:00:00"})" << wed10
            << local("2025-03-14T08:00:00") << "";
        // The step from day 7 to day 1 crosses the end of the week: Sunday the 16th is followed by
        // Monday the 17th.
        QTest::newRow("weekly Sunday to Monday")
            << "EveryWeek" << R"({"weeklyDays":["Mon","Wed"],"weeklyTime":"08:00:00"})" << sun12
            << local("2025-03-17T08:00:00") << "";
        // Names are not trimmed. A list holding nothing but unknown names gets a warning different
        // from that of an empty list.
        QTest::newRow("weekly blank-led name is no day")
            << "EveryWeek" << R"({"weeklyDays":[" mon"],"weeklyTime":"08:00:00"})" << wed10 << QDateTime()
            << "EveryWeek mode has no valid weeklyDays";
        QTest::newRow("weekly no days")
            << "EveryWeek" << R"({"weeklyDays":[],"weeklyTime":"08:00:00"})" << wed10 << QDateTime()
            << "EveryWeek mode missing weeklyDays";
        QTest::newRow("weekly days as text")
            << "EveryWeek" << R"({"weeklyDays":"Mon","weeklyTime":"08:00:00"})" << wed10 << QDateTime()
            << "EveryWeek mode missing weeklyDays";
        QTest::newRow("weekly no time")
            << "EveryWeek" << R"({"weeklyDays":["Mon"]})" << wed10 << QDateTime()
            << "EveryWeek mode missing weeklyTime";
        QTest::newRow("weekly bad time")
            << "EveryWeek" << R"({"weeklyDays":["Mon"],"weeklyTime":"8am"})" << wed10 << QDateTime()
            << "Invalid weeklyTime format: 8am";

        QTest::newRow("specified in the future")
            << "SpecifiedTime" << R"({"specifiedDateTime":"2025-04-01T06:30:00"})" << wed10
            << local("2025-04-01T06:30:00") << "";
        // A date that has passed is still a well-formed rule, so there is no run and no warning
        // either.
        QTest::newRow("specified in the past gives no run")
            << "SpecifiedTime" << R"({"specifiedDateTime":"2025-03-01T06:30:00"})" << wed10 << QDateTime() << "";
        QTest::newRow("specified equal to now gives no run")
            << "SpecifiedTime" << R"({"specifiedDateTime":"2025-03-12T10:00:00"})" << wed10 << QDateTime() << "";
        // QDateTime compares moments in time, so the UTC value matches in any local zone.
        QTest::newRow("specified with zone")
            << "SpecifiedTime" << R"({"specifiedDateTime":"2030-01-01T00:00:00Z"})" << wed10
            << QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC) << "";
        QTest::newRow("specified garbage")
            << "SpecifiedTime" << R"({"specifiedDateTime":"next tuesday"})" << wed10 << QDateTime()
            << "Invalid specifiedDateTime format: next tuesday";
        QTest::newRow("specified missing")
            << "SpecifiedTime" << R"({})" << wed10 << QDateTime() << "SpecifiedTime mode missing specifiedDateTime";

        QTest::newRow("event mode has no time")
            << "monitorApp" << R"({"monitorProgram":"x"})" << wed10 << QDateTime() << "";
        // Unlike day names, the mode is case-sensitive; an unknown mode gives no run and no
        // warning.
        QTest::newRow("mode compared exactly")
            << "everyday" << R"({"dailyTime":"11:00:00"})" << wed10 << QDateTime() << "";
    }

    void rules()
    {
        QFETCH(QString, mode);
        QFETCH(QString, startRecordingOn);
        QFETCH(QDateTime, after);
        QFETCH(QDateTime, expected);
        QFETCH(QString, warning);

        QStringList warnings;
        const QJsonObject sro = QJsonDocument::fromJson(startRecordingOn.toUtf8()).object();
        const QDateTime next = MCsNextRunCalculator::nextRun(mode, sro, after, &warnings);
        // Validity is compared first, and times are compared just where one is expected.
        QCOMPARE(next.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(next, expected);
        // The whole list has to match, so an unexpected or repeated warning fails the row as well.
        QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    // Re-arming after an expiry starts from the occurrence that fired, so an
    // early or late timer never yields the same occurrence again.
    void nextOccurrenceIsAfterTheFiredOne()
    {
        const QJsonObject sro{{"dailyTime", "10:00:00"}};
        const QDateTime fired = local("2025-03-12T10:00:00");
        QDateTime t = fired;
        for (int i = 1; i <= 3; ++i) {
            // Each result becomes the next reference, giving the 13th, 14th and 15th. A rule that
            // accepted the reference time itself would stay on the 12th.
            t = MCsNextRunCalculator::nextEveryDay(sro, t);
            QCOMPARE(t, fired.addDays(i));
        }
    }

    void weekDayNames()
    {
        // Short and full names in any case count, and "mon" and "Mon" fall together in the set.
        // The number 3 and the name with a trailing blank add nothing; days 3 and 7 come from
        // "Wed" and "SUN".
        const QJsonArray days{"mon", "TUESDAY", "Wed", "thu", "Friday", "sat", "SUN", "Mon", 3, "Sunday "};
        QCOMPARE(MCsNextRunCalculator::weekDays(days), (QSet<int>{1, 2, 3, 4, 5, 6, 7}));
        // Shows by themselves what the fuller list hides: neither the blank-ended name nor the
        // number 7 stands for Sunday.
        QCOMPARE(MCsNextRunCalculator::weekDays(QJsonArray{"Sunday ", 7}), QSet<int>());
    }
};

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestNextRun)
#include "tst_nextrun.moc"
