// Audio mixer node driven tick by tick: share gains (also changed while it
// runs), group weights, clipping, the pts grid, queue limits, re-cutting and
// sample formats.
#include "recorder/capture/graph/MCsAudioMixerNode.h"
#include "recorder/capture/support/MCsTestToneSourceNode.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <cmath>

namespace {

constexpr qint64 kMs = 1000000LL;
const MCsAudioFormat kFloatStereo(48000, 2, 32, true);

MCsAudioFramePtr constantFrame(const MCsAudioFormat &f, int ms, float value, const QString &id = QString())
{
    const qint64 count = qint64(f.sampleRate) * ms / 1000;
    auto frame = std::make_shared<MCsAudioFrame>(f, count);
    frame->samples = MCsTestToneSourceNode::encode(std::vector<float>(size_t(count * f.channels), value), f);
    frame->id = id;
    return frame;
}

struct MixerRig
{
    MCsGraphClock clock;
    std::shared_ptr<MCsAudioMixerNode> mixer;
    QList<MCsAudioFramePtr> out;

    MixerRig(float ratio, const QStringList &inputs, const MCsAudioFormat &format = kFloatStereo, int frameMs = 20)
        : mixer(std::make_shared<MCsAudioMixerNode>(QStringLiteral("audio_mixer"), ratio))
    {
        for (const QString &id : inputs)
            mixer->addInput({id, 1.0f, true, true});
        mixer->setOutputFormat(format);
        mixer->setFrameLengthMs(frameMs);
        mixer->setOutputCallback(MCsPort::Default, [this](MCsMediaFramePtr f) {
            out << std::static_pointer_cast<MCsAudioFrame>(f);
        });
    }
    bool begin()
    {
        if (!mixer->initialize(&clock))
            return false;
        mixer->start();
        return true;
    }
    std::vector<float> values(int index) const
    {
        return MCsTestToneSourceNode::decode(out.at(index)->samples, out.at(index)->format);
    }
};

} // namespace

class TestAudioMixer : public QObject
{
    Q_OBJECT
private slots:
    void shareGains_data();
    void shareGains();
    void shareChangedWhileRunning_data();
    void shareChangedWhileRunning();
    void groupWeights_data();
    void groupWeights();
    void clipsFullScaleSum();
    void ptsGrid();
    void catchUpIsCappedAndJumpsResync();
    void recutsInputFrames_data();
    void recutsInputFrames();
    void queueLimitAndBackpressure();
    void silenceWhenNothingToMix();
    void missingInputIsFilled();
    void lateInputIsWaitedFor_data();
    void lateInputIsWaitedFor();
    void heldTickKeepsWhatWasQueued_data();
    void heldTickKeepsWhatWasQueued();
    void startWaitKeepsFillerBack_data();
    void startWaitKeepsFillerBack();
    void unknownInputIsIgnored();
    void sampleFormatsAreHonoured_data();
    void sampleFormatsAreHonoured();
    void unsupportedFormatsAreRefused();
    void sixteenBitValuesMapExactly();
};

void TestAudioMixer::shareGains_data()
{
    QTest::addColumn<float>("ratio");
    QTest::addColumn<double>("micGain");
    QTest::addColumn<double>("loopbackGain");
    QTest::newRow("default share") << 0.5f << std::sqrt(0.5) << std::sqrt(0.5);
    QTest::newRow("0 clamps to 0.05") << 0.0f << std::sqrt(0.05) << std::sqrt(0.95);
    QTest::newRow("1 clamps to 0.95") << 1.0f << std::sqrt(0.95) << std::sqrt(0.05);
    QTest::newRow("0.8") << 0.8f << std::sqrt(0.8) << std::sqrt(0.2);
}

void TestAudioMixer::shareGains()
{
    QFETCH(float, ratio);
    QFETCH(double, micGain);
    QFETCH(double, loopbackGain);
    // Measure each gain on its own: one input carries the signal, the other silence.
    for (int pass = 0; pass < 2; ++pass) {
        MixerRig rig(ratio, {"Mic_2", "loopback_1_content"});
        QVERIFY(rig.begin());
        rig.mixer->pushFrame("Mic_2", constantFrame(kFloatStereo, 20, pass == 0 ? 0.5f : 0.0f));
        rig.mixer->pushFrame("loopback_1_content", constantFrame(kFloatStereo, 20, pass == 1 ? 0.5f : 0.0f));
        rig.mixer->tick(20 * kMs); // first tick: aligns the grid at 20 ms
        rig.mixer->tick(40 * kMs);
        QCOMPARE(rig.out.size(), 1);
        const double expected = 0.5 * (pass == 0 ? micGain : loopbackGain);
        const auto v = rig.values(0);
        QVERIFY2(std::fabs(v[0] - expected) < 1e-5, qPrintable(QString::number(v[0])));
        QVERIFY(std::fabs(v.back() - expected) < 1e-5);
    }
}

