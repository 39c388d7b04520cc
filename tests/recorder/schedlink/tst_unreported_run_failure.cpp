// A scheduled run that fails, reported to a scripted stand-in for the
// service (the real pipe server in its own process): the real PurlwaveX,
// hidden and without a sound server, cannot start its recording and reports
// the failure. The service judges a run whose report it did not take by the
// program's exit code alone, so a failure report that is refused (as while
// the service backs up its store), never answered, or cannot be sent at all
// must end the program with a non-zero code; a report that was taken leaves
// the exit code at 0 as before.

#include "recorder/schedlink/support/SchedLinkTestSupport.h"
#include "scheduler/client/support/ScriptServer.h"
#include "scheduler/common/MCsSchedulerPaths.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Start-up, the failed start and the report take a few seconds; far more on
// a loaded machine.
constexpr int kProgramWaitMs = 120000;
constexpr int kFailureCode = 9394;
const char *const kRunId = "run-unreported";
} // namespace

class TestUnreportedRunFailure : public QObject
{
    Q_OBJECT

private slots:
    void failureEndsWithACodeUnlessReported_data()
    {
        QTest::addColumn<bool>("serviceUp");
        QTest::addColumn<QJsonObject>("script");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("report taken") << true << QJsonObject() << 0;
        QTest::newRow("report refused (a backup runs)")
            << true
            << QJsonObject{{"taskrun.updateOutputMeta",
                            QJsonArray{ScriptServer::fail("DATABASE_BUSY", "a backup is running")}}}
            << 2;
        QTest::newRow("report never answered")
            << true << QJsonObject{{"taskrun.updateOutputMeta", QJsonArray{QJsonObject{{"silent", true}}}}} << 2;
        QTest::newRow("no service") << false << QJsonObject() << 2;
    }
    void failureEndsWithACodeUnlessReported()
    {
        QFETCH(bool, serviceUp);
        QFETCH(QJsonObject, script);
        QFETCH(int, exitCode);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString out = home.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));

        // The service's socket in this test's own runtime folder, which the
        // recorder inherits.
        ScriptServer service(home.path(), Scheduler::defaultIpcEndpoint());
        service.setScript(script);
        if (serviceUp)
            QVERIFY(service.start());

        const QJsonObject params{{"displayMode", "Hide"},
                                 {"outputSettings", QJsonObject{{"mode", "Custom"}, {"customFolder", out}}},
                                 {"dynamicParams", QJsonObject{{"outputFormat", "WAV"}, {"audioSourceMode", "PC"}}}};
        QProcess recorder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Its own settings and logs; no sound server to record from.
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + home.filePath(QStringLiteral("no-sound")));
        recorder.setProcessEnvironment(env);
        recorder.setProcessChannelMode(QProcess::MergedChannels);
        const auto end = qScopeGuard([&] {
            if (recorder.state() != QProcess::NotRunning) {
                recorder.kill();
                recorder.waitForFinished(10000);
            }
        });
        recorder.start(QStringLiteral(PURLWAVEX_PROGRAM),
                       {"--run-id", kRunId, "--task-id", "task-unreported", "--params",
                        QString::fromLatin1(QJsonDocument(params).toJson(QJsonDocument::Compact).toBase64())});
        QVERIFY(recorder.waitForStarted(30000));
        QVERIFY2(recorder.waitForFinished(kProgramWaitMs), "the hidden recorder did not end after its failed start");
        const QString output = QString::fromLocal8Bit(recorder.readAll());
        QCOMPARE(recorder.exitStatus(), QProcess::NormalExit);
        QVERIFY2(recorder.exitCode() == exitCode,
                 qPrintable(QStringLiteral("exit code %1\n%2").arg(recorder.exitCode()).arg(output.right(3000))));

        if (serviceUp) {
            // The one report the run sent was its failure.
            const QList<QJsonObject> reports = service.requests(QStringLiteral("taskrun.updateOutputMeta"));
            QCOMPARE(reports.size(), 1);
            const QJsonObject payload = reports.first().value(QLatin1String("payload")).toObject();
            QCOMPARE(payload.value(QLatin1String("runId")).toString(), QString::fromLatin1(kRunId));
            const QJsonObject meta =
                QJsonDocument::fromJson(payload.value(QLatin1String("outputMetaJson")).toString().toUtf8()).object();
            QCOMPARE(meta.value(QLatin1String("code")).toInt(), kFailureCode);
            QCOMPARE(meta.value(QLatin1String("codeStr")).toString(), QStringLiteral("failure"));
        }
        QCOMPARE(filesIn(out), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestUnreportedRunFailure)

#include "tst_unreported_run_failure.moc"
