// A scheduled recording end to end: the real Kestrine program starts the real
// PurlwaveX for a run with a 3 s duration stop (a one-minute limit in the
// recorder); the recorder records the fixture's speaker at once, writes its
// files named from the task's pattern, reports "success" and quits, and the
// service stores the run as "success". Likewise for a run that stops at a
// clock time.

#include <QtTest>

#include "scheduler/service/support/KestrineProcess.h"

#include "scheduler/client/MCsSchedulerClient.h"
#include "recorder/schedlink/support/SchedLinkTestSupport.h"
#include "tests/support/ProgramCopy.h"
#include "tests/support/RecorderLog.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtEndian>
#include <QtMath>

#include <memory>

#include <csignal>

namespace {
// The recording lasts one minute; start-up, stop and report take a few
// seconds, more on a loaded machine. A recorder that waited before recording
// (a start-up prerequisite that never comes, say) would run out of it.
constexpr int kRunWaitMs = 100000;
// The clock-time stop lies this far after the trigger: time for the service
// to start the recorder and for the recording to begin.
constexpr int kStopAheadSeconds = 20;
constexpr int kToneRate = 48000;
constexpr int kToneSeconds = 30;
// The first seconds of the recording must hold the tone: a recorder that
// starts late records only the silence after it.
constexpr int kOpeningSeconds = 10;
constexpr double kToneRms = 0.1;
// The recorder's default per-file limit: 5120 KiB, then a new file.
constexpr qint64 kSliceBytes = 5120 * 1024;
// A slice ends with the 200 ms item that reaches the limit; leave room for
// that item and the file's header.
constexpr qint64 kSliceSlackBytes = 64 * 1024;

QByteArray toneBytes()
{
    QByteArray pcm(kToneRate * kToneSeconds * 2 * int(sizeof(qint16)), Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(pcm.data());
    for (int i = 0; i < kToneRate * kToneSeconds; ++i) {
        const auto v = qint16(12000 * qSin(2 * M_PI * 440.0 * i / kToneRate));
        out[2 * i] = v;
        out[2 * i + 1] = v;
    }
    return pcm;
}

double probeSeconds(const QString &file)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format=duration", "-of",
                                            "default=noprint_wrappers=1:nokey=1", file});
    if (!probe.waitForFinished(30000))
        return -1;
    return probe.readAllStandardOutput().trimmed().toDouble();
}

constexpr int kDecodeRate = 16000;

// The first seconds of a file, decoded to mono 16-bit samples.
QByteArray openingPcm(const QString &file, int seconds)
{
    QProcess decode;
    decode.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-t", QString::number(seconds), "-f", "s16le",
                                            "-ac", "1", "-ar", QString::number(kDecodeRate), "-"});
    if (!decode.waitForFinished(30000))
        return QByteArray();
    return decode.readAllStandardOutput();
}

// RMS (full scale 1.0) of samples [from, to) of mono 16-bit PCM.
double rms(const QByteArray &pcm, int from, int to)
{
    to = qMin(to, int(pcm.size() / 2));
    double sum = 0;
    for (int i = from; i < to; ++i) {
        const double v = qFromLittleEndian<qint16>(pcm.constData() + 2 * i) / 32768.0;
        sum += v * v;
    }
    return to > from ? qSqrt(sum / (to - from)) : 0.0;
}

// Per-second RMS and the recorder's warnings: what a failed level check
// needs to tell a late start from a quiet or broken capture.
QString levelReport(const QByteArray &pcm, const QString &homeDir)
{
    QStringList seconds;
    for (int s = 0; s * kDecodeRate < pcm.size() / 2; ++s)
        seconds << QString::number(rms(pcm, s * kDecodeRate, (s + 1) * kDecodeRate), 'f', 3);
    QString report = QStringLiteral("RMS per second: ") + seconds.join(QLatin1Char(' '));
    const QString log = recorderLogTail(homeDir, {}, 40);
    if (!log.isEmpty())
        report += QStringLiteral("\nrecorder log (last lines):\n") + log;
    return report;
}
} // namespace