void TestAudioMixer::shareChangedWhileRunning_data()
{
    QTest::addColumn<float>("newRatio");
    QTest::addColumn<float>("applied");
    QTest::newRow("80") << 0.8f << 0.8f;
    QTest::newRow("20") << 0.2f << 0.2f;
    QTest::newRow("above range") << 1.5f << 0.95f;
    QTest::newRow("below range") << -1.0f << 0.05f;
    QTest::newRow("not a number") << std::nanf("") << 0.05f;
}

void TestAudioMixer::shareChangedWhileRunning()
{
    // The share the user picks while capture runs reaches the very next mixed
    // frame, from a thread other than the one that ticks the mixer, and stays.
    QFETCH(float, newRatio);
    QFETCH(float, applied);
    for (int pass = 0; pass < 2; ++pass) {
        MixerRig rig(0.5f, {"mic_1", "loopback_1_content"});
        QVERIFY(rig.begin());
        const auto push = [&] {
            rig.mixer->pushFrame("mic_1", constantFrame(kFloatStereo, 20, pass == 0 ? 0.5f : 0.0f));
            rig.mixer->pushFrame("loopback_1_content", constantFrame(kFloatStereo, 20, pass == 1 ? 0.5f : 0.0f));
        };
        push();
        rig.mixer->tick(20 * kMs);
        rig.mixer->tick(40 * kMs);
        QCOMPARE(rig.out.size(), 1);
        QVERIFY(std::fabs(rig.values(0)[0] - 0.5 * std::sqrt(0.5)) < 1e-5);

        QThread *other = QThread::create([&] { rig.mixer->setMicRatio(newRatio); });
        other->start();
        QVERIFY(other->wait(30000));
        delete other;
        QCOMPARE(rig.mixer->micRatio(), applied);
        for (int step = 0; step < 3; ++step) {
            push();
            rig.mixer->tick((60 + 20 * step) * kMs);
        }
        QCOMPARE(rig.out.size(), 4);
        const double gain = pass == 0 ? std::sqrt(double(applied)) : std::sqrt(1.0 - double(applied));
        for (int i = 1; i < rig.out.size(); ++i) {
            const auto v = rig.values(i);
            QVERIFY2(std::fabs(v.front() - 0.5 * gain) < 1e-5 && std::fabs(v.back() - 0.5 * gain) < 1e-5,
                     qPrintable(QStringLiteral("frame %1: %2, expected %3").arg(i).arg(v.front()).arg(0.5 * gain)));
        }
    }
}

void TestAudioMixer::groupWeights_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QList<float>>("weights");
    QTest::addColumn<QList<float>>("levels");
    QTest::addColumn<double>("expected");
    // No PC-sound group: no share; two mics of weight 1 each count half.
    QTest::newRow("two mics") << QStringList{"mic_1", "mic_2"} << QList<float>{1, 1} << QList<float>{0.4f, 0.2f} << 0.3;
    QTest::newRow("weights 3:1") << QStringList{"mic_1", "mic_2"} << QList<float>{3, 1} << QList<float>{0.4f, 0.2f} << 0.35;
    QTest::newRow("all weights 0 share equally") << QStringList{"mic_1", "mic_2"} << QList<float>{0, 0}
                                                 << QList<float>{0.4f, 0.2f} << 0.3;
    QTest::newRow("negative weight clamps to 0") << QStringList{"mic_1", "mic_2"} << QList<float>{-1, 1}
                                                 << QList<float>{0.4f, 0.2f} << 0.2;
    // An unknown input has gain 1 and forms its own group.
    QTest::newRow("unknown beside mic") << QStringList{"mic_1", "line_in"} << QList<float>{1, 1}
                                        << QList<float>{0.4f, 0.3f} << 0.7;
    QTest::newRow("two loopbacks") << QStringList{"loopback_1_content", "loopback_2_content"} << QList<float>{1, 1}
                                   << QList<float>{0.6f, 0.2f} << 0.4;
}

void TestAudioMixer::groupWeights()
{
    QFETCH(QStringList, ids);
    QFETCH(QList<float>, weights);
    QFETCH(QList<float>, levels);
    QFETCH(double, expected);
    MixerRig rig(0.5f, {});
    for (int i = 0; i < ids.size(); ++i) {
        if (weights[i] < 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("negative weight"));
        rig.mixer->addInput({ids[i], weights[i], true, true});
    }
    QVERIFY(rig.begin());
    for (int i = 0; i < ids.size(); ++i)
        rig.mixer->pushFrame(ids[i], constantFrame(kFloatStereo, 20, levels[i]));
    rig.mixer->tick(0);
    rig.mixer->tick(20 * kMs);
    QCOMPARE(rig.out.size(), 1);
    QVERIFY2(std::fabs(rig.values(0)[5] - expected) < 1e-5, qPrintable(QString::number(rig.values(0)[5])));
}

