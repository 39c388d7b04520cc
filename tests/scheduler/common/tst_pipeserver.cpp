#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsIPCServerConnection.h"
#include "scheduler/common/MCsNamedPipeServer.h"
#include "scheduler/common/MCsReplyBudget.h"
#include "scheduler/common/MCsSchedulerPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using namespace Scheduler;

namespace {

constexpr int kClientTimeoutMs = 60000;

QStringList g_logEcho;
QtMessageHandler g_previous = nullptr;

void captureMessages(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    if (type == QtDebugMsg && msg.startsWith(QLatin1String("[{\"level\"")))
        g_logEcho << msg;
    else if (g_previous)
        g_previous(type, ctx, msg);
}

bool logged(const QString &text)
{
    return std::any_of(g_logEcho.cbegin(), g_logEcho.cend(),
                       [&](const QString &line) { return line.contains(text); });
}

qsizetype timesLogged(const QString &text)
{
    return std::count_if(g_logEcho.cbegin(), g_logEcho.cend(),
                         [&](const QString &line) { return line.contains(text); });
}

// The client's output lines; the server keeps running on this thread's
// event loop while the client process works.
QStringList runClient(const QStringList &args, const QStringList &prefix = {})
{
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral(MCS_PIPE_TEST_CLIENT), prefix + args);
    if (!client.waitForStarted(kClientTimeoutMs))
        return {QStringLiteral("NOT_STARTED")};
    QElapsedTimer timer;
    timer.start();
    while (client.state() != QProcess::NotRunning && timer.elapsed() < kClientTimeoutMs)
        QTest::qWait(10);
    if (client.state() != QProcess::NotRunning) {
        client.kill();
        client.waitForFinished();
        return {QStringLiteral("CLIENT_HUNG")};
    }
    QStringList lines = QString::fromUtf8(client.readAllStandardOutput()).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

QStringList replies(const QStringList &output)
{
    QStringList result;
    for (const QString &line : output) {
        if (line.startsWith(QLatin1String("REPLY ")))
            result << line.mid(6);
    }
    return result;
}

// A client process working beside others; its output is collected while the
// test's event loop keeps the server going.
class ClientProcess
{
public:
    explicit ClientProcess(const QStringList &args)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(MCS_PIPE_TEST_CLIENT), args);
    }
    ~ClientProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Waits, serving the event loop, until the client has printed line.
    bool waitForLine(const QString &line)
    {
        QElapsedTimer timer;
        timer.start();
        while (!hasLine(line)) {
            if (m_process.state() == QProcess::NotRunning || timer.elapsed() > kClientTimeoutMs)
                return hasLine(line);
            QTest::qWait(10);
        }
        return true;
    }
    // The same without turning the event loop, for use inside a handler.
    bool blockUntilLine(const QString &line)
    {
        QElapsedTimer timer;
        timer.start();
        while (!hasLine(line) && timer.elapsed() < kClientTimeoutMs) {
            if (!m_process.waitForReadyRead(100) && m_process.state() == QProcess::NotRunning)
                break;
        }
        return hasLine(line);
    }
    void tell(const QByteArray &line)
    {
        m_process.write(line + '\n');
        m_process.waitForBytesWritten(kClientTimeoutMs);
    }
    // Waits for the client to end without turning the event loop, for use
    // inside a handler; false when it did not end in time.
    bool blockUntilEnded() { return m_process.waitForFinished(kClientTimeoutMs); }
    // Waits for the client to end and returns all it printed.
    QStringList finish()
    {
        QElapsedTimer timer;
        timer.start();
        while (m_process.state() != QProcess::NotRunning && timer.elapsed() < kClientTimeoutMs)
            QTest::qWait(10);
        if (m_process.state() != QProcess::NotRunning)
            return lines() << QStringLiteral("CLIENT_HUNG");
        return lines();
    }

    // What the client printed so far, for failure messages.
    QString printed() { return lines().join(QLatin1Char('\n')); }

private:
    QStringList lines()
    {
        m_output += m_process.readAllStandardOutput();
        QStringList result = QString::fromUtf8(m_output).split(QLatin1Char('\n'));
        result.removeAll(QString());
        return result;
    }
    bool hasLine(const QString &line) { return lines().contains(line); }

    QProcess m_process;
    QByteArray m_output;
};

// True when replies are exactly {"id": prefix0 ... prefix(count-1)}, in order.
bool repliesInOrder(const QStringList &got, const QString &prefix, int count, QString *why)
{
    if (got.size() != count) {
        *why = QStringLiteral("%1 replies instead of %2").arg(got.size()).arg(count);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const QJsonObject reply = QJsonDocument::fromJson(got.at(i).toUtf8()).object();
        if (reply.value(QStringLiteral("id")).toString() != prefix + QString::number(i)
            || !reply.value(QStringLiteral("ok")).toBool()) {
            *why = QStringLiteral("reply %1 is %2").arg(i).arg(got.at(i).left(200));
            return false;
        }
    }
    return true;
}

} // namespace

class TestPipeServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void framing_data();
    void framing();
    void lineSizeLimit_data();
    void lineSizeLimit();
    void connectionsAndSignals();
    void connectionEndedDuringItsRequestOutlivesIt_data();
    void connectionEndedDuringItsRequestOutlivesIt();
    void socketIsUserOnly();
    void secondServerCannotTakeALiveSocket();
    void staleSocketIsReplaced();
    void debugLogOfRequestsIsRedacted();
    void otherUserIsRefused();
    void batchTakesTurnsWithOtherClients();
    void clientNotReadingItsRepliesIsNotRead();
    void slowBatchHoldsOthersForOneRequest();
    void unreadRepliesOfAllClientsStayWithinTheBudget();
    void refusedClientIsNotReadUntilItHasRead();
    void replyThatHasShrunkIsSentWhileTheBudgetStaysFull();
    void whatALeavingClientLeftIsCarriedOut_data();
    void whatALeavingClientLeftIsCarriedOut();
    void whatOthersLeftKeepsItsTurnsAmongTheStayingClients();
    void heldRequestWaitsWithTheLinesBehindIt();
    void halfClosedClientIsAnswered_data();
    void halfClosedClientIsAnswered();
    void halfClosedClientThatLeavesFallsUnderTheLeavingRule_data();
    void halfClosedClientThatLeavesFallsUnderTheLeavingRule();
    void halfClosedClientWaitsForItsHeldRequestWithoutSpinning();

private:
    void answer(MCsIPCServerConnection *connection, const QJsonObject &request);
    // From now on the request with the given id is held the first time it
    // comes (*pending turns false then); every other one is answered.
    void holdOnce(const QString &id, bool *pending);
    // What a batch and a client pinging in between each read.
    struct BatchWithPing
    {
        QStringList busyOutput;
        QStringList otherOutput;
        bool pingSent = false;
    };
    void runBatchWithPing(int count, const QString &command, BatchWithPing &run);
    // Clients that ask for a large reply each and read nothing, until the
    // budget all share has no room for another; the handler lets the
    // connection refuse a request before its work, as the service does. The
    // sizes of large replies are remembered for as long as the test may take,
    // so that they still count for the requests that follow, however slow
    // the machine.
    void fillBudget(std::vector<std::unique_ptr<QLocalSocket>> &fillers);

    QTemporaryDir m_dir;
    QString m_socket;
    MCsNamedPipeServer *m_server = nullptr;
    int m_commands = 0;
    // Request ids in the order the server handed them over.
    QStringList m_handled;
    // Those of them whose client was known to have left by then.
    QStringList m_handledAfterLeaving;
    // Runs inside the handler before each reply, when set.
    std::function<void(const QJsonObject &)> m_beforeReply;
    // The handler first lets the connection refuse a request whose last
    // reply cannot fit, as the service does.
    bool m_refuseBeforeWork = false;
    // Replies built (not refused before their work).
    int m_built = 0;
    // The filler a "list" reply carries: what the test has it hold now.
    int m_listReplyPadBytes = 0;
};

namespace {
// Replies to "flood" requests carry this much filler, so that a client not
// reading them soon has more waiting than the server lets pile up.
constexpr int kFloodReplyPadBytes = 1000;
// Replies to "big" requests: a handful fill the budget all clients share.
constexpr int kBigReplyPadBytes = 4 * 1024 * 1024;
// Clients asking for one "big" reply each and reading nothing: more than fit.
constexpr int kBudgetFillers = 20;
// The work of one "slow" request, more than one turn may take.
constexpr int kSlowRequestMs = 2 * MCsIPCServerConnection::kMaxTurnMs;

QString replyId(const QByteArray &line)
{
    return QJsonDocument::fromJson(line).object().value(QStringLiteral("id")).toString();
}
}

void TestPipeServer::initTestCase()
{
    g_previous = qInstallMessageHandler(captureMessages);
    QVERIFY(QFileInfo(QStringLiteral(MCS_PIPE_TEST_CLIENT)).isExecutable());
}

