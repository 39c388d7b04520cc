// A program's own report decides how its run ends, in the Kestrine program
// over its socket: the program (a shell script) sends taskrun.updateOutputMeta
// or taskrun.report with a stand-in client and exits at once, without
// waiting for the answer, so its exit may be seen before its report is read.
// A reported failure ends the run "failed" with the reported code and
// message whatever the exit code, also when the report waited behind a
// backup of a large store; a reported success or any other status text
// leaves a clean exit a success; taskrun.report's outcome object is stored.

#include "support/KestrineProcess.h"
#include "support/StorePadding.h"

#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// How long a run may take to end; also how long the tests' client waits for
// a reply: on a starved machine the service may take many seconds to answer,
// and its answer still counts.
constexpr int kRunWaitMs = 60000;
// The large store of the backup case: its copy goes over in steps of about
// 1 MiB, each handing the thread to the event loop, long enough for the
// program to report and end while it runs.
constexpr int kPaddingRows = 192;
constexpr int kPaddingRowBytes = 1024 * 1024;

const QStringList kEndActions{"task_run", "task_run.failed", "task_run.timeout", "task_run.cancelled"};

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A switched-off task that runs only when the test triggers it.
// The program: waits until a file matching waitFor exists in the service's
// folder (none: starts at once), sends the report, and exits with exitCode;
// a report that had to be answered and was not makes it exit 99.
QString reportingProgram(const KestrineProcess &service, const QString &cmd, const QJsonObject &payload,
                         bool waitForReply, int exitCode, const QString &waitFor = QString())
{
    QString body = QString("cd '%1'\n").arg(service.dir());
    if (!waitFor.isEmpty())
        body += QString("while ! ls -a | grep -q -- '%1'; do sleep 0.01; done\n").arg(waitFor);
    body += QString("'%1' --socket '%2' --cmd '%3' --payload '%4' %5 \"$@\" || exit 99\nexit %6")
                .arg(QStringLiteral(REPORT_SENDER), service.socketPath(), cmd, compact(payload),
                     waitForReply ? QStringLiteral("--wait") : QString())
                .arg(exitCode);
    return service.writeScript("report.sh", body.toUtf8());
}

// Rows of padding written straight into the store of a stopped service.
bool padStore(const QString &databasePath)
{
    return StoreTest::padAuditLog(databasePath, kPaddingRows, kPaddingRowBytes, QStringLiteral("task_type.other"));
}

bool ended(const QJsonObject &run)
{
    const QString s = run.value("status").toString();
    return s == "success" || s == "failed" || s == "timeout" || s == "cancelled";
}

// The task's audit rows that record a run's end.
QList<QJsonObject> endRows(KestrineClient &client, const QString &taskId)
{
    QList<QJsonObject> rows;
    for (const QJsonValue &v : client.data("audit.list", {{"taskType", "task_type.test"}, {"ascending", true}, {"limit", 1000}}).value("logs").toArray()) {
        const QJsonObject row = v.toObject();
        if (row.value("entityId").toString() == taskId && kEndActions.contains(row.value("action").toString()))
            rows.append(row);
    }
    return rows;
}

struct Expected
{
    QString status;
    int exitCode = 0;
    QString errorMessage;
    QJsonObject outputMeta;
    QString endAction;
};

} // namespace

Q_DECLARE_METATYPE(Expected)

class TestKestrineRunReports : public QObject
{
    Q_OBJECT

private:
    // The run's stored end and its one audit row, as expected.
    static void checkEnd(KestrineClient &client, const QString &taskId, const QString &runId, const Expected &e)
    {
        QTRY_VERIFY_WITH_TIMEOUT(ended(runOf(client, taskId, runId)), kRunWaitMs);
        const QJsonObject run = runOf(client, taskId, runId);
        QCOMPARE(run.value("status").toString(), e.status);
        QCOMPARE(run.value("exitCode").toInt(), e.exitCode);
        QCOMPARE(run.value("errorMessage").toString(), e.errorMessage);
        QCOMPARE(run.value("outputMetaJson").toObject(), e.outputMeta);

        QTRY_VERIFY_WITH_TIMEOUT(!endRows(client, taskId).isEmpty(), kRunWaitMs);
        const QList<QJsonObject> rows = endRows(client, taskId);
        QCOMPARE(rows.size(), 1);
        const QJsonObject row = rows.first();
        QCOMPARE(row.value("action").toString(), e.endAction);
        QCOMPARE(row.value("result").toBool(), e.status == "success");
        const QJsonObject details = row.value("detailsJson").toObject();
        QCOMPARE(details.value("runId").toString(), runId);
        QCOMPARE(details.value("exitCode").toInt(), e.exitCode);
        QCOMPARE(details.value("error").toString(), e.errorMessage);
    }

private slots:
    void ownReportDecidesTheEnd_data()
    {
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<bool>("waitForReply");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<Expected>("expected");

        const QJsonObject failure{{"code", 7}, {"codeStr", "failure"}, {"resultMessage", "no space left"}};
        const QJsonObject metaFailure{{"outputMetaJson", compact(failure)}};
        const QString failureText = "code: 7, message: no space left";
        QTest::newRow("outputMeta failure, exit 0")
            << "taskrun.updateOutputMeta" << metaFailure << false << 0
            << Expected{"failed", 7, failureText, failure, "task_run"};
        QTest::newRow("outputMeta failure, answered, exit 0")
            << "taskrun.updateOutputMeta" << metaFailure << true << 0
            << Expected{"failed", 7, failureText, failure, "task_run"};
        QTest::newRow("outputMeta failure, exit 2")
            << "taskrun.updateOutputMeta" << metaFailure << false << 2
            << Expected{"failed", 7, failureText, failure, "task_run.failed"};

        const QJsonObject file{{"file", "take1.m4a"}};
        const QJsonObject reportFailed{{"status", "failed"}, {"exitCode", 3}, {"errorMessage", "boom"}, {"outputMeta", file}};
        QTest::newRow("report failed, exit 0")
            << "taskrun.report" << reportFailed << false << 0 << Expected{"failed", 3, "boom", file, "task_run"};
        QTest::newRow("report failed, exit 5")
            << "taskrun.report" << reportFailed << false << 5 << Expected{"failed", 3, "boom", file, "task_run.failed"};

        const QJsonObject success{{"code", 0}, {"codeStr", "success"}, {"resultMessage", "done"}};
        QTest::newRow("report success, exit 0")
            << "taskrun.report" << QJsonObject{{"status", "success"}, {"exitCode", 0}, {"outputMeta", success}} << false
            << 0 << Expected{"success", 0, "", success, "task_run"};
        // Any status text is taken (the answer must be "ok"); only "failed"
        // is a failure.
        QTest::newRow("report other status, answered, exit 0")
            << "taskrun.report" << QJsonObject{{"status", "uploading"}, {"exitCode", 4}, {"errorMessage", "half way"}}
            << true << 0 << Expected{"success", 0, "", {}, "task_run"};
    }