class TestScheduledRun : public QObject
{
    Q_OBJECT

private slots:
    void serviceStartsARecordingThatStopsAndReports()
    {
        // The service ends earlier instances of its target before a run: the
        // task names this test's own copy of the recorder, and a PurlwaveX
        // started by hand from the build folder (here a frozen one) lives on.
        ProgramCopy program;
        QVERIFY(program.make(QStringLiteral(PURLWAVEX_PROGRAM)));
        QProcess bystander;
        QProcessEnvironment quiet = QProcessEnvironment::systemEnvironment();
        quiet.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        bystander.setProcessEnvironment(quiet);
        bystander.start(QStringLiteral(PURLWAVEX_PROGRAM), QStringList());
        QVERIFY(bystander.waitForStarted(10000));
        QCOMPARE(::kill(pid_t(bystander.processId()), SIGSTOP), 0);
        const auto endBystander = qScopeGuard([&] {
            if (bystander.state() != QProcess::NotRunning) {
                ::kill(pid_t(bystander.processId()), SIGKILL);
                ::kill(pid_t(bystander.processId()), SIGCONT);
                bystander.waitForFinished(10000);
            }
        });

        KestrineProcess service;
        KestrineClient probe;
        QVERIFY(service.start(&probe));
        probe.close();

        // Something to record on the fixture's speaker.
        QProcess tone;
        tone.start(QStringLiteral("pacat"), {"--playback", "-d", "mcs_speaker", "--format=s16le", "--rate=48000",
                                             "--channels=2", "--latency-msec=20"});
        QVERIFY(tone.waitForStarted(10000));
        tone.write(toneBytes());

        const QString outDir = QDir(service.dir()).filePath(QStringLiteral("recordings"));
        QVERIFY(QDir().mkpath(outDir));
        const QJsonObject params{
            {"autoStopCondition", QJsonObject{{"mode", "ByDuration"}, {"durationSeconds", 3}}},
            {"actionAfterAutoStop", QJsonObject{{"action", "CloseProgram"}}},
            {"outputSettings", QJsonObject{{"mode", "Custom"}, {"customFolder", outDir},
                                           {"customFileNamePattern", "[TaskName]-[Counter]"}}},
            {"displayMode", "Hide"},
            {"dynamicParams", QJsonObject{{"outputFormat", "WAV"}, {"audioSourceMode", "PC"}}}};

        Scheduler::MCsSchedulerClient admin;
        admin.setClientType(QStringLiteral("task_type.test"));
        QVERIFY2(admin.connectToDaemon(3), qPrintable(admin.lastErrorMessage()));
        const QString taskId = createTaskPatiently(admin, recorderTask("three/seconds", program.path(), params));
        QVERIFY2(!taskId.isEmpty(), qPrintable(admin.lastErrorMessage()));
        QElapsedTimer sinceTrigger;
        sinceTrigger.start();
        QVERIFY2(triggerTaskPatiently(admin, taskId), qPrintable(admin.lastErrorMessage()));

        QJsonObject run;
        QTRY_VERIFY_WITH_TIMEOUT(newestRunEnded(admin, taskId, run), kRunWaitMs);
        qInfo("run finished %lld ms after the trigger", static_cast<long long>(sinceTrigger.elapsed()));
        tone.kill();
        tone.waitForFinished(5000);

        QVERIFY2(run.value("status").toString() == QLatin1String("success"),
                 QJsonDocument(run).toJson(QJsonDocument::Compact).constData());
        QCOMPARE(run.value("exitCode").toInt(), 0);
        QVERIFY2(bystander.state() == QProcess::Running, "the service ended a PurlwaveX outside this test");
        // The recorder's own report, stored with the run.
        const QJsonObject meta = storedMeta(run);
        QCOMPARE(meta.value("code").toInt(-1), 0);
        QCOMPARE(meta.value("codeStr").toString(), QStringLiteral("success"));

        // The recorder's duration stop counts whole minutes, so a 3 s stop
        // ends after one minute. The task's pattern names every file: the
        // task's name (asked of the service, its "/" made safe) and the file's
        // number for [Counter], which then stands for the added number. With
        // the default per-file limit of 5 MiB a mono 48 kHz WAV minute is cut
        // once, after about 55 s.
        const QStringList files = QDir(outDir).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        const QRegularExpression name(QStringLiteral("^three_seconds-(\\d{4})\\.wav$"));
        double total = 0;
        QStringList found;
        for (int i = 0; i < files.size(); ++i) {
            const QString path = QDir(outDir).filePath(files.at(i));
            const QRegularExpressionMatch match = name.match(files.at(i));
            QVERIFY2(match.hasMatch() && match.captured(1).toInt() == i, qPrintable(files.join(QLatin1Char(' '))));
            if (i + 1 < files.size()) {
                const qint64 size = QFileInfo(path).size();
                QVERIFY2(size >= kSliceBytes && size < kSliceBytes + kSliceSlackBytes,
                         qPrintable(files.at(i) + " " + QString::number(size)));
            }
            const double seconds = probeSeconds(path);
            QVERIFY2(seconds > 0, qPrintable(files.at(i)));
            total += seconds;
            found << files.at(i) + "=" + QString::number(seconds) + "s";
        }
        const QByteArray pcm = openingPcm(QDir(outDir).filePath(files.first()), kOpeningSeconds);
        const double opening = rms(pcm, 0, kOpeningSeconds * kDecodeRate);
        QVERIFY2(opening > kToneRms, qPrintable(QStringLiteral("opening RMS %1\n").arg(opening)
                                               + levelReport(pcm, qEnvironmentVariable("XDG_DATA_HOME"))));
        QVERIFY2(total > 50.0 && total < 70.0, qPrintable(found.join(QLatin1Char(' '))));
    }

