// A scheduled recording ended from outside: the real Kestrine starts the real
// PurlwaveX, which records the fixture's speaker; a few seconds in, the
// recorder gets SIGTERM (logout, shutdown, the service's time-out), SIGINT or
// SIGHUP. It must stop in order: every file decodes and holds the audio up to
// within a second of the signal, the run is stored with the recorder's own
// result, and the program exits on its own.

#include <QtTest>

#include "scheduler/service/support/KestrineProcess.h"

#include "scheduler/client/MCsSchedulerClient.h"
#include "recorder/schedlink/support/SchedLinkTestSupport.h"
#include "tests/support/ProgramCopy.h"
#include "tests/support/TonePlayer.h"

#include <QElapsedTimer>
#include <QJsonArray>

#include <csignal>
#include <sys/types.h>

namespace {
// Start-up of the recorder and the stop take seconds on a loaded machine.
constexpr int kFirstFileWaitMs = 90000;
constexpr int kRunWaitMs = 90000;
// Audio recorded before the signal; what the files hold may fall short of it
// by the last second at most (and by the pump's 50 ms steps).
constexpr int kRecordBeforeSignalMs = 3000;
constexpr double kMaxShortfallSeconds = 1.0;
// Audio captured while the stop runs may still reach the files, however long
// the stop takes on a loaded machine; but no file can hold more than the time
// from the trigger to the recorder's exit, give or take an encoder's padding.
constexpr double kCodecPaddingSeconds = 0.5;

// The PurlwaveX process the service started from this test's own copy of
// the program (so at most one, and no other test's).
qint64 recorderPid(const QString &copy)
{
    const QString program = QFileInfo(copy).canonicalFilePath();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (numeric && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == program)
            return pid;
    }
    return -1;
}

double probeSeconds(const QString &file)
{
    // Decoding counts what really plays (a container's header may claim more
    // or nothing at all).
    QProcess decode;
    decode.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-f", "s16le", "-ac", "1", "-ar", "16000", "-"});
    if (!decode.waitForFinished(60000) || decode.exitCode() != 0)
        return -1;
    return double(decode.readAllStandardOutput().size()) / (2 * 16000);
}
} // namespace

class TestEndedRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_program.make(QStringLiteral(PURLWAVEX_PROGRAM)));
        KestrineClient probe;
        QVERIFY(m_service.start(&probe));
        probe.close();
        // Something to record on the fixture's speaker: silence would decode too.
        QVERIFY(m_tone.start(QStringLiteral("mcs_speaker"), 600, 440, 0.3));
        m_admin.setClientType(QStringLiteral("task_type.test"));
        QVERIFY2(m_admin.connectToDaemon(3), qPrintable(m_admin.lastErrorMessage()));
    }

    void cleanupTestCase()
    {
        m_tone.stop();
    }

    void signalStopsTheRecordingInOrder_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("signalName");
        // Every kind of container: plain PCM, frame streams, the MP4 family.
        for (const char *format : {"WAV", "MP3", "FLAC", "ADTS", "OGG", "M4A", "MP4"})
            QTest::newRow(qPrintable(QStringLiteral("%1 SIGTERM").arg(format))) << format << SIGTERM << "SIGTERM";
        QTest::newRow("M4A SIGINT") << "M4A" << SIGINT << "SIGINT";
        QTest::newRow("WAV SIGHUP") << "WAV" << SIGHUP << "SIGHUP";
    }

    void signalStopsTheRecordingInOrder()
    {
        QFETCH(QString, format);
        QFETCH(int, signalNumber);
        QFETCH(QString, signalName);
        const QString outDir = QDir(m_service.dir()).filePath(QStringLiteral("ended_%1_%2").arg(format, signalName));
        QVERIFY(QDir().mkpath(outDir));
        const QJsonObject params{
            {"autoStopCondition", QJsonObject{{"mode", "ByDuration"}, {"durationSeconds", 600}}},
            {"actionAfterAutoStop", QJsonObject{{"action", "CloseProgram"}}},
            {"outputSettings", QJsonObject{{"mode", "Custom"}, {"customFolder", outDir},
                                           {"customFileNamePattern", "ended"}}},
            {"displayMode", "Hide"},
            {"dynamicParams", QJsonObject{{"outputFormat", format}, {"audioSourceMode", "PC"}}}};
        const QString taskId = createTaskPatiently(m_admin, recorderTask("ended " + format, m_program.path(), params));
        QVERIFY2(!taskId.isEmpty(), qPrintable(m_admin.lastErrorMessage()));
        QElapsedTimer sinceTrigger;
        sinceTrigger.start();
        QVERIFY2(triggerTaskPatiently(m_admin, taskId), qPrintable(m_admin.lastErrorMessage()));

        // The recording has begun when its first file has data.
        auto files = [&] { return QDir(outDir).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name); };
        QTRY_VERIFY_WITH_TIMEOUT(!files().isEmpty() && QFileInfo(QDir(outDir).filePath(files().first())).size() > 0,
                                 kFirstFileWaitMs);
        QElapsedTimer recording;
        recording.start();
        QTest::qWait(kRecordBeforeSignalMs);
        const qint64 pid = recorderPid(m_program.path());
        QVERIFY(pid > 0);
        const double recordedAtSignal = recording.elapsed() / 1000.0;
        QVERIFY(::kill(pid_t(pid), signalNumber) == 0);

        QJsonObject run;
        QTRY_VERIFY_WITH_TIMEOUT(newestRunEnded(m_admin, taskId, run), kRunWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(recorderPid(m_program.path()) < 0, kRunWaitMs);
        const double untilExit = sinceTrigger.elapsed() / 1000.0;

        const QByteArray runText = QJsonDocument(run).toJson(QJsonDocument::Compact);
        QVERIFY2(run.value("status").toString() == QLatin1String("success"), runText.constData());
        QVERIFY2(run.value("exitCode").toInt(-1) == 0, runText.constData());
        const QJsonObject meta = storedMeta(run);
        QVERIFY2(meta.value("code").toInt(-1) == 0 && meta.value("codeStr").toString() == QLatin1String("success"),
                 runText.constData());
        QVERIFY2(meta.value("resultMessage").toString().contains(signalName), runText.constData());

        double total = 0;
        QStringList found;
        for (const QString &name : files()) {
            const double seconds = probeSeconds(QDir(outDir).filePath(name));
            QVERIFY2(seconds > 0, qPrintable(name + " does not decode"));
            total += seconds;
            found << QStringLiteral("%1=%2s").arg(name).arg(seconds);
        }
        const QString detail = QStringLiteral("%1 (%2 s recorded when the signal came, the recorder gone %3 s "
                                              "after the trigger)")
                                   .arg(found.join(QLatin1Char(' ')))
                                   .arg(recordedAtSignal)
                                   .arg(untilExit);
        QVERIFY2(total >= recordedAtSignal - kMaxShortfallSeconds && total <= untilExit + kCodecPaddingSeconds,
                 qPrintable(detail));
    }

private:
    ProgramCopy m_program;
    KestrineProcess m_service;
    TonePlayer m_tone;
    Scheduler::MCsSchedulerClient m_admin;
};

QTEST_GUILESS_MAIN(TestEndedRun)

#include "tst_pulse_kestrine_ended_run.moc"
