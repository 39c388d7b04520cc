// Echo cancellation on real sound: the same speech is played into the speaker
// sink (captured by loopback as the far end) and into the microphone feed (the
// echo the microphone hears). The microphone path's energy must be lower with
// echo cancellation on than off.
#include "recorder/capture/MCsGraphClock.h"
#include "recorder/capture/MCsLoopbackSourceNode.h"
#include "recorder/capture/MCsMicSourceNode.h"
#include "support/PulseTestAudio.h"

#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QMutex>
#include <QtTest>

using namespace PulseTestAudio;

class TestPulseEchoCancellation : public QObject
{
    Q_OBJECT

    static constexpr int kPlaybackLatencyMs = 250;
    static constexpr int kAdaptMs = 3000;
    static constexpr int kPlaybackTimeoutMs = 90000;
    static constexpr double kRequiredDropDb = -1.5;

    QByteArray m_speech;

    // Energy (RMS) of the microphone path's output over the played speech.
    double micPathLevel(bool echoCancellation)
    {
        QAudioDevice mic;
        for (const QAudioDevice &d : QMediaDevices::audioInputs())
            if (d.id() == QByteArray(kMicSource))
                mic = d;
        if (mic.isNull())
            return -1;
        MCsGraphClock clock;
        clock.start();
        auto loop = std::make_shared<MCsLoopbackSourceNode>(QStringLiteral("loopback_1"));
        loop->setDeviceId(QLatin1String(kSpeakerSink));
        loop->setDeviceFormat(MCsAudioFormat(48000, 2, 16, false));
        loop->setOutputFormat(MCsAudioFormat(48000, 2, 16, false));
        auto node = std::make_shared<MCsMicSourceNode>(QStringLiteral("mic_1"));
        node->setDevice(mic);
        node->setDeviceFormat(MCsAudioFormat::fromQAudioFormat(mic.preferredFormat()));
        node->setOutputFormat(MCsAudioFormat(48000, 1, 16, false));
        MCsAPMConfig apm;
        apm.echoCancellation = echoCancellation;
        apm.noiseSuppression = false;
        apm.highPassFilter = true;
        apm.gainControl = false;
        node->setApmConfig(apm);
        std::weak_ptr<MCsMicSourceNode> weak = node;
        loop->setOutputCallback(MCsPort::Reverse, [weak](MCsMediaFramePtr f) {
            if (auto m = weak.lock())
                m->pushReverse(f);
        });
        QMutex mutex;
        QByteArray out;
        node->setOutputCallback(MCsPort::Default, [&](MCsMediaFramePtr f) {
            QMutexLocker l(&mutex);
            out.append(std::static_pointer_cast<MCsAudioFrame>(f)->samples);
        });
        if (!loop->validate() || !node->validate() || !loop->initialize(&clock) || !node->initialize(&clock))
            return -1;
        loop->start();
        node->start();
        QTest::qWait(800);
        // Both copies start together; the echo reaches the microphone path
        // later than the PC sound reaches the loopback, as in a room. A long
        // playback latency keeps either copy from gaps that would shift one
        // against the other on a loaded machine.
        auto speaker = play(QLatin1String(kSpeakerSink), m_speech, 48000, 2, kPlaybackLatencyMs);
        auto feed = play(QLatin1String(kMicFeedSink), m_speech, 48000, 2, kPlaybackLatencyMs);
        if (!speaker || !feed)
            return -1;
        // Let the canceller adapt over the first seconds; measure the rest.
        // The event loop keeps running: the microphone is read on this thread.
        QTest::qWait(kAdaptMs);
        {
            QMutexLocker l(&mutex);
            out.clear();
        }
        QDeadlineTimer deadline(kPlaybackTimeoutMs);
        while ((speaker->state() != QProcess::NotRunning || feed->state() != QProcess::NotRunning)
               && !deadline.hasExpired())
            QTest::qWait(50);
        QTest::qWait(300);
        node->release();
        loop->release();
        QMutexLocker l(&mutex);
        return rms16(out);
    }

private slots:
    void initTestCase()
    {
        const QString text = QStringLiteral(
            "The quick brown fox jumps over the lazy dog. Recording the sound of the computer and a microphone "
            "at the same time needs the echo of the speakers removed from the voice. This sentence is long "
            "enough to let the echo canceller learn the room and keep it out.");
        m_speech = speech(text, 48000, 2);
        QVERIFY2(m_speech.size() > 48000 * 4 * 6, "espeak-ng and sox make several seconds of speech");
    }

    void echoCancellationLowersPcSoundInMicrophone()
    {
        const double off = micPathLevel(false);
        const double on = micPathLevel(true);
        QVERIFY(off > 0.001);
        QVERIFY(on >= 0);
        const double db = dbRatio(on, off);
        qInfo("microphone path energy with echo cancellation on vs off: %.1f dB", db);
        // The canceller's own reach is held to tens of dB by the processor's
        // test; here the microphone's capture latency through the sound server
        // varies from run to run, so only a clear drop is required.
        QVERIFY2(db < kRequiredDropDb, qPrintable(QString::number(db)));
    }
};

QTEST_MAIN(TestPulseEchoCancellation)
#include "tst_pulse_echo_cancellation.moc"
