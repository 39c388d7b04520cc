// The recorder's scheduler query against a scripted pipe server in another
// process: registration, counting, the upcoming window, run reports, the
// status job on the thread pool, and the connection callbacks.

#include "scheduler/client/support/ScriptServer.h"

#include "recorder/schedlink/MCsScheduleStatus.h"
#include "recorder/schedlink/MCsSchedulerQuery.h"
#include "recorder/schedlink/MCsSchedulerQueryImpl.h"
#include "recorder/schedlink/MCsTaskStatusQueries.h"
#include "scheduler/client/MCsSchedulerClient.h"
#include "scheduler/common/MCsSchedulerPaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {
// Spelled out here instead of taken from taskTypeName(), so that a change of the name sent to the
// service makes the tests fail.
const QString kType = QStringLiteral("task_type.audio_record");

// A planned task for the scripted list: seconds from the test's "now" (whole
// seconds, so the query's own now is up to about a second later).
struct Planned
{
    QString id;
    // Negative for a run time that has already passed.
    int offsetSec;
    bool enabled;
    // When false, nextRunAt is sent as an empty string, the form of a task with no run ahead.
    bool hasNextRun;
};

QJsonObject taskJson(const Planned &p, const QDateTime &base)
{
    // Qt::ISODate writes whole seconds, so any milliseconds in base are lost in the text.
    return QJsonObject{{"id", p.id},
                       {"name", "Task " + p.id},
                       {"type", kType},
                       {"enabled", p.enabled},
                       {"nextRunAt", p.hasNextRun ? base.addSecs(p.offsetSec).toString(Qt::ISODate) : QString()}};
}

// The callbacks are free functions without a context argument, so they can only record into a
// global. A test that uses the log has to clear it first.
QStringList g_callbackLog;
void onConnectedCb() { g_callbackLog << "connected"; }
void onDisconnectedCb() { g_callbackLog << "disconnected"; }
void onReconnectingCb(int attempt, int max) { g_callbackLog << QStringLiteral("reconnecting %1/%2").arg(attempt).arg(max); }
void onReconnectedCb() { g_callbackLog << "reconnected"; }
} // namespace

// Lets QTest carry the list as a data column, which goes through the metatype system. The macro
// has to stand outside any namespace, hence its place after the closing brace.
Q_DECLARE_METATYPE(QList<Planned>)

class TestSchedulerQuery : public QObject
{
    Q_OBJECT

private:
    // Declared before m_server, so it is destroyed after it and the folder outlives the server
    // that uses it.
    QTemporaryDir m_dir;
    std::unique_ptr<ScriptServer> m_server;

    // Returns null when connecting fails, since QVERIFY returns without a value and does not fit a
    // method with a result. Callers must check the pointer before using it.
    std::unique_ptr<MCsSchedulerQuery> connectedQuery()
    {
        std::unique_ptr<MCsSchedulerQuery> query(createSchedulerQuery(kRecorderTaskType));
        // Without reconnecting, a lost connection cannot register again by itself and add requests
        // to the log a test is reading.
        query->setAutoReconnect(false, 8);
        if (!query->connectToScheduler())
            return nullptr;
        return query;
    }

    // Gives the payload of the newest request with this command. When there was none it gives an
    // empty object, so a comparison fails with a readable difference instead of last() being
    // called on an empty list.
    QJsonObject lastPayload(const QString &cmd) const
    {
        const QList<QJsonObject> sent = m_server->requests(cmd);
        return sent.isEmpty() ? QJsonObject() : sent.last().value(QLatin1String("payload")).toObject();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The query always uses the service's own endpoint; each test has its
        // own runtime folder, so this server is private to the test.
        m_server = std::make_unique<ScriptServer>(m_dir.path(), Scheduler::defaultIpcEndpoint());
        QVERIFY(m_server->start());
    }

    void init()
    {
        // Tests that kill the server leave it down, so it is started again here and no test
        // depends on the order of the others.
        if (!m_server->isRunning())
            QVERIFY(m_server->start());
        // With an empty script the server accepts registrations and reports. Resetting it keeps
        // one test's refusals out of the next, and clearing the requests keeps lastPayload() from
        // finding an older one.
        m_server->setScript(QJsonObject());
        m_server->clearRequests();
    }

