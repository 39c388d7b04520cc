/*
 * Drives MCsTaskExecutor end to end and checks what a run leaves behind in three places: the
 * stored run and its log, the executor's signals, and the records the helper program writes about
 * its own launches. A test usually builds a task with makeTask, saves it with store, calls
 * executeTask and then waits with waitForEnd, which keeps the event loop turning so that the
 * executor can work. Directory, store, helper copy and executor are made anew for each test, while
 * environment variables and the service flag belong to the whole process and have to be put back.
 */
#include "platform/system/MCsUserSession.h"
#include "scheduler/service/MCsDatabaseManager.h"
#include "scheduler/service/MCsTaskExecutor.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/wait.h>

using namespace Scheduler;

// The executor against a real store file and a real helper program: launch
// arguments, outcomes, retries, time-outs, cancel, concurrency policies,
// earlier instances and the actions before start.
class TestEngineExecutor : public QObject
{
    Q_OBJECT

private:
    // These pointers are filled by init and released by cleanup around each test function and each
    // data row, so nothing stored or still running in one executor carries over to the next.
    QTemporaryDir *m_dir = nullptr;
    MCsDatabaseManager *m_db = nullptr;
    MCsTaskExecutor *m_exec = nullptr;
    // Not reset between tests, so each generated task id is new for the life of the process.
    int m_taskCounter = 0;
    // Each test's own copy of the helper: runs end every earlier instance of
    // their target program, which must not reach other tests running beside.
    QString m_helper;

    QString recordFile() const { return m_dir->filePath("record.jsonl"); }

    // Builds a task without saving it. The id ends in the counter padded to twelve digits, so the
    // first one is 00000000-0000-4000-8000-000000000001 and later tasks have larger ids, which the
    // queue test relies on. The helper's orders travel inside the task's params, so they reach the
    // program through the ordinary --params argument.
    Task makeTask(const QJsonObject &helper, const QString &policy = "skip", const QString &id = QString())
    {
        Task t;
        t.id = id.isEmpty() ? QStringLiteral("00000000-0000-4000-8000-%1").arg(++m_taskCounter, 12, 10, QChar('0')) : id;
        t.name = "engine test";
        t.programName = "tests";
        t.targetProgram = m_helper;
        t.type = "task_type.test";
        t.enabled = true;
        t.scheduleMode = "SpecifiedTime";
        // Zero here means a test that wants a time-out has to set one itself; the helpers that
        // sleep 60 seconds are otherwise ended by a cancel.
        t.policyTimeoutSec = 0;
        t.policyConcurrency = policy;
        QJsonObject h = helper;
        // A test may name its own record file; without one the launches are written where
        // records() looks for them.
        if (!h.contains("record"))
            h.insert("record", recordFile());
        t.params = QJsonObject{{"startRecordingOn", QJsonObject{{"mode", "SpecifiedTime"}}}, {"helper", h}};
        return t;
    }

    // QVERIFY contains a plain return, which does not compile in a function that returns a string,
    // hence the lambda around it. A failed check is still recorded against the test, but the
    // return leaves only the lambda, so the caller goes on with an empty id.
    QString store(const Task &t)
    {
        const QString id = m_db->createTask(t);
        [&] { QVERIFY(!id.isEmpty()); }();
        return id;
    }

    // Gives the log in the order the store returns it, as "level: message". Tests compare whole
    // lists or fixed positions, so an added, dropped or reworded log line in the executor shows up
    // here.
    QStringList logLines(const QString &runId, bool withLevel = true)
    {
        QStringList lines;
        for (const TaskRunLog &l : m_db->getTaskRunLogs(runId))
            lines << (withLevel ? l.level + ": " + l.message : l.message);
        return lines;
    }

    // The four states a run can end in. A run that is "pending" (waiting before its start) or
    // "running" is not final.
    static bool isFinal(const QString &s)
    {
        return s == "success" || s == "failed" || s == "timeout" || s == "cancelled";
    }

    // Waits for two things, a final status in the store and the executor letting go of the run.
    // The status alone is not enough: a program's own report may store "failed" while the executor
    // is still working out the end. When the deadline passes, the run is returned as it stands,
    // and the caller's comparison of the status fails.
    TaskRun waitForEnd(const QString &runId, int ms = 20000)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired() && (!isFinal(m_db->getTaskRun(runId).status) || m_exec->isInFlight(runId)))
            QTest::qWait(20);
        return m_db->getTaskRun(runId);
    }

    // Reads one JSON object per line, one for each launch that recorded itself. A file that was
    // never written gives an empty list, which is how tests show that the program was not launched
    // at all.
    QList<QJsonObject> records() const
    {
        QList<QJsonObject> list;
        QFile f(recordFile());
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : f.readAll().split('\n')) {
                // The text ends in a line break, so split leaves an empty last piece that is no
                // record.
                if (!line.isEmpty())
                    list << QJsonDocument::fromJson(line).object();
            }
        }
        return list;
    }

    // Whether process pid still runs (a zombie has ended).
    static bool processRuns(qint64 pid)
    {
        // The entry under /proc disappears once a process has ended and been reaped, so a file
        // that cannot be opened counts as not running.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = stat.readAll();
        // The line reads "pid (name) state ...", and the name may itself hold spaces and brackets.
        // Searching for the last bracket finds the real end of the name: in "12 (a) b) S 1" the
        // state is the S two characters after it.
        const int close = text.lastIndexOf(')');
        return close > 0 && text.mid(close + 2, 1) != "Z";
    }

