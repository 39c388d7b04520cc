// A program's report beside clients that keep the service busy, in the Kestrine
// program over its socket: programs (shell scripts) report their outcome with a
// stand-in client and exit at once (0, another code, or by a crash) while 8 or
// 100 other clients each send batches of 20 requests and read the replies
// without pause. Each run ends with its reported outcome within a few rounds
// of the other clients' turns from its report on (counted in their replies,
// not timed, so that a starved service passes as long as it takes turns), and
// its one audit entry says the same as its record. A report that comes after a
// run's end was recorded still writes over the record, as the protocol says,
// and the audit trail then records the change, so its last word on the run is
// what the record holds.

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
// From a program's report on until the test sees its run's end, the other
// clients are served at most this many rounds of their batches: one while
// the report waits for its turn, two while the test's client waits for the
// turns in which it sees the end, one the crowd was sent but had not read
// yet, and a margin. (An end that waited the 30 s for reports whose client
// got no turn is told by the service's log.)
constexpr int kMaxRoundsBesideReport = 6;
// Tasks listed by the crowd's requests: replies of a few KiB each.
constexpr int kListedTasks = 10;
const QStringList kEndActions{"task_run", "task_run.failed", "task_run.timeout", "task_run.cancelled",
                              "task_run.reported"};

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The task's audit rows about a run's end, oldest first.
QList<QJsonObject> endRows(KestrineClient &client, const QString &taskId)
{
    QList<QJsonObject> rows;
    for (const QJsonValue &v :
         client.data("audit.list", {{"taskType", "task_type.test"}, {"ascending", true}, {"limit", 1000}}).value("logs").toArray()) {
        const QJsonObject row = v.toObject();
        if (row.value("entityId").toString() == taskId && kEndActions.contains(row.value("action").toString()))
            rows.append(row);
    }
    return rows;
}

// The audit row that records the end of the run; empty until it is decided.
QJsonObject endRowOf(KestrineClient &client, const QString &taskId, const QString &runId)
{
    for (const QJsonObject &row : endRows(client, taskId))
        if (row.value("detailsJson").toObject().value("runId").toString() == runId)
            return row;
    return {};
}

struct Outcome
{
    QString name;
    QString cmd;
    QJsonObject payload;
    QString exit; // what the script does after the report: "exit <n>" or a crash
    QString status;
    int exitCode = 0;
    QString errorMessage;
    QString endAction;
};

QList<Outcome> outcomes()
{
    const QJsonObject failure{{"code", 7}, {"codeStr", "failure"}, {"resultMessage", "no space left"}};
    const QJsonObject failed{{"status", "failed"}, {"exitCode", 42}, {"errorMessage", "boom"}};
    return {
        {"meta7-exit0", "taskrun.updateOutputMeta", {{"outputMetaJson", compact(failure)}}, "exit 0", "failed", 7,
         "code: 7, message: no space left", "task_run"},
        {"failed42-exit0", "taskrun.report", failed, "exit 0", "failed", 42, "boom", "task_run"},
        {"failed42-exit3", "taskrun.report", failed, "exit 3", "failed", 42, "boom", "task_run.failed"},
        {"failed42-crash", "taskrun.report", failed, "kill -SEGV $$", "failed", 42, "boom", "task_run.failed"},
        {"success-exit0", "taskrun.report", {{"status", "success"}, {"exitCode", 0}}, "exit 0", "success", 0, "",
         "task_run"},
    };
}

} // namespace

class TestKestrineReportTurns : public QObject
{
    Q_OBJECT

private slots:
    void reportsDecideBesideReadingClients_data()
    {
        QTest::addColumn<int>("readers");
        QTest::newRow("8 reading clients") << 8;
        QTest::newRow("100 reading clients") << 100;
    }

