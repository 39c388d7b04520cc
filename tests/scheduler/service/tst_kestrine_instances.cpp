// Earlier instances of a task's program, as the Kestrine program ends them
// before a run: the service stays reachable while an instance that ignores
// SIGTERM gets its grace period, the run log tells when a kill was needed,
// and another user's process of the same program is never touched.

#include "support/KestrineProcess.h"
#include "platform/system/MCsProcessHandle.h"
#include "platform/system/MCsProcessList.h"

#include <QJsonArray>
#include <QStandardPaths>
#include <QtTest>

#include <unistd.h>

// Drives a running service through its client and checks how it deals with processes of a task's
// program that were started before the run. The tests share one program copy, prepared in
// initTestCase, which serves both as the task's target and as the earlier instance. Each test
// starts its own service, creates a task, launches the earlier process itself and only then
// triggers the run. It polls the run's status until it is final, then compares the fate of the
// processes with the run's log.
class TestKestrineInstances : public QObject
{
    Q_OBJECT

private:
    // Upper limit for a run to end. It has to cover the 25 seconds an instance ignoring SIGTERM is
    // given, plus the launch and the run itself.
    static constexpr int kRunWaitMs = 120000;
    // A folder and program every user may run, for the other user's copy.
    QTemporaryDir m_programDir;
    // Full path of the copied helper. The tests also look for it in the log text, so the same
    // string goes into the task and the expected lines.
    QString m_program;

