// The pipe connection against a scripted server in another process: request
// lines and ids, reply framing, malformed replies, time-outs, a wait given up
// by its caller, and connecting.

#include "support/ScriptServer.h"

#include "scheduler/client/MCsIPCConnection.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <thread>

using Scheduler::MCsIPCConnection;

namespace {
// The text on the next line spells out this number, so the two must change together. Tests that
// expect a quick answer use the same limit.
constexpr int kTimeoutMs = 2000;
const QString kTimeoutText = QStringLiteral("Request timed out after 2000ms");
// Put into the scripted reply by the framing table and compared again on arrival, so a reply put
// together wrongly from its pieces shows up as different data.
const QJsonObject kData{{QStringLiteral("n"), 7}};

// A reply without an error object yields an empty string here, because Qt turns a missing value
// into an empty object and then an empty string. Comparing a successful reply with an error code
// therefore fails the comparison instead of crashing.
QString errorCode(const QJsonObject &reply)
{
    return reply.value(QLatin1String("error")).toObject().value(QLatin1String("code")).toString();
}

QString errorMessage(const QJsonObject &reply)
{
    return reply.value(QLatin1String("error")).toObject().value(QLatin1String("message")).toString();
}
} // namespace

// One scripted server process serves the whole class, while each test opens its own connection, so
// request numbers start again at 1 in each test. A test loads a script that maps a command to a
// list of steps, sends requests, then checks both the reply the client returned and the requests
// the server recorded. Script and record are shared state, which is why they are reset before each
// test.
class TestConnection : public QObject
{
    Q_OBJECT

private:
    // Declared before the server so that it is destroyed after it: the socket path and the
    // server's working directory lie inside.
    QTemporaryDir m_dir;
    std::unique_ptr<ScriptServer> m_server;

    QString endpoint() const { return m_dir.filePath(QStringLiteral("pipe.sock")); }

    // Uses the Windows pipe prefix in front of the endpoint, while other tests pass the bare path;
    // both spellings have to reach the same server. Failure is reported as a null pointer because
    // QVERIFY can only be used in a function returning void, so each caller checks the result
    // itself.
    std::unique_ptr<MCsIPCConnection> connected()
    {
        auto connection = std::make_unique<MCsIPCConnection>(QStringLiteral("\\\\.\\pipe\\") + endpoint());
        if (!connection->connectToServer(1, 0))
            return nullptr;
        return connection;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_server = std::make_unique<ScriptServer>(m_dir.path(), endpoint());
        QVERIFY(m_server->start());
    }

    // Qt Test runs this before each test function and again before each data row. Without it a row
    // would inherit the previous row's script, and checks on the number of recorded requests would
    // count old ones.
    void init()
    {
        m_server->setScript(QJsonObject());
        m_server->clearRequests();
    }

    void cleanupTestCase() { m_server.reset(); }

    void requestLinesCarryIncreasingIds()
    {
        auto connection = connected();
        QVERIFY(connection);
        // Taken from the wall clock, not from an elapsed timer, because the middle part of an id
        // is compared with it as milliseconds since the epoch.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QJsonObject payload{{QStringLiteral("taskId"), QStringLiteral("t-1")}};
        for (int i = 0; i < 3; ++i)
            QVERIFY(connection->sendRequest(QStringLiteral("task.get"), payload, kTimeoutMs)
                        .value(QLatin1String("ok")).toBool());
        const qint64 after = QDateTime::currentMSecsSinceEpoch();

        const QList<QJsonObject> requests = m_server->requests();
        QCOMPARE(requests.size(), 3);
        const QRegularExpression idForm(QStringLiteral("^req_(\\d+)_(\\d+)$"));
        for (int i = 0; i < requests.size(); ++i) {
            const QJsonObject &request = requests.at(i);
            // QJsonObject returns its keys sorted, so this list has to be alphabetical. Comparing
            // the whole list also rejects any extra field in a request.
            QCOMPARE(request.keys(), (QStringList{"cmd", "id", "payload"}));
            QCOMPARE(request.value(QLatin1String("cmd")).toString(), QStringLiteral("task.get"));
            QCOMPARE(request.value(QLatin1String("payload")).toObject(), payload);
            const auto match = idForm.match(request.value(QLatin1String("id")).toString());
            QVERIFY2(match.hasMatch(), qPrintable(request.value(QLatin1String("id")).toString()));
            const qint64 ms = match.captured(1).toLongLong();
            QVERIFY(ms >= before && ms <= after);
            // The last part of the id counts requests on this connection from 1: the three
            // requests end in 1, 2 and 3.
            QCOMPARE(match.captured(2).toInt(), i + 1);
        }
    }

