// A task program that leaves thousands of reports behind, in the Kestrine
// program over its socket: the program starts a helper that sends its reports
// (or output updates) in one go without reading, and exits 0 while most of
// them still wait, the helper staying connected or leaving without its
// replies. The run's end waits for the reports that reached the service, and
// another client that keeps asking all along is served in turn with them
// meanwhile (a listing of the run shows how many were served between two of
// its turns); the run ends with what the reports say, the last one of a
// helper that left included; and what the service reads ahead of the helper
// stays within what it promises for any client. Beside many reading clients
// the backlog takes one turn per round of theirs, not a turn beside each of
// their turns: each report stores its number, and the clients' listings of
// the run show how many reports were served between two turns of a client.

#include "support/KestrineProcess.h"
#include "support/LocalSocketFd.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kRunWaitMs = 150000;
constexpr int kPingEveryMs = 20;
// The pause between two batches of a listing client.
constexpr int kBatchEveryMs = 100;
// How often the tests look whether the run's end was decided.
constexpr int kEndLookEveryMs = 200;
// What the service reads ahead of a client at most (docs/protocol.md).
constexpr qint64 kPromisedReadAheadBytes = 256 * 1024;
// Each report line a few hundred bytes, so that thousands of them are far
// more than the service and the system hold for the helper.
const QString kPad(180, QLatin1Char('x'));

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The service's log as far as it is kept: the copy its last rotation kept,
// then the current file. Thousands of reports and their replies fill the
// current file within moments, so the line of a run's end may be in the copy.
QByteArray serviceLogBytes(const QString &storeDir)
{
    return fileBytes(storeDir + "/kestrine.log.1") + fileBytes(storeDir + "/kestrine.log");
}

// Clients that each send the same request (or the same few lines) over and
// over and read the replies as they come, keeping between kLowRequests and
// kHighRequests lines unanswered, so that each has a request waiting in the
// service all along: it is served in turns of 16 lines, and two of its
// replies in a row come from two of its turns or from one. With marks of 0
// and 1 a client sends its lines as one batch, the next once all are
// answered: within a batch it has a request waiting, however late the test
// reads. Driven from the test's thread by pump().
class ListingClients
{
public:
    static constexpr int kLowRequests = 32;
    static constexpr int kHighRequests = 64;

    explicit ListingClients(int lowRequests = kLowRequests, int highRequests = kHighRequests)
        : m_lowRequests(lowRequests)
        , m_highRequests(highRequests)
    {
    }

    ~ListingClients()
    {
        for (const Client &c : m_clients)
            ::close(c.fd);
    }

    bool connect(const QString &socketPath, int count, const QByteArray &line)
    {
        m_line = line;
        m_lineCount = qMax(1, int(line.count('\n')));
        for (int i = 0; i < count; ++i) {
            const int fd = connectLocalSocket(socketPath, true);
            if (fd < 0)
                return false;
            m_clients.push_back(Client{fd});
        }
        return true;
    }