void TestAudioMixer::clipsFullScaleSum()
{
    // Full scale in both groups: 2 x sqrt(0.5) exceeds full scale and is clamped.
    MixerRig rig(0.5f, {"mic_1", "loopback_1_content"}, MCsAudioFormat(48000, 2, 16));
    QVERIFY(rig.begin());
    const MCsAudioFormat f16(48000, 2, 16);
    rig.mixer->pushFrame("mic_1", constantFrame(f16, 20, -1.0f));
    rig.mixer->pushFrame("loopback_1_content", constantFrame(f16, 20, -1.0f));
    rig.mixer->pushFrame("mic_1", constantFrame(f16, 20, 1.0f));
    rig.mixer->pushFrame("loopback_1_content", constantFrame(f16, 20, 1.0f));
    rig.mixer->tick(0);
    rig.mixer->tick(40 * kMs);
    QCOMPARE(rig.out.size(), 2);
    const auto *neg = reinterpret_cast<const qint16 *>(rig.out[0]->samples.constData());
    const auto *pos = reinterpret_cast<const qint16 *>(rig.out[1]->samples.constData());
    QCOMPARE(neg[0], qint16(-32767)); // the output scale is 32767, both ways
    QCOMPARE(pos[0], qint16(32767));
    QCOMPARE(rig.out[0]->id, QStringLiteral("audio_mixer"));
    QCOMPARE(rig.out[0]->samples.size(), 960 * 4);
}

void TestAudioMixer::ptsGrid()
{
    MixerRig rig(0.5f, {"mic_1"});
    QVERIFY(rig.begin());
    rig.mixer->tick(25 * kMs);
    QCOMPARE(rig.mixer->nextPtsNs(), 20 * kMs);
    QCOMPARE(rig.out.size(), 0);
    rig.mixer->tick(40 * kMs - 1);
    QCOMPARE(rig.out.size(), 0); // its interval has not fully elapsed
    rig.mixer->tick(40 * kMs);
    QCOMPARE(rig.out.size(), 1);
    QCOMPARE(rig.out[0]->ptsNs, 20 * kMs);
    QCOMPARE(rig.out[0]->durationNs, 20 * kMs);
    rig.mixer->tick(100 * kMs);
    QCOMPARE(rig.out.size(), 4);
    for (int i = 0; i < rig.out.size(); ++i)
        QCOMPARE(rig.out[i]->ptsNs, (20 + 20 * i) * kMs);
    QCOMPARE(rig.mixer->producedFrames(), qint64(4));

    // A stopped mixer does not tick; start() begins a new grid.
    rig.mixer->stop();
    rig.mixer->tick(500 * kMs);
    QCOMPARE(rig.out.size(), 4);
    rig.mixer->start();
    rig.mixer->tick(1005 * kMs);
    QCOMPARE(rig.mixer->nextPtsNs(), 1000 * kMs);
}

void TestAudioMixer::catchUpIsCappedAndJumpsResync()
{
    MixerRig rig(0.5f, {"mic_1"});
    QVERIFY(rig.begin());
    rig.mixer->tick(0);
    // One second behind (50 frames): ten per tick, with a warning while behind.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("frame production capped at 10 per tick, still behind by 800 ms"));
    rig.mixer->tick(1000 * kMs);
    QCOMPARE(rig.out.size(), 10);
    for (int i = 0; i < 4; ++i) {
        if (i < 3)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("frame production capped"));
        rig.mixer->tick(1000 * kMs);
    }
    QCOMPARE(rig.out.size(), 50);

    // Three seconds at once (150 frames): the grid jumps, no backlog is produced.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("clock jump detected, resyncing PTS from 1000000000 to 4000000000"));
    rig.mixer->tick(4000 * kMs);
    QCOMPARE(rig.out.size(), 50);
    rig.mixer->tick(4020 * kMs);
    QCOMPARE(rig.out.size(), 51);
    QCOMPARE(rig.out.last()->ptsNs, 4000 * kMs);
}

void TestAudioMixer::recutsInputFrames_data()
{
    QTest::addColumn<int>("inputMs");
    QTest::addColumn<int>("inputFrames");
    QTest::addColumn<int>("outputFrames");
    QTest::addColumn<int>("consumed");
    QTest::newRow("10 ms into 20 ms") << 10 << 4 << 2 << 4;
    QTest::newRow("30 ms into 20 ms") << 30 << 2 << 3 << 2;
}

