// The opening of a scheduled recording, sample by sample: a counter (each
// sample one more than the last) plays on the fixture's speaker the whole
// time, the way a media player plays (at the server's default latency, so
// the speaker renders in large blocks until a capture asks for small ones).
// The real Kestrine starts the real PurlwaveX for a run; the recorder starts
// recording as soon as it is up, with its capture just connected. The file
// must begin with the sound, not with the second or so the fresh capture
// took to deliver its first block, and hold it without a gap from there on.

#include <QtTest>

#include "scheduler/service/support/KestrineProcess.h"

#include "recorder/schedlink/support/SchedLinkTestSupport.h"
#include "scheduler/client/MCsSchedulerClient.h"
#include "tests/support/CounterSignal.h"
#include "tests/support/ProgramCopy.h"
#include "tests/support/RecorderLog.h"
#include "tests/support/TonePlayer.h"

#include <QJsonObject>
#include <QScopeGuard>
#include <QtEndian>

#include <cstdlib>
#include <vector>

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
constexpr const char *kMicFeed = "mcs_micfeed";
constexpr int kRunWaitMs = 180000;
// The run stops at a clock time this far after the trigger: the recorder's
// start-up, on a loaded machine, and some seconds of recording.
constexpr int kStopAheadSeconds = 16;
constexpr int kSignalSeconds = 90;
// What the sound server may not have delivered at the start yet: its first
// fragment on a fresh stream. A capture whose first block is a second late
// shows that second as silence.
constexpr int kOpeningSilenceMs = 250;
constexpr int kMinRecordedSeconds = 2;
constexpr int kMaxBreaksShown = 6;

// Frames (stereo) before the first one with sound.
qint64 leadingSilentFrames(const std::vector<qint16> &s)
{
    const qint64 frames = qint64(s.size()) / 2;
    for (qint64 f = 0; f < frames; ++f) {
        if (s[size_t(2 * f)] != 0 || s[size_t(2 * f + 1)] != 0)
            return f;
    }
    return frames;
}

// From frame `from` on, the places where a frame is not the counter's next
// value in both channels.
QStringList counterBreaks(const std::vector<qint16> &s, qint64 from)
{
    QStringList breaks;
    const qint64 frames = qint64(s.size()) / 2;
    auto at = [&](qint64 f, int ch) { return int(s[size_t(2 * f + ch)]); };
    for (qint64 f = from + 1; f < frames; ++f) {
        const int expected = CounterSignal::next(at(f - 1, 0));
        if (at(f, 0) == expected && at(f, 1) == expected)
            continue;
        breaks << QStringLiteral("%1 s: %2 after %3").arg(double(f) / CounterSignal::kRate, 0, 'f', 3)
                      .arg(at(f, 0)).arg(at(f - 1, 0));
        // Find the counter again: two frames that follow each other.
        while (f + 1 < frames && !(at(f, 0) == at(f, 1) && at(f + 1, 0) == CounterSignal::next(at(f, 0))
                                   && at(f + 1, 1) == at(f + 1, 0)))
            ++f;
    }
    return breaks;
}

// The recorder's log, last lines: what a failed check needs to tell when the
// capture delivered against when the recording began.
QString recorderLog(const QString &under)
{
    return recorderLogTail(under, {QStringLiteral("Mixer"), QStringLiteral("LoopbackCapture"),
                                   QStringLiteral("AutoStart"), QStringLiteral("Recording")});
}
} // namespace

