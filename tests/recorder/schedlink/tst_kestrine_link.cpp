// The recorder's scheduling link against the real Kestrine program on a
// private store: registration and refusal of a second client of the type,
// counting and the upcoming window, a run that reports its outcome, and a
// service that stops answering.

#include <QtTest>

#include "scheduler/service/support/KestrineProcess.h"

#include "recorder/schedlink/MCsSchedulerQuery.h"
#include "scheduler/client/MCsSchedulerClient.h"

#include <QJsonArray>

#include <csignal>
#include <memory>

namespace {
const QString kRecorderType = QStringLiteral("task_type.audio_record");
constexpr int kRunWaitMs = 30000;
// The service answers a trigger only after the run record is stored and its
// program has started, all on the service's one thread; on a starved 2-core
// CI machine that can take longer than an interactive request waits.
constexpr int kTriggerReplyWaitMs = 15000;

// ISODate keeps whole seconds only, so the stored start lies up to a second before the time passed
// in. The default program, /bin/true, serves tasks that no test triggers.
QJsonObject specifiedTimeTask(const QString &name, const QString &type, const QDateTime &at, bool enabled,
                              const QString &program = QStringLiteral("/bin/true"))
{
    return QJsonObject{{"name", name},
                       {"programName", "tests"},
                       {"targetProgram", program},
                       {"type", type},
                       {"enabled", enabled},
                       {"paramsJson", QJsonObject{{"startRecordingOn",
                                                   QJsonObject{{"mode", "SpecifiedTime"},
                                                               {"specifiedDateTime", at.toString(Qt::ISODate)}}}}}};
}

// The caller owns the returned link. Reconnection is off, so a refused or lost connection stays
// visible as an error instead of being retried in the background.
std::unique_ptr<MCsSchedulerQuery> newQuery()
{
    std::unique_ptr<MCsSchedulerQuery> query(createSchedulerQuery(kRecorderTaskType));
    query->setAutoReconnect(false, 8);
    return query;
}
} // namespace

// All tests share one service and its store, and Qt Test runs the slots in the order they are
// declared. The count of 5 in countsAndListsTheUpcomingTasksInOrder() relies on that: the run
// tests after it leave further tasks of the recorder's type behind.
class TestKestrineLink : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KestrineProcess> m_service;
    // A client of another type for setting up tasks, as the manager would.
    std::unique_ptr<Scheduler::MCsSchedulerClient> m_admin;

    // Empty while there is no run, and also when the request fails, since missing JSON values read
    // as empty. Callers can therefore poll it until a status appears.
    QString lastRunStatus(const QString &taskId)
    {
        const QJsonObject reply = m_admin->sendRequest(QStringLiteral("taskrun.list"),
                                                       {{"taskId", taskId}, {"limit", 1}});
        const QJsonArray runs = reply.value("data").toObject().value("runs").toArray();
        return runs.isEmpty() ? QString() : runs.first().toObject().value("status").toString();
    }

