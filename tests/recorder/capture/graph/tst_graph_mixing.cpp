// Two synthetic sources through mixer and output in a real graph: frame rate,
// share gains and the pts grid, ticked by hand and by the graph's own thread.
#include "recorder/capture/graph/MCsAudioMixerNode.h"
#include "recorder/capture/graph/MCsAudioOutputNode.h"
#include "recorder/capture/graph/MCsMediaGraph.h"
#include "recorder/capture/support/MCsTestToneSourceNode.h"

#include <QMutex>
#include <QtTest>

#include <cmath>

namespace {

// Nanoseconds in one millisecond: tick times, ptsNs and durationNs are all in nanoseconds, so 20 *
// kMs is a 20 ms frame.
constexpr qint64 kMs = 1000000LL;

// Holds the graph together with shared pointers to its nodes, so a test can still reach a node
// after the graph has released it. The output callback captures this, so the struct has to stay
// where it was built.
struct MixGraph
{
    MCsMediaGraph graph;
    MCsTestToneSourceNodePtr mic;
    MCsTestToneSourceNodePtr loopback;
    MCsAudioMixerNodePtr mixer;
    MCsAudioOutputNodePtr output;
    // Guards frames, which the graph's own thread appends to in realTickThread while the test
    // reads it.
    QMutex mutex;
    QList<MCsAudioFramePtr> frames;

    explicit MixGraph(const MCsAudioFormat &sourceFormat = MCsAudioFormat())
    {
        mic = std::make_shared<MCsTestToneSourceNode>("mic_1", MCsAudioFormat(), 10);
        mic->setGenerateFormat(sourceFormat);
        // A constant wave makes each sample predictable without knowing its phase, so a test can
        // check the mix from single samples.
        mic->setWaveform(MCsTestToneSourceNode::Constant, 0.4);
        loopback = std::make_shared<MCsTestToneSourceNode>("loopback_1", MCsAudioFormat(), 10);
        loopback->setGenerateFormat(sourceFormat);
        loopback->setWaveform(MCsTestToneSourceNode::Constant, 0.2);
        // Has to agree with the source port build() connects; a frame emitted on an unbound port
        // is dropped.
        loopback->setPort(MCsPort::Content);
        mixer = std::make_shared<MCsAudioMixerNode>("audio_mixer", 0.5f);
        // The names mic_1 and loopback_1_content are the same strings that build() passes as the
        // mixer's target ports.
        mixer->addInput({"mic_1", 1.0f, true, true});
        mixer->addInput({"loopback_1_content", 1.0f, true, true});
        output = std::make_shared<MCsAudioOutputNode>("audio_output");
        output->setExpectedFormat(MCsAudioFormat());
        output->setOutputMode(MCsAudioOutputNode::CallbackMode);
        output->setFrameCallback([this](MCsAudioFramePtr f) {
            QMutexLocker lock(&mutex);
            frames << f;
        });
    }

    // Nodes go in before the connections because connect() refuses ids it can't find. The && chain
    // stops at the first refusal and returns false.
    bool build()
    {
        return graph.addNode(mic) && graph.addNode(loopback) && graph.addNode(mixer) && graph.addNode(output)
            && graph.connect("mic_1", MCsPort::Default, "audio_mixer", "mic_1")
            && graph.connect("loopback_1", MCsPort::Content, "audio_mixer", "loopback_1_content")
            && graph.connect("audio_mixer", MCsPort::Default, "audio_output", MCsPort::Default);
    }

    // Copies the list under the lock, so the caller can walk it while further frames arrive. The
    // frames themselves are shared, not copied.
    QList<MCsAudioFramePtr> taken()
    {
        QMutexLocker lock(&mutex);
        return frames;
    }
};

} // namespace

class TestGraphMixing : public QObject
{
    Q_OBJECT
private slots:
    void fiftyFramesPerSecondAtTheShare();
    void resampledSourcesMix();
    void realTickThread();
};