    // Sends and reads what can be sent and read within waitMs; each whole
    // reply line goes to onReply(client, line). False when a client's
    // connection failed.
    template <typename OnReply>
    bool pump(int waitMs, OnReply onReply)
    {
        for (Client &c : m_clients) {
            if (c.pending.isEmpty() && c.unanswered <= m_lowRequests) {
                while (c.unanswered < m_highRequests) {
                    c.pending += m_line;
                    c.unanswered += m_lineCount;
                }
            }
        }
        std::vector<pollfd> fds;
        for (const Client &c : m_clients)
            fds.push_back(pollfd{c.fd, short(POLLIN | (c.pending.isEmpty() ? 0 : POLLOUT)), 0});
        if (::poll(fds.data(), nfds_t(fds.size()), waitMs) <= 0)
            return true;
        char buffer[64 * 1024];
        for (size_t i = 0; i < m_clients.size(); ++i) {
            Client &c = m_clients[i];
            if (fds[i].revents & (POLLERR | POLLHUP | POLLNVAL))
                return false;
            if (fds[i].revents & POLLOUT) {
                const ssize_t put =
                    ::send(c.fd, c.pending.constData(), size_t(c.pending.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
                if (put > 0)
                    c.pending.remove(0, put);
            }
            if (fds[i].revents & POLLIN) {
                const ssize_t got = ::recv(c.fd, buffer, sizeof(buffer), MSG_DONTWAIT);
                if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
                    return false;
                if (got > 0)
                    c.unread.append(buffer, got);
                qsizetype end = 0;
                while ((end = c.unread.indexOf('\n')) >= 0) {
                    onReply(int(i), c.unread.left(end));
                    c.unread.remove(0, end + 1);
                    --c.unanswered;
                }
            }
        }
        return true;
    }

private:
    struct Client
    {
        int fd = -1;
        QByteArray pending; // request bytes not sent yet
        int unanswered = 0; // requests sent or pending without a reply
        QByteArray unread;
    };

    const int m_lowRequests;
    const int m_highRequests;
    QByteArray m_line;
    int m_lineCount = 1; // lines in m_line
    std::vector<Client> m_clients;
};

} // namespace

class TestKestrineReportBacklog : public QObject
{
    Q_OBJECT

private slots:
    void backlogIsServedBesideOtherClients_data()
    {
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("lastCmd"); // "": no last line of another kind
        QTest::addColumn<QJsonObject>("lastPayload");
        QTest::addColumn<bool>("leave"); // the helper leaves once it has sent all
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("errorMessage");

        // Each line carries its number ("@N@"), so that a listing of the run
        // shows how many were served.
        const QJsonObject failed{
            {"status", "failed"}, {"exitCode", 42}, {"errorMessage", kPad}, {"outputMeta", QJsonObject{{"n", "@N@"}}}};
        const QJsonObject meta{{"outputMetaJson", compact({{"code", 7}, {"resultMessage", kPad}, {"n", "@N@"}})}};
        QTest::newRow("5000 reports, the helper stays")
            << "taskrun.report" << failed << 5000 << QString() << QJsonObject() << false << "failed" << 42 << kPad;
        QTest::newRow("5000 output updates, the helper stays")
            << "taskrun.updateOutputMeta" << meta << 5000 << QString() << QJsonObject() << false << "failed" << 7
            << "code: 7, message: " + kPad;
        const QJsonObject progress{{"outputMetaJson", compact({{"progress", kPad}, {"n", "@N@"}})}};
        QTest::newRow("2500 updates and the final report, the helper leaves")
            << "taskrun.updateOutputMeta" << progress << 2500 << "taskrun.report"
            << QJsonObject{{"status", "failed"}, {"exitCode", 42}, {"errorMessage", "final"}} << true << "failed" << 42
            << "final";
    }