void TestAudioMixer::recutsInputFrames()
{
    QFETCH(int, inputMs);
    QFETCH(int, inputFrames);
    QFETCH(int, outputFrames);
    QFETCH(int, consumed);
    MixerRig rig(0.5f, {"mic_1"});
    QVERIFY(rig.begin());
    for (int i = 0; i < inputFrames; ++i)
        rig.mixer->pushFrame("mic_1", constantFrame(kFloatStereo, inputMs, 0.25f));
    rig.mixer->tick(0);
    rig.mixer->tick(qint64(outputFrames) * 20 * kMs);
    QCOMPARE(rig.out.size(), outputFrames);
    const auto stats = rig.mixer->inputStats("mic_1");
    QCOMPARE(int(stats.consumed), consumed);
    QCOMPARE(int(stats.filled), 0);
    for (int i = 0; i < outputFrames; ++i)
        QCOMPARE(rig.values(i)[0], 0.25f);
}

void TestAudioMixer::queueLimitAndBackpressure()
{
    MixerRig rig(0.5f, {"mic_1"});
    rig.mixer->setQueueLimit(50);
    QVERIFY(rig.begin());
    QSignalSpy back(rig.mixer.get(), &MCsAudioMixerNode::backpressureRaised);
    QSignalSpy over(rig.mixer.get(), &MCsAudioMixerNode::inputQueueOverflow);
    for (int i = 0; i < 40; ++i)
        rig.mixer->pushFrame("mic_1", constantFrame(kFloatStereo, 20, float(i) / 100.0f));
    QCOMPARE(back.count(), 0);
    for (int i = 40; i < 50; ++i)
        rig.mixer->pushFrame("mic_1", constantFrame(kFloatStereo, 20, float(i) / 100.0f));
    QCOMPARE(back.count(), 10);
    QCOMPARE(over.count(), 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("input queue overflow for.*mic_1"));
    rig.mixer->pushFrame("mic_1", constantFrame(kFloatStereo, 20, 0.5f));
    QCOMPARE(over.count(), 1);
    QCOMPARE(over.at(0).at(1).toInt(), 1);
    QCOMPARE(rig.mixer->inputStats("mic_1").queued, 50);
    QCOMPARE(rig.mixer->droppedFrames(), qint64(1));
    // The oldest (value 0.00) went; the first mixed frame is the second one pushed.
    rig.mixer->tick(0);
    rig.mixer->tick(20 * kMs);
    QVERIFY(std::fabs(rig.values(0)[0] - 0.01f) < 1e-6f);
}

void TestAudioMixer::silenceWhenNothingToMix()
{
    MixerRig none(0.5f, {});
    QVERIFY(none.begin());
    none.mixer->tick(0);
    none.mixer->tick(20 * kMs);
    QCOMPARE(none.out.size(), 1);
    QCOMPARE(none.out[0]->id, QStringLiteral("silence"));

    MixerRig disabled(0.5f, {"mic_1", "loopback_1_content"});
    disabled.mixer->setInputEnabled("mic_1", false);
    disabled.mixer->setInputEnabled("loopback_1_content", false);
    QVERIFY(disabled.begin());
    disabled.mixer->pushFrame("mic_1", constantFrame(kFloatStereo, 20, 0.5f));
    disabled.mixer->tick(0);
    disabled.mixer->tick(20 * kMs);
    QCOMPARE(disabled.out.size(), 1);
    QCOMPARE(disabled.out[0]->id, QStringLiteral("silence"));
    QCOMPARE(disabled.out[0]->ptsNs, qint64(0));
    QCOMPARE(disabled.mixer->inputStats("mic_1").received, qint64(0));
}

void TestAudioMixer::missingInputIsFilled()
{
    MixerRig rig(0.5f, {"mic_1", "loopback_1_content"});
    QVERIFY(rig.begin());
    rig.mixer->pushFrame("loopback_1_content", constantFrame(kFloatStereo, 20, 0.5f));
    rig.mixer->tick(0);
    // The microphone never delivered and is padded at once; the PC sound that
    // did deliver is waited for before its second slot is padded (ticked
    // every 10 ms, as the graph does).
    const qint64 paddedAt = (40 + MCsAudioMixerNode::kDefaultLateInputWaitMs) * kMs;
    for (qint64 t = 10 * kMs; t < paddedAt; t += 10 * kMs)
        rig.mixer->tick(t);
    QCOMPARE(rig.out.size(), 1);
    rig.mixer->tick(paddedAt);
    QCOMPARE(rig.out.size(), 2);
    // The share still applies while the microphone is padded with silence.
    QVERIFY(std::fabs(rig.values(0)[0] - 0.5 * std::sqrt(0.5)) < 1e-5);
    QCOMPARE(rig.values(1)[0], 0.0f);
    QCOMPARE(rig.mixer->inputStats("mic_1").filled, qint64(2));
    QCOMPARE(rig.mixer->inputStats("loopback_1_content").filled, qint64(1));
    QCOMPARE(rig.mixer->filledFrames(), qint64(3));
}

