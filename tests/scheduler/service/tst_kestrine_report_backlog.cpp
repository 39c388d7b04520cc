// A task program that leaves thousands of reports behind, in the Kestrine
// program over its socket: the program starts a helper that sends its reports
// (or output updates) in one go without reading, and exits 0 while most of
// them still wait, the helper staying connected or leaving without its
// replies. The run's end waits for the reports that reached the service, and
// another client that pings all along is answered within a fraction of a
// second meanwhile; the run ends with what the reports say, the last one of a
// helper that left included; and what the service reads ahead of the helper
// stays within what it promises for any client.

#include "support/KestrineProcess.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

namespace {

constexpr int kRunWaitMs = 150000;
// Far above a ping's round trip beside one turn of the backlog on a busy
// machine, far below the seconds the backlog takes to serve.
constexpr qint64 kMaxPingMs = 1000;
constexpr int kPingEveryMs = 20;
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

        const QJsonObject failed{{"status", "failed"}, {"exitCode", 42}, {"errorMessage", kPad}};
        const QJsonObject meta{{"outputMetaJson", compact({{"code", 7}, {"resultMessage", kPad}})}};
        QTest::newRow("5000 reports, the helper stays")
            << "taskrun.report" << failed << 5000 << QString() << QJsonObject() << false << "failed" << 42 << kPad;
        QTest::newRow("5000 output updates, the helper stays")
            << "taskrun.updateOutputMeta" << meta << 5000 << QString() << QJsonObject() << false << "failed" << 7
            << "code: 7, message: " + kPad;
        const QJsonObject progress{{"outputMetaJson", compact({{"progress", kPad}})}};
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
        QString script = QString("exec '%1' --socket '%2' --cmd '%3' --payload '%4' --count %5")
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

        KestrineClient pinger;
        QVERIFY(pinger.connectTo(service.socketPath()));
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());

        // Pings all along, until the end is decided (the backlog's reports
        // are served by then).
        QElapsedTimer clock;
        clock.start();
        qint64 slowest = 0;
        int pings = 0;
        bool ended = false;
        while (!ended && clock.elapsed() < kRunWaitMs) {
            QElapsedTimer ping;
            ping.start();
            QVERIFY(pinger.request("daemon.ping").value("ok").toBool());
            slowest = qMax(slowest, ping.elapsed());
            ++pings;
            ended = endRecorded(client, taskId, runId);
            QTest::qWait(kPingEveryMs);
        }
        QVERIFY2(ended, "the run's end was never decided");

        // The end did wait for a backlog.
        const QString log = QString::fromUtf8(fileBytes(service.storeDir() + "/kestrine.log"));
        const QRegularExpressionMatch waited =
            QRegularExpression(QString("The end of run %1 waits for (\\d+) report").arg(runId)).match(log);
        QVERIFY2(waited.hasMatch(), "the end found no report waiting");
        const qint64 waitedFor = waited.captured(1).toLongLong();
        qInfo("the end waited for %lld report(s); %d pings, the slowest %lld ms", waitedFor, pings, slowest);
        QVERIFY(!log.contains("is decided without the reports"));
        if (!leave) {
            // Of a client still there, no more was read ahead than promised.
            QJsonObject sent = payload;
            sent.insert("runId", runId);
            const qint64 lineBytes = compact({{"id", "r00001"}, {"cmd", cmd}, {"payload", sent}}).toUtf8().size() + 1;
            QVERIFY2(waitedFor * lineBytes <= kPromisedReadAheadBytes,
                     qPrintable(QString("%1 reports of %2 bytes read ahead").arg(waitedFor).arg(lineBytes)));
        }
        QVERIFY2(slowest < kMaxPingMs, qPrintable(QString("a ping took %1 ms").arg(slowest)));

        const QJsonObject run = runOf(client, taskId, runId);
        QCOMPARE(run.value("status").toString(), status);
        QCOMPARE(run.value("exitCode").toInt(), exitCode);
        QCOMPARE(run.value("errorMessage").toString(), errorMessage);
    }
};

QTEST_GUILESS_MAIN(TestKestrineReportBacklog)
#include "tst_kestrine_report_backlog.moc"
