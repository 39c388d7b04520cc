// A scheduled run whose parameters cannot be used: the real Kestrine starts
// the real PurlwaveX for a valid task, through a wrapper that hands the
// recorder a bad --params (a later one replaces the service's). The recorder
// must refuse at once: report the failure with its reason to the service,
// record nothing, leave the user's settings file as it was byte for byte,
// note the refusal in its activity log, and exit on its own.

#include <QSettings>
#include <QtTest>

#if defined(KESTRINE_PROGRAM) && defined(PURLWAVEX_PROGRAM)

#include "scheduler/service/support/KestrineProcess.h"

#include "scheduler/client/MCsSchedulerClient.h"
#include "recorder/schedlink/support/SchedLinkTestSupport.h"
#include "tests/support/ProgramCopy.h"

#include <QDirIterator>
#include <QJsonArray>

#include <csignal>
#include <sys/types.h>

namespace {
// Start-up and the report take a few seconds; far more on a loaded machine.
constexpr int kRunWaitMs = 120000;
constexpr int kProgramWaitMs = 120000;
constexpr int kTriggerReplyWaitMs = 30000;
constexpr int kRefusalCode = 9394;
// The recorder's exit code for a failure whose report did not reach the
// service.
constexpr int kUnreportedCode = 2;
// How many times a run whose report was lost is made in all.
constexpr int kRunAttempts = 3;
const char *const kRefusalText = "The scheduled recording was not started: ";

QByteArray b64(const QByteArray &json)
{
    return json.toBase64();
}

QString settingsPath()
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Vaskel Laboratory/PurlwaveX.conf"));
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every process of this test's own copy of the recorder: a recorder that did
// not refuse must not outlive the test. Other tests run the build's PurlwaveX
// meanwhile (one keeps a frozen one to prove the service leaves it alone);
// their processes are never counted nor ended here.
QList<qint64> recorderPids(const QString &copy)
{
    QList<qint64> pids;
    const QString program = QFileInfo(copy).canonicalFilePath();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (numeric && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == program)
            pids << pid;
    }
    return pids;
}

QString activityLog()
{
    QDirIterator it(qEnvironmentVariable("XDG_DATA_HOME"), {QStringLiteral("user_op_log.jsonl")}, QDir::Files,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? QString::fromUtf8(readAll(it.next())) : QString();
}
} // namespace

class TestRefusedParams : public QObject
{
    Q_OBJECT

private:
    KestrineProcess m_service;
    ProgramCopy m_program;
    Scheduler::MCsSchedulerClient m_admin;
    QString m_settingsOut; // the folder the user's settings record into
    QByteArray m_settingsBytes;

    // The service answers a trigger once the run is stored and its program
    // started, on its one thread: slow on a loaded machine.
    bool trigger(const QString &taskId)
    {
        return m_admin.sendRequest(QStringLiteral("task.trigger"), {{"taskId", taskId}}, kTriggerReplyWaitMs)
            .value("ok")
            .toBool();
    }

    // A hidden recording into its own folder, as a task the user made would
    // hold it; autoStop says when it ends.
    static QJsonObject hiddenRecording(const QString &folder, const QString &pattern, const QJsonObject &autoStop)
    {
        return QJsonObject{{"autoStopCondition", autoStop},
                           {"outputSettings", QJsonObject{{"mode", "Custom"}, {"customFolder", folder},
                                                          {"customFileNamePattern", pattern}}},
                           {"displayMode", "Hide"},
                           {"dynamicParams", QJsonObject{{"outputFormat", "WAV"}}}};
    }

    // Creates the task, triggers it and waits until its run has ended; the
    // run in *run, and its text for failure messages in *runText.
    void runToItsEnd(const QJsonObject &task, QJsonObject *run, QString *runText)
    {
        const QString taskId = createTaskPatiently(m_admin, task);
        QVERIFY2(!taskId.isEmpty(), qPrintable(m_admin.lastErrorMessage()));
        QVERIFY2(trigger(taskId), qPrintable(m_admin.lastErrorMessage()));
        QTRY_VERIFY_WITH_TIMEOUT(newestRunEnded(m_admin, taskId, *run), kRunWaitMs);
        *runText = QString::fromUtf8(QJsonDocument(*run).toJson(QJsonDocument::Compact));
    }

    void killStrayRecorders()
    {
        for (qint64 pid : recorderPids(m_program.path()))
            ::kill(pid_t(pid), SIGKILL);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_program.make(QStringLiteral(PURLWAVEX_PROGRAM)));
        KestrineClient probe;
        QVERIFY(m_service.start(&probe));
        probe.close();
        m_admin.setClientType(QStringLiteral("task_type.test"));
        QVERIFY2(m_admin.connectToDaemon(3), qPrintable(m_admin.lastErrorMessage()));