void TestAudioMixer::lateInputIsWaitedFor_data()
{
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<int>("lateMs");    // how much of the second frame arrives late
    QTest::addColumn<int>("readyAtMs"); // first tick that produces the second frame
    QTest::addColumn<float>("head");    // its first and last values
    QTest::addColumn<float>("tail");
    QTest::addColumn<int>("filled");
    const int wait = MCsAudioMixerNode::kDefaultLateInputWaitMs;
    QTest::newRow("late frame mixed when it arrives") << wait << 20 << 40 << 0.25f << 0.25f << 0;
    QTest::newRow("half a frame: the rest padded after the wait") << wait << 10 << 40 + wait << 0.25f << 0.0f << 1;
    QTest::newRow("nothing: padded after the wait") << wait << 0 << 40 + wait << 0.0f << 0.0f << 1;
    QTest::newRow("no wait: padded at once") << 0 << 0 << 40 << 0.0f << 0.0f << 1;
}

void TestAudioMixer::lateInputIsWaitedFor()
{
    QFETCH(int, waitMs);
    QFETCH(int, lateMs);
    QFETCH(int, readyAtMs);
    QFETCH(float, head);
    QFETCH(float, tail);
    QFETCH(int, filled);
    MixerRig rig(0.5f, {"loopback_1_content"});
    rig.mixer->setLateInputWaitMs(waitMs);
    QVERIFY(rig.begin());
    rig.mixer->pushFrame("loopback_1_content", constantFrame(kFloatStereo, 20, 0.5f));
    rig.mixer->tick(0);
    rig.mixer->tick(20 * kMs);
    QCOMPARE(rig.out.size(), 1);
    if (lateMs > 0)
        rig.mixer->pushFrame("loopback_1_content", constantFrame(kFloatStereo, lateMs, 0.25f));
    // Ticked every 10 ms, as the graph does: the wait runs while the mixer looks.
    for (qint64 t = 30 * kMs; t < readyAtMs * kMs - 1; t += 10 * kMs) {
        rig.mixer->tick(t);
        QCOMPARE(rig.out.size(), 1);
    }
    rig.mixer->tick(readyAtMs * kMs - 1);
    QCOMPARE(rig.out.size(), 1);
    if (filled > 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("loopback_1_content.*late beyond"));
    rig.mixer->tick(readyAtMs * kMs);
    QCOMPARE(rig.out.size(), 2);
    QCOMPARE(rig.out[1]->ptsNs, 20 * kMs);
    const std::vector<float> v = rig.values(1);
    QCOMPARE(v.front(), head);
    QCOMPARE(v.back(), tail);
    QCOMPARE(rig.mixer->filledFrames(), qint64(filled));

    // Whatever arrives next continues right after what was mixed: nothing
    // that arrived is skipped or mixed twice.
    rig.mixer->pushFrame("loopback_1_content", constantFrame(kFloatStereo, 20, 0.125f));
    rig.mixer->tick((readyAtMs + 20) * kMs);
    QCOMPARE(rig.out.size(), 3);
    QCOMPARE(rig.values(2).front(), 0.125f);
}

// The tick thread, or the whole process, held up for seconds on a loaded
// machine. The PC sound goes on playing: its 20 ms blocks reach the mixer
// either during the hold-up (only the tick thread stalled) or in a burst
// after it (the sources' threads stalled too), and a sound server keeps only
// its newest audio. Every block delivered must be mixed once, in order, with
// no silence put in its place; only time no block covers is skipped.
void TestAudioMixer::heldTickKeepsWhatWasQueued_data()
{
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<int>("deliveredMs");  // the newest part of the held time the source still delivers
    QTest::addColumn<bool>("duringHold");  // delivered before the first tick after the hold-up
    QTest::newRow("tick thread held 5 s") << 5000 << 5000 << true;
    QTest::newRow("process held 5 s, burst after it") << 5000 << 5000 << false;
    QTest::newRow("process held 5 s, server kept 2 s") << 5000 << 2000 << false;
    QTest::newRow("process held 5 s, nothing kept") << 5000 << 0 << false;
    QTest::newRow("tick thread held 1 s") << 1000 << 1000 << true;
    QTest::newRow("process held 1 s, burst after it") << 1000 << 1000 << false;
}

