// How a pipeline cuts pushed records into chunks and runs its stages, seen
// through a stage that records every item it is handed.
#include <QtTest>

#include "recorder/capture/helpers/MCsPcmBuffer.h"
#include "recorder/pipeline/MCsPLAudioPipeline.h"
#include "support/PipelineTestSupport.h"

namespace {
// Pushes blocks into an MCsPLAudioPipeline and checks, from the items its stage was handed, where
// the chunks were cut and how a run ends. Rig joins a RecordingStage to a pipeline that cuts at
// 38400 bytes and gathers failure signals as text. Most tests push, call stop() and only then read
// the items, so they depend on stop() handing over the last short chunk before it returns. The two
// failure tests wait for the pipeline to stop by itself instead.
struct Seen
{
    qint64 frameIdx;
    qint64 frameCount;
    int command;
    bool silent;
    int bytes;
};

class RecordingStage : public MCsPLAudioProcessorBase
{
public:
    bool accepts(const MCsPcmBuffer &) const override { return true; }
    MCsPLIAudioProcessorResultPack process(qint64 idx, int count, void *, int command, bool silent,
                                           const QByteArray &data, const QAudioFormat &f) override
    {
        QMutexLocker lock(&mutex);
        seen.append({idx, count, command, silent, int(data.size())});
        // The item is stored before the throw and the size is compared after the append, so
        // throwOn counts from 1: with 1, the first item throws and still shows up in items(). The
        // default of -1 turns this off.
        if (throwOn >= 0 && seen.size() == throwOn)
            throw std::runtime_error("boom");
        return makeDataResult(data, idx, count, silent, f);
    }
    void reset() override {}
    void onStart() override {}
    void onStop() override {}
    QList<Seen> items()
    {
        // The copy is made under the lock, so a test can read the list while another thread may
        // still be inside process().
        QMutexLocker lock(&mutex);
        return seen;
    }
    QMutex mutex;
    QList<Seen> seen;
    int throwOn = -1;
};

struct Rig
{
    QSharedPointer<RecordingStage> stage = QSharedPointer<RecordingStage>::create();
    MCsPLAudioPipeline pipeline{"recording", 50, 38400, 60000};
    QStringList failures;
    Rig()
    {
        QObject::connect(&pipeline, &MCsPLAudioPipeline::pipelineFailed,
                         [this](qint64, int count, QString, QString reason) {
                             failures << QStringLiteral("%1|%2").arg(count).arg(reason);
                         });
        pipeline.setPostProcessor(stage);
        pipeline.start();
    }
};

// The frame count is an integer division: with 4-byte frames 10002 bytes count as 2500 frames and
// 2 bytes as 0, so a block can carry part of a frame that its count leaves out.
MCsPLIAudioProcessorResultPack block(qint64 idx, int bytes, bool silent = false, const QAudioFormat &f = pcmFormat())
{
    MCsPLIAudioProcessorResultPack r = makeDataResult(QByteArray(bytes, '\1'), idx, bytes / f.bytesPerFrame(), silent, f);
    return r;
}
} // namespace

class TestPipelineWorker : public QObject
{
    Q_OBJECT
private slots:
    void fourPushesMakeOneChunk();
    void partialFrameLeadsNextPushOrIsDiscarded();
    void silentOnlyWhenEveryBlockWas();
    void commandFlushesHalfChunkFirst();
    void commandWithDataFails();
    void throwingStageEndsLoop();
    void smallPoolStillKeepsEveryRecord_data();
    void smallPoolStillKeepsEveryRecord();
};

void TestPipelineWorker::fourPushesMakeOneChunk()
{
    Rig rig;
    // Each block is 2400 frames of 4 bytes. Four of them fill 38400 bytes, so the second chunk
    // starts at frame 9600.
    for (int i = 0; i < 8; ++i)
        rig.pipeline.pushData(block(i * 2400, 9600));
    rig.pipeline.stop();
    const QList<Seen> seen = rig.stage->items();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].frameIdx, qint64(0));
    QCOMPARE(seen[0].frameCount, qint64(9600));
    QCOMPARE(seen[1].frameIdx, qint64(9600));
    QCOMPARE(seen[1].bytes, 38400);
}

void TestPipelineWorker::partialFrameLeadsNextPushOrIsDiscarded()
{
    Rig rig;
    rig.pipeline.pushData(block(0, 10002)); // 2500 frames and 2 bytes
    rig.pipeline.pushData(block(2500, 2)); // completes frame 2500
    rig.pipeline.pushData(block(2501, 2)); // half a frame again...
    // Mono frames are 2 bytes, so these 4 bytes are 2 frames. Two stale stereo bytes in front of
    // them would make the last item 6 bytes long.
    rig.pipeline.pushData(block(0, 4, false, pcmFormat(44100, 1))); // ...dropped by a format change
    rig.pipeline.stop();
    const QList<Seen> seen = rig.stage->items();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].bytes, 10004);
    QCOMPARE(seen[1].bytes, 4);
    QCOMPARE(seen[1].frameCount, qint64(2));
}

