// The microphone audio processor's framing, validation and far-end pairing,
// the reverse mixer's averaging, and the microphone node's far-end input
// racing its release.
#include "recorder/capture/MCsAPMProcessor.h"
#include "recorder/capture/MCsMicSourceNode.h"
#include "recorder/capture/MCsReverseMixerNode.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {
// Builds a 48 kHz mono 16-bit frame around ready-made bytes. The frame starts with 0 samples, and
// payload and count are then set by hand, so the two must agree: 960 bytes give 480 samples, which
// is 10 ms. Halving the byte count is right only because there is one channel.
MCsAudioFramePtr apmFrame(const QByteArray &bytes, qint64 ptsMs)
{
    auto f = std::make_shared<MCsAudioFrame>(MCsAudioFormat(48000, 1, 16, false), 0);
    f->id = QStringLiteral("near");
    f->samples = bytes;
    f->sampleCount = bytes.size() / 2;
    // Milliseconds become nanoseconds: 100 gives 100000000.
    f->ptsNs = ptsMs * 1000000;
    return f;
}
// The buffer may start uninitialised because the loop writes each sample. A constant level makes
// the mixer's averages exactly predictable.
QByteArray constant16(int samples, qint16 v)
{
    QByteArray b(samples * 2, Qt::Uninitialized);
    auto *p = reinterpret_cast<qint16 *>(b.data());
    for (int i = 0; i < samples; ++i)
        p[i] = v;
    return b;
}
} // namespace

class TestApmAndReverseMixer : public QObject
{
    Q_OBJECT

private slots:
    void initializeValidatesFormat_data()
    {
        QTest::addColumn<MCsAudioFormat>("format");
        QTest::addColumn<bool>("ok");
        QTest::newRow("48k mono s16") << MCsAudioFormat(48000, 1, 16, false) << true;
        QTest::newRow("16k mono s16") << MCsAudioFormat(16000, 1, 16, false) << true;
        QTest::newRow("44.1k unsupported") << MCsAudioFormat(44100, 1, 16, false) << false;
        QTest::newRow("float refused") << MCsAudioFormat(48000, 1, 32, true) << false;
        QTest::newRow("s32 refused") << MCsAudioFormat(48000, 1, 32, false) << false;
    }
    void initializeValidatesFormat()
    {
        QFETCH(MCsAudioFormat, format);
        QFETCH(bool, ok);
        MCsAPMProcessor p;
        p.setFormat(format);
        QCOMPARE(p.initialize(), ok);
    }

    // Whole 10 ms frames only; the remainder waits for the next call.
    void processesWholeFramesAndKeepsRemainder()
    {
        MCsAPMProcessor p;
        MCsAPMConfig c;
        // Sizes, ids and counts are all this test checks, so the sample values play no part.
        c.echoCancellation = false;
        c.noiseSuppression = false;
        c.highPassFilter = false;
        p.setConfig(c);
        QVERIFY(p.initialize());
        QVERIFY(!p.process(apmFrame(constant16(300, 1000), 100))); // 600 bytes < 960
        // One frame of 960 bytes is cut and 540 bytes stay behind for the next call.
        MCsAudioFramePtr out = p.process(apmFrame(constant16(450, 1000), 110)); // 600 + 900 = 1500
        QVERIFY(out);
        QCOMPARE(out->samples.size(), 960);
        // The output id is the input id "near" with "_clean" added.
        QCOMPARE(out->id, QStringLiteral("near_clean"));
        out = p.process(apmFrame(constant16(210, 1000), 120)); // 540 + 420 = 960
        QVERIFY(out);
        QCOMPARE(out->samples.size(), 960);
        // The three calls brought 600 + 900 + 420 = 1920 bytes, exactly two frames, so nothing is
        // left over.
        QCOMPARE(p.framesProcessed(), qint64(2));
    }

