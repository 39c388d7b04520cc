// A scheduled recording end to end: the real Kestrine program starts the real
// PurlwaveX for a run with a 3 s duration stop (a one-minute limit in the
// recorder); the recorder records the fixture's speaker, writes its files,
// reports "success" and quits, and the service stores the run as "success".

#include <QtTest>

#if defined(KESTRINE_PROGRAM) && defined(PURLWAVEX_PROGRAM)

#include "kestrine_support/KestrineProcess.h"

#include "scheduler/client/MCsSchedulerClient.h"

#include <QJsonArray>
#include <QtMath>

#include <memory>

namespace {
constexpr int kRunWaitMs = 150000; // includes a possible 60 s start-up prerequisite
constexpr int kToneRate = 48000;
constexpr int kToneSeconds = 30;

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
} // namespace

class TestScheduledRun : public QObject
{
    Q_OBJECT

private slots:
    void serviceStartsARecordingThatStopsAndReports()
    {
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
            {"startRecordingOn", QJsonObject{{"mode", "SpecifiedTime"},
                                             {"specifiedDateTime", QDateTime::currentDateTime().addDays(1).toString(Qt::ISODate)}}},
            {"autoStopCondition", QJsonObject{{"mode", "ByDuration"}, {"durationSeconds", 3}}},
            {"actionAfterAutoStop", QJsonObject{{"action", "CloseProgram"}}},
            {"outputSettings", QJsonObject{{"mode", "Custom"}, {"customFolder", outDir},
                                           {"customFileNamePattern", "scheduled_[Counter]"}}},
            {"displayMode", "Hide"},
            {"dynamicParams", QJsonObject{{"outputFormat", "WAV"}, {"audioSourceMode", "PC"}}}};
        const QJsonObject task{{"name", "three seconds"},
                               {"programName", "Vasko Purlwave X"},
                               {"targetProgram", PURLWAVEX_PROGRAM},
                               {"type", "task_type.audio_record"},
                               {"enabled", true},
                               {"paramsJson", params}};

        Scheduler::MCsSchedulerClient admin;
        admin.setClientType(QStringLiteral("task_type.test"));
        QVERIFY2(admin.connectToDaemon(3), qPrintable(admin.lastErrorMessage()));
        const QString taskId = admin.createTask(task);
        QVERIFY2(!taskId.isEmpty(), qPrintable(admin.lastErrorMessage()));
        QVERIFY2(admin.triggerTask(taskId), qPrintable(admin.lastErrorMessage()));

        QJsonObject run;
        auto finishedRun = [&] {
            const QJsonArray runs = admin.sendRequest(QStringLiteral("taskrun.list"), {{"taskId", taskId}, {"limit", 1}})
                                        .value("data").toObject().value("runs").toArray();
            run = runs.isEmpty() ? QJsonObject() : runs.first().toObject();
            const QString status = run.value("status").toString();
            return !status.isEmpty() && status != QLatin1String("pending") && status != QLatin1String("running");
        };
        QTRY_VERIFY_WITH_TIMEOUT(finishedRun(), kRunWaitMs);
        tone.kill();
        tone.waitForFinished(5000);

        QVERIFY2(run.value("status").toString() == QLatin1String("success"),
                 QJsonDocument(run).toJson(QJsonDocument::Compact).constData());
        QCOMPARE(run.value("exitCode").toInt(), 0);
        // The recorder's own report, stored with the run.
        const QJsonValue stored = run.value("outputMetaJson");
        const QJsonObject meta = stored.isObject() ? stored.toObject()
                                                   : QJsonDocument::fromJson(stored.toString().toUtf8()).object();
        QCOMPARE(meta.value("code").toInt(-1), 0);
        QCOMPARE(meta.value("codeStr").toString(), QStringLiteral("success"));

        // The recorder's duration stop counts whole minutes, so a 3 s stop
        // ends after one minute; the audio may be cut into several slices.
        const QStringList files = QDir(outDir).entryList({QStringLiteral("*.wav")}, QDir::Files);
        QVERIFY(!files.isEmpty());
        double total = 0;
        QStringList found;
        for (const QString &f : files) {
            const double seconds = probeSeconds(QDir(outDir).filePath(f));
            QVERIFY2(seconds > 0, qPrintable(f));
            total += seconds;
            found << f + "=" + QString::number(seconds) + "s";
        }
        QVERIFY2(total > 50.0 && total < 70.0, qPrintable(found.join(QLatin1Char(' '))));
    }
};

QTEST_GUILESS_MAIN(TestScheduledRun)

#else

class TestScheduledRun : public QObject
{
    Q_OBJECT
private slots:
    void needsTheServiceAndTheRecorder() { QSKIP("Kestrine or PurlwaveX is not part of this build"); }
};

QTEST_GUILESS_MAIN(TestScheduledRun)

#endif

#include "tst_pulse_kestrine_scheduled_run.moc"