void TestAudioMixer::heldTickKeepsWhatWasQueued()
{
    QFETCH(int, heldMs);
    QFETCH(int, deliveredMs);
    QFETCH(bool, duringHold);
    constexpr int kBlockMs = 20;
    constexpr int kRunMs = 1000;
    MixerRig rig(0.5f, {"loopback_1_content"});
    QVERIFY(rig.begin());
    // Block n holds the value n / 10000 throughout, so each mixed frame names
    // the block it came from.
    QList<int> pushed;
    const auto push = [&](int block) {
        rig.mixer->pushFrame("loopback_1_content", constantFrame(kFloatStereo, kBlockMs, float(block) / 10000.0f));
        pushed << block;
    };
    // Each block is delivered once its time has passed; the mixer ticks every 10 ms.
    const auto run = [&](int fromMs, int toMs) {
        for (int t = fromMs; t < toMs; t += 10) {
            if (t % kBlockMs == 0 && t > 0)
                push(t / kBlockMs);
            rig.mixer->tick(qint64(t) * kMs);
        }
    };
    QTest::failOnWarning(QRegularExpression("queue overflow"));
    run(0, kRunMs);
    const int heldEnd = kRunMs + heldMs;
    const auto deliverHeld = [&] {
        for (int t = heldEnd - deliveredMs; deliveredMs > 0 && t <= heldEnd; t += kBlockMs)
            push(t / kBlockMs);
    };
    if (duringHold)
        deliverHeld();
    const int before = rig.out.size();
    rig.mixer->tick(qint64(heldEnd) * kMs);
    if (!duringHold) {
        // Nothing new to mix yet: the source may still hand over what it held.
        QCOMPARE(rig.out.size(), before);
        deliverHeld();
    }
    run(heldEnd + 10, heldEnd + kRunMs);

    QList<int> mixed;
    int silent = 0;
    for (int i = 0; i < rig.out.size(); ++i) {
        const std::vector<float> v = rig.values(i);
        QCOMPARE(v.front(), v.back()); // one block per frame, never two halves
        const int block = int(std::lround(double(v.front()) * 10000.0));
        if (block == 0) {
            ++silent;
            continue;
        }
        mixed << block;
        // Each block keeps its place in time: block n covers [(n - 1) * 20, n * 20) ms.
        QCOMPARE(rig.out[i]->ptsNs, qint64(block - 1) * kBlockMs * kMs);
    }
    // All but the newest blocks (still within the late-input wait) are mixed,
    // once each and in order, and nothing delivered was padded over.
    const int waitBlocks = MCsAudioMixerNode::kDefaultLateInputWaitMs / kBlockMs + 1;
    QVERIFY2(mixed.size() >= pushed.size() - waitBlocks,
             qPrintable(QStringLiteral("%1 of %2 blocks mixed").arg(mixed.size()).arg(pushed.size())));
    QCOMPARE(mixed, pushed.mid(0, mixed.size()));
    QCOMPARE(silent, 0);
    QCOMPARE(rig.mixer->droppedFrames(), qint64(0));
    // The grid caught up with the clock: the recording does not lag behind by the hold-up.
    QVERIFY(rig.out.last()->ptsNs >= qint64(heldEnd + kRunMs) * kMs - 2 * qint64(waitBlocks) * kBlockMs * kMs);
}

// A capture that has just connected may deliver its first block a second or
// more after the start. Until some input has delivered, the mixer hands on
// nothing (the frames would hold nothing but filler); the grid runs on
// meanwhile, so the first frame handed on holds the first samples delivered.
// What one input delivers is never held back for another that is late: the
// late one is padded until its first block comes, and from then on the
// inputs stay in step.
void TestAudioMixer::startWaitKeepsFillerBack_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<int>("micFromMs");      // the microphone delivers every 20 ms from here (-1: never)
    QTest::addColumn<int>("loopbackFromMs"); // the PC sound likewise (-1: never)
    QTest::addColumn<qint64>("firstPtsMs");  // the first frame handed on
    QTest::addColumn<QString>("gaveUpOn");   // the inputs named by the warning after the wait, if any
    const QStringList both{"mic_1", "loopback_1_content"};
    QTest::newRow("PC sound alone, a second late")
        << QStringList{"loopback_1_content"} << -1 << 1000 << qint64(980) << QString();
    QTest::newRow("microphone at once, PC sound a second late") << both << 20 << 1000 << qint64(0) << QString();
    QTest::newRow("PC sound at once, microphone a second late") << both << 1000 << 20 << qint64(0) << QString();
    QTest::newRow("microphone at once, PC sound never") << both << 20 << -1 << qint64(0) << QString();
    QTest::newRow("both a second late") << both << 1000 << 1000 << qint64(980) << QString();
    QTest::newRow("nothing within the wait: padded after it")
        << both << -1 << -1 << qint64(2500) << QString("loopback_1_content, mic_1");
}