    void ownReportDecidesTheEnd()
    {
        QFETCH(QString, cmd);
        QFETCH(QJsonObject, payload);
        QFETCH(bool, waitForReply);
        QFETCH(int, exitCode);
        QFETCH(Expected, expected);

        KestrineProcess service;
        KestrineClient client;
        client.setReplyWaitMs(kRunWaitMs);
        QVERIFY(service.start(&client));
        const QString program = reportingProgram(service, cmd, payload, waitForReply, exitCode);
        const QString taskId = client.data("task.create", {{"task", manualTestTask("reporting", program)}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        checkEnd(client, taskId, runId, expected);
    }

    void failureReportedDuringABackupDecidesTheEnd_data()
    {
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<Expected>("expected");

        const QJsonObject failure{{"code", 9394}, {"codeStr", "failure"}, {"resultMessage", "device lost"}};
        QTest::newRow("outputMeta failure, exit 0")
            << "taskrun.updateOutputMeta" << QJsonObject{{"outputMetaJson", compact(failure)}} << 0
            << Expected{"failed", 9394, "code: 9394, message: device lost", failure, "task_run"};
        QTest::newRow("outputMeta failure, exit 2")
            << "taskrun.updateOutputMeta" << QJsonObject{{"outputMetaJson", compact(failure)}} << 2
            << Expected{"failed", 9394, "code: 9394, message: device lost", failure, "task_run.failed"};
        QTest::newRow("report failed, exit 0")
            << "taskrun.report" << QJsonObject{{"status", "failed"}, {"exitCode", 3}, {"errorMessage", "boom"}} << 0
            << Expected{"failed", 3, "boom", {}, "task_run"};
    }

    // The program reports while a backup copies a large store and ends at
    // once: its report waits for the backup, its end is seen first, and the
    // report still decides.
    void failureReportedDuringABackupDecidesTheEnd()
    {
        QFETCH(QString, cmd);
        QFETCH(QJsonObject, payload);
        QFETCH(int, exitCode);
        QFETCH(Expected, expected);

        KestrineProcess service;
        KestrineClient client;
        client.setReplyWaitMs(kRunWaitMs);
        QVERIFY(service.start(&client));
        service.kill();
        client.socket().abort();
        QVERIFY(padStore(service.databasePath()));
        QVERIFY(service.start(&client));

        // It reports as soon as the backup writes its copy (under a hidden
        // name beside the target until it is checked).
        const QString program = reportingProgram(service, cmd, payload, false, exitCode, ".made.db.kestrine-staging-");
        const QString taskId = client.data("task.create", {{"task", manualTestTask("reporting", program)}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());

        client.sendRaw(QJsonDocument(QJsonObject{{"id", "backup"},
                                                 {"cmd", "database.backup"},
                                                 {"payload", QJsonObject{{"backupPath", service.dir() + "/made.db"}}}})
                           .toJson(QJsonDocument::Compact)
                       + '\n');
        const QJsonObject backupReply = client.readReply(kRunWaitMs);
        QVERIFY2(backupReply.value("ok").toBool(), QJsonDocument(backupReply).toJson().constData());

        checkEnd(client, taskId, runId, expected);
        // The case at hand: the program's end was seen while the backup ran
        // and its report waited for it.
        const QByteArray log = fileBytes(service.dir() + "/store/kestrine.log");
        const qsizetype endHeld = log.indexOf("The end of run " + runId.toUtf8() + " waits for 1 report(s)");
        const qsizetype backupAnswered = log.indexOf("Sending response: {\"data\":{\"backupPath\"");
        QVERIFY2(endHeld >= 0 && backupAnswered > endHeld,
                 qPrintable(QString("end held at %1, backup answered at %2").arg(endHeld).arg(backupAnswered)));
    }
};

QTEST_GUILESS_MAIN(TestKestrineRunReports)
#include "tst_kestrine_run_reports.moc"
