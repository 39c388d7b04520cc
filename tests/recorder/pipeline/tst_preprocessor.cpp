// The recording pre-processor's verdicts, block by block, and its speech copy.
#include <QtTest>

#include "recorder/pipeline/MCsPL_ManagerPreprocessor.h"
#include "support/PipelineTestSupport.h"

namespace {
// Feeds tone, silence or noise to an MCsPL_ManagerPreprocessor and checks the verdict it returns
// for each block: pass, ignore, file command or stop. Limits are reached by counting blocks, not
// by waiting, so a minute of audio takes no minute to test. Each verdict test sets the rules,
// builds the pre-processor from them, calls onStart() and then pushes in order, because a verdict
// depends on the blocks before it. The last test calls the resampler for the speech copy directly
// and needs no start.
constexpr int kFrames = 2400; // 50 ms at 48 kHz

struct Feed
{
    MCsPL_ManagerPreprocessor &pre;
    qint64 frame = 0;
    int blockFrames = kFrames;
    // The incoming silent flag is false for voice and silence alike, so a silent result is the
    // pre-processor's own judgement. The position moves on whatever the verdict, as a capture
    // would: ignored blocks use up frame numbers too.
    MCsPLIAudioProcessorResultPack push(bool voice)
    {
        const QAudioFormat f = pcmFormat();
        const QByteArray pcm = voice ? toneBlock(frame, blockFrames, f) : silenceBlock(blockFrames, f);
        auto r = pre.process(frame, blockFrames, nullptr, NoCommand, false, pcm, f);
        frame += blockFrames;
        return r;
    }
};
} // namespace

class TestPreprocessor : public QObject
{
    Q_OBJECT
private slots:
    void durationLimitAtTheMinute_data();
    void durationLimitAtTheMinute();
    void pauseInSameFileMode();
    void pauseWithNewFile();
    void stopAfterSilenceDuringPause();
    void loudBlockIsNotSilent();
    void silenceJudgedOnlyWhenSomethingUsesIt_data();
    void silenceJudgedOnlyWhenSomethingUsesIt();
    void speechCopy_data();
    void speechCopy();
};

void TestPreprocessor::durationLimitAtTheMinute_data()
{
    QTest::addColumn<int>("blockFrames");
    QTest::addColumn<int>("limitBlock"); // the first block that reaches 60 s
    // One minute is 2880000 frames. That is exactly 1200 blocks of 2400, but 2812.5 blocks of
    // 1024, so there the 2813th is the first to reach the limit.
    QTest::newRow("50 ms blocks") << kFrames << 1200;
    // 21.33 ms each: whole milliseconds per block would add up 1.5% short.
    QTest::newRow("1024-frame blocks") << 1024 << 2813;
}

void TestPreprocessor::durationLimitAtTheMinute()
{
    QFETCH(int, blockFrames);
    QFETCH(int, limitBlock);
    MCsPLPreprocessorParams rules;
    rules.durationLimitOn = true;
    rules.durationLimitMinutes = 1;
    MCsPL_ManagerPreprocessor pre(rules);
    pre.onStart();
    Feed feed{pre};
    feed.blockFrames = blockFrames;
    // Counts from 1, so limitBlock - 1 blocks pass and the push after the loop is the one that
    // reaches the limit. That block is itself refused, with empty data, and the verdict stays the
    // same for the push after it.
    for (int i = 1; i < limitBlock; ++i)
        QCOMPARE(feed.push(true).resultType, qint32(ResultOk));
    const auto r = feed.push(true);
    QCOMPARE(r.resultType, qint32(ResultMeetLimitationAndStop));
    QCOMPARE(r.message, QStringLiteral("Recording stopped: reached 1 minute limit"));
    QVERIFY(r.data.isEmpty());
    QCOMPARE(feed.push(true).resultType, qint32(ResultMeetLimitationAndStop));
}

void TestPreprocessor::pauseInSameFileMode()
{
    // The restart mode keeps its default, which must mean going on in the same file: the first
    // voice block then passes whole and at once, with no command in between.
    MCsPLPreprocessorParams rules;
    rules.pauseAfterSilenceOn = true;
    rules.pauseAfterSilenceSec = 2;
    MCsPL_ManagerPreprocessor pre(rules);
    QSignalSpy spy(&pre, &MCsPL_ManagerPreprocessor::pauseStateChanged);
    pre.onStart();
    Feed feed{pre};
    int firstIgnore = -1;
    for (int i = 0; i < 60; ++i) {
        const auto r = feed.push(false);
        if (r.resultType == ResultIgnore && firstIgnore < 0) {
            firstIgnore = i;
            QCOMPARE(r.message, QStringLiteral("Paused due to silence"));
        }
    }
    QCOMPARE(firstIgnore, 39); // the 40th silent block reaches 2 s
    // Twenty further silent blocks follow the first ignored one, yet the signal comes once per
    // change of state. It carries the old state first, then the new one.
    QCOMPARE(spy.size(), 1);
    const auto r = feed.push(true);
    QCOMPARE(r.resultType, qint32(ResultOk));
    QVERIFY(!r.silent);
    QCOMPARE(r.data.size(), kFrames * 4);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy[1][0].value<MCsPL_ManagerPreprocessorPauseState>(), PausedBySilence);
    QCOMPARE(spy[1][1].value<MCsPL_ManagerPreprocessorPauseState>(), NotPaused);
}