    void repliesAreFramedByLine_data()
    {
        QTest::addColumn<QJsonObject>("step");
        QJsonObject plain{{QStringLiteral("reply"), QJsonObject{{"ok", true}, {"data", kData}}}};
        QTest::newRow("one line per write") << plain;

        QJsonObject split = plain;
        split.insert(QStringLiteral("split"), true);
        QTest::newRow("one reply over two writes") << split;

        QJsonObject staleFirst = plain;
        // The stale id ends in 999, while the request under test is the first on its connection
        // and ends in 1, so the two cannot match. The two extra newlines produce the empty lines.
        staleFirst.insert(QStringLiteral("before"), QStringLiteral("{\"id\":\"req_1_999\",\"ok\":false}\n\n\n"));
        QTest::newRow("stale reply and empty lines in the same write") << staleFirst;

        QJsonObject junkFirst = plain;
        // Three different reasons to drop a line: it does not parse, it is not an object, or it
        // has no id. The last one says ok, so taking it for the answer would show up as missing
        // data.
        junkFirst.insert(QStringLiteral("before"), QStringLiteral("not json\n[1,2]\n{\"ok\":true}\n"));
        QTest::newRow("dropped lines before the reply") << junkFirst;

        QJsonObject splitWithExtra = split;
        // The extra line follows a reply that came in pieces, so bytes left over after the reply
        // is complete must still be treated as a line of their own.
        splitWithExtra.insert(QStringLiteral("after"), QStringLiteral("{\"id\":\"someone-else\",\"ok\":true}\n"));
        QTest::newRow("split reply followed by another") << splitWithExtra;
    }

    void repliesAreFramedByLine()
    {
        QFETCH(QJsonObject, step);
        m_server->setScript({{QStringLiteral("task.get"), QJsonArray{step}}});
        auto connection = connected();
        QVERIFY(connection);
        QSignalSpy received(connection.get(), &MCsIPCConnection::responseReceived);

        const QJsonObject reply = connection->sendRequest(QStringLiteral("task.get"), {}, kTimeoutMs);
        QVERIFY(reply.value(QLatin1String("ok")).toBool());
        QCOMPARE(reply.value(QLatin1String("data")).toObject(), kData);
        // The client makes up the id itself, so the server's record is the only independent place
        // to read which id was sent.
        QCOMPARE(reply.value(QLatin1String("id")).toString(),
                 m_server->requests().last().value(QLatin1String("id")).toString());

        // The connection still works: the next request gets its own reply.
        m_server->setScript(QJsonObject());
        const QJsonObject next = connection->sendRequest(QStringLiteral("daemon.ping"), {}, kTimeoutMs);
        QVERIFY(next.value(QLatin1String("ok")).toBool());
        QCOMPARE(next.value(QLatin1String("id")).toString(),
                 m_server->requests().last().value(QLatin1String("id")).toString());
        // Each well-formed line with an id is emitted exactly once.
        QTRY_VERIFY(received.size() >= 2);
        QStringList ids;
        for (const auto &args : received)
            ids << args.at(0).toString();
        // Rows with a stale or foreign line emit ids of their own, so the total differs by row;
        // only the count for this reply's id is fixed.
        QCOMPARE(ids.count(reply.value(QLatin1String("id")).toString()), 1);
    }

    void unmatchedRepliesEndInTimeout_data()
    {
        QTest::addColumn<QJsonObject>("step");
        QTest::newRow("no reply") << QJsonObject{{"silent", true}};
        QTest::newRow("reply without id") << QJsonObject{{"noId", true}};
        QTest::newRow("invalid JSON") << QJsonObject{{"raw", "{\"id\": oops}\n"}};
        QTest::newRow("JSON array") << QJsonObject{{"raw", "[{\"id\":\"x\"}]\n"}};
        // Ends in 1 just like the id of the request under test, but has a different time part, so
        // matching on the request number alone would wrongly accept it.
        QTest::newRow("another request's id") << QJsonObject{{"raw", "{\"id\":\"req_0_1\",\"ok\":true}\n"}};
        // Arrives 600 ms after the 2000 ms limit, while the follow-up request is already waiting.
        // That request gets 4000 ms to leave room for the delay.
        QTest::newRow("reply too late") << QJsonObject{{"delayMs", 2600}};
    }