class TestRunOpening : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        QFile f(m_tmp.filePath(QStringLiteral("counter.raw")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write(CounterSignal::pcm(kSignalSeconds)) > 0);
    }

    void recordingBeginsWithTheSound_data()
    {
        QTest::addColumn<QString>("sourceMode");
        QTest::addColumn<bool>("counterExact");
        QTest::newRow("PC sound") << QStringLiteral("PC") << true;
        // Someone speaks into the microphone from the start: what it delivers
        // opens the file at once, not held back until the PC sound's first
        // block comes. Mixed by the share, the counter's values cannot be
        // judged, only the opening.
        QTest::newRow("PC sound and microphone") << QString() << false;
    }
    void recordingBeginsWithTheSound()
    {
        QFETCH(QString, sourceMode);
        QFETCH(bool, counterExact);

        ProgramCopy program;
        QVERIFY(program.make(QStringLiteral(PURLWAVEX_PROGRAM)));
        KestrineProcess service;
        KestrineClient probe;
        QVERIFY(service.start(&probe));
        probe.close();

        // The player asks for no latency of its own, as media players do.
        QProcess player;
        player.setStandardInputFile(m_tmp.filePath(QStringLiteral("counter.raw")));
        player.start(QStringLiteral("pacat"), {"--playback", "-d", kSpeaker, "--format=s16le", "--rate=48000",
                                               "--channels=2"});
        QVERIFY(player.waitForStarted(10000));
        const auto endPlayer = qScopeGuard([&] {
            player.kill();
            player.waitForFinished(5000);
        });
        // Playing, and the speaker settled on the player's own block size.
        QTRY_VERIFY_WITH_TIMEOUT(
            [] {
                QProcess list;
                list.start(QStringLiteral("pactl"), {"list", "short", "sink-inputs"});
                return list.waitForFinished(10000) && !list.readAllStandardOutput().trimmed().isEmpty();
            }(),
            20000);
        QTest::qWait(1000);

        TonePlayer voice;
        if (!counterExact)
            QVERIFY(voice.start(QString::fromLatin1(kMicFeed), 60, 440.0, 0.3));

        const QString outDir = QDir(service.dir()).filePath(QStringLiteral("opening"));
        QVERIFY(QDir().mkpath(outDir));
        QDateTime stopAt = QDateTime::currentDateTime().addSecs(kStopAheadSeconds);
        stopAt.setTime(QTime(stopAt.time().hour(), stopAt.time().minute(), stopAt.time().second()));
        QJsonObject dynamic{{"outputFormat", "WAV"}, {"audioSample", "48000 Hz"}, {"channels", "stereo"}};
        if (!sourceMode.isEmpty())
            dynamic.insert("audioSourceMode", sourceMode);
        const QJsonObject params{
            {"autoStopCondition", QJsonObject{{"mode", "AtTime"}, {"stopAtTime", stopAt.toString(Qt::ISODate)}}},
            {"actionAfterAutoStop", QJsonObject{{"action", "CloseProgram"}}},
            {"outputSettings",
             QJsonObject{{"mode", "Custom"}, {"customFolder", outDir}, {"customFileNamePattern", "opening"}}},
            {"displayMode", "Hide"},
            {"dynamicParams", dynamic}};

        Scheduler::MCsSchedulerClient admin;
        admin.setClientType(QStringLiteral("task_type.test"));
        QVERIFY2(admin.connectToDaemon(3), qPrintable(admin.lastErrorMessage()));
        const QString taskId = createTaskPatiently(admin, recorderTask(QStringLiteral("opening"), program.path(), params));
        QVERIFY2(!taskId.isEmpty(), qPrintable(admin.lastErrorMessage()));
        QVERIFY2(triggerTaskPatiently(admin, taskId), qPrintable(admin.lastErrorMessage()));

        QJsonObject run;
        QTRY_VERIFY_WITH_TIMEOUT(newestRunEnded(admin, taskId, run), kRunWaitMs);
        QVERIFY2(run.value("status").toString() == QLatin1String("success"),
                 QJsonDocument(run).toJson(QJsonDocument::Compact).constData());

        const QStringList files = QDir(outDir).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        const std::vector<qint16> samples = CounterSignal::decodeFile(QDir(outDir).filePath(files.first()));
        const qint64 frames = qint64(samples.size()) / 2;
        QVERIFY2(frames >= qint64(kMinRecordedSeconds) * CounterSignal::kRate, qPrintable(files.first()));
        const QString log = recorderLog(qEnvironmentVariable("XDG_DATA_HOME"));

        const qint64 silent = leadingSilentFrames(samples);
        const qint64 silentMs = silent * 1000 / CounterSignal::kRate;
        QVERIFY2(silentMs <= kOpeningSilenceMs,
                 qPrintable(QStringLiteral("the file opens with %1 ms of silence\n%2").arg(silentMs).arg(log)));

        if (counterExact) {
            const QStringList breaks = counterBreaks(samples, silent);
            const QString report = QStringLiteral("%1 breaks in %2 s: %3\n%4")
                                       .arg(breaks.size())
                                       .arg(double(frames) / CounterSignal::kRate, 0, 'f', 3)
                                       .arg(breaks.mid(0, kMaxBreaksShown).join(QStringLiteral("; ")))
                                       .arg(log);
            // PipeWire's monitor streams break on their own when the machine
            // is loaded, a plain capture beside the recorder as often (the
            // window's counter test judges them against such a reference):
            // there only the opening is judged here.
            if (qgetenv("MCS_SOUND_SERVER") == "pipewire")
                qInfo().noquote() << report;
            else
                QVERIFY2(breaks.isEmpty(), qPrintable(report));
        }
    }
};

QTEST_GUILESS_MAIN(TestRunOpening)

#include "tst_pulse_kestrine_run_opening.moc"
