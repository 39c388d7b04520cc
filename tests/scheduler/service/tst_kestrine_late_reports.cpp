// Reports that come after a run has ended, in the Kestrine program over its
// socket: a real program ends its run (exit 3 or exit 0), then a client sends
// taskrun.report after taskrun.report. A report that names no end status is
// refused with RUN_ALREADY_ENDED and changes nothing (an ended run never reads
// "running" again); one that names an end status is stored, and when it
// changed the outcome it is audited as task_run.reported, whatever the record
// read before. After every step the newest audit entry on the run says what
// its record holds. A run the service ended itself by its time-out keeps it:
// every report from that end on is refused, also one its program sent from
// its SIGTERM handler that is served only after the end because another
// client's backup kept the service busy.

#include "support/KestrineProcess.h"
#include "support/StorePadding.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// How long a run may take to end; also how long the tests' client waits for
// a reply: on a starved machine the service may take many seconds to answer,
// and its answer still counts.
constexpr int kRunWaitMs = 60000;
// The large store of the busy case: its backup copies it in steps of about
// 1 MiB, each handing the thread to the event loop, long enough for the
// program to report and end while it runs.
constexpr int kPaddingRows = 192;
constexpr int kPaddingRowBytes = 1024 * 1024;
const QStringList kEndActions{"task_run", "task_run.failed", "task_run.timeout", "task_run.cancelled",
                              "task_run.reported"};

// One report sent after the end, and whether the service takes it.
struct Step
{
    QString status;
    int exitCode = 0;
    QString errorMessage;
    bool accepted = false;
};
using Steps = QList<Step>;

Step taken(const QString &status, int exitCode = 0, const QString &errorMessage = QString())
{
    return Step{status, exitCode, errorMessage, true};
}

Step refused(const QString &status, int exitCode = 0, const QString &errorMessage = QString())
{
    return Step{status, exitCode, errorMessage, false};
}

// The audit rows about the run's end and the changes made to it, oldest first.
QList<QJsonObject> endRows(KestrineClient &client, const QString &runId)
{
    QList<QJsonObject> rows;
    for (const QJsonValue &v :
         client.data("audit.list", {{"taskType", "task_type.test"}, {"ascending", true}, {"limit", 1000}}).value("logs").toArray()) {
        const QJsonObject row = v.toObject();
        if (kEndActions.contains(row.value("action").toString())
            && row.value("detailsJson").toObject().value("runId").toString() == runId)
            rows.append(row);
    }
    return rows;
}

// What an audit row says of the run: status, exit code and, but for a
// time-out or cancel (whose "error" is the reason, "Timeout" say, while the
// record's message stays empty), the error message.
struct Said
{
    QString status;
    int exitCode = 0;
    QString errorMessage;
    bool saysMessage = true;
};

