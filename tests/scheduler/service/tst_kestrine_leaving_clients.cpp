// Clients of the Kestrine program that leave while their own request is
// still being served, over its socket: a backup or a restore handles events
// while it copies a large store or waits for a running program to end, and
// the client that asked for it closes its connection meanwhile. The service
// stays up and serves the other clients, the operation completes as if the
// client had stayed, and only the reply goes nowhere.

#include "support/KestrineProcess.h"
#include "support/StorePadding.h"

#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

constexpr int kRunWaitMs = 60000;
// The large store: big enough that its copies and checks take many steps,
// each of which hands the thread to the event loop.
constexpr int kPaddingRows = 64;
constexpr int kPaddingRowBytes = 1024 * 1024;
// What the service logs when a reply has no client left to take it.
const QByteArray kReplyDropped("Cannot send response: not connected");

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString errorCode(const QJsonObject &reply)
{
    return reply.value("error").toObject().value("code").toString();
}

QStringList taskNames(const QJsonObject &listReply)
{
    QStringList names;
    for (const QJsonValue &v : listReply.value("data").toObject().value("tasks").toArray())
        names.append(v.toObject().value("name").toString());
    names.sort();
    return names;
}

// A switched-off task that runs only when the test triggers it.
// Rows of padding written straight into the store of a stopped service.
bool padStore(const QString &databasePath)
{
    return StoreTest::padAuditLog(databasePath, kPaddingRows, kPaddingRowBytes, QStringLiteral("task_type.test"));
}

// Whether the file at path is a sound store holding the named task and
// the padding rows; why not otherwise.
QString storeProblem(const QString &path, const QString &taskName)
{
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (!db.open()) {
            problem = "cannot open: " + db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec("PRAGMA integrity_check") || !q.next() || q.value(0).toString() != "ok")
                problem = "integrity check: " + q.value(0).toString() + q.lastError().text();
            else if (!q.exec("SELECT COUNT(*) FROM audit_logs WHERE action = 'test.padding'") || !q.next()
                     || q.value(0).toInt() != kPaddingRows)
                problem = "padding rows: " + q.value(0).toString();
            else if (!q.exec("SELECT COUNT(*) FROM tasks WHERE name = '" + taskName + "'") || !q.next()
                     || q.value(0).toInt() != 1)
                problem = "task " + taskName + " missing";
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("check");
    return problem;
}

// Where the service's log notes the reply to the request with this id; -1
// when it does not.
qsizetype replyLogged(const QByteArray &log, const QByteArray &id)
{
    for (const QByteArray &form : {QByteArray("\"id\":\"" + id + "\""), QByteArray("\\\"id\\\":\\\"" + id + "\\\"")}) {
        qsizetype at = log.indexOf("Sending response");
        while (at >= 0) {
            const qsizetype end = log.indexOf('\n', at);
            if (log.mid(at, end < 0 ? -1 : end - at).contains(form))
                return at;
            at = log.indexOf("Sending response", at + 1);
        }
    }
    return -1;
}

// Why the service gave no answer: its end, when it has ended.
QString unanswered(KestrineProcess &service)
{
    if (service.isRunning() && !service.process().waitForFinished(10000))
        return "no answer from a service still running";
    return QString("the service ended: %1 %2")
        .arg(service.process().exitStatus() == QProcess::CrashExit ? "crashed with signal" : "exited with code")
        .arg(service.process().exitCode());
}

} // namespace

class TestKestrineLeavingClients : public QObject
{
    Q_OBJECT

private slots:
    // No program a service of this test started is left running once that
    // service is gone (a killed service leaves its programs orphaned).
    void cleanup()
    {
        const QStringList left = KestrineProcess::leftPrograms();
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    }

    void clientLeavingDuringItsBackupOrRestore_data()
    {
        QTest::addColumn<bool>("restore"); // else a backup
        QTest::addColumn<bool>("largeStore");
        // A run whose program takes its time to end after SIGTERM, so the
        // restore waits for it.
        QTest::addColumn<bool>("slowProgram");
        QTest::addColumn<int>("leaveAfterMs");

        QTest::newRow("backup of a large store, closed at once") << false << true << false << 0;
        QTest::newRow("restore of a large store, closed at once") << true << true << false << 0;
        QTest::newRow("restore waiting for a program, closed after 0.2 s") << true << false << true << 200;
    }