void TestAudioMixer::startWaitKeepsFillerBack()
{
    QFETCH(QStringList, inputs);
    QFETCH(int, micFromMs);
    QFETCH(int, loopbackFromMs);
    QFETCH(qint64, firstPtsMs);
    QFETCH(QString, gaveUpOn);
    constexpr int kWaitMs = 2500;
    constexpr int kEndMs = 3200;
    constexpr float kMicValue = 0.25f;
    constexpr float kLoopbackValue = 0.5f;
    const float share = inputs.size() > 1 ? std::sqrt(0.5f) : 1.0f;
    MixerRig rig(0.5f, inputs);
    rig.mixer->setStartWaitMs(kWaitMs);
    QVERIFY(rig.begin());
    if (!gaveUpOn.isEmpty())
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QString("no first block from %1 within 2500 ms").arg(gaveUpOn)));
    rig.mixer->tick(0);
    for (int t = 20; t <= kEndMs; t += 20) {
        if (micFromMs >= 0 && t >= micFromMs)
            rig.mixer->pushFrame("mic_1", constantFrame(kFloatStereo, 20, kMicValue));
        if (loopbackFromMs >= 0 && t >= loopbackFromMs)
            rig.mixer->pushFrame("loopback_1_content", constantFrame(kFloatStereo, 20, kLoopbackValue));
        rig.mixer->tick(t * kMs);
    }
    QVERIFY(!rig.out.isEmpty());
    QCOMPARE(rig.out.first()->ptsNs, firstPtsMs * kMs);
    // From the first frame handed on, the grid has no gap; each frame holds
    // what each input delivered for its interval (the block pushed at t is
    // the interval ending at t), silence for one that had not delivered yet.
    for (int i = 0; i < rig.out.size(); ++i) {
        const qint64 ptsMs = firstPtsMs + 20 * i;
        QCOMPARE(rig.out.at(i)->ptsNs, ptsMs * kMs);
        const float mic = micFromMs >= 0 && ptsMs + 20 >= micFromMs ? kMicValue : 0.0f;
        const float loopback = loopbackFromMs >= 0 && ptsMs + 20 >= loopbackFromMs ? kLoopbackValue : 0.0f;
        const float expected = (mic + loopback) * share;
        QVERIFY2(std::fabs(rig.values(i).front() - expected) < 1e-5f,
                 qPrintable(QString("frame %1 at %2 ms: %3, expected %4").arg(i).arg(ptsMs).arg(rig.values(i).front()).arg(expected)));
        QVERIFY2(std::fabs(rig.values(i).back() - expected) < 1e-5f, qPrintable(QString::number(i)));
    }
    QCOMPARE(rig.out.size(), int((kEndMs - firstPtsMs) / 20));
    QCOMPARE(rig.mixer->producedFrames(), qint64(rig.out.size()));
    QCOMPARE(rig.mixer->startHeldFrames(), firstPtsMs / 20);
}

void TestAudioMixer::unknownInputIsIgnored()
{
    MixerRig rig(0.5f, {"mic_1"});
    QVERIFY(rig.begin());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown input.*mic_9"));
    rig.mixer->pushFrame("mic_9", constantFrame(kFloatStereo, 20, 0.5f));
    // Without a port the frame's own id names the input.
    rig.mixer->pushFrame(constantFrame(kFloatStereo, 20, 0.5f, "mic_1"));
    QCOMPARE(rig.mixer->inputStats("mic_1").received, qint64(1));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("input already exists"));
    rig.mixer->addInput({"mic_1", 1.0f, true, true});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("inputId is empty"));
    rig.mixer->addInput({QString(), 1.0f, true, true});
}

void TestAudioMixer::sampleFormatsAreHonoured_data()
{
    QTest::addColumn<MCsAudioFormat>("inFormat");
    QTest::addColumn<MCsAudioFormat>("outFormat");
    QTest::newRow("int32 in, int32 out") << MCsAudioFormat(48000, 2, 32) << MCsAudioFormat(48000, 2, 32);
    QTest::newRow("int32 in, float out") << MCsAudioFormat(48000, 2, 32) << kFloatStereo;
    QTest::newRow("float in, int16 out") << kFloatStereo << MCsAudioFormat(48000, 2, 16);
    QTest::newRow("int16 in, int32 out") << MCsAudioFormat(48000, 2, 16) << MCsAudioFormat(48000, 2, 32);
    QTest::newRow("uint8 in, uint8 out") << MCsAudioFormat(48000, 2, 8) << MCsAudioFormat(48000, 2, 8);
    QTest::newRow("mono int32 in, stereo int16 out") << MCsAudioFormat(48000, 1, 32) << MCsAudioFormat(48000, 2, 16);
}

