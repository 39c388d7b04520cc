// A scheduled run records the sources its task names, or fails saying why,
// through the real Kestrine starting the real PurlwaveX on a sound server of
// the test's own (its microphone is taken away, the server killed):
//  - a "Mic" run without a microphone fails with the check's text and
//    writes no file; a "PC & Mic" run without one records the PC sound and
//    reports failure naming the microphone and the files it kept; with the
//    microphone there it records both tones and succeeds. The run's mode is
//    never switched to what happens to be there.
//  - a run started while the server is away waits for it (and for the
//    devices of its return) and records once on its devices; a server away
//    beyond the wait fails the run with the server's own text.
#include "scheduler/service/support/KestrineProcess.h"

#include "recorder/schedlink/support/SchedLinkTestSupport.h"
#include "scheduler/client/MCsSchedulerClient.h"
#include "tests/support/PrivateSoundServer.h"
#include "tests/support/PulseModules.h"
#include "tests/support/ProgramCopy.h"
#include "tests/support/RecorderLog.h"
#include "tests/support/ToneMeasure.h"
#include "tests/support/TonePlayer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
constexpr const char *kMicFeed = "mcs_micfeed";
constexpr const char *kMic = "mcs_mic";
constexpr int kPcToneHz = 440;
constexpr int kMicToneHz = 1000;
constexpr int kAbsentToneHz = 2500;
constexpr int kToneSeconds = 120;
// The run stops at a clock time this far after its trigger: the service's
// launch and the recorder's start on a loaded machine (a server's return
// included), then some seconds of recording.
constexpr int kStopAheadSeconds = 25;
// A run whose file holds less than this (16 kHz mono, 16-bit: 2 s) started
// too late to tell its sources apart; it is made again with its stop time
// twice as far ahead, at most this many times in all.
constexpr int kMinMeasuredBytes = 2 * 16000 * 2;
constexpr int kRunAttempts = 3;
constexpr int kRunWaitMs = 180000;
constexpr int kToolWaitMs = 30000;
// How long a shown run's error box is seen to keep its program.
constexpr int kBoxStaysMs = 3000;
// How long a run's start waits for the server at most (the README's bound),
// and a time away beyond it.
constexpr int kRecorderWaitMs = 30000;
constexpr int kBeyondTheWaitMs = kRecorderWaitMs + 10000;

using PrivateSoundServer::Process::runFixture;
using PulseModules::moduleOfSource;
using PulseModules::pactl;

QByteArray decodeMono16k(const QString &path)
{
    QProcess ff;
    ff.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-f", "s16le", "-ac", "1", "-ar", "16000", "-"});
    if (!ff.waitForFinished(kToolWaitMs))
        return {};
    return ff.readAllStandardOutput();
}

QString logTail()
{
    return recorderLogTail(qEnvironmentVariable("XDG_DATA_HOME"), {}, 60);
}

// The recorder's line as a run's start begins to wait for the server.
const QString kWaitsForServerLine = QStringLiteral("the run's start waits for the sound server");

// Whether the recorder of the run under way has logged line.
bool logged(const QString &line)
{
    return recorderLogTail(qEnvironmentVariable("XDG_DATA_HOME"), {line}, 1).contains(line);
}

// Each run starts with no recorder log: what is logged then is its own.
void removeRecorderLogs()
{
    QDirIterator logs(qEnvironmentVariable("XDG_DATA_HOME"), {QStringLiteral("log.dat")}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (logs.hasNext())
        QFile::remove(logs.next());
}

// One scheduled run of a recorder task through the service: its parameters,
// its trigger, its end and what it left.
struct Run
{
    QJsonObject record; // the service's record of the run
    QJsonObject meta;   // the recorder's own report
    QStringList files;  // the audio files in the task's folder
    qint64 msToEnd = 0; // from the trigger to the end seen
};
} // namespace

class TestKestrineRunDevices : public QObject
{
    Q_OBJECT

    ProgramCopy m_program;
    std::unique_ptr<KestrineProcess> m_service;
    TonePlayer m_pcTone;
    TonePlayer m_micTone;
    int m_runs = 0;

    bool playTones()
    {
        return m_pcTone.start(QLatin1String(kSpeaker), kToneSeconds, kPcToneHz, 0.5)
            && m_micTone.start(QLatin1String(kMicFeed), kToneSeconds, kMicToneHz, 0.5);
    }

