// The recording session and the capture sources without a window, on the
// private sound server: the sources capture a tone from the speaker's
// loopback, a pump made here hands their PCM to the session as the window's
// timer does, and what the session wrote is checked by decoding it. Also the
// session's pause clock, a met stop condition and a microphone that leaves.
#include "tests/support/SoundTestMain.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/mainwindow/MCsCaptureSources.h"
#include "recorder/mainwindow/MCsRecordingSession.h"
#include "recorder/mainwindow/MCsWindowDevices.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"
#include "recorder/pipeline/MCsPLAudioPipelineManager.h"
#include "tests/support/TonePlayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <cmath>

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
constexpr int kPumpMs = 50;

// Calls `take` until it gives something, for at most timeoutMs; the events
// of the loop run meanwhile. (QTRY_ would call it once more when done.)
template <typename F> auto pollUntilGiven(F take, int timeoutMs = 10000) -> decltype(take())
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        auto value = take();
        if (!value.isEmpty() || t.elapsed() > timeoutMs)
            return value;
        QTest::qWait(20);
    }
}

double rmsOf(const QByteArray &pcm)
{
    const int n = pcm.size() / 2;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double v = qFromLittleEndian<qint16>(pcm.constData() + 2 * i) / 32768.0;
        sum += v * v;
    }
    return n ? std::sqrt(sum / n) : 0.0;
}

QString pactl(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("pactl"), args);
    p.waitForFinished(10000);
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).trimmed() : QString();
}

// Sources capturing in `mode` from the stored devices, started.
bool startSources(MCsCaptureSources &sources, MCsCaptureSources::Mode mode)
{
    sources.choosePreferredFormat(mode);
    sources.reconfigure(mode);
    return sources.rebuild(true) && sources.isRunning();
}
} // namespace