void TestPreprocessor::pauseWithNewFile()
{
    MCsPLPreprocessorParams rules;
    rules.pauseAfterSilenceOn = true;
    rules.pauseAfterSilenceSec = 2;
    rules.pauseRestartMode = MCsPL_ManagerPreprocessor::kRestartModeNewFile;
    MCsPL_ManagerPreprocessor pre(rules);
    pre.onStart();
    Feed feed{pre};
    for (int i = 0; i < 39; ++i)
        QCOMPARE(feed.push(false).resultType, qint32(ResultOk));
    // The 40th silent block reaches 2 s. Here it becomes the close command, which has no data and
    // no frame index; plain ignores start with the block after it.
    const auto close = feed.push(false);
    QCOMPARE(close.controlCommand, qint32(StopAndCloseCurrentFile));
    QCOMPARE(close.frameIdx, qint64(-1));
    QVERIFY(close.data.isEmpty());
    QCOMPARE(feed.push(false).resultType, qint32(ResultIgnore));
    // Frame 98400, after 41 silent blocks. The voice block pushed here is answered by the open
    // command, which carries no audio, so the block has to be held back until the next push.
    const qint64 voiceAt = feed.frame;
    const auto open = feed.push(true);
    QCOMPARE(open.controlCommand, qint32(StartWithNewFile));
    QCOMPARE(open.frameIdx, qint64(-1));
    QCOMPARE(pre.pauseState(), ResumePendingNewFile);
    // The held voice block leads the next one: nothing of the returning voice is lost.
    const auto data = feed.push(true);
    QCOMPARE(data.resultType, qint32(ResultOk));
    QCOMPARE(data.controlCommand, qint32(NoCommand));
    QCOMPARE(data.frameIdx, voiceAt);
    // The held block and the new one come out as one result of 4800 frames that starts where the
    // voice returned. The push after that continues at frame 103200, with no gap or overlap.
    QCOMPARE(data.frameCount, qint64(2 * kFrames));
    QCOMPARE(pre.pauseState(), NotPaused);
    QCOMPARE(feed.push(true).frameIdx, voiceAt + 2 * kFrames);
}

void TestPreprocessor::stopAfterSilenceDuringPause()
{
    MCsPLPreprocessorParams rules;
    rules.pauseAfterSilenceOn = true;
    rules.pauseAfterSilenceSec = 2;
    rules.stopAfterSilenceOn = true;
    rules.stopAfterSilenceSec = 10;
    MCsPL_ManagerPreprocessor pre(rules);
    pre.onStart();
    Feed feed{pre};
    int ignores = 0;
    for (int i = 0; i < 199; ++i)
        ignores += feed.push(false).resultType == ResultIgnore;
    // Blocks 1 to 39 pass and 40 to 199 are ignored, which makes 160. Silence keeps adding up
    // during the pause, so the 200th block reaches 10 s and stops the recording.
    QCOMPARE(ignores, 199 - 39);
    const auto r = feed.push(false);
    QCOMPARE(r.resultType, qint32(ResultMeetLimitationAndStop));
    QCOMPARE(r.message, QStringLiteral("Recording stopped: silence exceeded 10 seconds"));
}

void TestPreprocessor::loudBlockIsNotSilent()
{
    // Noise at -6 dBFS: whatever the voice detector says, the level decides.
    MCsPLPreprocessorParams rules;
    rules.pauseAfterSilenceOn = true;
    rules.pauseAfterSilenceSec = 1;
    MCsPL_ManagerPreprocessor pre(rules);
    pre.onStart();
    const QAudioFormat f = pcmFormat();
    QByteArray noise(kFrames * 4, Qt::Uninitialized);
    // A fixed seed gives the same noise on every run.
    quint32 x = 1;
    for (int i = 0; i < noise.size() / 2; ++i) {
        x = x * 1664525u + 1013904223u;
        // The remainder lies in 0 to 32767, so samples run from -16384 to 16383, half of full
        // scale. The subtraction is unsigned and wraps below zero; the cast to qint16 turns it
        // back into a negative value.
        reinterpret_cast<qint16 *>(noise.data())[i] = qint16((x >> 16) % 32768 - 16384);
    }
    // Forty blocks are 2 s, twice the pause limit, so noise wrongly taken for silence would show
    // up as a pause.
    for (int i = 0; i < 40; ++i) {
        const auto r = pre.process(i * kFrames, kFrames, nullptr, NoCommand, false, noise, f);
        QCOMPARE(r.resultType, qint32(ResultOk));
        QVERIFY(!r.silent);
    }
}

