// The collector end to end on the private sound server: PC sound only at the
// real-time rate, silence when nothing plays, microphone-only and mixed
// modes, the microphone share's equal-power balance (also changed while
// capturing), and an unplugged output device that is reported without losing
// what was captured before.
#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"
#include "recorder/capture/graph/MCsAudioMixerNode.h"
#include "recorder/capture/support/PulseTestAudio.h"

#include <QElapsedTimer>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include "tests/support/SoundTestMain.h"

using namespace PulseTestAudio;
using Collector = MCsAudioInputSourceDataCollector;

namespace {
QAudioDevice micDevice()
{
    for (const QAudioDevice &d : QMediaDevices::audioInputs())
        if (d.id() == QByteArray(kMicSource))
            return d;
    return {};
}

MCsMicSourceConfig micConfig(bool apm)
{
    MCsMicSourceConfig c;
    c.device = micDevice();
    c.apmEnabled = apm;
    c.voiceDetection = false;
    return c;
}

// Level of the sound in 10 ms blocks, ignoring blocks the mixer filled with
// silence while a source was late: the median block RMS.
double soundLevel(const QByteArray &pcm)
{
    constexpr int kBlock = 480 * 4;
    QList<double> levels;
    for (int off = 0; off + kBlock <= pcm.size(); off += kBlock) {
        const double r = rms16(pcm.mid(off, kBlock));
        if (r > 0.01)
            levels.append(r);
    }
    if (levels.isEmpty())
        return 0.0;
    std::sort(levels.begin(), levels.end());
    return levels.at(levels.size() / 2);
}

// Reads the collector for the given time, returning what arrived.
QByteArray collectFor(Collector &c, int ms)
{
    QByteArray all;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QTest::qWait(50);
        all.append(c.readAll());
    }
    return all;
}
} // namespace

