// Whole recording sessions through the manager, the "recording" pipeline and
// the file encoder, checked by decoding every file that was written.
#include <QProcess>
#include <QtEndian>
#include <QtTest>

#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/pipeline/MCsPLAudioPipeline.h"
#include "recorder/pipeline/MCsPLAudioPipelineManager.h"
#include "recorder/pipeline/MCsPL_AudioFileAutoEncoder.h"
#include "recorder/pipeline/MCsPL_Frame2FileSearchTool.h"
#include "recorder/pipeline/MCsPL_ManagerPreprocessor.h"
#include "support/PipelineSession.h"
#include "support/PipelineTestSupport.h"

namespace {
constexpr int kRate = kSessionRate;
constexpr int kChunkBytes = kRecordingChunkBytes;
MCsPLEncoderConfig configFor(const QString &ext) { return encoderConfigFor(ext); }

// A WAV encoder into dir that never slices.
QSharedPointer<MCsPL_AudioFileAutoEncoder> wavEncoder(const QString &dir,
                                                      const QSharedPointer<MCsPL_Frame2FileSearchTool> &map = {})
{
    MCsPLEncoderParams p;
    p.config = configFor("WAV");
    p.outputDir = dir;
    p.sliceMode = MCsPLEncoderParams::kSliceNone;
    p.frameMap = map;
    return QSharedPointer<MCsPL_AudioFileAutoEncoder>::create(p);
}
} // namespace

class TestRecordingSession : public QObject
{
    Q_OBJECT
private slots:
    void sessionSizeLimitStopsRecording();
    void sliceWithoutNextFileStopsRecording();
    void durationLimitStopsAtTheMinute();
    void silencePauseDropsSilentBlocks();
    void silenceRestartStartsNewFile();
    void silenceStopEndsRecording();
    void secondStartAllFailsAndSessionGoesOn();
    void tailPushedJustBeforeStopAllIsWritten();
    void recordsRightAfterStartAreKept();
    void slowStageStillGetsEveryChunkBeforeOnStop_data();
    void slowStageStillGetsEveryChunkBeforeOnStop();
    void slowPreProcessorStillDeliversEveryBlock_data();
    void slowPreProcessorStillDeliversEveryBlock();
    void slicesJoinSampleExactly_data();
    void slicesJoinSampleExactly();
};

void TestRecordingSession::sessionSizeLimitStopsRecording()
{
    QTemporaryDir dir;
    SessionSpec spec;
    spec.ext = "WAV";
    spec.limitMB = 1;
    const SessionResult r = runSession(dir.path(), spec, toneFor(30));
    QCOMPARE(r.failures.size(), 1);
    QCOMPARE(r.failures.first(), QStringLiteral("recording:MeetLimitationAndStop|Session size limit reached. > 1 MB"));
    QCOMPARE(r.files.size(), 1);
    const DecodedAudio d = decodeAudioFile(r.files.first());
    QVERIFY2(d.ok, qPrintable(d.error));
    // 1 MiB of 48 kHz stereo 16-bit is about 5.5 s; the check runs per 200 ms chunk.
    QVERIFY2(d.seconds() >= 5.4 && d.seconds() <= 6.0, qPrintable(QString::number(d.seconds())));
}

void TestRecordingSession::sliceWithoutNextFileStopsRecording()
{
    QTemporaryDir dir;
    SessionSpec spec;
    spec.ext = "FLAC";
    spec.sliceMode = 0;
    spec.sliceSeconds = 3;
    spec.fflMode = 0;
    const SessionResult r = runSession(dir.path(), spec, toneFor(10));
    QCOMPARE(r.failures.size(), 1);
    QCOMPARE(r.failures.first(), QStringLiteral("recording:MeetLimitationAndStop|Slice limit reached."));
    QCOMPARE(r.files.size(), 1);
    const DecodedAudio d = decodeAudioFile(r.files.first());
    QVERIFY2(d.ok && std::abs(d.seconds() - 3.0) < 0.25, qPrintable(QString::number(d.seconds())));
}

