// How a run ends in the Kestrine program and what follows it, over its
// socket: a program that reports a failure and exits 0 still finishes and
// gets its after-run action; "ShutdownComputer" is handed to logind (busctl
// is a stand-in on PATH that records the request; nothing is powered off);
// a wait before the start that no timer can keep fails its run without
// holding the queue; the audit rows of failed runs carry the error itself;
// a program that ignores SIGTERM is stopped while every client goes on being
// served; a backup lets running programs go on, a restore stops them and
// their runs say why, runs waiting for a retry included; runs a restored
// store holds as running end at once; a stop of the service in the middle of
// a restore still gives every program its grace; a deleted task's program is
// not started again and its end is audited as any run's, while a task
// switched off keeps its run in flight, and a delete the store refuses
// leaves the run waiting for its retry as it was.

#include "support/KestrineProcess.h"
#include "tests/support/ProcessFigures.h"

#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

#include <csignal>
#include <sys/types.h>

class TestKestrineRunEnds : public QObject
{
    Q_OBJECT

private:
    static constexpr int kRunWaitMs = 60000;
    static constexpr int kPowerOffDelayUsec = 30 * 1000 * 1000;
    static constexpr const char *kRefusal = "Call failed: Access denied";

    // A program that runs until the file "go" appears beside it, then exits
    // with the given code.
    static QString waitingProgram(const KestrineProcess &service, const QString &name, int exitCode)
    {
        return service.writeScript(name, QString("cd '%1'\nwhile [ ! -e go ]; do sleep 0.05; done\nexit %2")
                                             .arg(service.dir())
                                             .arg(exitCode)
                                             .toUtf8());
    }

    static void release(const KestrineProcess &service)
    {
        QFile go(service.dir() + "/go");
        QVERIFY(go.open(QIODevice::WriteOnly));
    }

    // busctl as the service finds it on PATH: it records its arguments, one
    // per line, and grants or refuses like logind would.
    static void standInBusctl(const KestrineProcess &service, bool grant)
    {
        QDir(service.dir()).mkpath("bin");
        const QString path = service.dir() + "/bin/busctl";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + busctlRecord(service).toUtf8() + ".part'\n"
                "mv '" + busctlRecord(service).toUtf8() + ".part' '" + busctlRecord(service).toUtf8() + "'\n");
        f.write(grant ? "exit 0\n" : QByteArray("echo '") + kRefusal + "' >&2\nexit 1\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The service inherits this PATH; the stand-in comes first.
        qputenv("PATH", (service.dir() + "/bin:").toUtf8() + qgetenv("PATH"));
    }

    static QString busctlRecord(const KestrineProcess &service) { return service.dir() + "/busctl.args"; }

    static QStringList busctlArguments(const KestrineProcess &service)
    {
        QFile f(busctlRecord(service));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    static QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Resident memory of a process in kB (0 once it is gone).
    static qint64 rssKb(qint64 pid)
    {
        return qMax<qint64>(0, ProcessFigures::residentKiB(pid));
    }

    static QByteArray logText(const KestrineProcess &service)
    {
        QFile f(service.dir() + "/store/kestrine.log");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QJsonObject task(const QString &name, const QString &program, const QJsonObject &params = {})
    {
        QJsonObject p = params;
        p.insert("startRecordingOn", QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "03:00:00"}});
        // Switched off: it runs only when the test triggers it.
        return QJsonObject{{"name", name},          {"programName", "tests"},    {"targetProgram", program},
                           {"type", "task_type.test"}, {"enabled", false},        {"policyConcurrency", "queue"},
                           {"paramsJson", p}};
    }

    static QString create(KestrineClient &client, const QJsonObject &task)
    {
        return client.data("task.create", {{"task", task}}).value("taskId").toString();
    }

    static QJsonObject run(KestrineClient &client, const QString &runId, const QString &taskId)
    {
        for (const QJsonValue &v : client.data("taskrun.list", {{"taskId", taskId}}).value("runs").toArray())
            if (v.toObject().value("runId").toString() == runId)
                return v.toObject();
        return {};
    }

    static QJsonObject lastRun(KestrineClient &client, const QString &taskId)
    {
        return client.data("taskrun.list", {{"taskId", taskId}, {"limit", 1}})
            .value("runs").toArray().at(0).toObject();
    }

    static bool ended(const QJsonObject &run)
    {
        const QString s = run.value("status").toString();
        return s == "success" || s == "failed" || s == "timeout" || s == "cancelled";
    }

    // The task's audit rows by action (the last row of each action).
    static QMap<QString, QJsonObject> audit(KestrineClient &client, const QString &taskId)
    {
        QMap<QString, QJsonObject> rows;
        for (const QJsonValue &v : client.data("audit.list", {{"ascending", true}, {"limit", 1000}}).value("logs").toArray())
            if (v.toObject().value("entityId").toString() == taskId)
                rows.insert(v.toObject().value("action").toString(), v.toObject());
        return rows;
    }

    // The round trips of daemon.ping on another connection while done() is
    // false, each in ms (bounded by kRunWaitMs in all).
    static QList<qint64> pingWhile(KestrineClient &pinger, const std::function<bool()> &done)
    {
        QList<qint64> trips;
        QElapsedTimer total;
        total.start();
        while (!done() && total.elapsed() < kRunWaitMs) {
            QElapsedTimer trip;
            trip.start();
            const QJsonObject reply = pinger.request("daemon.ping");
            trips.append(reply.value("ok").toBool() ? trip.elapsed() : -1);
            QTest::qWait(20);
        }
        return trips;
    }