void TestPipeServer::cleanupTestCase()
{
    qInstallMessageHandler(g_previous);
}

void TestPipeServer::init()
{
    QVERIFY(m_dir.isValid());
    m_socket = m_dir.filePath(QStringLiteral("KestrinePipe"));
    m_server = new MCsNamedPipeServer(m_socket);
    connect(m_server, &MCsIPCServer::commandReceived, this, &TestPipeServer::answer);
    m_commands = 0;
    m_handled.clear();
    m_handledAfterLeaving.clear();
    m_beforeReply = nullptr;
    m_refuseBeforeWork = false;
    m_built = 0;
    m_listReplyPadBytes = 0;
    g_logEcho.clear();
    QVERIFY(m_server->start());
    QVERIFY(m_server->isListening());
}

void TestPipeServer::cleanup()
{
    delete m_server;
    m_server = nullptr;
    Logger::instance().setMinLevel(LogLevel::INFO);
    Logger::instance().setLogFilePath(QString());
}

// What the service's command handler does, in miniature: one reply per
// request, carrying its id.
void TestPipeServer::answer(MCsIPCServerConnection *connection, const QJsonObject &request)
{
    ++m_commands;
    m_handled << request.value(QStringLiteral("id")).toString();
    if (connection->hasEnded())
        m_handledAfterLeaving << request.value(QStringLiteral("id")).toString();
    if (m_beforeReply)
        m_beforeReply(request);
    if (m_refuseBeforeWork && connection->refuseIfReplyCannotFit())
        return;
    ++m_built;
    QJsonObject data{{QStringLiteral("cmd"), request.value(QStringLiteral("cmd"))}};
    const QString cmd = request.value(QStringLiteral("cmd")).toString();
    if (cmd == QLatin1String("flood"))
        data.insert(QStringLiteral("pad"), QString(kFloodReplyPadBytes, QLatin1Char('r')));
    else if (cmd == QLatin1String("big"))
        data.insert(QStringLiteral("pad"), QString(kBigReplyPadBytes, QLatin1Char('B')));
    else if (cmd == QLatin1String("list"))
        data.insert(QStringLiteral("pad"), QString(m_listReplyPadBytes, QLatin1Char('L')));
    else if (cmd == QLatin1String("slow"))
        QThread::msleep(kSlowRequestMs); // a request whose work takes longer than a turn
    connection->sendResponse(QJsonObject{
        {QStringLiteral("ok"), true},
        {QStringLiteral("data"), data},
        {QStringLiteral("id"), request.value(QStringLiteral("id"))},
    });
}

void TestPipeServer::framing_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected"); // replies; "*" stands for any error message

    const QString ok1 = R"({"data":{"cmd":"a"},"id":"1","ok":true})";
    const QString ok2 = R"({"data":{"cmd":"b"},"id":"2","ok":true})";
    const QString ok3 = R"({"data":{"cmd":"c"},"id":"3","ok":true})";
    const QString invalidJson = R"({"error":{"code":"INVALID_JSON","message":"*"},"ok":false})";
    const QString notObject =
        R"({"error":{"code":"INVALID_REQUEST","message":"Request must be a JSON object"},"ok":false})";
    const QString missing =
        R"({"error":{"code":"INVALID_REQUEST","message":"Request must contain 'id' and 'cmd' fields"},"ok":false})";

    QTest::newRow("two requests in one write")
        << QStringList{R"(send:{"id":"1","cmd":"a"}\n{"id":"2","cmd":"b"}\n)", "read:2"}
        << QStringList{ok1, ok2};
    QTest::newRow("one request split, no reply before its line feed")
        << QStringList{R"(send:{"id":"1",)", "silence:400", R"(send:"cmd":"a"})", "silence:400", R"(send:\n)", "read:1"}
        << QStringList{ok1};
    QTest::newRow("split and merged mixed")
        << QStringList{R"(send:{"id":"1","cm)", "pause:100", R"(send:d":"a"}\n{"id":"2","cmd":"b"}\n{"id")",
                       "pause:100", R"(send::"3","cmd":"c"}\n)", "read:3"}
        << QStringList{ok1, ok2, ok3};
    QTest::newRow("blank lines skipped")
        << QStringList{R"(send:\n\n{"id":"1","cmd":"a"}\n\n\n)", "read:1", "silence:400"}
        << QStringList{ok1};
    QTest::newRow("not JSON") << QStringList{R"(send:not json\n)", "read:1"} << QStringList{invalidJson};
    QTest::newRow("blanks and carriage return only")
        << QStringList{R"(send:  \r\n)", "read:1"} << QStringList{invalidJson};
    QTest::newRow("bare number") << QStringList{R"(send:42\n)", "read:1"} << QStringList{invalidJson};
    QTest::newRow("JSON array") << QStringList{R"(send:[{"id":"1","cmd":"a"}]\n)", "read:1"}
                                << QStringList{notObject};
    QTest::newRow("id without cmd") << QStringList{R"(send:{"id":"7"}\n)", "read:1"} << QStringList{missing};
    QTest::newRow("cmd without id") << QStringList{R"(send:{"cmd":"a"}\n)", "read:1"} << QStringList{missing};
    QTest::newRow("null id reaches the owner")
        << QStringList{R"(send:{"id":null,"cmd":"a"}\n)", "read:1"}
        << QStringList{R"({"data":{"cmd":"a"},"id":null,"ok":true})"};
    QTest::newRow("bad lines do not end the connection, order kept")
        << QStringList{R"(send:{"id":"1","cmd":"a"}\noops\n[]\n{"id":"2","cmd":"b"}\n{"id":"3"}\n{"id":"3","cmd":"c"}\n)",
                       "read:6"}
        << QStringList{ok1, invalidJson, notObject, ok2, missing, ok3};

    QString many;
    QStringList manyReplies;
    for (int i = 0; i < 40; ++i) {
        many += QStringLiteral(R"({"id":"r%1","cmd":"c%1","payload":{"text":"line\\nbreak"}}\n)").arg(i);
        manyReplies << QStringLiteral(R"({"data":{"cmd":"c%1"},"id":"r%1","ok":true})").arg(i);
    }
    QTest::newRow("forty requests, replies in request order")
        << QStringList{QStringLiteral("send:") + many, QStringLiteral("read:40")} << manyReplies;
}

void TestPipeServer::framing()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    const QStringList output = runClient(QStringList{m_socket} + steps);
    QCOMPARE(output.value(0), QStringLiteral("CONNECTED"));
    QVERIFY2(output.filter(QStringLiteral("EARLY")).isEmpty(), qPrintable(output.join('\n')));
    const QStringList got = replies(output);
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        QJsonParseError err;
        const QJsonObject actual = QJsonDocument::fromJson(got.at(i).toUtf8(), &err).object();
        QVERIFY2(err.error == QJsonParseError::NoError, qPrintable(got.at(i)));
        // Compact: exactly what the compact writer makes of the object.
        QCOMPARE(got.at(i).toUtf8(), QJsonDocument(actual).toJson(QJsonDocument::Compact));

        QJsonObject want = QJsonDocument::fromJson(expected.at(i).toUtf8()).object();
        QJsonObject wantError = want.value(QStringLiteral("error")).toObject();
        if (wantError.value(QStringLiteral("message")).toString() == QLatin1String("*")) {
            const QString message =
                actual.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString();
            QVERIFY(!message.isEmpty());
            wantError.insert(QStringLiteral("message"), message);
            want.insert(QStringLiteral("error"), wantError);
        }
        QCOMPARE(actual, want);
    }
}

void TestPipeServer::lineSizeLimit_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("accepted");

    const qsizetype limit = MCsIPCServerConnection::kMaxRequestLineBytes;
    QCOMPARE(limit, qsizetype(16 * 1024 * 1024));
    QTest::newRow("request line of exactly 16 MiB")
        << QStringList{QStringLiteral("bigline:%1").arg(limit), "read:1", "closed:500"} << true;
    QTest::newRow("one byte over, line feed never sent")
        << QStringList{QStringLiteral("fill:%1").arg(limit + 1), "read:1", "closed:20000"} << false;
    QTest::newRow("one byte over, with line feed")
        << QStringList{QStringLiteral("bigline:%1").arg(limit + 1), "read:1", "closed:20000"} << false;
}

void TestPipeServer::lineSizeLimit()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, accepted);

    const QStringList output = runClient(QStringList{m_socket} + steps);
    const QStringList got = replies(output);
    QCOMPARE(got.size(), 1);
    const QJsonObject reply = QJsonDocument::fromJson(got.at(0).toUtf8()).object();
    if (accepted) {
        QCOMPARE(reply.value(QStringLiteral("id")).toString(), QStringLiteral("big"));
        QCOMPARE(output.last(), QStringLiteral("OPEN"));
        QCOMPARE(m_commands, 1);
    } else {
        QCOMPARE(reply.value(QStringLiteral("ok")).toBool(true), false);
        QCOMPARE(reply.value(QStringLiteral("error")).toObject().value(QStringLiteral("code")).toString(),
                 QStringLiteral("INVALID_REQUEST"));
        QVERIFY(!reply.contains(QStringLiteral("id")));
        QCOMPARE(output.last(), QStringLiteral("CLOSED"));
        QCOMPARE(m_commands, 0);
        QTRY_VERIFY(m_server->connections().isEmpty());
    }
}