        // The user's own settings, written as the recorder would keep them.
        m_settingsOut = QDir(m_service.dir()).filePath(QStringLiteral("user_recordings"));
        QVERIFY(QDir().mkpath(m_settingsOut));
        QVERIFY(QDir().mkpath(QFileInfo(settingsPath()).path()));
        m_settingsBytes = QStringLiteral("[Audio]\nOutputDirectory=%1\nOutputFormat=MP3\nNamingConvention=mine\n"
                                         "EnableStopAfterNMinutes=false\nStopAfterNMinutes=30\n")
                              .arg(m_settingsOut)
                              .toUtf8();
        QFile settings(settingsPath());
        QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write(m_settingsBytes);
    }

    void cleanup() { killStrayRecorders(); }

    void badParametersAreRefusedAtOnce_data()
    {
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<QString>("reason");
        QByteArray garbage(100 * 1024, Qt::Uninitialized);
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char('!' + (i * 7919) % 90); // printable, not all Base64
        QTest::newRow("not Base64") << QByteArray("@@@ not base64 @@@") << "the parameters are not Base64";
        QTest::newRow("invalid JSON") << b64("{\"displayMode\": \"Hi") << "the parameters are not JSON: ";
        QTest::newRow("array") << b64("[{\"displayMode\":\"Hide\"}]") << "the parameters are not a JSON object";
        QTest::newRow("empty") << QByteArray() << "the parameters are empty";
        QTest::newRow("100 KB of garbage") << garbage << "the parameters are not Base64";
        QTest::newRow("wrong types") << b64("{\"autoStopCondition\":{\"mode\":\"ByDuration\",\"durationSeconds\":\"60\"},"
                                            "\"displayMode\":\"Hide\"}")
                                     << "autoStopCondition.durationSeconds must be a whole number of seconds";
        QTest::newRow("negative duration") << b64("{\"autoStopCondition\":{\"mode\":\"ByDuration\",\"durationSeconds\":-60},"
                                                  "\"displayMode\":\"Hide\"}")
                                           << "durationSeconds must be > 0";
        QTest::newRow("absurd size") << b64("{\"autoStopCondition\":{\"mode\":\"ByFileSize\",\"fileSizeBytes\":1e300},"
                                            "\"displayMode\":\"Hide\"}")
                                     << "fileSizeBytes must be at most ";
        QTest::newRow("format of the wrong type") << b64("{\"displayMode\":\"Hide\",\"dynamicParams\":{\"outputFormat\":[\"WAV\"]}}")
                                                  << "dynamicParams.outputFormat must be a text, a number or true/false";
        // Values the encoder would take as given (26 files at 99999999 Hz).
        QTest::newRow("WAV at 99999999 Hz")
            << b64("{\"displayMode\":\"Hide\",\"dynamicParams\":{\"outputFormat\":\"WAV\",\"audioSample\":\"99999999\"}}")
            << "dynamicParams.audioSample: WAV cannot be written at 99999999 Hz";
        QTest::newRow("stereo GSM")
            << b64("{\"displayMode\":\"Hide\",\"dynamicParams\":{\"outputFormat\":\"GSM\",\"audioSample\":\"8000 Hz\","
                   "\"channels\":\"stereo\"}}")
            << "dynamicParams.channels: GSM cannot be written in stereo";
        // FFmpeg's DASH muxer would write a manifest and segment files
        // (full_0000.mpd, init-stream0.m4s, chunk-stream0-…m4s) into the folder.
        QTest::newRow("a manifest and segments (MPD)")
            << b64("{\"displayMode\":\"Hide\",\"dynamicParams\":{\"outputFormat\":\"MPD\"}}")
            << "Target output format is not supported! MPD";
    }

    void badParametersAreRefusedAtOnce()
    {
        QFETCH(QByteArray, params);
        QFETCH(QString, reason);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString taskOut = QDir(m_service.dir()).filePath(QStringLiteral("task_") + tag);
        QVERIFY(QDir().mkpath(taskOut));

        // The recorder gets the service's arguments, then the bad value.
        const QString paramsFile = QDir(m_service.dir()).filePath(QStringLiteral("params_") + tag);
        {
            QFile f(paramsFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(params);
        }
        const QString wrapper = m_service.writeScript(
            QStringLiteral("recorder_%1.sh").arg(tag),
            QStringLiteral("exec '%1' \"$@\" --params \"$(cat '%2')\"").arg(m_program.path(), paramsFile).toUtf8());

        // A valid task that would record a minute into its own folder.
        QJsonObject taskParams =
            hiddenRecording(taskOut, QStringLiteral("refused"), {{"mode", "ByDuration"}, {"durationSeconds", 60}});
        taskParams.insert(QStringLiteral("actionAfterAutoStop"), QJsonObject{{"action", "CloseProgram"}});
        QJsonObject run;
        QString runText;
        // The recorder reports within its client's time-out. A machine that
        // starves the service past it leaves the run failed by the exit code
        // alone, which cannot say why: such a run is made again.
        for (int attempt = 1;; ++attempt) {
            runToItsEnd(recorderTask(QStringLiteral("refused %1 (%2)").arg(tag).arg(attempt), wrapper, taskParams), &run,
                        &runText);
            if (QTest::currentTestFailed())
                return;
            if (run.value("exitCode").toInt() != kUnreportedCode)
                break;
            QVERIFY2(attempt < kRunAttempts, qPrintable(QStringLiteral("no run's report reached the service\n") + runText));
            qInfo("the recorder's report did not reach the service; the run is made again");
        }

        // The recorder's own report decides: failed, with the reason.
        QVERIFY2(run.value("status").toString() == QLatin1String("failed"), qPrintable(runText));
        QCOMPARE(run.value("exitCode").toInt(), kRefusalCode);
        const QJsonObject meta = storedMeta(run);
        QCOMPARE(meta.value("code").toInt(-1), kRefusalCode);
        QCOMPARE(meta.value("codeStr").toString(), QStringLiteral("failure"));
        const QString message = meta.value("resultMessage").toString();
        QVERIFY2(message.startsWith(QLatin1String(kRefusalText) + reason), qPrintable(runText));
        QVERIFY2(run.value("errorMessage").toString().contains(reason), qPrintable(runText));

        // The program ended by itself; nothing was recorded anywhere.
        QTRY_VERIFY_WITH_TIMEOUT(recorderPids(m_program.path()).isEmpty(), kProgramWaitMs);
        QCOMPARE(filesIn(taskOut), QStringList());
        QCOMPARE(filesIn(m_settingsOut), QStringList());
        QCOMPARE(readAll(settingsPath()), m_settingsBytes);
        QVERIFY2(activityLog().contains(QLatin1String(kRefusalText) + reason.left(20)), qPrintable(activityLog()));
    }

    // Started by hand or with the service gone, the refusal cannot be
    // reported: the exit code says it instead, and still nothing is touched.
    void unreportedRefusalEndsWithAFailureCode()
    {
        QTemporaryDir runtime; // a runtime folder without the service's socket
        QVERIFY(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess recorder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        recorder.setProcessEnvironment(env);
        recorder.setProcessChannelMode(QProcess::MergedChannels);
        recorder.start(m_program.path(),
                       {"--run-id", "run-by-hand", "--task-id", "task-by-hand", "--params", QString::fromLatin1(b64("[1]"))});
        QVERIFY(recorder.waitForStarted(30000));
        QVERIFY(recorder.waitForFinished(kProgramWaitMs));
        const QString output = QString::fromLocal8Bit(recorder.readAll());
        QCOMPARE(recorder.exitStatus(), QProcess::NormalExit);
        QVERIFY2(recorder.exitCode() == kUnreportedCode, qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("run-by-hand of task task-by-hand refused: the parameters are not a JSON object")),
                 qPrintable(output));
        QCOMPARE(readAll(settingsPath()), m_settingsBytes);
        QCOMPARE(filesIn(m_settingsOut), QStringList());
    }

    // Valid parameters, hidden, nothing to stop on, and no sound server to
    // record from: the start fails, is reported, and the hidden recorder ends
    // instead of lingering unseen. Its window saves the settings as it ends,
    // but the task's values were for the run alone: the user's stay stored.
    // (Last: that save rewrites the store's file.)
    void hiddenRunThatCannotStartEnds()
    {
        const QString taskOut = QDir(m_service.dir()).filePath(QStringLiteral("task_hidden"));
        QVERIFY(QDir().mkpath(taskOut));
        const QString wrapper = m_service.writeScript(
            QStringLiteral("recorder_hidden.sh"),
            QStringLiteral("PULSE_SERVER=unix:%1/no-sound-server exec '%2' \"$@\"").arg(m_service.dir(), m_program.path()).toUtf8());
        QJsonObject run;
        QString runText;
        runToItsEnd(recorderTask("hidden without sound", wrapper,
                                 hiddenRecording(taskOut, QStringLiteral("hidden"), {{"mode", "None"}})),
                    &run, &runText);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(run.value("status").toString() == QLatin1String("failed"), qPrintable(runText));
        QCOMPARE(storedMeta(run).value("code").toInt(-1), kRefusalCode);
        QTRY_VERIFY_WITH_TIMEOUT(recorderPids(m_program.path()).isEmpty(), kProgramWaitMs);
        QCOMPARE(filesIn(taskOut), QStringList());
        const QSettings stored(settingsPath(), QSettings::IniFormat);
        QCOMPARE(stored.value("Audio/OutputFormat").toString(), QStringLiteral("MP3"));
        QCOMPARE(stored.value("Audio/OutputDirectory").toString(), m_settingsOut);
        QCOMPARE(stored.value("Audio/NamingConvention").toString(), QStringLiteral("mine"));
    }
};

QTEST_GUILESS_MAIN(TestRefusedParams)

#else

class TestRefusedParams : public QObject
{
    Q_OBJECT
private slots:
    void needsTheServiceAndTheRecorder() { QSKIP("Kestrine or PurlwaveX is not part of this build"); }
};

QTEST_GUILESS_MAIN(TestRefusedParams)

#endif

#include "tst_kestrine_refused_params.moc"