void TestRecordingSession::durationLimitStopsAtTheMinute()
{
    QTemporaryDir dir;
    SessionSpec spec;
    spec.ext = "MP3";
    MCsPLPreprocessorParams rules;
    rules.durationLimitOn = true;
    rules.durationLimitMinutes = 1;
    spec.pre = QSharedPointer<MCsPL_ManagerPreprocessor>::create(rules);
    const SessionResult r = runSession(dir.path(), spec, toneFor(70));
    QCOMPARE(r.failures.size(), 1);
    QVERIFY2(r.failures.first().startsWith("PreProcessor:MeetLimitationAndStop|"), qPrintable(r.failures.first()));
    QVERIFY(r.failures.first().contains("1 minute"));
    QCOMPARE(r.files.size(), 1);
    const DecodedAudio d = decodeAudioFile(r.files.first());
    QVERIFY(d.ok);
    // The block that reaches 60 s is not written.
    QVERIFY2(std::abs(d.seconds() - 59.95) < 0.1, qPrintable(QString::number(d.seconds())));
}

namespace {
// 5 s tone, 4 s silence, 5 s tone.
auto toneGapTone()
{
    return [](int i, qint64 first, const QAudioFormat &f) {
        if (i >= 280)
            return QByteArray();
        if (i >= 100 && i < 180)
            return silenceBlock(kBlockFrames, f);
        return toneBlock(first, kBlockFrames, f);
    };
}
} // namespace

void TestRecordingSession::silencePauseDropsSilentBlocks()
{
    QTemporaryDir dir;
    SessionSpec spec;
    spec.ext = "FLAC";
    MCsPLPreprocessorParams rules;
    rules.pauseAfterSilenceOn = true;
    rules.pauseAfterSilenceSec = 2;
    spec.pre = QSharedPointer<MCsPL_ManagerPreprocessor>::create(rules);
    const SessionResult r = runSession(dir.path(), spec, toneGapTone());
    QVERIFY(r.failures.isEmpty());
    QCOMPARE(r.files.size(), 1);
    // Silent blocks from the 2 s mark of the gap on are dropped (2 s of 4 s).
    // The voice detector may hold on for a few blocks after the tone ends.
    QVERIFY2(r.ignores.size() >= 35 && r.ignores.size() <= 41, qPrintable(QString::number(r.ignores.size())));
    QVERIFY(r.ignores.first() == "Paused due to silence");
    // Everything but the ignored blocks is in the file.
    const DecodedAudio d = decodeAudioFile(r.files.first());
    QVERIFY(d.ok);
    QCOMPARE(d.samples, r.pushedFrames - qint64(r.ignores.size()) * kBlockFrames);
}

void TestRecordingSession::silenceRestartStartsNewFile()
{
    QTemporaryDir dir;
    SessionSpec spec;
    spec.ext = "WAV";
    MCsPLPreprocessorParams rules;
    rules.pauseAfterSilenceOn = true;
    rules.pauseAfterSilenceSec = 2;
    rules.pauseRestartMode = MCsPL_ManagerPreprocessor::kRestartModeNewFile;
    spec.pre = QSharedPointer<MCsPL_ManagerPreprocessor>::create(rules);
    QList<QPair<int, int>> changes;
    QObject::connect(spec.pre.data(), &MCsPL_ManagerPreprocessor::pauseStateChanged,
                     [&](MCsPL_ManagerPreprocessorPauseState a, MCsPL_ManagerPreprocessorPauseState b) {
                         changes.append({int(a), int(b)});
                     });
    const SessionResult r = runSession(dir.path(), spec, toneGapTone());
    QVERIFY(r.failures.isEmpty());
    QCOMPARE(r.files.size(), 2);
    QVERIFY(r.files[0].endsWith("_0000.wav") && r.files[1].endsWith("_0001.wav"));
    const DecodedAudio first = decodeAudioFile(r.files[0]);
    const DecodedAudio second = decodeAudioFile(r.files[1]);
    QVERIFY(first.ok && second.ok);
    // First file: 5 s tone + the first 2 s of silence (the block reaching 2 s is not written).
    QVERIFY2(first.seconds() >= 6.95 - 1e-9 && first.seconds() <= 7.25, qPrintable(QString::number(first.seconds())));
    // Second file: the whole 5 s of returning voice, nothing lost in the hand-over.
    QCOMPARE(second.samples, qint64(100) * kBlockFrames);
    QCOMPARE(changes, (QList<QPair<int, int>>{{0, 1}, {1, 2}, {2, 0}}));
    QCOMPARE(r.map.size(), 2);
    QCOMPARE(r.map[1].first, qint64(180) * kBlockFrames);
    QCOMPARE(r.map[1].end, r.pushedFrames);
}