    void unmatchedRepliesEndInTimeout()
    {
        QFETCH(QJsonObject, step);
        // The second step is for the follow-up request with the same command; being empty, it asks
        // for a normal reply.
        m_server->setScript({{QStringLiteral("task.get"), QJsonArray{step, QJsonObject()}}});
        auto connection = connected();
        QVERIFY(connection);

        QElapsedTimer timer;
        timer.start();
        const QJsonObject reply = connection->sendRequest(QStringLiteral("task.get"), {}, kTimeoutMs);
        // Allows 50 ms for timer inaccuracy, so a wait of 1950 ms still passes.
        QVERIFY(timer.elapsed() >= kTimeoutMs - 50);
        // The default of true makes a reply with no ok field fail here instead of passing as
        // false.
        QCOMPARE(reply.value(QLatin1String("ok")).toBool(true), false);
        // An error produced by the client itself carries no id, which tells it apart from a reply
        // sent by the server.
        QVERIFY(!reply.contains(QLatin1String("id")));
        QCOMPARE(errorCode(reply), QStringLiteral("TIMEOUT"));
        QCOMPARE(errorMessage(reply), kTimeoutText);

        // A late reply for the timed-out request must not be taken as the
        // answer to the next one.
        const QJsonObject next = connection->sendRequest(QStringLiteral("task.get"), {}, 4000);
        QVERIFY(next.value(QLatin1String("ok")).toBool());
        QCOMPARE(next.value(QLatin1String("id")).toString(),
                 m_server->requests().last().value(QLatin1String("id")).toString());
    }