void TestPipeServer::connectionsAndSignals()
{
    QSignalSpy connected(m_server, &MCsIPCServer::clientConnected);
    QSignalSpy disconnected(m_server, &MCsIPCServer::clientDisconnected);
    bool lateReplyRefused = false;
    connect(m_server, &MCsIPCServer::clientDisconnected, this, [&](MCsIPCServerConnection *c) {
        // Still alive here; a reply to a client that went away is dropped.
        lateReplyRefused = !c->sendResponse(QJsonObject{{QStringLiteral("ok"), true}});
    });

    QVERIFY(runClient({m_socket, R"(send:{"id":"1","cmd":"a"}\n)", "read:1"}).size() == 2);
    QVERIFY(runClient({m_socket, R"(send:{"id":"1","cmd":"a"}\n)", "read:1"}).size() == 2);
    QTRY_COMPARE(disconnected.size(), 2);
    QCOMPARE(connected.size(), 2);
    // A client that closes its end is no fault: nothing at warning level.
    QVERIFY2(!logged(QStringLiteral("Socket error")), qPrintable(g_logEcho.join('\n')));
    QVERIFY(lateReplyRefused);
    QVERIFY(m_server->connections().isEmpty());

    // Connection ids: UUIDs without braces, one per connection.
    QStringList ids;
    connect(m_server, &MCsIPCServer::clientConnected, this,
            [&](MCsIPCServerConnection *c) { ids << c->connectionId(); });
    runClient({m_socket, "pause:10"});
    runClient({m_socket, "pause:10"});
    QTRY_COMPARE(ids.size(), 2);
    QVERIFY(ids.at(0) != ids.at(1));
    for (const QString &id : ids) {
        QCOMPARE(id.size(), 36);
        QVERIFY(!QUuid::fromString(id).isNull());
    }

    // A second start keeps the one listener.
    QVERIFY(m_server->start());
    QVERIFY(m_server->isListening());
    m_server->stop();
    QVERIFY(!m_server->isListening());
    QVERIFY(!QFileInfo::exists(m_socket));
    QCOMPARE(runClient({m_socket}).value(0).left(14), QStringLiteral("CONNECT_FAILED"));
    QVERIFY(m_server->start());
    QCOMPARE(runClient({m_socket, R"(send:{"id":"9","cmd":"z"}\n)", "read:1"}).size(), 2);
}

void TestPipeServer::connectionEndedDuringItsRequestOutlivesIt_data()
{
    QTest::addColumn<bool>("serverStops"); // else the client leaves
    QTest::newRow("client leaves") << false;
    QTest::newRow("server stops") << true;
}

