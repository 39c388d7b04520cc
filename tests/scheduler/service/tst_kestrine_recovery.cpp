// The Kestrine program started again after it was killed in the middle of
// runs: the runs it left pending or running end as failed, with what became
// of their programs, instead of showing as running for ever.

#include "support/KestrineProcess.h"

#include "platform/system/MCsProcessList.h"

#include <QDateTime>
#include <QJsonArray>
#include <QtTest>

#include <csignal>

namespace {

// Upper bound for each polled wait; a wait ends as soon as its condition holds.
constexpr int kRunWaitMs = 60000;
// The staying program must still be in its loop when it is checked after the restart, so this
// ceiling has to outlast the kill and the second start.
constexpr int kCeilingTenths = 1200; // a program waits for its file at most 120 s
// Compared as a prefix only: the run's message may go on with what became of the program, such as
// its PID.
const char kInterrupted[] = "The service stopped during the run";

} // namespace

// One KestrineProcess is started three times over the same store, each time with a fresh client,
// so every later start meets the runs that the one before it left.
class TestKestrineRecovery : public QObject
{
    Q_OBJECT

private:
    // The start lies a year ahead, so a run comes only from task.trigger.
    static QJsonObject taskJson(const QString &name, const QString &program, const QString &type,
                                const QString &groupId, const QJsonObject &extraParams = QJsonObject())
    {
        QJsonObject params{{"startRecordingOn",
                            QJsonObject{{"mode", "SpecifiedTime"},
                                        {"specifiedDateTime", QDateTime::currentDateTime().addYears(1).toString(Qt::ISODate)}}}};
        // insert() replaces an existing key, so an extra "startRecordingOn" would win over the
        // default.
        for (auto it = extraParams.begin(); it != extraParams.end(); ++it)
            params.insert(it.key(), it.value());
        return QJsonObject{{"name", name},       {"programName", "tests"}, {"targetProgram", program},
                           {"type", type},       {"enabled", true},        {"groupId", groupId},
                           {"paramsJson", params}};
    }

    // A program that notes its process id, then waits for a file.
    static QByteArray waitingBody(const QString &dir, const QString &file)
    {
        // The quotes close around $4 so that the shell expands it: task T writes its id to
        // dir/T.pid. This comes before the loop, so a filled pid file means that the program is
        // up. The loop also leaves exit status 0, whether the file appeared or the ceiling was
        // reached.
        return "echo $$ > '" + dir.toUtf8() + "/'\"$4\".pid\n"
               "i=0; while [ ! -e '" + file.toUtf8() + "' ] && [ $i -lt " + QByteArray::number(kCeilingTenths)
               + " ]; do sleep 0.1; i=$((i+1)); done";
    }

    // Gives 0 while the file is missing, and also while it is still empty, because the shell
    // creates it before echo writes. Callers therefore wait for a value above 0.
    static qint64 pidOf(const QString &dir, const QString &taskId)
    {
        QFile f(dir + "/" + taskId + ".pid");
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
    }

    // An empty object when the task has no run yet; its status then reads as an empty string, so a
    // polled comparison simply goes on.
    static QJsonObject lastRun(KestrineClient &client, const QString &taskId)
    {
        const QJsonArray runs = client.data("taskrun.list", {{"taskId", taskId}, {"limit", 1}}).value("runs").toArray();
        return runs.isEmpty() ? QJsonObject() : runs.first().toObject();
    }

    static bool touch(const QString &path)
    {
        QFile f(path);
        const bool ok = f.open(QIODevice::WriteOnly);
        f.close();
        return ok;
    }

private slots:
    // No program a service of this test started is left running once that
    // service is gone (a killed service leaves its programs orphaned).
    void cleanup()
    {
        // Qt Test calls this after a failed test too, once the test's local KestrineProcess has
        // been destroyed.
        const QStringList left = KestrineProcess::leftPrograms();
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    }