void TestGraphMixing::fiftyFramesPerSecondAtTheShare()
{
    MixGraph g;
    g.graph.setManualTicking(true);
    QVERIFY(g.build());
    QVERIFY(g.graph.initialize());
    // Both sources tick before the mixer, and the mixer before the output; loopback_1 comes before
    // mic_1 by id.
    QCOMPARE(g.graph.audioTickOrder(), (QStringList{"loopback_1", "mic_1", "audio_mixer", "audio_output"}));
    QVERIFY(g.graph.start());
    // Both ends are included, so this is 101 ticks from 0 to 1000 ms, which complete 50 frames of
    // 20 ms.
    for (qint64 t = 0; t <= 1000 * kMs; t += 10 * kMs)
        g.graph.tickOnce(t);
    const auto frames = g.taken();
    QCOMPARE(frames.size(), 50);
    // (0.4 + 0.2) * sqrt(0.5) in 16-bit.
    const double expected = 0.6 * std::sqrt(0.5) * 32767.0;
    for (int i = 0; i < frames.size(); ++i) {
        QCOMPARE(frames[i]->ptsNs, qint64(i) * 20 * kMs);
        QCOMPARE(frames[i]->durationNs, 20 * kMs);
        // 48000 samples per second times 0.02 s is 960.
        QCOMPARE(frames[i]->sampleCount, qint64(960));
        QCOMPARE(frames[i]->format, MCsAudioFormat());
        const auto *s = reinterpret_cast<const qint16 *>(frames[i]->samples.constData());
        // The expected level is about 13902; the 3 steps of slack absorb rounding in the sources
        // and the mixer.
        QVERIFY2(std::fabs(s[0] - expected) <= 3.0, qPrintable(QString::number(s[0])));
        // The last of 960 * 2 interleaved values, so the level is checked at both ends of the
        // frame.
        QVERIFY(std::fabs(s[1919] - expected) <= 3.0);
    }
    QCOMPARE(g.output->framesReceived(), qint64(50));
    QCOMPARE(g.mixer->filledFrames(), qint64(0));

    // After release nothing reaches the output any more.
    g.graph.release();
    // Emits straight from the node, without a tick, so the count stays at 50 because the port is
    // unbound and not because ticking ended.
    g.mic->emitBlocks(4);
    QCOMPARE(g.taken().size(), 50);
}

void TestGraphMixing::resampledSourcesMix()
{
    // Sources generating 44.1 kHz float go through their resamplers to the
    // graph's 48 kHz 16-bit: the mixer still delivers its full frame rate.
    MixGraph g(MCsAudioFormat(44100, 2, 32, true));
    g.graph.setManualTicking(true);
    QVERIFY(g.build());
    QVERIFY(g.graph.initialize());
    QVERIFY(g.graph.start());
    // 201 ticks cover 2000 ms, which gives 100 frames of 20 ms.
    for (qint64 t = 0; t <= 2000 * kMs; t += 10 * kMs)
        g.graph.tickOnce(t);
    const auto frames = g.taken();
    QCOMPARE(frames.size(), 100);
    // Past the resampler's start-up the level is the mixed constant again.
    const auto *s = reinterpret_cast<const qint16 *>(frames.last()->samples.constData());
    const double expected = 0.6 * std::sqrt(0.5) * 32767.0;
    // Two percent is about 278 steps, wider than the 3 allowed without resampling.
    QVERIFY2(std::fabs(s[100] - expected) < expected * 0.02, qPrintable(QString::number(s[100])));
}

void TestGraphMixing::realTickThread()
{
    MixGraph g;
    QVERIFY(g.build());
    QVERIFY(g.graph.initialize());
    QVERIFY(g.graph.start());
    // The number of frames depends on real time here, so the test waits for at least five and then
    // checks spacing, not an exact count.
    QTRY_VERIFY_WITH_TIMEOUT(g.taken().size() >= 5, 10000);
    g.graph.stop();
    const auto frames = g.taken();
    // The grid is continuous: consecutive 20 ms frames.
    for (int i = 1; i < frames.size(); ++i)
        QCOMPARE(frames[i]->ptsNs - frames[i - 1]->ptsNs, 20 * kMs);
    // The first frame need not start at 0, but it must lie on a multiple of 20 ms.
    QCOMPARE(frames.first()->ptsNs % (20 * kMs), qint64(0));
    QTest::qSleep(50);
    // A tick thread still alive after stop() would have had 50 ms to add more frames.
    QCOMPARE(g.taken().size(), frames.size());
}

QTEST_GUILESS_MAIN(TestGraphMixing)
#include "tst_graph_mixing.moc"