    void farEndPairingHonoursTolerance_data()
    {
        QTest::addColumn<qint64>("nearMs");
        QTest::addColumn<qint64>("farMs");
        QTest::addColumn<bool>("usable");
        // Near minus far is 100 ms here and -200 ms in the next row; the row names give 50 and
        // -250, so they measure from an offset of 50 ms.
        QTest::newRow("deviation 50 ms: usable") << qint64(1000) << qint64(900) << true;
        QTest::newRow("deviation -250 ms: silence instead") << qint64(1000) << qint64(1200) << false;
    }
    void farEndPairingHonoursTolerance()
    {
        QFETCH(qint64, nearMs);
        QFETCH(qint64, farMs);
        QFETCH(bool, usable);
        MCsAPMProcessor p;
        QVERIFY(p.initialize());
        // Two pushes: the cut frame carries the timestamp of the push before.
        p.pushReverse(apmFrame(constant16(480, 500), farMs));
        // Both pushes carry the same time, so the cut frame's timestamp is farMs whichever push it
        // comes from.
        p.pushReverse(apmFrame(constant16(480, 500), farMs));
        QCOMPARE(p.reverseFramesReceived(), qint64(2));
        // Far frames that arrived are all analysed, whatever their time.
        QVERIFY(p.process(apmFrame(constant16(480, 100), nearMs)));
        // Zero is expected in both rows, even the one out of tolerance.
        QCOMPARE(p.silentReverseUsed(), qint64(0));
        // Without a new far frame, the time decides between the latest one and silence.
        const qint64 silentBefore = p.silentReverseUsed();
        // Same near time as before; the only change is that no far frame is waiting any more.
        QVERIFY(p.process(apmFrame(constant16(480, 100), nearMs)));
        QCOMPARE(p.silentReverseUsed() - silentBefore, usable ? qint64(0) : qint64(1));
    }

    void reverseMixerAverages()
    {
        auto a = apmFrame(constant16(480, 4800), 10);
        auto b = apmFrame(constant16(240, -1000), 10);
        // mixFrames() returns the base frame pointer. The static cast does no check, so it relies
        // on the result being an audio frame.
        auto mixed = std::static_pointer_cast<MCsAudioFrame>(
            MCsReverseMixerNode::mixFrames({a, b}, QStringLiteral("reverse_mixer_mixed")));
        // The longer input sets the length, unlike the PCM mixer, where the shortest block does.
        QCOMPARE(mixed->sampleCount, qint64(480));
        const auto *s = reinterpret_cast<const qint16 *>(mixed->samples.constData());
        // Both inputs reach sample 0: (4800 - 1000) / 2 = 1900.
        QCOMPARE(int(s[0]), 1900);
        QCOMPARE(int(s[479]), 2400); // only the first frame reaches here, still halved
        QCOMPARE(mixed->id, QStringLiteral("reverse_mixer_mixed"));
    }

    void reverseMixerForwardsOnlyWhileRunningAndBoundsQueues()
    {
        MCsReverseMixerNode mixer(QStringLiteral("reverse_mixer"));
        QList<MCsMediaFramePtr> out;
        mixer.setOutputCallback(MCsPort::Default, [&](MCsMediaFramePtr f) { out.append(f); });
        QVERIFY(mixer.initialize(nullptr));
        // Pushes before start() must produce no output.
        for (int i = 0; i < 12; ++i)
            mixer.pushFrame(QStringLiteral("loopback_1"), apmFrame(constant16(480, qint16(i)), i));
        QVERIFY(out.isEmpty());
        mixer.start(); // empties the queues
        mixer.pushFrame(QStringLiteral("loopback_1"), apmFrame(constant16(480, 7), 1));
        mixer.pushFrame(QStringLiteral("loopback_2"), apmFrame(constant16(480, 9), 1));
        QCOMPARE(out.size(), 2); // alternating sources: each forwarded alone
        mixer.stop();
    }

    // Far-end pushes keep arriving from another thread while the node is
    // released: the processor must never be used after it is gone.
    void micReversePushSurvivesRelease()
    {
        // The race depends on timing, so it is tried 20 times, each with a new node.
        for (int round = 0; round < 20; ++round) {
            auto mic = std::make_shared<MCsMicSourceNode>(QStringLiteral("mic_1"));
            mic->setOutputFormat(MCsAudioFormat(48000, 1, 16, false));
            mic->setDeviceFormat(MCsAudioFormat(48000, 1, 16, false));
            QVERIFY(mic->initialize(nullptr));
            std::atomic<bool> stop{false};
            // The thread borrows mic and stop by reference, so it must be joined before the
            // round's scope ends. No QVERIFY may stand between here and join(): it would return
            // early and destroy a running std::thread, which ends the program.
            std::thread far([&] {
                const auto f = apmFrame(constant16(480, 100), 5);
                while (!stop.load())
                    mic->pushReverse(f);
            });
            // The pauses before and after release() let pushes arrive on both sides of it, not
            // just during it.
            QThread::msleep(2);
            mic->release();
            QThread::msleep(2);
            stop = true;
            far.join();
        }
    }
};

QTEST_GUILESS_MAIN(TestApmAndReverseMixer)
#include "tst_apm_and_reverse_mixer.moc"