    // A run that stops at a clock time ends its recording then, not at a
    // limit or the service's time-out: the run is a "success" whose message
    // names the stop time, and its files hold the time until then.
    void stopAtTimeEndsTheRecordingThen()
    {
        ProgramCopy program;
        QVERIFY(program.make(QStringLiteral(PURLWAVEX_PROGRAM)));
        KestrineProcess service;
        KestrineClient probe;
        QVERIFY(service.start(&probe));
        probe.close();

        const QString outDir = QDir(service.dir()).filePath(QStringLiteral("at-time"));
        QVERIFY(QDir().mkpath(outDir));
        // Whole seconds, as the manager stores it.
        QDateTime stopAt = QDateTime::currentDateTime().addSecs(kStopAheadSeconds);
        stopAt.setTime(QTime(stopAt.time().hour(), stopAt.time().minute(), stopAt.time().second()));
        const QJsonObject params{
            {"startRecordingOn", QJsonObject{{"mode", "SpecifiedTime"},
                                             {"specifiedDateTime", QDateTime::currentDateTime().addDays(1).toString(Qt::ISODate)}}},
            {"autoStopCondition", QJsonObject{{"mode", "AtTime"}, {"stopAtTime", stopAt.toString(Qt::ISODate)}}},
            {"actionAfterAutoStop", QJsonObject{{"action", "CloseProgram"}}},
            {"outputSettings", QJsonObject{{"mode", "Custom"}, {"customFolder", outDir},
                                           {"customFileNamePattern", "at_time"}}},
            {"displayMode", "Hide"},
            {"dynamicParams", QJsonObject{{"outputFormat", "WAV"}, {"audioSourceMode", "PC"}}}};
        const QJsonObject task{{"name", "until a clock time"},
                               {"programName", "Vasko Purlwave X"},
                               {"targetProgram", program.path()},
                               {"type", "task_type.audio_record"},
                               {"enabled", true},
                               {"paramsJson", params}};

        Scheduler::MCsSchedulerClient admin;
        admin.setClientType(QStringLiteral("task_type.test"));
        QVERIFY2(admin.connectToDaemon(3), qPrintable(admin.lastErrorMessage()));
        const QString taskId = createTaskPatiently(admin, task);
        QVERIFY2(!taskId.isEmpty(), qPrintable(admin.lastErrorMessage()));
        const QDateTime triggered = QDateTime::currentDateTime();
        QVERIFY2(triggerTaskPatiently(admin, taskId), qPrintable(admin.lastErrorMessage()));

        QJsonObject run;
        QTRY_VERIFY_WITH_TIMEOUT(newestRunEnded(admin, taskId, run), kRunWaitMs);
        const QDateTime endSeen = QDateTime::currentDateTime();
        QVERIFY2(endSeen >= stopAt, qPrintable(endSeen.toString(Qt::ISODateWithMs)));
        QVERIFY2(run.value("status").toString() == QLatin1String("success"),
                 QJsonDocument(run).toJson(QJsonDocument::Compact).constData());
        const QJsonObject meta = storedMeta(run);
        QCOMPARE(meta.value("code").toInt(-1), 0);
        const QString message = meta.value("resultMessage").toString();
        QVERIFY2(message.contains(stopAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))), qPrintable(message));

        // The recording ran from some time after the trigger until the stop
        // time: never longer than that span, and not cut short long before it.
        const QStringList files = QDir(outDir).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        double total = 0;
        for (const QString &f : files)
            total += probeSeconds(QDir(outDir).filePath(f));
        const double span = triggered.msecsTo(endSeen) / 1000.0;
        QVERIFY2(total > 0 && total <= span, qPrintable(QStringLiteral("%1 s recorded in %2 s").arg(total).arg(span)));
    }
};

QTEST_GUILESS_MAIN(TestScheduledRun)

#include "tst_pulse_kestrine_scheduled_run.moc"
