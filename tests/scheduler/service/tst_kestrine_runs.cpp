// Tasks that the Kestrine program runs by itself: a daily task due in a few
// seconds, a failing program, a trigger queued behind a live run, and the
// restart after the program was killed.

#include "support/KestrineProcess.h"

#include <QJsonArray>
#include <QtTest>

#include <csignal>

class TestKestrineRuns : public QObject
{
    Q_OBJECT

private:
    static constexpr int kRunWaitMs = 30000;

    // A daily time half a day away (plus minutes), so that no test run comes
    // near it: a fixed time would, once a day, pass while the test runs and
    // change the next run or fire the task in the middle of the test.
    static QTime farFromNow(int minutes = 0)
    {
        const QTime now = QTime::currentTime();
        return QTime(now.hour(), now.minute()).addSecs(12 * 3600 + minutes * 60);
    }

    static QJsonObject dailyTask(const QString &name, const QString &program, const QTime &at)
    {
        return QJsonObject{{"name", name},
                           {"programName", "tests"},
                           {"targetProgram", program},
                           {"type", "task_type.test"},
                           {"enabled", true},
                           {"policyConcurrency", "queue"},
                           {"paramsJson", QJsonObject{{"startRecordingOn",
                                                       QJsonObject{{"mode", "EveryDay"},
                                                                   {"dailyTime", at.toString("HH:mm:ss")}}}}}};
    }

    static QJsonArray auditFor(KestrineClient &client, const QString &taskId)
    {
        QJsonArray out;
        for (const QJsonValue &v : client.data("audit.list", {{"ascending", true}, {"limit", 1000}}).value("logs").toArray())
            if (v.toObject().value("entityId").toString() == taskId)
                out.append(v);
        return out;
    }

    static QStringList actions(const QJsonArray &entries)
    {
        QStringList list;
        for (const QJsonValue &v : entries)
            list << v.toObject().value("action").toString();
        return list;
    }

    static QString lastStatus(KestrineClient &client, const QString &taskId)
    {
        const QJsonArray runs = client.data("taskrun.list", {{"taskId", taskId}, {"limit", 1}}).value("runs").toArray();
        return runs.isEmpty() ? QString() : runs.first().toObject().value("status").toString();
    }

private slots:
    // No program a service of this test started is left running once that
    // service is gone (a killed service leaves its programs orphaned).
    void cleanup()
    {
        const QStringList left = KestrineProcess::leftPrograms();
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    }

