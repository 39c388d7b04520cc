// The typed scheduler client against a scripted server in another process:
// registration, every typed request and its reply records, the last error,
// and reconnection after the server comes back.

#include "support/ScriptServer.h"

#include "scheduler/client/MCsSchedulerClient.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using Scheduler::MCsSchedulerClient;

using ClientCall = std::function<QVariant(MCsSchedulerClient &)>;
// Lets a std::function travel in a QVariant, which is how QTest stores table cells and how QFETCH
// reads them back.
Q_DECLARE_METATYPE(ClientCall)

namespace {
const QString kType = QStringLiteral("task_type.audio_record");
// The error text expected when the server stays silent. It contains the client's request timeout,
// so a change of that timeout has to be made here too.
const QString kTimeoutText = QStringLiteral("Request timed out after 2000ms");

// Builds a task record as the server would send it. The record has no createdAt, so the getTask
// row can check that a missing date comes out invalid. nextRunAt is passed through unchecked,
// which lets rows send an empty or malformed date.
QJsonObject taskJson(const QString &id, const QString &nextRunAt)
{
    return QJsonObject{{"id", id},
                       {"name", "Task " + id},
                       {"type", kType},
                       {"enabled", true},
                       {"groupId", "g1"},
                       {"scheduleMode", "EveryDay"},
                       {"scheduleIntervalSec", 90},
                       {"nextRunAt", nextRunAt},
                       {"lastRunStatus", "success"},
                       {"paramsJson", QJsonObject{{"displayMode", "Hide"}}}};
}
} // namespace

class TestClient : public QObject
{
    Q_OBJECT

private:
    // Holds the socket, the script and the request log. It is declared before m_server, so it is
    // destroyed after it and the folder outlives the process that uses it.
    QTemporaryDir m_dir;
    std::unique_ptr<ScriptServer> m_server;

    QString endpoint() const { return m_dir.filePath(QStringLiteral("pipe.sock")); }

    // Gives a client that is set up but not connected. The type set here goes into the
    // registration, and it is also the type that requests such as listTasks() and countTasks() are
    // expected to send when the caller names none.
    std::unique_ptr<MCsSchedulerClient> newClient()
    {
        auto client = std::make_unique<MCsSchedulerClient>();
        client->setServerName(endpoint());
        client->setClientType(kType);
        return client;
    }

    // Returns null on failure instead of using QVERIFY, which expands to a plain return and so
    // fits only void functions. Callers check the pointer themselves. The registration made here
    // lands in the request log, so a test that counts requests has to clear the log afterwards.
    std::unique_ptr<MCsSchedulerClient> connectedClient()
    {
        auto client = newClient();
        if (!client->connectToDaemon())
            return nullptr;
        return client;
    }

    // Replaces the whole script, not just the entry for cmd. Commands left out, client.register
    // among them, go back to the default ok reply, so a client can still connect after
    // script("task.countByType", ...).
    void script(const QString &cmd, const QJsonArray &steps)
    {
        m_server->setScript({{cmd, steps}});
    }

private slots:
    // One server process is shared by the tests, because starting it for each table row would be
    // slow. A QVERIFY that fails here makes QTest skip the test functions.
    void initTestCase()
    {
        qRegisterMetaType<ClientCall>();
        QVERIFY(m_dir.isValid());
        m_server = std::make_unique<ScriptServer>(m_dir.path(), endpoint());
        QVERIFY(m_server->start());
    }

    // QTest calls this before each test function and again before each table row. A server that an
    // earlier test left dead is started again, and the script and log are emptied so that no
    // replies or requests carry over. Commands the server process has already seen are not
    // forgotten, which matters to "holdUntil".
    void init()
    {
        if (!m_server->isRunning())
            QVERIFY(m_server->start());
        m_server->setScript(QJsonObject());
        m_server->clearRequests();
    }

    void cleanupTestCase() { m_server.reset(); }