private slots:
    void initTestCase()
    {
        m_service = std::make_unique<KestrineProcess>();
        KestrineClient probe;
        QVERIFY(m_service->start(&probe));
        probe.close();
        m_admin = std::make_unique<Scheduler::MCsSchedulerClient>();
        // A type of its own, because a client registered as the recorder's type would shut out the
        // links under test.
        m_admin->setClientType(QStringLiteral("task_type.test"));
        QVERIFY2(m_admin->connectToDaemon(3), qPrintable(m_admin->lastErrorMessage()));
    }

    void cleanupTestCase()
    {
        // The client goes first, while the service it is connected to still runs.
        m_admin.reset();
        m_service.reset();
    }

    void onlyOneClientOfTheTypeAtATime()
    {
        auto first = newQuery();
        QVERIFY2(first->connectToScheduler(), qPrintable(first->lastErrorMessage()));

        auto second = newQuery();
        QVERIFY(!second->connectToScheduler());
        QVERIFY(!second->isConnected());
        QCOMPARE(second->lastErrorCode(), QStringLiteral("CLIENT_TYPE_ALREADY_CONNECTED"));
        QCOMPARE(second->lastErrorMessage(),
                 QStringLiteral("Another client of type 'task_type.audio_record' is already connected"));
        int count = -1;
        QVERIFY(!second->countTasks(count));
        QCOMPARE(second->lastErrorCode(), QStringLiteral("NOT_CONNECTED"));

        // Once the first lets go, the type is free again.
        first->disconnectFromScheduler();
        // Polled, because the service may take a moment to notice that the first client has gone.
        QTRY_VERIFY_WITH_TIMEOUT(second->connectToScheduler(), 5000);
        QVERIFY(second->countTasks(count));
    }

    void countsAndListsTheUpcomingTasksInOrder()
    {
        const QDateTime now = QDateTime::currentDateTime();
        struct Plan { const char *name; int minutes; bool enabled; QString type; };
        // The creation order 10, 2, 5 differs from the expected one, so the listing must sort by
        // start time. Three entries must stay out of it: one beyond the window, one disabled and
        // one of another type.
        const QList<Plan> plans{{"in 10", 10, true, kRecorderType},  {"in 2", 2, true, kRecorderType},
                                {"in 5", 5, true, kRecorderType},    {"in 40", 40, true, kRecorderType},
                                {"off in 3", 3, false, kRecorderType}, {"other type in 4", 4, true, "task_type.test"}};
        for (const Plan &p : plans) {
            const QString id = m_admin->createTask(specifiedTimeTask(p.name, p.type, now.addSecs(p.minutes * 60), p.enabled));
            QVERIFY2(!id.isEmpty(), qPrintable(m_admin->lastErrorMessage()));
        }

        auto query = newQuery();
        QVERIFY2(query->connectToScheduler(), qPrintable(query->lastErrorMessage()));
        int count = -1;
        QVERIFY(query->countTasks(count));
        // Four enabled tasks and the disabled one; the count ignores the enabled flag but not the
        // type.
        QCOMPARE(count, 5);

        QList<MCsUpcomingTask> upcoming;
        QVERIFY(query->upcomingTasks(30, upcoming));
        QStringList got;
        for (const MCsUpcomingTask &t : upcoming)
            got << QStringLiteral("%1 (%2)").arg(t.name).arg(t.minutesUntil);
        // Whole minutes left, rounded down: the task 2 minutes ahead is a little under 120 s away
        // by now and gives 1. The setup must take less than a minute, or the numbers drop further.
        QCOMPARE(got, (QStringList{"in 2 (1)", "in 5 (4)", "in 10 (9)"}));

        QVERIFY(query->upcomingTasks(0, upcoming)); // one minute ahead: none due so soon
        QVERIFY(upcoming.isEmpty());
        query->disconnectFromScheduler();
    }

    void reportedOutcomeDecidesTheRunStatus_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("managerOpen");
        QTest::newRow("code 9394 on a clean exit") << "failure" << "failed" << false;
        QTest::newRow("code 0") << "success" << "success" << false;
        // The manager open for the recorder's type holds its registration;
        // the report must arrive all the same.
        QTest::newRow("code 9394, manager open") << "failure" << "failed" << true;
        QTest::newRow("code 0, manager open") << "success" << "success" << true;
    }

    // The service starts a script, the script becomes the run_reporter program, and that reports
    // the outcome and exits 0. A failed status can therefore come only from the report, not from
    // the exit code.
    void reportedOutcomeDecidesTheRunStatus()
    {
        QFETCH(QString, outcome);
        QFETCH(QString, status);
        QFETCH(bool, managerOpen);
        Scheduler::MCsSchedulerClient manager;
        if (managerOpen) {
            manager.setClientType(kRecorderType);
            QVERIFY2(manager.connectToDaemon(3), qPrintable(manager.lastErrorMessage()));
        }
        // Keeps the rows apart in the shared folder; a result file left by an earlier row would
        // end the wait for this one at once.
        const QString tag = outcome + (managerOpen ? "-manager" : "");
        const QString resultFile = QDir(m_service->dir()).filePath("result-" + tag);
        // exec makes the reporter take over the shell's process, and "$@" hands on the service's
        // launch arguments, from which the reporter takes the run id.
        const QString recorder = m_service->writeScript(
            "recorder-" + tag + ".sh",
            QStringLiteral("exec '%1' '%2' %3 \"$@\"").arg(RUN_REPORTER, resultFile, outcome).toUtf8());
        const QString taskId = m_admin->createTask(
            specifiedTimeTask("run " + tag, kRecorderType, QDateTime::currentDateTime().addDays(1), true, recorder));
        QVERIFY2(!taskId.isEmpty(), qPrintable(m_admin->lastErrorMessage()));

        const QJsonObject trigger = m_admin->sendRequest(QStringLiteral("task.trigger"), {{"taskId", taskId}},
                                                         kTriggerReplyWaitMs);
        QVERIFY2(trigger.value("ok").toBool(), qPrintable(m_admin->lastErrorMessage()));
        QVERIFY(!trigger.value("data").toObject().value("runId").toString().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(resultFile), kRunWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(lastRunStatus(taskId), status, kRunWaitMs);

        QFile result(resultFile);
        QVERIFY(result.open(QIODevice::ReadOnly));
        const QByteArray said = result.readAll();
        QVERIFY2(said.startsWith("reported "), said.constData());
        const QJsonArray runs = m_admin->sendRequest(QStringLiteral("taskrun.list"), {{"taskId", taskId}, {"limit", 1}})
                                    .value("data").toObject().value("runs").toArray();
        QVERIFY(!runs.isEmpty());
        const QJsonObject meta = runs.first().toObject().value("outputMetaJson").toObject();
        QCOMPARE(meta.value("codeStr").toString(), outcome);
        // toInt(-1) keeps a missing code from passing as the 0 of success.
        QCOMPARE(meta.value("code").toInt(-1), outcome == QLatin1String("success") ? 0 : 9394);
        if (managerOpen)
            QVERIFY2(manager.isConnected(), "the report must not take the manager's place");
    }

    void serviceThatStopsAnsweringTimesOut()
    {
        auto query = newQuery();
        QVERIFY2(query->connectToScheduler(), qPrintable(query->lastErrorMessage()));
        const qint64 pid = m_service->process().processId();
        // A stopped process keeps its connection open, so the request is neither answered nor
        // refused and only the timeout can end it.
        QCOMPARE(::kill(pid, SIGSTOP), 0);
        int count = -1;
        // The result is checked only after SIGCONT, because a failing QVERIFY returns at once and
        // would leave the service stopped for the cleanup that follows.
        const bool counted = query->countTasks(count);
        ::kill(pid, SIGCONT);
        QVERIFY(!counted);
        QCOMPARE(count, 0);
        QCOMPARE(query->lastErrorCode(), QStringLiteral("TIMEOUT"));
        QCOMPARE(query->lastErrorMessage(), QStringLiteral("TIMEOUT: Request timed out after 2000ms"));

        // The late answer is ignored and the next request gets its own.
        QTRY_VERIFY_WITH_TIMEOUT(query->countTasks(count), 10000);
        // Reconnection is off, so this success also shows that the timeout left the connection in
        // place, and that a good call clears the last error.
        QVERIFY(query->lastErrorCode().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestKestrineLink)

#include "tst_kestrine_link.moc"
