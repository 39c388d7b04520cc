// The clock behind a scheduled run's "AtTime" stop: which moment a task's
// stop time means for a run launched now, and that it says so when that
// moment has come (and keeps saying so until stopped), against the real
// wall clock with a stop time a moment ahead.

#include "recorder/schedlink/MCsRunStopClock.h"

#include <QSignalSpy>
#include <QtTest>

class TestRunStopClock : public QObject
{
    Q_OBJECT

private slots:
    void nextStop_data()
    {
        QTest::addColumn<QDateTime>("stopAt");
        QTest::addColumn<QDateTime>("expected");
        const QDate today(2026, 3, 10);
        auto at = [](QDate d, int h, int m) { return QDateTime(d, QTime(h, m), Qt::LocalTime); };
        QTest::newRow("later today") << at(today, 13, 0) << at(today, 13, 0);
        QTest::newRow("a later day") << at(today.addDays(2), 8, 0) << at(today.addDays(2), 8, 0);
        QTest::newRow("now") << at(today, 12, 0) << at(today, 12, 0);
        // The run started after its own end: it is due at once.
        QTest::newRow("earlier today") << at(today, 11, 0) << at(today, 11, 0);
        // A repeating task's stop time saved on an earlier day stands for its clock time.
        QTest::newRow("earlier day, clock time still ahead today") << at(today.addDays(-9), 15, 30)
                                                                   << at(today, 15, 30);
        QTest::newRow("earlier day, clock time passed today") << at(today.addDays(-9), 9, 0)
                                                              << at(today.addDays(1), 9, 0);
        QTest::newRow("a week before, same clock time") << at(today.addDays(-7), 12, 0) << at(today, 12, 0);
        QTest::newRow("none") << QDateTime() << QDateTime();
    }

    void nextStop()
    {
        QFETCH(QDateTime, stopAt);
        QFETCH(QDateTime, expected);
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime);
        QCOMPARE(MCsRunStopClock::nextStop(stopAt, now), expected);
    }

    void reachedAtItsTimeAndUntilStopped()
    {
        MCsRunStopClock clock;
        QSignalSpy reached(&clock, &MCsRunStopClock::reached);
        QDateTime firstAt;
        connect(&clock, &MCsRunStopClock::reached, this, [&firstAt] {
            if (!firstAt.isValid())
                firstAt = QDateTime::currentDateTime();
        });
        const QDateTime target = QDateTime::currentDateTime().addMSecs(1500);
        clock.start(target);
        QVERIFY(clock.isActive());
        QCOMPARE(clock.target(), target);
        QCOMPARE(reached.count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(reached.count() >= 1, 60000);
        QVERIFY2(firstAt >= target, qPrintable(firstAt.toString(Qt::ISODateWithMs) + " before "
                                               + target.toString(Qt::ISODateWithMs)));
        // Nothing was recording yet, say: it is asked again.
        QTRY_VERIFY_WITH_TIMEOUT(reached.count() >= 2, 60000);
        clock.stop();
        QVERIFY(!clock.isActive());
        const int count = reached.count();
        QTest::qWait(3 * MCsRunStopClock::kRepeatMs);
        QCOMPARE(reached.count(), count);
    }

    // A stop time already passed today is due at once, within start().
    void passedStopTimeIsDueAtOnce()
    {
        MCsRunStopClock clock;
        QSignalSpy reached(&clock, &MCsRunStopClock::reached);
        const QDateTime now = QDateTime::currentDateTime();
        if (now.time() < QTime(0, 0, 5))
            QSKIP("just after midnight: a moment ago was yesterday");
        clock.start(now.addSecs(-2));
        QCOMPARE(reached.count(), 1);
    }

    void invalidTimeArmsNothing()
    {
        MCsRunStopClock clock;
        QSignalSpy reached(&clock, &MCsRunStopClock::reached);
        clock.start(QDateTime());
        QVERIFY(!clock.isActive());
        QCOMPARE(reached.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRunStopClock)
#include "tst_run_stop_clock.moc"