    void backlogIsServedBesideOtherClients()
    {
        QFETCH(QString, cmd);
        QFETCH(QJsonObject, payload);
        QFETCH(int, count);
        QFETCH(QString, lastCmd);
        QFETCH(QJsonObject, lastPayload);
        QFETCH(bool, leave);
        QFETCH(QString, status);
        QFETCH(int, exitCode);
        QFETCH(QString, errorMessage);

        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        QString script = QString("exec '%1' --socket '%2' --cmd '%3' --payload '%4' --count %5 --numbered")
                             .arg(QStringLiteral(REPORT_FLOOD), service.socketPath(), cmd, compact(payload))
                             .arg(count);
        if (!lastCmd.isEmpty())
            script += QString(" --last-cmd '%1' --last-payload '%2'").arg(lastCmd, compact(lastPayload));
        if (leave)
            script += " --leave";
        script += " \"$@\"\n";
        const QString program = service.writeScript("flood.sh", script.toUtf8());
        const QString taskId = client.data("task.create", {{"task", manualTestTask("flood", program)}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());

        // A client lists the run all along, until the end is decided (the
        // backlog's reports are served by then), in batches sent a moment
        // apart: a listing, a turn's worth of pings, a listing, all sent at
        // once, so that it has a request waiting all through the batch and
        // the two listings show how many reports were served between two of
        // its turns. Counted, not timed, so that a starved service passes as
        // long as it takes turns.
        ListingClients reader(0, 1);
        QByteArray lines =
            compact({{"id", "l"}, {"cmd", "taskrun.list"}, {"payload", QJsonObject{{"taskId", taskId}, {"limit", 1}}}})
                .toUtf8()
            + '\n';
        const QByteArray listing = lines;
        for (int i = 1; i < kLinesPerTurn; ++i)
            lines += compact({{"id", "p"}, {"cmd", "daemon.ping"}, {"payload", QJsonObject()}}).toUtf8() + '\n';
        lines += listing;
        const int batchLines = kLinesPerTurn + 1;
        QVERIFY(reader.connect(service.socketPath(), 1, lines));
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());

        int lastSeen = -1; // -1: no listing yet in this batch
        QList<int> seen;   // what every listing showed
        int replies = 0;
        int served = 0;
        int widestGap = 0;
        int answered = 0;
        bool ended = false;
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer sinceLook;
        sinceLook.start();
        while (!ended && clock.elapsed() < kRunWaitMs) {
            const int repliesBefore = replies;
            const bool ok = reader.pump(kPingEveryMs, [&](int, const QByteArray &line) {
                if (replies++ % batchLines == 0)
                    lastSeen = -1;
                const QJsonObject reply = QJsonDocument::fromJson(line).object();
                if (reply.value("id").toString() != QLatin1String("l"))
                    return;
                const QJsonArray runs = reply.value("data").toObject().value("runs").toArray();
                const int n = runs.isEmpty()
                                  ? 0
                                  : runs.first().toObject().value("outputMetaJson").toObject().value("n").toString().toInt();
                if (lastSeen >= 0)
                    widestGap = qMax(widestGap, n - lastSeen);
                lastSeen = n;
                seen << n;
                served = qMax(served, n);
                ++answered;
            });
            QVERIFY2(ok, "the reading client's connection failed");
            // A batch answered: the backlog has the service to itself a while.
            if (replies > repliesBefore && replies % batchLines == 0)
                QTest::qWait(kBatchEveryMs);
            if (sinceLook.elapsed() >= kEndLookEveryMs) {
                ended = endRecorded(client, taskId, runId);
                sinceLook.restart();
            }
        }
        QVERIFY2(ended, "the run's end was never decided");

        // The end did wait for a backlog.
        const QString log = QString::fromUtf8(serviceLogBytes(service.storeDir()));
        const QRegularExpressionMatch waited =
            QRegularExpression(QString("The end of run %1 waits for (\\d+) report").arg(runId)).match(log);
        QVERIFY2(waited.hasMatch(), "the end found no report waiting");
        const qint64 waitedFor = waited.captured(1).toLongLong();
        qInfo("the end waited for %lld report(s); %d listings, the last showing %d served, at most %d served between "
              "two of them",
              waitedFor, answered, served, widestGap);
        QVERIFY(!log.contains("is decided without the reports"));
        if (!leave) {
            // Of a client still there, no more was read ahead than promised.
            QJsonObject sent = payload;
            sent.insert("runId", runId);
            const qint64 lineBytes = compact({{"id", "r00001"}, {"cmd", cmd}, {"payload", sent}}).toUtf8().size() + 1;
            QVERIFY2(waitedFor * lineBytes <= kPromisedReadAheadBytes,
                     qPrintable(QString("%1 reports of %2 bytes read ahead").arg(waitedFor).arg(lineBytes)));
        }
        // The backlog was served beside the client, one turn per round, not
        // ahead of it.
        QVERIFY2(served > 0, "the listings showed no report served");
        // Nor was the client kept waiting until the backlog was through: it
        // was answered while part of it was served.
        QVERIFY2(std::any_of(seen.cbegin(), seen.cend(), [&](int n) { return n > 0 && n < served; }),
                 "no listing was answered while the backlog was served");
        QVERIFY2(widestGap <= kBacklogTurnsBetween * kLinesPerTurn,
                 qPrintable(QString("%1 reports served between two turns of a client").arg(widestGap)));

        const QJsonObject run = runOf(client, taskId, runId);
        QCOMPARE(run.value("status").toString(), status);
        QCOMPARE(run.value("exitCode").toInt(), exitCode);
        QCOMPARE(run.value("errorMessage").toString(), errorMessage);
    }

    // A program leaves hundreds of numbered output updates behind while 24
    // clients each keep asking for taskrun.list of its run and read the
    // replies. Each reply shows how many updates were served by then, so two
    // replies of a client in a row show how many were served between two of
    // its turns. While the run's end waits for the backlog, it takes one turn
    // (16 lines at most) per round of the clients' turns, however many
    // clients wait; it used to take a turn beside each of their turns.
    void backlogTakesOneTurnPerRound()
    {
        // Runs of the program until one leaves a backlog behind: it sends its
        // updates only once the readers are under way and ends as soon as
        // the first is served, but a loaded machine may still let the service
        // serve most of them before the program's end is seen.
        constexpr int kAttempts = 3;
        BacklogRound round;
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            round = BacklogRound();
            serveNumberedBacklog(&round);
            if (QTest::currentTestFailed())
                return;
            qInfo("%d of %d updates served when the program had ended, %d when its run's end was decided; the most "
                  "served between two turns of a reading client meanwhile: %d",
                  round.servedAtExit, kNumberedUpdates, round.servedAtEnd, round.widestGap);
            if (round.backlog() >= kNumberedUpdates / 10)
                break;
            qInfo("attempt %d: the program left no backlog", attempt);
        }
        // The end waited for a backlog, served beside the clients.
        QVERIFY2(round.backlog() >= kNumberedUpdates / 10, "the program left no backlog");
        QVERIFY2(round.widestGap <= kBacklogTurnsBetween * kLinesPerTurn,
                 qPrintable(QString("%1 updates served between two turns of one client").arg(round.widestGap)));
    }

private:
    static constexpr int kNumberedUpdates = 1500;
    // Lines of one turn of the service at most (docs/protocol.md).
    static constexpr int kLinesPerTurn = 16;
    // The backlog's turns a client may see between two of its own: one, and
    // one more as the round the client was served in ends.
    static constexpr int kBacklogTurnsBetween = 2;