class TestPulseRecordingSession : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    TonePlayer m_tone;

    // Hands captured PCM to the session every 50 ms, as the window's pump does.
    struct Pump
    {
        QTimer timer;
        qint64 blocks = 0;
        Pump(MCsCaptureSources &sources, MCsRecordingSession &session)
        {
            QObject::connect(&timer, &QTimer::timeout, [&sources, &session, this] {
                QAudioFormat format;
                const QByteArray block = sources.takeBlock(kPumpMs, &format);
                if (block.isEmpty())
                    return;
                ++blocks;
                session.push(block, format);
            });
            timer.start(kPumpMs);
        }
    };

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        QVERIFY(m_tone.start(QLatin1String(kSpeaker), 120, 440, 0.5));
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setRecordFromType(Recorder::storedValue(Recorder::RecordFrom::PCSoundsOnly));
        s.setOutputAudioPCDevID(QLatin1String(kSpeaker));
        s.setOutputFormat(QStringLiteral("WAV"));
        s.setSampleRate(48000);
        s.setChannels(2);
        s.setLimitType(Recorder::SliceNone);
        s.setVoiceToTextEnabled(false);
    }

    void sourcesHandOutWholeBlocks()
    {
        MCsCaptureSources sources;
        QVERIFY(startSources(sources, MCsAudioInputSourceDataCollector::PCOnly));
        QCOMPARE(sources.loopbackIds(), QStringList{QLatin1String(kSpeaker)});
        QVERIFY(sources.microphoneIds().isEmpty() || sources.collector()->mode() == MCsAudioInputSourceDataCollector::PCOnly);
        const QAudioFormat format = sources.captureFormat();
        QVERIFY(format.sampleRate() > 0 && format.channelCount() > 0);
        // The collector delivers the format chosen for the devices.
        QCOMPARE(format.sampleRate(), sources.preferredFormat().sampleRate());
        QCOMPARE(format.channelCount(), sources.preferredFormat().channelCount());
        QCOMPARE(format.sampleFormat(), sources.preferredFormat().sampleFormat());
        QAudioFormat blockFormat;
        const QByteArray block = pollUntilGiven([&] { return sources.takeBlock(kPumpMs, &blockFormat); });
        QVERIFY(!block.isEmpty());
        QCOMPARE(blockFormat, format);
        const qint64 frameBytes = qint64(format.channelCount()) * format.bytesPerSample();
        QCOMPARE(block.size() % frameBytes, 0);
        // At least the asked 50 ms, never less.
        QVERIFY(block.size() >= MCsRecordingSession::bytesForDuration(format, kPumpMs) / frameBytes * frameBytes);
        sources.stop();
        QVERIFY(!sources.isRunning());
        QVERIFY(sources.takeBlock(kPumpMs, &blockFormat).isEmpty());
    }

    void sessionRecordsPausesAndStops()
    {
        const QString folder = freshOutputFolder(m_tmp, QStringLiteral("session"));
        MCsCaptureSources sources;
        QVERIFY(startSources(sources, MCsAudioInputSourceDataCollector::PCOnly));
        MCsRecordingSession session(nullptr);
        QSignalSpy finished(&session, &MCsRecordingSession::finished);
        // The pump runs before the start, as the window's does: what was
        // captured before goes nowhere.
        Pump pump(sources, session);
        QTest::qWait(1000); // let the loopback deliver before recording
        QVERIFY(pump.blocks > 0);

        QElapsedTimer segment;
        QVERIFY(session.start(sources.captureFormat(), false));
        segment.start();
        QVERIFY(session.isRecording() && !session.isPaused() && !session.transcribes());
        QCOMPARE(session.pipelineManager()->pipelineCount(), 1);
        QVERIFY(!session.start(sources.captureFormat(), false)); // one recording at a time
        QTest::qWait(2000);

        session.pause();
        qint64 recorded = segment.elapsed();
        QVERIFY(session.isPaused());
        const qint64 atPause = session.recordedMs();
        QTest::qWait(800);
        QCOMPARE(session.recordedMs(), atPause); // the pause does not move the clock
        session.resume();
        segment.restart();
        QTest::qWait(1000);

        QVERIFY(session.requestStop(false, false, QString()));
        recorded += segment.elapsed();
        QVERIFY(session.isStopping());
        QVERIFY(!session.requestStop(false, false, QString())); // pressed twice: one stop
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QVERIFY(!session.isRecording());
        const auto outcome = finished.first().first().value<MCsRecordingOutcome>();
        QVERIFY(!outcome.isError && !outcome.showMessage && !outcome.autoStarted);
        QCOMPARE(outcome.files.size(), 1);
        QCOMPARE(session.lastFiles(), outcome.files);
        QCOMPARE(QFileInfo(outcome.files.first()).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QCOMPARE(session.pipelineManager()->pipelineCount(), 0);

        // Paused audio is dropped: the file holds about the recorded time.
        const QByteArray pcm = decodeMono16k(outcome.files.first());
        const double seconds = pcm.size() / 2 / 16000.0;
        QVERIFY2(std::fabs(seconds - recorded / 1000.0) <= 0.3,
                 qPrintable(QStringLiteral("decoded %1 s, recorded %2 ms").arg(seconds).arg(recorded)));
        QVERIFY2(std::fabs(outcome.seconds - seconds) <= 0.3, qPrintable(QString::number(outcome.seconds)));
        QVERIFY2(rmsOf(pcm) > 0.1, qPrintable(QString::number(rmsOf(pcm))));
        QVERIFY(outcome.bytes > 0);
    }

    // A met stop condition is reported once, as a limit reason; the session
    // goes on recording until it is asked to stop.
    void metStopConditionIsALimitReason()
    {
        freshOutputFolder(m_tmp, QStringLiteral("limit"));
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setLimitType(Recorder::SliceByTime);
        s.setLimitTimeSeconds(1);
        s.setFflMode(Recorder::StopAtFullSlice);
        const auto restore = qScopeGuard([&s] {
            s.setLimitType(Recorder::SliceNone);
            s.setFflMode(Recorder::NewFileAtFullSlice);
        });
        MCsCaptureSources sources;
        QVERIFY(startSources(sources, MCsAudioInputSourceDataCollector::PCOnly));
        MCsRecordingSession session(nullptr);
        QSignalSpy failed(&session, &MCsRecordingSession::failed);
        QSignalSpy finished(&session, &MCsRecordingSession::finished);
        Pump pump(sources, session);
        QVERIFY(session.start(sources.captureFormat(), true));
        QTRY_VERIFY_WITH_TIMEOUT(failed.size() >= 1, 20000);
        QTest::qWait(500);
        QCOMPARE(failed.size(), 1);
        const QString reason = failed.first().at(1).toString();
        QVERIFY2(Recorder::isLimitReason(reason), qPrintable(reason));
        QVERIFY(!Recorder::limitDetail(reason).startsWith(Recorder::kLimitPrefix));
        QCOMPARE(failed.first().at(2).toBool(), false);
        QVERIFY(session.isRecording());
        QVERIFY(session.requestStop(true, false, QStringLiteral("limit met")));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        const auto outcome = finished.first().first().value<MCsRecordingOutcome>();
        QVERIFY(outcome.autoStarted && outcome.showMessage && !outcome.isError);
        QCOMPARE(outcome.message, QStringLiteral("limit met"));
        QCOMPARE(outcome.files.size(), 1);
    }

    // The program going away mid-recording: the stop completes at once and
    // the file is closed in order.
    void finishNowClosesTheFile()
    {
        freshOutputFolder(m_tmp, QStringLiteral("now"));
        MCsCaptureSources sources;
        QVERIFY(startSources(sources, MCsAudioInputSourceDataCollector::PCOnly));
        MCsRecordingSession session(nullptr);
        QSignalSpy finished(&session, &MCsRecordingSession::finished);
        Pump pump(sources, session);
        QVERIFY(session.start(sources.captureFormat(), false));
        QTest::qWait(1500);
        session.finishNow();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!session.isRecording());
        const auto outcome = finished.first().first().value<MCsRecordingOutcome>();
        QCOMPARE(outcome.files.size(), 1);
        QVERIFY(decodeMono16k(outcome.files.first()).size() / 2 / 16000.0 > 0.8);
        session.finishNow(); // nothing left to finish
        QCOMPARE(finished.size(), 1);
    }

    // A microphone of the running capture that leaves the system is named,
    // and a new one (not virtual) is offered once; a new virtual input (a
    // remap, as filters are made) is never offered.
    void microphoneComingAndGoing()
    {
        const QString sink = QStringLiteral("mcs_session_mic_feed");
        const QString mic = QStringLiteral("mcs_session_mic");
        const QString filter = QStringLiteral("mcs_session_filter");
        QStringList modules;
        const QString previousMic = MCsAppSettings::instance().inputMicDevID();
        auto cleanup = qScopeGuard([&] {
            for (const QString &m : std::as_const(modules))
                pactl({QStringLiteral("unload-module"), m});
            MCsAppSettings::instance().setInputMicDevID(previousMic);
        });
        MCsCaptureSources sources;
        QCOMPARE(sources.newPhysicalMicrophone(true), QString()); // nothing new since construction
        modules << pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"), "sink_name=" + sink});
        QVERIFY(!modules.last().isEmpty());
        modules << pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"), "source_name=" + filter,
                          "master=" + sink + ".monitor"});
        QVERIFY(!modules.last().isEmpty());
        const auto filterListed = [&] {
            for (const MCsMicDevice &d : MCsWindowDevices::microphones())
                if (QString::fromUtf8(d.id()) == filter)
                    return filter;
            return QString();
        };
        QCOMPARE(pollUntilGiven(filterListed), filter);
        QCOMPARE(sources.newPhysicalMicrophone(true), QString());
        // What the server reports for a USB microphone (PipeWire marks a
        // remap as a virtual node unless told otherwise).
        modules << pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"), "source_name=" + mic,
                          "master=" + sink + ".monitor",
                          QStringLiteral("source_properties='device.description=MCs_Session_Microphone device.class=sound "
                                         "device.bus=usb node.virtual=false'")});
        QVERIFY(!modules.last().isEmpty());
        QCOMPARE(pollUntilGiven([&] { return sources.newPhysicalMicrophone(true); }), mic);
        QCOMPARE(sources.newPhysicalMicrophone(true), QString()); // offered once

        MCsAppSettings::instance().setInputMicDevID(mic);
        QVERIFY(startSources(sources, MCsAudioInputSourceDataCollector::MicOnly));
        QString nodeId;
        QString description;
        QVERIFY(!sources.findLostMicrophone(&nodeId, &description));
        pactl({QStringLiteral("unload-module"), modules.takeLast()});
        QTRY_VERIFY_WITH_TIMEOUT(sources.findLostMicrophone(&nodeId, &description), 10000);
        QVERIFY(!nodeId.isEmpty());
        QCOMPARE(description, QStringLiteral("MCs_Session_Microphone"));
        sources.stop();
    }
};

MCS_SOUND_TEST_MAIN(TestPulseRecordingSession)
#include "tst_pulse_recording_session.moc"
