// Echo cancellation on real sound in a room with an echo: the sound server
// sends what the speaker played into the microphone 60 ms later, as a room
// does, and near-end speech is played into the microphone on its own. The
// recorder's capture path ("PC sounds and Mic", echo cancellation on) must
// take the echo out of the microphone and leave the speech in.
#include "recorder/capture/support/PulseEchoRoom.h"
#include "recorder/capture/support/PulseTestAudio.h"

#include <QtTest>
#include "tests/support/SoundTestMain.h"

using namespace PulseTestAudio;

class TestPulseEchoCancellation : public QObject
{
    Q_OBJECT

    // The echo benchmark (bench_echo) measures this room: the recorder takes
    // 39 to 45 dB of echo out in every run (the server's own canceller 11 to
    // 22 dB). The bound asks for what the server's own canceller manages in
    // the same room; the rest is margin for a starved machine (the whole suite
    // at load 30 on 8 cores left one run at 23 dB). Near-end speech moves by
    // 0.2 dB, the bound is the benchmark's 3 dB goal.
    static constexpr double kRequiredDropDb = -20.0;
    // PipeWire reports a stream latency of 0 and hands PC sound over in
    // coarser steps, so the far end can trail the microphone for a moment
    // (a full-suite run there gave 14 dB with the far end from 90 ms behind to
    // 110 ms ahead). Aligning the streams on PipeWire is still open; the
    // bound there only asks that most of the echo goes.
    static constexpr double kRequiredDropDbPipeWire = -10.0;
    static constexpr double kNearSpeechToleranceDb = 3.0;
    static constexpr int kAttempts = 2;
    static constexpr double kDisturbedSwingMs = 300.0;

    int m_room = -1;
    PulseEchoRoom::RunSignals m_signals;

private slots:
    void initTestCase()
    {
        m_signals.farSpeech = speech(
            QStringLiteral("The quick brown fox jumps over the lazy dog. Recording the sound of the computer and a "
                           "microphone at the same time needs the echo of the speakers removed from the voice. This "
                           "sentence is long enough to let the echo canceller learn the room and keep it out."),
            48000, 2);
        m_signals.nearSpeech = speech(QStringLiteral("Hello, this is the person at the microphone."), 48000, 2);
        QVERIFY2(m_signals.farSpeech.size() > 48000 * 4 * 8, "espeak-ng and sox make several seconds of speech");
        QVERIFY(!m_signals.nearSpeech.isEmpty());
        m_room = PulseEchoRoom::loadRoom();
        QVERIFY2(m_room >= 0, "the sound server makes the echo path");
    }

    void cleanupTestCase()
    {
        if (m_room >= 0)
            unloadModule(m_room);
    }

    void echoIsRemovedAndSpeechKept()
    {
        // A starved machine can make a capture lose time (the far end then
        // jumps against the microphone by far more than any echo delay); the
        // canceller must adapt again, which is not what is measured here. Such
        // a run is tried once more; the last run must meet the bounds anyway.
        PulseEchoRoom::RunResult r;
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            r = PulseEchoRoom::run(m_signals, PulseEchoRoom::RunOptions());
            QVERIFY2(r.ok, qPrintable(r.error));
            const double swing = r.farLeadMaxMs - r.farLeadMinMs;
            if (swing <= kDisturbedSwingMs || r.echoDb < kRequiredDropDb)
                break;
            qInfo("run %d disturbed: the far end moved %.0f ms against the microphone (echo %.1f dB); again", attempt,
                  swing, r.echoDb);
        }
        qInfo("echo %.1f dB, near speech %.1f dB; far end analysed %.0f ms ahead (range %.0f..%.0f), told %d ms, "
              "canceller's estimate %d ms, %d near frames against silence",
              r.echoDb, r.nearDb, r.farLeadStartMs, r.farLeadMinMs, r.farLeadMaxMs, r.toldDelayMs,
              r.estimatedDelayMs, r.silentFarFrames);
        const double required = qEnvironmentVariable("MCS_SOUND_SERVER") == QLatin1String("pipewire")
            ? kRequiredDropDbPipeWire : kRequiredDropDb;
        QVERIFY2(r.echoDb < required, qPrintable(QStringLiteral("echo only %1 dB lower").arg(r.echoDb)));
        QVERIFY2(std::abs(r.nearDb) <= kNearSpeechToleranceDb,
                 qPrintable(QStringLiteral("near speech changed by %1 dB").arg(r.nearDb)));
    }
};

MCS_SOUND_TEST_MAIN(TestPulseEchoCancellation)
#include "tst_pulse_echo_cancellation.moc"
