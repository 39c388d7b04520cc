// The scheduling link's reconnection against the real Kestrine program: it
// comes back after the service restarts, and gives up with RECONNECT_FAILED
// after eight attempts (about 91.5 s) when the service stays down.

#include <QtTest>

#include "scheduler/service/support/KestrineProcess.h"

#include "recorder/schedlink/MCsSchedulerQuery.h"
#include "recorder/schedlink/MCsSchedulerQueryImpl.h"
#include "scheduler/client/MCsSchedulerClient.h"

#include <QSignalSpy>

#include <memory>

class TestKestrineReconnect : public QObject
{
    Q_OBJECT

private slots:
    void reconnectsAfterRestartAndGivesUpWhenDown()
    {
        KestrineProcess service;
        KestrineClient probe;
        QVERIFY(service.start(&probe));
        probe.close();

        MCsSchedulerQueryImpl query(kRecorderTaskType);
        query.setAutoReconnect(true, 8);
        QVERIFY2(query.connectToScheduler(), qPrintable(query.lastErrorMessage()));
        QSignalSpy attempts(&query, &MCsSchedulerQueryImpl::sig_reconnecting);
        QSignalSpy reconnected(&query, &MCsSchedulerQueryImpl::sig_reconnected);
        QSignalSpy failed(&query, &MCsSchedulerQueryImpl::sig_reconnectFailed);

        // Restart: the link finds the new service and registers again.
        service.kill();
        QTRY_VERIFY_WITH_TIMEOUT(attempts.size() >= 1, 10000);
        QVERIFY(!query.isConnected());
        KestrineClient probe2;
        QVERIFY(service.start(&probe2));
        probe2.close();
        QTRY_COMPARE_WITH_TIMEOUT(reconnected.size(), 1, 30000);
        QVERIFY(query.isConnected());
        int count = -1;
        QVERIFY2(query.countTasks(count), qPrintable(query.lastErrorMessage()));
        QCOMPARE(count, 0);

        // Down for good: eight attempts, then the loop gives up.
        attempts.clear();
        service.kill();
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 150000);
        QCOMPARE(attempts.size(), 8);
        QCOMPARE(attempts.first().at(0).toInt(), 1);
        QCOMPARE(attempts.last().at(0).toInt(), 8);
        auto *client = query.findChild<Scheduler::MCsSchedulerClient *>();
        QVERIFY(client);
        QCOMPARE(client->lastErrorCode(), QStringLiteral("RECONNECT_FAILED"));
        QCOMPARE(client->lastErrorMessage(), QStringLiteral("Connection lost and reconnection failed"));
        QVERIFY(!query.countTasks(count));
        QCOMPARE(query.lastErrorCode(), QStringLiteral("NOT_CONNECTED"));
    }
};

QTEST_GUILESS_MAIN(TestKestrineReconnect)

#include "tst_kestrine_reconnect.moc"
