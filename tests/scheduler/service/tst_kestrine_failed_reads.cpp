// A read of the store that fails is answered as the failure it is, never as
// an empty list or a count of 0 that a client would take for a store that
// holds nothing: DATABASE_ERROR with the driver's own text, and an export
// whose lines could not be read writes no file at all. The real Kestrine
// program on its real socket; the reads are made to fail by taking the
// table they read out of the store from a connection of the test's own.

#include "support/KestrineProcess.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

constexpr int kRunWaitMs = 60000;
const QString kTestConnection = QStringLiteral("failed_reads_test");

// Runs the statement on the store file from outside the service; the
// driver's text on failure.
QString execOnStore(const QString &databasePath, const QString &sql)
{
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kTestConnection);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(sql))
                failure = q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(kTestConnection);
    return failure;
}

} // namespace

class TestKestrineFailedReads : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        const QStringList left = KestrineProcess::leftPrograms();
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    }

    void failedReadIsAnError_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QString>("payloadKind"); // what the payload names: "task", "run", "none", "group"
        QTest::newRow("taskrun.list") << "task_runs" << "taskrun.list" << "task";
        QTest::newRow("taskrun.logs") << "task_run_logs" << "taskrun.logs" << "run";
        QTest::newRow("audit.list") << "audit_logs" << "audit.list" << "none";
        QTest::newRow("task.list") << "tasks" << "task.list" << "none";
        QTest::newRow("task.list, the runs unreadable") << "task_runs" << "task.list" << "none";
        QTest::newRow("task.count") << "tasks" << "task.count" << "none";
        QTest::newRow("task.countByGroup") << "tasks" << "task.countByGroup" << "group";
        QTest::newRow("taskrun.exportLogs") << "task_run_logs" << "taskrun.exportLogs" << "run";
    }

    void failedReadIsAnError()
    {
        QFETCH(QString, table);
        QFETCH(QString, cmd);
        QFETCH(QString, payloadKind);
        KestrineProcess service;
        KestrineClient client;
        QVERIFY2(service.start(&client), service.consoleLog().constData());
        const QString program = service.writeScript("quick.sh", "echo one; echo two; exit 0");
        const QString taskId =
            client.data("task.create", {{"task", manualTestTask("read me", program)}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(endRecorded(client, taskId, runId), kRunWaitMs);
        QCOMPARE(runOf(client, taskId, runId).value("status").toString(), QString("success"));

        QJsonObject payload;
        const QString exportPath = service.dir() + "/export.txt";
        if (payloadKind == "task")
            payload = {{"taskId", taskId}};
        else if (payloadKind == "group")
            payload = {{"groupId", "ungrouped"}};
        else if (payloadKind == "run")
            payload = {{"runId", runId}};
        if (cmd == "taskrun.exportLogs")
            payload.insert("filePath", exportPath);

        // Answered as a success while the store reads.
        QVERIFY2(client.request(cmd, payload).value("ok").toBool(), qPrintable(cmd));
        QFile::remove(exportPath);

        // Its table taken out from under the service: the read fails.
        const QString dropped = execOnStore(service.databasePath(), "DROP TABLE " + table);
        QVERIFY2(dropped.isEmpty(), qPrintable(dropped));
        const QJsonObject reply = client.request(cmd, payload);
        QVERIFY2(!reply.value("ok").toBool(), QJsonDocument(reply).toJson().constData());
        const QJsonObject error = reply.value("error").toObject();
        QCOMPARE(error.value("code").toString(), QString("DATABASE_ERROR"));
        // The driver's own words, naming what it could not read.
        QVERIFY2(error.value("message").toString().contains("no such table: " + table),
                 qPrintable(error.value("message").toString()));
        QVERIFY(reply.value("data").toObject().isEmpty());
        QVERIFY(!QFileInfo::exists(exportPath));

        // The service goes on serving what it can read.
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
        QVERIFY(service.stop(client));
    }

    // An existing export file is left as it was when the lines cannot be
    // read: not emptied, not half written.
    void failedExportLeavesTheFileAlone()
    {
        KestrineProcess service;
        KestrineClient client;
        QVERIFY2(service.start(&client), service.consoleLog().constData());
        const QString exportPath = service.dir() + "/export.txt";
        {
            QFile file(exportPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the user's earlier export\n");
        }
        const QString dropped = execOnStore(service.databasePath(), "DROP TABLE task_run_logs");
        QVERIFY2(dropped.isEmpty(), qPrintable(dropped));
        const QJsonObject reply =
            client.request("taskrun.exportLogs", {{"runId", "no-such-run"}, {"filePath", exportPath}});
        QCOMPARE(reply.value("error").toObject().value("code").toString(), QString("DATABASE_ERROR"));
        QFile file(exportPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the user's earlier export\n"));
        QVERIFY(service.stop(client));
    }
};

QTEST_GUILESS_MAIN(TestKestrineFailedReads)
#include "tst_kestrine_failed_reads.moc"