// A request that handles events while it is served, as a backup does, and
// meanwhile its client leaves or the server drops every connection: the
// connection outlives the request, so its handler may still reply (the reply
// goes nowhere when the client has left), and the connection is deleted once
// the request is over. The line the client sent after it is still carried
// out when the client left (it was sent), not when the server dropped it.
void TestPipeServer::connectionEndedDuringItsRequestOutlivesIt()
{
    QFETCH(bool, serverStops);
    // Events handled after the end, for whatever that end set going.
    constexpr int kEventsAfterEndMs = 200;
    QPointer<MCsIPCServerConnection> served;
    bool ended = false;
    bool outlivedItsEnd = false;
    m_beforeReply = [&](const QJsonObject &) {
        served = m_server->connections().value(0);
        // As a timer that stops the service would, from the events the
        // request handles.
        if (serverStops)
            QTimer::singleShot(0, m_server, [this]() { m_server->stop(); });
        QElapsedTimer clock;
        clock.start();
        while (!m_server->connections().isEmpty() && clock.elapsed() < kClientTimeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ended = m_server->connections().isEmpty();
        clock.restart();
        while (clock.elapsed() < kEventsAfterEndMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        outlivedItsEnd = !served.isNull();
    };
    const QString lines = QStringLiteral(R"(send:{"id":"held","cmd":"a"}\n{"id":"after","cmd":"b"}\n)");
    // The client stays until the server ends the connection, or leaves at once.
    ClientProcess client(serverStops ? QStringList{m_socket, lines, QStringLiteral("read:1")}
                                     : QStringList{m_socket, lines});
    const QStringList output = client.finish();
    QTRY_VERIFY_WITH_TIMEOUT(!m_handled.isEmpty(), kClientTimeoutMs);
    m_beforeReply = nullptr; // it holds this function's variables
    QVERIFY2(ended, qPrintable(output.join('\n')));
    QVERIFY(outlivedItsEnd);
    QTRY_VERIFY(served.isNull());
    const QStringList expected = serverStops ? QStringList{QStringLiteral("held")}
                                             : QStringList{QStringLiteral("held"), QStringLiteral("after")};
    QCOMPARE(m_handled, expected);
}

void TestPipeServer::socketIsUserOnly()
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(m_socket).permissions() & others, QFile::Permissions());

    // The default endpoint lands in the user's runtime folder.
    MCsNamedPipeServer standard(defaultIpcEndpoint());
    QCOMPARE(standard.socketPath(),
             QDir(QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"))).filePath(QStringLiteral("KestrinePipe")));
    QVERIFY(standard.start());
    QVERIFY(QFileInfo::exists(standard.socketPath()));
    standard.stop();
    QVERIFY(!QFileInfo::exists(standard.socketPath()));
}

void TestPipeServer::secondServerCannotTakeALiveSocket()
{
    MCsNamedPipeServer second(m_socket);
    QVERIFY(!second.start());
    QVERIFY(!second.isListening());
    QVERIFY(logged(QStringLiteral("Named Pipe already in use. Another instance may be running.")));

    // The first one still serves its clients.
    QCOMPARE(replies(runClient({m_socket, R"(send:{"id":"1","cmd":"a"}\n)", "read:1"})).size(), 1);

    m_server->stop();
    QVERIFY(second.start());
    connect(&second, &MCsIPCServer::commandReceived, this, &TestPipeServer::answer);
    QCOMPARE(replies(runClient({m_socket, R"(send:{"id":"1","cmd":"a"}\n)", "read:1"})).size(), 1);
}

void TestPipeServer::staleSocketIsReplaced()
{
    m_server->stop();

    // A listener in another process, alive: the socket is not taken from it.
    QProcess other;
    other.start(QStringLiteral(MCS_PIPE_TEST_CLIENT), {QStringLiteral("--listen"), m_socket});
    QVERIFY(other.waitForReadyRead(kClientTimeoutMs));
    QCOMPARE(other.readLine().trimmed(), QByteArray("LISTENING"));
    QVERIFY(!m_server->start());

    // Killed, it leaves its socket file behind: now stale, so replaced.
    other.kill();
    QVERIFY(other.waitForFinished(kClientTimeoutMs));
    QVERIFY(QFileInfo::exists(m_socket));
    QVERIFY(m_server->start());
    QCOMPARE(replies(runClient({m_socket, R"(send:{"id":"1","cmd":"a"}\n)", "read:1"})).size(), 1);
}

void TestPipeServer::debugLogOfRequestsIsRedacted()
{
    const QString logPath = m_dir.filePath(QStringLiteral("pipe.log"));
    QFile::remove(logPath);
    Logger::instance().setLogFilePath(logPath);
    Logger::instance().setMinLevel(LogLevel::DEBUG);

    const QString request = QStringLiteral(
        R"(send:{"id":"1","cmd":"task.create","payload":{"password":"hunter2","args":["--token=abc123"],)"
        R"("Authorization":"Bearer zzz999","note":"api_key: k3y"}}\nnot json but password=pw0rd\n)");
    QCOMPARE(replies(runClient({m_socket, request, "read:2"})).size(), 2);

    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray content = log.readAll();
    QVERIFY(content.contains("Processing message:"));
    QVERIFY(content.contains("task.create"));
    for (const char *secret : {"hunter2", "abc123", "zzz999", "k3y", "pw0rd"})
        QVERIFY2(!content.contains(secret), secret);
}

void TestPipeServer::otherUserIsRefused()
{
    if (::geteuid() != 0)
        QSKIP("Needs root to run the client as another user (nobody)");

    // The client must be startable by nobody: every folder above it needs
    // the search bit for others.
    QString dir = QFileInfo(QStringLiteral(MCS_PIPE_TEST_CLIENT)).absolutePath();
    while (!QDir(dir).isRoot()) {
        if (!(QFileInfo(dir).permissions() & QFile::ExeOther))
            QSKIP(qPrintable(QStringLiteral("The client helper is not reachable by other users: %1 lacks o+x").arg(dir)));
        dir = QFileInfo(dir).absolutePath();
    }

    // A socket where nobody can reach the folder, so only the server's own
    // checks stand between that user and the service.
    QTemporaryDir shared;
    QVERIFY(shared.isValid());
    QVERIFY(QFile::setPermissions(shared.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                     | QFile::ExeGroup | QFile::ExeOther));
    const QString socket = QDir(shared.path()).filePath(QStringLiteral("KestrinePipe"));
    MCsNamedPipeServer server(socket);
    connect(&server, &MCsIPCServer::commandReceived, this, &TestPipeServer::answer);
    QSignalSpy connected(&server, &MCsIPCServer::clientConnected);
    QVERIFY(server.start());

    const QStringList asNobody{QStringLiteral("--as-user"), QStringLiteral("nobody")};
    const QStringList steps{socket, R"(send:{"id":"1","cmd":"a"}\n)", "read:1"};

    // The socket's own mode keeps the other user out.
    QCOMPARE(runClient(steps, asNobody).value(0).left(14), QStringLiteral("CONNECT_FAILED"));

    // With the file opened up, the peer check refuses and closes the connection.
    // Whether the close lands before the client's write (WRITE_FAILED, then
    // CLOSED at the read) or after it (CLOSED at the read) depends on which
    // side the scheduler runs first; both are the refusal, as long as no reply
    // ever comes back.
    QVERIFY(QFile::setPermissions(socket, QFile::Permissions(0x7777)));
    const QStringList output = runClient(steps, asNobody);
    QVERIFY2(output.value(0) == QLatin1String("CONNECTED"), qPrintable(output.join('\n')));
    const QStringList after = output.mid(1);
    const QStringList refusedWriteFirst{QStringLiteral("WRITE_FAILED"), QStringLiteral("CLOSED")};
    const QStringList refusedAtRead{QStringLiteral("CLOSED")};
    QVERIFY2(after == refusedAtRead || after == refusedWriteFirst,
             qPrintable(output.join('\n')));
    QCOMPARE(m_commands, 0);
    QCOMPARE(connected.size(), 0);
    QVERIFY(logged(QStringLiteral("Refused a client of uid")));

    // The service's own user still gets in.
    QCOMPARE(replies(runClient(steps)).size(), 1);
    QCOMPARE(connected.size(), 1);
}

// One client sends a batch of `count` requests of `command` in one write;
// once the server has started on it, another client's ping is made to sit in
// the server's socket before the batch goes on.
void TestPipeServer::runBatchWithPing(int count, const QString &command, BatchWithPing &run)
{
    ClientProcess other({m_socket, R"(send:{"id":"b1","cmd":"ping"}\n)", "read:1", "await",
                         R"(send:{"id":"b2","cmd":"ping"}\n)", "say:SENT", "read:1"});
    QVERIFY2(other.waitForLine(QStringLiteral("WAITING")), qPrintable(other.printed()));

    m_beforeReply = [&](const QJsonObject &request) {
        if (request.value(QStringLiteral("id")).toString() != QLatin1String("a0"))
            return;
        other.tell("go");
        run.pingSent = other.blockUntilLine(QStringLiteral("SENT"));
    };
    QString batch;
    for (int i = 0; i < count; ++i)
        batch += QStringLiteral(R"({"id":"a%1","cmd":"%2"}\n)").arg(i).arg(command);
    ClientProcess busy({m_socket, QStringLiteral("send:") + batch, QStringLiteral("read:%1").arg(count)});

    run.busyOutput = busy.finish();
    run.otherOutput = other.finish();
    m_beforeReply = nullptr; // it holds this function's client
}

// A batch of requests in one write is served a few lines at a time, so a
// client that asks in between is answered before the batch is through.
void TestPipeServer::batchTakesTurnsWithOtherClients()
{
    constexpr int kBatch = 300;
    BatchWithPing run;
    runBatchWithPing(kBatch, QStringLiteral("work"), run);
    if (QTest::currentTestFailed())
        return;
    const QStringList &busyOutput = run.busyOutput;
    const QStringList &otherOutput = run.otherOutput;
    QVERIFY(run.pingSent);
    const qsizetype ping = m_handled.indexOf(QStringLiteral("b2"));
    const qsizetype batchEnd = m_handled.indexOf(QStringLiteral("a%1").arg(kBatch - 1));
    QVERIFY2(ping >= 0 && batchEnd >= 0 && ping < batchEnd,
             qPrintable(QStringLiteral("ping handled at %1, end of the batch at %2").arg(ping).arg(batchEnd)));

    QString why;
    QVERIFY2(repliesInOrder(replies(busyOutput), QStringLiteral("a"), kBatch, &why), qPrintable(why));
    const QStringList pings = replies(otherOutput);
    QCOMPARE(pings.size(), 2);
    QCOMPARE(QJsonDocument::fromJson(pings.at(0).toUtf8()).object().value(QStringLiteral("id")).toString(),
             QStringLiteral("b1"));
    QCOMPARE(QJsonDocument::fromJson(pings.at(1).toUtf8()).object().value(QStringLiteral("id")).toString(),
             QStringLiteral("b2"));
}

// A client that sends and sends but reads none of its replies: the server
// stops reading from it once a bounded amount of replies waits for it, still
// serves everyone else, and hands over every reply, in order, once it reads.
void TestPipeServer::clientNotReadingItsRepliesIsNotRead()
{
    constexpr int kFlood = 5000;
    ClientProcess flooder({m_socket, QStringLiteral("flood:%1").arg(kFlood), "await",
                           QStringLiteral("read:%1").arg(kFlood)});
    QVERIFY2(flooder.waitForLine(QStringLiteral("WAITING")), qPrintable(flooder.printed()));
    QTRY_VERIFY_WITH_TIMEOUT(m_server->connections().size() == 1
                                 && m_server->connections().first()->isWaitingForClientToRead(),
                             kClientTimeoutMs);
    const QPointer<MCsIPCServerConnection> connection = m_server->connections().first();

    // What one reply takes on the wire, beyond the bound at most once.
    const qint64 oneReply = kFloodReplyPadBytes + 200;
    const qint64 maxQueued = MCsIPCServerConnection::kMaxQueuedReplyBytes + oneReply;
    // Unhandled requests held by the server: the whole lines it took and
    // what its socket holds, together within the read-ahead bound, and at
    // most one unfinished line besides.
    const qint64 maxPending = MCsIPCServerConnection::kSocketReadAheadBytes + 1024;
    const int handledWhenStopped = m_commands;
    QVERIFY(handledWhenStopped < kFlood);
    QVERIFY2(connection->queuedReplyBytes() <= maxQueued, qPrintable(QString::number(connection->queuedReplyBytes())));
    QVERIFY2(connection->pendingRequestBytes() <= maxPending,
             qPrintable(QString::number(connection->pendingRequestBytes())));

    // Another client is served meanwhile, and the flooder's share stays put.
    const QStringList pong = replies(runClient({m_socket, R"(send:{"id":"p1","cmd":"ping"}\n)", "read:1"}));
    QCOMPARE(pong.size(), 1);
    QVERIFY(pong.at(0).contains(QLatin1String("\"p1\"")));
    QVERIFY(connection);
    QCOMPARE(m_commands, handledWhenStopped + 1);
    QVERIFY(connection->isWaitingForClientToRead());
    QVERIFY(connection->queuedReplyBytes() <= maxQueued);
    QVERIFY(connection->pendingRequestBytes() <= maxPending);

    // Reading now, it gets every reply in request order.
    flooder.tell("go");
    const QStringList output = flooder.finish();
    QString why;
    QVERIFY2(repliesInOrder(replies(output), QStringLiteral("f"), kFlood, &why), qPrintable(why));
    QCOMPARE(m_commands, kFlood + 1);
}

// A batch of requests that each take longer than a turn: a client asking in
// between waits for the one request being handled (and at most one more), not
// for a whole turn's count of lines.
void TestPipeServer::slowBatchHoldsOthersForOneRequest()
{
    constexpr int kBatch = 40;
    // Besides the request in hand when the ping came: the one an event loop
    // that runs its timers before its sockets may still start first.
    constexpr int kMaxHandledBetween = 1;
    BatchWithPing run;
    runBatchWithPing(kBatch, QStringLiteral("slow"), run);
    if (QTest::currentTestFailed())
        return;
    const QStringList &busyOutput = run.busyOutput;
    const QStringList &otherOutput = run.otherOutput;
    QVERIFY(run.pingSent);
    const qsizetype start = m_handled.indexOf(QStringLiteral("a0"));
    const qsizetype ping = m_handled.indexOf(QStringLiteral("b2"));
    QVERIFY(start >= 0 && ping > start);
    QVERIFY2(ping - start - 1 <= kMaxHandledBetween,
             qPrintable(QStringLiteral("handled in order: ") + m_handled.join(QLatin1Char(' '))));

    QString why;
    QVERIFY2(repliesInOrder(replies(busyOutput), QStringLiteral("a"), kBatch, &why), qPrintable(why));
    QCOMPARE(replies(otherOutput).size(), 2);
}

// Many clients each ask for a large reply and read nothing: what they leave
// unread stays within the budget all share (the replies that do not fit are
// refused with SERVICE_BUSY and their id), another client is served, a client
// with replies unread waits rather than being refused while the budget is
// full, and every reader finally gets a whole reply or the refusal.
void TestPipeServer::unreadRepliesOfAllClientsStayWithinTheBudget()
{
    constexpr int kReaders = 40;
    const MCsReplyBudget *budget = m_server->replyBudget();
    QVERIFY(budget);
    // Far beyond the budget if every reply were kept.
    QVERIFY(qint64(kReaders) * kBigReplyPadBytes > 2 * MCsReplyBudget::kMaxQueuedReplyBytes);

    std::vector<std::unique_ptr<QLocalSocket>> readers;
    for (int i = 0; i < kReaders; ++i) {
        auto socket = std::make_unique<QLocalSocket>();
        // The test's own socket takes in a little, like a client that reads nothing.
        socket->setReadBufferSize(1024);
        socket->connectToServer(m_socket);
        QVERIFY(socket->waitForConnected(kClientTimeoutMs));
        socket->write(QStringLiteral(R"({"id":"r%1","cmd":"big"})").arg(i).toUtf8() + '\n');
        readers.push_back(std::move(socket));
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_commands, kReaders, kClientTimeoutMs);
    const auto queuedOverConnections = [this]() {
        qint64 sum = 0;
        for (const MCsIPCServerConnection *c : m_server->connections())
            sum += c->queuedReplyBytes();
        return sum;
    };
    const qint64 queued = queuedOverConnections();
    QVERIFY2(queued <= MCsReplyBudget::kMaxQueuedReplyBytes, qPrintable(QString::number(queued)));
    QCOMPARE(budget->queuedBytes(), queued);
    QVERIFY(budget->holdsReaders());
    QVERIFY(logged(QStringLiteral("refused: unread replies of all clients hold")));

    // Another client is served meanwhile.
    const QStringList pong = replies(runClient({m_socket, R"(send:{"id":"p1","cmd":"ping"}\n)", "read:1"}));
    QCOMPARE(pong.size(), 1);
    QVERIFY(pong.at(0).contains(QLatin1String("\"p1\"")));

    // A client whose large reply waits unread asks again: the request waits
    // while the budget is this full, and is served once others have read.
    // (A whole reply's start, unlike a refusal, holds no line end in what
    // the reader's small buffer took in.)
    QLocalSocket *held = nullptr;
    const auto findHeld = [&]() {
        for (const auto &reader : readers) {
            if (reader->bytesAvailable() > 0 && !reader->canReadLine())
                held = reader.get();
        }
        return held != nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(findHeld(), kClientTimeoutMs);
    const int handledBefore = m_commands;
    held->write(R"({"id":"again","cmd":"big"})" "\n");
    held->flush();
    // Nothing can be awaited for a request that must not be handled; a
    // generous moment for it to come in shows it is left waiting.
    QTest::qWait(300);
    QCOMPARE(m_commands, handledBefore);
    QVERIFY(!m_handled.contains(QStringLiteral("again")));

    // Everybody reads now.
    std::vector<QByteArray> received(readers.size());
    for (size_t i = 0; i < readers.size(); ++i) {
        QLocalSocket *socket = readers[i].get();
        socket->setReadBufferSize(0);
        QObject::connect(socket, &QLocalSocket::readyRead, socket,
                         [socket, &received, i]() { received[i] += socket->readAll(); });
        received[i] += socket->readAll();
    }
    const auto lineCount = [&](size_t i) { return received[i].count('\n'); };
    QTRY_VERIFY_WITH_TIMEOUT(([&]() {
                                 for (size_t i = 0; i < readers.size(); ++i)
                                     if (lineCount(i) < (readers[i].get() == held ? 2 : 1))
                                         return false;
                                 return true;
                             }()),
                             kClientTimeoutMs);
    QVERIFY(m_handled.contains(QStringLiteral("again")));

    int whole = 0;
    int refused = 0;
    for (size_t i = 0; i < readers.size(); ++i) {
        const QList<QByteArray> lines = received[i].split('\n');
        const QStringList ids = readers[i].get() == held ? QStringList{QStringLiteral("r%1").arg(i), QStringLiteral("again")}
                                                        : QStringList{QStringLiteral("r%1").arg(i)};
        for (int k = 0; k < ids.size(); ++k) {
            const QJsonObject reply = QJsonDocument::fromJson(lines.value(k)).object();
            QCOMPARE(reply.value(QStringLiteral("id")).toString(), ids.at(k));
            if (reply.value(QStringLiteral("ok")).toBool()) {
                QCOMPARE(reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("pad")).toString().size(),
                         kBigReplyPadBytes);
                ++whole;
            } else {
                QCOMPARE(reply.value(QStringLiteral("error")).toObject().value(QStringLiteral("code")).toString(),
                         QStringLiteral("SERVICE_BUSY"));
                ++refused;
            }
        }
    }
    // The budget took as many whole replies as fit, and refused the rest.
    QVERIFY2(whole >= int(MCsReplyBudget::kMaxQueuedReplyBytes / (kBigReplyPadBytes + 1024)) && refused > 0,
             qPrintable(QStringLiteral("%1 whole, %2 refused").arg(whole).arg(refused)));
    QCOMPARE(whole + refused, kReaders + 1);
    QCOMPARE(budget->queuedBytes(), 0);

    readers.clear();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->connections().size(), 0, kClientTimeoutMs);
    QCOMPARE(budget->queuedBytes(), 0);
}

// Clients that read nothing fill the budget; then one more asks twice for a
// large reply and reads nothing either. Its first request is refused without
// being worked on (the same request's reply is known not to fit), its second
// is not even read while the refusal lies unread, and once the client reads,
// the second is handled too: a client that never reads costs one refusal.
void TestPipeServer::refusedClientIsNotReadUntilItHasRead()
{
    MCsReplyBudget *budget = m_server->replyBudget();
    std::vector<std::unique_ptr<QLocalSocket>> fillers;
    fillBudget(fillers);
    if (QTest::currentTestFailed())
        return;
    // Only what fitted, and the first that did not, were built.
    QVERIFY2(m_built < kBudgetFillers && m_built <= MCsReplyBudget::kMaxQueuedReplyBytes / kBigReplyPadBytes + 1,
             qPrintable(QString::number(m_built)));
    const int builtBefore = m_built;

    ClientProcess asker({m_socket, R"(send:{"id":"x1","cmd":"big"}\n{"id":"x2","cmd":"big"}\n)", "await", "read:2"});
    QVERIFY2(asker.waitForLine(QStringLiteral("WAITING")), qPrintable(asker.printed()));
    QTRY_VERIFY_WITH_TIMEOUT(m_handled.contains(QStringLiteral("x1")), kClientTimeoutMs);
    QVERIFY(logged(QStringLiteral("refused: unread replies of all clients hold")));
    QVERIFY(logged(QStringLiteral("and its last reply took")));
    QCOMPARE(m_built, builtBefore);
    // Nothing can be awaited for a request that must not be handled; a
    // generous moment for it to come in shows it is left waiting.
    QTest::qWait(300);
    QVERIFY(!m_handled.contains(QStringLiteral("x2")));

    asker.tell("go");
    const QStringList answers = replies(asker.finish());
    QCOMPARE(answers.size(), 2);
    for (int k = 0; k < 2; ++k) {
        const QJsonObject reply = QJsonDocument::fromJson(answers.at(k).toUtf8()).object();
        QCOMPARE(reply.value(QStringLiteral("id")).toString(), QStringLiteral("x%1").arg(k + 1));
        QCOMPARE(reply.value(QStringLiteral("error")).toObject().value(QStringLiteral("code")).toString(),
                 QStringLiteral("SERVICE_BUSY"));
    }
    QVERIFY(m_handled.contains(QStringLiteral("x2")));
    QCOMPARE(m_built, builtBefore);

    // Once the others have gone, the same request is worked on again.
    fillers.clear();
    QTRY_COMPARE_WITH_TIMEOUT(budget->queuedBytes(), 0, kClientTimeoutMs);
    const QStringList whole = replies(runClient({m_socket, R"(send:{"id":"y","cmd":"big"}\n)", "read:1"}));
    QCOMPARE(whole.size(), 1);
    QVERIFY(QJsonDocument::fromJson(whole.at(0).toUtf8()).object().value(QStringLiteral("ok")).toBool());
    QCOMPARE(m_built, builtBefore + 1);
}

// A request whose large reply was refused is refused before its work when
// asked again soon after, but only for as long as its size is remembered:
// once its answer has become small (most of a list deleted), it is worked on
// again and sent, although clients that read nothing keep the budget full.
void TestPipeServer::replyThatHasShrunkIsSentWhileTheBudgetStaysFull()
{
    MCsReplyBudget *budget = m_server->replyBudget();
    std::vector<std::unique_ptr<QLocalSocket>> fillers;
    fillBudget(fillers);
    if (QTest::currentTestFailed())
        return;

    QLocalSocket asker;
    asker.connectToServer(m_socket);
    QVERIFY(asker.waitForConnected(kClientTimeoutMs));
    const auto ask = [&](const QString &id) {
        asker.write(QStringLiteral(R"({"id":"%1","cmd":"list"})").arg(id).toUtf8() + '\n');
        asker.flush();
        QElapsedTimer timer;
        timer.start();
        while (!asker.canReadLine() && timer.elapsed() < kClientTimeoutMs)
            QTest::qWait(10);
        return QJsonDocument::fromJson(asker.readLine()).object();
    };
    const auto errorCode = [](const QJsonObject &reply) {
        return reply.value(QStringLiteral("error")).toObject().value(QStringLiteral("code")).toString();
    };
    const int builtBefore = m_built;

    // Its large answer is built and refused: the size is remembered.
    m_listReplyPadBytes = kBigReplyPadBytes;
    QJsonObject reply = ask(QStringLiteral("l1"));
    QCOMPARE(reply.value(QStringLiteral("id")).toString(), QStringLiteral("l1"));
    QCOMPARE(errorCode(reply), QStringLiteral("SERVICE_BUSY"));
    QCOMPARE(m_built, builtBefore + 1);

    // Most of the list goes. Asked again at once, the request is refused by
    // that size before its work.
    m_listReplyPadBytes = kFloodReplyPadBytes;
    reply = ask(QStringLiteral("l2"));
    QCOMPARE(reply.value(QStringLiteral("id")).toString(), QStringLiteral("l2"));
    QCOMPARE(errorCode(reply), QStringLiteral("SERVICE_BUSY"));
    QCOMPARE(m_built, builtBefore + 1);

    // Asked on and on with the size counting as long as the service keeps
    // it, the request is worked on again in time and its small answer sent.
    budget->setRememberLargeReplyMs(MCsReplyBudget::kRememberLargeReplyMs);
    QElapsedTimer asking;
    asking.start();
    for (int n = 3; asking.elapsed() < kClientTimeoutMs; ++n) {
        const QString id = QStringLiteral("l%1").arg(n);
        reply = ask(id);
        QCOMPARE(reply.value(QStringLiteral("id")).toString(), id);
        if (reply.value(QStringLiteral("ok")).toBool())
            break;
        QCOMPARE(errorCode(reply), QStringLiteral("SERVICE_BUSY"));
        QCOMPARE(m_built, builtBefore + 1);
        QTest::qWait(50);
    }
    QVERIFY2(reply.value(QStringLiteral("ok")).toBool(), qPrintable(errorCode(reply)));
    QCOMPARE(reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("pad")).toString().size(),
             kFloodReplyPadBytes);
    QCOMPARE(m_built, builtBefore + 2);
    QVERIFY(!budget->admits(kBigReplyPadBytes));
}

