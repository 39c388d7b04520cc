// The Kestrine program serving many clients at once: one client's batch of
// slow requests beside another client's quick ones, clients that ask for
// large replies and never read them, and a client that reads beside a crowd
// that asks again and again and never reads.

#include "support/KestrineProcess.h"
#include "scheduler/service/MCsDatabaseManager.h"
#include "tests/support/ProcessFigures.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// Enough groups that one listing takes longer than a client's turn: each
// reads every group and counts the tasks of all of them.
constexpr int kGroups = 10000;
constexpr int kListBatch = 40;
// Flooder replies after which a quick request is sent from another client.
const QList<int> kProbeAfter{2, 10, 18, 26};
// Flooder requests that may be handled after a quick request was sent and
// before it: the one in hand, the one the event loop may have queued first,
// and replies still on their way to this test.
constexpr int kMaxHandledAfterProbe = 4;

// Tasks with large parameters: one task.list reply takes about 6 MB.
constexpr int kLargeTasks = 99;
constexpr int kTaskPadBytes = 60000;
constexpr int kReaders = 60;
// What the budget of unread replies allows over all clients, as the service
// announces it in its refusals.
constexpr qint64 kReplyBudgetBytes = 64LL * 1024 * 1024;
constexpr qint64 kMiB = 1024 * 1024;
// What may stay resident beyond the start once the readers have gone: the
// memory their replies took is given back, not kept for later.
constexpr qint64 kMemoryKeptAfterwardsBytes = 16 * kMiB;
constexpr int kWaitMs = 60000;

// Clients that each send a batch of task.list and never read a reply, and
// what a client that reads does meanwhile.
constexpr int kNeverReaders = 40;
constexpr int kNeverReaderLists = 20;
constexpr int kReaderRequests = 30;
constexpr int kReaderListEvery = 5;
// Far beyond what a ping or a refusal should take, yet far below the time
// the crowd's requests take when each is worked through: the service is not
// stalled, however loaded the machine.
constexpr qint64 kReaderAnswerMs = 8000;
// Processor time the service may use while the crowd waits unread: about
// none once each of its clients has been answered or refused once.
constexpr int kSettledWindowMs = 3000;
constexpr double kSettledCpuSeconds = 1.0;

QString replyId(const QJsonObject &reply)
{
    return reply.value("id").toString();
}

// The resident memory of a process, in bytes; -1 when it cannot be read.
qint64 residentBytes(qint64 pid)
{
    const qint64 kib = ProcessFigures::residentKiB(pid);
    return kib < 0 ? -1 : kib * 1024;
}

using ProcessFigures::cpuSeconds;

// Reads one whole line from a socket that the test blocks on.
QByteArray readLineBlocking(QLocalSocket &socket, int waitMs = kWaitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!socket.canReadLine() && clock.elapsed() < waitMs) {
        if (socket.state() != QLocalSocket::ConnectedState && socket.bytesAvailable() == 0)
            break;
        socket.waitForReadyRead(100);
    }
    return socket.canReadLine() ? socket.readLine() : QByteArray();
}

QByteArray requestLine(const QString &id, const QString &cmd, const QJsonObject &payload = {})
{
    return QJsonDocument(QJsonObject{{"id", id}, {"cmd", cmd}, {"payload", payload}}).toJson(QJsonDocument::Compact)
           + '\n';
}

// A client of the crowd: it connects, takes in at most readBufferBytes of
// what comes and sends requests; null when it could not connect.
std::unique_ptr<QLocalSocket> crowdClient(const QString &socketPath, qint64 readBufferBytes,
                                          const QByteArray &requests)
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->setReadBufferSize(readBufferBytes);
    socket->connectToServer(socketPath);
    if (!socket->waitForConnected(kWaitMs))
        return nullptr;
    socket->write(requests);
    socket->flush();
    return socket;
}

} // namespace

class TestKestrineServing : public QObject
{
    Q_OBJECT

    // Tasks whose task.list takes about 6 MB.
    static void createLargeTasks(KestrineClient &client, const QString &program)
    {
        const QString pad(kTaskPadBytes, QLatin1Char('p'));
        for (int i = 0; i < kLargeTasks; ++i) {
            const QJsonObject task{{"name", QStringLiteral("large %1").arg(i)}, {"programName", "tests"},
                                   {"targetProgram", program}, {"type", "task_type.test"}, {"enabled", false},
                                   {"paramsJson", QJsonObject{{"note", pad},
                                                              {"startRecordingOn", QJsonObject{{"mode", "EveryDay"},
                                                                                               {"dailyTime", "03:00:00"}}}}}};
            QVERIFY(client.request("task.create", {{"task", task}}).value("ok").toBool());
        }
    }

