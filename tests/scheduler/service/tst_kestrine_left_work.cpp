// Clients of the Kestrine program that send their requests and close their
// connection without waiting for the replies, over its socket: every request
// that changes something and reached the service is still carried out, in the
// order sent, however many there are; what only asks is dropped, and so are
// long maintenance commands past the first, so a client that leaves hundreds
// of backups queued does not hold the service; and a reading client is
// answered within a fraction of a second while a hundred clients leave their
// work behind. What a client that left sent keeps its place among the other
// clients' requests: a change it sent is not carried out over a change
// another client sent after it, also while a reading client keeps the service
// busy.

#include "support/KestrineProcess.h"
#include "support/LocalSocketFd.h"
#include "tests/support/ProcessFigures.h"

#include <QJsonArray>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kWorkWaitMs = 150000;
// Far above a ping's round trip beside one turn of another client's work on
// a busy machine.
constexpr qint64 kMaxPingMs = 1000;
constexpr int kPingEveryMs = 20;
// What part of a backlog's whole time one ping may take at most when that
// is more than kMaxPingMs.
constexpr qint64 kPingShareOfWork = 4;

// The most one ping may take beside a backlog whose work took allWorkMs in
// all. A ping waits for the one request under way. On a machine so busy
// that one request takes a second, the bound is a fraction of the whole
// work, which a ping held behind the backlog would take.
qint64 maxPingBeside(qint64 allWorkMs)
{
    return qMax(kMaxPingMs, allWorkMs / kPingShareOfWork);
}

QByteArray requestLine(const QString &id, const QString &cmd, const QJsonObject &payload = {})
{
    return QJsonDocument(QJsonObject{{"id", id}, {"cmd", cmd}, {"payload", payload}}).toJson(QJsonDocument::Compact)
           + '\n';
}

QByteArray groupCreate(const QString &id, const QString &name)
{
    return requestLine(id, "group.create",
                       {{"group", QJsonObject{{"name", name}, {"color", "#112233"}, {"taskType", "task_type.test"}}}});
}

// The names of the groups made by the tests' requests (all begin with
// "left"), sorted.
QStringList groupNames(KestrineClient &client)
{
    QStringList names;
    for (const QJsonValue &g : client.data("group.list").value("groups").toArray()) {
        const QString name = g.toObject().value("name").toString();
        if (name.startsWith("left"))
            names << name;
    }
    names.sort();
    return names;
}

// Sends bytes on a connection of its own and closes it at once, replies
// unread.
bool sendAndLeave(const QString &socketPath, const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(10000))
        return false;
    socket.write(bytes);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(kWorkWaitMs))
            return false;
    socket.abort();
    return true;
}

// Processor time (all threads) the process has used so far, in ms.
qint64 cpuMs(qint64 pid)
{
    return qRound64(ProcessFigures::cpuSeconds(pid) * 1000);
}

// Pings until done() holds, looked at after every kPingsPerLook pings (it
// asks for a whole list, which would crowd out the work it waits for); the
// slowest round trip, -1 when done() never held or a ping failed. Given the
// service's pid, *mostServiceCpuMs is the most processor time the service
// used while one ping waited.
template <typename Done>
qint64 pingUntil(KestrineClient &pinger, Done done, qint64 servicePid = 0, qint64 *mostServiceCpuMs = nullptr)
{
    constexpr int kPingsPerLook = 10;
    QElapsedTimer clock;
    clock.start();
    qint64 slowest = 0;
    for (int pings = 1; clock.elapsed() < kWorkWaitMs; ++pings) {
        const qint64 cpuBefore = servicePid ? cpuMs(servicePid) : 0;
        QElapsedTimer ping;
        ping.start();
        if (!pinger.request("daemon.ping").value("ok").toBool())
            return -1;
        slowest = qMax(slowest, ping.elapsed());
        if (mostServiceCpuMs)
            *mostServiceCpuMs = qMax(*mostServiceCpuMs, cpuMs(servicePid) - cpuBefore);
        if (pings % kPingsPerLook == 0 && done())
            return slowest;
        QTest::qWait(kPingEveryMs);
    }
    return done() ? slowest : -1;
}