void TestPipeServer::fillBudget(std::vector<std::unique_ptr<QLocalSocket>> &fillers)
{
    m_server->replyBudget()->setRememberLargeReplyMs(kClientTimeoutMs);
    m_refuseBeforeWork = true;
    const int commandsBefore = m_commands;
    for (int i = 0; i < kBudgetFillers; ++i) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->setReadBufferSize(1); // takes in one byte, then nothing
        socket->connectToServer(m_socket);
        QVERIFY(socket->waitForConnected(kClientTimeoutMs));
        socket->write(QStringLiteral(R"({"id":"f%1","cmd":"big"})").arg(i).toUtf8() + '\n');
        fillers.push_back(std::move(socket));
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_commands, commandsBefore + kBudgetFillers, kClientTimeoutMs);
    QVERIFY(!m_server->replyBudget()->admits(kBigReplyPadBytes));
}

QTEST_GUILESS_MAIN(TestPipeServer)
#include "tst_pipeserver.moc"

void TestPipeServer::whatALeavingClientLeftIsCarriedOut_data()
{
    QTest::addColumn<QStringList>("lines"); // the cmd of each line sent after the first
    QTest::addColumn<QStringList>("expected"); // the ids carried out after the first
    QTest::addColumn<int>("dropped");
    // More lines than one turn takes.
    const int turn = MCsIPCServerConnection::kMaxLinesPerTurn;
    const auto writes = [](int count) {
        QStringList cmds;
        for (int i = 0; i < count; ++i)
            cmds << QStringLiteral("write");
        return cmds;
    };
    const auto ids = [](int count) {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << QStringLiteral("w%1").arg(i);
        return list;
    };
    QTest::newRow("nothing") << QStringList() << QStringList() << 0;
    QTest::newRow("one") << writes(1) << ids(1) << 0;
    QTest::newRow("a turn's count") << writes(turn) << ids(turn) << 0;
    QTest::newRow("one past a turn's count") << writes(turn + 1) << ids(turn + 1) << 0;
    // More than the server reads ahead: the rest the system held.
    QTest::newRow("5000") << writes(5000) << ids(5000) << 0;
    // One long maintenance command at most (a backup, a restore or a log
    // export); further ones are dropped, the lines between them kept.
    QTest::newRow("three store operations")
        << QStringList{"write", "database.backup", "write", "database.restore", "database.backup", "write"}
        << QStringList{"w0", "w1", "w2", "w5"} << 2;
    QTest::newRow("log exports and a backup")
        << QStringList{"taskrun.exportLogs", "write", "taskrun.exportLogs", "database.backup", "write"}
        << QStringList{"w0", "w1", "w4"} << 2;
    // Requests that only ask are dropped: a reply is all they do, and no one
    // is left to read it.
    QStringList asking;
    for (int i = 0; i < 40; ++i)
        asking << (i % 2 ? QStringLiteral("task.list") : QStringLiteral("daemon.ping"));
    QTest::newRow("queries, then writes")
        << asking + QStringList{"group.get", "write", "task.count", "taskrun.exportLogs", "write"}
        << QStringList{"w41", "w43", "w44"} << 42;
    QStringList writesAfterAsking;
    for (int i = 0; i < 100; ++i)
        writesAfterAsking << QStringLiteral("w%1").arg(asking.size() + i);
    QTest::newRow("queries, then 100 writes") << asking + writes(100) << writesAfterAsking << int(asking.size());
}

