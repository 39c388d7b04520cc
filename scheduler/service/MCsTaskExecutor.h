#pragma once

#include "scheduler/common/Task.h"
#include "scheduler/common/TaskRun.h"

#include "platform/system/MCsProcessList.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QSet>
#include <QString>

#include <functional>
#include <limits>
#include <memory>

class QTimer;
class MCsSessionProcess;

namespace Scheduler {

class MCsDatabaseManager;
class MCsInstanceTerminator;

// Turns a trigger of a task into at most one run: concurrency policy and type
// queues, the run record, ending earlier instances, actions before start, the
// program's launch (child process, or into the user's session), time-outs,
// retries, cancellation and the run's stored outcome. Lives on the service's
// logic thread; every member must be called from that thread.
class MCsTaskExecutor : public QObject
{
    Q_OBJECT

public:
    static constexpr int kStartWaitMs = 5000;
    static constexpr int kTerminateWaitMs = 5000;
    static constexpr int kKillWaitMs = 1000;
    static constexpr int kSessionPollMs = 1000;
    static constexpr int kMaxRetryDelaySec = 300;
    // Runs whose time-out or cancel is remembered (serviceEndOf): a report
    // after such an end comes from what the program sent before it was
    // gone, or a helper it left, moments later; the oldest are forgotten
    // so that a service that runs for years keeps a bounded list.
    static constexpr int kRememberedServiceEnds = 10000;
    // The longest wait before a start that a timer can keep (its interval is
    // a signed 32-bit count of milliseconds); the extra second included.
    static constexpr int kMaxStartWaitSec = std::numeric_limits<int>::max() / 1000;
    static constexpr const char *kLogSource = "executor";
    static constexpr const char *kInterruptedRunMessage = "The service stopped during the run";
    // The end of a run that a restored store holds as unfinished while this
    // service has no such run: the backup was taken while it went on.
    static constexpr const char *kRestoredRunMessage = "The database was restored from a backup taken during the run";
    // The end of a run that waited for its retry or its start when its task
    // was deleted.
    static constexpr const char *kTaskDeletedMessage = "Cancelled: the task was deleted";

    explicit MCsTaskExecutor(MCsDatabaseManager *database, QObject *parent = nullptr);
    ~MCsTaskExecutor() override;

    // Run id of the new run; empty when the trigger was dropped, queued or
    // failed before its program could be started. A run that waits before
    // its start (sleepAfterSeconds, or earlier instances still ending) is
    // returned at once and started later.
    QString executeTask(const Task &task);
    // Ends the run as "cancelled": its program is asked to end (SIGTERM, then
    // SIGKILL after kTerminateWaitMs) without holding up the thread, and the
    // outcome is stored and reported once it has ended, or at once when no
    // program runs. An empty reason is the user's cancel ("Cancelled by
    // user"); otherwise the reason is the run's message.
    void cancelTaskRun(const QString &runId, const QString &reason = QString());
    void forceTerminateAll();
    QStringList runningRunIds() const;
    // What a stop, a restore or a shut-down must end: the live runs and the
    // runs waiting for a retry, whose program would otherwise start again
    // after it.
    QStringList stoppableRunIds() const;
    bool isRunRunning(const QString &runId) const;
    // True while the program of a timed-out or cancelled run is being ended.
    bool isStopping(const QString &runId) const { return m_stoppers.contains(runId); }
    // The end this service gave the run itself, "timeout" or "cancelled",
    // from the moment it decided it (while its program is still being
    // ended too): nothing the program reports, before or after that end,
    // changes it. Empty for a run that ended otherwise (its program's own
    // exit, a failed start) or goes on. The last kRememberedServiceEnds
    // such runs are known.
    QString serviceEndOf(const QString &runId) const { return m_serviceEnds.value(runId); }

    // What decides when the end of a run whose program ended by itself may
    // be worked out: it calls proceed once the reports the program sent
    // before it ended have been served (MCsRunEndBarrier), since they decide
    // the outcome. Without a gate the end is worked out at once.
    using EndGate = std::function<void(const QString &runId, const std::function<void()> &proceed)>;
    void setEndGate(EndGate gate) { m_endGate = std::move(gate); }
    // The program started for the run (its process, and when it was started
    // on the monotonic clock in ms), so that what it sent can be told from
    // what other clients send; false when none was started for it.
    bool programOf(const QString &runId, MCsProcessStamp *program, qint64 *startedAtMs) const;

    // While held, triggers waiting in type queues are not started, not even
    // when their type becomes free, and a run whose wait before its start
    // or before its retry ends meanwhile waits on; released, they start as
    // usual.
    void setStartsHeld(bool held);