void TestRecordingSession::silenceStopEndsRecording()
{
    QTemporaryDir dir;
    SessionSpec spec;
    spec.ext = "OGG";
    MCsPLPreprocessorParams rules;
    rules.pauseAfterSilenceOn = true;
    rules.pauseAfterSilenceSec = 1;
    rules.stopAfterSilenceOn = true;
    rules.stopAfterSilenceSec = 3;
    spec.pre = QSharedPointer<MCsPL_ManagerPreprocessor>::create(rules);
    const SessionResult r = runSession(dir.path(), spec, [](int i, qint64 first, const QAudioFormat &f) {
        if (i >= 400)
            return QByteArray();
        return i < 60 ? toneBlock(first, kBlockFrames, f) : silenceBlock(kBlockFrames, f);
    });
    QCOMPARE(r.failures.size(), 1);
    QVERIFY2(r.failures.first().startsWith("PreProcessor:MeetLimitationAndStop|")
                 && r.failures.first().contains("3 seconds"),
             qPrintable(r.failures.first()));
    QCOMPARE(r.files.size(), 1);
    QVERIFY(decodeAudioFile(r.files.first()).ok);
}

void TestRecordingSession::secondStartAllFailsAndSessionGoesOn()
{
    QTemporaryDir dir;
    auto map = QSharedPointer<MCsPL_Frame2FileSearchTool>::create();
    auto encoder = wavEncoder(dir.path(), map);
    MCsPLAudioPipelineManager manager;
    auto pipeline = QSharedPointer<MCsPLAudioPipeline>::create("recording", 50, kChunkBytes, 200);
    pipeline->setPostProcessor(encoder);
    pipeline->start();
    manager.addPipeline("recording", pipeline);
    QVERIFY(!manager.isRunning());
    QVERIFY(manager.startAll());
    QVERIFY(manager.isRunning());
    const QAudioFormat f = pcmFormat();
    manager.pushToAll(toneBlock(0, kRate, f), f);
    QVERIFY(!manager.startAll());
    QVERIFY(manager.isRunning());
    manager.pushToAll(toneBlock(kRate, kRate, f), f);
    manager.stopAll();
    QVERIFY(!manager.isRunning());
    QCOMPARE(encoder->sessionFiles().size(), 1);
    QCOMPARE(decodeAudioFile(encoder->sessionFiles().first()).samples, qint64(2 * kRate));
    // The failed start left the frame numbering alone: one unbroken range.
    const auto entries = map->entries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().first, qint64(0));
    QCOMPARE(entries.first().end, qint64(2 * kRate));
    // Once stopped, the manager starts again cleanly.
    QVERIFY(manager.startAll());
    manager.stopAll();
}

void TestRecordingSession::tailPushedJustBeforeStopAllIsWritten()
{
    // The main window pushes the PCM still buffered and calls stopAll at once;
    // every block must reach the file, also when the threads have barely started.
    QTemporaryDir dir;
    auto encoder = wavEncoder(dir.path());
    MCsPLAudioPipelineManager manager;
    auto pipeline = QSharedPointer<MCsPLAudioPipeline>::create("recording", 50, kChunkBytes, 200);
    pipeline->setPostProcessor(encoder);
    manager.addPipeline("recording", pipeline);
    const QAudioFormat f = pcmFormat();
    for (int round = 0; round < 5; ++round) {
        manager.setPreProcessor(QSharedPointer<MCsPL_ManagerPreprocessor>::create(MCsPLPreprocessorParams()));
        QVERIFY(manager.startAll());
        const int blocks = 1 + round * 7;
        for (int i = 0; i < blocks; ++i)
            manager.pushToAll(toneBlock(qint64(i) * kBlockFrames, kBlockFrames, f), f);
        manager.stopAll();
        QVERIFY(!manager.isRunning());
        QCOMPARE(encoder->sessionFiles().size(), 1);
        QCOMPARE(decodeAudioFile(encoder->sessionFiles().first()).samples, qint64(blocks) * kBlockFrames);
    }
}