    void runsLeftByAKilledServiceEndAsFailed()
    {
        KestrineProcess service;
        KestrineClient client;
        const QString stayFile = service.dir() + "/release-stay";
        const QString endFile = service.dir() + "/release-end";
        const QString stays = service.writeScript("stays.sh", waitingBody(service.dir(), stayFile));
        const QString ends = service.writeScript("ends.sh", waitingBody(service.dir(), endFile));
        QVERIFY(service.start(&client));

        const QString group = client.data("group.create", {{"group", QJsonObject{{"name", "recovery"}, {"color", "#224466"},
                                                                                 {"taskType", "task_type.test"}}}})
                                  .value("groupId")
                                  .toString();
        QVERIFY(!group.isEmpty());
        // One run per type, so all three are in flight at once: a program that
        // outlives the service, one that ends while the service is down, and
        // a run still waiting before its start.
        const QString staying = client.data("task.create", {{"task", taskJson("stays", stays, "task_type.test", group)}})
                                    .value("taskId").toString();
        const QString ending = client.data("task.create", {{"task", taskJson("ends", ends, "task_type.audio_record", group)}})
                                   .value("taskId").toString();
        // The 600 s sleep is far longer than the waits of this test, so this run stays pending and
        // its program never writes a pid file.
        const QString waiting =
            client.data("task.create", {{"task", taskJson("waits", ends, "task_type.screen_record", group,
                                                          {{"actionBeforeAutoStart", QJsonObject{{"sleepAfterSeconds", 600}}}})}})
                .value("taskId").toString();
        for (const QString &id : {staying, ending, waiting}) {
            QVERIFY(!id.isEmpty());
            // A trigger that has to queue returns no run id, so a filled one shows that the run
            // was really created.
            QVERIFY(!client.data("task.trigger", {{"taskId", id}}).value("runId").toString().isEmpty());
        }
        // The pid file comes from the program and the status from the service, so both are
        // awaited: killing the service earlier could leave a run stored as pending.
        QTRY_VERIFY_WITH_TIMEOUT(pidOf(service.dir(), staying) > 0 && pidOf(service.dir(), ending) > 0, kRunWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(lastRun(client, staying).value("status").toString(), QString("running"), kRunWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(lastRun(client, ending).value("status").toString(), QString("running"), kRunWaitMs);
        QCOMPARE(lastRun(client, waiting).value("status").toString(), QString("pending"));
        // Two, not three: the pending run does not count as running.
        QCOMPARE(client.data("group.stats", {{"groupId", group}}).value("stats").toObject().value("runningTasks").toInt(), 2);
        const QString runStaying = lastRun(client, staying).value("runId").toString();

        // SIGKILL cannot be caught, so the service has no chance to end its runs: two stay stored
        // as running and one as pending.
        client.close();
        ::kill(static_cast<pid_t>(service.process().processId()), SIGKILL);
        QVERIFY(service.process().waitForFinished(10000));
        const qint64 stayingPid = pidOf(service.dir(), staying);
        const qint64 endingPid = pidOf(service.dir(), ending);
        // Released only after the service is gone, so nobody records this program's exit, and
        // awaited before the restart, so the new service finds its process dead.
        QVERIFY(touch(endFile));
        QTRY_VERIFY_WITH_TIMEOUT(!MCsProcessList::isAlive(endingPid), kRunWaitMs);
        QVERIFY(MCsProcessList::isAlive(stayingPid));

        KestrineClient again;
        QVERIFY(service.start(&again));

        // Compared without polling: the old runs must already be ended when the restarted service
        // answers these requests.
        for (const QString &id : {staying, ending, waiting}) {
            const QJsonObject run = lastRun(again, id);
            QCOMPARE(run.value("status").toString(), QString("failed"));
            QVERIFY2(run.value("errorMessage").toString().startsWith(kInterrupted),
                     qPrintable(run.value("errorMessage").toString()));
            QVERIFY(!run.value("endAt").toString().isEmpty());
            const QJsonObject task = again.data("task.get", {{"taskId", id}}).value("task").toObject();
            QVERIFY2(task.value("lastRunStatus").toString().startsWith(QString("failed - ") + kInterrupted),
                     qPrintable(task.value("lastRunStatus").toString()));
        }
        // The program that outlived the service is named; the others are not.
        QVERIFY(lastRun(again, staying).value("errorMessage").toString().contains(QString("PID %1").arg(stayingPid)));
        // This program had a process id too, but it ended before the restart.
        QVERIFY(!lastRun(again, ending).value("errorMessage").toString().contains("PID"));
        QVERIFY(!lastRun(again, waiting).value("errorMessage").toString().contains("PID"));
        QJsonObject note;
        for (const QJsonValue &v : again.data("taskrun.logs", {{"runId", runStaying}}).value("logs").toArray()) {
            if (v.toObject().value("message").toString().startsWith(kInterrupted))
                note = v.toObject();
        }
        QCOMPARE(note.value("level").toString(), QString("error"));
        QCOMPARE(note.value("payloadJson").toObject().value("programAlive").toBool(), true);
        // toInteger() gives a qint64, the type of stayingPid, as QCOMPARE needs.
        QCOMPARE(note.value("payloadJson").toObject().value("processId").toInteger(), stayingPid);
        // Zero although the staying program is still alive: the count follows the runs, not the
        // processes.
        QCOMPARE(again.data("group.stats", {{"groupId", group}}).value("stats").toObject().value("runningTasks").toInt(), 0);

        int failedAudits = 0;
        for (const QJsonValue &v : again.data("audit.list", {{"ascending", true}, {"limit", 1000}}).value("logs").toArray())
            failedAudits += v.toObject().value("action").toString() == "task_run.failed" ? 1 : 0;
        // One for each interrupted run, so none was ended twice.
        QCOMPARE(failedAudits, 3);

        // The service leaves the program alone; its type is free for new runs.
        QVERIFY(MCsProcessList::isAlive(stayingPid));
        // The file stays in place, so the next run of the same script skips its loop and succeeds
        // at once.
        QVERIFY(touch(stayFile));
        QTRY_VERIFY_WITH_TIMEOUT(!MCsProcessList::isAlive(stayingPid), kRunWaitMs);
        const QString next = again.data("task.trigger", {{"taskId", staying}}).value("runId").toString();
        QVERIFY(!next.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(lastRun(again, staying).value("status").toString(), QString("success"), kRunWaitMs);

        // A second start finds nothing left to end.
        again.close();
        service.kill();
        KestrineClient third;
        QVERIFY(service.start(&third));
        // The same run id and status show that the third start neither added a run nor turned the
        // finished one into a failure.
        QCOMPARE(lastRun(third, staying).value("runId").toString(), next);
        QCOMPARE(lastRun(third, staying).value("status").toString(), QString("success"));
    }
};

QTEST_GUILESS_MAIN(TestKestrineRecovery)
#include "tst_kestrine_recovery.moc"