    // Starts the service and gives it the tasks whose task.list takes about
    // 6 MB; a failure is recorded for the caller to return on.
    static void startWithLargeTasks(KestrineProcess &service, KestrineClient &client)
    {
        const QString program = service.writeScript("noop.sh", "exit 0");
        QVERIFY(service.start(&client));
        createLargeTasks(client, program);
    }

private slots:
    // One client sends a batch of slow group.listChildren requests; another
    // sends a quick group.create of a child now and then. Whether a listing
    // was handled before or after a group.create shows in its reply, so the
    // order is read from the replies, not from clocks.
    void slowBatchHoldsOtherClientsForFewRequests()
    {
        KestrineProcess service;
        KestrineClient client;
        const QString parent = QStringLiteral("5e000000-0000-4000-8000-000000000001");
        {
            // Written straight into the store: as many creates over the
            // socket would take most of the test's time.
            Scheduler::MCsDatabaseManager store(service.databasePath());
            QVERIFY(store.initialize());
            QVERIFY(store.beginTransaction());
            Scheduler::TaskGroup group;
            group.color = QStringLiteral("#112233");
            group.taskType = QStringLiteral("task_type.test");
            for (int i = 0; i < kGroups; ++i) {
                group.id = i == 0 ? parent : QString();
                group.name = QStringLiteral("group %1").arg(i);
                QVERIFY(!store.createGroup(group).isEmpty());
            }
            QVERIFY(store.commitTransaction());
        }
        QVERIFY(service.start(&client));

        QLocalSocket flooder;
        flooder.connectToServer(service.socketPath());
        QVERIFY(flooder.waitForConnected(kWaitMs));
        QByteArray batch;
        for (int i = 0; i < kListBatch; ++i)
            batch += requestLine(QStringLiteral("l%1").arg(i), "group.listChildren", {{"parentId", parent}});
        flooder.write(batch);
        flooder.flush();

        // Per list reply (in request order), the probe groups it holds.
        QList<QSet<QString>> seen;
        QHash<QString, int> sentAfter; // probe name -> list replies read when it was sent
        while (seen.size() < kListBatch) {
            const QByteArray line = readLineBlocking(flooder);
            QVERIFY2(!line.isEmpty(), qPrintable(QStringLiteral("list reply %1 missing").arg(seen.size())));
            const QJsonObject reply = QJsonDocument::fromJson(line).object();
            QCOMPARE(replyId(reply), QStringLiteral("l%1").arg(seen.size()));
            QSet<QString> probes;
            for (const QJsonValue &g : reply.value("data").toObject().value("groups").toArray()) {
                const QString name = g.toObject().value("name").toString();
                if (name.startsWith("probe"))
                    probes.insert(name);
            }
            seen << probes;
            if (kProbeAfter.contains(int(seen.size()))) {
                const QString probe = QStringLiteral("probe %1").arg(seen.size());
                sentAfter.insert(probe, int(seen.size()));
                client.sendRaw(requestLine(probe, "group.create",
                                           {{"group", QJsonObject{{"name", probe}, {"color", "#445566"},
                                                                  {"taskType", "task_type.test"},
                                                                  {"parentId", parent}}}}));
            }
        }
        for (int i = 0; i < kProbeAfter.size(); ++i)
            QVERIFY(client.readReply().value("ok").toBool());

        for (auto it = sentAfter.cbegin(); it != sentAfter.cend(); ++it) {
            int firstWith = kListBatch;
            for (int i = 0; i < seen.size(); ++i) {
                if (seen.at(i).contains(it.key())) {
                    firstWith = i;
                    break;
                }
            }
            // List replies it.value() onwards were not read when the probe
            // went; those before firstWith were handled before the probe.
            QVERIFY2(firstWith - it.value() <= kMaxHandledAfterProbe,
                     qPrintable(QStringLiteral("%1 sent after %2 list replies, first listed in reply %3")
                                    .arg(it.key())
                                    .arg(it.value())
                                    .arg(firstWith)));
        }
    }

