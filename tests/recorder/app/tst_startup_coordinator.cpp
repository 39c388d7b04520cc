/*
 * Drives a startup coordinator through registration, run() and completion, and checks which of its
 * two signals, allReady or startupFailed, comes out. A prerequisite can end through markReady,
 * markFailed, a start function that returns false, or a timeout, and its policy decides whether a
 * bad end is tolerated. Spies are attached before run() because a run can emit before it returns.
 * Expected warnings are announced with ignoreMessage ahead of the call that logs them, since Qt
 * Test fails a test whose announced message does not arrive.
 */
#include "recorder/app/MCsStartupCoordinator.h"

#include <QSignalSpy>
#include <QtTest>

// Generous bounds: these only need the event loop to run the timers at all.
constexpr int kShortTimeoutMs = 50;
// An upper bound, not a delay: QSignalSpy::wait returns as soon as the signal arrives, so a
// passing test spends about kShortTimeoutMs here.
constexpr int kWaitMs = 5000;

class TestStartupCoordinator : public QObject
{
    Q_OBJECT
private slots:
    void noPrerequisitesIsReadyAtOnce()
    {
        MCsStartupCoordinator c;
        QSignalSpy ready(&c, &MCsStartupCoordinator::allReady);
        c.run();
        // Checked with no event loop in between, so with nothing registered run() itself must emit
        // allReady.
        QCOMPARE(ready.count(), 1);
    }

    void readyAfterEveryPrerequisiteEnds()
    {
        MCsStartupCoordinator c;
        QSignalSpy ready(&c, &MCsStartupCoordinator::allReady);
        QSignalSpy failed(&c, &MCsStartupCoordinator::startupFailed);
        QStringList started;
        // B is registered before A, yet A is expected to start first: the start order is not the
        // registration order.
        c.addPrerequisite("B", [&] { started << "B"; return true; }, PrerequisitePolicy::Fatal);
        c.addPrerequisite("A", [&] { started << "A"; return true; });
        c.run();
        QCOMPARE(started, (QStringList{"A", "B"}));
        // A start function that returns true has merely begun its work; the state stays Running
        // until the owner reports the end.
        QCOMPARE(c.state("A"), PrerequisiteState::Running);
        c.markReady("A");
        QCOMPARE(ready.count(), 0);
        c.markReady("B");
        QCOMPARE(ready.count(), 1);
        QCOMPARE(failed.count(), 0);
        c.markReady("B"); // no longer running: nothing more happens
        QCOMPARE(ready.count(), 1);
    }

    void immediateFailureOfASkippable()
    {
        MCsStartupCoordinator c;
        QSignalSpy ready(&c, &MCsStartupCoordinator::allReady);
        QString skipReason;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[StartupCoordinator\\] Prerequisite skipped: Model"));
        // The 60000 ms limit plays no part, because the false return ends the prerequisite inside
        // run().
        c.addPrerequisite("Model", [] { return false; }, PrerequisitePolicy::Skippable, 60000,
                          [&](const QString &reason) { skipReason = reason; });
        c.run();
        QCOMPARE(c.state("Model"), PrerequisiteState::Skipped);
        QCOMPARE(skipReason, QStringLiteral("startFn returned false (immediate failure)"));
        // A skipped prerequisite counts as ended, so it does not hold back allReady.
        QCOMPARE(ready.count(), 1);
    }