Said saidBy(const QJsonObject &row)
{
    const QString action = row.value("action").toString();
    const QJsonObject d = row.value("detailsJson").toObject();
    Said said{d.value("status").toString(), d.value("exitCode").toInt(), d.value("error").toString()};
    if (action == "task_run.failed") {
        said.status = "failed";
    } else if (action == "task_run.timeout") {
        said.status = "timeout";
        said.saysMessage = false;
    } else if (action == "task_run.cancelled") {
        said.status = "cancelled";
        said.saysMessage = false;
    }
    return said;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString text(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// A manual task that runs program (stopped after timeoutSec when above 0),
// created and triggered: its ids, the run's empty when either step failed.
struct Triggered
{
    QString taskId;
    QString runId;
};
Triggered createAndTrigger(KestrineClient &client, const QString &name, const QString &program, int timeoutSec = 0)
{
    QJsonObject task = manualTestTask(name, program);
    if (timeoutSec > 0)
        task.insert("policyTimeoutSec", timeoutSec);
    Triggered t;
    t.taskId = client.data("task.create", {{"task", task}}).value("taskId").toString();
    if (!t.taskId.isEmpty())
        t.runId = client.data("task.trigger", {{"taskId", t.taskId}}).value("runId").toString();
    return t;
}

// The reply refuses a report as coming after the run's end with status.
bool refusedAsEnded(const QJsonObject &reply, const QString &runId, const QString &status)
{
    const QJsonObject error = reply.value("error").toObject();
    return error.value("code").toString() == "RUN_ALREADY_ENDED"
           && error.value("message").toString().startsWith("Task run has already ended: " + runId + " (" + status + ")");
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class TestKestrineLateReports : public QObject
{
    Q_OBJECT

private:
    // The newest row on the run says what its record holds.
    static bool newestRowMatches(const QList<QJsonObject> &rows, const QJsonObject &run, QString *why)
    {
        if (rows.isEmpty()) {
            *why = "no audit row on the run";
            return false;
        }
        const Said said = saidBy(rows.last());
        if (said.status == run.value("status").toString() && said.exitCode == run.value("exitCode").toInt()
            && (!said.saysMessage || said.errorMessage == run.value("errorMessage").toString()))
            return true;
        *why = QString("newest row %1 but the record %2").arg(text(rows.last()), text(run));
        return false;
    }

private slots:
    void lateReports_data()
    {
        QTest::addColumn<int>("programExit");
        QTest::addColumn<Steps>("steps");

        QTest::newRow("failed/3: running, success, weird, failed")
            << 3 << Steps{refused("running"), taken("success"), refused("weird", 1, "odd"), taken("failed", 5, "late")};
        QTest::newRow("failed/3: repeated ends")
            << 3
            << Steps{taken("failed", 3, "Process failed with exit code 3"), taken("failed", 4, "again"),
                     taken("failed", 4, "again"), taken("success"), taken("success"), taken("timeout"),
                     taken("cancelled", 0, "by hand"), taken("failed", 3, "Process failed with exit code 3")};
        QTest::newRow("failed/3: no end status, every kind")
            << 3
            << Steps{refused("running"), refused("pending"), refused(""), refused("Success"), refused("failed "),
                     refused("running", 0, "back again"), taken("cancelled"), refused("running")};
        QTest::newRow("success/0: running, failed, running, success")
            << 0 << Steps{refused("running"), taken("failed", 2, "upload lost"), refused("running"), taken("success")};
        QTest::newRow("success/0: the same end again")
            << 0 << Steps{taken("success"), taken("success", 0, "a note"), taken("success", 0, "a note"),
                          refused("weird")};
    }

    void lateReports()
    {
        QFETCH(int, programExit);
        QFETCH(Steps, steps);

        KestrineProcess service;
        KestrineClient client;
        client.setReplyWaitMs(kRunWaitMs);
        QVERIFY(service.start(&client));
        const QString program = service.writeScript("end.sh", QString("exit %1\n").arg(programExit).toUtf8());
        const Triggered started = createAndTrigger(client, "late reports", program);
        const QString taskId = started.taskId;
        const QString runId = started.runId;
        QVERIFY(!runId.isEmpty());
        // Ended: its end entry is written once the end was worked out.
        QTRY_COMPARE_WITH_TIMEOUT(endRows(client, runId).size(), 1, kRunWaitMs);
        QJsonObject run = runOf(client, taskId, runId);
        QCOMPARE(run.value("status").toString(), programExit == 0 ? QString("success") : QString("failed"));
        QCOMPARE(run.value("exitCode").toInt(), programExit);
        QString why;
        QVERIFY2(newestRowMatches(endRows(client, runId), run, &why), qPrintable(why));

        for (int i = 0; i < steps.size(); ++i) {
            const Step &step = steps.at(i);
            const QString where = QString("step %1 (\"%2\")").arg(i).arg(step.status);
            const QList<QJsonObject> rowsBefore = endRows(client, runId);
            // The outcome object of a refused report must not be kept either.
            const QJsonObject meta{{"code", 70 + i}, {"resultMessage", "late"}};
            const QJsonObject reply = client.request("taskrun.report", {{"runId", runId},
                                                                        {"status", step.status},
                                                                        {"exitCode", step.exitCode},
                                                                        {"errorMessage", step.errorMessage},
                                                                        {"outputMeta", meta}});
            const QJsonObject after = runOf(client, taskId, runId);
            const QList<QJsonObject> rows = endRows(client, runId);
            if (!step.accepted) {
                QVERIFY2(refusedAsEnded(reply, runId, run.value("status").toString()),
                         qPrintable(where + " " + text(reply)));
                QVERIFY2(after == run, qPrintable(where + " changed the record: " + text(after)));
                QVERIFY2(rows == rowsBefore, qPrintable(where + " added an audit row: " + text(rows.last())));
            } else {
                QVERIFY2(reply.value("ok").toBool(), qPrintable(where + " " + text(reply)));
                QCOMPARE(after.value("status").toString(), step.status);
                QCOMPARE(after.value("exitCode").toInt(), step.exitCode);
                QCOMPARE(after.value("errorMessage").toString(), step.errorMessage);
                QCOMPARE(after.value("outputMetaJson").toObject(), meta);
                const bool changed = run.value("status") != after.value("status")
                                     || run.value("exitCode") != after.value("exitCode")
                                     || run.value("errorMessage") != after.value("errorMessage");
                QCOMPARE(rows.size(), rowsBefore.size() + (changed ? 1 : 0));
                if (changed) {
                    const QJsonObject row = rows.last();
                    QCOMPARE(row.value("action").toString(), QString("task_run.reported"));
                    QCOMPARE(row.value("entityId").toString(), taskId);
                    QCOMPARE(row.value("result").toBool(), step.status == "success");
                    QCOMPARE(row.value("message").toString(), step.errorMessage);
                    const QJsonObject details = row.value("detailsJson").toObject();
                    QCOMPARE(details.value("previousStatus").toString(), run.value("status").toString());
                    QCOMPARE(details.value("previousExitCode").toInt(), run.value("exitCode").toInt());
                }
            }
            QVERIFY2(after.value("status").toString() != "running", qPrintable(where));
            QVERIFY2(newestRowMatches(rows, after, &why), qPrintable(where + ": " + why));
            run = after;
        }
    }

    // A report while the program still runs may name any status, "running"
    // included; the end is then worked out as usual and later reports are
    // held to it.
    void reportsBeforeTheEndNameAnyStatus()
    {
        KestrineProcess service;
        KestrineClient client;
        client.setReplyWaitMs(kRunWaitMs);
        QVERIFY(service.start(&client));
        const QString gate = service.dir() + "/go";
        const QString program =
            service.writeScript("wait.sh", QString("while [ ! -e '%1' ]; do sleep 0.01; done\nexit 3\n").arg(gate).toUtf8());
        const Triggered started = createAndTrigger(client, "in flight", program);
        const QString taskId = started.taskId;
        const QString runId = started.runId;
        QVERIFY(!runId.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(runOf(client, taskId, runId).value("status").toString(), QString("running"),
                                  kRunWaitMs);
        for (const QString &status : QStringList{"uploading", "running"}) {
            const QJsonObject reply = client.request("taskrun.report", {{"runId", runId}, {"status", status}});
            QVERIFY2(reply.value("ok").toBool(), qPrintable(text(reply)));
            QCOMPARE(runOf(client, taskId, runId).value("status").toString(), status);
        }
        QVERIFY(endRows(client, runId).isEmpty());

        QFile go(gate);
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        QTRY_COMPARE_WITH_TIMEOUT(endRows(client, runId).size(), 1, kRunWaitMs);
        const QJsonObject run = runOf(client, taskId, runId);
        QCOMPARE(run.value("status").toString(), QString("failed"));
        QCOMPARE(run.value("exitCode").toInt(), 3);
        const QJsonObject reply = client.request("taskrun.report", {{"runId", runId}, {"status", "running"}});
        QCOMPARE(reply.value("error").toObject().value("code").toString(), QString("RUN_ALREADY_ENDED"));
        QVERIFY(runOf(client, taskId, runId) == run);
    }

    // A timed-out run whose program ignores SIGTERM is ended only after its
    // grace period; a report it sends meanwhile is refused and the run keeps
    // its time-out, and its end entry says what the record holds. Later
    // reports, end statuses included, are refused too: only a run that its
    // program's own exit ended may be corrected.
    void reportWhileTimedOutProgramEndsKeepsTheTimeout()
    {
        KestrineProcess service;
        KestrineClient client;
        client.setReplyWaitMs(kRunWaitMs);
        QVERIFY(service.start(&client));
        const QString program = service.writeScript("stubborn.sh", "trap '' TERM\nwhile :; do sleep 0.05; done\n");
        const Triggered started = createAndTrigger(client, "stubborn", program, 1);
        const QString taskId = started.taskId;
        const QString runId = started.runId;
        QVERIFY(!runId.isEmpty());
        // Timed out, its program still given its time to end.
        QTRY_COMPARE_WITH_TIMEOUT(runOf(client, taskId, runId).value("status").toString(), QString("timeout"),
                                  kRunWaitMs);
        const QJsonObject reply =
            client.request("taskrun.report", {{"runId", runId}, {"status", "success"}, {"errorMessage", "done"}});
        QVERIFY2(endRows(client, runId).isEmpty(), "the grace period was over before the report");
        QVERIFY2(refusedAsEnded(reply, runId, "timeout"), qPrintable(text(reply)));
        QCOMPARE(runOf(client, taskId, runId).value("status").toString(), QString("timeout"));

        QTRY_COMPARE_WITH_TIMEOUT(endRows(client, runId).size(), 1, kRunWaitMs);
        QJsonObject run = runOf(client, taskId, runId);
        QCOMPARE(run.value("status").toString(), QString("timeout"));
        QCOMPARE(run.value("errorMessage").toString(), QString());
        QList<QJsonObject> rows = endRows(client, runId);
        QCOMPARE(rows.last().value("action").toString(), QString("task_run.timeout"));
        QString why;
        QVERIFY2(newestRowMatches(rows, run, &why), qPrintable(why));

        for (const QString &status : QStringList{"running", "success", "failed", "cancelled", "timeout"}) {
            const QJsonObject late = client.request(
                "taskrun.report", {{"runId", runId}, {"status", status}, {"outputMeta", QJsonObject{{"code", 9}}}});
            QCOMPARE(late.value("error").toObject().value("code").toString(), QString("RUN_ALREADY_ENDED"));
            QVERIFY2(runOf(client, taskId, runId) == run, qPrintable(status + " changed the record"));
            QVERIFY2(endRows(client, runId) == rows, qPrintable(status + " added an audit row"));
        }
    }

    // The issue this guards against: a timed-out run whose program has its
    // helper report "success" from its SIGTERM handler and exits while
    // another client's backup of a large store keeps the service busy. The
    // report waits for the backup, the program's end is seen first and ends
    // the run as "timeout", and the report served after that end must not
    // turn the run into a success. The reply the program's helper gets says
    // so.
    void timedOutRunKeepsItsEndWhenItsReportIsServedLate()
    {
        KestrineProcess service;
        KestrineClient client;
        client.setReplyWaitMs(kRunWaitMs);
        QVERIFY(service.start(&client));
        service.kill();
        client.socket().abort();
        QVERIFY(StoreTest::padAuditLog(service.databasePath(), kPaddingRows, kPaddingRowBytes,
                                       QStringLiteral("task_type.other")));
        QVERIFY(service.start(&client));

        const QString stagingMark = ".made.db.kestrine-staging-";
        const QString replyFile = service.dir() + "/late-reply.json";
        const auto report = [&](const QString &status, const QString &tail) {
            return QString("'%1' --socket '%2' --cmd taskrun.report --payload '%3' \"$@\" %4")
                .arg(QStringLiteral(REPORT_SENDER), service.socketPath(), compact({{"status", status}}), tail);
        };
        // It leaves a helper behind that is to report "success" and write
        // the reply it gets, and reports "running"; asked to end, it waits
        // until the backup is under way, lets the helper report, and exits at
        // once. The helper ignores SIGTERM and takes a process group of its
        // own before the program reports: its reply comes only after the
        // backup, which may be well past the grace period after which the
        // service kills the program's group.
        const QString program = service.writeScript(
            "late.sh", QString("cd '%1'\n"
                               "on_term() {\n"
                               "  while ! ls -a | grep -q -- '%2'; do sleep 0.01; done\n"
                               "  : > go\n"
                               "  exit 0\n"
                               "}\n"
                               "trap 'on_term \"$@\"' TERM\n"
                               "(trap '' TERM; exec %3) &\n"
                               "while [ ! -e ready ]; do sleep 0.01; done\n"
                               "%4 || exit 99\n"
                               "while :; do sleep 0.05; done\n")
                           .arg(service.dir(), stagingMark,
                                report("success", "--own-group --ready ready --after go --wait > '" + replyFile + "'"),
                                report("running", "--wait"))
                           .toUtf8());
        const Triggered started = createAndTrigger(client, "late success", program, 2);
        const QString taskId = started.taskId;
        const QString runId = started.runId;
        QVERIFY(!runId.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(runOf(client, taskId, runId).value("status").toString(), QString("timeout"),
                                  kRunWaitMs);

        client.send("backup", "database.backup", {{"backupPath", service.dir() + "/made.db"}});
        const QJsonObject backupReply = client.readReply(kRunWaitMs);
        QVERIFY2(backupReply.value("ok").toBool(), qPrintable(text(backupReply)));
        // The case at hand: the run ended while the backup still ran.
        const QByteArray log = fileBytes(service.storeDir() + "/kestrine.log");
        const qsizetype ended = log.indexOf("Task run failed: runId=" + runId.toUtf8() + ", error=Timeout");
        const qsizetype backupAnswered = log.indexOf("Sending response: {\"data\":{\"backupPath\"");
        QVERIFY2(ended >= 0 && backupAnswered > ended,
                 qPrintable(QString("run ended at %1, backup answered at %2").arg(ended).arg(backupAnswered)));

        QTRY_VERIFY_WITH_TIMEOUT(fileBytes(replyFile).endsWith('\n'), kRunWaitMs);
        const QJsonObject reply = QJsonDocument::fromJson(fileBytes(replyFile)).object();
        QVERIFY2(refusedAsEnded(reply, runId, "timeout"), qPrintable(text(reply)));
        const QJsonObject run = runOf(client, taskId, runId);
        QCOMPARE(run.value("status").toString(), QString("timeout"));
        QCOMPARE(run.value("exitCode").toInt(), 0);
        QCOMPARE(run.value("errorMessage").toString(), QString());
        const QList<QJsonObject> rows = endRows(client, runId);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value("action").toString(), QString("task_run.timeout"));
    }
};

QTEST_GUILESS_MAIN(TestKestrineLateReports)
#include "tst_kestrine_late_reports.moc"