    void stopTones()
    {
        m_pcTone.stop();
        m_micTone.stop();
    }

    // Creates and triggers a run of a task recording mode in display; then
    // calls whileRunning and waits for the run's end.
    void runTask(const QString &mode, const QString &display, Run *out,
                 const std::function<void()> &whileRunning = {}, int aheadSeconds = kStopAheadSeconds)
    {
        const QString outDir = QDir(m_service->dir()).filePath(QStringLiteral("run-%1").arg(++m_runs));
        QVERIFY(QDir().mkpath(outDir));
        QDateTime stopAt = QDateTime::currentDateTime().addSecs(aheadSeconds);
        stopAt.setTime(QTime(stopAt.time().hour(), stopAt.time().minute(), stopAt.time().second()));
        const QJsonObject params{
            {"autoStopCondition", QJsonObject{{"mode", "AtTime"}, {"stopAtTime", stopAt.toString(Qt::ISODate)}}},
            {"actionAfterAutoStop", QJsonObject{{"action", "CloseProgram"}}},
            {"outputSettings",
             QJsonObject{{"mode", "Custom"}, {"customFolder", outDir}, {"customFileNamePattern", "take"}}},
            {"displayMode", display},
            {"dynamicParams", QJsonObject{{"outputFormat", "WAV"}, {"audioSourceMode", mode}}}};
        Scheduler::MCsSchedulerClient admin;
        admin.setClientType(QStringLiteral("task_type.test"));
        QVERIFY2(admin.connectToDaemon(3), qPrintable(admin.lastErrorMessage()));
        const QString taskId =
            createTaskPatiently(admin, recorderTask(QStringLiteral("devices %1").arg(m_runs), m_program.path(), params));
        QVERIFY2(!taskId.isEmpty(), qPrintable(admin.lastErrorMessage()));
        removeRecorderLogs();
        QElapsedTimer sinceTrigger;
        sinceTrigger.start();
        QVERIFY2(triggerTaskPatiently(admin, taskId), qPrintable(admin.lastErrorMessage()));
        if (whileRunning)
            whileRunning();
        if (QTest::currentTestFailed())
            return;
        // A run the user can see that fails reports it at once but keeps its
        // error box, and the program with it, until the user closes it.
        // Nobody does here: once the program has shown that it stays, it is
        // asked to end, and the run ends with it.
        if (display == QLatin1String("Show")) {
            QJsonObject reported;
            const auto failureReported = [&reported] { return storedMeta(reported).value("code").toInt() != 0; };
            QTRY_VERIFY_WITH_TIMEOUT(newestRunEnded(admin, taskId, reported) || failureReported(), kRunWaitMs);
            if (!newestRunEnded(admin, taskId, reported) && failureReported()) {
                QTest::qWait(kBoxStaysMs);
                QVERIFY2(programRunning(), "the shown run's program quit without waiting for its error box");
                QProcess::execute(QStringLiteral("pkill"), {QStringLiteral("-TERM"), QStringLiteral("-f"), m_program.path()});
                QTRY_VERIFY_WITH_TIMEOUT(!programRunning(), kToolWaitMs);
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(newestRunEnded(admin, taskId, out->record), kRunWaitMs);
        out->msToEnd = sinceTrigger.elapsed();
        out->meta = storedMeta(out->record);
        for (const QString &f : QDir(outDir).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name))
            out->files << QDir(outDir).filePath(f);
    }

    // Runs the task as runTask() does, before() first, until its file holds
    // enough to tell its sources apart. The stop time is a clock time set
    // before the trigger, so a loaded machine that held up the service's
    // launch or the recorder's start past most of it leaves a file too short
    // for that: the run is made again with its stop time twice as far ahead.
    // A run that kept no file is not made again.
    void runMeasurable(const QString &mode, const QString &display, Run *out, const std::function<void()> &before,
                       const std::function<void()> &whileRunning = {})
    {
        for (int attempt = 1, aheadSeconds = kStopAheadSeconds;; ++attempt, aheadSeconds *= 2) {
            before();
            if (QTest::currentTestFailed())
                return;
            *out = Run();
            runTask(mode, display, out, whileRunning, aheadSeconds);
            if (QTest::currentTestFailed() || out->files.size() != 1
                || decodeMono16k(out->files.first()).size() >= kMinMeasuredBytes)
                return;
            QVERIFY2(attempt < kRunAttempts,
                     qPrintable(QStringLiteral("every run started too late to record 2 s\n") + describe(*out)));
            qInfo("the recording started too late to hold 2 s; again with its stop time %d s after the trigger",
                  aheadSeconds * 2);
        }
    }

    bool programRunning() const
    {
        return QProcess::execute(QStringLiteral("pgrep"), {QStringLiteral("-f"), m_program.path()}) == 0;
    }

    static QString describe(const Run &run)
    {
        return QString::fromUtf8(QJsonDocument(run.record).toJson(QJsonDocument::Compact)) + QStringLiteral("\nfiles: ")
            + run.files.join(QLatin1Char(' ')) + QStringLiteral("\nrecorder log:\n") + logTail();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(PrivateSoundServer::Process::folder()).isDir());
        // The user's chosen devices: the fixture's speaker and microphone. A
        // server that has just come back may still have its other sink as
        // the default output, where no PC sound plays.
        {
            QSettings stored(QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
                                 .filePath(QStringLiteral("Vaskel Laboratory/PurlwaveX.conf")),
                             QSettings::IniFormat);
            stored.setValue(QStringLiteral("Audio/OutputAudioPCDevID"), QLatin1String(kSpeaker));
            stored.setValue(QStringLiteral("Audio/InputMicDevID"), QLatin1String(kMic));
            stored.sync();
            QCOMPARE(stored.status(), QSettings::NoError);
        }
        QVERIFY(runFixture(QStringLiteral("start")));
        QVERIFY(m_program.make(QStringLiteral(PURLWAVEX_PROGRAM)));
        m_service = std::make_unique<KestrineProcess>();
        KestrineClient probe;
        QVERIFY(m_service->start(&probe));
        probe.close();
    }