    // Many clients each ask for a 6 MB task list and read nothing. What the
    // service holds for them stays within its budget (the replies that do not
    // fit are refused), another client is served meanwhile, every reader
    // finally gets its whole list or the refusal, and the memory goes back
    // once they have gone.
    void unreadLargeRepliesStayWithinTheBudget()
    {
        KestrineProcess service;
        KestrineClient client;
        startWithLargeTasks(service, client);
        if (QTest::currentTestFailed())
            return;
        client.sendRaw(requestLine("whole", "task.list"));
        const QByteArray wholeList = readLineBlocking(client.socket());
        QVERIFY(wholeList.size() > 5 * kMiB);
        const qint64 pid = service.process().processId();
        const qint64 baseline = residentBytes(pid);
        QVERIFY(baseline > 0);

        std::vector<std::unique_ptr<QLocalSocket>> readers;
        for (int i = 0; i < kReaders; ++i) {
            // Takes in a little, like a client that reads nothing.
            const QByteArray request = requestLine(QStringLiteral("r%1").arg(i), "task.list");
            readers.push_back(crowdClient(service.socketPath(), 4096, request));
            QVERIFY2(readers.back(), qPrintable(QStringLiteral("reader %1 did not connect").arg(i)));
        }
        // Every request is handled once its reply (or refusal) starts to come.
        for (const auto &reader : readers) {
            QElapsedTimer clock;
            clock.start();
            while (reader->bytesAvailable() == 0 && clock.elapsed() < kWaitMs)
                reader->waitForReadyRead(100);
            QVERIFY(reader->bytesAvailable() > 0);
        }
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));

        // Without the budget the service would hold all 60 lists (about 360
        // MB); the bound leaves room for the budget and everything else.
        const qint64 holding = residentBytes(pid);
        QVERIFY2(holding - baseline < 3 * kReplyBudgetBytes,
                 qPrintable(QStringLiteral("%1 MiB resident, %2 MiB before").arg(holding / kMiB).arg(baseline / kMiB)));
        // Each refusal is logged with what the unread replies held then.
        const QString log = QString::fromUtf8(service.consoleLog());
        const QRegularExpression refusal(QStringLiteral("refused: unread replies of all clients hold (\\d+) bytes"));
        int refusalsLogged = 0;
        for (auto it = refusal.globalMatch(log); it.hasNext();) {
            ++refusalsLogged;
            QVERIFY(it.next().captured(1).toLongLong() <= kReplyBudgetBytes);
        }
        QVERIFY(refusalsLogged > 0);

        int whole = 0;
        int refused = 0;
        for (int i = 0; i < kReaders; ++i) {
            QLocalSocket &reader = *readers[size_t(i)];
            reader.setReadBufferSize(0);
            const QJsonObject reply = QJsonDocument::fromJson(readLineBlocking(reader)).object();
            QCOMPARE(replyId(reply), QStringLiteral("r%1").arg(i));
            if (reply.value("ok").toBool()) {
                QCOMPARE(reply.value("data").toObject().value("tasks").toArray().size(), kLargeTasks);
                ++whole;
            } else {
                QCOMPARE(reply.value("error").toObject().value("code").toString(), QString("SERVICE_BUSY"));
                ++refused;
            }
        }
        QVERIFY2(whole >= int(kReplyBudgetBytes / wholeList.size()) - 1 && refused > 0,
                 qPrintable(QStringLiteral("%1 whole, %2 refused").arg(whole).arg(refused)));
        QCOMPARE(refused, refusalsLogged);

        readers.clear();
        QTRY_VERIFY2_WITH_TIMEOUT(residentBytes(pid) - baseline < kMemoryKeptAfterwardsBytes,
                                  qPrintable(QStringLiteral("%1 MiB resident after the readers left, %2 MiB before")
                                                 .arg(residentBytes(pid) / kMiB)
                                                 .arg(baseline / kMiB)),
                                  kWaitMs);
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
    }

    // A crowd of clients each send a batch of 6 MB task.list and never read
    // a reply. A client that reads meanwhile gets its pings, and its own
    // task.list whole or refused, without waiting for the crowd's requests to
    // be worked through; each client of the crowd is answered or refused
    // once and then costs the service nothing until it reads; one that reads
    // later gets a reply or a refusal for every request, in order; and once
    // the crowd has gone, the reader's task.list is answered again.
    void readerIsServedBesideClientsThatNeverRead()
    {
        KestrineProcess service;
        KestrineClient client;
        startWithLargeTasks(service, client);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(client.data("task.list").value("tasks").toArray().size(), kLargeTasks);

        std::vector<std::unique_ptr<QLocalSocket>> crowd;
        for (int i = 0; i < kNeverReaders; ++i) {
            QByteArray batch;
            for (int k = 0; k < kNeverReaderLists; ++k)
                batch += requestLine(QStringLiteral("n%1-%2").arg(i).arg(k), "task.list");
            // Takes in one byte of what comes, then nothing: a client that
            // does not read (a refusal it took in whole would count as read).
            crowd.push_back(crowdClient(service.socketPath(), 1, batch));
            QVERIFY2(crowd.back(), qPrintable(QStringLiteral("client %1 of the crowd did not connect").arg(i)));
        }

        int readerRefused = 0;
        for (int n = 0; n < kReaderRequests; ++n) {
            const bool list = n % kReaderListEvery == kReaderListEvery - 1;
            const QString id = QStringLiteral("reader%1").arg(n);
            QElapsedTimer clock;
            clock.start();
            client.sendRaw(requestLine(id, list ? "task.list" : "daemon.ping"));
            const QByteArray line = readLineBlocking(client.socket(), kReaderAnswerMs);
            const qint64 tookMs = clock.elapsed();
            QVERIFY2(!line.isEmpty(), qPrintable(QStringLiteral("no answer to %1 within %2 ms").arg(id).arg(tookMs)));
            const QJsonObject reply = QJsonDocument::fromJson(line).object();
            QCOMPARE(replyId(reply), id);
            if (!list) {
                QVERIFY(reply.value("ok").toBool());
            } else if (reply.value("ok").toBool()) {
                QCOMPARE(reply.value("data").toObject().value("tasks").toArray().size(), kLargeTasks);
            } else {
                QCOMPARE(reply.value("error").toObject().value("code").toString(), QString("SERVICE_BUSY"));
                ++readerRefused;
            }
        }

        // Every client of the crowd has its first answer or refusal coming.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(crowd.cbegin(), crowd.cend(),
                                             [](const auto &socket) { return socket->bytesAvailable() > 0; }),
                                 kWaitMs);
        // From then on the crowd, asking for more and reading nothing, costs
        // the service next to nothing.
        const qint64 pid = service.process().processId();
        const double cpuBefore = cpuSeconds(pid);
        QTest::qWait(kSettledWindowMs);
        const double cpuUsed = cpuSeconds(pid) - cpuBefore;
        QVERIFY2(cpuBefore >= 0 && cpuUsed < kSettledCpuSeconds,
                 qPrintable(QStringLiteral("%1 s of processor time in %2 ms").arg(cpuUsed).arg(kSettledWindowMs)));
        // Each client of the crowd was refused once at most, besides the
        // reader's own refusals (every refusal is logged).
        const int refusalsLogged = int(QString::fromUtf8(service.consoleLog())
                                           .count(QStringLiteral("refused: unread replies of all clients hold")));
        QVERIFY2(refusalsLogged > 0 && refusalsLogged <= kNeverReaders + readerRefused,
                 qPrintable(QStringLiteral("%1 refusals, the reader's %2").arg(refusalsLogged).arg(readerRefused)));

        // One client of the crowd reads at last: an answer or a refusal for
        // each of its requests, in order.
        QLocalSocket &late = *crowd.back();
        late.setReadBufferSize(0);
        for (int k = 0; k < kNeverReaderLists; ++k) {
            const QByteArray line = readLineBlocking(late);
            QVERIFY2(!line.isEmpty(), qPrintable(QStringLiteral("reply %1 of the late reader missing").arg(k)));
            // Its first byte was taken in before the rest.
            const QJsonObject reply = QJsonDocument::fromJson(k == 0 ? "{" + line.mid(1) : line).object();
            QCOMPARE(replyId(reply), QStringLiteral("n%1-%2").arg(kNeverReaders - 1).arg(k));
            if (reply.value("ok").toBool())
                QCOMPARE(reply.value("data").toObject().value("tasks").toArray().size(), kLargeTasks);
            else
                QCOMPARE(reply.value("error").toObject().value("code").toString(), QString("SERVICE_BUSY"));
        }

        crowd.clear();
        QTRY_VERIFY_WITH_TIMEOUT(client.request("task.list").value("ok").toBool(), kWaitMs);
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
    }
};

QTEST_GUILESS_MAIN(TestKestrineServing)
#include "tst_kestrine_serving.moc"