    // A run that was stopped and whose store was then replaced: when the
    // store now holds it unfinished, it gets the same end (status
    // "cancelled", reason as its message and log line). True when it did.
    bool recordStopInStore(const QString &runId, const QString &reason);

    // The task is about to be deleted, and its row takes its runs with it.
    // Called inside the store transaction that deletes it: a run of it that
    // waits (for its retry, its start or earlier instances to end) gets its
    // end written now (cancelled with kTaskDeletedMessage, its log line and
    // taskRunFailed for the audit trail), while its record can still tell
    // so, but keeps waiting until settleTaskDeletion says the delete held.
    // A run whose program is running goes on to its end but makes no
    // further attempt once the task is gone, and what its record can no
    // longer take is dropped without an error. Returns the waiting runs.
    QStringList prepareTaskDeletion(const QString &taskId);
    // After the transaction: when the task was deleted, its waiting runs
    // end (their timers stop, their type is free); when the store refused,
    // the transaction took their written ends back and they go on waiting,
    // retries included, as if no delete had come. Its queued trigger is
    // left to withdrawQueued, once the task is really gone.
    void settleTaskDeletion(const QString &taskId, const QStringList &waitingRuns, bool deleted);
    // The end of a run whose task was deleted while its program ran: the
    // record the end would have been written to went with the task, so this
    // is the end as it would have been stored (status, exit code, error
    // message, end time) and the task as the run started it. Available
    // while taskRunFinished or taskRunFailed is emitted for the run, until
    // its clean-up; false for any other run.
    bool endOfRunWithoutRecord(const QString &runId, Task *task, TaskRun *run) const;

    // Takes a task's waiting trigger out of its type queue (the task was
    // deleted or switched off); true when one was waiting.
    bool withdrawQueued(const QString &taskId);
    // True while a trigger of the task waits in a type queue.
    bool isQueued(const QString &taskId) const;

    // Ends the runs that an earlier process of the service left "pending" or
    // "running": they are stored as failed, and a program of theirs that is
    // still alive is named in the run's message and log. Runs of this
    // executor are left alone. Returns how many runs were ended.
    int endInterruptedRuns();
    // The same after a restore: the restored store's unfinished runs that
    // this executor does not run end with kRestoredRunMessage.
    int endRestoredRuns();

    // The launch arguments of a run: --run-id, --task-id and --params with the
    // Base64 of the compact JSON of the task's parameters.
    static QStringList launchArguments(const Task &task, const QString &runId);
    static int retryDelaySeconds(int backoffSec, int retriesDone);

    // Introspection for the daemon's status and for tests.
    int queuedCount(const QString &taskType) const { return m_typeQueues.value(taskType).size(); }
    int liveRunsOfType(const QString &taskType) const { return m_runningTypes.value(taskType); }
    // True until the run's end has been worked out and stored: while its
    // program runs, waits for a retry or its start, or its end waits for
    // the program's own reports. Its record may read an end status before
    // that (its program reported "failed"); after it, the run has ended.
    bool isInFlight(const QString &runId) const { return m_runningTasks.contains(runId); }

signals:
    void taskRunStarted(const QString &runId);
    // The program ended by itself with exit code 0 (always 0); its stored
    // status may still be "failed" when it reported a failure code before.
    void taskRunFinished(const QString &runId, int exitCode);
    // Every other end: start failures, other exit codes, time-out, cancel.
    void taskRunFailed(const QString &runId, const QString &error);
    // A trigger that waited in its type queue has left it to be started:
    // runId is its run, empty when no run could be started (a run that
    // could be recorded as failed is also reported by taskRunFailed). Not
    // emitted for a trigger withdrawn, or dropped because its task is gone.
    void queuedTaskDequeued(const QString &taskId, const QString &runId);

private slots:
    void onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onProcessError(QProcess::ProcessError error);
    void onProcessOutput();
    void onTimeoutTimer();

private:
    struct SessionRun;