void TestRecordingSession::recordsRightAfterStartAreKept()
{
    // No event loop turn between start and the first push: the worker's loop
    // may not be running yet, and the opening of the recording must survive.
    QTemporaryDir dir;
    auto encoder = wavEncoder(dir.path());
    MCsPLAudioPipeline pipeline("recording", 50, kChunkBytes, 200);
    pipeline.setPostProcessor(encoder);
    const QAudioFormat f = pcmFormat();
    for (int round = 0; round < 5; ++round) {
        pipeline.start();
        pipeline.pushData(makeDataResult(toneBlock(0, kBlockFrames, f), 0, kBlockFrames, false, f));
        pipeline.stop();
        QCOMPARE(encoder->sessionFiles().size(), 1);
        QCOMPARE(decodeAudioFile(encoder->sessionFiles().first()).samples, qint64(kBlockFrames));
    }
}

namespace {
// A stage that takes its time and notes what it saw, to check the stop order.
class SlowStage : public MCsPLAudioProcessorBase
{
public:
    bool accepts(const MCsPcmBuffer &) const override { return true; }
    explicit SlowStage(int firstMs = 60) : firstMs(firstMs) {}
    MCsPLIAudioProcessorResultPack process(qint64 idx, int count, void *, int, bool, const QByteArray &data,
                                           const QAudioFormat &f) override
    {
        QThread::msleep(calls++ == 0 ? firstMs : 60);
        frames += count;
        if (stopped)
            processedAfterStop = true;
        return makeDataResult(data, idx, count, false, f);
    }
    void reset() override {}
    void onStart() override { stopped = false; }
    void onStop() override { stopped = true; }
    std::atomic<qint64> frames{0};
    std::atomic<bool> stopped{false};
    std::atomic<bool> processedAfterStop{false};
    const int firstMs;
    int calls = 0; // worker thread only
};
} // namespace

void TestRecordingSession::slowStageStillGetsEveryChunkBeforeOnStop_data()
{
    QTest::addColumn<int>("firstMs");
    QTest::addColumn<int>("chunks");
    // 40 chunks of 60 ms each: well beyond the one-second drain wait.
    QTest::newRow("steady chunks") << 60 << 40;
    // One chunk outlasts the drain wait (a file opened on a slow share), and
    // the queue behind it takes longer than the thread's quit wait.
    QTest::newRow("one stalled chunk, long queue") << 1500 << 100;
}

void TestRecordingSession::slowStageStillGetsEveryChunkBeforeOnStop()
{
    // However long the stage takes, as long as it keeps going nothing is
    // dropped and onStop comes after the last chunk.
    QFETCH(int, firstMs);
    QFETCH(int, chunks);
    const int blocks = chunks * kChunkBytes / (kBlockFrames * 4);
    auto stage = QSharedPointer<SlowStage>::create(firstMs);
    MCsPLAudioPipeline pipeline("recording", 50, kChunkBytes, 200);
    pipeline.setPostProcessor(stage);
    pipeline.start();
    const QAudioFormat f = pcmFormat();
    for (int i = 0; i < blocks; ++i)
        pipeline.pushData(makeDataResult(toneBlock(i * kBlockFrames, kBlockFrames, f), i * kBlockFrames,
                                         kBlockFrames, false, f));
    pipeline.stop();
    QVERIFY(stage->stopped);
    QVERIFY(!stage->processedAfterStop);
    QCOMPARE(stage->frames.load(), qint64(blocks) * kBlockFrames);
    QVERIFY(!pipeline.isStarted());
}

void TestRecordingSession::slowPreProcessorStillDeliversEveryBlock_data()
{
    QTest::addColumn<int>("firstMs");
    QTest::addColumn<int>("blocks");
    QTest::newRow("steady blocks") << 60 << 30;
    // The first block takes as long as a starved thread on a busy machine may
    // go without a turn; the rest of the queue must still reach the file.
    QTest::newRow("one stalled block") << 2500 << 30;
}