// A client sends its lines and leaves while the first is still being served
// (it handles events, as a backup does): every whole line it left that
// changes something is carried out, in order, however much the socket still
// held, with one long maintenance command among them at most; the queries and
// further maintenance commands are dropped and counted in one log line.
void TestPipeServer::whatALeavingClientLeftIsCarriedOut()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QFETCH(int, dropped);
    // A write of some size, so that 5000 of them are more than the server
    // reads ahead.
    const QString pad(10, QLatin1Char('p'));
    QString sent = QStringLiteral(R"({"id":"first","cmd":"gate"}\n)");
    for (int i = 0; i < lines.size(); ++i)
        sent += QStringLiteral(R"({"id":"w%1","cmd":"%2","payload":{"pad":"%3"}}\n)").arg(i).arg(lines.at(i), pad);
    std::unique_ptr<ClientProcess> client;
    bool clientGone = false;
    m_beforeReply = [&](const QJsonObject &request) {
        if (request.value(QStringLiteral("id")).toString() != QLatin1String("first"))
            return;
        client->finish(); // turns the event loop until the client has ended
        clientGone = true;
    };
    if (lines.size() > 1000) {
        // Sent in one write from a step that repeats a line (the command
        // line could not hold them all).
        client = std::make_unique<ClientProcess>(QStringList{
            m_socket, QStringLiteral(R"(send:{"id":"first","cmd":"gate"}\n)"),
            QStringLiteral(R"(repeat:%1:{"id":"w%i","cmd":"write","payload":{"pad":"%2"}}\n)")
                .arg(lines.size())
                .arg(pad)});
    } else {
        client = std::make_unique<ClientProcess>(QStringList{m_socket, QStringLiteral("send:") + sent});
    }
    QTRY_VERIFY_WITH_TIMEOUT(clientGone, kClientTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->findChildren<MCsIPCServerConnection *>().isEmpty(), kClientTimeoutMs);
    m_beforeReply = nullptr;
    QVERIFY2(!client->printed().contains(QLatin1String("WRITE_FAILED")), qPrintable(client->printed()));
    QCOMPARE(m_handled, QStringList{QStringLiteral("first")} + expected);
    const QString dropLine = QStringLiteral("Client left with requests not yet served: %1 line(s) dropped").arg(dropped);
    if (dropped > 0) {
        QCOMPARE(timesLogged(QStringLiteral("Client left with requests not yet served")), 1);
        QVERIFY2(logged(dropLine), qPrintable(g_logEcho.filter(QStringLiteral("Client left")).join('\n')));
    } else {
        QVERIFY(!logged(QStringLiteral("Client left with requests not yet served")));
    }
}

