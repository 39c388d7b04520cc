// PC sound through the real capture graph while its tick is held up: a
// counter (each sample one more than the last) plays into the speaker sink,
// the graph captures its monitor and the test ticks the graph itself, pausing
// the ticks for twice as long as the mixer waits for a late input, as a
// loaded machine holds up the audio tick thread, and for seconds, longer than
// the mixer lets its grid fall behind the clock. Everything the server
// delivered meanwhile must come out of the mixer once it ticks again, in order.
#include "recorder/capture/graph/MCsAudioMixerNode.h"
#include "recorder/capture/graph/MCsAudioOutputNode.h"
#include "recorder/capture/graph/MCsGraphClock.h"
#include "recorder/capture/graph/MCsMediaGraph.h"
#include "recorder/capture/sources/MCsMediaGraphBuilder.h"
#include "recorder/capture/support/PulseTestAudio.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QProcess>
#include <QScopeGuard>
#include <QtEndian>
#include <QtTest>

#include <memory>
#include <utility>
#include "tests/support/CounterSignal.h"
#include "tests/support/SoundTestMain.h"

using namespace PulseTestAudio;

namespace {
using CounterSignal::kChannels;
using CounterSignal::kRate;
constexpr int kCounterLow = CounterSignal::kLow;
constexpr int kCounterSpan = CounterSignal::kSpan;
constexpr int kSignalSeconds = 30;
constexpr int kTickMs = 10;     // the graph's own tick interval
constexpr int kRunInMs = 1000;  // ticked as usual before the hold ...
constexpr int kRunOutMs = 1500; // ... then as usual again, at least until the mixer caught up

struct Output
{
    QMutex mutex;
    QByteArray bytes;
    void append(const QByteArray &b)
    {
        QMutexLocker l(&mutex);
        bytes.append(b);
    }
    QByteArray take()
    {
        QMutexLocker l(&mutex);
        return std::exchange(bytes, QByteArray());
    }
};

// Ticks the graph every kTickMs for `ms`, as its tick thread does.
void tickFor(MCsMediaGraph &graph, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        graph.tickOnce(graph.clock()->now());
        QTest::qWait(kTickMs);
    }
}
} // namespace

class TestPulseHeldTick : public QObject
{
    Q_OBJECT

private slots:
    void heldTickLosesNothing_data()
    {
        QTest::addColumn<int>("heldMs");
        QTest::newRow("twice the late-input wait") << 2 * MCsAudioMixerNode::kDefaultLateInputWaitMs;
        QTest::newRow("four seconds") << 4000;
    }

    void heldTickLosesNothing()
    {
        QFETCH(int, heldMs);
        MCsMediaGraphBuilder b;
        b.setOutputFormat(MCsAudioFormat(kRate, kChannels, 16, false));
        QVERIFY(!b.addLoopbackSource({QString(), QLatin1String(kSpeakerSink), MCsAudioFormat(kRate, kChannels, 16, false)})
                     .isEmpty());
        std::unique_ptr<MCsMediaGraph> graph(b.build(0.5f));
        QVERIFY2(graph, qPrintable(b.lastError()));
        Output out;
        b.outputNode()->setFrameCallback([&](MCsAudioFramePtr f) { out.append(f->samples); });
        graph->setManualTicking(true);
        QVERIFY(graph->initialize());

        // A long player latency: the player itself never runs dry on a loaded machine.
        auto player = play(QLatin1String(kSpeakerSink), CounterSignal::pcm(kSignalSeconds), kRate, kChannels, 200);
        QVERIFY(player);
        QVERIFY(graph->start());
        const auto stop = qScopeGuard([&] {
            graph->stop();
            player->kill();
            player->waitForFinished(5000);
        });
        // Until the counter comes through (an idle sink takes a while to hand
        // over its first block); what came before is not judged.
        bool arrived = false;
        auto counterArrived = [&] {
            graph->tickOnce(graph->clock()->now());
            const QByteArray got = out.take();
            arrived = arrived || (got.size() >= 4 && qFromLittleEndian<qint16>(got.constData() + got.size() - 4) != 0);
            return arrived;
        };
        QTRY_VERIFY_WITH_TIMEOUT(counterArrived(), 20000);

        tickFor(*graph, kRunInMs);
        QTest::qWait(heldMs);
        tickFor(*graph, kRunOutMs);
        auto caughtUp = [&] {
            tickFor(*graph, kTickMs);
            return graph->clock()->now() - b.audioMixer()->nextPtsNs()
                < qint64(MCsAudioMixerNode::kDefaultLateInputWaitMs + 100) * 1000000;
        };
        QTRY_VERIFY_WITH_TIMEOUT(caughtUp(), 20000);
        const QByteArray pcm = out.take();

        // Nothing that arrived while the ticks were held was thrown away.
        QCOMPARE(b.audioMixer()->droppedFrames(), qint64(0));
        const qint64 frames = pcm.size() / (kChannels * 2);
        QVERIFY2(frames >= qint64(kRunInMs + heldMs) * kRate / 1000,
                 qPrintable(QStringLiteral("%1 frames").arg(frames)));
        // And it came out in order. PipeWire's capture streams themselves
        // lose and repeat quanta now and then on a loaded machine, so the
        // counter is followed sample by sample on PulseAudio only.
        if (qgetenv("MCS_SOUND_SERVER") == "pipewire")
            return;
        auto at = [&](qint64 f) { return int(qFromLittleEndian<qint16>(pcm.constData() + 4 * f)); };
        int breaks = 0;
        QString first;
        for (qint64 f = 1; f < frames; ++f) {
            if (at(f) == CounterSignal::next(at(f - 1)))
                continue;
            if (breaks++ == 0)
                first = QStringLiteral("at %1 s: %2 after %3").arg(double(f) / kRate, 0, 'f', 3).arg(at(f)).arg(at(f - 1));
        }
        QVERIFY2(breaks == 0, qPrintable(QStringLiteral("%1 breaks in %2 s, the first %3")
                                             .arg(breaks)
                                             .arg(double(frames) / kRate, 0, 'f', 3)
                                             .arg(first)));
    }
};

MCS_SOUND_TEST_MAIN(TestPulseHeldTick)
#include "tst_pulse_held_tick.moc"
