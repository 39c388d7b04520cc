// A read of the store that fails is answered as the failure it is, never as
// an empty list, a count of 0 or a "not found" that a client would take for
// a store that holds nothing (or not that record): DATABASE_ERROR with the
// driver's own text, and an export whose lines could not be read writes no
// file at all. A read that succeeds and finds nothing is an empty success
// (or the not-found of its command). The real Kestrine program on its real
// socket; the reads are made to fail by taking the table they read out of
// the store from a connection of the test's own.

#include "support/KestrineProcess.h"
#include "support/StoreStatement.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

constexpr int kRunWaitMs = 60000;
using StoreTest::execOnStore;

constexpr auto kType = "task_type.test";

// The payload a row names: what it reads ("none", "task", "run", "group",
// "ungrouped", "parent", "type", "taskType", "groupAndType", "parentAndType",
// "timeRange").
QJsonObject payloadOf(const QString &kind, const QString &taskId, const QString &runId, const QString &groupId)
{
    const QJsonObject byKind{
        {"none", QJsonObject()},
        {"task", QJsonObject{{"taskId", taskId}}},
        {"run", QJsonObject{{"runId", runId}}},
        {"group", QJsonObject{{"groupId", groupId}}},
        {"ungrouped", QJsonObject{{"groupId", "ungrouped"}}},
        {"parent", QJsonObject{{"parentId", groupId}}},
        {"type", QJsonObject{{"type", kType}}},
        {"taskType", QJsonObject{{"taskType", kType}}},
        {"groupAndType", QJsonObject{{"groupId", groupId}, {"taskType", kType}}},
        {"parentAndType", QJsonObject{{"parentId", groupId}, {"taskType", kType}}},
        {"timeRange", QJsonObject{{"runId", runId}, {"from", "2000-01-01T00:00:00"}, {"to", "2100-01-01T00:00:00"}}},
    };
    return byKind.value(kind).toObject();
}

QString makeGroup(KestrineClient &client, const QString &name, const QString &parentId = QString())
{
    QJsonObject group{{"name", name}, {"color", "#112233"}, {"taskType", kType}};
    if (!parentId.isEmpty())
        group.insert("parentId", parentId);
    return client.data("group.create", {{"group", group}}).value("groupId").toString();
}

// The member of data at path ("a.b"); with "#ids" after it, the ids of the
// objects of that list.
QJsonValue memberAt(const QJsonObject &data, const QString &path)
{
    const QStringList parts = path.split('#');
    QJsonValue value = data;
    for (const QString &key : parts.first().split('.'))
        value = value.toObject().value(key);
    if (parts.size() == 1)
        return value;
    QJsonArray ids;
    for (const QJsonValue &item : value.toArray())
        ids.append(item.toObject().value("id"));
    return ids;
}

// What a command could change, read from a connection of the test's own:
// each task (switch, group, name), each group (name, parent) and every run.
QStringList storeSnapshot(const QString &databasePath)
{
    QStringList rows;
    const QString failure = StoreTest::onStore(databasePath, [&rows](QSqlDatabase &db) {
        const QStringList queries{
            "SELECT 'task', id, name, enabled, IFNULL(group_id, '') FROM tasks ORDER BY id",
            "SELECT 'group', id, name, IFNULL(parent_id, '') FROM task_groups ORDER BY id",
            "SELECT 'run', run_id, task_id FROM task_runs ORDER BY run_id"};
        for (const QString &sql : queries) {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                rows << "read failed: " + q.lastError().text();
                continue;
            }
            while (q.next()) {
                QStringList fields;
                for (int i = 0; i < q.record().count(); ++i)
                    fields << q.value(i).toString();
                rows << fields.join('|');
            }
        }
        return QString();
    });
    if (!failure.isEmpty())
        rows << "open failed: " + failure;
    return rows;
}