void TestPreprocessor::silenceJudgedOnlyWhenSomethingUsesIt_data()
{
    QTest::addColumn<bool>("flagUsed");
    QTest::addColumn<bool>("pauseOn");
    QTest::addColumn<bool>("stopOn");
    QTest::addColumn<bool>("judged");
    QTest::newRow("flag read by a pipeline") << true << false << false << true;
    QTest::newRow("pause after silence") << false << true << false << true;
    QTest::newRow("stop after silence") << false << false << true << true;
    QTest::newRow("nobody") << false << false << false << false;
}

void TestPreprocessor::silenceJudgedOnlyWhenSomethingUsesIt()
{
    QFETCH(bool, flagUsed);
    QFETCH(bool, pauseOn);
    QFETCH(bool, stopOn);
    QFETCH(bool, judged);
    MCsPLPreprocessorParams rules;
    rules.pauseAfterSilenceOn = pauseOn;
    // Five blocks are only 250 ms, far below both limits. No pause or stop can interfere, and only
    // the silent flag differs between the rows.
    rules.pauseAfterSilenceSec = 60;
    rules.stopAfterSilenceOn = stopOn;
    rules.stopAfterSilenceSec = 120;
    MCsPL_ManagerPreprocessor pre(rules);
    pre.setSilenceFlagUsed(flagUsed);
    QCOMPARE(pre.judgesSilence(), judged);
    pre.onStart();
    Feed feed{pre};
    for (int i = 0; i < 5; ++i) {
        const auto r = feed.push(false);
        QCOMPARE(r.resultType, qint32(ResultOk));
        // Unjudged, a silent block passes as sound; the data are the same.
        QCOMPARE(r.silent, judged);
        QCOMPARE(r.data, silenceBlock(kFrames, pcmFormat()));
    }
}

void TestPreprocessor::speechCopy_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("sampleFormat");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("minOut");
    QTest::addColumn<int>("maxOut");
    QTest::newRow("already 16 kHz mono") << 16000 << 1 << int(QAudioFormat::Int16) << 1600 << true << 1600 << 1600;
    // 38400 bytes are 4800 frames of 8 bytes, or 100 ms. At 16 kHz mono with 2-byte samples that
    // is at most 3200 bytes; the low minimum leaves room for samples the resampler holds back.
    QTest::newRow("48 kHz stereo float") << 48000 << 2 << int(QAudioFormat::Float) << 48000 * 8 / 10 << true << 400 << 3200;
    // A frame is 4 bytes here, so 6 bytes are a frame and a half. Input that is not whole frames
    // is refused, not trimmed.
    QTest::newRow("6 bytes stereo int16") << 48000 << 2 << int(QAudioFormat::Int16) << 6 << false << 0 << 0;
    QTest::newRow("odd byte") << 48000 << 1 << int(QAudioFormat::Int16) << 3 << false << 0 << 0;
    QTest::newRow("empty") << 48000 << 1 << int(QAudioFormat::Int16) << 0 << false << 0 << 0;
}

void TestPreprocessor::speechCopy()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, sampleFormat);
    QFETCH(int, bytes);
    QFETCH(bool, ok);
    QFETCH(int, minOut);
    QFETCH(int, maxOut);
    MCsPLPreprocessorParams rules;
    MCsPL_ManagerPreprocessor pre(rules);
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(QAudioFormat::SampleFormat(sampleFormat));
    QByteArray out;
    QAudioFormat outFormat;
    QCOMPARE(pre.resampleForWebRTC(QByteArray(bytes, '\0'), f, out, outFormat), ok);
    // A refused input promises nothing about the output, so its format and size are checked only
    // on success.
    if (!ok)
        return;
    QCOMPARE(outFormat.sampleRate(), 16000);
    QCOMPARE(outFormat.channelCount(), 1);
    QVERIFY2(out.size() >= minOut && out.size() <= maxOut, qPrintable(QString::number(out.size())));
}

QTEST_GUILESS_MAIN(TestPreprocessor)
#include "tst_preprocessor.moc"