void TestRecordingSession::slowPreProcessorStillDeliversEveryBlock()
{
    // stopAll right after the pushes: every block the pre-processor is still
    // working through is written, and its onStop comes after the last one.
    QFETCH(int, firstMs);
    QFETCH(int, blocks);
    QTemporaryDir dir;
    auto encoder = wavEncoder(dir.path());
    auto pre = QSharedPointer<SlowStage>::create(firstMs);
    MCsPLAudioPipelineManager manager;
    QStringList failures;
    QObject::connect(&manager, &MCsPLAudioPipelineManager::pipelineFailed,
                     [&](qint64, int, QString name, QString reason) { failures << name + ":" + reason; });
    auto pipeline = QSharedPointer<MCsPLAudioPipeline>::create("recording", 50, kChunkBytes, 200);
    pipeline->setPostProcessor(encoder);
    manager.addPipeline("recording", pipeline);
    manager.setPreProcessor(pre);
    QVERIFY(manager.startAll());
    const QAudioFormat f = pcmFormat();
    for (int i = 0; i < blocks; ++i)
        manager.pushToAll(toneBlock(qint64(i) * kBlockFrames, kBlockFrames, f), f);
    manager.stopAll();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
    QCOMPARE(pre->frames.load(), qint64(blocks) * kBlockFrames);
    QVERIFY(pre->stopped);
    QVERIFY(!pre->processedAfterStop);
    QCOMPARE(encoder->sessionFiles().size(), 1);
    QCOMPARE(decodeAudioFile(encoder->sessionFiles().first()).samples, qint64(blocks) * kBlockFrames);
}

namespace {
// A value that names its place: sample `index` of the interleaved stream.
qint16 countedSample(qint64 index)
{
    return qint16(quint16((quint64(index) * 2654435761u) >> 11));
}

QByteArray countedBlock(qint64 firstFrame, int frames, int channels)
{
    QByteArray pcm(frames * channels * 2, Qt::Uninitialized);
    for (qint64 i = 0; i < qint64(frames) * channels; ++i)
        qToLittleEndian<qint16>(countedSample(firstFrame * channels + i), pcm.data() + 2 * i);
    return pcm;
}

// The file's samples as interleaved s16, decoded by the ffmpeg program.
QByteArray decodeS16(const QString &path)
{
    QProcess p;
    p.start("ffmpeg", {"-v", "error", "-i", path, "-f", "s16le", "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}
} // namespace

void TestRecordingSession::slicesJoinSampleExactly_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<int>("sliceMode");
    QTest::addColumn<double>("sliceSeconds");
    QTest::addColumn<qint64>("sliceBytes");
    QTest::newRow("WAV by time") << "WAV" << 0 << 2.5 << qint64(0);
    QTest::newRow("FLAC by time") << "FLAC" << 0 << 2.5 << qint64(0);
    QTest::newRow("WAV by size") << "WAV" << 1 << 0.0 << qint64(700000);
    QTest::newRow("FLAC by size") << "FLAC" << 1 << 0.0 << qint64(300000);
}

void TestRecordingSession::slicesJoinSampleExactly()
{
    // Lossless slices, joined in order, are exactly what was recorded: no
    // sample lost, doubled or padded at a join.
    QFETCH(QString, ext);
    QFETCH(int, sliceMode);
    QFETCH(double, sliceSeconds);
    QFETCH(qint64, sliceBytes);
    QTemporaryDir dir;
    SessionSpec spec;
    spec.ext = ext;
    spec.sliceMode = sliceMode;
    spec.sliceSeconds = sliceSeconds;
    spec.sliceBytes = sliceBytes;
    spec.fflMode = 1;
    const int blocks = 10 * 20; // 10 s of 50 ms blocks
    const SessionResult r = runSession(dir.path(), spec, [](int i, qint64 first, const QAudioFormat &f) {
        return i < blocks ? countedBlock(first, kBlockFrames, f.channelCount()) : QByteArray();
    });
    QVERIFY2(r.failures.isEmpty(), qPrintable(r.failures.join("; ")));
    QVERIFY2(r.files.size() >= 3, qPrintable(r.files.join(' ')));
    QByteArray joined;
    QStringList sliceEnds;
    for (const QString &file : r.files) {
        const QByteArray pcm = decodeS16(file);
        QVERIFY2(!pcm.isEmpty(), qPrintable(file));
        joined.append(pcm);
        sliceEnds << QString::number(joined.size() / 4);
    }
    QCOMPARE(qint64(joined.size()) / 4, r.pushedFrames);
    for (qint64 i = 0; i < joined.size() / 2; ++i) {
        const qint16 v = qFromLittleEndian<qint16>(joined.constData() + 2 * i);
        if (v != countedSample(i))
            QFAIL(qPrintable(QStringLiteral("sample %1 (frame %2) differs; slices end at frames %3")
                                 .arg(i).arg(i / 2).arg(sliceEnds.join(", "))));
    }
}

QTEST_GUILESS_MAIN(TestRecordingSession)
#include "tst_recording_session.moc"
