// The microphone audio processor's framing, validation and far-end pairing,
// the reverse mixer's averaging, and the microphone node's far-end input
// racing its release.
#include "recorder/capture/sources/MCsAPMProcessor.h"
#include "recorder/capture/sources/MCsMicSourceNode.h"
#include "recorder/capture/sources/MCsReverseMixerNode.h"
#include "recorder/capture/support/PulseTestAudio.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {
MCsAudioFramePtr apmFrame(const QByteArray &bytes, qint64 ptsMs)
{
    auto f = std::make_shared<MCsAudioFrame>(MCsAudioFormat(48000, 1, 16, false), 0);
    f->id = QStringLiteral("near");
    f->samples = bytes;
    f->sampleCount = bytes.size() / 2;
    f->ptsNs = ptsMs * 1000000;
    return f;
}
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
        c.echoCancellation = false;
        c.noiseSuppression = false;
        c.highPassFilter = false;
        p.setConfig(c);
        QVERIFY(p.initialize());
        QVERIFY(!p.process(apmFrame(constant16(300, 1000), 100))); // 600 bytes < 960
        MCsAudioFramePtr out = p.process(apmFrame(constant16(450, 1000), 110)); // 600 + 900 = 1500
        QVERIFY(out);
        QCOMPARE(out->samples.size(), 960);
        QCOMPARE(out->id, QStringLiteral("near_clean"));
        out = p.process(apmFrame(constant16(210, 1000), 120)); // 540 + 420 = 960
        QVERIFY(out);
        QCOMPARE(out->samples.size(), 960);
        QCOMPARE(p.framesProcessed(), qint64(2));
    }

    // Far frames are analysed once each, in order, up to the near frame's
    // time; silence stands in only while the far end has gone quiet (nothing
    // arrived, or the latest frame is older than the echo path allows).
    void farEndPairingUsesSilenceOnlyForAQuietFarEnd_data()
    {
        QTest::addColumn<qint64>("nearMs");
        QTest::addColumn<qint64>("farMs");
        QTest::addColumn<bool>("quiet");
        QTest::newRow("deviation 50 ms: far end live") << qint64(1000) << qint64(900) << false;
        QTest::newRow("far newer than near: near catching up") << qint64(1000) << qint64(1200) << false;
        QTest::newRow("far 450 ms late: far end quiet") << qint64(1000) << qint64(500) << true;
    }
    void farEndPairingUsesSilenceOnlyForAQuietFarEnd()
    {
        QFETCH(qint64, nearMs);
        QFETCH(qint64, farMs);
        QFETCH(bool, quiet);
        MCsAPMProcessor p;
        QVERIFY(p.initialize());
        // No far frame yet: silence stands in.
        QVERIFY(p.process(apmFrame(constant16(480, 100), 10)));
        QCOMPARE(p.silentReverseUsed(), qint64(1));
        // Two pushes: the cut frame carries the timestamp of the push before.
        p.pushReverse(apmFrame(constant16(480, 500), farMs));
        p.pushReverse(apmFrame(constant16(480, 500), farMs));
        QCOMPARE(p.reverseFramesReceived(), qint64(2));
        QVERIFY(p.process(apmFrame(constant16(480, 100), nearMs)));
        QVERIFY(p.process(apmFrame(constant16(480, 100), nearMs + 10)));
        const qint64 before = p.silentReverseUsed();
        // A near frame with no new far frame before it.
        QVERIFY(p.process(apmFrame(constant16(480, 100), nearMs + 20)));
        QCOMPARE(p.silentReverseUsed() - before, quiet ? qint64(1) : qint64(0));
    }

    // The echo canceller fed the way the graph feeds it: the PC sound in
    // 10 ms frames as it is captured, the microphone in bursts stamped on
    // arrival, its echo a delayed and weaker copy of the PC sound. The
    // microphone's energy over the second half (after adaptation) must fall
    // well below the echo's with cancellation on, and stay with it off.
    void cancelsEchoFedInBursts_data()
    {
        QTest::addColumn<bool>("aec");
        QTest::addColumn<int>("echoDelayMs");
        QTest::addColumn<int>("burstMs");
        QTest::addColumn<double>("maxDb");
        QTest::addColumn<double>("minDb");
        QTest::newRow("off: echo stays") << false << 60 << 100 << 1.0 << -3.0;
        QTest::newRow("on: 10 ms bursts, 20 ms echo") << true << 20 << 10 << -10.0 << -1000.0;
        QTest::newRow("on: 100 ms bursts, 60 ms echo") << true << 60 << 100 << -10.0 << -1000.0;
        QTest::newRow("on: 100 ms bursts, 150 ms echo") << true << 150 << 100 << -10.0 << -1000.0;
        // Far beyond the delay the canceller is told: the processor measures
        // the echo's delay and holds the far end back to match. (A canceller
        // that removes a pure echo completely leaves digital silence, -200.)
        QTest::newRow("on: 100 ms bursts, 300 ms echo") << true << 300 << 100 << -10.0 << -1000.0;
        QTest::newRow("on: 20 ms bursts, 450 ms echo") << true << 450 << 20 << -10.0 << -1000.0;
    }
    void cancelsEchoFedInBursts()
    {
        QFETCH(bool, aec);
        QFETCH(int, echoDelayMs);
        QFETCH(int, burstMs);
        QFETCH(double, maxDb);
        QFETCH(double, minDb);
        static const QByteArray speech = PulseTestAudio::speech(
            QStringLiteral("The quick brown fox jumps over the lazy dog. The recorder hears the computer and "
                           "the room at once, and the echo of the speakers has to leave the voice."),
            48000, 1);
        QVERIFY2(speech.size() > 48000 * 2 * 4, "espeak-ng and sox make several seconds of speech");
        constexpr int kFrameBytes = 960;
        const int frames = int(speech.size() / kFrameBytes);
        const int delayBytes = echoDelayMs * 96;
        // The echo: the PC sound delayed and at half its level.
        QByteArray echo(speech.size(), '\0');
        {
            const auto *in = reinterpret_cast<const qint16 *>(speech.constData());
            auto *out = reinterpret_cast<qint16 *>(echo.data());
            for (int i = delayBytes / 2; i < speech.size() / 2; ++i)
                out[i] = qint16(in[i - delayBytes / 2] / 2);
        }
        MCsAPMProcessor p;
        MCsAPMConfig c;
        c.echoCancellation = aec;
        c.noiseSuppression = false;
        p.setConfig(c);
        QVERIFY(p.initialize());
        QByteArray cleaned;
        const int burstFrames = burstMs / 10;
        for (int k = 1; k <= frames; ++k) {
            const qint64 nowMs = 1000 + k * 10;
            p.pushReverse(apmFrame(speech.mid((k - 1) * kFrameBytes, kFrameBytes), nowMs));
            if (k % burstFrames == 0) {
                const QByteArray burst = echo.mid((k - burstFrames) * kFrameBytes, burstFrames * kFrameBytes);
                if (MCsAudioFramePtr out = p.process(apmFrame(burst, nowMs)))
                    cleaned.append(out->samples);
            }
        }
        QCOMPARE(p.silentReverseUsed(), qint64(0));
        QCOMPARE(cleaned.size(), (frames / burstFrames) * burstFrames * kFrameBytes);
        const int half = int(cleaned.size() / 2) & ~1;
        const double db = PulseTestAudio::dbRatio(PulseTestAudio::rms16(cleaned.mid(half)),
                                                  PulseTestAudio::rms16(echo.mid(half, cleaned.size() - half)));
        const MCsAPMProcessor::Alignment a = p.alignment();
        qInfo("echo after the processor: %.1f dB (echo delay measured %d ms, far end held %d ms)", db,
              a.measuredDelayMs, a.farHoldMs);
        QVERIFY2(db < maxDb && db > minDb, qPrintable(QString::number(db)));
        if (aec)
            QVERIFY2(qAbs(a.measuredDelayMs - echoDelayMs) <= 20, qPrintable(QString::number(a.measuredDelayMs)));
    }

    // The processor reports how far the far end ran ahead of the microphone
    // in the canceller and how much that moved: steady when both sides flow
    // evenly, by about the lost time when the PC sound loses a stretch.
    void alignmentReportsFarLeadAndItsDrift_data()
    {
        QTest::addColumn<int>("lostFarFrames");
        QTest::addColumn<double>("minDriftMs");
        QTest::addColumn<double>("maxDriftMs");
        QTest::newRow("even streams") << 0 << 0.0 << 20.0;
        QTest::newRow("far end loses 300 ms") << 30 << 100.0 << 320.0;
    }
    void alignmentReportsFarLeadAndItsDrift()
    {
        QFETCH(int, lostFarFrames);
        QFETCH(double, minDriftMs);
        QFETCH(double, maxDriftMs);
        MCsAPMProcessor p;
        MCsAPMConfig c;
        c.noiseSuppression = false;
        c.streamDelayMs = 70;
        p.setConfig(c);
        QVERIFY(p.initialize());
        const QByteArray tone = PulseTestAudio::tone(48000, 1, 440.0, 0.01, 0.3);
        constexpr int kFrames = 400;
        constexpr int kGapAt = 200;
        for (int k = 1; k <= kFrames; ++k) {
            const qint64 nowMs = 1000 + k * 10;
            if (k <= kGapAt || k > kGapAt + lostFarFrames)
                p.pushReverse(apmFrame(tone, nowMs));
            p.process(apmFrame(tone, nowMs));
        }
        const MCsAPMProcessor::Alignment a = p.alignment();
        QCOMPARE(a.toldDelayMs, 70);
        QVERIFY(a.farLeadMinMs <= a.farLeadStartMs && a.farLeadStartMs <= a.farLeadMaxMs);
        const double drift = a.farLeadMaxMs - a.farLeadMinMs;
        QVERIFY2(drift >= minDriftMs && drift <= maxDriftMs, qPrintable(QString::number(drift)));
    }

    void reverseMixerAverages()
    {
        auto a = apmFrame(constant16(480, 4800), 10);
        auto b = apmFrame(constant16(240, -1000), 10);
        auto mixed = std::static_pointer_cast<MCsAudioFrame>(
            MCsReverseMixerNode::mixFrames({a, b}, QStringLiteral("reverse_mixer_mixed")));
        QCOMPARE(mixed->sampleCount, qint64(480));
        const auto *s = reinterpret_cast<const qint16 *>(mixed->samples.constData());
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
        for (int round = 0; round < 20; ++round) {
            auto mic = std::make_shared<MCsMicSourceNode>(QStringLiteral("mic_1"));
            mic->setOutputFormat(MCsAudioFormat(48000, 1, 16, false));
            mic->setDeviceFormat(MCsAudioFormat(48000, 1, 16, false));
            QVERIFY(mic->initialize(nullptr));
            std::atomic<bool> stop{false};
            std::thread far([&] {
                const auto f = apmFrame(constant16(480, 100), 5);
                while (!stop.load())
                    mic->pushReverse(f);
            });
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