// Clients that leave lines behind, and one that stays and sends a batch: what
// the others left is carried out in their turns as if they were still there,
// between the turns of the one that stays (which takes at most every other
// turn while they wait), each client's lines in its own order, none lost; the
// queries they left are dropped.
void TestPipeServer::whatOthersLeftKeepsItsTurnsAmongTheStayingClients()
{
    constexpr int kLeaving = 10;
    constexpr int kPings = 40;
    constexpr int kLeft = 16; // "slow" lines each leaving client leaves
    constexpr int kQueryAt = kLeft / 2; // where its query stands among them
    ClientProcess staying({m_socket, R"(send:{"id":"hello","cmd":"ping"}\n)", "read:1", "await",
                           QStringLiteral(R"(repeat:%1:{"id":"p%i","cmd":"ping"}\n)").arg(kPings), "say:SENT",
                           QStringLiteral("read:%1").arg(kPings)});
    QVERIFY2(staying.waitForLine(QStringLiteral("WAITING")), qPrintable(staying.printed()));
    // Each leaving client's lines: ids c<client>-<n>, n counting up, with a
    // query in the middle that only asks.
    const auto leftId = [](int client, int n) { return QStringLiteral("c%1-%2").arg(client).arg(n, 2, 10, QLatin1Char('0')); };
    const auto queryId = [](int client) { return QStringLiteral("q%1").arg(client); };
    // The leaving clients connect first (the server knows them all when the
    // batch comes) and send their lines when told.
    std::vector<std::unique_ptr<ClientProcess>> leaving;
    for (int c = 0; c < kLeaving; ++c) {
        QString sent;
        for (int n = 0; n < kLeft; ++n) {
            if (n == kQueryAt)
                sent += QStringLiteral(R"({"id":"%1","cmd":"task.list"}\n)").arg(queryId(c));
            sent += QStringLiteral(R"({"id":"%1","cmd":"slow"}\n)").arg(leftId(c, n));
        }
        leaving.push_back(std::make_unique<ClientProcess>(QStringList{m_socket, "await", "send:" + sent}));
        QVERIFY2(leaving.back()->waitForLine(QStringLiteral("WAITING")), qPrintable(leaving.back()->printed()));
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_server->connections().size(), kLeaving + 1, kClientTimeoutMs);
    // Held until every leaving client has sent its lines and gone, and the
    // one that stays has sent its batch: all of it waits when the event loop
    // goes on.
    bool allGone = true;
    m_beforeReply = [&](const QJsonObject &request) {
        if (request.value(QStringLiteral("id")).toString() != QLatin1String("gate"))
            return;
        for (const auto &client : leaving) {
            client->tell("go");
            allGone = client->blockUntilEnded() && allGone;
        }
        staying.tell("go");
        staying.blockUntilLine(QStringLiteral("SENT"));
    };
    ClientProcess gate({m_socket, R"(send:{"id":"gate","cmd":"a"}\n)", "read:1"});
    QVERIFY2(gate.finish().size() == 2, qPrintable(gate.printed()));
    QVERIFY(allGone);
    const QStringList output = staying.finish();
    const QRegularExpression leftLine(QStringLiteral("^c"));
    QTRY_COMPARE_WITH_TIMEOUT(m_handled.filter(leftLine).size(), kLeaving * kLeft, kClientTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->findChildren<MCsIPCServerConnection *>().isEmpty(), kClientTimeoutMs);
    m_beforeReply = nullptr;
    QCOMPARE(replies(output).size(), kPings + 1);

    // Nothing a leaving client left that changes something is lost, and each
    // one's lines are carried out in its own order; its query is dropped.
    for (int c = 0; c < kLeaving; ++c) {
        QStringList expected;
        for (int n = 0; n < kLeft; ++n)
            expected << leftId(c, n);
        QCOMPARE(m_handled.filter(QRegularExpression(QStringLiteral("^c%1-").arg(c))), expected);
        QVERIFY2(!m_handled.contains(queryId(c)), qPrintable(queryId(c)));
    }
    QCOMPARE(timesLogged(QStringLiteral("Client left with requests not yet served: 1 line(s) dropped")), kLeaving);
    // Lines were carried out once their clients were known to have left.
    QVERIFY(!m_handledAfterLeaving.filter(leftLine).isEmpty());

    // The batch was carried out in order, and the lines the others left took
    // their turns between its turns: the one that stays had at most one turn
    // of kMaxLinesPerTurn before another client's turn came, and at most one
    // round of the others' turns (one "slow" line each, as each takes longer
    // than a turn) came between two of its turns.
    QStringList pings;
    for (int i = 0; i < kPings; ++i)
        pings << QStringLiteral("p%1").arg(i);
    QCOMPARE(m_handled.filter(QRegularExpression(QStringLiteral("^p"))), pings);
    const qsizetype firstPing = m_handled.indexOf(pings.first());
    const qsizetype lastPing = m_handled.indexOf(pings.last());
    int pingsInARow = 0;
    int mostPingsInARow = 0;
    int leftBetweenPings = 0;
    int mostLeftBetweenPings = 0;
    int leftWithinBatch = 0;
    for (qsizetype at = firstPing; at <= lastPing; ++at) {
        if (m_handled.at(at).startsWith(QLatin1Char('p'))) {
            mostPingsInARow = qMax(mostPingsInARow, ++pingsInARow);
            leftBetweenPings = 0;
        } else {
            pingsInARow = 0;
            ++leftWithinBatch;
            mostLeftBetweenPings = qMax(mostLeftBetweenPings, ++leftBetweenPings);
        }
    }
    const QString order = m_handled.mid(firstPing, lastPing - firstPing + 1).join(QLatin1Char(' '));
    qInfo("%d line(s) left by others carried out within the batch at %lld..%lld; at most %d between two of its "
          "turns, at most %d of its lines in a row",
          leftWithinBatch, firstPing, lastPing, mostLeftBetweenPings, mostPingsInARow);
    QVERIFY2(mostPingsInARow <= MCsIPCServerConnection::kMaxLinesPerTurn,
             qPrintable(QStringLiteral("%1 of the batch's lines in a row: %2").arg(mostPingsInARow).arg(order)));
    QVERIFY2(leftWithinBatch >= (kPings - 1) / MCsIPCServerConnection::kMaxLinesPerTurn,
             qPrintable(QStringLiteral("only %1 line(s) left by others carried out within the batch at %2..%3")
                            .arg(leftWithinBatch)
                            .arg(firstPing)
                            .arg(lastPing)));
    QVERIFY2(mostLeftBetweenPings <= kLeaving,
             qPrintable(QStringLiteral("%1 lines left by others carried out between two turns of the batch")
                            .arg(mostLeftBetweenPings)));
}

void TestPipeServer::holdOnce(const QString &id, bool *pending)
{
    disconnect(m_server, &MCsIPCServer::commandReceived, this, &TestPipeServer::answer);
    connect(m_server, &MCsIPCServer::commandReceived, this,
            [this, id, pending](MCsIPCServerConnection *connection, const QJsonObject &request) {
                if (*pending && request.value(QStringLiteral("id")).toString() == id) {
                    *pending = false;
                    connection->holdRequestInHand();
                    return;
                }
                answer(connection, request);
            });
}

// A request the owner holds is not answered, and the connection's later
// requests wait behind it, while other clients are served; once the server
// releases it, it is handed over again, then the rest, in order. A client
// that leaves while its request is held still has it carried out.
void TestPipeServer::heldRequestWaitsWithTheLinesBehindIt()
{
    bool holdFirst = true;
    holdOnce(QStringLiteral("h0"), &holdFirst);
    ClientProcess held({m_socket, R"(send:{"id":"h0","cmd":"a"}\n{"id":"h1","cmd":"ping"}\n)", "read:2"});
    QTRY_VERIFY_WITH_TIMEOUT(!holdFirst, kClientTimeoutMs);
    QCOMPARE(replies(runClient({m_socket, R"(send:{"id":"o0","cmd":"ping"}\n)", "read:1"})).size(), 1);
    QCOMPARE(m_handled, QStringList{QStringLiteral("o0")});
    m_server->releaseHeldRequests();
    const QStringList got = replies(held.finish());
    QCOMPARE(got.size(), 2);
    QCOMPARE(replyId(got.at(0).toUtf8()), QStringLiteral("h0"));
    QCOMPARE(replyId(got.at(1).toUtf8()), QStringLiteral("h1"));
    QCOMPARE(m_handled, (QStringList{"o0", "h0", "h1"}));

    // Held, and its client leaves: carried out once released, then the
    // connection goes.
    holdFirst = true;
    m_handled.clear();
    ClientProcess leaving({m_socket, R"(send:{"id":"h0","cmd":"a"}\n{"id":"h1","cmd":"b"}\n)"});
    QTRY_VERIFY_WITH_TIMEOUT(!holdFirst, kClientTimeoutMs);
    leaving.finish();
    QTRY_VERIFY_WITH_TIMEOUT(m_server->connections().isEmpty(), kClientTimeoutMs);
    QVERIFY(m_handled.isEmpty());
    m_server->releaseHeldRequests();
    QTRY_COMPARE_WITH_TIMEOUT(m_handled, (QStringList{"h0", "h1"}), kClientTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->findChildren<MCsIPCServerConnection *>().isEmpty(), kClientTimeoutMs);
}