class TestPulseInputCollector : public QObject
{
    Q_OBJECT

private slots:
    // Frames from the graph: refused while not capturing and when malformed;
    // a frame larger than the whole buffer is refused before anything queued
    // is given up for it; a frame that fits pushes out only the oldest PCM.
    void graphOutputGuardsTheBuffer()
    {
        const MCsAudioFormat f(48000, 2, 16, false);
        auto frameOf = [&f](qint64 bytes, char fill) {
            auto frame = std::make_shared<MCsAudioFrame>(f, 0);
            frame->samples = QByteArray(int(bytes), fill);
            frame->sampleCount = bytes / f.bytesPerFrame();
            return frame;
        };
        Collector c(0.5f);
        c.setFormat(f);
        c.onGraphOutput(frameOf(4000, 1));
        QCOMPARE(c.bytesAvailable(), qint64(0)); // not capturing
        c.addLoopbackSource(QLatin1String(kSpeakerSink));
        c.setMode(Collector::PCOnly);
        QVERIFY2(c.start(), qPrintable(c.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(c.bytesAvailable() > 0, 10000);
        const qint64 before = c.bytesAvailable();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("single frame too large"));
        c.onGraphOutput(frameOf(Collector::kBufferCap + 4, 2));
        QVERIFY2(c.bytesAvailable() >= before, "an oversized frame must not empty the queue");
        c.onGraphOutput(frameOf(0, 0));
        c.onGraphOutput(nullptr);
        c.stop();
        const qint64 kept = c.bytesAvailable();
        QVERIFY(kept >= before);
        QVERIFY(kept < Collector::kBufferCap);
        c.onGraphOutput(frameOf(4000, 1));
        QCOMPARE(c.bytesAvailable(), kept); // stopped: refused
        QVERIFY(!c.readAll().contains(char(2)));
    }

    void pcSoundOnlyDeliversRealTimePcm()
    {
        Collector c(0.5f);
        c.setFormat(MCsAudioFormat(48000, 2, 16, false));
        c.addLoopbackSource(QLatin1String(kSpeakerSink));
        c.setMode(Collector::PCOnly);
        QVERIFY2(c.start(), qPrintable(c.lastError()));
        QVERIFY(c.isRunning());
        // An idle speaker's monitor sends its first (silent) block up to ~2 s
        // after the capture connects, and the mixer hands on no filler before
        // it: PCM comes from then on.
        QTRY_VERIFY_WITH_TIMEOUT(c.bytesAvailable() > 0, 10000);
        const QByteArray quiet = collectFor(c, 1000);
        QVERIFY(!quiet.isEmpty());
        QVERIFY2(rms16(quiet) < 0.001, "silence when nothing plays");

        auto player = play(QLatin1String(kSpeakerSink), tone(48000, 2, 440.0, 7.0, 0.5), 48000, 2);
        QVERIFY(player);
        QTest::qWait(700);
        c.readAll();
        QElapsedTimer t;
        t.start();
        const QByteArray pcm = collectFor(c, 5000);
        const double seconds = t.nsecsElapsed() / 1e9;
        const double rate = pcm.size() / 4.0 / seconds;
        QVERIFY2(std::abs(rate - 48000.0) <= 48000.0 * 0.05, qPrintable(QString::number(rate)));
        QVERIFY2(rms16(pcm) > 0.2, qPrintable(QString::number(rms16(pcm))));
        c.stop();
        QVERIFY(!c.isRunning());
        player->waitForFinished(20000);
    }

    // Switching the mode while capturing rebuilds the graph for the new mode
    // and captures on; a mode whose graph cannot be built is rolled back: the
    // old mode stands, nothing claims the change, the reason is kept, and a
    // start runs the old mode again.
    void switchModeRebuildsOrRollsBack()
    {
        QVERIFY2(!micDevice().isNull(), "the virtual microphone is listed by Qt");
        Collector c(0.5f);
        c.setFormat(MCsAudioFormat(48000, 2, 16, false));
        c.addLoopbackSource(QLatin1String(kSpeakerSink));
        c.setMode(Collector::PCOnly);
        QVERIFY2(c.start(), qPrintable(c.lastError()));
        QSignalSpy modes(&c, &Collector::modeChanged);
        QVERIFY(c.switchMode(Collector::PCOnly)); // the same mode: nothing to do
        QVERIFY(c.isRunning());
        QCOMPARE(modes.count(), 0);

        // No microphone was added: a microphone-only graph cannot be built.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("switchMode\\(\\) failed in build\\(\\)\\. Rolling back\\."));
        QVERIFY(!c.switchMode(Collector::MicOnly));
        QCOMPARE(c.mode(), Collector::PCOnly);
        QCOMPARE(modes.count(), 0);
        QVERIFY2(c.lastError().contains(QLatin1String("No sources configured")), qPrintable(c.lastError()));
        QVERIFY(!c.isRunning());
        QVERIFY2(c.start(), qPrintable(c.lastError()));
        c.readAll();
        QTRY_VERIFY_WITH_TIMEOUT(c.bytesAvailable() > 0, 10000);
        c.stop();

        // With a microphone as well: from PC sound only to mixed while capturing.
        c.addMicSource(micConfig(false));
        c.setMode(Collector::PCOnly);
        QVERIFY2(c.start(), qPrintable(c.lastError()));
        modes.clear();
        auto player = play(QLatin1String(kMicFeedSink), tone(48000, 2, 300.0, 20.0, 0.5), 48000, 2);
        QVERIFY(player);
        QVERIFY2(c.switchMode(Collector::MicAndPC), qPrintable(c.lastError()));
        QCOMPARE(c.mode(), Collector::MicAndPC);
        QCOMPARE(modes.count(), 1);
        QCOMPARE(modes.at(0).at(0).value<Collector::Mode>(), Collector::MicAndPC);
        QVERIFY(c.isRunning());
        QVERIFY(c.lastError().isEmpty());
        // The microphone's tone now comes through the mixed graph.
        QByteArray pcm;
        QTRY_VERIFY_WITH_TIMEOUT((pcm.append(c.readAll()), soundLevel(pcm) > 0.05), 20000);

        QVERIFY(c.switchMode(Collector::None));
        QVERIFY(!c.isRunning());
        QCOMPARE(modes.count(), 2);
        QCOMPARE(modes.at(1).at(0).value<Collector::Mode>(), Collector::None);
        player->kill();
        player->waitForFinished(20000);
    }

    void microphoneOnlyAndMixedDeliverPcm_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("mic only") << int(Collector::MicOnly);
        QTest::newRow("mixed") << int(Collector::MicAndPC);
    }
    void microphoneOnlyAndMixedDeliverPcm()
    {
        QFETCH(int, mode);
        QVERIFY2(!micDevice().isNull(), "the virtual microphone is listed by Qt");
        Collector c(0.5f);
        c.addMicSource(micConfig(true));
        c.addLoopbackSource(QLatin1String(kSpeakerSink));
        c.setMode(Collector::Mode(mode));
        QVERIFY2(c.start(), qPrintable(c.lastError()));
        auto player = play(QLatin1String(kMicFeedSink), tone(48000, 2, 300.0, 3.0, 0.5), 48000, 2);
        QVERIFY(player);
        QTest::qWait(600);
        c.readAll();
        const QByteArray pcm = collectFor(c, 1500);
        c.stop();
        player->waitForFinished(20000);
        QVERIFY2(pcm.size() > 48000 * 4, qPrintable(QString::number(pcm.size())));
        QVERIFY2(rms16(pcm) > 0.01, qPrintable(QString::number(rms16(pcm))));
    }