void TestAudioMixer::sampleFormatsAreHonoured()
{
    QFETCH(MCsAudioFormat, inFormat);
    QFETCH(MCsAudioFormat, outFormat);
    // A ramp through a single unknown input (gain 1) must come out as the same
    // ramp: read by the declared sample format, never reinterpreted.
    MixerRig rig(0.5f, {"line_in"}, outFormat);
    QVERIFY(rig.begin());
    const qint64 count = 960;
    std::vector<float> ramp(size_t(count * inFormat.channels));
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(int(i / size_t(inFormat.channels)) % 200 - 100) / 125.0f;
    auto frame = std::make_shared<MCsAudioFrame>(inFormat, count);
    frame->samples = MCsTestToneSourceNode::encode(ramp, inFormat);
    if (inFormat != outFormat)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("input format mismatch"));
    rig.mixer->pushFrame("line_in", frame);
    rig.mixer->tick(0);
    rig.mixer->tick(20 * kMs);
    QCOMPARE(rig.out.size(), 1);
    QCOMPARE(rig.out[0]->format, outFormat);
    const auto v = rig.values(0);
    QCOMPARE(v.size(), size_t(count * outFormat.channels));
    const float tolerance = (inFormat.bitsPerSample == 8 || outFormat.bitsPerSample == 8) ? 0.02f : 1e-3f;
    for (qint64 f = 0; f < count; f += 37) {
        const float expected = ramp[size_t(f * inFormat.channels)];
        const float got = v[size_t(f * outFormat.channels)];
        QVERIFY2(std::fabs(got - expected) < tolerance,
                 qPrintable(QStringLiteral("frame %1: %2 vs %3").arg(f).arg(got).arg(expected)));
    }
}

void TestAudioMixer::sixteenBitValuesMapExactly()
{
    // Every 16-bit value through one input at gain 1: read as x / 32768 and
    // written as x / 32768 * 32767 rounded to the nearest integer, ties to even.
    const MCsAudioFormat f(48000, 2, 16);
    MixerRig rig(0.5f, {"line_in"}, f, 10);
    QVERIFY(rig.begin());
    const qint64 count = 480; // frames per 10 ms step
    const int values = 65536;
    const int steps = int((values + count * 2 - 1) / (count * 2));
    rig.mixer->tick(0);
    for (int step = 0; step < steps; ++step) {
        auto frame = std::make_shared<MCsAudioFrame>(f, count);
        auto *p = reinterpret_cast<qint16 *>(frame->samples.data());
        for (qint64 i = 0; i < count * 2; ++i)
            p[i] = qint16(-32768 + (step * count * 2 + i) % values);
        rig.mixer->pushFrame("line_in", frame);
        rig.mixer->tick((step + 1) * 10 * kMs);
    }
    QCOMPARE(rig.out.size(), steps);
    for (int step = 0; step < steps; ++step) {
        const auto *q = reinterpret_cast<const qint16 *>(rig.out.at(step)->samples.constData());
        for (qint64 i = 0; i < count * 2; ++i) {
            const int x = -32768 + int((step * count * 2 + i) % values);
            const qint16 want = qint16(std::lrint(std::clamp(float(x) / 32768.0f, -1.0f, 1.0f) * 32767.0f));
            if (q[i] != want)
                QFAIL(qPrintable(QStringLiteral("%1 became %2, not %3").arg(x).arg(q[i]).arg(want)));
        }
    }
}

void TestAudioMixer::unsupportedFormatsAreRefused()
{
    MixerRig rig24(0.5f, {"mic_1"}, MCsAudioFormat(48000, 2, 24));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unsupported output sample format.*24bit"));
    QVERIFY(!rig24.mixer->initialize(&rig24.clock));
    QVERIFY(rig24.mixer->lastError().contains(QStringLiteral("48000Hz/2ch/24bit")));

    MixerRig rigBad(0.5f, {"mic_1"}, MCsAudioFormat(0, 2, 16));
    QTest::ignoreMessage(QtWarningMsg, "MCsAudioMixerNode:: initialize: invalid output format");
    QVERIFY(!rigBad.mixer->initialize(&rigBad.clock));

    MixerRig noClock(0.5f, {"mic_1"});
    QTest::ignoreMessage(QtWarningMsg, "MCsAudioMixerNode::initialize: clock is null");
    QVERIFY(!noClock.mixer->initialize(nullptr));

    // An input frame of 24-bit samples is dropped, its slot padded with silence.
    MixerRig rig(0.5f, {"line_in"});
    QVERIFY(rig.begin());
    auto frame = std::make_shared<MCsAudioFrame>(MCsAudioFormat(48000, 2, 24), 960);
    frame->samples.fill('\x7f');
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("input format mismatch"));
    rig.mixer->pushFrame("line_in", frame);
    rig.mixer->tick(0);
    rig.mixer->tick(20 * kMs);
    QCOMPARE(rig.out.size(), 1);
    QCOMPARE(rig.values(0)[0], 0.0f);
    QCOMPARE(rig.mixer->inputStats("line_in").dropped, qint64(1));
}

QTEST_GUILESS_MAIN(TestAudioMixer)
#include "tst_audio_mixer.moc"
