// The bounded stop of a worker thread: it waits while the loop makes progress
// however long that takes, gives a stuck loop the abort request and then the
// termination, and never blocks the event loop when it watches asynchronously.
#include <QtTest>

#include "recorder/pipeline/MCsPLBoundedStop.h"

#include <atomic>

namespace {
// Short bounds so that the stuck cases finish quickly, yet each several times
// what a step of the progressing cases takes, so that a loaded machine that
// wakes a sleeping thread late never makes progress look like a stall; the
// progress cases run several times longer than the stall limit.
constexpr int kStallMs = 2000;
constexpr int kAbortWaitMs = 2000;
constexpr int kSlowStepMs = kStallMs / 4;
constexpr int kSlowSteps = 12;
constexpr int kTerminateWaitMs = 3000;
constexpr int kBoundMs = 30000; // generous: a loaded CI machine

class Loop : public QThread
{
public:
    int items = 0;
    int itemMs = 0;
    bool stuck = false;          // after its items, hangs
    bool honoursAbort = false;   // a hang that leaves on the abort request
    std::atomic<qint64> processed{0};
    std::atomic<bool> finished{false};
    std::atomic<bool> abortRequested{false};

protected:
    void run() override
    {
        for (int i = 0; i < items && !abortRequested; ++i) {
            QThread::msleep(itemMs);
            ++processed;
        }
        while (stuck && !(honoursAbort && abortRequested))
            QThread::msleep(20); // a cancellation point, as any blocking call would be
        finished = true;
    }
};

MCsPLBoundedStop::Target targetFor(Loop *loop)
{
    MCsPLBoundedStop::Target t;
    t.subject = QStringLiteral("Processing");
    t.thread = loop;
    t.loopFinished = [loop] { return loop->finished.load(); };
    t.progress = [loop] { return loop->processed.load(); };
    t.abort = [loop] { loop->abortRequested = true; };
    t.stallMs = kStallMs;
    t.abortWaitMs = kAbortWaitMs;
    t.terminateWaitMs = kTerminateWaitMs;
    return t;
}
} // namespace

class TestBoundedStop : public QObject
{
    Q_OBJECT
private slots:
    void policy_data();
    void policy();
    void waitWhileProgressing_data();
    void waitWhileProgressing();
};

void TestBoundedStop::policy_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("itemMs");
    QTest::addColumn<bool>("stuck");
    QTest::addColumn<bool>("honoursAbort");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("stalls");
    for (bool async : {true, false}) {
        const char *how = async ? "async" : "blocking";
        QTest::addRow("%s: ends after its queue", how) << 5 << 20 << false << false << int(MCsPLBoundedStop::Ended) << false;
        // Three times the stall limit in all, never that long without an item.
        QTest::addRow("%s: slow but progressing", how)
            << kSlowSteps << kSlowStepMs << false << false << int(MCsPLBoundedStop::Ended) << false;
        QTest::addRow("%s: stuck, leaves on abort", how) << 1 << 10 << true << true << int(MCsPLBoundedStop::Ended) << true;
        QTest::addRow("%s: stuck for good", how) << 1 << 10 << true << false << int(MCsPLBoundedStop::Terminated) << true;
    }
}

void TestBoundedStop::policy()
{
    QFETCH(int, items);
    QFETCH(int, itemMs);
    QFETCH(bool, stuck);
    QFETCH(bool, honoursAbort);
    QFETCH(int, outcome);
    QFETCH(bool, stalls);
    const bool async = QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("async"));

    auto *loop = new Loop;
    loop->items = items;
    loop->itemMs = itemMs;
    loop->stuck = stuck;
    loop->honoursAbort = honoursAbort;
    loop->start();
    if (stuck)
        QTRY_COMPARE(loop->processed.load(), qint64(items));

    MCsPLBoundedStop stop(targetFor(loop));
    QStringList stalled;
    QList<int> finished;
    connect(&stop, &MCsPLBoundedStop::stalled, this, [&](const QString &reason) { stalled << reason; });
    connect(&stop, &MCsPLBoundedStop::finished, this, [&](int o) { finished << o; });

    QElapsedTimer timer;
    timer.start();
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    ticker.start(10);
    if (async) {
        stop.start();
        QVERIFY(!stop.isFinished());
        QTRY_VERIFY_WITH_TIMEOUT(stop.isFinished(), kBoundMs);
    } else {
        QCOMPARE(int(stop.finishNow()), outcome);
    }
    const qint64 took = timer.elapsed();
    QVERIFY2(took < kBoundMs, qPrintable(QString::number(took)));
    QCOMPARE(finished, QList<int>{outcome});
    QCOMPARE(int(stop.outcome()), outcome);
    QCOMPARE(stalled.size(), stalls ? 1 : 0);
    QCOMPARE(loop->abortRequested.load(), stalls);
    if (stalls) {
        QVERIFY(stalled.first().startsWith(QLatin1String("Processing made no progress")));
        QCOMPARE(stop.failure(), stalled.first());
    } else {
        // Progress kept the stop waiting: nothing queued was given up.
        QCOMPARE(loop->processed.load(), qint64(items));
        QVERIFY(stop.failure().isEmpty());
    }
    if (async && took >= 300) {
        // The watch ran on timers: the event loop kept turning all along.
        QVERIFY2(ticks >= 5, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(took)));
    }
    if (outcome == MCsPLBoundedStop::Terminated) {
        QVERIFY(!loop->finished.load());
        MCsPLBoundedStop::quarantine({}, nullptr, loop);
    } else {
        QVERIFY(loop->isFinished());
        delete loop;
    }
}

void TestBoundedStop::waitWhileProgressing_data()
{
    QTest::addColumn<int>("steps");     // progress steps before done
    QTest::addColumn<int>("stepMs");
    QTest::addColumn<bool>("everDone");
    QTest::addColumn<bool>("result");
    QTest::newRow("done at once") << 0 << 0 << true << true;
    QTest::newRow("progress outlasts the limit") << kSlowSteps << kSlowStepMs << true << true;
    QTest::newRow("no progress, never done") << 0 << 0 << false << false;
    QTest::newRow("progress, then stuck") << 3 << 100 << false << false;
}

void TestBoundedStop::waitWhileProgressing()
{
    QFETCH(int, steps);
    QFETCH(int, stepMs);
    QFETCH(bool, everDone);
    QFETCH(bool, result);
    std::atomic<qint64> progress{0};
    std::atomic<bool> done{false};
    QThread *worker = QThread::create([&] {
        for (int i = 0; i < steps; ++i) {
            QThread::msleep(stepMs);
            ++progress;
        }
        if (everDone)
            done = true;
    });
    worker->start();
    int polls = 0;
    QElapsedTimer timer;
    timer.start();
    const bool drained = MCsPLBoundedStop::waitWhileProgressing([&] { return done.load(); },
                                                                [&] { return progress.load(); }, kStallMs, 10,
                                                                [&] { ++polls; });
    QCOMPARE(drained, result);
    QCOMPARE(progress.load(), qint64(steps));
    if (!result)
        QVERIFY(timer.elapsed() >= kStallMs);
    if (steps > 0)
        QVERIFY(polls > 0);
    worker->wait();
    delete worker;
}

QTEST_MAIN(TestBoundedStop)
#include "tst_bounded_stop.moc"
