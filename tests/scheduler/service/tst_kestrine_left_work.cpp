// Clients of the Kestrine program that send their requests and close their
// connection without waiting for the replies, over its socket: every request
// that changes something and reached the service is still carried out, in the
// order sent, however many there are; what only asks is dropped, and so are
// long maintenance commands past the first, so a client that leaves hundreds
// of backups queued does not hold the service; and a reading client is
// answered within a fraction of a second while a hundred clients leave their
// work behind.

#include "support/KestrineProcess.h"

#include <QJsonArray>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

constexpr int kWorkWaitMs = 150000;
// Far above a ping's round trip beside one turn of another client's work on
// a busy machine.
constexpr qint64 kMaxPingMs = 1000;
constexpr int kPingEveryMs = 20;
// What part of a backlog's whole time one ping may take at most when that
// is more than kMaxPingMs.
constexpr qint64 kPingShareOfWork = 4;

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

// Pings until done() holds, looked at after every kPingsPerLook pings (it
// asks for a whole list, which would crowd out the work it waits for); the
// slowest round trip, -1 when done() never held or a ping failed.
template <typename Done>
qint64 pingUntil(KestrineClient &pinger, Done done)
{
    constexpr int kPingsPerLook = 10;
    QElapsedTimer clock;
    clock.start();
    qint64 slowest = 0;
    for (int pings = 1; clock.elapsed() < kWorkWaitMs; ++pings) {
        QElapsedTimer ping;
        ping.start();
        if (!pinger.request("daemon.ping").value("ok").toBool())
            return -1;
        slowest = qMax(slowest, ping.elapsed());
        if (pings % kPingsPerLook == 0 && done())
            return slowest;
        QTest::qWait(kPingEveryMs);
    }
    return done() ? slowest : -1;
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
        // A ping waits for the one request under way. On a machine so busy
        // that one write takes a second, the bound is a fraction of the
        // whole work, which a ping held behind the backlog would take.
        const qint64 maxPingMs = qMax(kMaxPingMs, allWork / kPingShareOfWork);
        QVERIFY2(slowest < maxPingMs, qPrintable(QString("a ping took %1 ms of %2").arg(slowest).arg(allWork)));
        QCOMPARE(groupNames(client), expected);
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
        qInfo("the change behind %d backups carried out after %lld ms; slowest ping %lld ms", kBackups,
              clock.elapsed(), slowest);
        const QStringList made = QDir(folder).entryList({"b*.db"}, QDir::Files);
        QVERIFY2(!made.isEmpty() && made.size() <= 2, qPrintable(made.join(", ")));
        QVERIFY(made.contains("b0.db"));
        QVERIFY2(slowest < kMaxPingMs, qPrintable(QString("a ping took %1 ms").arg(slowest)));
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
        const qint64 slowest = pingUntil(pinger, [&] { return groupNames(client).size() >= kLeaving; });
        QVERIFY2(slowest >= 0, qPrintable(QString("%1 of %2 groups made").arg(groupNames(client).size()).arg(kLeaving)));
        qInfo("slowest ping %lld ms", slowest);
        QVERIFY2(slowest < kMaxPingMs, qPrintable(QString("a ping took %1 ms").arg(slowest)));
        QCOMPARE(groupNames(client).size(), kLeaving);
    }
};

QTEST_GUILESS_MAIN(TestKestrineLeftWork)
#include "tst_kestrine_left_work.moc"