// A client that sends a long batch of requests in one go and reads the
// replies as they come, on a thread of its own: it has a request waiting all
// along, until it has read every reply or is stopped.
class BatchReader
{
public:
    ~BatchReader() { stop(); }

    bool start(const QString &socketPath, const QByteArray &bytes)
    {
        m_fd = connectLocalSocket(socketPath, true);
        if (m_fd < 0)
            return false;
        m_bytes = bytes;
        m_lines = bytes.count('\n');
        m_thread = std::thread([this]() { run(); });
        return true;
    }

    void stop()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    qint64 repliesRead() const { return m_replies.load(); }

private:
    static constexpr int kPollMs = 20;

    void run()
    {
        qsizetype sent = 0;
        char buffer[64 * 1024];
        while (m_running && m_replies.load() < m_lines) {
            pollfd p{m_fd, short(POLLIN | (sent < m_bytes.size() ? POLLOUT : 0)), 0};
            if (::poll(&p, 1, kPollMs) <= 0)
                continue;
            if (p.revents & (POLLERR | POLLHUP | POLLNVAL))
                return;
            if (p.revents & POLLOUT) {
                const ssize_t put = ::send(m_fd, m_bytes.constData() + sent, size_t(m_bytes.size() - sent),
                                           MSG_DONTWAIT | MSG_NOSIGNAL);
                if (put > 0)
                    sent += put;
            }
            if (p.revents & POLLIN) {
                const ssize_t got = ::recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT);
                if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
                    return;
                for (ssize_t k = 0; k < got; ++k)
                    m_replies += buffer[k] == '\n';
            }
        }
    }

    int m_fd = -1;
    QByteArray m_bytes;
    qint64 m_lines = 0;
    std::thread m_thread;
    std::atomic<bool> m_running{true};
    std::atomic<qint64> m_replies{0};
};

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The task.updated audit rows of a task.
int updateRows(KestrineClient &client, const QString &taskId)
{
    int rows = 0;
    for (const QJsonValue &v : client.data("audit.list", {{"taskType", "task_type.test"}, {"limit", 1000}})
                                   .value("logs")
                                   .toArray()) {
        const QJsonObject row = v.toObject();
        rows += row.value("action").toString() == "task.updated" && row.value("entityId").toString() == taskId;
    }
    return rows;
}

} // namespace

