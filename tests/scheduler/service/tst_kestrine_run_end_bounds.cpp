// The end of a run beside clients that send without reading, in the Kestrine
// program over its socket: the service looks for the reports of the run's own
// program only, and reads no client past the bounds it keeps for any client.
// Clients that send task.list after task.list and never read a reply go on
// writing for as long as the service takes their bytes; once it has settled
// (every such client held until it reads), runs end beside them: what the
// service takes in from those clients, its resident memory and another
// client's ping stay as they were without the run ends, and each run still
// ends with what its own program reported.

#include "support/FloodClients.h"
#include "support/KestrineProcess.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// Triggers the task; its run id, or the reply that came instead.
QString trigger(KestrineClient &client, const QString &taskId, QString *reply)
{
    const QJsonObject answer = client.request("task.trigger", {{"taskId", taskId}});
    *reply = QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    return answer.value("data").toObject().value("runId").toString();
}

// How long a run may take to end; also how long the tests' client waits for
// a reply: on a starved machine the service may take many seconds to answer,
// and its answer still counts.
constexpr int kRunWaitMs = 60000;
// Tasks listed in every task.list: each reply a few tens of KiB, so the
// replies nobody reads fill the service's bounds soon.
constexpr int kListedTasks = 40;
// The crowd has settled once it got less than this in over a whole look.
constexpr qint64 kSettledBytes = 256 * 1024;
constexpr int kSettleLookMs = 1000;
constexpr int kSettleWaitMs = 60000;
// Margins far above what the run ends themselves cost and far below what
// reading every client at each end took (16 MiB per client and end).
constexpr qint64 kMaxTakenInBytes = 48LL * 1024 * 1024;
constexpr qint64 kMaxGrowthKiB = 96 * 1024;
constexpr qint64 kMaxPingMs = 5000;

// Waits until the crowd's writes have stopped going in: the service holds
// every one of them until it reads its replies.
bool settle(const FloodClients &crowd)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = crowd.bytesSent();
    while (clock.elapsed() < kSettleWaitMs) {
        QTest::qWait(kSettleLookMs);
        const qint64 now = crowd.bytesSent();
        if (now > 0 && now - last < kSettledBytes)
            return true;
        last = now;
    }
    return false;
}

// The longest of a few ping round trips.
qint64 slowestPing(KestrineClient &pinger, int count = 5)
{
    qint64 slowest = 0;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer t;
        t.start();
        if (!pinger.request("daemon.ping").value("ok").toBool())
            return std::numeric_limits<qint64>::max();
        slowest = qMax(slowest, t.elapsed());
    }
    return slowest;
}

} // namespace

class TestKestrineRunEndBounds : public QObject
{
    Q_OBJECT

private:
    // The program: reports failed/42 with a stand-in client that exits at
    // once, then the script exits 0.
    QString reportingProgram(const KestrineProcess &service)
    {
        const QJsonObject payload{{"status", "failed"}, {"exitCode", 42}, {"errorMessage", "reported"}};
        return service.writeScript(
            "report.sh", QString("'%1' --socket '%2' --cmd taskrun.report --payload '%3' \"$@\" || exit 99\nexit 0")
                             .arg(QStringLiteral(REPORT_SENDER), service.socketPath(), compact(payload))
                             .toUtf8());
    }

private slots:
    void runEndsReadNoClientPastItsBounds_data()
    {
        QTest::addColumn<int>("writers");
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("reportingEvery");
        QTest::newRow("100 writers, 3 runs") << 100 << 3 << 1;
        QTest::newRow("1 writer, 60 quick runs") << 1 << 60 << 20;
    }

    void runEndsReadNoClientPastItsBounds()
    {
        QFETCH(int, writers);
        QFETCH(int, runs);
        QFETCH(int, reportingEvery);

        KestrineProcess service;
        KestrineClient client;
        client.setReplyWaitMs(kRunWaitMs);
        QVERIFY(service.start(&client));
        const qint64 pid = service.process().processId();
        const QString quiet = service.writeScript("quiet.sh", "exit 0\n");
        QVERIFY(createListedTasks(client, kListedTasks, quiet, QStringLiteral(" ") + QString(200, 'x')));
        const QString reportingTask =
            client.data("task.create", {{"task", manualTestTask("reporting", reportingProgram(service))}}).value("taskId").toString();
        const QString quietTask = client.data("task.create", {{"task", manualTestTask("quiet", quiet)}}).value("taskId").toString();
        QVERIFY(!reportingTask.isEmpty() && !quietTask.isEmpty());

        KestrineClient pinger;
        QVERIFY(pinger.connectTo(service.socketPath()));
        FloodClients crowd;
        QVERIFY(crowd.start(service.socketPath(), writers, FloodClients::Kind::Writers,
                            R"({"id":"w","cmd":"task.list","payload":{}})" "\n"));
        QVERIFY2(settle(crowd), "the clients that do not read were never held");
        const qint64 takenBefore = crowd.bytesSent();
        const qint64 residentBefore = FloodClients::residentKiB(pid);
        const qint64 pingBefore = slowestPing(pinger);
        QVERIFY(residentBefore > 0);
        qInfo("settled: %lld MiB taken in, resident %lld MiB, ping %lld ms", takenBefore >> 20, residentBefore >> 10,
              pingBefore);

        qint64 slowest = 0;
        for (int i = 0; i < runs; ++i) {
            const bool reporting = i % reportingEvery == 0;
            const QString taskId = reporting ? reportingTask : quietTask;
            QString reply;
            const QString runId = trigger(client, taskId, &reply);
            QVERIFY2(!runId.isEmpty(), qPrintable(reply));
            // Decided once its end entry is written (a report stores its
            // status in the record before that).
            QTRY_VERIFY_WITH_TIMEOUT(endRecorded(client, taskId, runId), kRunWaitMs);
            slowest = qMax(slowest, slowestPing(pinger, 1));
            // A program's own report still decides its run.
            const QJsonObject run = runOf(client, taskId, runId);
            QCOMPARE(run.value("status").toString(), QString(reporting ? "failed" : "success"));
            QCOMPARE(run.value("exitCode").toInt(), reporting ? 42 : 0);
        }
        slowest = qMax(slowest, slowestPing(pinger));
        const qint64 takenIn = crowd.bytesSent() - takenBefore;
        const qint64 residentAfter = FloodClients::residentKiB(pid);
        qInfo("after %d run ends: %lld KiB more taken in, resident %lld MiB, slowest ping %lld ms", runs, takenIn >> 10,
              residentAfter >> 10, slowest);
        QVERIFY2(takenIn < kMaxTakenInBytes, qPrintable(QString("%1 bytes taken in").arg(takenIn)));
        QVERIFY2(residentAfter - residentBefore < kMaxGrowthKiB,
                 qPrintable(QString("resident %1 KiB, before %2 KiB").arg(residentAfter).arg(residentBefore)));
        QVERIFY2(slowest < kMaxPingMs, qPrintable(QString("a ping took %1 ms").arg(slowest)));
        QCOMPARE(crowd.failures(), 0);
        crowd.stop();
        QCOMPARE(pinger.data("daemon.ping").value("status").toString(), QString("ok"));
    }
};

QTEST_GUILESS_MAIN(TestKestrineRunEndBounds)
#include "tst_kestrine_run_end_bounds.moc"