    // What the reading clients saw of one run of the numbered program.
    struct BacklogRound
    {
        int servedAtExit = -1; // updates served when the program had ended (-1: it never did)
        int servedAtEnd = 0;   // when its run's end was decided
        int widestGap = 0;     // the most served between two turns of one client after the program's end
        int backlog() const { return servedAtExit < 0 ? 0 : servedAtEnd - servedAtExit; }
    };

    // A service, a program that sends kNumberedUpdates numbered updates over
    // its helper and ends, and 24 reading clients that list its run from
    // before the program sends until its end is decided.
    void serveNumberedBacklog(BacklogRound *round)
    {
        constexpr int kReaders = 24;
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        // Long lines, so that the program leaves most of them behind, but
        // what they store is short (the handler looks at no "pad"), so that
        // the readers' listings stay quick. The program sends once the test
        // says so (the readers are under way), stays until the test saw its
        // first update served (so that the service took its helper's
        // connection as the program's while the helper was still the
        // program's child), ends without reading, and notes it; a minute at
        // most for each wait.
        const QJsonObject payload{{"outputMetaJson", "{\"n\":@N@}"}, {"pad", QString(1000, 'x')}};
        const QString go = service.dir() + "/go";
        const QString leave = service.dir() + "/leave";
        const QString exited = service.dir() + "/exited";
        const QString script =
            QString("i=0; while [ ! -e '%5' ] && [ $i -lt 6000 ]; do sleep 0.01; i=$((i+1)); done\n"
                    "'%1' --socket '%2' --cmd taskrun.updateOutputMeta --payload '%3' --count %4 --numbered "
                    "--stay-until '%6' \"$@\"\n"
                    "touch '%7'\n")
                .arg(QStringLiteral(REPORT_FLOOD), service.socketPath(), compact(payload))
                .arg(kNumberedUpdates)
                .arg(go, leave, exited);
        const QString program = service.writeScript("numbered.sh", script.toUtf8());
        const QString taskId =
            client.data("task.create", {{"task", manualTestTask("numbered", program)}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());

        ListingClients readers;
        const QByteArray list =
            compact({{"id", "l"}, {"cmd", "taskrun.list"}, {"payload", QJsonObject{{"taskId", taskId}, {"limit", 1}}}})
                .toUtf8()
            + '\n';
        QVERIFY(readers.connect(service.socketPath(), kReaders, list));
        // The number each client saw last (-1: none since the program ended).
        std::vector<int> lastSeen(kReaders, -1);
        int served = 0;
        int answered = 0;
        bool ended = false;
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer sinceLook;
        sinceLook.start();
        const auto touch = [](const QString &path) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly);
        };
        while (!ended && clock.elapsed() < kRunWaitMs) {
            const bool ok = readers.pump(kPingEveryMs, [&](int reader, const QByteArray &line) {
                const QJsonObject reply = QJsonDocument::fromJson(line).object();
                const QJsonArray runs = reply.value("data").toObject().value("runs").toArray();
                const int n =
                    runs.isEmpty() ? 0 : runs.first().toObject().value("outputMetaJson").toObject().value("n").toInt();
                if (round->servedAtExit >= 0 && lastSeen[reader] >= 0)
                    round->widestGap = qMax(round->widestGap, n - lastSeen[reader]);
                lastSeen[reader] = round->servedAtExit >= 0 ? n : -1;
                served = qMax(served, n);
                ++answered;
            });
            QVERIFY2(ok, "a reading client's connection failed");
            // Once every client is under way, the program sends; once its
            // first update was served, it ends.
            if (answered >= kReaders * ListingClients::kLowRequests && !QFile::exists(go))
                QVERIFY(touch(go));
            if (served > 0 && !QFile::exists(leave))
                QVERIFY(touch(leave));
            if (round->servedAtExit < 0 && QFile::exists(exited))
                round->servedAtExit = served;
            if (sinceLook.elapsed() >= kEndLookEveryMs) {
                ended = endRecorded(client, taskId, runId);
                sinceLook.restart();
            }
        }
        QVERIFY2(ended, "the run's end was never decided");
        QVERIFY2(round->servedAtExit >= 0, "the program never ended");
        round->servedAtEnd = served;
        // What the program sent after the end waited is served too.
        QTRY_COMPARE_WITH_TIMEOUT(runOf(client, taskId, runId).value("outputMetaJson").toObject().value("n").toInt(),
                                  kNumberedUpdates, kRunWaitMs);
    }
};

QTEST_GUILESS_MAIN(TestKestrineReportBacklog)
#include "tst_kestrine_report_backlog.moc"
