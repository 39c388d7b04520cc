#include "scheduler/service/MCsDatabaseManager.h"
#include "scheduler/service/MCsNextRunCalculator.h"
#include "scheduler/service/MCsTaskScheduler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

using namespace Scheduler;

namespace {

// Central European rules written out, so the test needs no zone database:
// forward 02:00 -> 03:00 on the last Sunday of March, back 03:00 -> 02:00 on
// the last Sunday of October. In 2025 those are 30 March and 26 October.
const char kCentralEurope[] = "CET-1CEST,M3.5.0,M10.5.0/3";

void useZone(const QByteArray &tz)
{
    qputenv("TZ", tz);
    tzset();
}

QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toUTC();
}

QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

// Daily and weekly rules on the days the clocks change, in a zone with
// daylight saving set for this process: a skipped or doubled wall time runs
// exactly once that day and the rule goes on the days after.
class TestEngineDst : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useZone(kCentralEurope);
        // The zone took effect: winter and summer offsets as expected.
        QCOMPARE(QDateTime(QDate(2025, 1, 15), QTime(12, 0), Qt::LocalTime).offsetFromUtc(), 3600);
        QCOMPARE(QDateTime(QDate(2025, 7, 15), QTime(12, 0), Qt::LocalTime).offsetFromUtc(), 7200);
    }

    void changeDays_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("startRecordingOn");
        QTest::addColumn<QDateTime>("after");
        QTest::addColumn<QDateTime>("expected");

        const char *daily0230 = R"({"dailyTime":"02:30:00"})";
        const char *sunday0230 = R"({"weeklyDays":["Sun"],"weeklyTime":"02:30:00"})";

        // Forward: 02:00-03:00 local does not exist on 2025-03-30.
        QTest::newRow("forward: skipped time from the day before")
            << "EveryDay" << daily0230 << utc("2025-03-29T12:00:00+01:00") << utc("2025-03-30T03:30:00+02:00");
        QTest::newRow("forward: skipped time from the run the day before")
            << "EveryDay" << daily0230 << utc("2025-03-29T02:30:00+01:00") << utc("2025-03-30T03:30:00+02:00");
        QTest::newRow("forward: after the day's run comes the next day")
            << "EveryDay" << daily0230 << utc("2025-03-30T03:30:00+02:00") << utc("2025-03-31T02:30:00+02:00");
        QTest::newRow("forward: start of the gap")
            << "EveryDay" << R"({"dailyTime":"02:00:00"})" << utc("2025-03-29T12:00:00+01:00")
            << utc("2025-03-30T03:00:00+02:00");
        QTest::newRow("forward: last second before the gap")
            << "EveryDay" << R"({"dailyTime":"01:59:59"})" << utc("2025-03-29T12:00:00+01:00")
            << utc("2025-03-30T01:59:59+01:00");
        QTest::newRow("forward: first second after the gap")
            << "EveryDay" << R"({"dailyTime":"03:00:00"})" << utc("2025-03-29T12:00:00+01:00")
            << utc("2025-03-30T03:00:00+02:00");
        QTest::newRow("forward: weekly on the change day")
            << "EveryWeek" << sunday0230 << utc("2025-03-24T12:00:00+01:00") << utc("2025-03-30T03:30:00+02:00");
        QTest::newRow("forward: weekly after the change day's run")
            << "EveryWeek" << sunday0230 << utc("2025-03-30T03:30:00+02:00") << utc("2025-04-06T02:30:00+02:00");

        // Back: 02:00-03:00 local happens twice on 2025-10-26.
        QTest::newRow("back: doubled time is its first occurrence")
            << "EveryDay" << daily0230 << utc("2025-10-25T12:00:00+02:00") << utc("2025-10-26T02:30:00+02:00");
        QTest::newRow("back: no second run after the first")
            << "EveryDay" << daily0230 << utc("2025-10-26T02:30:00+02:00") << utc("2025-10-27T02:30:00+01:00");
        QTest::newRow("back: between the two occurrences")
            << "EveryDay" << daily0230 << utc("2025-10-26T02:10:00+01:00") << utc("2025-10-27T02:30:00+01:00");
        QTest::newRow("back: time after the change")
            << "EveryDay" << R"({"dailyTime":"03:00:00"})" << utc("2025-10-25T12:00:00+02:00")
            << utc("2025-10-26T03:00:00+01:00");
        QTest::newRow("back: weekly on the change day")
            << "EveryWeek" << sunday0230 << utc("2025-10-20T12:00:00+02:00") << utc("2025-10-26T02:30:00+02:00");
        QTest::newRow("back: weekly after the change day's run")
            << "EveryWeek" << sunday0230 << utc("2025-10-26T02:30:00+02:00") << utc("2025-11-02T02:30:00+01:00");
    }

    void changeDays()
    {
        QFETCH(QString, mode);
        QFETCH(QString, startRecordingOn);
        QFETCH(QDateTime, after);
        QFETCH(QDateTime, expected);
        QStringList warnings;
        const QDateTime next = MCsNextRunCalculator::nextRun(mode, object(startRecordingOn.toUtf8()), after, &warnings);
        QVERIFY2(next.isValid(), qPrintable(warnings.join(QLatin1Char(';'))));
        QCOMPARE(next.toUTC(), expected);
        QVERIFY(warnings.isEmpty());
    }

    // Following the chain of runs the way the scheduler re-arms (from each
    // run) across both change days, at times around and inside the changed
    // hour: one run on every day, never two, never none.
    void oneRunEveryDay_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QDate>("changeDay");
        for (const char *mode : {"EveryDay", "EveryWeek"}) {
            QTest::addRow("%s forward", mode) << mode << QDate(2025, 3, 30);
            QTest::addRow("%s back", mode) << mode << QDate(2025, 10, 26);
        }
    }

    void oneRunEveryDay()
    {
        QFETCH(QString, mode);
        QFETCH(QDate, changeDay);
        const QJsonArray allDays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        for (const char *time : {"00:00:00", "01:30:00", "01:59:59", "02:00:00", "02:30:00", "02:59:59",
                                 "03:00:00", "03:30:00", "23:59:59"}) {
            const QJsonObject sro = mode == QLatin1String("EveryDay")
                ? QJsonObject{{"dailyTime", time}}
                : QJsonObject{{"weeklyDays", allDays}, {"weeklyTime", time}};
            QDateTime at(changeDay.addDays(-3), QTime(12, 0), Qt::LocalTime);
            QMap<QDate, int> runsPerDay;
            for (int i = 0; i < 6; ++i) {
                const QDateTime next = MCsNextRunCalculator::nextRun(mode, sro, at);
                QVERIFY2(next.isValid(), time);
                QVERIFY2(next > at, time);
                ++runsPerDay[next.toLocalTime().date()];
                at = next;
            }
            for (int d = -2; d <= 2; ++d)
                QVERIFY2(runsPerDay.value(changeDay.addDays(d)) == 1,
                         qPrintable(QStringLiteral("%1 on %2").arg(QLatin1String(time),
                                                                    changeDay.addDays(d).toString(Qt::ISODate))));
        }
    }

    // The live scheduler in a zone whose clocks go forward tomorrow, over the
    // time of a daily task that runs in a few seconds: it fires today and is
    // armed again for tomorrow's skipped time instead of losing its trigger.
    void rearmedOverTomorrowsGap()
    {
        QTemporaryDir dir;
        MCsDatabaseManager db(dir.filePath("scheduler.db"));
        QVERIFY(db.initialize());

        // A zone one hour east of UTC in winter, whose summer time starts
        // tomorrow one minute before the task's time of day.
        const QDateTime base = QDateTime::currentDateTimeUtc().addSecs(3600);
        const QTime soon = base.time().addSecs(3);
        const QTime taskTime(soon.hour(), soon.minute(), soon.second());
        const QDate tomorrow = base.date().addDays(1);
        if (base.time() < QTime(0, 5) || base.time() > QTime(23, 55))
            QSKIP("too close to midnight in the test zone");
        const QTime changeAt = taskTime.addSecs(-60);
        const QByteArray zone = QStringLiteral("AAA-1BBB,%1/%2,%3/%2")
                                    .arg(tomorrow.dayOfYear() - 1)
                                    .arg(changeAt.toString(QStringLiteral("HH:mm:ss")))
                                    .arg((tomorrow.dayOfYear() + 30) % 365)
                                    .toLatin1();
        useZone(zone);
        const auto restore = qScopeGuard([] { useZone(kCentralEurope); });
        QCOMPARE(QDateTime::currentDateTime().offsetFromUtc(), 3600);
        QVERIFY(!QDateTime(tomorrow, taskTime, Qt::LocalTime).isValid()
                || QDateTime(tomorrow, taskTime, Qt::LocalTime).time() != taskTime); // really skipped

        Task t;
        t.name = "daily";
        t.programName = "tests";
        t.targetProgram = "/bin/true";
        t.type = "task_type.test";
        t.enabled = true;
        t.scheduleMode = "EveryDay";
        t.params = QJsonObject{
            {"startRecordingOn",
             QJsonObject{{"mode", "EveryDay"}, {"dailyTime", taskTime.toString(QStringLiteral("HH:mm:ss"))}}}};
        const QString id = db.createTask(t);
        QVERIFY(!id.isEmpty());

        MCsTaskScheduler scheduler(&db);
        QSignalSpy fired(&scheduler, &MCsTaskScheduler::taskTriggered);
        scheduler.scheduleTask(id);
        QVERIFY(scheduler.hasPendingTimer(id));
        QTRY_COMPARE_WITH_TIMEOUT(fired.size(), 1, 30000);
        QVERIFY(scheduler.hasPendingTimer(id));
        // Tomorrow's time with the winter offset: an hour later on the clock.
        const QDateTime expected(tomorrow, taskTime, Qt::OffsetFromUTC, 3600);
        QCOMPARE(scheduler.pendingRunTime(id).toUTC(), expected.toUTC());
    }
};

QTEST_GUILESS_MAIN(TestEngineDst)
#include "tst_engine_dst.moc"
