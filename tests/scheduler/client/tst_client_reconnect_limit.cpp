// The client's reconnect loop when the service stays down: eight attempts at
// growing intervals, then RECONNECT_FAILED. Runs the real schedule (about
// 91.5 s), so it has a test of its own.

#include "support/ScriptServer.h"

#include "scheduler/client/MCsSchedulerClient.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Scheduler::MCsSchedulerClient;

class TestClientReconnectLimit : public QObject
{
    Q_OBJECT

private slots:
    void givesUpAfterEightAttempts()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString endpoint = dir.filePath(QStringLiteral("pipe.sock"));
        ScriptServer server(dir.path(), endpoint);
        QVERIFY(server.start());

        MCsSchedulerClient client;
        client.setServerName(endpoint);
        client.setClientType(QStringLiteral("task_type.test"));
        client.setAutoReconnect(true);
        QVERIFY(client.connectToDaemon());

        QSignalSpy lost(&client, &MCsSchedulerClient::connectionLost);
        QSignalSpy attempts(&client, &MCsSchedulerClient::reconnecting);
        QSignalSpy failed(&client, &MCsSchedulerClient::reconnectFailed);
        QList<qint64> attemptTimes;
        QElapsedTimer timer;
        connect(&client, &MCsSchedulerClient::reconnecting, this,
                [&](int, int) { attemptTimes << timer.elapsed(); });

        timer.start();
        server.kill();
        QTRY_VERIFY_WITH_TIMEOUT(failed.size() == 1, 150000);
        const qint64 total = timer.elapsed();

        QCOMPARE(lost.size(), 1);
        QCOMPARE(attempts.size(), 8);
        for (int i = 0; i < attempts.size(); ++i) {
            QCOMPARE(attempts.at(i).at(0).toInt(), i + 1);
            QCOMPARE(attempts.at(i).at(1).toInt(), 8);
        }
        // Waits of 0.5, 1, 2, 4, 8, 16, 30 and 30 s: about 91.5 s in all.
        // Generous bounds only; the order of the waits is what matters.
        QVERIFY2(total >= 85000 && total <= 130000, qPrintable(QString::number(total)));
        QVERIFY(attemptTimes.at(6) - attemptTimes.at(5) >= 25000); // the 30 s cap, not 32 s
        QVERIFY(attemptTimes.at(7) - attemptTimes.at(6) >= 25000);
        QVERIFY(attemptTimes.at(7) - attemptTimes.at(6) < 32000 + 5000);
        QCOMPARE(client.lastErrorCode(), QStringLiteral("RECONNECT_FAILED"));
        QCOMPARE(client.lastErrorMessage(), QStringLiteral("Connection lost and reconnection failed"));
        QVERIFY(!client.isReconnecting());
        QVERIFY(!client.isConnected());

        // No further attempts after giving up.
        QTest::qWait(1500);
        QCOMPARE(attempts.size(), 8);
    }
};

QTEST_GUILESS_MAIN(TestClientReconnectLimit)
#include "tst_client_reconnect_limit.moc"