    static QJsonObject task(const QString &program)
    {
        return QJsonObject{{"name", "instances"},
                           {"programName", "tests"},
                           {"targetProgram", program},
                           {"type", "task_type.test"},
                           {"enabled", true},
                           {"paramsJson", QJsonObject{{"startRecordingOn",
                                                       QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "03:00:00"}}}}}};
    }

    // Asks for a single run, which is enough because each test triggers its task once. With no run
    // listed the result is an empty string, which isFinal() does not accept, so a polling caller
    // keeps waiting.
    static QString runStatus(KestrineClient &client, const QString &taskId)
    {
        const QJsonArray runs = client.data("taskrun.list", {{"taskId", taskId}, {"limit", 1}}).value("runs").toArray();
        return runs.isEmpty() ? QString() : runs.first().toObject().value("status").toString();
    }

    // Joins each entry as "level: message", so a test's contains() has to match the level and the
    // whole message, not a part of it.
    static QStringList runLog(KestrineClient &client, const QString &runId)
    {
        QStringList lines;
        for (const QJsonValue &v : client.data("taskrun.logs", {{"runId", runId}}).value("logs").toArray())
            lines << v.toObject().value("level").toString() + ": " + v.toObject().value("message").toString();
        return lines;
    }

    // Failures count as final too: a run that goes wrong ends the wait at once, and the comparison
    // after it shows the actual status instead of a time-out.
    static bool isFinal(const QString &s)
    {
        return s == "success" || s == "failed" || s == "timeout" || s == "cancelled";
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_programDir.isValid());
        // QTemporaryDir creates its folder for the owner alone. Without read and execute rights
        // for others, the process running as nobody could not reach the program.
        QFile::setPermissions(m_programDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                       | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                       | QFile::ExeOther);
        m_program = m_programDir.filePath("instance_target");
        QVERIFY(QFile::copy(QStringLiteral(ENGINE_HELPER), m_program));
        QVERIFY(QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                     | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                     | QFile::ExeOther));
    }

    void instanceIgnoringSigtermDoesNotBlockTheService()
    {
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        const QString taskId = client.data("task.create", {{"task", task(m_program)}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());

        // If a check fails and the test returns early, QProcess's destructor kills this process,
        // which would otherwise sleep for ten minutes.
        QProcess earlier;
        const QString ready = m_programDir.filePath("earlier-ready");
        earlier.start(m_program, {"--ignore-term", "--sleep-ms", "600000", "--record", ready});
        QVERIFY(earlier.waitForStarted());
        // Only once it ignores SIGTERM is it the instance this test is about.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ready), 30000);
        // Kept now because processId() returns 0 once the process has ended, and the log line
        // checked below names the PID.
        const qint64 earlierPid = earlier.processId();

        const QJsonObject trigger = client.data("task.trigger", {{"taskId", taskId}});
        const QString runId = trigger.value("runId").toString();
        QVERIFY2(!runId.isEmpty(), QJsonDocument(trigger).toJson().constData());

        // The service answers while the earlier instance still has its grace
        // period: each answer arrives before the instance was killed.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
            QVERIFY2(MCsProcessList::isAlive(earlierPid), "the ping was only answered after the kill");
        }
        // Still pending after five answers: the run has not started its program while the earlier
        // instance is alive.
        QCOMPARE(runStatus(client, taskId), QString("pending"));

        QTRY_VERIFY_WITH_TIMEOUT(isFinal(runStatus(client, taskId)), kRunWaitMs);
        QCOMPARE(runStatus(client, taskId), QString("success"));
        // The process is a child of this test, so QProcess notices its end only while events are
        // processed, which the polling macro does.
        QTRY_COMPARE_WITH_TIMEOUT(earlier.state(), QProcess::NotRunning, 10000);
        QCOMPARE(earlier.exitStatus(), QProcess::CrashExit); // SIGKILL

        const QStringList log = runLog(client, runId);
        QVERIFY2(log.contains(QString("warn: Existing instance PID %1 did not exit within 25 seconds after SIGTERM "
                                      "and was killed").arg(earlierPid)),
                 qPrintable(log.join('\n')));
        // An instance that had to be killed still counts as terminated: one found, one ended,
        // hence 1/1.
        QVERIFY2(log.contains(QString("info: Terminated 1/1 existing instance(s) of %1 before launch").arg(m_program)),
                 qPrintable(log.join('\n')));
    }

    void anotherUsersInstanceIsLeftAlone()
    {
        if (::getuid() != 0)
            QSKIP("starting a process of another user needs root");
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty())
            QSKIP("setpriv (util-linux) is not installed, so no process of another user can be started");

        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        const QString taskId = client.data("task.create", {{"task", task(m_program)}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());

        QProcess theirs;
        theirs.start(setpriv, {"--reuid=nobody", "--regid=nogroup", "--clear-groups", m_program, "--sleep-ms", "600000"});
        QVERIFY(theirs.waitForStarted());
        // setpriv replaces itself with the program: wait until it has.
        QTRY_COMPARE_WITH_TIMEOUT(MCsProcessList::imagePathOf(theirs.processId()), m_program, 10000);
        // Confirms that the user really changed; with an equal uid the process would be one of our
        // own and the test would prove nothing.
        quint32 uid = 0;
        QVERIFY(MCsProcessHandle::realUserId(theirs.processId(), &uid));
        QVERIFY(uid != ::getuid());

        // Gives the service one instance it must end. Without it, a service that ended nothing at
        // all would pass as well.
        QProcess ours;
        ours.start(m_program, {"--sleep-ms", "600000"});
        QVERIFY(ours.waitForStarted());

        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(isFinal(runStatus(client, taskId)), kRunWaitMs);
        QCOMPARE(runStatus(client, taskId), QString("success"));

        // Our own earlier instance was ended.
        QTRY_COMPARE_WITH_TIMEOUT(ours.state(), QProcess::NotRunning, 10000);
        QVERIFY(MCsProcessList::isAlive(theirs.processId()));
        QVERIFY(theirs.state() == QProcess::Running);
        const QStringList log = runLog(client, runId);
        // Two processes of the program were running, yet the total is 1: the other user's is left
        // out of the count, not listed as a failed attempt, which would read 1/2.
        QVERIFY2(log.contains(QString("info: Terminated 1/1 existing instance(s) of %1 before launch").arg(m_program)),
                 qPrintable(log.join('\n')));

        // The platform layer refuses it as well, whoever asks.
        QString error;
        // This test runs as root, so the system itself would allow the signal; the refusal has to
        // come from the ownership check in end().
        QCOMPARE(MCsProcessList::end(theirs.processId(), 100, 100, &error), MCsProcessList::EndResult::Failed);
        QVERIFY2(error.contains("belongs to uid"), qPrintable(error));
        QVERIFY(MCsProcessList::isAlive(theirs.processId()));

        theirs.kill();
        theirs.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TestKestrineInstances)
#include "tst_kestrine_instances.moc"