// Empty when reply is the failed read of table: refused as DATABASE_ERROR in
// the driver's own words, which name the table it could not read; else what
// is wrong with it.
QString notAFailedReadOf(const QJsonObject &reply, const QString &table)
{
    const QString text = QJsonDocument(reply).toJson();
    if (reply.value("ok").toBool())
        return "answered as a success: " + text;
    const QJsonObject error = reply.value("error").toObject();
    if (error.value("code").toString() != "DATABASE_ERROR")
        return "not a DATABASE_ERROR: " + text;
    if (!error.value("message").toString().contains("no such table: " + table))
        return "the message does not name the table: " + text;
    return QString();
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
        QTest::newRow("taskrun.logsByTimeRange") << "task_run_logs" << "taskrun.logsByTimeRange" << "timeRange";
        QTest::newRow("audit.list") << "audit_logs" << "audit.list" << "none";
        QTest::newRow("task.list") << "tasks" << "task.list" << "none";
        QTest::newRow("task.list, the runs unreadable") << "task_runs" << "task.list" << "none";
        QTest::newRow("task.listByType") << "tasks" << "task.listByType" << "type";
        QTest::newRow("task.listByGroup") << "tasks" << "task.listByGroup" << "group";
        QTest::newRow("task.listByGroup, the runs unreadable") << "task_runs" << "task.listByGroup" << "group";
        QTest::newRow("task.listByGroupAndType") << "tasks" << "task.listByGroupAndType" << "groupAndType";
        QTest::newRow("task.get") << "tasks" << "task.get" << "task";
        QTest::newRow("task.get, the runs unreadable") << "task_runs" << "task.get" << "task";
        QTest::newRow("task.count") << "tasks" << "task.count" << "none";
        QTest::newRow("task.countByType") << "tasks" << "task.countByType" << "type";
        QTest::newRow("task.countByGroup") << "tasks" << "task.countByGroup" << "ungrouped";
        QTest::newRow("task.countByGroup, a group") << "tasks" << "task.countByGroup" << "group";
        QTest::newRow("task.countByGroupAndType") << "tasks" << "task.countByGroupAndType" << "groupAndType";
        QTest::newRow("task.typeStats") << "tasks" << "task.typeStats" << "none";
        QTest::newRow("taskrun.exportLogs") << "task_run_logs" << "taskrun.exportLogs" << "run";
        QTest::newRow("group.list") << "task_groups" << "group.list" << "none";
        QTest::newRow("group.list, the tasks unreadable") << "tasks" << "group.list" << "none";
        QTest::newRow("group.listByTaskType") << "task_groups" << "group.listByTaskType" << "taskType";
        QTest::newRow("group.listTopLevel") << "task_groups" << "group.listTopLevel" << "none";
        QTest::newRow("group.listTopLevelByTaskType") << "task_groups" << "group.listTopLevelByTaskType" << "taskType";
        QTest::newRow("group.listChildren") << "task_groups" << "group.listChildren" << "parent";
        QTest::newRow("group.listChildren, the tasks unreadable") << "tasks" << "group.listChildren" << "parent";
        QTest::newRow("group.listChildrenByTaskType")
            << "task_groups" << "group.listChildrenByTaskType" << "parentAndType";
        QTest::newRow("group.get") << "task_groups" << "group.get" << "group";
        QTest::newRow("group.get, the tasks unreadable") << "tasks" << "group.get" << "group";
        QTest::newRow("group.stats") << "task_groups" << "group.stats" << "group";
        QTest::newRow("group.stats, the tasks unreadable") << "tasks" << "group.stats" << "group";
        QTest::newRow("group.stats, the runs unreadable") << "task_runs" << "group.stats" << "group";
        // The lookups of commands that change a record: a failed one is no
        // "not found" either.
        QTest::newRow("task.trigger") << "tasks" << "task.trigger" << "task";
        QTest::newRow("taskrun.updateOutputMeta") << "task_runs" << "taskrun.updateOutputMeta" << "run";
        QTest::newRow("taskrun.report") << "task_runs" << "taskrun.report" << "run";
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
        // A group with a child, and the task in the group.
        const QString groupId = makeGroup(client, "read group");
        QVERIFY(!groupId.isEmpty());
        QVERIFY(!makeGroup(client, "read child", groupId).isEmpty());
        QJsonObject task = manualTestTask("read me", program);
        task.insert("groupId", groupId);
        const QString taskId = client.data("task.create", {{"task", task}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(endRecorded(client, taskId, runId), kRunWaitMs);
        QCOMPARE(runOf(client, taskId, runId).value("status").toString(), QString("success"));

        QJsonObject payload = payloadOf(payloadKind, taskId, runId, groupId);
        const QString exportPath = service.dir() + "/export.txt";
        if (cmd == "taskrun.exportLogs")
            payload.insert("filePath", exportPath);
        if (cmd == "taskrun.report")
            payload.insert("status", "success");

        // Answered as a success while the store reads (the trigger's run
        // is waited for: nothing of it is left running).
        const QJsonObject before = client.request(cmd, payload);
        QVERIFY2(before.value("ok").toBool(), QJsonDocument(before).toJson().constData());
        if (cmd == "task.trigger") {
            const QString secondRun = before.value("data").toObject().value("runId").toString();
            QTRY_VERIFY_WITH_TIMEOUT(endRecorded(client, taskId, secondRun), kRunWaitMs);
        }
        QFile::remove(exportPath);

        // Its table taken out from under the service: the read fails.
        const QString dropped = execOnStore(service.databasePath(), "DROP TABLE " + table);
        QVERIFY2(dropped.isEmpty(), qPrintable(dropped));
        const QJsonObject reply = client.request(cmd, payload);
        const QString wrong = notAFailedReadOf(reply, table);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY(reply.value("data").toObject().isEmpty());
        QVERIFY(!QFileInfo::exists(exportPath));

        // The service goes on serving what it can read.
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
        QVERIFY(service.stop(client));
    }

    // Every command whose work starts with a read: the read fails (the table
    // it reads is renamed away under the running service), and the answer
    // is that failure, with nothing switched, moved, deleted or started; the
    // same request once the table is back does its work.
    void failedReadBeforeAChangeChangesNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QString>("payloadKind");
        QTest::newRow("task.create, the count behind the limit") << "tasks" << "task.create" << "newTask";
        QTest::newRow("task.update") << "tasks" << "task.update" << "updateTask";
        QTest::newRow("task.delete") << "tasks" << "task.delete" << "onTask";
        QTest::newRow("task.enable") << "tasks" << "task.enable" << "offTask";
        QTest::newRow("task.disable") << "tasks" << "task.disable" << "onTask";
        QTest::newRow("task.trigger") << "tasks" << "task.trigger" << "onTask";
        QTest::newRow("task.batchMoveToGroup") << "tasks" << "task.batchMoveToGroup" << "batchMove";
        QTest::newRow("group.create under a parent") << "task_groups" << "group.create" << "childGroup";
        QTest::newRow("group.update to a new parent") << "task_groups" << "group.update" << "reparent";
        QTest::newRow("group.move") << "task_groups" << "group.move" << "move";
        QTest::newRow("group.delete") << "task_groups" << "group.delete" << "group";
        QTest::newRow("group.enableAllTasks") << "tasks" << "group.enableAllTasks" << "group";
        QTest::newRow("group.disableAllTasks") << "tasks" << "group.disableAllTasks" << "group";
        QTest::newRow("group.deleteAllTasks") << "tasks" << "group.deleteAllTasks" << "group";
        QTest::newRow("group.triggerAllTasks") << "tasks" << "group.triggerAllTasks" << "group";
    }

    void failedReadBeforeAChangeChangesNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, cmd);
        QFETCH(QString, payloadKind);
        KestrineProcess service;
        KestrineClient client;
        QVERIFY2(service.start(&client), service.consoleLog().constData());
        const QString program = service.writeScript("quick.sh", "exit 0");
        // A group with a child, an empty one, and in the first group a task
        // switched on and one switched off.
        const QString groupId = makeGroup(client, "read group");
        const QString childId = makeGroup(client, "read child", groupId);
        const QString otherId = makeGroup(client, "other group");
        QVERIFY(!groupId.isEmpty() && !childId.isEmpty() && !otherId.isEmpty());
        QJsonObject onTask = manualTestTask("switched on", program);
        onTask.insert("groupId", groupId);
        onTask.insert("enabled", true);
        const QString onId = client.data("task.create", {{"task", onTask}}).value("taskId").toString();
        QJsonObject offTask = manualTestTask("switched off", program);
        offTask.insert("groupId", groupId);
        const QString offId = client.data("task.create", {{"task", offTask}}).value("taskId").toString();
        QVERIFY(!onId.isEmpty() && !offId.isEmpty());

        QJsonObject renamed = onTask;
        renamed.insert("name", "renamed");
        const QJsonObject group{{"name", "moved"}, {"color", "#445566"}, {"taskType", kType}, {"parentId", groupId}};
        const QJsonObject payloads{
            {"newTask", QJsonObject{{"task", manualTestTask("new", program)}}},
            {"updateTask", QJsonObject{{"taskId", onId}, {"task", renamed}}},
            {"onTask", QJsonObject{{"taskId", onId}}},
            {"offTask", QJsonObject{{"taskId", offId}}},
            {"batchMove", QJsonObject{{"taskIds", QJsonArray{onId, offId}}, {"groupId", otherId}}},
            {"childGroup", QJsonObject{{"group", group}}},
            {"reparent", QJsonObject{{"groupId", otherId}, {"group", group}}},
            {"move", QJsonObject{{"groupId", otherId}, {"newParentId", groupId}}},
            {"group", QJsonObject{{"groupId", groupId}}},
        };
        const QJsonObject payload = payloads.value(payloadKind).toObject();
        QVERIFY(!payload.isEmpty());

        const QStringList before = storeSnapshot(service.databasePath());
        QString failure = execOnStore(service.databasePath(), QString("ALTER TABLE %1 RENAME TO %1_away").arg(table));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QString wrong = notAFailedReadOf(client.request(cmd, payload), table);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        failure = execOnStore(service.databasePath(), QString("ALTER TABLE %1_away RENAME TO %1").arg(table));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(storeSnapshot(service.databasePath()), before);
        QCOMPARE(client.data("task.count").value("count").toInt(), 2);

        // On the sound store the same request does its work.
        const QJsonObject done = client.request(cmd, payload);
        QVERIFY2(done.value("ok").toBool(), QJsonDocument(done).toJson().constData());
        QVERIFY(storeSnapshot(service.databasePath()) != before);
        // Nothing of a started run is left running.
        QStringList runIds;
        for (const QJsonValue &id : done.value("data").toObject().value("runIds").toArray())
            runIds << id.toString();
        if (cmd == "task.trigger")
            runIds << done.value("data").toObject().value("runId").toString();
        for (const QString &runId : runIds)
            QTRY_VERIFY_WITH_TIMEOUT(endRecorded(client, onId, runId), kRunWaitMs);
        QVERIFY(service.stop(client));
    }

    // What reads succeed and find nothing: a fresh store (only the
    // ungrouped group), an empty group, a task that never ran, ids that name
    // nothing. An empty success, or the not-found of its command.
    void emptyReadIsAnEmptySuccess_data()
    {
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QString>("payloadKind"); // as in failedReadIsAnError
        QTest::addColumn<QString>("setup");       // "fresh", "emptyGroup", "taskWithoutRuns"
        QTest::addColumn<QString>("member");      // see memberAt; empty: the error code
        QTest::addColumn<QString>("expected");    // JSON, or the error code

        const QString ungrouped = R"(["ungrouped"])";
        QTest::newRow("task.list, fresh") << "task.list" << "none" << "fresh" << "tasks" << "[]";
        QTest::newRow("task.listByType, fresh") << "task.listByType" << "type" << "fresh" << "tasks" << "[]";
        QTest::newRow("task.count, fresh") << "task.count" << "none" << "fresh" << "count" << "0";
        QTest::newRow("task.countByType, fresh") << "task.countByType" << "type" << "fresh" << "count" << "0";
        QTest::newRow("task.countByGroup, fresh") << "task.countByGroup" << "ungrouped" << "fresh" << "count" << "0";
        QTest::newRow("task.typeStats, fresh") << "task.typeStats" << "none" << "fresh" << "stats" << "{}";
        QTest::newRow("group.list, fresh") << "group.list" << "none" << "fresh" << "groups#ids" << ungrouped;
        QTest::newRow("group.listByTaskType, fresh")
            << "group.listByTaskType" << "taskType" << "fresh" << "groups#ids" << ungrouped;
        QTest::newRow("group.listTopLevel, fresh") << "group.listTopLevel" << "none" << "fresh" << "groups#ids"
                                                    << ungrouped;
        QTest::newRow("group.listTopLevelByTaskType, fresh")
            << "group.listTopLevelByTaskType" << "taskType" << "fresh" << "groups#ids" << ungrouped;
        QTest::newRow("audit.list, fresh") << "audit.list" << "none" << "fresh" << "logs" << "[]";
        QTest::newRow("task.get, no such task") << "task.get" << "task" << "fresh" << "" << "TASK_NOT_FOUND";
        QTest::newRow("taskrun.list, no such task") << "taskrun.list" << "task" << "fresh" << "runs" << "[]";
        QTest::newRow("taskrun.logs, no such run") << "taskrun.logs" << "run" << "fresh" << "logs" << "[]";
        QTest::newRow("taskrun.logsByTimeRange, no such run")
            << "taskrun.logsByTimeRange" << "timeRange" << "fresh" << "logs" << "[]";
        QTest::newRow("group.get, no such group") << "group.get" << "group" << "fresh" << "" << "GROUP_NOT_FOUND";
        QTest::newRow("group.stats, no such group") << "group.stats" << "group" << "fresh" << ""
                                                     << "GROUP_NOT_FOUND";

        QTest::newRow("task.listByGroup, empty group")
            << "task.listByGroup" << "group" << "emptyGroup" << "tasks" << "[]";
        QTest::newRow("task.listByGroupAndType, empty group")
            << "task.listByGroupAndType" << "groupAndType" << "emptyGroup" << "tasks" << "[]";
        QTest::newRow("task.countByGroup, empty group")
            << "task.countByGroup" << "group" << "emptyGroup" << "count" << "0";
        QTest::newRow("task.countByGroupAndType, empty group")
            << "task.countByGroupAndType" << "groupAndType" << "emptyGroup" << "count" << "0";
        QTest::newRow("group.listChildren, empty group")
            << "group.listChildren" << "parent" << "emptyGroup" << "groups" << "[]";
        QTest::newRow("group.listChildrenByTaskType, empty group")
            << "group.listChildrenByTaskType" << "parentAndType" << "emptyGroup" << "groups" << "[]";
        QTest::newRow("group.get, empty group")
            << "group.get" << "group" << "emptyGroup" << "group.taskCount" << "0";
        QTest::newRow("group.stats, empty group")
            << "group.stats" << "group" << "emptyGroup" << "stats.totalTasks" << "0";
        QTest::newRow("group.stats, empty group, no last run")
            << "group.stats" << "group" << "emptyGroup" << "stats.lastRunStatus" << R"("")";

        QTest::newRow("task.get, no runs") << "task.get" << "task" << "taskWithoutRuns" << "task.lastRunStatus"
                                            << R"("")";
        QTest::newRow("taskrun.list, no runs") << "taskrun.list" << "task" << "taskWithoutRuns" << "runs" << "[]";
        QTest::newRow("group.stats, a task that never ran")
            << "group.stats" << "group" << "taskWithoutRuns" << "stats.lastRunTime" << R"("")";
    }

    void emptyReadIsAnEmptySuccess()
    {
        QFETCH(QString, cmd);
        QFETCH(QString, payloadKind);
        QFETCH(QString, setup);
        QFETCH(QString, member);
        QFETCH(QString, expected);
        KestrineProcess service;
        KestrineClient client;
        QVERIFY2(service.start(&client), service.consoleLog().constData());
        // Ids that name nothing on a fresh store.
        QString taskId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QString groupId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString runId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (setup != "fresh") {
            groupId = makeGroup(client, "empty");
            QVERIFY(!groupId.isEmpty());
        }
        if (setup == "taskWithoutRuns") {
            QJsonObject task = manualTestTask("never ran", service.writeScript("quick.sh", "exit 0"));
            task.insert("groupId", groupId);
            taskId = client.data("task.create", {{"task", task}}).value("taskId").toString();
            QVERIFY(!taskId.isEmpty());
        }

        const QJsonObject reply = client.request(cmd, payloadOf(payloadKind, taskId, runId, groupId));
        const QByteArray shown = QJsonDocument(reply).toJson();
        if (member.isEmpty()) {
            QVERIFY2(!reply.value("ok").toBool(), shown.constData());
            QCOMPARE(reply.value("error").toObject().value("code").toString(), expected);
        } else {
            QVERIFY2(reply.value("ok").toBool(), shown.constData());
            const QJsonValue want = QJsonDocument::fromJson("[" + expected.toUtf8() + "]").array().first();
            QVERIFY2(!want.isUndefined(), qPrintable(expected));
            QVERIFY2(memberAt(reply.value("data").toObject(), member) == want, shown.constData());
        }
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