    void registersOnceUnderItsType()
    {
        auto client = newClient();
        // The spy is attached before connecting because the signal has to come before
        // connectToDaemon() returns: no event loop runs between that call and the count.
        QSignalSpy connected(client.get(), &MCsSchedulerClient::connected);
        QVERIFY(client->connectToDaemon());
        QVERIFY(client->isConnected());
        QCOMPARE(connected.size(), 1);
        QVERIFY(client->lastErrorCode().isEmpty());

        const QList<QJsonObject> registrations = m_server->requests(QStringLiteral("client.register"));
        QCOMPARE(registrations.size(), 1);
        // The payload is compared as a whole, so an additional field fails the test just as a
        // missing one does.
        QCOMPARE(registrations.first().value(QLatin1String("payload")).toObject(),
                 (QJsonObject{{"clientType", kType}}));

        // Already connected: no second registration.
        QVERIFY(client->connectToDaemon(3));
        QCOMPARE(m_server->requests(QStringLiteral("client.register")).size(), 1);
        QCOMPARE(connected.size(), 1);
    }

    // A type that is already taken gets a message of its own that names the client's type and
    // drops the server's wording. For other refusals the server's message is kept behind a fixed
    // prefix. A missing answer takes that same prefix, with the timeout text after it.
    void refusedRegistrationLeavesNoConnection_data()
    {
        QTest::addColumn<QJsonObject>("step");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("type taken")
            << ScriptServer::fail("CLIENT_TYPE_ALREADY_CONNECTED", "Client type already connected")
            << "CLIENT_TYPE_ALREADY_CONNECTED"
            << "Another client of type 'task_type.audio_record' is already connected";
        QTest::newRow("other refusal")
            << ScriptServer::fail("INVALID_PARAMETER", "Unknown client type: x")
            << "INVALID_PARAMETER" << "Failed to register client: Unknown client type: x";
        QTest::newRow("no answer")
            << QJsonObject{{"silent", true}} << "TIMEOUT" << "Failed to register client: " + kTimeoutText;
    }

    void refusedRegistrationLeavesNoConnection()
    {
        QFETCH(QJsonObject, step);
        QFETCH(QString, code);
        QFETCH(QString, message);
        // The single step is also the last one, and the last step repeats, so a second
        // registration attempt would meet the same answer and could not succeed by accident.
        script(QStringLiteral("client.register"), {step});
        auto client = newClient();
        QSignalSpy connected(client.get(), &MCsSchedulerClient::connected);
        QVERIFY(!client->connectToDaemon());
        // The pipe itself was opened here and only the registration failed, so this shows that the
        // client gives the connection up again.
        QVERIFY(!client->isConnected());
        QCOMPARE(client->lastErrorCode(), code);
        QCOMPARE(client->lastErrorMessage(), message);
        QCOMPARE(connected.size(), 0);
    }

    // The script server is running but listens on another path, so nothing answers at this one.
    // The client has no type set, as the failure has to come before any registration.
    void connectWithoutServerFails()
    {
        auto client = std::make_unique<MCsSchedulerClient>();
        client->setServerName(m_dir.filePath(QStringLiteral("nobody.sock")));
        QVERIFY(!client->connectToDaemon(2, 10));
        QCOMPARE(client->lastErrorCode(), QStringLiteral("CONNECTION_FAILED"));
        QCOMPARE(client->lastErrorMessage(), QStringLiteral("Failed to connect to daemon"));
    }