    QString createTaskRun(const QString &taskId, QString *error = nullptr);
    // A run record could not be created for a task: when the task still
    // exists, a run is stored as failed with the reason and reported.
    void recordUncreatedRun(const Task &task, const QString &reason);
    void enqueueTask(const Task &task);
    void startNextQueued(const QString &taskType);
    void cleanupRun(const QString &runId);
    // The service ends the run itself with status (see serviceEndOf).
    void noteServiceEnd(const QString &runId, const QString &status);
    // Returns the status actually stored; message gets the stored error
    // message. programEnded: the program ended by itself, so a failure it
    // reported before (a reported status "failed", or a non-zero "code" in
    // its output metadata) is the run's outcome, whatever its exit code.
    QString updateTaskRunStatus(const QString &runId, const QString &status, int exitCode,
                                const QString &errorMessage, bool programEnded = false,
                                QString *storedMessage = nullptr);
    void insertRunLog(const QString &runId, const QString &level, const QString &message,
                      const QJsonObject &payload = QJsonObject());
    // A program that ended normally with exit code 0: stored as success, or
    // as failed by its own report; reported as a finish either way.
    void finishNormally(const QString &runId, const QString &successLine);
    // programEnded as for updateTaskRunStatus.
    void failRun(const QString &runId, int exitCode, const QString &message, bool programEnded = false);
    // The program of the run has ended by itself: decide runs once its own
    // reports are in (see EndGate); its time-out does not apply meanwhile.
    void afterOwnReports(const QString &runId, const std::function<void()> &decide);
    void decideProcessEnd(const QString &runId, QProcess *process, int exitCode, bool normal);
    void decideSessionEnd(const QString &runId, int exitCode);

    void launchRun(const QString &runId);
    void noteStartedProgram(const QString &runId, qint64 pid, qint64 startedAtMs);
    // On failure, *reason says why the program did not start (for the run's
    // error message and log).
    bool startProcess(const Task &task, const QString &runId, QString *reason);
    bool startProcessInUserSession(const Task &task, const QString &runId, const QStringList &arguments,
                                   QString *reason);
    void pollSessionProcess(const QString &runId);
    void startTimeoutTimer(const QString &runId, int seconds);
    void scheduleRetry(const Task &task, const QString &runId, int retriesDone);
    void releaseProcess(QProcess *process);
    // True for a run whose own program (child or in the user's session) is
    // running now.
    bool programRunning(const QString &runId) const;
    // True for a run whose task was deleted under it (see
    // prepareTaskDeletion): it gets no further attempt.
    bool taskDeletedUnder(const QString &runId) const;
    int endOrphanedRuns(bool afterRestore);
    // Ends the run's program (child process or program in the user's
    // session) without blocking: SIGTERM, kTerminateWaitMs of grace, SIGKILL,
    // kKillWaitMs. Its own notifications no longer decide the run. then()
    // runs once it has ended or was given up on; at once when none runs.
    void stopRunProgram(const QString &runId, const char *context, const std::function<void()> &then);

    // Asks the earlier instances of the target to end. True when the run must
    // wait for them: it then goes on from endedExistingInstances.
    bool terminateExistingInstances(const QString &targetProgram, const QString &runId);
    void endedExistingInstances(const QString &runId, const QString &target);
    void reportExistingInstances(const QString &runId, const QString &target);
    // The actions before start and the program's start; false when the run
    // failed on the way.
    bool continueAfterExistingInstances(const QString &runId);
    // False with error on failure; waitSeconds gets the wait before the start.
    bool executeActionBeforeAutoStart(const Task &task, const QString &runId, QString *error,
                                      int *waitSeconds);
    bool runProgramBeforeStart(const QString &program, const QString &runId);
    bool openUrlBeforeStart(const QString &address, const QString &runId);
    int sleepBeforeLaunch(int seconds, const QString &runId);

    MCsDatabaseManager *m_database = nullptr;
    QMap<QString, QProcess *> m_processes;
    QMap<QProcess *, QString> m_processRunIds;
    QMap<QString, SessionRun *> m_sessionProcesses;
    QMap<QString, QTimer *> m_timeoutTimers;
    QMap<QString, QTimer *> m_retryTimers;
    QMap<QString, QTimer *> m_startDelayTimers;
    QMap<QString, MCsInstanceTerminator *> m_terminators; // runs ending earlier instances
    QMap<QString, MCsInstanceTerminator *> m_stoppers;    // runs whose own program is being ended
    QMap<QString, int> m_retryCounts;
    QMap<QString, Task> m_runningTasks;
    QMap<QString, QList<Task>> m_typeQueues;
    QMap<QString, int> m_runningTypes; // runs in flight per task type
    QProcess *m_startingProcess = nullptr;
    bool m_startsHeld = false;
    QSet<QString> m_heldStarts; // waits that ended while starts were held
    QSet<QString> m_runsOfDeletedTasks; // runs whose task was being deleted under them
    QHash<QString, TaskRun> m_endsWithoutRecord; // see endOfRunWithoutRecord
    QHash<QString, QString> m_serviceEnds;        // see serviceEndOf
    QList<QString> m_serviceEndOrder;             // its runs, oldest first
    EndGate m_endGate;
    QSet<QString> m_endsAwaitingReports; // programs ended, their ends held by the gate
    struct StartedProgram
    {
        MCsProcessStamp process;
        qint64 startedAtMs = 0;
    };
    QHash<QString, StartedProgram> m_startedPrograms; // see programOf
};

} // namespace Scheduler