    void dailyTaskRunsAndIsAudited_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("endAction");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("success") << QByteArray("exit 0") << "success" << "task_run" << 0;
        QTest::newRow("failure") << QByteArray("exit 3") << "failed" << "task_run.failed" << 3;
    }

    void dailyTaskRunsAndIsAudited()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, status);
        QFETCH(QString, endAction);
        QFETCH(int, exitCode);

        KestrineProcess service;
        KestrineClient client;
        const QString program = service.writeScript("task.sh", script);
        QVERIFY(service.start(&client));

        // Due a few seconds from now. A busy machine may take longer than
        // that to create the task, and then its time has passed and the next
        // run is tomorrow: such a task is deleted and made again with more
        // time ahead. Close to midnight a time ahead would be tomorrow.
        QTime due;
        QString taskId;
        for (int aheadSec = 4; taskId.isEmpty() && aheadSec <= 64; aheadSec *= 2) {
            due = QTime::currentTime().addSecs(aheadSec);
            if (due < QTime(0, 2, 10))
                QSKIP("too close to midnight for a daily time a little ahead");
            const QString id =
                client.data("task.create", {{"task", dailyTask("daily", program, due)}}).value("taskId").toString();
            QVERIFY(!id.isEmpty());
            const QDateTime next = QDateTime::fromString(
                client.data("task.get", {{"taskId", id}}).value("task").toObject().value("nextRunAt").toString(),
                Qt::ISODate);
            if (next.isValid() && next.toLocalTime().date() == QDate::currentDate())
                taskId = id;
            else
                QVERIFY(client.request("task.delete", {{"taskId", id}}).value("ok").toBool());
        }
        QVERIFY2(!taskId.isEmpty(), "the daily time had always passed before the task was made");

        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(client, taskId), status, kRunWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(actions(auditFor(client, taskId)).contains(endAction), kRunWaitMs);

        const QJsonArray audit = auditFor(client, taskId);
        QCOMPARE(actions(audit).mid(0, 2), (QStringList{"task.created", "task_run.started"}));
        for (const QJsonValue &v : audit) {
            const QJsonObject e = v.toObject();
            if (e.value("action").toString() == endAction) {
                QCOMPARE(e.value("result").toBool(), exitCode == 0);
                QCOMPARE(e.value("detailsJson").toObject().value("exitCode").toInt(), exitCode);
            }
        }
        const QJsonObject run =
            client.data("taskrun.list", {{"taskId", taskId}}).value("runs").toArray().first().toObject();
        QCOMPARE(run.value("exitCode").toInt(), exitCode);
        // The next run is tomorrow at the same time.
        const QJsonObject task = client.data("task.get", {{"taskId", taskId}}).value("task").toObject();
        QCOMPARE(QDateTime::fromString(task.value("nextRunAt").toString(), Qt::ISODate).time(), QTime(due.hour(), due.minute(), due.second()));
    }

    // A run a trigger starts at once is audited as it starts, as a queued
    // trigger's run and a scheduled run are: once, with its run id.
    void triggerStartedAtOnceIsAudited_data()
    {
        QTest::addColumn<QString>("cmd");
        QTest::newRow("task.trigger") << "task.trigger";
        QTest::newRow("group.triggerAllTasks") << "group.triggerAllTasks";
    }

    void triggerStartedAtOnceIsAudited()
    {
        QFETCH(QString, cmd);
        KestrineProcess service;
        KestrineClient client;
        const QString quick = service.writeScript("quick.sh", "exit 0");
        QVERIFY(service.start(&client));
        const QString groupId =
            client.data("group.create", {{"group", QJsonObject{{"name", "g"}, {"color", "#112233"}, {"taskType", "task_type.test"}}}})
                .value("groupId")
                .toString();
        QVERIFY(!groupId.isEmpty());
        QJsonObject task = dailyTask("at once", quick, farFromNow());
        task.insert("groupId", groupId);
        const QString taskId = client.data("task.create", {{"task", task}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());

        const QJsonObject reply = cmd == "task.trigger" ? client.data(cmd, {{"taskId", taskId}})
                                                        : client.data(cmd, {{"groupId", groupId}});
        const QString runId = cmd == "task.trigger" ? reply.value("runId").toString()
                                                    : reply.value("runIds").toArray().first().toString();
        QVERIFY2(!runId.isEmpty(), qPrintable(compact(reply)));
        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(client, taskId), QString("success"), kRunWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(endRecorded(client, taskId, runId), kRunWaitMs);
        QStringList startedRuns;
        for (const QJsonValue &v : auditFor(client, taskId)) {
            const QJsonObject entry = v.toObject();
            if (entry.value("action").toString() != "task_run.started")
                continue;
            QVERIFY(entry.value("result").toBool());
            startedRuns << entry.value("detailsJson").toObject().value("runId").toString();
        }
        QCOMPARE(startedRuns, QStringList{runId});
        QVERIFY(service.stop(client));
    }

    void queuedTriggerSucceedsAndIsAuditedWhenItStarts()
    {
        KestrineProcess service;
        KestrineClient client;
        const QString slow = service.writeScript("slow.sh", "sleep 2; exit 0");
        const QString quick = service.writeScript("quick.sh", "exit 0");
        QVERIFY(service.start(&client));

        const QTime later = farFromNow();
        const QString first = client.data("task.create", {{"task", dailyTask("slow", slow, later)}}).value("taskId").toString();
        const QString second = client.data("task.create", {{"task", dailyTask("quick", quick, later)}}).value("taskId").toString();

        const QJsonObject started = client.data("task.trigger", {{"taskId", first}});
        QVERIFY(!started.value("runId").toString().isEmpty());
        // Same type while the first still runs: it waits its turn.
        const QJsonObject reply = client.request("task.trigger", {{"taskId", second}});
        QVERIFY2(reply.value("ok").toBool(), QJsonDocument(reply).toJson().constData());
        QCOMPARE(reply.value("data").toObject().value("queued").toBool(), true);
        QCOMPARE(reply.value("data").toObject().value("runId").toString(), QString());

        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(client, second), QString("success"), kRunWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(actions(auditFor(client, second)).contains("task_run.started"), kRunWaitMs);
        for (const QJsonValue &v : auditFor(client, second)) {
            if (v.toObject().value("action").toString() == "task_run.started")
                QVERIFY(v.toObject().value("result").toBool());
        }
    }

    void killedServiceRestartsWithTasksAndNextRuns()
    {
        KestrineProcess service;
        KestrineClient client;
        const QString program = service.writeScript("noop.sh", "exit 0");
        QVERIFY(service.start(&client));

        QMap<QString, QString> nextRuns;
        for (int i = 0; i < 5; ++i) {
            const QString id = client.data("task.create", {{"task", dailyTask(QString("t%1").arg(i), program,
                                                                             farFromNow(15 * i))}})
                                   .value("taskId")
                                   .toString();
            QVERIFY(!id.isEmpty());
            nextRuns.insert(id, client.data("task.get", {{"taskId", id}}).value("task").toObject().value("nextRunAt").toString());
        }
        client.close();
        ::kill(static_cast<pid_t>(service.process().processId()), SIGKILL);
        QVERIFY(service.process().waitForFinished(10000));

        // A stale socket file is left behind; the new instance must still start.
        KestrineClient again;
        QVERIFY(service.start(&again));
        const QJsonArray tasks = again.data("task.list").value("tasks").toArray();
        QCOMPARE(tasks.size(), nextRuns.size());
        for (const QJsonValue &v : tasks) {
            const QJsonObject t = v.toObject();
            QVERIFY(nextRuns.contains(t.value("id").toString()));
            QVERIFY(!t.value("nextRunAt").toString().isEmpty());
            QCOMPARE(t.value("nextRunAt").toString(), nextRuns.value(t.value("id").toString()));
        }
    }
};

QTEST_GUILESS_MAIN(TestKestrineRuns)
#include "tst_kestrine_runs.moc"