void TestPipeServer::halfClosedClientIsAnswered_data()
{
    QTest::addColumn<QStringList>("steps"); // the client's steps before it ends its sending half
    QTest::addColumn<QStringList>("expected"); // the reply ids in order; "" for a transport error
    QTest::addColumn<bool>("unfinishedLine");
    QTest::addColumn<bool>("readLate"); // the client lets its replies wait before it reads them
    const auto ids = [](int count) {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << QStringLiteral("a%1").arg(i);
        return list;
    };
    QTest::newRow("nothing sent") << QStringList() << QStringList() << false << false;
    QTest::newRow("one request") << QStringList{R"(send:{"id":"a0","cmd":"ping"}\n)"} << ids(1) << false << false;
    // More lines than one turn takes.
    QTest::newRow("a batch of 20") << QStringList{R"(repeat:20:{"id":"a%i","cmd":"ping"}\n)"} << ids(20) << false
                                   << false;
    QTest::newRow("requests sent in pieces")
        << QStringList{R"(send:{"id":"a0","cmd":"ping"}\n{"id":"a1",)", "pause:50", R"(send:"cmd":"ping"}\n)"}
        << ids(2) << false << false;
    QTest::newRow("a bad line among them")
        << QStringList{R"(send:{"id":"a0","cmd":"ping"}\nnot json\n{"id":"a2","cmd":"ping"}\n)"}
        << QStringList{"a0", "", "a2"} << false << false;
    QTest::newRow("an unfinished last line") << QStringList{R"(send:{"id":"a0","cmd":"ping"}\n{"id":"a1")"} << ids(1)
                                             << true << false;
    // More replies than the server lets wait for a client that does not
    // read: it goes on once the client reads, and closes only at the end.
    QTest::newRow("replies that wait for the client")
        << QStringList{R"(repeat:2000:{"id":"a%i","cmd":"flood"}\n)"} << ids(2000) << false << true;
}

// A client sends its requests and ends its sending half (shutdown(SHUT_WR), as
// socat and nc -N do at the end of their input), then reads: that is no
// leaving. Every whole line is served and answered in order, and then the
// server closes the connection.
void TestPipeServer::halfClosedClientIsAnswered()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QFETCH(bool, unfinishedLine);
    QFETCH(bool, readLate);
    QSignalSpy disconnected(m_server, &MCsIPCServer::clientDisconnected);
    QStringList args{m_socket};
    args << steps << QStringLiteral("shut");
    if (readLate)
        args << QStringLiteral("pause:300");
    args << QStringLiteral("read:%1").arg(expected.size()) << QStringLiteral("closed:%1").arg(kClientTimeoutMs);
    const QStringList output = runClient(args);
    QVERIFY2(!output.contains(QStringLiteral("SHUT_FAILED")), qPrintable(output.join('\n')));
    QCOMPARE(output.last(), QStringLiteral("CLOSED"));
    const QStringList got = replies(output);
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        const QJsonObject reply = QJsonDocument::fromJson(got.at(i).toUtf8()).object();
        if (expected.at(i).isEmpty()) {
            QCOMPARE(reply.value(QStringLiteral("error")).toObject().value(QStringLiteral("code")).toString(),
                     QStringLiteral("INVALID_JSON"));
            QVERIFY(!reply.contains(QStringLiteral("id")));
        } else {
            QCOMPARE(reply.value(QStringLiteral("id")).toString(), expected.at(i));
            QVERIFY2(reply.value(QStringLiteral("ok")).toBool(), qPrintable(got.at(i).left(200)));
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_server->findChildren<MCsIPCServerConnection *>().isEmpty(), kClientTimeoutMs);
    QVERIFY(m_server->connections().isEmpty());
    QCOMPARE(disconnected.size(), 1);
    // Nothing of it fell under the rule for clients that leave.
    QVERIFY(!logged(QStringLiteral("Client left")));
    QVERIFY(!logged(QStringLiteral("Cannot send response")));
    QCOMPARE(logged(QStringLiteral("Client ended its requests within a line")), unfinishedLine);
}

void TestPipeServer::halfClosedClientThatLeavesFallsUnderTheLeavingRule_data()
{
    QTest::addColumn<int>("closeAfterMs"); // after it ended its sending half
    QTest::newRow("closed at once") << 0;
    // Long enough that the server mostly sees the end of its data first.
    QTest::newRow("closed a while later") << 300;
}

// A client ends its sending half and then closes altogether without reading,
// while its first request is being served: it has left, and what it sent
// falls under the rule for clients that leave (the requests that only ask are
// dropped, the others carried out, no reply sent); the server carries on.
void TestPipeServer::halfClosedClientThatLeavesFallsUnderTheLeavingRule()
{
    QFETCH(int, closeAfterMs);
    std::unique_ptr<ClientProcess> client;
    bool clientGone = false;
    m_beforeReply = [&](const QJsonObject &request) {
        if (request.value(QStringLiteral("id")).toString() != QLatin1String("first"))
            return;
        client->finish(); // turns the event loop until the client has ended
        clientGone = true;
    };
    client = std::make_unique<ClientProcess>(QStringList{
        m_socket,
        QStringLiteral(R"(send:{"id":"first","cmd":"gate"}\n{"id":"q1","cmd":"daemon.ping"}\n)"
                       R"({"id":"w2","cmd":"write"}\n{"id":"q3","cmd":"task.list"}\n{"id":"w4","cmd":"write"}\n)"),
        QStringLiteral("shut"), QStringLiteral("pause:%1").arg(closeAfterMs)});
    QTRY_VERIFY_WITH_TIMEOUT(clientGone, kClientTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->findChildren<MCsIPCServerConnection *>().isEmpty(), kClientTimeoutMs);
    m_beforeReply = nullptr;
    QVERIFY2(!client->printed().contains(QLatin1String("FAILED")), qPrintable(client->printed()));
    QCOMPARE(m_handled, (QStringList{"first", "w2", "w4"}));
    QVERIFY2(logged(QStringLiteral("Client left with requests not yet served: 2 line(s) dropped")),
             qPrintable(g_logEcho.filter(QStringLiteral("Client")).join('\n')));
    // The server goes on serving.
    QCOMPARE(replies(runClient({m_socket, R"(send:{"id":"after","cmd":"ping"}\n)", "read:1"})).size(), 1);
}

// A client ends its sending half while its first request is held: the server
// neither closes the connection nor spins on the end of data (which stays
// readable for good); once released, both requests are answered and the
// connection closed.
void TestPipeServer::halfClosedClientWaitsForItsHeldRequestWithoutSpinning()
{
    Logger::instance().setMinLevel(LogLevel::DEBUG); // to see when the end of data was taken
    bool holdFirst = true;
    holdOnce(QStringLiteral("h0"), &holdFirst);
    ClientProcess held({m_socket, R"(send:{"id":"h0","cmd":"a"}\n{"id":"h1","cmd":"ping"}\n)", "shut", "read:2",
                        QStringLiteral("closed:%1").arg(kClientTimeoutMs)});
    QTRY_VERIFY_WITH_TIMEOUT(!holdFirst, kClientTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("Client ended its requests")), kClientTimeoutMs);

    // The server idles while the request is held: it takes a small part of
    // the time, where a loop on the end of data would take all it can get.
    constexpr int kIdleMs = 1000;
    const auto cpuMs = [] {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
            + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
    };
    const auto before = cpuMs();
    QTest::qWait(kIdleMs);
    const auto spent = cpuMs() - before;
    QVERIFY2(spent < kIdleMs / 4, qPrintable(QStringLiteral("%1 ms of processor time in %2 ms").arg(spent).arg(kIdleMs)));
    QCOMPARE(m_server->connections().size(), 1);
    QVERIFY(m_handled.isEmpty());

    m_server->releaseHeldRequests();
    const QStringList output = held.finish();
    QCOMPARE(output.last(), QStringLiteral("CLOSED"));
    const QStringList got = replies(output);
    QCOMPARE(got.size(), 2);
    QCOMPARE(replyId(got.at(0).toUtf8()), QStringLiteral("h0"));
    QCOMPARE(replyId(got.at(1).toUtf8()), QStringLiteral("h1"));
    QTRY_VERIFY_WITH_TIMEOUT(m_server->connections().isEmpty(), kClientTimeoutMs);
}