    // PC sound alone through the mixed graph is scaled by sqrt(1 - share)
    // against the PC-only graph (the microphone carries silence).
    void shareFollowsEqualPowerLaw_data()
    {
        QTest::addColumn<float>("share");
        QTest::newRow("share 0.2") << 0.2f;
        QTest::newRow("share 0.8") << 0.8f;
    }
    void shareFollowsEqualPowerLaw()
    {
        QFETCH(float, share);
        auto levelOf = [&](Collector::Mode mode) {
            Collector c(share);
            c.addMicSource(micConfig(false));
            c.addLoopbackSource(QLatin1String(kSpeakerSink));
            c.setMode(mode);
            if (!c.start())
                return -1.0;
            auto player = play(QLatin1String(kSpeakerSink), tone(48000, 2, 440.0, 6.0, 0.4), 48000, 2);
            // On a loaded machine the first PC sound may come seconds late:
            // measure once the tone comes through, not after a fixed wait.
            QElapsedTimer waited;
            waited.start();
            while (soundLevel(c.readAll()) <= 0.0 && waited.elapsed() < 20000)
                QTest::qWait(50);
            const QByteArray pcm = collectFor(c, 1500);
            c.stop();
            if (player)
                player->waitForFinished(20000);
            return soundLevel(pcm);
        };
        const double pcOnly = levelOf(Collector::PCOnly);
        const double mixed = levelOf(Collector::MicAndPC);
        QVERIFY(pcOnly > 0.1 && mixed > 0);
        const double measuredDb = dbRatio(mixed, pcOnly);
        const double expectedDb = 20.0 * std::log10(std::sqrt(1.0 - share));
        qInfo("share %.2f: PC sound %.2f dB (expected %.2f dB)", share, measuredDb, expectedDb);
        QVERIFY2(std::abs(measuredDb - expectedDb) < 1.5, qPrintable(QString::number(measuredDb)));
    }

    // A share set while capture runs reaches the running mixer: the PC sound
    // (the microphone carries silence) drops from sqrt(0.5) to sqrt(0.2)
    // without a rebuild, and a graph built later keeps the share.
    void shareChangedWhileCapturing()
    {
        Collector c(0.5f);
        c.addMicSource(micConfig(false));
        c.addLoopbackSource(QLatin1String(kSpeakerSink));
        c.setMode(Collector::MicAndPC);
        QVERIFY2(c.start(), qPrintable(c.lastError()));
        auto player = play(QLatin1String(kSpeakerSink), tone(48000, 2, 440.0, 6.0, 0.4), 48000, 2);
        QVERIFY(player);
        QTest::qWait(800);
        c.readAll();
        const double before = soundLevel(collectFor(c, 1500));
        const auto mixer = c.builder()->audioMixer();
        c.setMicRatio(0.8f);
        QCOMPARE(c.builder()->audioMixer(), mixer); // the same graph, not rebuilt
        QCOMPARE(mixer->micRatio(), 0.8f);
        // What the mixer produced before the change may still be queued
        // between the mixer and the collector.
        QTest::qWait(500);
        c.readAll();
        const double after = soundLevel(collectFor(c, 1500));
        QVERIFY(c.isRunning());
        c.stop();
        player->waitForFinished(20000);
        QVERIFY2(before > 0.05 && after > 0.0, qPrintable(QStringLiteral("%1 %2").arg(before).arg(after)));
        const double measuredDb = dbRatio(after, before);
        const double expectedDb = 20.0 * std::log10(std::sqrt(0.2) / std::sqrt(0.5));
        qInfo("share 0.5 -> 0.8 while capturing: PC sound %.2f dB (expected %.2f dB)", measuredDb, expectedDb);
        QVERIFY2(std::abs(measuredDb - expectedDb) < 1.5, qPrintable(QString::number(measuredDb)));

        QVERIFY2(c.rebuild(), qPrintable(c.lastError()));
        QCOMPARE(c.builder()->audioMixer()->micRatio(), 0.8f);
        c.setMicRatio(2.0f);
        QCOMPARE(c.micRatio(), 0.95f);
        QCOMPARE(c.builder()->audioMixer()->micRatio(), 0.95f);
    }

    // The fixture's sinks are shared by every audio test: unplug a sink of our own.
    void unpluggedOutputIsReportedAndNothingIsLost()
    {
        const QString name = QStringLiteral("mcs_collector_tmp_%1").arg(QCoreApplication::applicationPid());
        const int module = loadNullSink(name);
        QVERIFY(module >= 0);
        Collector c(0.5f);
        QSignalSpy failed(&c, &Collector::sourceFailed);
        QSignalSpy errors(&c, &Collector::error);
        c.addLoopbackSource(name);
        c.setMode(Collector::PCOnly);
        QVERIFY2(c.start(), qPrintable(c.lastError()));
        auto player = play(name, tone(48000, 2, 440.0, 6.0, 0.5), 48000, 2);
        QVERIFY(player);
        // Read until the tone is seen, as the main window would while recording.
        QByteArray before;
        QTRY_VERIFY_WITH_TIMEOUT((before.append(c.readAll()), rms16(before.right(48000)) > 0.1), 10000);
        const qint64 capturedBefore = before.size() + c.bytesAvailable();
        QVERIFY(unloadModule(module));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        QCOMPARE(errors.count(), 1);
        QVERIFY(!c.lastError().isEmpty());
        // Nothing captured before the unplug went missing: it is all still readable.
        const QByteArray after = c.readAll();
        QVERIFY(before.size() + after.size() >= capturedBefore);
        QVERIFY2(soundLevel(before + after) > 0.1, qPrintable(QString::number(soundLevel(before + after))));
        c.stop();
        player->waitForFinished(5000);
    }
};

MCS_SOUND_TEST_MAIN(TestPulseInputCollector)
#include "tst_pulse_input_collector.moc"