    // Whether a process with "--run-id <runId>" on its command line is there.
    static bool programOfRunAlive(const QString &runId)
    {
        const QByteArray needle = QByteArray("--run-id") + '\0' + runId.toUtf8() + '\0';
        for (const QString &pid : QDir("/proc").entryList(QDir::Dirs)) {
            QFile f("/proc/" + pid + "/cmdline");
            if (pid.toInt() > 0 && f.open(QIODevice::ReadOnly) && f.readAll().contains(needle)) {
                QFile stat("/proc/" + pid + "/stat");
                // A zombie has ended already.
                if (stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z "))
                    return true;
            }
        }
        return false;
    }

    // The stand-in target that ignores SIGTERM and runs a minute; it writes
    // its record (after SIG_IGN is in place) to recordFile.
    static QJsonObject stubbornTask(const QString &name, const QString &recordFile)
    {
        return task(name, QStringLiteral(ENGINE_HELPER),
                    {{"helper", QJsonObject{{"ignoreTerm", true}, {"sleepMs", 60000}, {"record", recordFile}}}});
    }

private slots:
    void finishCarriesOutTheAfterRunAction_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QJsonObject>("report"); // output metadata sent before the exit
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("storedExitCode");
        QTest::addColumn<QString>("errorMessage");
        QTest::addColumn<QString>("endAction");

        QTest::newRow("exit 0") << 0 << QJsonObject{} << "success" << 0 << "" << "task_run";
        QTest::newRow("failure reported, exit 0")
            << 0 << QJsonObject{{"code", 9394}, {"codeStr", "failure"}, {"resultMessage", "disk full"}} << "failed"
            << 9394 << "code: 9394, message: disk full" << "task_run";
        QTest::newRow("success reported, exit 0")
            << 0 << QJsonObject{{"code", 0}, {"codeStr", "success"}, {"resultMessage", "done"}} << "success" << 0 << ""
            << "task_run";
        QTest::newRow("exit 3") << 3 << QJsonObject{} << "failed" << 3 << "Process failed with exit code 3"
                                << "task_run.failed";
    }

    // Every end by the program's own exit 0 is a finish: "task_run" and the
    // after-run action, whatever the program reported. The stand-in refuses
    // the power-off, so the service must log why and go on serving.
    void finishCarriesOutTheAfterRunAction()
    {
        QFETCH(int, exitCode);
        QFETCH(QJsonObject, report);
        QFETCH(QString, status);
        QFETCH(int, storedExitCode);
        QFETCH(QString, errorMessage);
        QFETCH(QString, endAction);

        KestrineProcess service;
        KestrineClient client;
        standInBusctl(service, false);
        const QString program = waitingProgram(service, "task.sh", exitCode);
        QVERIFY(service.start(&client));

        const QString taskId = create(client, task("shut down after", program,
                                                   {{"actionAfterAutoStop", QJsonObject{{"action", "ShutdownComputer"}}}}));
        QVERIFY(!taskId.isEmpty());
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        if (!report.isEmpty()) {
            const QJsonObject reply = client.request(
                "taskrun.updateOutputMeta",
                {{"runId", runId}, {"outputMetaJson", QString(QJsonDocument(report).toJson(QJsonDocument::Compact))}});
            QVERIFY2(reply.value("ok").toBool(), QJsonDocument(reply).toJson().constData());
        }
        release(service);

        QTRY_VERIFY_WITH_TIMEOUT(ended(run(client, runId, taskId)), kRunWaitMs);
        const QJsonObject stored = run(client, runId, taskId);
        QCOMPARE(stored.value("status").toString(), status);
        QCOMPARE(stored.value("exitCode").toInt(), storedExitCode);
        QCOMPARE(stored.value("errorMessage").toString(), errorMessage);

        QTRY_VERIFY_WITH_TIMEOUT(audit(client, taskId).contains(endAction), kRunWaitMs);
        const QMap<QString, QJsonObject> rows = audit(client, taskId);
        const bool finished = endAction == "task_run";
        QCOMPARE(rows.contains("task_run"), finished);
        QCOMPARE(rows.contains("task_run.failed"), !finished);
        const QJsonObject end = rows.value(endAction);
        // The row carries the stored outcome: a failure reported before the
        // exit 0 is a failed finish with the reported code, never a success.
        QCOMPARE(end.value("result").toBool(), status == "success");
        QCOMPARE(end.value("detailsJson").toObject().value("runId").toString(), runId);
        QCOMPARE(end.value("detailsJson").toObject().value("exitCode").toInt(), storedExitCode);
        if (finished) {
            QCOMPARE(end.value("detailsJson").toObject().value("status").toString(), status);
            QCOMPARE(end.value("detailsJson").toObject().value("error").toString(), errorMessage);
            QCOMPARE(end.value("message").toString(), errorMessage);
        }
        // The after-run action is audited in the same step as the end.
        QCOMPARE(rows.contains("system.shutdown_requested"), finished);
        if (!finished) {
            QCOMPARE(end.value("detailsJson").toObject().value("error").toString(), errorMessage);
            return;
        }
        QCOMPARE(rows.value("system.shutdown_requested").value("detailsJson").toObject(),
                 (QJsonObject{{"runId", runId}, {"trigger", "actionAfterAutoStop"}}));

        // The request reaches the system, which refuses: the reason and the
        // refusal are logged, and the service goes on answering.
        QTRY_VERIFY_WITH_TIMEOUT(logText(service).contains("Failed to initiate system shutdown! The OS refused the request."),
                                 kRunWaitMs);
        QVERIFY(logText(service).contains(QByteArray("Power-off request failed: ") + kRefusal));
        QCOMPARE(busctlArguments(service).mid(3, 7),
                 (QStringList{"call", "org.freedesktop.login1", "/org/freedesktop/login1",
                              "org.freedesktop.login1.Manager", "ScheduleShutdown", "st", "poweroff"}));
        QVERIFY(service.isRunning());
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
    }