    // A request the server takes and never answers ends when its caller
    // gives it up on another thread (a window closing), not at its time-out;
    // one given up before it is made is not sent at all.
    void cancelEndsTheWaitForAReply_data()
    {
        QTest::addColumn<bool>("raisedBefore");
        QTest::newRow("given up while waiting") << false;
        QTest::newRow("given up before") << true;
    }
    void cancelEndsTheWaitForAReply()
    {
        QFETCH(bool, raisedBefore);
        constexpr int kLongWaitMs = 120000; // only a wait that ignores the flag lasts this long
        m_server->setScript({{QStringLiteral("task.get"), QJsonArray{QJsonObject{{"silent", true}}}}});
        auto connection = connected();
        QVERIFY(connection);
        // Shared between the connection and the raising thread, which holds its own copy of the
        // pointer, so the flag outlives whichever finishes first.
        auto flag = std::make_shared<Scheduler::MCsCancelFlag>();
        connection->setCancelFlag(flag);
        if (raisedBefore)
            flag->cancel();

        // Raised from another thread once the server holds the request.
        std::thread raiser;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            // The thread stays joinable until it is joined, even after it has ended, so this
            // starts it at most once. Assigning to a joinable std::thread would terminate the
            // program. The timer runs on the test's own thread and so depends on sendRequest
            // processing events while it waits.
            if (raiser.joinable() || m_server->requests(QStringLiteral("task.get")).isEmpty())
                return;
            raiser = std::thread([flag] { flag->cancel(); });
        });
        if (!raisedBefore)
            watch.start(20);
        QElapsedTimer timer;
        timer.start();
        const QJsonObject reply = connection->sendRequest(QStringLiteral("task.get"), {}, kLongWaitMs);
        const qint64 waited = timer.elapsed();
        watch.stop();
        // Must come before the first check: a failing QVERIFY returns from the function, and
        // destroying a thread that is still joinable terminates the program.
        if (raiser.joinable())
            raiser.join();
        QVERIFY2(waited < kLongWaitMs / 2, qPrintable(QString::number(waited)));
        QCOMPARE(reply.value(QLatin1String("ok")).toBool(true), false);
        QCOMPARE(errorCode(reply), QStringLiteral("CANCELLED"));
        // With the flag raised beforehand the server must have seen nothing; otherwise exactly the
        // one request that was given up.
        QCOMPARE(m_server->requests(QStringLiteral("task.get")).size(), raisedBefore ? 0 : 1);
    }

    void nestedRequestsEachGetTheirOwnReply()
    {
        // The slow reply is held until the fast request has come in, so the
        // inner request is always made while the outer one waits.
        m_server->setScript({{QStringLiteral("slow"), QJsonArray{QJsonObject{
                                  {"holdUntil", "fast"}, {"reply", QJsonObject{{"ok", true}, {"data", QJsonObject{{"who", "slow"}}}}}}}},
                             {QStringLiteral("fast"), QJsonArray{QJsonObject{
                                  {"reply", QJsonObject{{"ok", true}, {"data", QJsonObject{{"who", "fast"}}}}}}}}});
        auto connection = connected();
        QVERIFY(connection);

        constexpr int kNestedWaitMs = 20000; // not a time-out test: only a hang ends it
        QJsonObject inner;
        // Fires from inside the outer call's wait, on the same thread. The outer call cannot
        // return before this nested one has, so inner is filled in by the time it is checked. The
        // slow reply may come in while the inner call is still waiting and must then be kept for
        // the outer one.
        QTimer::singleShot(100, [&] { inner = connection->sendRequest(QStringLiteral("fast"), {}, kNestedWaitMs); });
        const QJsonObject outer = connection->sendRequest(QStringLiteral("slow"), {}, kNestedWaitMs);
        QCOMPARE(outer.value(QLatin1String("data")).toObject().value(QLatin1String("who")).toString(),
                 QStringLiteral("slow"));
        QCOMPARE(inner.value(QLatin1String("data")).toObject().value(QLatin1String("who")).toString(),
                 QStringLiteral("fast"));
    }

    void requestWithoutConnectionFailsAtOnce()
    {
        MCsIPCConnection connection(endpoint());
        const QJsonObject reply = connection.sendRequest(QStringLiteral("daemon.ping"), {}, kTimeoutMs);
        QCOMPARE(errorCode(reply), QStringLiteral("CONNECTION_ERROR"));
        QCOMPARE(errorMessage(reply), QStringLiteral("Not connected to server"));
        QVERIFY(m_server->requests().isEmpty());

        // The failed call did not use up a request number.
        QVERIFY(connection.connectToServer(1, 0));
        QVERIFY(connection.sendRequest(QStringLiteral("daemon.ping"), {}, kTimeoutMs)
                    .value(QLatin1String("ok")).toBool());
        QVERIFY(m_server->requests().last().value(QLatin1String("id")).toString().endsWith(QLatin1String("_1")));
    }

    void connectingIsBounded()
    {
        {
            MCsIPCConnection connection(endpoint());
            // The server is running here, so it is the attempt count of zero or less that makes
            // the call fail, and it must do so before a socket is created.
            QVERIFY(!connection.connectToServer(0, 0));
            QVERIFY(!connection.connectToServer(-2, 0));
            QVERIFY(connection.findChildren<QLocalSocket *>().isEmpty());
        }
        {
            // With a server: a second connect keeps the socket it has.
            MCsIPCConnection connection(endpoint());
            QVERIFY(connection.connectToServer(1, 0));
            QLocalSocket *socket = connection.findChild<QLocalSocket *>();
            QVERIFY(connection.connectToServer(3, 200));
            QCOMPARE(connection.findChild<QLocalSocket *>(), socket);
            QVERIFY(connection.isConnected());
        }
        {
            // Nobody listening: three attempts, 200 ms and 400 ms apart, and
            // one summary naming the attempts.
            const QString nowhere = m_dir.filePath(QStringLiteral("nobody.sock"));
            MCsIPCConnection connection(nowhere);
            QSignalSpy errors(&connection, &MCsIPCConnection::error);
            QElapsedTimer timer;
            timer.start();
            QVERIFY(!connection.connectToServer(3, 200));
            // The two waits between three attempts add up to 200 + 400 = 600 ms; the bound does
            // not require a wait after the last attempt.
            QVERIFY(timer.elapsed() >= 600);
            QVERIFY(!connection.isConnected());
            QStringList summaries;
            for (const auto &args : errors) {
                // The error signal may also carry other messages, so only the summaries are
                // counted.
                if (args.at(0).toString().startsWith(QLatin1String("Failed to connect to")))
                    summaries << args.at(0).toString();
            }
            QCOMPARE(summaries.size(), 1);
            QVERIFY2(summaries.first().startsWith(QStringLiteral("Failed to connect to %1 after 3 attempts: ").arg(nowhere)),
                     qPrintable(summaries.first()));
            const QJsonObject reply = connection.sendRequest(QStringLiteral("daemon.ping"), {}, kTimeoutMs);
            QCOMPARE(errorCode(reply), QStringLiteral("CONNECTION_ERROR"));
        }
    }

    void serverClosingIsReported()
    {
        m_server->setScript({{QStringLiteral("bye"), QJsonArray{QJsonObject{{"close", true}}}}});
        auto connection = connected();
        QVERIFY(connection);
        // Set up before the request, because the server may close the connection while sendRequest
        // is still running and the signal would otherwise be missed.
        QSignalSpy gone(connection.get(), &MCsIPCConnection::disconnected);
        // The reply comes before the close, so the request itself still has to succeed.
        QVERIFY(connection->sendRequest(QStringLiteral("bye"), {}, kTimeoutMs).value(QLatin1String("ok")).toBool());
        QTRY_COMPARE_WITH_TIMEOUT(gone.size(), 1, 5000);
        QVERIFY(!connection->isConnected());
        QCOMPARE(errorCode(connection->sendRequest(QStringLiteral("daemon.ping"), {}, kTimeoutMs)),
                 QStringLiteral("CONNECTION_ERROR"));
    }

    void disconnectIsHarmlessTwice()
    {
        auto connection = connected();
        QVERIFY(connection);
        connection->disconnectFromServer();
        QVERIFY(!connection->isConnected());
        connection->disconnectFromServer();
        QVERIFY(!connection->isConnected());
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