    // Each row describes one round trip. cmd is both the script entry that gets the reply and the
    // command the client must send, payload is what must go out, data is what comes back, and
    // expected is what the typed call must make of it.
    void typedRequests_data()
    {
        QTest::addColumn<ClientCall>("call");
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QVariant>("expected");
        using C = MCsSchedulerClient;
        const QJsonObject none;
        // The parameter types do the conversion: a lambda becomes a ClientCall and a bool, int or
        // string becomes a QVariant. QTest demands that a streamed value has the type of its
        // column, so a bare lambda or bool would not do.
        auto row = [](const char *name, ClientCall call, const QString &cmd, const QJsonObject &payload,
                      const QJsonObject &data, const QVariant &expected) {
            QTest::newRow(name) << call << cmd << payload << data << expected;
        };
        const QJsonObject task{{"name", "Morning"}};
        row("createTask", [task](C &c) { return QVariant(c.createTask(task)); }, "task.create",
            {{"task", task}}, {{"taskId", "t-9"}}, QString("t-9"));
        // An ok reply without a taskId yields an empty string, yet typedRequests() also requires
        // that no error is set. An empty id alone therefore does not prove that the request was
        // refused.
        row("createTask without id", [task](C &c) { return QVariant(c.createTask(task)); }, "task.create",
            {{"task", task}}, none, QString());
        row("updateTask", [task](C &c) { return QVariant(c.updateTask("t1", task)); }, "task.update",
            {{"taskId", "t1"}, {"task", task}}, none, true);
        row("deleteTask", [](C &c) { return QVariant(c.deleteTask("t1")); }, "task.delete", {{"taskId", "t1"}},
            none, true);
        row("enableTask", [](C &c) { return QVariant(c.enableTask("t1")); }, "task.enable", {{"taskId", "t1"}},
            none, true);
        row("disableTask", [](C &c) { return QVariant(c.disableTask("t1")); }, "task.disable",
            {{"taskId", "t1"}}, none, true);
        row("triggerTask", [](C &c) { return QVariant(c.triggerTask("t1")); }, "task.trigger",
            {{"taskId", "t1"}}, {{"runId", "r1"}}, true);
        // The record is flattened into strings so that a single QVariant comparison covers its
        // fields, and a mismatch in one of them fails the row. The interval 90 becomes "90", and
        // the absent createdAt becomes "no date".
        row("getTask", [](C &c) {
                const auto t = c.getTask("t1");
                return QVariant(QStringList{t.id, t.name, t.groupId, QString::number(t.scheduleIntervalSec),
                                            t.nextRunAt.toString(Qt::ISODate), t.lastRunStatus,
                                            t.paramsJson.value("displayMode").toString(),
                                            t.enabled ? "on" : "off", t.createdAt.isValid() ? "date" : "no date"});
            },
            "task.get", {{"taskId", "t1"}}, {{"task", taskJson("t1", "2030-01-02T03:04:05")}},
            QStringList{"t1", "Task t1", "g1", "90", "2030-01-02T03:04:05", "success", "Hide", "on", "no date"});
        // Three elements go in and three ids come out. The number 5 is no object, so it becomes a
        // task with an empty id and keeps its place, while the unreadable date on "a" does not
        // cost that task its entry.
        row("listTasks in reply order, odd elements empty", [](C &c) {
                QStringList ids;
                for (const auto &t : c.listTasks())
                    ids << t.id;
                return QVariant(ids);
            },
            "task.listByType", {{"type", kType}},
            {{"tasks", QJsonArray{taskJson("b", ""), 5, taskJson("a", "bad date")}}}, QStringList{"b", "", "a"});
        // The type passed in replaces the client's own in the payload, unlike in the listTasks()
        // row above.
        row("listTasksByType", [](C &c) { return QVariant(int(c.listTasksByType("task_type.all").size())); },
            "task.listByType", {{"type", "task_type.all"}}, {{"tasks", QJsonArray{taskJson("x", "")}}}, 1);
        // Here the type travels as "taskType", whereas task.listByType and task.countByType call
        // it "type". The payload comparison is exact, so the two names cannot be swapped.
        row("listTasksByGroup", [](C &c) { return QVariant(int(c.listTasksByGroup("g1").size())); },
            "task.listByGroupAndType", {{"groupId", "g1"}, {"taskType", kType}},
            {{"tasks", QJsonArray{taskJson("x", ""), taskJson("y", "")}}}, 2);
        row("countTasks", [](C &c) { return QVariant(c.countTasks()); }, "task.countByType", {{"type", kType}},
            {{"count", 4}}, 4);
        row("countTasksInGroup", [](C &c) { return QVariant(c.countTasksInGroup("ungrouped")); },
            "task.countByGroupAndType", {{"groupId", "ungrouped"}, {"taskType", kType}}, {{"count", 2}}, 2);
        row("moveTaskToGroup", [](C &c) { return QVariant(c.moveTaskToGroup("t1", "g2")); }, "task.moveToGroup",
            {{"taskId", "t1"}, {"groupId", "g2"}}, none, true);
        // The ids are given out of alphabetical order on purpose: JSON arrays compare element by
        // element, so a client that sorted them would fail.
        row("batchMoveTasksToGroup", [](C &c) { return QVariant(c.batchMoveTasksToGroup({"t2", "t1"}, "g2")); },
            "task.batchMoveToGroup", {{"taskIds", QJsonArray{"t2", "t1"}}, {"groupId", "g2"}}, none, true);
        const QJsonObject group{{"name", "Evening"}};
        row("createGroup", [group](C &c) { return QVariant(c.createGroup(group)); }, "group.create",
            {{"group", group}}, {{"groupId", "g-7"}}, QString("g-7"));
        row("updateGroup", [group](C &c) { return QVariant(c.updateGroup("g1", group)); }, "group.update",
            {{"groupId", "g1"}, {"group", group}}, none, true);
        row("deleteGroup", [](C &c) { return QVariant(c.deleteGroup("g1", true)); }, "group.delete",
            {{"groupId", "g1"}, {"deleteChildGroups", true}}, none, true);
        row("getGroup", [](C &c) {
                const auto g = c.getGroup("g1");
                return QVariant(QStringList{g.id, g.name, g.parentId, QString::number(g.taskCount),
                                            QString::number(g.enabledTaskCount), QString::number(g.displayOrder),
                                            g.createdAt.toString(Qt::ISODate)});
            },
            "group.get", {{"groupId", "g1"}},
            {{"group", QJsonObject{{"id", "g1"}, {"name", "Evening"}, {"parentId", "p"}, {"taskCount", 3},
                                   {"enabledTaskCount", 2}, {"displayOrder", 5},
                                   {"createdAt", "2024-05-06T07:08:09"}}}},
            QStringList{"g1", "Evening", "p", "3", "2", "5", "2024-05-06T07:08:09"});
        row("listGroups", [](C &c) {
                QStringList names;
                for (const auto &g : c.listGroups())
                    names << g.name;
                return QVariant(names);
            },
            "group.listByTaskType", {{"taskType", kType}},
            {{"groups", QJsonArray{QJsonObject{{"name", "A"}}, QJsonObject{{"name", "B"}}}}}, QStringList{"A", "B"});
        row("deleteAllTasksInGroup", [](C &c) { return QVariant(c.deleteAllTasksInGroup("g1")); },
            "group.deleteAllTasks", {{"groupId", "g1"}}, none, true);
        row("enableAllTasksInGroup", [](C &c) { return QVariant(c.enableAllTasksInGroup("g1")); },
            "group.enableAllTasks", {{"groupId", "g1"}}, none, true);
        row("disableAllTasksInGroup", [](C &c) { return QVariant(c.disableAllTasksInGroup("g1")); },
            "group.disableAllTasks", {{"groupId", "g1"}}, none, true);
        row("triggerAllTasksInGroup", [](C &c) { return QVariant(c.triggerAllTasksInGroup("g1")); },
            "group.triggerAllTasks", {{"groupId", "g1"}}, none, true);
        // Invalid dates must leave "from" and "to" out of the payload altogether, not send them
        // empty. The reply also mixes forms: an id may be the string "12" or the number 13, and an
        // entry without "result" reads as failed.
        row("listAuditLogs without dates", [](C &c) {
                QStringList out;
                for (const auto &a : c.listAuditLogs(50, true, QDateTime(), QDateTime()))
                    out << QString::number(a.id) + "/" + a.action + "/" + a.operatorName + "/"
                               + (a.result ? "ok" : "failed");
                return QVariant(out);
            },
            "audit.list", {{"taskType", kType}, {"limit", 50}, {"ascending", true}},
            {{"logs", QJsonArray{QJsonObject{{"id", "12"}, {"action", "task.created"}, {"operator", "system"},
                                             {"result", true}},
                                 QJsonObject{{"id", 13}, {"action", "task.deleted"}, {"operator", "system"}}}}},
            QStringList{"12/task.created/system/ok", "13/task.deleted/system/failed"});
        // The dates go out as ISO text to the second with no zone suffix, so 3:04:05 on 2 January
        // 2024 becomes "2024-01-02T03:04:05". A reply that has no "logs" gives an empty list and
        // no error.
        row("listAuditLogs with dates", [](C &c) {
                return QVariant(int(c.listAuditLogs("task_type.test", 5, false,
                                                    QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)),
                                                    QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6)))
                                        .size()));
            },
            "audit.list",
            {{"taskType", "task_type.test"}, {"limit", 5}, {"ascending", false},
             {"from", "2024-01-02T03:04:05"}, {"to", "2024-02-03T04:05:06"}},
            none, 0);
        row("listTaskTypes", [](C &c) {
                QStringList out;
                for (const auto &t : c.listTaskTypes())
                    out << t.type + ":" + QString::number(t.fields.size());
                return QVariant(out);
            },
            "tasktype.list", none,
            {{"taskTypes", QJsonArray{QJsonObject{{"type", kType},
                                                  {"fields", QJsonArray{QJsonObject{{"key", "outputFormat"},
                                                                                    {"type", "select"}}}}}}}},
            QStringList{kType + ":1"});
        // The metadata is itself JSON but has to be sent as one string, not as a nested object.
        row("updateTaskRunOutputMeta", [](C &c) { return QVariant(c.updateTaskRunOutputMeta("r1", "{\"code\":0}")); },
            "taskrun.updateOutputMeta", {{"runId", "r1"}, {"outputMetaJson", "{\"code\":0}"}}, none, true);
    }

    // Runs one row: it scripts the reply, connects, makes the call, then checks the result, the
    // last error and what reached the server. The server logs a request before it answers, so the
    // log is complete once the call has returned.
    void typedRequests()
    {
        QFETCH(ClientCall, call);
        QFETCH(QString, cmd);
        QFETCH(QJsonObject, payload);
        QFETCH(QJsonObject, data);
        QFETCH(QVariant, expected);

        script(cmd, {ScriptServer::ok(data)});
        auto client = connectedClient();
        QVERIFY(client);
        // Drops the client.register entry that connecting has just logged; otherwise the count
        // below would be 2.
        m_server->clearRequests();

        const QVariant result = call(*client);
        QCOMPARE(result, expected);
        QVERIFY2(client->lastErrorCode().isEmpty(), qPrintable(client->lastErrorMessage()));

        // Read without a command filter, so an extra request of any other kind would show up in
        // the count too.
        const QList<QJsonObject> sent = m_server->requests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QLatin1String("cmd")).toString(), cmd);
        QCOMPARE(sent.first().value(QLatin1String("payload")).toObject(), payload);
    }

    // A refused request gives the neutral value of its return type: 0, an empty list, a record
    // without an id, false or an empty string. Only the last error tells these from real answers.
    // Its message starts with the code, a prefix that the registration errors do not have.
    void failedRequestsGiveEmptyResults()
    {
        m_server->setScript({{"task.countByType", QJsonArray{ScriptServer::fail("TASK_NOT_FOUND", "gone")}},
                             {"task.listByType", QJsonArray{ScriptServer::fail("TASK_NOT_FOUND", "gone")}},
                             {"task.get", QJsonArray{ScriptServer::fail("TASK_NOT_FOUND", "gone")}},
                             {"task.create", QJsonArray{ScriptServer::fail("VALIDATION_ERROR", "Task name is required")}},
                             {"task.enable", QJsonArray{ScriptServer::fail("TASK_NOT_FOUND", "gone")}}});
        auto client = connectedClient();
        QVERIFY(client);
        QCOMPARE(client->countTasks(), 0);
        QVERIFY(client->listTasks().isEmpty());
        QVERIFY(client->getTask("t1").id.isEmpty());
        QVERIFY(!client->enableTask("t1"));
        QCOMPARE(client->createTask({}), QString());
        QCOMPARE(client->lastErrorCode(), QStringLiteral("VALIDATION_ERROR"));
        QCOMPARE(client->lastErrorMessage(), QStringLiteral("VALIDATION_ERROR: Task name is required"));
    }

    // Each request starts with a clean last error, so a success right after
    // a failure reports no failure.
    void lastErrorIsClearedByEachRequest()
    {
        // The three steps are used up one per call, in this order: a refusal, no answer, then a
        // count of 3. The first two calls both return 0, so they can be told apart only by the
        // last error.
        script(QStringLiteral("task.countByType"),
               {ScriptServer::fail("DATABASE_ERROR", "locked"), QJsonObject{{"silent", true}},
                ScriptServer::ok({{"count", 3}})});
        auto client = connectedClient();
        QVERIFY(client);

        QCOMPARE(client->countTasks(), 0);
        QCOMPARE(client->lastErrorCode(), QStringLiteral("DATABASE_ERROR"));
        QCOMPARE(client->lastErrorMessage(), QStringLiteral("DATABASE_ERROR: locked"));

        QCOMPARE(client->countTasks(), 0);
        QCOMPARE(client->lastErrorCode(), QStringLiteral("TIMEOUT"));
        QCOMPARE(client->lastErrorMessage(), QStringLiteral("TIMEOUT: ") + kTimeoutText);

        QCOMPARE(client->countTasks(), 3);
        QCOMPARE(client->lastErrorCode(), QString());
        QCOMPARE(client->lastErrorMessage(), QString());
    }

    // Each request waits in a nested event loop, where a timer or a signal
    // may start another request. One that fails there must not make the
    // request that waited, and then succeeded, read as a failure.
    void nestedFailureIsNotTheWaitingRequestsError()
    {
        // A fresh server, which has seen no "task.get" yet: the list's reply
        // is held until the nested request has come in and been refused.
        m_server->kill();
        QVERIFY(m_server->start());
        // "holdUntil" is added to the step, beside "reply", and so directs the server without
        // being sent to the client.
        QJsonObject list = ScriptServer::ok({{"tasks", QJsonArray{taskJson("t1", QString())}}});
        list.insert("holdUntil", "task.get");
        m_server->setScript({{"task.listByType", QJsonArray{list}},
                             {"task.get", QJsonArray{ScriptServer::fail("TASK_NOT_FOUND", "gone")}}});
        auto client = connectedClient();
        QVERIFY(client);

        QString nestedError;
        bool nestedRan = false;
        // The timer cannot fire until listTasks() runs its event loop, so the nested getTask()
        // starts while the list is still waiting. The server refuses task.get first and only then
        // releases the held list. The captured locals stay valid, as listTasks() returns within
        // their scope.
        QTimer::singleShot(0, client.get(), [&] {
            nestedRan = client->getTask("t9").id.isEmpty();
            nestedError = client->lastErrorCode();
        });
        const QList<Scheduler::TaskInfo> tasks = client->listTasks();
        // No event loop runs between listTasks() and this check, so a true value proves that the
        // nested call ran inside the wait.
        QVERIFY(nestedRan);
        QCOMPARE(nestedError, QStringLiteral("TASK_NOT_FOUND"));
        QCOMPARE(tasks.size(), 1);
        QCOMPARE(tasks.first().id, QStringLiteral("t1"));
        QCOMPARE(client->lastErrorCode(), QString());
        QCOMPARE(client->lastErrorMessage(), QString());

        // A request that fails stays a failure after a nested one succeeded.
        QJsonObject refused = ScriptServer::fail("DATABASE_ERROR", "locked");
        // The server matches whole command names and has not yet received "task.count" in this
        // process, so the refusal is held until the nested request arrives. That command is not in
        // the script and gets the default ok reply, which makes the nested request the one that
        // succeeds.
        refused.insert("holdUntil", "task.count");
        m_server->setScript({{"task.listByType", QJsonArray{refused}}});
        QTimer::singleShot(0, client.get(), [&] { client->sendRequest(QStringLiteral("task.count"), {}); });
        QVERIFY(client->listTasks().isEmpty());
        QCOMPARE(client->lastErrorCode(), QStringLiteral("DATABASE_ERROR"));
        QCOMPARE(client->lastErrorMessage(), QStringLiteral("DATABASE_ERROR: locked"));
    }

    // The server is up, but this client never connected to it. A typed call reports the problem
    // through its neutral result and the last error, while sendRequest() also returns it as an
    // error reply. The empty log shows that neither request went out.
    void requestsWithoutConnectionFailAtOnce()
    {
        auto client = newClient();
        QCOMPARE(client->countTasks(), 0);
        QCOMPARE(client->lastErrorCode(), QStringLiteral("NOT_CONNECTED"));
        QCOMPARE(client->lastErrorMessage(), QStringLiteral("Not connected to daemon"));
        const QJsonObject reply = client->sendRequest(QStringLiteral("daemon.ping"), {});
        QCOMPARE(reply.value("error").toObject().value("code").toString(), QStringLiteral("NOT_CONNECTED"));
        QVERIFY(m_server->requests().isEmpty());
    }

    void disconnectAndDestructionSignals()
    {
        auto client = newClient();
        QSignalSpy disconnected(client.get(), &MCsSchedulerClient::disconnected);
        client->disconnectFromDaemon(); // never connected: still reported
        QCOMPARE(disconnected.size(), 1);

        QVERIFY(client->connectToDaemon());
        // With reconnection switched on, a destructor that treated its own teardown as a lost
        // connection would be caught emitting signals below.
        client->setAutoReconnect(true);
        int emitted = 0;
        // The list compiles because the three signals share one signature. The test object is the
        // context of the connections, so they do not depend on anything that dies before the
        // client does.
        for (auto signal : {&MCsSchedulerClient::disconnected, &MCsSchedulerClient::connectionLost,
                            &MCsSchedulerClient::reconnectFailed})
            connect(client.get(), signal, this, [&emitted] { ++emitted; });
        client.reset();
        // Gives late events time to arrive, so that a signal sent after the destruction would be
        // counted as well.
        QTest::qWait(100);
        QCOMPARE(emitted, 0);
    }

    void autoReconnectOnADisconnectedClientStaysQuiet()
    {
        auto client = newClient();
        QSignalSpy attempts(client.get(), &MCsSchedulerClient::reconnecting);
        client->setAutoReconnect(true);
        // Three times the delay of about 500 ms after which a lost connection gets its first
        // attempt, so an attempt started by mistake would fall within this wait.
        QTest::qWait(1500);
        QCOMPARE(attempts.size(), 0);
        QVERIFY(!client->isReconnecting());
        QVERIFY(!client->isConnected());
    }

    // Kills and restarts the server twice under a connected client and records the client's
    // signals in the order they come. The handlers are attached after the first connection, so a
    // "connected" in the list always belongs to a reconnection.
    void reconnectsAfterTheServerRestarts()
    {
        auto client = connectedClient();
        QVERIFY(client);
        client->setAutoReconnect(true);

        QStringList events;
        connect(client.get(), &MCsSchedulerClient::connected, this, [&] { events << "connected"; });
        connect(client.get(), &MCsSchedulerClient::disconnected, this, [&] { events << "disconnected"; });
        connect(client.get(), &MCsSchedulerClient::connectionLost, this, [&] { events << "lost"; });
        connect(client.get(), &MCsSchedulerClient::reconnected, this, [&] { events << "reconnected"; });
        connect(client.get(), &MCsSchedulerClient::reconnecting, this,
                [&](int attempt, int max) { events << QStringLiteral("attempt %1/%2").arg(attempt).arg(max); });

        for (int round = 0; round < 2; ++round) {
            events.clear();
            m_server->kill();
            QElapsedTimer timer;
            timer.start();
            // The first attempt comes about 500 ms after the loss, and again
            // 500 ms in the second round: a success resets the count.
            QTRY_VERIFY_WITH_TIMEOUT(events.contains("attempt 1/8"), 10000);
            // The bound is set under the nominal 500 ms to leave room for timer inaccuracy, yet it
            // is high enough to catch an attempt made at once.
            QVERIFY(timer.elapsed() >= 400);
            QCOMPARE(events.mid(0, 3), (QStringList{"disconnected", "lost", "attempt 1/8"}));
            QVERIFY(!client->isConnected());

            // Emptied while no server is running, so the single registration counted below can
            // only come from the reconnection.
            m_server->clearRequests();
            // start() processes events while it waits for the server, so the client's attempts go
            // on meanwhile and "reconnected" may already be recorded when it returns.
            QVERIFY(m_server->start());
            QTRY_VERIFY_WITH_TIMEOUT(events.contains("reconnected"), 15000);
            QVERIFY(client->isConnected());
            QCOMPARE(events.count("lost"), 1);
            // Needed before the comparison below: indexOf() gives -1 for a missing entry, and -1
            // would pass as being earlier than "reconnected".
            QVERIFY(events.indexOf("connected") >= 0);
            QVERIFY(events.indexOf("connected") < events.indexOf("reconnected"));
            QVERIFY(!client->isReconnecting());
            QCOMPARE(m_server->requests(QStringLiteral("client.register")).size(), 1);

            // Shows that the new connection carries requests, not just that the signals were sent.
            // The script is the same in both rounds, but a fresh server process starts its step
            // counters from zero.
            script(QStringLiteral("task.countByType"), {ScriptServer::ok({{"count", 2}})});
            QCOMPARE(client->countTasks(), 2);
        }
    }
};

// The tests need an event loop for the sockets, timers and nested waits but no windows, so a
// QCoreApplication is enough and no display is required.
QTEST_GUILESS_MAIN(TestClient)
#include "tst_client.moc"