    void missingStartFunctionOfAFatalFails()
    {
        MCsStartupCoordinator c;
        QSignalSpy ready(&c, &MCsStartupCoordinator::allReady);
        QSignalSpy failed(&c, &MCsStartupCoordinator::startupFailed);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("FATAL prerequisite failed: Device"));
        // A null start function is treated like one that returns false, down to the same reason
        // text.
        c.addPrerequisite("Device", nullptr, PrerequisitePolicy::Fatal);
        c.run();
        QCOMPARE(failed.count(), 1);
        // startupFailed carries the name as its first argument and the reason as its second.
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("Device"));
        QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("startFn returned false (immediate failure)"));
        QCOMPARE(ready.count(), 0);
    }

    void skippableTimeOutThenLateReadyIsIgnored()
    {
        MCsStartupCoordinator c;
        QSignalSpy ready(&c, &MCsStartupCoordinator::allReady);
        QString skipReason;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Prerequisite skipped: Voice2TextModelInit"));
        c.addPrerequisite("Voice2TextModelInit", [] { return true; }, PrerequisitePolicy::Skippable,
                          kShortTimeoutMs, [&](const QString &reason) { skipReason = reason; });
        c.run();
        // Nobody marks the prerequisite, so only its timeout can end it; wait() turns the event
        // loop that lets the timer fire.
        QVERIFY(ready.wait(kWaitMs));
        QCOMPARE(c.state("Voice2TextModelInit"), PrerequisiteState::Skipped);
        QCOMPARE(skipReason, QStringLiteral("timeout after %1ms").arg(kShortTimeoutMs));
        // The first end is final: reports that come after the skip change neither the state nor
        // the signal count.
        c.markReady("Voice2TextModelInit");
        c.markFailed("Voice2TextModelInit", "late");
        QCOMPARE(c.state("Voice2TextModelInit"), PrerequisiteState::Skipped);
        QCOMPARE(ready.count(), 1);
    }

    void fatalTimeOutFailsAndNeverReady()
    {
        MCsStartupCoordinator c;
        QSignalSpy ready(&c, &MCsStartupCoordinator::allReady);
        QSignalSpy failed(&c, &MCsStartupCoordinator::startupFailed);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("FATAL prerequisite failed: Engine timeout after"));
        c.addPrerequisite("Engine", [] { return true; }, PrerequisitePolicy::Fatal, kShortTimeoutMs);
        // With limit 0 this one is still Running after the fatal timeout, so the test can end it
        // afterwards.
        c.addPrerequisite("Other", [] { return true; }, PrerequisitePolicy::Skippable, 0);
        c.run();
        QVERIFY(failed.wait(kWaitMs));
        QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("timeout after %1ms").arg(kShortTimeoutMs));
        c.markReady("Other");
        QCOMPARE(c.state("Other"), PrerequisiteState::Ready);
        // Both prerequisites have ended by now, but one fatal failure rules out allReady for the
        // run.
        QCOMPARE(ready.count(), 0);
    }

    void explicitFailureBeforeTimeOut()
    {
        MCsStartupCoordinator c;
        QSignalSpy failed(&c, &MCsStartupCoordinator::startupFailed);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("FATAL prerequisite failed: Engine no device"));
        c.addPrerequisite("Engine", [] { return true; }, PrerequisitePolicy::Fatal, kShortTimeoutMs);
        c.run();
        c.markFailed("Engine", "no device");
        QCOMPARE(failed.count(), 1);
        QTest::qWait(kShortTimeoutMs * 4); // the stopped timer must not report a second end
        QCOMPARE(failed.count(), 1);
        QCOMPARE(c.state("Engine"), PrerequisiteState::Failed);
    }

    void noTimeLimitWaitsForTheOwner()
    {
        MCsStartupCoordinator c;
        QSignalSpy ready(&c, &MCsStartupCoordinator::allReady);
        c.addPrerequisite("Slow", [] { return true; }, PrerequisitePolicy::Fatal, 0);
        c.run();
        // A limit of 0 means no timer at all; if it were taken as a zero-length timeout, it would
        // fire during this wait and the state would be Failed.
        QTest::qWait(200);
        QCOMPARE(c.state("Slow"), PrerequisiteState::Running);
        c.markReady("Slow");
        QCOMPARE(ready.count(), 1);
    }

    void resetAllowsASecondRun()
    {
        MCsStartupCoordinator c;
        QSignalSpy ready(&c, &MCsStartupCoordinator::allReady);
        int starts = 0;
        c.addPrerequisite("A", [&] { ++starts; return true; }, PrerequisitePolicy::Skippable, kShortTimeoutMs);
        c.run();
        // Puts the prerequisite back to Pending but keeps its registration, which is why the
        // second run() starts it without another addPrerequisite.
        c.reset();
        QCOMPARE(c.state("A"), PrerequisiteState::Pending);
        QTest::qWait(kShortTimeoutMs * 4); // the first run's timer was stopped by reset
        // A surviving timer would have skipped A, which is Skippable, and raised this count to 1.
        QCOMPARE(ready.count(), 0);
        c.run();
        c.markReady("A");
        QCOMPARE(starts, 2);
        QCOMPARE(ready.count(), 1);
    }
};

QTEST_MAIN(TestStartupCoordinator)
#include "tst_startup_coordinator.moc"