    void reportsDecideBesideReadingClients()
    {
        QFETCH(int, readers);
        KestrineProcess service;
        KestrineClient client;
        client.setReplyWaitMs(kRunWaitMs);
        QVERIFY(service.start(&client));
        const QString quiet = service.writeScript("quiet.sh", "exit 0\n");
        QVERIFY(createListedTasks(client, kListedTasks, quiet));
        QList<Outcome> cases = outcomes();
        QStringList taskIds;
        // Each program notes when its report was sent.
        const auto sentMark = [&service](const Outcome &o) { return service.dir() + '/' + o.name + ".sent"; };
        for (const Outcome &o : cases) {
            const QString script =
                QString("'%1' --socket '%2' --cmd '%3' --payload '%4' \"$@\" || exit 99\n: > '%5'\n%6\n")
                    .arg(QStringLiteral(REPORT_SENDER), service.socketPath(), o.cmd, compact(o.payload),
                         sentMark(o), o.exit);
            const QString program = service.writeScript(o.name + ".sh", script.toUtf8());
            taskIds << client.data("task.create", {{"task", manualTestTask(o.name, program)}}).value("taskId").toString();
            QVERIFY(!taskIds.last().isEmpty());
        }

        FloodClients crowd;
        QVERIFY(crowd.start(service.socketPath(), readers, FloodClients::Kind::Readers,
                            R"({"id":"r","cmd":"task.list","payload":{}})" "\n"));
        // The crowd is being served before the runs start.
        QTRY_VERIFY_WITH_TIMEOUT(crowd.repliesRead() > qint64(readers) * FloodClients::kReaderBatch, kRunWaitMs);

        // One run after the other (runs of one type never overlap); each
        // run's time to end counts from its trigger, the other clients'
        // replies from its report on.
        const qint64 round = qint64(readers) * FloodClients::kReaderBatch;
        QStringList runIds;
        QList<qint64> endMs;
        QList<qint64> servedBeside;
        QList<QJsonObject> runs;
        for (int i = 0; i < cases.size(); ++i) {
            QElapsedTimer clock;
            clock.start();
            QString reply;
            runIds << trigger(client, taskIds.at(i), &reply);
            QVERIFY2(!runIds.last().isEmpty(), qPrintable(cases.at(i).name + ": " + reply));
            // The end entry is written when the end is decided (a report
            // stores its status in the record before that).
            qint64 servedAtReport = -1;
            bool ended = false;
            while (!ended && clock.elapsed() < kRunWaitMs) {
                if (servedAtReport < 0 && QFile::exists(sentMark(cases.at(i))))
                    servedAtReport = crowd.repliesRead();
                ended = !endRowOf(client, taskIds.at(i), runIds.last()).isEmpty();
            }
            QVERIFY2(ended, qPrintable(cases.at(i).name + ": the run's end was never decided"));
            // Sent while the test last looked at the audit trail.
            if (servedAtReport < 0 && QFile::exists(sentMark(cases.at(i))))
                servedAtReport = crowd.repliesRead();
            QVERIFY2(servedAtReport >= 0, qPrintable(cases.at(i).name + ": its program never sent its report"));
            endMs << clock.elapsed();
            servedBeside << crowd.repliesRead() - servedAtReport;
            runs << runOf(client, taskIds.at(i), runIds.last());
        }
        for (int i = 0; i < cases.size(); ++i) {
            const Outcome &o = cases.at(i);
            const QString &taskId = taskIds.at(i);
            const QString &runId = runIds.at(i);
            qInfo("%s: ended after %lld ms, the other clients served %lld replies (%.1f rounds) from its report on",
                  qPrintable(o.name), endMs.at(i), servedBeside.at(i), double(servedBeside.at(i)) / double(round));
            QVERIFY2(servedBeside.at(i) <= kMaxRoundsBesideReport * round,
                     qPrintable(QString("%1: the other clients were served %2 replies from its report on until its end")
                                    .arg(o.name)
                                    .arg(servedBeside.at(i))));
            const QJsonObject run = runs.at(i);
            QCOMPARE(run.value("status").toString(), o.status);
            QCOMPARE(run.value("exitCode").toInt(), o.exitCode);
            QCOMPARE(run.value("errorMessage").toString(), o.errorMessage);
        }
        QCOMPARE(crowd.failures(), 0);
        const qint64 served = crowd.repliesRead();
        QTRY_VERIFY_WITH_TIMEOUT(crowd.repliesRead() > served, kRunWaitMs);
        crowd.stop();
        // No end waited for its reports until it gave up on them.
        const QByteArray log = fileBytes(service.storeDir() + "/kestrine.log");
        QVERIFY2(!log.contains("is decided without the reports"), "an end was decided without its program's reports");
        // One audit entry per run, saying what its record says, also now that
        // nothing holds back what other clients sent.
        for (int i = 0; i < cases.size(); ++i) {
            const Outcome &o = cases.at(i);
            const QString &taskId = taskIds.at(i);
            const QString &runId = runIds.at(i);
            QCOMPARE(runOf(client, taskId, runId), runs.at(i));
            QTRY_VERIFY_WITH_TIMEOUT(!endRows(client, taskId).isEmpty(), kRunWaitMs);
            const QList<QJsonObject> rows = endRows(client, taskId);
            QCOMPARE(rows.size(), 1);
            const QJsonObject row = rows.first();
            QCOMPARE(row.value("action").toString(), o.endAction);
            QCOMPARE(row.value("result").toBool(), o.status == "success");
            const QJsonObject details = row.value("detailsJson").toObject();
            QCOMPARE(details.value("runId").toString(), runId);
            QCOMPARE(details.value("exitCode").toInt(), o.exitCode);
            QCOMPARE(details.value("error").toString(), o.errorMessage);
        }
    }