    // Granted: the power-off is logind's from now on, 30 s from the request
    // on the wall clock, and the service ends cleanly (exit code 0, so its
    // unit, restarted only on failure, stays down for the countdown).
    void grantedPowerOffIsHandedToTheSystem()
    {
        KestrineProcess service;
        KestrineClient client;
        standInBusctl(service, true);
        const QString program = waitingProgram(service, "task.sh", 0);
        QVERIFY(service.start(&client));

        const QString taskId = create(client, task("shut down after", program,
                                                   {{"actionAfterAutoStop", QJsonObject{{"action", "ShutdownComputer"}}}}));
        const quint64 before = quint64(QDateTime::currentMSecsSinceEpoch()) * 1000;
        QVERIFY(!client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString().isEmpty());
        release(service);

        QTRY_VERIFY_WITH_TIMEOUT(!service.isRunning(), kRunWaitMs);
        const quint64 after = quint64(QDateTime::currentMSecsSinceEpoch()) * 1000;
        QCOMPARE(service.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(service.process().exitCode(), 0);

        const QStringList args = busctlArguments(service);
        QCOMPARE(args.size(), 11);
        QCOMPARE(args.mid(0, 10),
                 (QStringList{"--system", "--timeout=15", "--allow-interactive-authorization=no", "call",
                              "org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                              "ScheduleShutdown", "st", "poweroff"}));
        bool ok = false;
        const quint64 when = args.at(10).toULongLong(&ok);
        QVERIFY(ok);
        QVERIFY2(when >= before + kPowerOffDelayUsec && when <= after + kPowerOffDelayUsec, qPrintable(args.at(10)));
    }

    // A task stored with a wait no timer can keep (written straight into the
    // store; the service refuses such a wait since) fails its run with the
    // reason, and the trigger queued behind it runs.
    void unkeepableWaitFailsItsRunAndTheQueueGoesOn()
    {
        KestrineProcess service;
        KestrineClient client;
        const QString slow = waitingProgram(service, "slow.sh", 0);
        const QString quick = service.writeScript("quick.sh", "exit 0");
        QVERIFY(service.start(&client));

        const QString first = create(client, task("holds the type", slow));
        const QString broken = create(client, task("waits too long", quick,
                                                   {{"actionBeforeAutoStart", QJsonObject{{"sleepAfterSeconds", 1}}}}));
        const QString last = create(client, task("behind it", quick));
        QVERIFY(!first.isEmpty() && !broken.isEmpty() && !last.isEmpty());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "direct");
            db.setDatabaseName(service.databasePath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.prepare("UPDATE tasks SET params_json = ? WHERE id = ?");
            q.addBindValue(QString(R"({"startRecordingOn":{"mode":"EveryDay","dailyTime":"03:00:00"},)"
                                   R"("actionBeforeAutoStart":{"sleepAfterSeconds":3000000}})"));
            q.addBindValue(broken);
            QVERIFY2(q.exec() && q.numRowsAffected() == 1, qPrintable(q.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase("direct");

        QVERIFY(!client.data("task.trigger", {{"taskId", first}}).value("runId").toString().isEmpty());
        for (const QString &id : {broken, last})
            QVERIFY(client.data("task.trigger", {{"taskId", id}}).value("queued").toBool());
        release(service);

        QTRY_COMPARE_WITH_TIMEOUT(lastRun(client, last).value("status").toString(), QString("success"), kRunWaitMs);
        const QJsonObject failed = lastRun(client, broken);
        QCOMPARE(failed.value("status").toString(), QString("failed"));
        QCOMPARE(failed.value("errorMessage").toString(),
                 QString("actionBeforeAutoStart failed: sleepAfterSeconds 3000000 is longer than the longest wait "
                         "the service can keep (2147482 seconds)"));
        QVERIFY(!failed.value("endAt").toString().isEmpty());
        QCOMPARE(audit(client, broken).value("task_run.failed").value("detailsJson").toObject().value("error").toString(),
                 failed.value("errorMessage").toString());
    }

    void failedRunAuditCarriesTheErrorItself_data()
    {
        QTest::addColumn<bool>("byRestore"); // else by the task's time-out
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("error");
        QTest::newRow("timeout") << false << "task_run.timeout" << "Timeout";
        QTest::newRow("stopped by a restore") << true << "task_run.cancelled" << "stopped for a database restore";
    }

    void failedRunAuditCarriesTheErrorItself()
    {
        QFETCH(bool, byRestore);
        QFETCH(QString, action);
        QFETCH(QString, error);

        KestrineProcess service;
        KestrineClient client;
        const QString program = waitingProgram(service, "task.sh", 0); // never released
        QVERIFY(service.start(&client));
        QJsonObject t = task("stopped", program);
        if (!byRestore)
            t.insert("policyTimeoutSec", 1);
        const QString taskId = create(client, t);
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        if (byRestore) {
            // The backup holds the run as running; the restore stops it and
            // ends it in the restored store as well.
            QTRY_COMPARE_WITH_TIMEOUT(run(client, runId, taskId).value("status").toString(), QString("running"),
                                      kRunWaitMs);
            const QString backup = service.dir() + "/backup.db";
            QVERIFY(!client.data("database.backup", {{"backupPath", backup}}).value("backupPath").toString().isEmpty());
            QVERIFY(!client.data("database.restore", {{"backupPath", backup}}).value("backupPath").toString().isEmpty());
        }

        QTRY_VERIFY_WITH_TIMEOUT(audit(client, taskId).contains(action), kRunWaitMs);
        const QJsonObject row = audit(client, taskId).value(action);
        QCOMPARE(row.value("result").toBool(), false);
        QCOMPARE(row.value("message").toString(), QString("Task run failed: runId=%1, error=%2").arg(runId, error));
        QCOMPARE(row.value("detailsJson").toObject(),
                 (QJsonObject{{"runId", runId}, {"error", error}, {"exitCode", 0}}));
    }
    void stubbornProgramIsStoppedWhileClientsAreServed_data()
    {
        QTest::addColumn<bool>("byRestore"); // else by the task's time-out
        QTest::newRow("time-out") << false;
        QTest::newRow("restore") << true;
    }

    // A program that ignores SIGTERM has its grace period before SIGKILL;
    // meanwhile another client's pings are answered at once, and the run
    // ends as it always did.
    void stubbornProgramIsStoppedWhileClientsAreServed()
    {
        QFETCH(bool, byRestore);
        // Far below the grace period of 5 s that a blocking wait would take.
        constexpr qint64 kPromptMs = 1000;

        KestrineProcess service;
        KestrineClient client;
        KestrineClient pinger;
        QVERIFY(service.start(&client));
        QVERIFY(pinger.connectTo(service.socketPath()));

        const QString recordFile = service.dir() + "/stubborn.jsonl";
        QJsonObject t = stubbornTask("stubborn", recordFile);
        if (!byRestore)
            t.insert("policyTimeoutSec", 3);
        const QString taskId = create(client, t);
        QVERIFY(!taskId.isEmpty());
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordFile), kRunWaitMs); // SIGTERM is ignored from now on

        QList<qint64> trips;
        if (byRestore) {
            const QString backup = service.dir() + "/backup.db";
            QVERIFY(!client.data("database.backup", {{"backupPath", backup}}).value("backupPath").toString().isEmpty());
            const QJsonObject req{{"id", "restore"}, {"cmd", "database.restore"}, {"payload", QJsonObject{{"backupPath", backup}}}};
            client.sendRaw(QJsonDocument(req).toJson(QJsonDocument::Compact) + '\n');
            trips = pingWhile(pinger, [&client]() {
                client.socket().waitForReadyRead(0);
                return client.socket().canReadLine();
            });
            const QJsonObject reply = client.readReply();
            QVERIFY2(reply.value("ok").toBool(), QJsonDocument(reply).toJson().constData());
        } else {
            // Only the pings go to the service meanwhile, so each one shows
            // whether it was kept waiting.
            trips = pingWhile(pinger, [&runId]() { return !programOfRunAlive(runId); });
        }

        // Pings came in all along the stop's grace period, each answered at once.
        for (const qint64 ms : std::as_const(trips))
            QVERIFY2(ms >= 0 && ms < kPromptMs, qPrintable(QString("ping took %1 ms").arg(ms)));
        QVERIFY2(trips.size() >= 5, qPrintable(QString("only %1 pings").arg(trips.size())));

        // SIGKILL ended it, and the run's end is the one it always was.
        QVERIFY(!programOfRunAlive(runId));
        const QString action = byRestore ? "task_run.cancelled" : "task_run.timeout";
        const QString error = byRestore ? "stopped for a database restore" : "Timeout";
        QTRY_VERIFY_WITH_TIMEOUT(audit(client, taskId).contains(action), kRunWaitMs);
        QCOMPARE(audit(client, taskId).value(action).value("detailsJson").toObject().value("error").toString(), error);
        const QJsonObject stored = run(client, runId, taskId);
        QCOMPARE(stored.value("status").toString(), byRestore ? QString("cancelled") : QString("timeout"));
        QCOMPARE(stored.value("exitCode").toInt(), 0);
        QCOMPARE(stored.value("errorMessage").toString(), byRestore ? error : QString());
        QVERIFY(!stored.value("endAt").toString().isEmpty());
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
    }

    // A backup copies the store while the program records on: its run is
    // still running afterwards, takes the program's own report and ends by
    // the program's own exit.
    void runningProgramOutlastsABackup()
    {
        KestrineProcess service;
        KestrineClient client;
        const QString program = waitingProgram(service, "task.sh", 0);
        QVERIFY(service.start(&client));

        const QString taskId = create(client, task("recording", program));
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(run(client, runId, taskId).value("status").toString(), QString("running"), kRunWaitMs);

        const QString backup = service.dir() + "/backup.db";
        QCOMPARE(client.data("database.backup", {{"backupPath", backup}}).value("backupPath").toString(), backup);
        QCOMPARE(run(client, runId, taskId).value("status").toString(), QString("running"));
        QVERIFY(programOfRunAlive(runId));

        const QJsonObject report{{"code", 0}, {"codeStr", "success"}, {"resultMessage", "saved"}};
        const QJsonObject reply = client.request(
            "taskrun.updateOutputMeta",
            {{"runId", runId}, {"outputMetaJson", QString(QJsonDocument(report).toJson(QJsonDocument::Compact))}});
        QVERIFY2(reply.value("ok").toBool(), QJsonDocument(reply).toJson().constData());
        release(service);

        QTRY_VERIFY_WITH_TIMEOUT(ended(run(client, runId, taskId)), kRunWaitMs);
        const QJsonObject stored = run(client, runId, taskId);
        QCOMPARE(stored.value("status").toString(), QString("success"));
        QCOMPARE(stored.value("errorMessage").toString(), QString());
        QCOMPARE(stored.value("outputMetaJson").toObject(), report);
        QTRY_VERIFY_WITH_TIMEOUT(audit(client, taskId).contains("task_run"), kRunWaitMs);
        QVERIFY(!audit(client, taskId).contains("task_run.cancelled"));
    }

    // A SIGTERM to the service while a restore waits for a running program:
    // the program still gets its grace (it ends by itself a second after its
    // own SIGTERM), and the service completes the restore and exits with
    // flat memory instead of spinning through its stop budget.
    void stopDuringARestoreGivesProgramsTheirGrace()
    {
        constexpr qint64 kModestRssKb = 200 * 1024;

        KestrineProcess service;
        KestrineClient client;
        const QString trace = service.dir() + "/graceful.trace";
        const QString program = service.writeGracefulScript("graceful.sh", trace, 1);
        QVERIFY(service.start(&client));
        const QString taskId = create(client, task("graceful", program));
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(fileBytes(trace).contains("started"), kRunWaitMs);
        const QString backup = service.dir() + "/backup.db";
        QCOMPARE(client.data("database.backup", {{"backupPath", backup}}).value("backupPath").toString(), backup);

        const QJsonObject req{{"id", "restore"}, {"cmd", "database.restore"}, {"payload", QJsonObject{{"backupPath", backup}}}};
        client.sendRaw(QJsonDocument(req).toJson(QJsonDocument::Compact) + '\n');
        // The restore has asked the program to end and waits for it.
        QTRY_VERIFY_WITH_TIMEOUT(fileBytes(trace).contains("term"), kRunWaitMs);
        const qint64 pid = service.process().processId();
        QCOMPARE(::kill(pid_t(pid), SIGTERM), 0);

        qint64 peakRssKb = 0;
        QElapsedTimer clock;
        clock.start();
        while (!service.process().waitForFinished(50) && clock.elapsed() < kRunWaitMs)
            peakRssKb = qMax(peakRssKb, rssKb(pid));
        QCOMPARE(service.process().state(), QProcess::NotRunning);
        QCOMPARE(service.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(service.process().exitCode(), 0);
        QVERIFY2(peakRssKb < kModestRssKb, qPrintable(QString("peak RSS %1 kB while stopping").arg(peakRssKb)));

        // The program ended in its own time, not by SIGKILL.
        QVERIFY(fileBytes(trace).contains("done"));
        const QByteArray log = logText(service);
        QVERIFY(!log.contains("did not exit gracefully"));
        QVERIFY(!log.contains("Shutdown timeout exceeded"));

        // The restore went through before the service went: the run ends
        // there as one stopped for the restore.
        KestrineClient again;
        QVERIFY(service.start(&again));
        const QJsonObject stopped = run(again, runId, taskId);
        QCOMPARE(stopped.value("status").toString(), QString("cancelled"));
        QCOMPARE(stopped.value("errorMessage").toString(), QString("stopped for a database restore"));
    }

    // A backup taken while a program ran holds its run as running; once that
    // store is restored no program of the service belongs to the run, so it
    // ends at once, saying why, and counts as running nowhere.
    void restoreEndsRunsTheBackupHeldAsRunning()
    {
        KestrineProcess service;
        KestrineClient client;
        const QString program = waitingProgram(service, "task.sh", 0);
        QVERIFY(service.start(&client));
        const QString group =
            client.data("group.create", {{"group", QJsonObject{{"name", "restored"}, {"color", "#224466"}, {"taskType", "task_type.test"}}}})
                .value("groupId").toString();
        QVERIFY(!group.isEmpty());
        QJsonObject t = task("recording", program);
        t.insert("groupId", group);
        const QString taskId = create(client, t);
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(run(client, runId, taskId).value("status").toString(), QString("running"), kRunWaitMs);
        const QString backup = service.dir() + "/backup.db";
        QCOMPARE(client.data("database.backup", {{"backupPath", backup}}).value("backupPath").toString(), backup);
        release(service);
        QTRY_COMPARE_WITH_TIMEOUT(run(client, runId, taskId).value("status").toString(), QString("success"), kRunWaitMs);

        QCOMPARE(client.data("database.restore", {{"backupPath", backup}}).value("backupPath").toString(), backup);

        const QString reason = "The database was restored from a backup taken during the run";
        const QJsonObject ended = run(client, runId, taskId);
        QCOMPARE(ended.value("status").toString(), QString("failed"));
        QCOMPARE(ended.value("errorMessage").toString(), reason);
        QVERIFY(!ended.value("endAt").toString().isEmpty());
        const QJsonObject stats = client.data("group.stats", {{"groupId", group}}).value("stats").toObject();
        QCOMPARE(stats.value("runningTasks").toInt(), 0);
        QCOMPARE(stats.value("lastRunStatus").toString(), QString("failed"));
        QCOMPARE(client.data("task.get", {{"taskId", taskId}}).value("task").toObject().value("lastRunStatus").toString(),
                 "failed - " + reason);
        bool logged = false;
        for (const QJsonValue &v : client.data("taskrun.logs", {{"runId", runId}}).value("logs").toArray())
            logged = logged || v.toObject().value("message").toString() == reason;
        QVERIFY(logged);
        QTRY_VERIFY_WITH_TIMEOUT(audit(client, taskId).contains("task_run.failed"), kRunWaitMs);
        QCOMPARE(audit(client, taskId).value("task_run.failed").value("detailsJson").toObject().value("error").toString(),
                 reason);
    }

    void restoreStopsARunWaitingForItsRetry_data()
    {
        QTest::addColumn<bool>("backupHoldsTheRun"); // else the backup predates the task
        QTest::newRow("store without the task") << false;
        QTest::newRow("store holding the waiting run") << true;
    }

    // A run whose first attempt failed waits for its retry: a restore stops
    // it like a running one, so its program never starts again and its type
    // is free at once for the tasks of the restored store.
    //
    // The retry is due its back-off after the first attempt failed. A loaded
    // machine that holds the test up past that lets the retry run before the
    // restore, which proves nothing about the restore: such a round is made
    // again with twice the back-off. Every check holds for every round that
    // restored in time.
    void restoreStopsARunWaitingForItsRetry()
    {
        QFETCH(bool, backupHoldsTheRun);
        static constexpr int kFirstBackoffSec = 3;
        static constexpr int kRounds = 4;
        int backoffSec = kFirstBackoffSec;
        for (int round = 1;; ++round) {
            bool restoredInTime = false;
            restoreWhileTheRetryWaits(backupHoldsTheRun, backoffSec, &restoredInTime);
            if (QTest::currentTestFailed() || restoredInTime)
                return;
            QVERIFY2(round < kRounds, "every restore came after the retry was due");
            qInfo("the restore came after the retry was due; again with a back-off of %d s", backoffSec * 2);
            backoffSec *= 2;
        }
    }

    // One round of the above. *restoredInTime: the restore was answered
    // before the retry could be due, so the checks after it were made.
    void restoreWhileTheRetryWaits(bool backupHoldsTheRun, int backoffSec, bool *restoredInTime)
    {
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        const QString backup = service.dir() + "/backup.db";
        if (!backupHoldsTheRun)
            QCOMPARE(client.data("database.backup", {{"backupPath", backup}}).value("backupPath").toString(), backup);

        const QString attempts = service.dir() + "/attempts.jsonl";
        QJsonObject t = task("retries", QStringLiteral(ENGINE_HELPER),
                             {{"helper", QJsonObject{{"record", attempts}, {"exitCode", 1}}}});
        t.insert("policyRetryCount", 1);
        t.insert("policyRetryBackoffSec", backoffSec);
        const QString taskId = create(client, t);
        // The first attempt fails after the trigger is sent, so the retry is
        // due no sooner than the back-off from here.
        QElapsedTimer sinceTrigger;
        sinceTrigger.start();
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        auto retryScheduled = [&]() {
            for (const QJsonValue &v : client.data("taskrun.logs", {{"runId", runId}}).value("logs").toArray())
                if (v.toObject().value("message").toString().startsWith("Scheduling retry 1/1"))
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(retryScheduled(), kRunWaitMs);
        // ...and no later than the back-off from here.
        const qint64 dueByMs = sinceTrigger.elapsed() + backoffSec * 1000LL;
        if (backupHoldsTheRun)
            QCOMPARE(client.data("database.backup", {{"backupPath", backup}}).value("backupPath").toString(), backup);
        QCOMPARE(client.data("database.restore", {{"backupPath", backup}}).value("backupPath").toString(), backup);
        if (sinceTrigger.elapsed() >= backoffSec * 1000LL)
            return;
        *restoredInTime = true;

        if (backupHoldsTheRun) {
            const QJsonObject stopped = run(client, runId, taskId);
            QCOMPARE(stopped.value("status").toString(), QString("cancelled"));
            QCOMPARE(stopped.value("errorMessage").toString(), QString("stopped for a database restore"));
        }
        // The stopped run no longer holds its type: a task of that type in
        // the restored store starts at once instead of queueing behind it.
        const QString other = create(client, task("after the restore", service.writeScript("next.sh", "exit 0")));
        const QJsonObject trigger = client.data("task.trigger", {{"taskId", other}});
        QVERIFY2(!trigger.value("runId").toString().isEmpty(), QJsonDocument(trigger).toJson().constData());
        QTRY_COMPARE_WITH_TIMEOUT(lastRun(client, other).value("status").toString(), QString("success"), kRunWaitMs);

        // Past the time the retry was due, its program has not run again.
        QTest::qWait(int(qMax<qint64>(0, dueByMs - sinceTrigger.elapsed())) + 1000);
        QCOMPARE(fileBytes(attempts).count('\n'), 1);
        QVERIFY(!logText(service).contains("not found in database"));
    }

    // The number of starts the stand-in program recorded.
    static int startsRecorded(const QString &recordFile) { return int(fileBytes(recordFile).count('\n')); }

    static bool runLogHas(KestrineClient &client, const QString &runId, const QString &start)
    {
        for (const QJsonValue &v : client.data("taskrun.logs", {{"runId", runId}}).value("logs").toArray())
            if (v.toObject().value("message").toString().startsWith(start))
                return true;
        return false;
    }

    // Creates task, first in a new group of its type when groupName is not
    // empty (*groupId says which); the task's id, empty when either failed.
    static QString createInGroup(KestrineClient &client, QJsonObject task, const QString &groupName, QString *groupId)
    {
        if (!groupName.isEmpty()) {
            *groupId = client.data("group.create", {{"group", QJsonObject{{"name", groupName}, {"color", "#224466"},
                                                                         {"taskType", "task_type.test"}}}})
                           .value("groupId").toString();
            if (groupId->isEmpty())
                return {};
            task.insert("groupId", *groupId);
        }
        return create(client, task);
    }

    // A task whose program fails again and again, with many retries left.
    static QJsonObject failingTask(const QString &recordFile, int sleepMs, int retries, int backoffSec)
    {
        QJsonObject t = task("fails", QStringLiteral(ENGINE_HELPER),
                             {{"helper", QJsonObject{{"record", recordFile}, {"exitCode", 1}, {"sleepMs", sleepMs}}}});
        t.insert("enabled", true);
        t.insert("policyRetryCount", retries);
        t.insert("policyRetryBackoffSec", backoffSec);
        return t;
    }

    // Triggers a task made by failingTask() with the given retries and waits
    // until its run waits for the first of them; *runId says which run.
    static void triggerUntilFirstRetry(KestrineClient &client, const QString &taskId, int retries, QString *runId)
    {
        *runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId->isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(runLogHas(client, *runId, QStringLiteral("Scheduling retry 1/%1").arg(retries)),
                                 kRunWaitMs);
    }

    // The run of a task made by failingTask() ends as it would have: failed
    // once all its retries failed, its program started once and once per
    // retry (recorded in recordFile).
    static void expectFailedAfterAllRetries(KestrineClient &client, const QString &runId, const QString &taskId,
                                            const QString &recordFile, int retries)
    {
        QTRY_VERIFY_WITH_TIMEOUT(ended(run(client, runId, taskId)), kRunWaitMs);
        const QJsonObject ran = run(client, runId, taskId);
        QCOMPARE(ran.value("status").toString(), QString("failed"));
        QCOMPARE(ran.value("errorMessage").toString(), QStringLiteral("Failed after %1 retries").arg(retries));
        QCOMPARE(startsRecorded(recordFile), retries + 1);
    }

    void deletedTaskIsNotStartedAgain_data()
    {
        QTest::addColumn<int>("sleepMs"); // how long each attempt runs before it fails
        QTest::addColumn<int>("backoffSec");
        QTest::addColumn<bool>("waitingForRetry"); // when the delete comes
        QTest::addColumn<bool>("byGroup");         // group.deleteAllTasks, else task.delete
        QTest::newRow("retried at once, program running") << 200 << 0 << false << false;
        QTest::newRow("waiting a minute for its retry") << 0 << 60 << true << false;
        QTest::newRow("waiting, deleted with its group's tasks") << 0 << 60 << true << true;
    }

    // Deleting a task ends its retries: a run waiting for one ends at once as
    // cancelled and says why in the audit trail, which outlives the task; a
    // running program goes on to its end and is not started again. Either
    // way the type is free afterwards, and nothing complains of runs missing
    // from the store.
    void deletedTaskIsNotStartedAgain()
    {
        QFETCH(int, sleepMs);
        QFETCH(int, backoffSec);
        QFETCH(bool, waitingForRetry);
        QFETCH(bool, byGroup);
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        const QString starts = service.dir() + "/starts.jsonl";
        QString groupId;
        const QString taskId =
            createInGroup(client, failingTask(starts, sleepMs, 50, backoffSec), byGroup ? "doomed" : "", &groupId);
        QVERIFY(!taskId.isEmpty());
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        if (waitingForRetry)
            QTRY_VERIFY_WITH_TIMEOUT(runLogHas(client, runId, "Scheduling retry 1/50"), kRunWaitMs);
        else
            QTRY_VERIFY_WITH_TIMEOUT(startsRecorded(starts) >= 3, kRunWaitMs);

        if (byGroup)
            QCOMPARE(client.data("group.deleteAllTasks", {{"groupId", groupId}}).value("count").toInt(), 1);
        else
            QVERIFY(client.data("task.delete", {{"taskId", taskId}}).value("success").toBool());
        QCOMPARE(client.request("task.get", {{"taskId", taskId}}).value("error").toObject().value("code").toString(),
                 QString("TASK_NOT_FOUND"));

        // The attempt under way, if any, ends by itself; then nothing starts.
        QTRY_VERIFY_WITH_TIMEOUT(!programOfRunAlive(runId), kRunWaitMs);
        const int started = startsRecorded(starts);
        QTest::qWait(3000);
        QCOMPARE(startsRecorded(starts), started);
        QVERIFY(!programOfRunAlive(runId));
        if (waitingForRetry)
            QCOMPARE(started, 1);

        if (waitingForRetry) {
            const QString reason = "Cancelled: the task was deleted";
            const QJsonObject row = audit(client, taskId).value("task_run.cancelled");
            QCOMPARE(row.value("message").toString(), QString("Task run failed: runId=%1, error=%2").arg(runId, reason));
            QCOMPARE(row.value("detailsJson").toObject().value("error").toString(), reason);
        }
        if (!byGroup)
            QCOMPARE(audit(client, taskId).value("task.deleted").value("result").toBool(), true);

        // The run no longer holds its type.
        const QString other = create(client, task("after the delete", service.writeScript("next.sh", "exit 0")));
        const QJsonObject trigger = client.data("task.trigger", {{"taskId", other}});
        QVERIFY2(!trigger.value("runId").toString().isEmpty(), QJsonDocument(trigger).toJson().constData());
        QTRY_COMPARE_WITH_TIMEOUT(lastRun(client, other).value("status").toString(), QString("success"), kRunWaitMs);

        const QByteArray log = logText(service);
        QVERIFY(!log.contains("not found in database"));
        QVERIFY(!log.contains("Failed to insert task run log"));
        QVERIFY(!log.contains("Failed to update task run"));
    }

    // The store refuses (or takes again) every delete of a task, as a store
    // that fails the statement would; the service keeps running meanwhile.
    static void setDeletesRefused(const KestrineProcess &service, bool refused)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "direct");
            db.setDatabaseName(service.databasePath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            const QString statement = refused ? "CREATE TRIGGER refuse_task_delete BEFORE DELETE ON tasks "
                                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"
                                              : "DROP TRIGGER refuse_task_delete";
            QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase("direct");
    }

    void refusedDeleteLeavesTheWaitingRun_data()
    {
        QTest::addColumn<bool>("byGroup"); // group.deleteAllTasks, else task.delete
        QTest::newRow("task.delete") << false;
        QTest::newRow("group.deleteAllTasks") << true;
    }

    // A delete the store refuses ends nothing: the run waiting for its retry
    // gets it and ends as it would have, and neither its record nor the
    // audit trail says the task was deleted. Once the store takes deletes
    // again, the same task goes.
    void refusedDeleteLeavesTheWaitingRun()
    {
        QFETCH(bool, byGroup);
        static constexpr int kBackoffSec = 5; // the delete comes while the retry waits
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        const QString starts = service.dir() + "/starts.jsonl";
        QString groupId;
        const QString taskId =
            createInGroup(client, failingTask(starts, 0, 1, kBackoffSec), byGroup ? "kept" : "", &groupId);
        QVERIFY(!taskId.isEmpty());
        QString runId;
        triggerUntilFirstRetry(client, taskId, 1, &runId);
        if (QTest::currentTestFailed())
            return;

        setDeletesRefused(service, true);
        if (QTest::currentTestFailed())
            return;
        if (byGroup) {
            QVERIFY(client.data("group.deleteAllTasks", {{"groupId", groupId}}).value("success").toBool());
        } else {
            QCOMPARE(client.request("task.delete", {{"taskId", taskId}}).value("error").toObject().value("code").toString(),
                     QString("DATABASE_ERROR"));
            QCOMPARE(audit(client, taskId).value("task.deleted").value("result").toBool(), false);
        }
        QCOMPARE(client.data("task.get", {{"taskId", taskId}}).value("task").toObject().value("id").toString(), taskId);

        expectFailedAfterAllRetries(client, runId, taskId, starts, 1);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!runLogHas(client, runId, "Cancelled: the task was deleted"));
        const QMap<QString, QJsonObject> rows = audit(client, taskId);
        QVERIFY(!rows.contains("task_run.cancelled"));
        QCOMPARE(rows.value("task_run.failed").value("detailsJson").toObject().value("runId").toString(), runId);

        setDeletesRefused(service, false);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(client.data("task.delete", {{"taskId", taskId}}).value("success").toBool());
        QCOMPARE(client.request("task.get", {{"taskId", taskId}}).value("error").toObject().value("code").toString(),
                 QString("TASK_NOT_FOUND"));
    }

    void deletedTasksRunEndIsAudited_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("action");
        QTest::newRow("exit 0") << 0 << "task_run";
        QTest::newRow("exit 3") << 3 << "task_run.failed";
    }

    // A task deleted while its program runs takes the run's record with it,
    // but the audit trail outlives both: the run's end gets the same entry
    // as the run of a task that is still there, with the task's type and
    // name as the run started it.
    void deletedTasksRunEndIsAudited()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, action);
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        // Each program runs until its own file appears beside it.
        const auto make = [&](const QString &name) {
            const QString program = service.writeScript(
                name + ".sh", QString("cd '%1'\nwhile [ ! -e %2.go ]; do sleep 0.05; done\nexit %3")
                                  .arg(service.dir(), name)
                                  .arg(exitCode)
                                  .toUtf8());
            QJsonObject t = task(name, program);
            t.insert("policyRetryCount", 0);
            return create(client, t);
        };
        const auto releaseRun = [&](const QString &name) {
            QFile go(service.dir() + "/" + name + ".go");
            QVERIFY(go.open(QIODevice::WriteOnly));
        };

        // The run of a task that stays, for the entry every run's end gets.
        const QString kept = make("kept");
        QVERIFY(!kept.isEmpty());
        const QString keptRun = client.data("task.trigger", {{"taskId", kept}}).value("runId").toString();
        QVERIFY(!keptRun.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(programOfRunAlive(keptRun), kRunWaitMs);
        releaseRun("kept");
        QTRY_VERIFY_WITH_TIMEOUT(audit(client, kept).contains(action), kRunWaitMs);

        const QString doomed = make("doomed");
        QVERIFY(!doomed.isEmpty());
        const QString doomedRun = client.data("task.trigger", {{"taskId", doomed}}).value("runId").toString();
        QVERIFY(!doomedRun.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(programOfRunAlive(doomedRun), kRunWaitMs);
        QVERIFY(client.data("task.delete", {{"taskId", doomed}}).value("success").toBool());
        QVERIFY(programOfRunAlive(doomedRun));
        releaseRun("doomed");

        QTRY_VERIFY_WITH_TIMEOUT(audit(client, doomed).contains(action), kRunWaitMs);
        const QJsonObject expected = audit(client, kept).value(action);
        const QJsonObject ended = audit(client, doomed).value(action);
        QCOMPARE(ended.value("entityName").toString(), QString("doomed"));
        QCOMPARE(ended.value("taskType").toString(), QString("task_type.test"));
        QCOMPARE(ended.value("taskType"), expected.value("taskType"));
        QCOMPARE(ended.value("operator"), expected.value("operator"));
        QCOMPARE(ended.value("result"), expected.value("result"));
        QCOMPARE(ended.value("message").toString(), expected.value("message").toString().replace(keptRun, doomedRun));
        QJsonObject details = expected.value("detailsJson").toObject();
        QCOMPARE(details.value("runId").toString(), keptRun);
        QCOMPARE(details.value("exitCode").toInt(), exitCode);
        details.insert("runId", doomedRun);
        QCOMPARE(ended.value("detailsJson").toObject(), details);
        QVERIFY(client.data("taskrun.list", {{"taskId", doomed}}).value("runs").toArray().isEmpty());
        QVERIFY(!logText(service).contains("not found in database"));
    }

    // Switching a task off stops only its schedule: its run in flight goes
    // on, retries included, and ends as it would have.
    void disabledTaskKeepsItsRunInFlight()
    {
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        const QString starts = service.dir() + "/starts.jsonl";
        const QString taskId = create(client, failingTask(starts, 0, 2, 1));
        QString runId;
        triggerUntilFirstRetry(client, taskId, 2, &runId);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(client.data("task.disable", {{"taskId", taskId}}).value("success").toBool());
        QCOMPARE(client.data("task.get", {{"taskId", taskId}}).value("task").toObject().value("enabled").toBool(), false);

        expectFailedAfterAllRetries(client, runId, taskId, starts, 2);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(runLogHas(client, runId, "Scheduling retry 2/2"));
    }

    // A restore stops the running program; a trigger queued behind it does
    // not start while the store is being replaced but right after, in the
    // restored store, and the stopped run says why there as well.
    void restoreStopsRunsAndStartsWaitUntilItEnds()
    {
        KestrineProcess service;
        KestrineClient client;
        const QString program = waitingProgram(service, "task.sh", 0);
        const QString next = service.writeScript("next.sh", "exit 0");
        QVERIFY(service.start(&client));

        const QString first = create(client, task("recording", program));
        const QString queued = create(client, task("waits its turn", next));
        const QString runId = client.data("task.trigger", {{"taskId", first}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(run(client, runId, first).value("status").toString(), QString("running"), kRunWaitMs);
        QVERIFY(client.data("task.trigger", {{"taskId", queued}}).value("queued").toBool());

        const QString backup = service.dir() + "/backup.db";
        QCOMPARE(client.data("database.backup", {{"backupPath", backup}}).value("backupPath").toString(), backup);
        QCOMPARE(client.data("database.restore", {{"backupPath", backup}}).value("backupPath").toString(), backup);

        const QJsonObject stopped = run(client, runId, first);
        QCOMPARE(stopped.value("status").toString(), QString("cancelled"));
        QCOMPARE(stopped.value("errorMessage").toString(), QString("stopped for a database restore"));
        QVERIFY(!stopped.value("endAt").toString().isEmpty());
        QVERIFY(!programOfRunAlive(runId));
        bool logged = false;
        for (const QJsonValue &v : client.data("taskrun.logs", {{"runId", runId}}).value("logs").toArray())
            logged = logged || v.toObject().value("message").toString() == "stopped for a database restore";
        QVERIFY(logged);

        // The queued trigger ran after the restore, so its run is in the
        // restored store and started no earlier than the stopped run ended.
        QTRY_COMPARE_WITH_TIMEOUT(lastRun(client, queued).value("status").toString(), QString("success"), kRunWaitMs);
        const QDateTime startedAt = QDateTime::fromString(lastRun(client, queued).value("startAt").toString(), Qt::ISODate);
        const QDateTime stoppedAt = QDateTime::fromString(stopped.value("endAt").toString(), Qt::ISODate);
        QVERIFY(startedAt.isValid() && stoppedAt.isValid());
        QVERIFY2(startedAt >= stoppedAt, qPrintable(startedAt.toString(Qt::ISODate) + " < " + stoppedAt.toString(Qt::ISODate)));
    }
};

QTEST_GUILESS_MAIN(TestKestrineRunEnds)
#include "tst_kestrine_run_ends.moc"