    void cleanupTestCase() { m_server.reset(); }

    void taskTypeNumbers_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("recorder") << 0 << kType;
        QTest::newRow("screen") << 1 << "task_type.screen_record";
        QTest::newRow("test") << 4 << "task_type.test";
        // Numbers outside the known types, above or below, give an empty name and not that of a
        // neighbouring type.
        QTest::newRow("all-types has no number") << 5 << "";
        QTest::newRow("negative") << -1 << "";
    }

    void taskTypeNumbers()
    {
        QFETCH(int, number);
        QFETCH(QString, name);
        QCOMPARE(taskTypeName(number), name);
    }

    void withoutConnectionNothingIsSent()
    {
        std::unique_ptr<MCsSchedulerQuery> query(createSchedulerQuery(kRecorderTaskType));
        // Starts at a value that is not the expected one, to show that a failed call sets the
        // count to 0 and does not leave it as it was.
        int count = 5;
        QVERIFY(!query->countTasks(count));
        QCOMPARE(count, 0);
        QCOMPARE(query->lastErrorCode(), QStringLiteral("NOT_CONNECTED"));
        QCOMPARE(query->lastErrorMessage(), QStringLiteral("Not connected to scheduler daemon"));

        // One entry is put in beforehand, so that the empty list afterwards proves the failed call
        // cleared it.
        QList<MCsUpcomingTask> list{MCsUpcomingTask()};
        QVERIFY(!query->upcomingTasks(30, list));
        QVERIFY(list.isEmpty());
        QVERIFY(!query->updateOutputMeta("r1", 0, "success", "done"));
        QCOMPARE(query->lastErrorCode(), QStringLiteral("NOT_CONNECTED"));
        // The failures are decided on the client's side: with no connection, none of the three
        // calls reaches the server.
        QVERIFY(m_server->requests().isEmpty());
    }

    void registersUnderTheRecordersType()
    {
        auto query = connectedQuery();
        QVERIFY(query);
        QVERIFY(query->isConnected());
        QCOMPARE(lastPayload("client.register"), (QJsonObject{{"clientType", kType}}));
        QVERIFY(query->lastErrorCode().isEmpty());
        query->disconnectFromScheduler();
        QVERIFY(!query->isConnected());
    }

    void refusedRegistrationIsReported()
    {
        // A script maps a command to a list of answers that are given in turn, here a single
        // refusal.
        m_server->setScript({{"client.register",
                              QJsonArray{ScriptServer::fail("CLIENT_TYPE_ALREADY_CONNECTED", "taken")}}});
        std::unique_ptr<MCsSchedulerQuery> query(createSchedulerQuery(kRecorderTaskType));
        QVERIFY(!query->connectToScheduler());
        QVERIFY(!query->isConnected());
        // The code is the service's own, but the message is worded by the client around the task
        // type; the service's text "taken" does not appear in it.
        QCOMPARE(query->lastErrorCode(), QStringLiteral("CLIENT_TYPE_ALREADY_CONNECTED"));
        QCOMPARE(query->lastErrorMessage(),
                 QStringLiteral("Another client of type 'task_type.audio_record' is already connected"));

        // A later successful connect clears the query's error.
        m_server->setScript(QJsonObject());
        QVERIFY(query->connectToScheduler());
        QVERIFY(query->lastErrorCode().isEmpty());
    }

    void countsTasksAndRecoversFromAFailure()
    {
        // The first call gets the failure and the second the count, which allows both to be made
        // on one connection.
        m_server->setScript({{"task.countByType",
                              QJsonArray{ScriptServer::fail("DATABASE_ERROR", "locked"), ScriptServer::ok({{"count", 3}})}}});
        auto query = connectedQuery();
        QVERIFY(query);
        int count = -1;
        QVERIFY(!query->countTasks(count));
        QCOMPARE(count, 0);
        QCOMPARE(query->lastErrorCode(), QStringLiteral("DATABASE_ERROR"));
        // For a refused request the message is the code, a colon and the service's text, unlike
        // the reworded message of a refused registration.
        QCOMPARE(query->lastErrorMessage(), QStringLiteral("DATABASE_ERROR: locked"));

        // The same query object: the earlier failure must not spoil this one.
        QVERIFY(query->countTasks(count));
        QCOMPARE(count, 3);
        QVERIFY(query->lastErrorCode().isEmpty());
        QCOMPARE(lastPayload("task.countByType"), (QJsonObject{{"type", kType}}));
    }

    void upcomingWindow_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QList<Planned>>("tasks");
        QTest::addColumn<QStringList>("expected"); // "id:minutesUntil", in order

        // The query's own now is slightly later than base, so a run planned 1200 s ahead is about
        // 1199.5 s away, which is 19 whole minutes and not 20. The same cut makes 300 s into 4 and
        // 720 s into 11.
        QTest::newRow("sorted by next run")
            << 30 << QList<Planned>{{"c", 1200, true, true}, {"a", 300, true, true}, {"b", 720, true, true}}
            << QStringList{"a:4", "b:11", "c:19"};
        // These offsets lie well away from full minutes, so the second or so that passes before
        // the query cannot change the result: 150 s gives 2, 65 s gives 1 and 30 s gives 0.
        QTest::newRow("whole minutes toward zero")
            << 30 << QList<Planned>{{"x", 150, true, true}, {"y", 30, true, true}, {"z", 65, true, true}}
            << QStringList{"y:0", "z:1", "x:2"};
        // Each of the first five tasks breaks one condition: disabled, no next run, a run in the
        // past, a run at base itself, which is no longer ahead, and a run 31 minutes away in a
        // window of 30. Only the last, 29.5 minutes ahead, remains.
        QTest::newRow("only enabled tasks with a future run in the window")
            << 30
            << QList<Planned>{{"off", 120, false, true}, {"none", 120, true, false}, {"past", -60, true, true},
                              {"now", 0, true, true}, {"late", 31 * 60, true, true}, {"in", 29 * 60 + 30, true, true}}
            << QStringList{"in:29"};
        // The window is never shorter than a minute: 50 s is inside it and 75 s outside. A
        // negative length is treated in the same way.
        QTest::newRow("zero minutes look one minute ahead")
            << 0 << QList<Planned>{{"in", 50, true, true}, {"out", 75, true, true}} << QStringList{"in:0"};
        QTest::newRow("negative minutes look one minute ahead")
            << -5 << QList<Planned>{{"in", 50, true, true}, {"out", 75, true, true}} << QStringList{"in:0"};
        QTest::newRow("nothing planned") << 30 << QList<Planned>{} << QStringList{};
    }

    void upcomingWindow()
    {
        QFETCH(int, minutes);
        QFETCH(QList<Planned>, tasks);
        QFETCH(QStringList, expected);

        QDateTime base = QDateTime::currentDateTime();
        // Drops the milliseconds, so base matches the whole seconds that taskJson() writes and the
        // offsets count from the time the service reports.
        base.setTime(QTime(base.time().hour(), base.time().minute(), base.time().second()));
        QJsonArray array;
        for (const Planned &p : tasks)
            array << taskJson(p, base);
        m_server->setScript({{"task.listByType", QJsonArray{ScriptServer::ok({{"tasks", array}})}}});

        auto query = connectedQuery();
        QVERIFY(query);
        // The stale entry must be gone afterwards: the call replaces the list and does not append
        // to it.
        QList<MCsUpcomingTask> out{MCsUpcomingTask{"stale", "stale", QDateTime(), 0}};
        QVERIFY(query->upcomingTasks(minutes, out));
        QStringList got;
        for (const MCsUpcomingTask &t : out) {
            got << QStringLiteral("%1:%2").arg(t.id).arg(t.minutesUntil);
            QCOMPARE(t.name, "Task " + t.id);
        }
        QCOMPARE(got, expected);
        QCOMPARE(lastPayload("task.listByType"), (QJsonObject{{"type", kType}}));
    }

    void upcomingFailureLeavesTheListEmpty()
    {
        // A silent answer means the server takes the request and sends nothing back, so the call
        // ends only when the client's time limit of 2000 ms is reached.
        m_server->setScript({{"task.listByType", QJsonArray{QJsonObject{{"silent", true}}}}});
        auto query = connectedQuery();
        QVERIFY(query);
        QList<MCsUpcomingTask> out{MCsUpcomingTask()};
        QVERIFY(!query->upcomingTasks(30, out));
        QVERIFY(out.isEmpty());
        QCOMPARE(query->lastErrorCode(), QStringLiteral("TIMEOUT"));
        QCOMPARE(query->lastErrorMessage(), QStringLiteral("TIMEOUT: Request timed out after 2000ms"));
    }

    void outputMetaTravelsAsText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("codeStr");
        QTest::addColumn<QString>("message");
        QTest::newRow("success") << 0 << "success" << "Recorded 3 files";
        // Quotes and a line break have to survive two rounds of escaping, once in the inner JSON
        // text and once in the request around it.
        QTest::newRow("failure with quotes and lines") << 9394 << "failure" << "Device \"Mic\" lost\nsecond line";
        QTest::newRow("empty message") << 9394 << "failure" << "";
    }

    void outputMetaTravelsAsText()
    {
        QFETCH(int, code);
        QFETCH(QString, codeStr);
        QFETCH(QString, message);
        auto query = connectedQuery();
        QVERIFY(query);
        QVERIFY(query->updateOutputMeta("run-1", code, codeStr, message));

        const QJsonObject payload = lastPayload("taskrun.updateOutputMeta");
        QCOMPARE(payload.value("runId").toString(), QStringLiteral("run-1"));
        // The service gets the result as a string containing JSON, not as a nested object, so the
        // text has to be parsed a second time below.
        QVERIFY(payload.value("outputMetaJson").isString());
        const QString text = payload.value("outputMetaJson").toString();
        QVERIFY(!text.contains(QLatin1Char('\n'))); // one compact line, breaks escaped
        const QJsonObject meta = QJsonDocument::fromJson(text.toUtf8()).object();
        QCOMPARE(meta, (QJsonObject{{"code", code}, {"codeStr", codeStr}, {"resultMessage", message}}));
        QCOMPARE(meta.value("code").toVariant().typeId(), QMetaType::LongLong); // a JSON integer
    }

    void refusedOutputMetaKeepsTheError()
    {
        m_server->setScript({{"taskrun.updateOutputMeta", QJsonArray{ScriptServer::fail("RUN_NOT_FOUND", "no run x")}}});
        auto query = connectedQuery();
        QVERIFY(query);
        QVERIFY(!query->updateOutputMeta("x", 0, "success", ""));
        QCOMPARE(query->lastErrorCode(), QStringLiteral("RUN_NOT_FOUND"));
        QCOMPARE(query->lastErrorMessage(), QStringLiteral("RUN_NOT_FOUND: no run x"));
    }

    void statusJobRunsOnThePoolAndAnswersOnThisThread()
    {
        QDateTime base = QDateTime::currentDateTime();
        // The task 90 seconds ahead belongs in the answer and the one 31 minutes ahead does not.
        // Both are far enough from the edges of the window that base can keep its milliseconds.
        m_server->setScript(
            {{"task.countByType", QJsonArray{ScriptServer::ok({{"count", 3}})}},
             {"task.listByType",
              QJsonArray{ScriptServer::ok({{"tasks", QJsonArray{taskJson({"soon", 90, true, true}, base),
                                                                taskJson({"later", 31 * 60, true, true}, base)}}})}}});
        bool called = false;
        TaskStatusResult result;
        QThread *answeredOn = nullptr;
        // Declared after the variables that its callbacks write through references, so it is
        // destroyed before them.
        MCsTaskStatusQueries queries;
        queries.start([&](const TaskStatusResult &r) {
            called = true;
            result = r;
            answeredOn = QThread::currentThread();
        });
        // The wait runs this thread's event loop, through which the answer comes back from the
        // pool; a plain sleep would never see the callback.
        QTRY_VERIFY_WITH_TIMEOUT(called, 20000);
        QCOMPARE(answeredOn, thread());
        QVERIFY(result.ok);
        QCOMPARE(result.count, 3);
        QCOMPARE(result.upcoming.size(), 1);
        QCOMPARE(result.upcoming.first().id, QStringLiteral("soon"));
        QVERIFY(result.error.isEmpty());

        // The service refuses the recorder: not ok, with the reason.
        m_server->setScript({{"client.register",
                              QJsonArray{ScriptServer::fail("CLIENT_TYPE_ALREADY_CONNECTED", "taken")}}});
        // Reset before the second start, otherwise the wait below would end at once on the first
        // answer.
        called = false;
        queries.start([&](const TaskStatusResult &r) {
            called = true;
            result = r;
        });
        QTRY_VERIFY_WITH_TIMEOUT(called, 20000);
        QVERIFY(!result.ok);
        QCOMPARE(result.count, 0);
        QVERIFY(result.upcoming.isEmpty());
        QCOMPARE(result.error, QStringLiteral("Another client of type 'task_type.audio_record' is already connected"));
    }

    // A service that takes the connection and never answers: cancelling the
    // queries ends the one waiting for its answer at once, not when its
    // request times out, and nothing of it is logged as a failure.
    void cancelEndsAQueryTheServiceNeverAnswers()
    {
        m_server->setScript({{"client.register", QJsonArray{QJsonObject{{"silent", true}}}}});
        bool answered = false;
        MCsTaskStatusQueries queries;
        queries.start([&](const TaskStatusResult &) { answered = true; });
        // Cancelling only makes sense once the job is waiting for its answer, and the arrival of
        // its registration at the server shows that it is.
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->requests(QStringLiteral("client.register")).isEmpty(), 20000);
        QElapsedTimer held;
        held.start();
        // Static because a message handler is a plain function pointer: the lambda below cannot
        // capture, but it may use a static variable.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &, const QString &text) {
                if (type == QtWarningMsg || type == QtCriticalMsg)
                    logged << text;
            });
        queries.cancelAll();
        const qint64 waited = held.elapsed();
        // The former handler is put back before the first check, because a failed QVERIFY returns
        // at once and would leave this one installed for the tests that follow.
        qInstallMessageHandler(previous);
        // A cancel that merely waited for the request to run out would take the full time limit,
        // so staying below it proves that the wait was cut short.
        QVERIFY2(waited < Scheduler::MCsSchedulerClient::kRequestTimeoutMs,
                 qPrintable(QStringLiteral("cancelAll took %1 ms").arg(waited)));
        QVERIFY2(logged.isEmpty(), qPrintable(QStringLiteral("failures logged: ") + logged.join(QLatin1Char('\n'))));
        QCOMPARE(queries.underWay(), 0);
        // Gives an answer that was already queued for this thread the chance to be delivered;
        // without this, the check below could pass too early.
        QCoreApplication::processEvents();
        QVERIFY(!answered);
    }

    void runReportSendsTheOutcome_data()
    {
        QTest::addColumn<bool>("isError");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("codeStr");
        QTest::newRow("success") << false << 0 << "success";
        QTest::newRow("failure") << true << 9394 << "failure";
    }

    void runReportSendsTheOutcome()
    {
        QFETCH(bool, isError);
        QFETCH(int, code);
        QFETCH(QString, codeStr);
        QString error;
        // The report needs no query from the caller: it makes its own connection and derives both
        // the code and its text from isError, 0 with "success" or 9394 with "failure".
        QVERIFY(reportScheduledRunResult("run-7", isError, "the message", &error));
        QVERIFY(error.isEmpty());
        const QJsonObject payload = lastPayload("taskrun.updateOutputMeta");
        QCOMPARE(payload.value("runId").toString(), QStringLiteral("run-7"));
        QCOMPARE(QJsonDocument::fromJson(payload.value("outputMetaJson").toString().toUtf8()).object(),
                 (QJsonObject{{"code", code}, {"codeStr", codeStr}, {"resultMessage", "the message"}}));
    }

    // Another connection holds the recorder's type (the manager open for
    // it): the report goes over a connection that does not register.
    void runReportArrivesWhileTheTypeIsHeld()
    {
        m_server->setScript({{"client.register",
                              QJsonArray{ScriptServer::fail("CLIENT_TYPE_ALREADY_CONNECTED", "taken")}}});
        QString error;
        QVERIFY2(reportScheduledRunResult("run-8", false, "done", &error), qPrintable(error));
        // One registration was tried and refused, and it was not repeated; the report went out
        // afterwards without one.
        QCOMPARE(m_server->requests("client.register").size(), 1);
        const QJsonObject payload = lastPayload("taskrun.updateOutputMeta");
        QCOMPARE(payload.value("runId").toString(), QStringLiteral("run-8"));
        QCOMPARE(QJsonDocument::fromJson(payload.value("outputMetaJson").toString().toUtf8()).object(),
                 (QJsonObject{{"code", 0}, {"codeStr", "success"}, {"resultMessage", "done"}}));

        // Any other refusal is not worked around.
        m_server->clearRequests();
        m_server->setScript({{"client.register", QJsonArray{ScriptServer::fail("INVALID_PARAMETER", "bad type")}}});
        QVERIFY(!reportScheduledRunResult("run-9", false, "done", &error));
        // The refusal is passed on to the caller in error, and the next check makes sure that no
        // report was sent over an unregistered connection.
        QCOMPARE(error, QStringLiteral("Failed to register client: bad type"));
        QVERIFY(m_server->requests("taskrun.updateOutputMeta").isEmpty());
    }

    void serviceDownGivesConnectionFailed()
    {
        m_server->kill();
        std::unique_ptr<MCsSchedulerQuery> query(createSchedulerQuery(kRecorderTaskType));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!query->connectToScheduler());
        QVERIFY(timer.elapsed() >= 600); // three attempts, 200 ms and 400 ms apart
        QCOMPARE(query->lastErrorCode(), QStringLiteral("CONNECTION_FAILED"));
        QCOMPARE(query->lastErrorMessage(), QStringLiteral("Failed to connect to daemon"));

        QString error;
        // The report meets the same failure as the query and returns its message, so the caller
        // learns that the result did not arrive.
        QVERIFY(!reportScheduledRunResult("run-7", true, "x", &error));
        QCOMPARE(error, QStringLiteral("Failed to connect to daemon"));
    }

    void callbacksFollowTheConnection()
    {
        std::unique_ptr<MCsSchedulerQuery> query(createSchedulerQuery(kRecorderTaskType));
        g_callbackLog.clear();
        query->setOnConnected(onConnectedCb);
        query->setOnDisconnected(onDisconnectedCb);
        query->setOnReconnecting(onReconnectingCb);
        query->setOnReconnected(onReconnectedCb);
        query->setAutoReconnect(true, 2); // the count is not used
        QVERIFY(query->autoReconnect());
        // The signal belongs to the implementation class and not to the interface the factory
        // returns, so the spy needs the cast.
        auto *impl = dynamic_cast<MCsSchedulerQueryImpl *>(query.get());
        QVERIFY(impl);
        QSignalSpy reconnectingSignal(impl, &MCsSchedulerQueryImpl::sig_reconnecting);

        QVERIFY(query->connectToScheduler());
        QCOMPARE(g_callbackLog, QStringList{"connected"});

        m_server->kill();
        // contains() on a string list compares whole entries, so "reconnected" is not mistaken for
        // "connected". The 8 is the client's own limit, although the test asked for 2.
        QTRY_VERIFY_WITH_TIMEOUT(g_callbackLog.contains("reconnecting 1/8"), 10000);
        QCOMPARE(g_callbackLog.mid(0, 3), (QStringList{"connected", "disconnected", "reconnecting 1/8"}));
        QCOMPARE(reconnectingSignal.size(), 1);
        QCOMPARE(reconnectingSignal.first().at(1).toInt(), 8);

        // The server comes back on the same endpoint, where the next attempt of the waiting client
        // finds it.
        QVERIFY(m_server->start());
        QTRY_VERIFY_WITH_TIMEOUT(g_callbackLog.contains("reconnected"), 15000);
        // No "connected" may follow "reconnected": when a reconnect reports both, the plain one
        // has to come first.
        QVERIFY(g_callbackLog.lastIndexOf("connected") < g_callbackLog.indexOf("reconnected"));
        QVERIFY(query->isConnected());

        // Deleting the query drops its connection and calls nothing more.
        g_callbackLog.clear();
        query.reset();
        // Keeps the event loop running for a moment, so that a callback still on its way would
        // show up in the log.
        QTest::qWait(100);
        QVERIFY(g_callbackLog.isEmpty());
    }
};

// Creates a QCoreApplication, which provides the event loop that the timers and callbacks need
// without requiring a display.
QTEST_GUILESS_MAIN(TestSchedulerQuery)
#include "tst_scheduler_query.moc"