    // A report that comes only after the run's end was recorded writes over
    // the record (as at any time), and the audit trail records the change:
    // its newest entry on the run says what the record holds. Output
    // metadata alone changes no outcome and adds nothing.
    void reportAfterTheEndIsAudited()
    {
        KestrineProcess service;
        KestrineClient client;
        client.setReplyWaitMs(kRunWaitMs);
        QVERIFY(service.start(&client));
        const QString quiet = service.writeScript("quiet.sh", "exit 0\n");
        const QString taskId = client.data("task.create", {{"task", manualTestTask("late", quiet)}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(endRows(client, taskId).size(), 1, kRunWaitMs);
        QCOMPARE(runOf(client, taskId, runId).value("status").toString(), QString("success"));

        const QJsonObject meta{{"code", 5}, {"resultMessage", "late"}};
        QVERIFY(client.request("taskrun.updateOutputMeta", {{"runId", runId}, {"outputMetaJson", compact(meta)}})
                    .value("ok")
                    .toBool());
        QCOMPARE(runOf(client, taskId, runId).value("status").toString(), QString("success"));
        QCOMPARE(endRows(client, taskId).size(), 1);

        QVERIFY(client.request("taskrun.report",
                               {{"runId", runId}, {"status", "failed"}, {"exitCode", 42}, {"errorMessage", "late boom"}})
                    .value("ok")
                    .toBool());
        const QJsonObject run = runOf(client, taskId, runId);
        QCOMPARE(run.value("status").toString(), QString("failed"));
        QCOMPARE(run.value("exitCode").toInt(), 42);
        QList<QJsonObject> rows = endRows(client, taskId);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.first().value("action").toString(), QString("task_run"));
        QCOMPARE(rows.first().value("result").toBool(), true);
        const QJsonObject last = rows.last();
        QCOMPARE(last.value("action").toString(), QString("task_run.reported"));
        QCOMPARE(last.value("result").toBool(), false);
        QCOMPARE(last.value("message").toString(), QString("late boom"));
        const QJsonObject details = last.value("detailsJson").toObject();
        QCOMPARE(details.value("runId").toString(), runId);
        QCOMPARE(details.value("status").toString(), QString("failed"));
        QCOMPARE(details.value("exitCode").toInt(), 42);
        QCOMPARE(details.value("error").toString(), QString("late boom"));
        QCOMPARE(details.value("previousStatus").toString(), QString("success"));
        QCOMPARE(details.value("previousExitCode").toInt(), 0);

        // The same report again changes nothing: no further entry.
        QVERIFY(client.request("taskrun.report",
                               {{"runId", runId}, {"status", "failed"}, {"exitCode", 42}, {"errorMessage", "late boom"}})
                    .value("ok")
                    .toBool());
        QCOMPARE(endRows(client, taskId).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestKestrineReportTurns)
#include "tst_kestrine_report_turns.moc"