private slots:
    // Starts outside service mode, so programs are launched directly; the user session tests
    // switch the mode on for themselves.
    void initTestCase()
    {
        MCsUserSession::setRunningAsService(false);
        QVERIFY(QFile::exists(QStringLiteral(ENGINE_HELPER)));
    }

    // The order matters: the store file lies in the directory and the executor works on the store.
    // The test framework calls this after a test's _data function, so a data row cannot use m_dir
    // or m_helper; rows that need a path carry a %1 or use the system's temporary folder.
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        m_db = new MCsDatabaseManager(m_dir->filePath("scheduler.db"));
        QVERIFY(m_db->initialize());
        m_helper = m_dir->filePath("engine_helper");
        QVERIFY(QFile::copy(QStringLiteral(ENGINE_HELPER), m_helper));
        QFile::setPermissions(m_helper, QFile::permissions(m_helper) | QFile::ExeOwner);
        m_exec = new MCsTaskExecutor(m_db);
    }

    // Releases in the reverse order of init, as the executor holds a pointer to the store and the
    // store's file lies in the directory. It also runs after a failed test, so the service flag is
    // reset even when a user session test stopped half way.
    void cleanup()
    {
        delete m_exec;
        delete m_db;
        delete m_dir;
        MCsUserSession::setRunningAsService(false);
    }

    void launchArgumentsReachTheProgram()
    {
        Task t = makeTask({});
        t.params.insert("displayMode", QString());
        // Letters outside ASCII, quotes and spaces are the characters a launch could damage; they
        // have to come back unchanged from the base64 argument.
        t.params.insert("dynamicParams", QJsonObject{{"text", "ünï \"quoted\" words"}});
        store(t);
        QSignalSpy finished(m_exec, &MCsTaskExecutor::taskRunFinished);
        QSignalSpy started(m_exec, &MCsTaskExecutor::taskRunStarted);
        const QString runId = m_exec->executeTask(t);
        QVERIFY(!runId.isEmpty());
        const TaskRun run = waitForEnd(runId);
        QCOMPARE(run.status, QString("success"));
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.endAt.isValid());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(0).toString(), runId);
        QCOMPARE(started.size(), 1);

        const QList<QJsonObject> recs = records();
        QCOMPARE(recs.size(), 1);
        const QJsonArray argv = recs.first().value("argv").toArray();
        // QJsonObject keeps its keys sorted, so turning the same params into compact JSON gives
        // the same bytes here as in the executor, and the encoded texts can be compared directly.
        const QByteArray b64 = QJsonDocument(t.params).toJson(QJsonDocument::Compact).toBase64();
        const QJsonArray expected{m_helper, "--run-id", runId, "--task-id", t.id, "--params",
                                  QString::fromLatin1(b64)};
        QCOMPARE(argv, expected);
        // Entry 6 is the value after --params: the program is 0, the run id pair 1 and 2, the task
        // id pair 3 and 4, and the flag itself 5.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromBase64(argv.at(6).toString().toLatin1())).object(), t.params);

        QCOMPARE(logLines(runId), (QStringList{"info: Process started: " + t.targetProgram,
                                              "info: Process completed successfully"}));
    }

    // The last column leaves out the "Process started" line, which outcomes() cuts off with
    // mid(1). The output row shows that the text of each channel is trimmed at both ends but keeps
    // its inner line break, and that writing to stderr gives a warning without making the run
    // fail.
    void outcomes_data()
    {
        QTest::addColumn<QJsonObject>("helper");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("lines"); // after "Process started"

        QTest::newRow("exit 3, no retries")
            << QJsonObject{{"exitCode", 3}} << "failed" << 3 << "Process failed with exit code 3"
            << QStringList{"error: Process failed with exit code 3"};
        QTest::newRow("crash")
            << QJsonObject{{"crash", true}} << "failed" << 6 << "Process crashed with exit code 6"
            << QStringList{"error: Process crashed", "error: Process crashed with exit code 6"};
        QTest::newRow("output in one chunk per channel")
            << QJsonObject{{"stdout", "line one\nline two\n"}, {"stderr", "  careful  "}} << "success" << 0 << ""
            << QStringList{"info: stdout: line one\nline two", "warn: stderr: careful",
                           "info: Process completed successfully"};
    }

    // The failure signal has to come once for a failed run and not at all for a success, and its
    // second argument is the same text that the store keeps as the run's error message.
    void outcomes()
    {
        QFETCH(QJsonObject, helper);
        QFETCH(QString, status);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(QStringList, lines);
        const Task t = makeTask(helper);
        store(t);
        QSignalSpy failed(m_exec, &MCsTaskExecutor::taskRunFailed);
        const QString runId = m_exec->executeTask(t);
        const TaskRun run = waitForEnd(runId);
        QCOMPARE(run.status, status);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.errorMessage, message);
        QCOMPARE(logLines(runId).mid(1), lines);
        QCOMPARE(failed.size(), status == "failed" ? 1 : 0);
        if (!failed.isEmpty())
            QCOMPARE(failed.first().at(1).toString(), message);
    }

    // A program that cannot start keeps the fixed text clients look for and
    // says why after it, in the run and in its log.
    void startFailureSaysWhy_data()
    {
        // The reasons keep a %1 because the program's path lies in a directory that init makes
        // only after this function has run.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing" << "program not found: %1";
        QTest::newRow("directory") << "directory" << "%1 is a directory, not a program";
        QTest::newRow("not executable") << "plain" << "%1 is not executable";
    }

    // For "missing" nothing is created at the path, for "directory" a folder is, and for "plain" a
    // real copy of the helper without its execute permission. The run is looked up in the store by
    // its task, so the test does not depend on what executeTask returns for a failed start.
    void startFailureSaysWhy()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        Task t = makeTask({});
        t.targetProgram = m_dir->filePath("program-" + kind);
        if (kind == "directory") {
            QVERIFY(QDir().mkpath(t.targetProgram));
        } else if (kind == "plain") {
            QVERIFY(QFile::copy(m_helper, t.targetProgram));
            QVERIFY(QFile::setPermissions(t.targetProgram, QFile::ReadOwner | QFile::WriteOwner));
        }
        store(t);
        QSignalSpy failed(m_exec, &MCsTaskExecutor::taskRunFailed);
        m_exec->executeTask(t);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 20000);
        const QList<TaskRun> runs = m_db->getTaskRuns(t.id, 1);
        QCOMPARE(runs.size(), 1);
        const QString message = "Failed to start process: " + reason.arg(t.targetProgram);
        QCOMPARE(runs.first().status, QString("failed"));
        QCOMPARE(runs.first().errorMessage, message);
        QCOMPARE(failed.first().at(1).toString(), message);
        QVERIFY2(logLines(runs.first().runId).contains("error: " + message),
                 qPrintable(logLines(runs.first().runId).join('|')));
    }

    // The wait doubles with each retry already done and stops at 300 seconds. With a backoff of 60
    // it is 60, 120, then 240; with 100 the third would be 400 and becomes 300. The row with 40
    // retries done would need 2 to the 40th, more than an int holds, and must still give 300.
    void retryDelay_data()
    {
        QTest::addColumn<int>("backoff");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("delay");
        QTest::newRow("60 first") << 60 << 0 << 60;
        QTest::newRow("60 second") << 60 << 1 << 120;
        QTest::newRow("60 third") << 60 << 2 << 240;
        QTest::newRow("100 third capped") << 100 << 2 << 300;
        QTest::newRow("100 fourth capped") << 100 << 3 << 300;
        QTest::newRow("huge exponent capped") << 1 << 40 << 300;
        QTest::newRow("no backoff") << 0 << 5 << 0;
    }

    void retryDelay()
    {
        QFETCH(int, backoff);
        QFETCH(int, done);
        QFETCH(int, delay);
        QCOMPARE(MCsTaskExecutor::retryDelaySeconds(backoff, done), delay);
    }

    // A backoff of 1 gives waits of 1 and 2 seconds, so two retries make three launches and at
    // least 3 seconds in all. When they are used up, the stored message counts the retries, while
    // the exit code stays that of the last attempt.
    void retriesThenFailure()
    {
        Task t = makeTask({{"exitCode", 3}});
        t.policyRetryCount = 2;
        t.policyRetryBackoffSec = 1;
        store(t);
        const QString runId = m_exec->executeTask(t);
        const TaskRun run = waitForEnd(runId, 30000);
        QCOMPARE(run.status, QString("failed"));
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(run.errorMessage, QString("Failed after 2 retries"));
        QStringList lines = logLines(runId);
        // Each of the three attempts logs its own start; without those lines the list shows only
        // the decisions between the attempts.
        lines.removeAll("info: Process started: " + t.targetProgram);
        QCOMPARE(lines, (QStringList{"warn: Process failed with exit code 3, will retry",
                                     "info: Scheduling retry 1/2 in 1 seconds",
                                     "warn: Process failed with exit code 3, will retry",
                                     "info: Scheduling retry 2/2 in 2 seconds",
                                     "error: Failed after 2 retries"}));
        QCOMPARE(records().size(), 3);
    }

    void timeoutEndsTheRunAndItsPendingRetry()
    {
        // First attempt fails at once; its retry would come after 3 s, but
        // the attempt's 1 s time-out ends the run first: no restart after.
        Task t = makeTask({{"exitCode", 3}});
        t.policyTimeoutSec = 1;
        t.policyRetryCount = 1;
        t.policyRetryBackoffSec = 3;
        store(t);
        QSignalSpy failed(m_exec, &MCsTaskExecutor::taskRunFailed);
        const QString runId = m_exec->executeTask(t);
        TaskRun run = waitForEnd(runId);
        QCOMPARE(run.status, QString("timeout"));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(1).toString(), QString("Timeout"));
        // The retry was due about 3 seconds after the start and the run ended at about 1, so
        // another 3.5 seconds reach well past it. One record and an unchanged status then prove
        // that the pending retry was dropped.
        QTest::qWait(3500);
        QCOMPARE(records().size(), 1);
        QCOMPARE(m_db->getTaskRun(runId).status, QString("timeout"));
        QCOMPARE(logLines(runId).last(), QString("error: Task execution timed out"));
    }

    // The helper ignores SIGTERM, so asking it to end is not enough and the run needs the longer
    // deadline. The exit code stays 0, as the program never gave one of its own.
    void timeoutOfARunningProgram()
    {
        Task t = makeTask({{"sleepMs", 60000}, {"ignoreTerm", true}});
        t.policyTimeoutSec = 1;
        store(t);
        QSignalSpy failed(m_exec, &MCsTaskExecutor::taskRunFailed);
        QSignalSpy finished(m_exec, &MCsTaskExecutor::taskRunFinished);
        const QString runId = m_exec->executeTask(t);
        const TaskRun run = waitForEnd(runId, 30000);
        QCOMPARE(run.status, QString("timeout"));
        QCOMPARE(run.exitCode, 0);
        // Leaves time for a late notice of the process's end, which must not lead to a second
        // signal.
        QTest::qWait(200);
        QCOMPARE(failed.size(), 1); // no further notification of the ended process
        QCOMPARE(finished.size(), 0);
    }

    // A cancel is reported through taskRunFailed with its own text. It only starts the end:
    // directly after the call the run still counts as running, and "cancelled" is stored later,
    // while the event loop turns.
    void cancel()
    {
        const Task t = makeTask({{"sleepMs", 60000}});
        store(t);
        QSignalSpy failed(m_exec, &MCsTaskExecutor::taskRunFailed);
        const QString runId = m_exec->executeTask(t);
        QVERIFY(m_exec->isRunRunning(runId));
        QCOMPARE(m_exec->runningRunIds(), QStringList{runId});
        // The program is asked to end without holding up the thread; the run
        // ends once it has.
        m_exec->cancelTaskRun(runId);
        QVERIFY(m_exec->isRunRunning(runId));
        QTRY_COMPARE_WITH_TIMEOUT(m_db->getTaskRun(runId).status, QString("cancelled"), 30000);
        QCOMPARE(logLines(runId).last(), QString("info: Task run cancelled by user"));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(1).toString(), QString("Cancelled by user"));
        QVERIFY(!m_exec->isInFlight(runId));

        // Cancelling an id the executor does not know has no effect and sends no signal.
        m_exec->cancelTaskRun("no-such-run");
        QCOMPARE(failed.size(), 1);
    }

    // A run's program that started a program of its own (a wrapper script
    // around the recorder, say): a time-out or a cancel ends both, also when
    // the started one ignores SIGTERM and outlives the wrapper (it gets
    // SIGKILL once the grace period is over).
    void endOfARunEndsWhatItsProgramStarted_data()
    {
        QTest::addColumn<bool>("byTimeout");
        QTest::addColumn<bool>("childIgnoresTerm");
        QTest::newRow("time-out") << true << false;
        QTest::newRow("cancel") << false << false;
        QTest::newRow("time-out, child ignores SIGTERM") << true << true;
        QTest::newRow("cancel, child ignores SIGTERM") << false << true;
    }

    void endOfARunEndsWhatItsProgramStarted()
    {
        QFETCH(bool, byTimeout);
        QFETCH(bool, childIgnoresTerm);
        const QString pidFile = m_dir->filePath("child.pid");
        const QString script = m_dir->filePath("wrapper.sh");
        {
            // The inner scope closes the file before the script is launched: closing writes out
            // what is still buffered, and Linux can refuse to run a program that is open for
            // writing.
            QFile f(script);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // An ignored signal stays ignored across exec.
            const QString child = childIgnoresTerm ? QStringLiteral("(trap '' TERM; exec sleep 600) &")
                                                   : QStringLiteral("sleep 600 &");
            // The pid is written to a side file and then renamed, so once the file exists it holds
            // the whole number. In the variant that ignores SIGTERM, exec replaces the subshell,
            // so $! is the pid of sleep itself. The final wait keeps the wrapper alive as long as
            // its child.
            f.write(QStringLiteral("#!/bin/sh\n%2\necho $! > '%1.part' && mv '%1.part' '%1'\nwait\n")
                        .arg(pidFile, child)
                        .toUtf8());
        }
        QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
        Task t = makeTask({});
        t.targetProgram = script;
        // Long enough for the script to start its child on a loaded machine.
        t.policyTimeoutSec = byTimeout ? 5 : 0;
        store(t);
        const QString runId = m_exec->executeTask(t);
        QVERIFY(!runId.isEmpty());
        // The run may only be ended once the child exists, or there would be nothing to check.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile), 20000);
        QFile f(pidFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const qint64 child = f.readAll().trimmed().toLongLong();
        QVERIFY(child > 0);
        // Ended by the test whatever the outcome.
        const auto endChild = qScopeGuard([child]() { ::kill(pid_t(child), SIGKILL); });
        QVERIFY(processRuns(child));
        if (!byTimeout)
            m_exec->cancelTaskRun(runId);
        const TaskRun run = waitForEnd(runId, 30000);
        QCOMPARE(run.status, QString(byTimeout ? "timeout" : "cancelled"));
        // A child that ignores SIGTERM ends only at SIGKILL, after the grace period.
        const int endBoundMs = childIgnoresTerm ? MCsTaskExecutor::kTerminateWaitMs + 30000 : 10000;
        // Checked apart from the run's status, because the run can be over while the child still
        // has its grace period. The limit is kTerminateWaitMs plus 30 seconds when only SIGKILL
        // helps, else 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!processRuns(child), endBoundMs);
    }

    void outputMetaDecidesOnlyANormalExit_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("normal exit 0") << false;
        QTest::newRow("cancelled") << true;
    }

    // The reported code decides the stored outcome of a program that ended
    // by itself with 0, and that end is still a finish (the daemon carries
    // out the after-run action on it); a cancel stays a cancel.
    void outputMetaDecidesOnlyANormalExit()
    {
        // Sleeping 1.5 seconds keeps the program alive while the test stores the reported result,
        // so the result is already there when the exit is handled.
        QFETCH(bool, cancel);
        const Task t = makeTask({{"sleepMs", cancel ? 60000 : 1500}});
        store(t);
        QSignalSpy failed(m_exec, &MCsTaskExecutor::taskRunFailed);
        QSignalSpy finished(m_exec, &MCsTaskExecutor::taskRunFinished);
        const QString runId = m_exec->executeTask(t);
        QVERIFY(m_db->updateTaskRunOutputMeta(
            runId, R"({"code":9394,"codeStr":"failure","resultMessage":"disk full"})"));
        if (cancel)
            m_exec->cancelTaskRun(runId);
        const TaskRun run = waitForEnd(runId);
        if (cancel) {
            QCOMPARE(finished.size(), 0);
            QCOMPARE(failed.size(), 1);
            QCOMPARE(run.status, QString("cancelled"));
            QCOMPARE(run.exitCode, 0);
        } else {
            QCOMPARE(failed.size(), 0);
            QCOMPARE(finished.size(), 1);
            QCOMPARE(finished.first().at(0).toString(), runId);
            // The signal carries the process's own exit code 0, while the store gets the reported
            // 9394 and the status "failed". Code that listens to the signal therefore sees a
            // normal finish.
            QCOMPARE(finished.first().at(1).toInt(), 0);
            QCOMPARE(run.status, QString("failed"));
            QCOMPARE(run.exitCode, 9394);
            QCOMPARE(run.errorMessage, QString("code: 9394, message: disk full"));
            QCOMPARE(logLines(runId).mid(logLines(runId).size() - 2),
                     (QStringList{"info: Process completed successfully", "error: code: 9394, message: disk full"}));
        }
    }

    void endWaitsForTheProgramsReports_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("reported failure, exit 0") << 0 << false;
        QTest::newRow("reported failure, exit 4") << 4 << false;
        QTest::newRow("cancelled while it waits") << 0 << true;
    }

    // The end of a program is worked out only once its gate lets it (the
    // service's reports still to be served); a failure reported meanwhile
    // with the status "failed" is the outcome, whatever the exit code; a
    // cancel meanwhile is a cancel, and the gate opening later changes
    // nothing.
    void endWaitsForTheProgramsReports()
    {
        // The gate hands over a function that lets the end go on, and the test keeps it to hold
        // the run between the program's exit and its outcome. In that gap it stores a failure with
        // code 3 and the text "boom", then either cancels or calls the function.
        QFETCH(int, exitCode);
        QFETCH(bool, cancel);
        const Task t = makeTask({{"exitCode", exitCode}}, "skip");
        store(t);
        QList<std::function<void()>> held;
        QStringList heldRuns;
        // The lambda refers to two local lists, so the gate must not be called again after the
        // test returns; by then its only run has ended.
        m_exec->setEndGate([&held, &heldRuns](const QString &runId, const std::function<void()> &proceed) {
            heldRuns << runId;
            held << proceed;
        });
        QSignalSpy failed(m_exec, &MCsTaskExecutor::taskRunFailed);
        QSignalSpy finished(m_exec, &MCsTaskExecutor::taskRunFinished);
        const QString runId = m_exec->executeTask(t);
        QVERIFY(!runId.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(held.size(), 1, 20000);
        QCOMPARE(heldRuns.first(), runId);
        // Time in which an executor that did not wait for its gate would already have ended the
        // run.
        QTest::qWait(200);
        QVERIFY(m_exec->isInFlight(runId));
        QCOMPARE(finished.size() + failed.size(), 0);
        QCOMPARE(m_db->getTaskRun(runId).status, QString("running"));

        // What taskrun.report stores.
        TaskRun reported = m_db->getTaskRun(runId);
        reported.status = "failed";
        reported.exitCode = 3;
        reported.errorMessage = "boom";
        reported.endAt = QDateTime::currentDateTime();
        QVERIFY(m_db->updateTaskRun(reported));
        if (cancel) {
            // The program has already exited, so there is nothing to wait for and the cancel takes
            // effect within the call, unlike the cancel of a program that is still running.
            m_exec->cancelTaskRun(runId);
            QCOMPARE(m_db->getTaskRun(runId).status, QString("cancelled"));
            QVERIFY(!m_exec->isInFlight(runId));
        }
        held.first()();
        const TaskRun run = waitForEnd(runId);
        // The gate was asked once for the run, and exactly one end was signalled, also when the
        // function is called after a cancel.
        QCOMPARE(held.size(), 1);
        QCOMPARE(finished.size() + failed.size(), 1);
        if (cancel) {
            QCOMPARE(run.status, QString("cancelled"));
            // The cancel also replaces the code 3 that the report had stored.
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(failed.first().at(1).toString(), QString("Cancelled by user"));
            return;
        }
        // The report wins over the exit code in both rows, 0 and 4. The exit code still picks the
        // signal: 0 gives taskRunFinished although the stored status is "failed", and 4 gives
        // taskRunFailed with the reported text.
        QCOMPARE(run.status, QString("failed"));
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(run.errorMessage, QString("boom"));
        const QStringList lines = logLines(runId);
        if (exitCode == 0) {
            QCOMPARE(finished.size(), 1);
            QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"info: Process completed successfully", "error: boom"}));
        } else {
            QCOMPARE(failed.size(), 1);
            QCOMPARE(failed.first().at(1).toString(), QString("boom"));
            QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"error: Process failed with exit code 4", "error: boom"}));
        }
    }

    // A reported code no int holds (the service refuses it, but a store
    // written before that or by hand may hold one) is still a failure the
    // program reported: kept in the message as sent, with no exit code made
    // up for it.
    void outputMetaCodeNoIntHoldsIsAFailure_data()
    {
        // Three ways to miss an int: far too large, one below the smallest value of -2147483648,
        // and not whole. The second column is how the number appears in the message, so 1e20 is
        // shown as 1e+20.
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1e20") << QByteArray("1e20") << "1e+20";
        QTest::newRow("-2^31-1") << QByteArray("-2147483649") << "-2147483649";
        QTest::newRow("1.5") << QByteArray("1.5") << "1.5";
    }

    void outputMetaCodeNoIntHoldsIsAFailure()
    {
        QFETCH(QByteArray, code);
        QFETCH(QString, shown);
        const Task t = makeTask({{"sleepMs", 1500}});
        store(t);
        const QString runId = m_exec->executeTask(t);
        // The JSON is put together as text so that the number reaches the store exactly as the row
        // spells it.
        QVERIFY(m_db->updateTaskRunOutputMeta(
            runId, QString::fromUtf8(R"({"code":)" + code + R"(,"resultMessage":"disk full"})")));
        const TaskRun run = waitForEnd(runId);
        QCOMPARE(run.status, QString("failed"));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.errorMessage, QStringLiteral("code: %1, message: disk full").arg(shown));
    }

    // A task stored before parameters had a size limit: its run fails with
    // the reason instead of the system's bare "Argument list too long".
    void oversizedStoredParametersFailWithTheReason()
    {
        // The note alone is 110 * 1024 = 112640 bytes, above the limit of 98304. In base64 it
        // would grow to about 150000 characters, more than Linux commonly takes as one argument
        // (131072 bytes). The check comes before any launch, so the caller gets an empty id, yet a
        // failed run with the reason is stored.
        Task t = makeTask({{"exitCode", 0}});
        t.params.insert("dynamicParams", QJsonObject{{"note", QString(110 * 1024, QLatin1Char('x'))}});
        store(t);
        QSignalSpy failed(m_exec, &MCsTaskExecutor::taskRunFailed);
        QVERIFY(m_exec->executeTask(t).isEmpty());
        const QList<TaskRun> runs = m_db->getTaskRuns(t.id, -1);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().status, QString("failed"));
        QVERIFY2(runs.first().errorMessage.startsWith("Failed to start process: paramsJson is too large: "),
                 qPrintable(runs.first().errorMessage));
        QVERIFY(runs.first().errorMessage.contains("the limit is 98304 bytes"));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(records().size(), 0);
        // A run refused this way must not go on counting as live, or it would hold back other
        // tasks of its type.
        QCOMPARE(m_exec->liveRunsOfType(t.type), 0);
    }

    // Under "skip" a second start during a live run leaves no trace: no id, no stored run and no
    // place in the queue.
    void skipDropsWhileLive()
    {
        const Task t = makeTask({{"sleepMs", 60000}}, "skip");
        store(t);
        const QString first = m_exec->executeTask(t);
        QVERIFY(!first.isEmpty());
        QVERIFY(m_exec->executeTask(t).isEmpty());
        QCOMPARE(m_db->getTaskRuns(t.id, -1).size(), 1);
        QCOMPARE(m_exec->queuedCount(t.type), 0);
        m_exec->cancelTaskRun(first);
    }

    // The first task holds the type for a second while the others line up. The calls queue "early"
    // before "late", although "late" was made first and has the smaller id, so an order by id
    // would show. Queueing "early" again while it waits adds nothing, so the count stays at 2 and
    // three runs start in all.
    void queueIsFirstInFirstOutOncePerTask()
    {
        const Task a = makeTask({{"sleepMs", 1000}}, "queue");
        const Task late = makeTask({{"exitCode", 0}}, "queue");  // queued first
        const Task early = makeTask({{"exitCode", 0}}, "queue"); // queued second, yet smaller? no: larger id
        store(a);
        store(late);
        store(early);
        QSignalSpy started(m_exec, &MCsTaskExecutor::taskRunStarted);
        QVERIFY(!m_exec->executeTask(a).isEmpty());
        QVERIFY(m_exec->executeTask(early).isEmpty());
        QVERIFY(m_exec->executeTask(late).isEmpty());
        QVERIFY(m_exec->executeTask(early).isEmpty()); // waits once
        QCOMPARE(m_exec->queuedCount(a.type), 2);
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 3, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(m_exec->liveRunsOfType(a.type), 0, 20000);
        QCOMPARE(m_db->getTaskRuns(early.id, -1).size(), 1);
        QCOMPARE(m_db->getTaskRuns(late.id, -1).size(), 1);
        // Arrival order, not id order.
        QVERIFY(m_db->getTaskRuns(early.id, -1).first().createdAt <= m_db->getTaskRuns(late.id, -1).first().createdAt);
        // Start 0 is the task that held the type; start 1 has to be the one that was queued first.
        QCOMPARE(started.at(1).at(0).toString(), m_db->getTaskRuns(early.id, -1).first().runId);
    }

    // A task that left the store while it waited (a restore, a delete that
    // did not withdraw it) is dropped at its turn, and the next one runs.
    void queuedTaskGoneFromTheStoreGivesItsTurnOn()
    {
        const Task a = makeTask({{"sleepMs", 1000}}, "queue");
        const Task gone = makeTask({{"exitCode", 0}}, "queue");
        const Task next = makeTask({{"exitCode", 0}}, "queue");
        store(a);
        store(gone);
        store(next);
        QSignalSpy dequeued(m_exec, &MCsTaskExecutor::queuedTaskDequeued);
        QVERIFY(!m_exec->executeTask(a).isEmpty());
        QVERIFY(m_exec->executeTask(gone).isEmpty());
        QVERIFY(m_exec->executeTask(next).isEmpty());
        QVERIFY(m_exec->isQueued(gone.id));
        // Deletes from the store directly, without telling the executor, which therefore still has
        // the task in its queue and finds it gone only at its turn.
        QVERIFY(m_db->deleteTask(gone.id));
        QTRY_COMPARE_WITH_TIMEOUT(m_db->getTaskRuns(next.id, -1).size(), 1, 20000);
        QCOMPARE(waitForEnd(m_db->getTaskRuns(next.id, -1).first().runId).status, QString("success"));
        QCOMPARE(m_db->getTaskRuns(gone.id, -1).size(), 0);
        // Only the task that really ran is announced, with its task id and the id of its new run;
        // the dropped one gives no signal.
        QCOMPARE(dequeued.size(), 1);
        QCOMPARE(dequeued.first().at(0).toString(), next.id);
        QCOMPARE(dequeued.first().at(1).toString(), m_db->getTaskRuns(next.id, -1).first().runId);
        QCOMPARE(m_exec->queuedCount(a.type), 0);

        // Withdrawn while waiting: it never runs.
        QVERIFY(!m_exec->executeTask(a).isEmpty());
        QVERIFY(m_exec->executeTask(next).isEmpty());
        QVERIFY(m_exec->withdrawQueued(next.id));
        // The second call finds nothing waiting and says so by returning false.
        QVERIFY(!m_exec->withdrawQueued(next.id));
        QCOMPARE(m_exec->queuedCount(a.type), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_exec->liveRunsOfType(a.type), 0, 20000);
        QTest::qWait(200);
        QCOMPARE(m_db->getTaskRuns(next.id, -1).size(), 1);
    }

    // "allow" lets a task run beside its own live runs, but the type still belongs to that one
    // task. A different task of the type is queued, although it has the same policy, and starts
    // only when the last of those runs has ended.
    void allowRunsBesideItselfAndHoldsTheType()
    {
        const Task a = makeTask({{"sleepMs", 60000}}, "allow");
        const Task b = makeTask({{"exitCode", 0}}, "allow");
        store(a);
        store(b);
        const QString r1 = m_exec->executeTask(a);
        const QString r2 = m_exec->executeTask(a);
        QVERIFY(!r1.isEmpty());
        QVERIFY(!r2.isEmpty());
        QVERIFY(r1 != r2);
        QVERIFY(m_exec->isRunRunning(r1)); // the second run did not end the first
        QCOMPARE(m_exec->liveRunsOfType(a.type), 2);
        QVERIFY(m_exec->executeTask(b).isEmpty()); // another task of the type waits
        m_exec->cancelTaskRun(r1);
        QTest::qWait(300);
        QCOMPARE(m_db->getTaskRuns(b.id, -1).size(), 0); // r2 still holds the type
        m_exec->cancelTaskRun(r2);
        QTRY_COMPARE(m_db->getTaskRuns(b.id, -1).size(), 1);
    }

    // Both copies are started outside the executor, so it has to find them by their program file
    // and not among its own runs. They are ended before the launch, which is why their line comes
    // first in the log, ahead of "Process started".
    void earlierInstancesAreEnded()
    {
        QProcess one, two;
        for (QProcess *p : {&one, &two}) {
            p->start(m_helper, {"--sleep-ms", "60000"});
            QVERIFY(p->waitForStarted());
        }
        const Task t = makeTask({});
        store(t);
        const QString runId = m_exec->executeTask(t);
        QVERIFY(one.waitForFinished(10000));
        QVERIFY(two.waitForFinished(10000));
        QCOMPARE(waitForEnd(runId).status, QString("success"));
        QCOMPARE(logLines(runId).first(),
                 QString("info: Terminated 2/2 existing instance(s) of %1 before launch").arg(m_helper));
    }

    // The link has to be resolved to find the running copy, while the log line names the target as
    // the task gives it.
    void earlierInstancesOfALinkedTarget()
    {
        // The task names a link; the running copy is listed by its real file.
        const QString link = m_dir->filePath("linked-target");
        QVERIFY(QFile::link(m_helper, link));
        QProcess earlier;
        earlier.start(m_helper, {"--sleep-ms", "60000"});
        QVERIFY(earlier.waitForStarted());
        Task t = makeTask({});
        t.targetProgram = link;
        store(t);
        const QString runId = m_exec->executeTask(t);
        QVERIFY(earlier.waitForFinished(10000));
        QCOMPARE(waitForEnd(runId).status, QString("success"));
        QCOMPARE(logLines(runId).first(),
                 QString("info: Terminated 1/1 existing instance(s) of %1 before launch").arg(link));
    }

    // One second is always added to the wait asked for, and a negative wait counts as 0: -5 and 0
    // both wait 1 second, and 1 waits 2. An empty object is no action at all and logs nothing.
    // When runProgram fails, openUrl is not tried, so its row has no line about the address.
    void actionsBeforeStart_data()
    {
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("lines"); // the run log up to the program's start

        const QString wait1 = "info: actionBeforeAutoStart: waiting 1s (sleepAfterSeconds=0 + extra=1) before launching target program";
        QTest::newRow("empty object") << QJsonObject{} << "success" << QStringList{};
        QTest::newRow("wait 0") << QJsonObject{{"sleepAfterSeconds", 0}} << "success"
                                << QStringList{"info: Executing actionBeforeAutoStart", wait1};
        QTest::newRow("wait -5") << QJsonObject{{"sleepAfterSeconds", -5}} << "success"
                                 << QStringList{"info: Executing actionBeforeAutoStart", wait1};
        QTest::newRow("wait 1")
            << QJsonObject{{"sleepAfterSeconds", 1}} << "success"
            << QStringList{"info: Executing actionBeforeAutoStart",
                           "info: actionBeforeAutoStart: waiting 2s (sleepAfterSeconds=1 + extra=1) before launching target program"};
        const QString dir = QDir::tempPath();
        QTest::newRow("program is a folder")
            << QJsonObject{{"runProgram", dir}, {"openUrl", "https://example.com"}} << "failed"
            << QStringList{"info: Executing actionBeforeAutoStart",
                           "error: actionBeforeAutoStart.runProgram: file not found or not a file: " + dir,
                           "error: actionBeforeAutoStart failed: runProgram failed: " + dir};
        // Beyond what a timer can keep: the run fails at once with the
        // reason, it is never left pending (a double beyond int included).
        for (const double tooLong : {2147483.0, 1e12}) {
            // The limit comes from milliseconds in an int, at most 2147483647. With the added
            // second, 2147482 becomes 2147483000 ms and fits, while 2147483 becomes 2147484000 ms
            // and does not. The fixed format writes 1e12 out in full instead of with an exponent.
            const QString reason = QString("sleepAfterSeconds %1 is longer than the longest wait the service can "
                                           "keep (2147482 seconds)")
                                       .arg(QString::number(tooLong, 'f', 0));
            QTest::newRow(qPrintable(QString("wait %1").arg(tooLong, 0, 'f', 0)))
                << QJsonObject{{"sleepAfterSeconds", tooLong}} << "failed"
                << QStringList{"info: Executing actionBeforeAutoStart", "error: actionBeforeAutoStart failed: " + reason};
        }
        QTest::newRow("address that is no address")
            << QJsonObject{{"openUrl", "["}} << "failed"
            << QStringList{"info: Executing actionBeforeAutoStart",
                           "error: actionBeforeAutoStart.openUrl: invalid URL format: [",
                           "error: actionBeforeAutoStart failed: openUrl failed: ["};
    }

    void actionsBeforeStart()
    {
        QFETCH(QJsonObject, action);
        QFETCH(QString, status);
        QFETCH(QStringList, lines);
        Task t = makeTask({});
        t.params.insert("actionBeforeAutoStart", action);
        store(t);
        QSignalSpy failed(m_exec, &MCsTaskExecutor::taskRunFailed);
        const QString runId = m_exec->executeTask(t);
        // The wait before start never blocks the caller: when the call
        // returns, a run that waits has not launched its program yet, however
        // slow the machine.
        if (status == "success" && !lines.isEmpty()) {
            // Nothing has run the event loop since executeTask returned, so the timer for the wait
            // cannot have fired yet and these checks do not depend on speed.
            QCOMPARE(m_db->getTaskRun(runId).status, QString("pending"));
            QCOMPARE(logLines(runId), lines);
            QCOMPARE(records().size(), 0);
        }
        if (status == "failed") {
            // A failure before the start returns an empty id, so the run is found through its
            // task. Its error message is the last log line without the seven characters of "error:
            // ".
            QVERIFY(runId.isEmpty());
            QCOMPARE(failed.size(), 1);
            const QList<TaskRun> runs = m_db->getTaskRuns(t.id, -1);
            QCOMPARE(runs.size(), 1);
            QCOMPARE(runs.first().status, status);
            QCOMPARE(logLines(runs.first().runId), lines);
            QCOMPARE(runs.first().errorMessage, lines.last().mid(7));
            QCOMPARE(records().size(), 0);
            return;
        }
        QCOMPARE(waitForEnd(runId).status, status);
        const QStringList all = logLines(runId);
        QCOMPARE(all.mid(0, lines.size()), lines);
        // The program's start follows directly after the lines of the action; for the empty object
        // that makes it the first line of the log.
        QCOMPARE(all.at(lines.size()), "info: Process started: " + t.targetProgram);
    }

    // The longest wait a timer can keep is armed (no overflow into a
    // negative interval), and the waiting run can still be cancelled.
    void longestWaitBeforeStartIsArmed()
    {
        // Turns the timer's warning about a negative interval into a test failure, since an
        // overflow would otherwise only appear as text in the output.
        QTest::failOnWarning(QRegularExpression("negative interval"));
        Task t = makeTask({});
        t.params.insert("actionBeforeAutoStart", QJsonObject{{"sleepAfterSeconds", 2147482}});
        store(t);
        const QString runId = m_exec->executeTask(t);
        QVERIFY(!runId.isEmpty());
        QCOMPARE(m_db->getTaskRun(runId).status, QString("pending"));
        QCOMPARE(logLines(runId).last(), QString("info: actionBeforeAutoStart: waiting 2147483s "
                                                 "(sleepAfterSeconds=2147482 + extra=1) before launching target program"));
        QVERIFY(m_exec->runningRunIds().contains(runId));
        m_exec->cancelTaskRun(runId);
        // No program has been started during the wait, so the cancel is complete when the call
        // returns and the record file stays empty.
        QCOMPARE(m_db->getTaskRun(runId).status, QString("cancelled"));
        QVERIFY(!m_exec->isInFlight(runId));
        QCOMPARE(records().size(), 0);
    }

    // Putting a folder with a link named xdg-open at the front of PATH makes the executor open
    // addresses with the helper. Programs started before the target get no --params, so the
    // environment variable tells them where to record.
    void programAndAddressBeforeStart()
    {
        // xdg-open is the helper here, so the opened address is recorded.
        QTemporaryDir bin;
        QVERIFY(QFile::link(QStringLiteral(ENGINE_HELPER), bin.filePath("xdg-open")));
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit() + ":" + oldPath);
        const QString opened = m_dir->filePath("opened.jsonl");
        qputenv("ENGINE_HELPER_RECORD", opened.toLocal8Bit());

        Task t = makeTask({});
        t.params.insert("actionBeforeAutoStart",
                        QJsonObject{{"runProgram", QString(ENGINE_HELPER)}, {"openUrl", " example.com/page "}});
        store(t);
        const QString runId = m_exec->executeTask(t);
        const TaskRun run = waitForEnd(runId);
        // Put back before the first comparison, because a failed one leaves the test at once and
        // the changed PATH would reach the tests after it.
        qputenv("PATH", oldPath);
        qunsetenv("ENGINE_HELPER_RECORD");
        QCOMPARE(run.status, QString("success"));

        const QStringList lines = logLines(runId);
        QCOMPARE(lines.at(0), QString("info: Executing actionBeforeAutoStart"));
        QVERIFY2(lines.at(1).startsWith(QString("info: actionBeforeAutoStart.runProgram launched: %1 (pid=").arg(ENGINE_HELPER)),
                 qPrintable(lines.at(1)));
        QCOMPARE(lines.at(2), QString("info: actionBeforeAutoStart.openUrl opened: http://example.com/page"));
        QVERIFY(lines.at(3).contains("waiting 1s"));

        // Each entry is one launch's arguments without the program's path. The pre-start program
        // has none and so gives an empty text, and the opener gives the address. The two run on
        // their own and may write in either order, so the test only asks whether both are there.
        QStringList argvs;
        QFile f(opened);
        QVERIFY(f.open(QIODevice::ReadOnly));
        for (const QByteArray &l : f.readAll().split('\n')) {
            if (!l.isEmpty())
                argvs << QJsonDocument::fromJson(l).object().value("argv").toVariant().toStringList().mid(1).join(' ');
        }
        QVERIFY2(argvs.contains(""), qPrintable(argvs.join('|')));                       // the pre-start program
        QVERIFY2(argvs.contains("http://example.com/page"), qPrintable(argvs.join('|'))); // the opener
    }

    // In service mode a task with a display mode is started in the user's session, here named by
    // DISPLAY, and is logged as a GUI process. The display mode reaches the program as an
    // environment variable: "Minimize" arrives as "minimized".
    void userSessionLaunch()
    {
        MCsUserSession::setRunningAsService(true);
        qputenv("DISPLAY", ":77");
        Task t = makeTask({});
        t.params.insert("displayMode", "Minimize");
        store(t);
        QSignalSpy finished(m_exec, &MCsTaskExecutor::taskRunFinished);
        const QString runId = m_exec->executeTask(t);
        QVERIFY(!runId.isEmpty());
        const TaskRun run = waitForEnd(runId);
        qunsetenv("DISPLAY");
        QCOMPARE(run.status, QString("success"));
        QCOMPARE(finished.size(), 1);
        const QStringList lines = logLines(runId);
        QVERIFY2(lines.first().startsWith("info: GUI process started in user session :77 (PID: "), qPrintable(lines.first()));
        QVERIFY(lines.first().endsWith(", Display: Minimize)"));
        QCOMPARE(lines.last(), QString("info: GUI process completed successfully"));
        const QJsonObject env = records().first().value("env").toObject();
        QCOMPARE(env.value("DISPLAY").toString(), QString(":77"));
        QCOMPARE(env.value("KESTRINE_SHOW_STATE").toString(), QString("minimized"));
    }

    // First an ordinary failure, whose text says "GUI process" where a direct launch says
    // "Process". Then the loss of the exit code: the test itself collects the ended program, so
    // the executor's own wait has nothing left to collect.
    void userSessionExitCodeAndLostWait()
    {
        MCsUserSession::setRunningAsService(true);
        qputenv("DISPLAY", ":77");
        Task t = makeTask({{"exitCode", 4}});
        t.params.insert("displayMode", "Show");
        store(t);
        const QString failing = m_exec->executeTask(t);
        QCOMPARE(waitForEnd(failing).errorMessage, QString("GUI process failed with exit code 4"));

        // Someone else reaps the program: the run cannot be followed and must
        // not stay "running".
        Task s = makeTask({{"sleepMs", 300}});
        s.params.insert("displayMode", "Show");
        store(s);
        QSignalSpy failed(m_exec, &MCsTaskExecutor::taskRunFailed);
        const QString lost = m_exec->executeTask(s);
        // The pid is taken from the data attached to the first log entry, as the test needs the
        // number to wait for the program.
        const qint64 pid = m_db->getTaskRunLogs(lost).first().payload.value("processId").toInteger();
        QVERIFY(pid > 0);
        int status = 0;
        // This works because the program is a child of the test process. A child can be collected
        // only once, so a later wait for the same pid fails with ECHILD, the error named in the
        // message below.
        QCOMPARE(qint64(::waitpid(pid_t(pid), &status, 0)), pid);
        const TaskRun run = waitForEnd(lost);
        qunsetenv("DISPLAY");
        QCOMPARE(run.status, QString("failed"));
        QCOMPARE(run.exitCode, 0);
        // The exit code is gone with the reaped program; the reason says so.
        QCOMPARE(run.errorMessage, QString("Failed to get exit code: %1 (Error code: %2)")
                                       .arg(QString::fromLocal8Bit(std::strerror(ECHILD)))
                                       .arg(ECHILD));
        QCOMPARE(logLines(lost).last(), "error: " + run.errorMessage);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toString(), lost);
        QCOMPARE(failed.first().at(1).toString(), run.errorMessage);
    }

    // Without DISPLAY and WAYLAND_DISPLAY there is no session to start in, and the run has to fail
    // with that reason. A socket in the X11 folder means that a display server is there and could
    // be found, so the test is skipped then.
    void userSessionMissing()
    {
        if (!QDir("/tmp/.X11-unix").entryList(QDir::System).isEmpty())
            QSKIP("a display server runs on this machine");
        MCsUserSession::setRunningAsService(true);
        const QByteArray display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        Task t = makeTask({});
        t.params.insert("displayMode", "Show");
        store(t);
        QVERIFY(m_exec->executeTask(t).isEmpty());
        // Restored before anything about the run is compared, so a failed comparison does not
        // leave the later tests without a display. A variable that was empty or unset stays unset.
        if (!display.isEmpty()) qputenv("DISPLAY", display);
        if (!wayland.isEmpty()) qputenv("WAYLAND_DISPLAY", wayland);
        const TaskRun run = m_db->getTaskRuns(t.id, -1).first();
        QCOMPARE(run.status, QString("failed"));
        QCOMPARE(run.errorMessage, QString("Failed to start process: No active user session available"));
        // The reason is logged twice, first bare by the step that found it and then as the run's
        // full error message.
        QCOMPARE(logLines(run.runId).mid(logLines(run.runId).size() - 2),
                 (QStringList{"error: No active user session available",
                              "error: Failed to start process: No active user session available"}));
    }
};

// Supplies main with the application object whose event loop the waits above depend on. The moc
// output is included after it because a class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_MAIN(TestEngineExecutor)
#include "tst_engine_executor.moc"
