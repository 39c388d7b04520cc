// Clients of the Kestrine program that end their sending half of the
// connection once their requests are written (shutdown(SHUT_WR), as socat and
// nc -N do at the end of their input) and then read: every request is
// answered, in order, and then the service closes the connection. A client
// that goes altogether after that is a client that leaves.

#include "support/KestrineProcess.h"
#include "support/LocalSocketFd.h"

#include <QJsonArray>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kReadWaitMs = 30000;
constexpr int kBatchLines = 20;
// Rounds of each case: a race between the end of the data and the replies
// would show in some of them.
constexpr int kRounds = 3;

// A client on a plain socket, so that it can end its sending half alone.
class RawClient
{
public:
    ~RawClient() { close(); }

    bool connectTo(const QString &path)
    {
        close();
        m_fd = connectLocalSocket(path);
        return m_fd >= 0;
    }

    bool sendAll(const QByteArray &bytes)
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    bool endSending() { return ::shutdown(m_fd, SHUT_WR) == 0; }

    // Everything until the service closes the connection; false when it
    // did not close it in time.
    bool readUntilClosed(QByteArray *received, int waitMs = kReadWaitMs)
    {
        QElapsedTimer clock;
        clock.start();
        char chunk[4096];
        while (clock.elapsed() < waitMs) {
            pollfd fd{m_fd, POLLIN, 0};
            const int ready = ::poll(&fd, 1, 100);
            if (ready < 0 && errno != EINTR)
                return false;
            if (ready <= 0)
                continue;
            const ssize_t n = ::recv(m_fd, chunk, sizeof(chunk), 0);
            if (n == 0)
                return true;
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            received->append(chunk, n);
        }
        return false;
    }

    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

QByteArray requestLine(const QString &id, const QString &cmd, const QJsonObject &payload = QJsonObject())
{
    return QJsonDocument(QJsonObject{{"id", id}, {"cmd", cmd}, {"payload", payload}}).toJson(QJsonDocument::Compact)
        + '\n';
}

QJsonObject groupPayload(const QString &name)
{
    return QJsonObject{{"group", QJsonObject{{"name", name}, {"color", "#112233"}, {"taskType", "task_type.test"}}}};
}

QStringList groupNames(KestrineClient &client)
{
    QStringList names;
    for (const QJsonValue &v : client.data("group.list").value("groups").toArray())
        names << v.toObject().value("name").toString();
    return names;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestKestrineHalfClose : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_service.start(&m_client));
    }

    void cleanupTestCase()
    {
        QVERIFY(m_service.stop(m_client));
        QCOMPARE(m_service.process().exitStatus(), QProcess::NormalExit);
    }

    void everyRequestIsAnsweredBeforeTheServiceCloses_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("ping") << "ping";
        QTest::newRow("a count") << "count";
        QTest::newRow("a write") << "write";
        QTest::newRow("a batch of 20 lines") << "batch";
    }

    // The client writes its requests, ends its sending half and reads until
    // the service closes: every reply has come, in order, and what was
    // written is in the store.
    void everyRequestIsAnsweredBeforeTheServiceCloses()
    {
        QFETCH(QString, kind);
        for (int round = 0; round < kRounds; ++round) {
            const QString tag = QStringLiteral("%1-%2").arg(QTest::currentDataTag()).arg(round);
            QByteArray sent;
            QStringList ids;
            QStringList groups;
            const auto add = [&](const QString &cmd, const QJsonObject &payload = QJsonObject()) {
                const QString id = QStringLiteral("%1-%2").arg(tag).arg(ids.size());
                ids << id;
                sent += requestLine(id, cmd, payload);
            };
            const auto addGroup = [&] {
                groups << QStringLiteral("group %1 %2").arg(tag).arg(groups.size());
                add("group.create", groupPayload(groups.last()));
            };
            if (kind == "ping") {
                add("daemon.ping");
            } else if (kind == "count") {
                add("task.count");
            } else if (kind == "write") {
                addGroup();
            } else {
                while (ids.size() < kBatchLines) {
                    switch (ids.size() % 4) {
                    case 0: add("daemon.ping"); break;
                    case 1: add("task.count"); break;
                    case 2: addGroup(); break;
                    default: add("group.list"); break;
                    }
                }
            }

            RawClient client;
            QVERIFY(client.connectTo(m_service.socketPath()));
            QVERIFY(client.sendAll(sent));
            QVERIFY(client.endSending());
            QByteArray received;
            QVERIFY2(client.readUntilClosed(&received),
                     qPrintable(QStringLiteral("%1: not closed; received %2").arg(tag, QString::fromUtf8(received))));
            QList<QByteArray> lines = received.split('\n');
            QCOMPARE(lines.takeLast(), QByteArray()); // every reply ends with its line feed
            QCOMPARE(lines.size(), ids.size());
            for (int i = 0; i < lines.size(); ++i) {
                const QJsonObject reply = QJsonDocument::fromJson(lines.at(i)).object();
                QCOMPARE(reply.value("id").toString(), ids.at(i));
                QVERIFY2(reply.value("ok").toBool(), lines.at(i).constData());
            }
            const QStringList stored = groupNames(m_client);
            for (const QString &group : std::as_const(groups))
                QVERIFY2(stored.contains(group), qPrintable(group));
        }
        // The service still serves a client that stays.
        QCOMPARE(m_client.data("daemon.ping").value("status").toString(), QString("ok"));
        QVERIFY(!fileBytes(m_service.storeDir() + "/kestrine.log").contains("Client left with requests"));
    }

    void clientClosingAfterItsEnd_data()
    {
        QTest::addColumn<int>("closeAfterMs");
        QTest::newRow("closed at once") << 0;
        QTest::newRow("closed a while later") << 200;
    }

    // The client ends its sending half and then closes without reading: it
    // has left. Its write is carried out all the same, the queries are not
    // answered to anyone, and the service stays healthy.
    void clientClosingAfterItsEnd()
    {
        QFETCH(int, closeAfterMs);
        const QString group = QStringLiteral("left by %1").arg(QTest::currentDataTag());
        RawClient client;
        QVERIFY(client.connectTo(m_service.socketPath()));
        QByteArray sent;
        for (int i = 0; i < kBatchLines; ++i)
            sent += requestLine(QStringLiteral("q%1").arg(i), "task.list");
        sent += requestLine("w", "group.create", groupPayload(group));
        QVERIFY(client.sendAll(sent));
        QVERIFY(client.endSending());
        if (closeAfterMs > 0)
            QTest::qWait(closeAfterMs);
        client.close();

        QTRY_VERIFY_WITH_TIMEOUT(groupNames(m_client).contains(group), kReadWaitMs);
        QVERIFY(m_service.isRunning());
        QCOMPARE(m_client.data("daemon.ping").value("status").toString(), QString("ok"));
        // Another client that ends its sending half is answered as before.
        RawClient next;
        QVERIFY(next.connectTo(m_service.socketPath()));
        QVERIFY(next.sendAll(requestLine("after", "daemon.ping")));
        QVERIFY(next.endSending());
        QByteArray received;
        QVERIFY(next.readUntilClosed(&received));
        QCOMPARE(QJsonDocument::fromJson(received).object().value("id").toString(), QString("after"));
    }

private:
    KestrineProcess m_service;
    KestrineClient m_client;
};

QTEST_GUILESS_MAIN(TestKestrineHalfClose)
#include "tst_kestrine_half_close.moc"