class TestKestrineLeftWork : public QObject
{
    Q_OBJECT

private slots:
    void changesOfALeavingClientAreCarriedOut_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<bool>("withQueries"); // a task.list and a group.get after each group.create
        QTest::newRow("20 groups") << 20 << false;
        QTest::newRow("20 groups between queries") << 20 << true;
        QTest::newRow("1000 groups") << 1000 << false;
    }

    // Every group.create is carried out, with another client answered
    // meanwhile.
    void changesOfALeavingClientAreCarriedOut()
    {
        QFETCH(int, groups);
        QFETCH(bool, withQueries);
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        QByteArray bytes;
        QStringList expected;
        for (int i = 0; i < groups; ++i) {
            const QString name = QString("left %1").arg(i, 5, 10, QLatin1Char('0'));
            expected << name;
            bytes += groupCreate(QString("c%1").arg(i), name);
            if (withQueries)
                bytes += requestLine(QString("l%1").arg(i), "task.list")
                         + requestLine(QString("g%1").arg(i), "group.get", {{"groupId", "none"}});
        }
        QElapsedTimer clock;
        clock.start();
        QVERIFY(sendAndLeave(service.socketPath(), bytes));
        KestrineClient pinger;
        QVERIFY(pinger.connectTo(service.socketPath()));
        const qint64 slowest = pingUntil(pinger, [&] { return groupNames(client).size() >= groups; });
        QVERIFY2(slowest >= 0, qPrintable(QString("%1 of %2 groups made").arg(groupNames(client).size()).arg(groups)));
        const qint64 allWork = clock.elapsed();
        qInfo("%d groups left behind made after %lld ms; slowest ping %lld ms", groups, allWork, slowest);
        const qint64 maxPingMs = maxPingBeside(allWork);
        QVERIFY2(slowest < maxPingMs, qPrintable(QString("a ping took %1 ms of %2").arg(slowest).arg(allWork)));
        QCOMPARE(groupNames(client), expected);
    }

    // Client B reads the replies to thousands of task.list as they come, so
    // a request of B's waits all along. Client A sends a task.update (name
    // "A-older") and a ping, and closes at once; once the service has taken
    // in that A left (the ping dropped, the update kept), client C sends a
    // task.update (name "C-newer") and gets its answer. A's change was sent
    // first, so it is carried out first: the task ends named "C-newer",
    // and C's answer does not wait for B's batch.
    void olderChangeOfALeavingClientDoesNotLandOverANewerOne()
    {
        constexpr int kListedTasks = 50;
        constexpr int kBusyLists = 4000;
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        const QString quiet = service.writeScript("quiet.sh", "exit 0\n");
        QVERIFY(createListedTasks(client, kListedTasks, quiet));
        QJsonObject task = manualTestTask("original", quiet);
        const QString taskId = client.data("task.create", {{"task", task}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());
        const auto update = [&](const QString &id, const QString &name) {
            QJsonObject renamed = task;
            renamed.insert("name", name);
            return requestLine(id, "task.update", {{"taskId", taskId}, {"task", renamed}});
        };

        QByteArray lists;
        for (int i = 0; i < kBusyLists; ++i)
            lists += requestLine(QString("b%1").arg(i), "task.list");
        BatchReader reader;
        QVERIFY(reader.start(service.socketPath(), lists));
        QTRY_VERIFY_WITH_TIMEOUT(reader.repliesRead() > 0, kWorkWaitMs);

        QVERIFY(sendAndLeave(service.socketPath(), update("a", "A-older") + requestLine("p", "daemon.ping")));
        // The service has taken in that A left (or has served A already).
        QTRY_VERIFY_WITH_TIMEOUT(
            fileBytes(service.storeDir() + "/kestrine.log").contains("Client left with requests not yet served: 1 line(s) dropped")
                || client.data("task.get", {{"taskId", taskId}}).value("task").toObject().value("name") == "A-older",
            kWorkWaitMs);
        KestrineClient newer;
        QVERIFY(newer.connectTo(service.socketPath()));
        newer.sendRaw(update("c", "C-newer"));
        const QJsonObject reply = newer.readReply(kWorkWaitMs);
        QVERIFY2(reply.value("ok").toBool(), QJsonDocument(reply).toJson(QJsonDocument::Compact).constData());
        const bool readerStillBusy = reader.repliesRead() < kBusyLists;
        // Both changes carried out (A's may still wait, were it held back).
        QTRY_COMPARE_WITH_TIMEOUT(updateRows(client, taskId), 2, kWorkWaitMs);
        reader.stop();
        QCOMPARE(client.data("task.get", {{"taskId", taskId}}).value("task").toObject().value("name").toString(),
                 QString("C-newer"));
        QVERIFY2(readerStillBusy, "the reader's batch was over before the newer change was answered");
    }

    // 300 backups then a group.create: one backup (two when the first was
    // already under way as the client left) is made, the rest dropped, and
    // the group.create behind them is carried out soon after.
    void backupsOfALeavingClientDoNotHoldTheService()
    {
        constexpr int kBackups = 300;
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        const QString folder = service.dir() + "/backups";
        QVERIFY(QDir().mkpath(folder));
        QByteArray bytes;
        for (int i = 0; i < kBackups; ++i)
            bytes += requestLine(QString("b%1").arg(i), "database.backup",
                                 {{"backupPath", QString("%1/b%2.db").arg(folder).arg(i)}});
        bytes += groupCreate("marker", "left after the backups");
        QElapsedTimer clock;
        clock.start();
        QVERIFY(sendAndLeave(service.socketPath(), bytes));
        KestrineClient pinger;
        QVERIFY(pinger.connectTo(service.socketPath()));
        const qint64 slowest = pingUntil(pinger, [&] { return groupNames(client).contains("left after the backups"); });
        QVERIFY2(slowest >= 0, "the change behind the backups was never carried out");
        const qint64 allWork = clock.elapsed();
        qInfo("the change behind %d backups carried out after %lld ms; slowest ping %lld ms", kBackups, allWork,
              slowest);
        const QStringList made = QDir(folder).entryList({"b*.db"}, QDir::Files);
        QVERIFY2(!made.isEmpty() && made.size() <= 2, qPrintable(made.join(", ")));
        QVERIFY(made.contains("b0.db"));
        QVERIFY2(slowest < maxPingBeside(allWork), qPrintable(QString("a ping took %1 ms of %2").arg(slowest).arg(allWork)));
    }

    // 100 clients each send 20 task.list and a group.create and leave: a
    // reading client's pings are answered within a fraction of a second all
    // along, and every group is made.
    void manyLeavingClientsBesideAReader()
    {
        constexpr int kLeaving = 100;
        constexpr int kLists = 20;
        constexpr int kListedTasks = 50;
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        const QString quiet = service.writeScript("quiet.sh", "exit 0\n");
        QVERIFY(createListedTasks(client, kListedTasks, quiet));
        KestrineClient pinger;
        QVERIFY(pinger.connectTo(service.socketPath()));
        // A reading client: answered before the crowd comes. (A client never
        // answered yet waits behind the clients queued before it, those that
        // left included, whose work keeps its place.)
        QVERIFY(pinger.request("daemon.ping").value("ok").toBool());
        const qint64 pid = service.process().processId();
        const qint64 cpuBefore = cpuMs(pid);
        QElapsedTimer clock;
        clock.start();
        std::vector<std::unique_ptr<QLocalSocket>> leaving;
        for (int c = 0; c < kLeaving; ++c) {
            QByteArray bytes;
            for (int i = 0; i < kLists; ++i)
                bytes += requestLine(QString("l%1").arg(i), "task.list");
            bytes += groupCreate("g", QString("left by %1").arg(c));
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(service.socketPath());
            QVERIFY(socket->waitForConnected(10000));
            socket->write(bytes);
            while (socket->bytesToWrite() > 0)
                QVERIFY(socket->waitForBytesWritten(kWorkWaitMs));
            leaving.push_back(std::move(socket));
        }
        for (auto &socket : leaving)
            socket->abort();
        qint64 mostCpu = 0;
        const qint64 slowest =
            pingUntil(pinger, [&] { return groupNames(client).size() >= kLeaving; }, pid, &mostCpu);
        QVERIFY2(slowest >= 0, qPrintable(QString("%1 of %2 groups made").arg(groupNames(client).size()).arg(kLeaving)));
        const qint64 allWork = clock.elapsed();
        const qint64 allCpu = cpuMs(pid) - cpuBefore;
        qInfo("every group made after %lld ms, %lld ms of processor time; slowest ping %lld ms, at most %lld ms of "
              "processor time behind one ping",
              allWork, allCpu, slowest, mostCpu);
        // The lists are the backlog's work, spent on the processor: a ping
        // held behind the backlog waits for most of it, where a ping that
        // waits its turn sees a small part go by. A slow ping with little
        // work behind it is a machine that gave the service no processor
        // for a while, which says nothing of the service's order.
        QVERIFY2(slowest < maxPingBeside(allWork) || mostCpu * kPingShareOfWork < allCpu,
                 qPrintable(QString("a ping took %1 ms of %2, with %3 ms of the %4 ms of processor time behind it")
                                .arg(slowest)
                                .arg(allWork)
                                .arg(mostCpu)
                                .arg(allCpu)));
        QCOMPARE(groupNames(client).size(), kLeaving);
    }
};

QTEST_GUILESS_MAIN(TestKestrineLeftWork)
#include "tst_kestrine_left_work.moc"