void TestPipelineWorker::silentOnlyWhenEveryBlockWas()
{
    Rig rig;
    for (int i = 0; i < 4; ++i)
        rig.pipeline.pushData(block(i * 2400, 9600, true));
    // The four blocks above filled a chunk of their own. This one and the next form a 19200-byte
    // chunk that stop() flushes, and the single sounding block is enough to clear its silent flag.
    rig.pipeline.pushData(block(9600, 9600, true));
    rig.pipeline.pushData(block(12000, 9600, false));
    rig.pipeline.stop();
    const QList<Seen> seen = rig.stage->items();
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen[0].silent);
    QVERIFY(!seen[1].silent);
}

void TestPipelineWorker::commandFlushesHalfChunkFirst()
{
    Rig rig;
    rig.pipeline.pushData(block(0, 9600));
    // The 2400 frames still waiting must go out before the command. Otherwise audio from before
    // the file is closed would reach the stage after the close.
    rig.pipeline.pushData(makeCommandResult(StopAndCloseCurrentFile, pcmFormat()));
    rig.pipeline.pushData(block(2400, 9600));
    rig.pipeline.stop();
    const QList<Seen> seen = rig.stage->items();
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen[0].bytes, 9600);
    QCOMPARE(seen[1].command, int(StopAndCloseCurrentFile));
    QCOMPARE(seen[1].frameIdx, qint64(-1));
    QCOMPARE(seen[1].bytes, 0);
    QCOMPARE(seen[2].frameIdx, qint64(2400));
}

void TestPipelineWorker::commandWithDataFails()
{
    Rig rig;
    MCsPLIAudioProcessorResultPack bad = makeCommandResult(StopAndCloseCurrentFile, pcmFormat());
    bad.data = QByteArray(4, '\0');
    rig.pipeline.pushData(bad);
    // Compared without waiting: the failure has to be reported before pushData returns, while the
    // stop may follow later.
    QCOMPARE(rig.failures,
             QStringList{"0|Fatal error: controlCommand (1) is not NoCommand but has data (size=4)."});
    QTRY_VERIFY(!rig.pipeline.isStarted()); // the pipeline stops itself
    QVERIFY(rig.stage->items().isEmpty());
}

void TestPipelineWorker::throwingStageEndsLoop()
{
    Rig rig;
    rig.stage->throwOn = 1;
    // Twelve blocks make three chunks. The first one throws, its 9600 frames are named in the
    // failure, and the other two must not reach the stage.
    for (int i = 0; i < 12; ++i)
        rig.pipeline.pushData(block(i * 2400, 9600));
    QTRY_COMPARE(rig.failures, QStringList{"9600|Postprocess exception"});
    QTRY_VERIFY(!rig.pipeline.isStarted());
    QCOMPARE(rig.stage->items().size(), 1);
    // Records after the failure go nowhere.
    rig.pipeline.pushData(block(0, 9600));
    QCOMPARE(rig.stage->items().size(), 1);
}

void TestPipelineWorker::smallPoolStillKeepsEveryRecord_data()
{
    QTest::addColumn<int>("poolItems");
    QTest::newRow("no items") << 0;
    QTest::newRow("one item") << 1;
}

void TestPipelineWorker::smallPoolStillKeepsEveryRecord()
{
    // Far more chunks are queued than the pool starts with: it grows, and no
    // record is dropped for want of an item.
    QFETCH(int, poolItems);
    auto stage = QSharedPointer<RecordingStage>::create();
    MCsPLAudioPipeline pipeline("recording", poolItems, 9600, 60000);
    pipeline.setPostProcessor(stage);
    pipeline.start();
    const int pushes = 200;
    // Four pushes fill a 9600-byte chunk, so 200 pushes make 50 chunks against a pool of 0 or 1.
    // The sum must be 120000 frames; the order is not checked here.
    for (int i = 0; i < pushes; ++i)
        pipeline.pushData(block(i * 600, 2400)); // 600 frames each
    pipeline.stop();
    qint64 frames = 0;
    for (const Seen &s : stage->items())
        frames += s.frameCount;
    QCOMPARE(frames, qint64(pushes) * 600);
}

QTEST_GUILESS_MAIN(TestPipelineWorker)
#include "tst_pipeline_worker.moc"