    // The client sends its backup or restore and closes its connection while
    // the service copies or waits. The service answers another client all
    // along, completes the operation, drops the reply, and stops in order.
    void clientLeavingDuringItsBackupOrRestore()
    {
        QFETCH(bool, restore);
        QFETCH(bool, largeStore);
        QFETCH(bool, slowProgram);
        QFETCH(int, leaveAfterMs);
        constexpr int kProgramStopSec = 3; // within the grace a program gets before SIGKILL

        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        QVERIFY(!client.data("task.create", {{"task", manualTestTask("kept", service.writeScript("noop.sh", "exit 0"))}})
                     .value("taskId").toString().isEmpty());

        const QString backup = service.dir() + "/backup.db";
        if (largeStore) {
            service.kill();
            client.socket().abort();
            QVERIFY(padStore(service.databasePath()));
            // The store as it stands, stopped, is a sound backup to restore.
            if (restore)
                QVERIFY(QFile::copy(service.databasePath(), backup));
            QVERIFY(service.start(&client));
        }

        const QString trace = service.dir() + "/slow.trace";
        QString slowTaskId;
        QString runId;
        if (slowProgram) {
            const QString program = service.writeGracefulScript("slow.sh", trace, kProgramStopSec);
            slowTaskId = client.data("task.create", {{"task", manualTestTask("slow", program)}}).value("taskId").toString();
            QVERIFY(!slowTaskId.isEmpty());
            runId = client.data("task.trigger", {{"taskId", slowTaskId}}).value("runId").toString();
            QVERIFY(!runId.isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(fileBytes(trace).contains("started"), kRunWaitMs);
            // Taken while the program runs, so the restored store holds its run.
            QCOMPARE(client.data("database.backup", {{"backupPath", backup}}).value("backupPath").toString(), backup);
        }
        // What the restore takes away again.
        if (restore)
            QVERIFY(!client.data("task.create", {{"task", manualTestTask("after the backup", service.writeScript("noop.sh", "exit 0"))}})
                         .value("taskId").toString().isEmpty());

        KestrineClient other;
        QVERIFY(other.connectTo(service.socketPath()));
        const QString target = restore ? backup : service.dir() + "/made.db";
        const QJsonObject req{{"id", "leaving"},
                              {"cmd", restore ? "database.restore" : "database.backup"},
                              {"payload", QJsonObject{{"backupPath", target}}}};
        client.sendRaw(QJsonDocument(req).toJson(QJsonDocument::Compact) + '\n');
        if (leaveAfterMs > 0)
            QTest::qWait(leaveAfterMs);
        client.close();

        // Another client is answered while the operation runs and once it is
        // over. (The reason is looked for only when there is no answer.)
        if (!other.request("daemon.ping").value("ok").toBool())
            QFAIL(qPrintable(unanswered(service)));
        // The client had left before its reply: the operation is over once
        // the reply was dropped.
        QTRY_VERIFY_WITH_TIMEOUT(fileBytes(service.dir() + "/store/kestrine.log").contains(kReplyDropped), kRunWaitMs);
        other.sendRaw(R"({"id":"list","cmd":"task.list","payload":{}})" "\n");
        const QJsonObject listed = other.readReply(kRunWaitMs);
        if (listed.isEmpty())
            QFAIL(qPrintable(unanswered(service)));
        QVERIFY2(listed.value("ok").toBool(), QJsonDocument(listed).toJson().constData());
        QVERIFY(service.isRunning());

        if (restore) {
            QStringList expected{"kept"};
            if (slowProgram)
                expected.append("slow");
            QCOMPARE(taskNames(listed), expected);
        } else {
            const QString problem = storeProblem(target, "kept");
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        if (slowProgram) {
            // The program ended in its own time, and its run says why it ended.
            QVERIFY(fileBytes(trace).contains("done"));
            QJsonObject run;
            for (const QJsonValue &v : other.data("taskrun.list", {{"taskId", slowTaskId}}).value("runs").toArray())
                if (v.toObject().value("runId").toString() == runId)
                    run = v.toObject();
            QCOMPARE(run.value("status").toString(), QString("cancelled"));
            QCOMPARE(run.value("errorMessage").toString(), QString("stopped for a database restore"));
        }

        // A client that comes afterwards is served as well, and the service
        // still stops in order.
        KestrineClient later;
        QVERIFY(later.connectTo(service.socketPath()));
        QCOMPARE(later.data("daemon.ping").value("status").toString(), QString("ok"));
        later.close();
        QVERIFY(service.stop(other));
        QCOMPARE(service.process().exitStatus(), QProcess::NormalExit);
    }

    // A run's report that arrives while a backup of a large store runs waits
    // for the backup (it is not refused): its answer comes after the
    // backup's, a success, and the run ends as reported, failed with its code
    // and message. Another client's pings are answered meanwhile.
    void runReportWaitsForABackup()
    {
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        service.kill();
        client.socket().abort();
        QVERIFY(padStore(service.databasePath()));
        QVERIFY(service.start(&client));

        const QString trace = service.dir() + "/run.trace";
        const QString program = service.writeGracefulScript("run.sh", trace, 0);
        const QString taskId = client.data("task.create", {{"task", manualTestTask("reported", program)}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(fileBytes(trace).contains("started"), kRunWaitMs);

        KestrineClient reporter;
        QVERIFY(reporter.connectTo(service.socketPath()));
        KestrineClient pinger;
        QVERIFY(pinger.connectTo(service.socketPath()));
        const QString target = service.dir() + "/made.db";
        client.sendRaw(QJsonDocument(QJsonObject{{"id", "backup"},
                                                 {"cmd", "database.backup"},
                                                 {"payload", QJsonObject{{"backupPath", target}}}})
                           .toJson(QJsonDocument::Compact)
                       + '\n');
        // The report is sent once the backup is under way: it writes its copy
        // under a hidden name beside the target until it is checked.
        const auto copying = [&] {
            return !QDir(service.dir()).entryList({".made.db.kestrine-staging-*"}, QDir::Files | QDir::Hidden).isEmpty();
        };
        QElapsedTimer clock;
        clock.start();
        while (!copying() && clock.elapsed() < kRunWaitMs)
            QTest::qWait(2);
        QVERIFY(copying());
        QVERIFY(pinger.request("daemon.ping").value("ok").toBool());
        reporter.sendRaw(QJsonDocument(QJsonObject{{"id", "report"},
                                                   {"cmd", "taskrun.report"},
                                                   {"payload", QJsonObject{{"runId", runId},
                                                                           {"status", "failed"},
                                                                           {"exitCode", 23},
                                                                           {"errorMessage", "the disk is full"}}}})
                             .toJson(QJsonDocument::Compact)
                         + '\n');
        QVERIFY(pinger.request("daemon.ping").value("ok").toBool());

        const QJsonObject backupReply = client.readReply(kRunWaitMs);
        QVERIFY2(backupReply.value("ok").toBool(), QJsonDocument(backupReply).toJson().constData());
        QCOMPARE(backupReply.value("id").toString(), QString("backup"));
        const QJsonObject reported = reporter.readReply(kRunWaitMs);
        QCOMPARE(reported.value("id").toString(), QString("report"));
        QVERIFY2(reported.value("ok").toBool(), QJsonDocument(reported).toJson().constData());
        // The report was held until the backup ended: its answer went after
        // the backup's.
        const QByteArray log = fileBytes(service.dir() + "/store/kestrine.log");
        const qsizetype backupAnswered = replyLogged(log, "backup");
        const qsizetype reportAnswered = replyLogged(log, "report");
        QVERIFY2(backupAnswered >= 0 && reportAnswered > backupAnswered,
                 qPrintable(QString("backup answered at %1, report at %2").arg(backupAnswered).arg(reportAnswered)));
        QVERIFY(!log.contains("A database backup or restore is in progress"));

        QJsonObject run;
        for (const QJsonValue &v : client.data("taskrun.list", {{"taskId", taskId}}).value("runs").toArray())
            if (v.toObject().value("runId").toString() == runId)
                run = v.toObject();
        QCOMPARE(run.value("status").toString(), QString("failed"));
        QCOMPARE(run.value("exitCode").toInt(), 23);
        QCOMPARE(run.value("errorMessage").toString(), QString("the disk is full"));
        const QString problem = storeProblem(target, "reported");
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(TestKestrineLeavingClients)
#include "tst_kestrine_leaving_clients.moc"
