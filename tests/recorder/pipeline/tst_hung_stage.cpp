// A stage that never returns: stop must still end within its bounded waits,
// and the stage must never be called again once its thread was terminated.
#include <QtTest>

#include "recorder/pipeline/MCsPLAudioPipeline.h"
#include "recorder/pipeline/MCsPLAudioPipelineManager.h"
#include "recorder/pipeline/MCsPLBoundedStop.h"
#include "support/PipelineTestSupport.h"

namespace {
class HangingStage : public MCsPLAudioProcessorBase
{
public:
    bool accepts(const MCsPcmBuffer &) const override { return true; }
    MCsPLIAudioProcessorResultPack process(qint64, int, void *, int, bool, const QByteArray &,
                                           const QAudioFormat &) override
    {
        ++calls;
        entered = true;
        for (;;)
            QThread::msleep(50); // a cancellation point, as any blocking call would be
    }
    void reset() override {}
    void onStart() override {}
    void onStop() override { ++stops; }
    std::atomic<int> calls{0};
    std::atomic<int> stops{0};
    std::atomic<bool> entered{false};
};
} // namespace

class TestHungStage : public QObject
{
    Q_OBJECT
private slots:
    void terminatedStageIsNeverCalledAgain();
    void hungPreProcessorEndsStopAndIsReported();
    void asynchronousStopKeepsTheEventLoopRunning();
};

void TestHungStage::terminatedStageIsNeverCalledAgain()
{
    auto stage = QSharedPointer<HangingStage>::create();
    QWeakPointer<HangingStage> weak = stage;
    {
        MCsPLAudioPipeline pipeline("recording", 50, 9600, 200);
        QStringList failures;
        QObject::connect(&pipeline, &MCsPLAudioPipeline::pipelineFailed,
                         [&](qint64, int, QString name, QString) { failures << name; });
        pipeline.setPostProcessor(stage);
        pipeline.start();
        const QAudioFormat f = pcmFormat();
        for (int i = 0; i < 3; ++i)
            pipeline.pushData(makeDataResult(silenceBlock(2400, f), i * 2400, 2400, true, f));
        QTRY_VERIFY(stage->entered);
        QElapsedTimer timer;
        timer.start();
        pipeline.stop();
        // 1 s without drain progress, 15 s for the thread, 5 s after the abort
        // request, 2 s after the termination: bounded, with room for a loaded machine.
        QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(!pipeline.isStarted());
        // Giving up on queued audio is reported, not only logged.
        QCOMPARE(failures, QStringList{"recording"});
    }
    QCOMPARE(stage->calls.load(), 1);
    QCOMPARE(stage->stops.load(), 0);
    stage.reset();
    // Kept alive on purpose: its lock state after the termination is unknown.
    QVERIFY(!weak.isNull());
}

void TestHungStage::hungPreProcessorEndsStopAndIsReported()
{
    auto pre = QSharedPointer<HangingStage>::create();
    QWeakPointer<HangingStage> weak = pre;
    {
        MCsPLAudioPipelineManager manager;
        QStringList failures;
        QObject::connect(&manager, &MCsPLAudioPipelineManager::pipelineFailed,
                         [&](qint64, int, QString name, QString) { failures << name; });
        manager.setPreProcessor(pre);
        QVERIFY(manager.startAll());
        const QAudioFormat f = pcmFormat();
        for (int i = 0; i < 3; ++i)
            manager.pushToAll(silenceBlock(2400, f), f);
        QTRY_VERIFY(pre->entered);
        QElapsedTimer timer;
        timer.start();
        manager.stopAll();
        // 15 s without progress, 5 s for the block in hand, 2 s after the
        // termination: bounded, with room for a loaded machine.
        QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(!manager.isRunning());
        QCOMPARE(failures, QStringList{"PreProcessor"});
    }
    QCOMPARE(pre->calls.load(), 1);
    QCOMPARE(pre->stops.load(), 0);
    pre.reset();
    QVERIFY(!weak.isNull());
}

// The stop the main window uses: a stuck pipeline among working ones; the
// event loop keeps turning while the bounded waits run out.
void TestHungStage::asynchronousStopKeepsTheEventLoopRunning()
{
    auto stage = QSharedPointer<HangingStage>::create();
    const int quarantined = MCsPLBoundedStop::quarantinedStageCount();
    {
        MCsPLAudioPipelineManager manager;
        QStringList failures;
        int stoppedSignals = 0;
        QObject::connect(&manager, &MCsPLAudioPipelineManager::pipelineFailed,
                         [&](qint64, int, QString name, QString) { failures << name; });
        QObject::connect(&manager, &MCsPLAudioPipelineManager::stopped, [&] { ++stoppedSignals; });
        auto stuck = QSharedPointer<MCsPLAudioPipeline>::create("stuck", 50, 9600, 200);
        stuck->setPostProcessor(stage);
        stuck->start();
        auto fine = QSharedPointer<MCsPLAudioPipeline>::create("fine", 50, 9600, 200); // no stage at all
        fine->start();
        manager.addPipeline("stuck", stuck);
        manager.addPipeline("fine", fine);
        QVERIFY(manager.startAll());
        const QAudioFormat f = pcmFormat();
        for (int i = 0; i < 3; ++i)
            manager.pushToAll(silenceBlock(2400, f), f);
        QTRY_VERIFY(stage->entered);

        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(50);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(manager.stopAllAsync());
        QVERIFY(manager.isStopping());
        QVERIFY(!manager.isRunning());
        QCOMPARE(stoppedSignals, 0); // never from inside the call
        QTRY_VERIFY_WITH_TIMEOUT(!manager.isStopping(), 60000);
        const qint64 took = timer.elapsed();
        QCOMPARE(stoppedSignals, 1);
        QVERIFY2(took < 60000, qPrintable(QString::number(took)));
        // The stop sat out the stall limit, and the timer kept firing meanwhile
        // (a blocking stop lets it fire once at most).
        QVERIFY2(took >= MCsPLBoundedStop::kStallMs, qPrintable(QString::number(took)));
        QVERIFY2(ticks >= 20, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(took)));
        QCOMPARE(failures, QStringList{"stuck"});
        QVERIFY(!stuck->isStarted() && !fine->isStarted());
        // Nothing left to stop: no stop, no signal.
        QVERIFY(!manager.stopAllAsync());
    }
    QCOMPARE(stage->calls.load(), 1);
    QCOMPARE(stage->stops.load(), 0);
    QCOMPARE(MCsPLBoundedStop::quarantinedStageCount(), quarantined + 1);
}

QTEST_GUILESS_MAIN(TestHungStage)
#include "tst_hung_stage.moc"