    void cleanup()
    {
        stopTones();
        // Every case starts from a whole server: its microphone back, running.
        if (QTest::currentTestFailed() || moduleOfSource(QLatin1String(kMic)).isEmpty())
            runFixture(QStringLiteral("start"));
    }

    void cleanupTestCase()
    {
        stopTones();
        m_service.reset();
        runFixture(QStringLiteral("stop"));
        PrivateSoundServer::Process::removeOwnFolder();
    }

    // The task's mode and whether the microphone is there, in Show and Hide.
    void runRecordsItsTasksSources_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("microphone");
        for (const char *display : {"Show", "Hide"}) {
            QTest::addRow("Mic, no microphone, %s", display) << "Mic" << display << false;
            QTest::addRow("PC & Mic, no microphone, %s", display) << "PC & Mic" << display << false;
            QTest::addRow("PC & Mic, microphone there, %s", display) << "PC & Mic" << display << true;
        }
    }

    void runRecordsItsTasksSources()
    {
        QFETCH(QString, mode);
        QFETCH(QString, display);
        QFETCH(bool, microphone);
        if (!microphone) {
            const QString module = moduleOfSource(QLatin1String(kMic));
            QVERIFY2(!module.isEmpty(), "the fixture's microphone has no module");
            QCOMPARE(QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), module}), 0);
            QTRY_VERIFY_WITH_TIMEOUT(moduleOfSource(QLatin1String(kMic)).isEmpty(), kToolWaitMs);
        }
        Run run;
        runMeasurable(mode, display, &run, [&] {
            stopTones();
            QVERIFY(playTones());
        });
        if (QTest::currentTestFailed())
            return;
        const QString message = run.meta.value("resultMessage").toString();

        if (mode == QLatin1String("Mic")) {
            // Nothing of what the task asked is there: no PC sound in its place.
            QVERIFY2(run.record.value("status").toString() == QLatin1String("failed"), qPrintable(describe(run)));
            QCOMPARE(run.meta.value("code").toInt(), 9394);
            QVERIFY2(message.contains(QStringLiteral("requires a microphone, but no microphone device was detected")),
                     qPrintable(describe(run)));
            QVERIFY2(run.files.isEmpty(), qPrintable(describe(run)));
            return;
        }

        QCOMPARE(run.files.size(), 1);
        const QByteArray pcm = decodeMono16k(run.files.first());
        const double pc = toneAmplitude(pcm, kPcToneHz);
        const double mic = toneAmplitude(pcm, kMicToneHz);
        const double neither = toneAmplitude(pcm, kAbsentToneHz);
        const QString levels = QStringLiteral("PC %1, microphone %2, neither %3\n").arg(pc).arg(mic).arg(neither);
        QVERIFY2(pc > 0.01 && pc > 5 * neither, qPrintable(levels + describe(run)));
        if (microphone) {
            QVERIFY2(mic > 0.01 && mic > 5 * neither, qPrintable(levels + describe(run)));
            QVERIFY2(run.record.value("status").toString() == QLatin1String("success"), qPrintable(describe(run)));
            QCOMPARE(run.meta.value("code").toInt(-1), 0);
            return;
        }
        // The PC sound kept, the run a failure that names what was missing
        // and the file it kept.
        QVERIFY2(run.record.value("status").toString() == QLatin1String("failed"), qPrintable(describe(run)));
        QCOMPARE(run.meta.value("code").toInt(), 9394);
        QVERIFY2(message.contains(QStringLiteral("microphone \"%1\"").arg(QLatin1String(kMic))), qPrintable(describe(run)));
        QVERIFY2(message.contains(QFileInfo(run.files.first()).fileName()), qPrintable(describe(run)));
    }

    // The server killed before the run's trigger and started again awayMs
    // later (its start takes its own time on top); beyond the recorder's
    // wait the run fails with the server's text and records nothing.
    void runWaitsForTheServer_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("awayMs");
        QTest::newRow("0.5 s, Hide") << "Hide" << 500;
        QTest::newRow("3 s, Show") << "Show" << 3000;
        QTest::newRow("beyond the wait, Hide") << "Hide" << kBeyondTheWaitMs;
    }

    void runWaitsForTheServer()
    {
        QFETCH(QString, display);
        QFETCH(int, awayMs);
        const bool beyond = awayMs >= kRecorderWaitMs;
        const auto killServer = [this] {
            stopTones();
            PrivateSoundServer::Process::kill();
            QTRY_VERIFY_WITH_TIMEOUT(PrivateSoundServer::pulseServerPid(PrivateSoundServer::Process::folder()) == 0,
                                     kToolWaitMs);
        };
        Run run;
        runMeasurable(QStringLiteral("PC & Mic"), display, &run, killServer, [&] {
            // The recorder is up and its start waits for the server.
            QTRY_VERIFY2_WITH_TIMEOUT(logged(kWaitsForServerLine), qPrintable(logTail()),
                                      kRunWaitMs);
            if (beyond)
                return; // started again once the run has ended
            // The time away is the case itself, not a wait for a condition.
            QTest::qWait(awayMs);
            QVERIFY(runFixture(QStringLiteral("start")));
            QVERIFY(playTones());
        });
        if (QTest::currentTestFailed())
            return;
        const QString message = run.meta.value("resultMessage").toString();
        if (beyond) {
            QVERIFY2(run.record.value("status").toString() == QLatin1String("failed"), qPrintable(describe(run)));
            QCOMPARE(run.meta.value("code").toInt(), 9394);
            QVERIFY2(message.contains(QStringLiteral("The sound server is not running.")), qPrintable(describe(run)));
            QVERIFY2(run.files.isEmpty(), qPrintable(describe(run)));
            // It waited for the server before it gave up.
            QVERIFY2(run.msToEnd >= kRecorderWaitMs, qPrintable(describe(run)));
            QVERIFY(runFixture(QStringLiteral("start")));
            return;
        }
        QVERIFY2(run.record.value("status").toString() == QLatin1String("success"), qPrintable(describe(run)));
        QCOMPARE(run.files.size(), 1);
        const QByteArray pcm = decodeMono16k(run.files.first());
        const double pc = toneAmplitude(pcm, kPcToneHz);
        const double mic = toneAmplitude(pcm, kMicToneHz);
        const double neither = toneAmplitude(pcm, kAbsentToneHz);
        QVERIFY2(pc > 0.01 && mic > 0.01 && pc > 5 * neither && mic > 5 * neither,
                 qPrintable(QStringLiteral("PC %1, microphone %2, neither %3\n").arg(pc).arg(mic).arg(neither)
                            + describe(run)));
    }
};

int main(int argc, char *argv[])
{
    // Before the application: the service and the recorders it starts use
    // the test's own server.
    PrivateSoundServer::Process::prepare();
    QCoreApplication app(argc, argv);
    TestKestrineRunDevices test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_kestrine_run_devices.moc"
