/*
 * Takes a triggered task from admission to the stored end of its run. A trigger is skipped, queued
 * behind a run of its type, or admitted under a new run id; an admitted run then passes through
 * the ending of earlier instances, the action before the start and an optional wait, and reaches
 * startProcess, which uses a QProcess or a program in the user's session. Tables keyed by run id
 * hold each stage, and m_runningTasks holds a run from admission until cleanupRun. Long waits run
 * on timers and notifications instead of blocking, so code resumed after one must check that its
 * run is still there. Every end writes the record first, then emits its signal, then calls
 * cleanupRun, which frees the type and lets startNextQueued go on.
 */
#include "scheduler/service/MCsTaskExecutor.h"

#include "platform/system/MCsLocalZone.h"
#include "platform/system/MCsProcessGroup.h"
#include "platform/system/MCsProcessList.h"
#include "platform/system/MCsUrlOpener.h"
#include "platform/system/MCsUserSession.h"
#include "scheduler/common/Logger.h"
#include "scheduler/common/RecordJson.h"
#include "scheduler/common/TaskRun.h"
#include "scheduler/common/TaskRunLog.h"
#include "scheduler/common/validateTaskParams.h"
#include "scheduler/service/MCsDatabaseManager.h"
#include "scheduler/service/MCsInstanceTerminator.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace Scheduler {

namespace {

const char kCategory[] = "MCsTaskExecutor";
const QChar kEmDash(0x2014);
const char kFailedToStart[] = "Failed to start process";

// Why a program path could not be started, in the user's words where the
// file itself tells; otherwise what the process layer said.
QString startFailureReason(const QString &program, const QString &processError)
{
    // Just a name with a slash can be checked here. A bare name is searched for along PATH by the
    // process layer, so looking it up as a file would test the working directory and could call an
    // installed program missing.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        if (!info.exists())
            return QStringLiteral("program not found: %1").arg(program);
        // Tested before the executable bit, because directories normally carry that bit too (it
        // means "may be entered") and would slip through the next check.
        if (info.isDir())
            return QStringLiteral("%1 is a directory, not a program").arg(program);
        if (!info.isExecutable())
            return QStringLiteral("%1 is not executable").arg(program);
    }
    // Reached for a bare name, and for a file that exists and is executable but still would not
    // start, for example a script whose interpreter is missing.
    return processError;
}

// The reason goes after the fixed text that clients look for, so the manager
// can show why without the service log.
QString startFailureMessage(const QString &reason)
{
    // With the reason "program not found: /opt/a" the result is "Failed to start process: program
    // not found: /opt/a"; without a reason the fixed text stands alone, with no colon.
    QString message = QLatin1String(kFailedToStart);
    if (!reason.isEmpty())
        message += QStringLiteral(": ") + reason;
    return message;
}

void logDebug(const QString &m) { Logger::instance().debug(QString::fromLatin1(kCategory), m); }
void logWarn(const QString &m) { Logger::instance().warn(QString::fromLatin1(kCategory), m); }
void logError(const QString &m) { Logger::instance().error(QString::fromLatin1(kCategory), m); }

QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// An object as one line of JSON for a log line. Its secrets go first, from
// the text as it is: once written as JSON, a tab or a line break after a
// secret's name is an escape that the logger's redaction cannot read as one.
QString loggedJson(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(Logger::redactContext(o)).toJson(QJsonDocument::Compact));
}

// Makes text for log lines and run-log payloads. The programs themselves get their arguments as a
// list, so nothing here is parsed back. Quotes inside are escaped first and the outer pair added
// afterwards; the other way round the outer pair would be escaped as well. The text a "b" becomes
// "a \"b\"".
QString quoteArgument(QString text)
{
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Turns a failure code into the words stored in the run log. runProgramBeforeStart passes 11 or
// 31; a number without a case of its own gives "unknown error" instead of failing.
QString programReason(int code)
{
    switch (code) {
    case 0: return QStringLiteral("out of memory or resources");
    case 2: return QStringLiteral("file not found");
    case 3: return QStringLiteral("path not found");
    case 5: return QStringLiteral("access denied (insufficient privileges)");
    case 8: return QStringLiteral("out of memory");
    case 11: return QStringLiteral("invalid executable format");
    case 26: return QStringLiteral("sharing violation");
    case 27: return QStringLiteral("file association incomplete");
    case 31: return QStringLiteral("no application associated with this file type");
    case 32: return QStringLiteral("required DLL not found");
    default: return QStringLiteral("unknown error");
    }
}

// Failure codes in the shell's numbering, so the run log reads the same on
// every platform.
const int kCodeInvalidFormat = 11;
const int kCodeNoAssociation = 31;
const int kCodeHandlerNotFound = 2;
// openUrlBeforeStart pairs this code with its own text "unknown error". Do not send it through
// programReason, where 0 reads as "out of memory or resources".
const int kCodeUnknown = 0;

} // namespace

// What is kept of a program in the user's session. m_sessionProcesses holds these as raw pointers
// and owns them: cleanupRun deletes the one of its run, the destructor whatever is left.
struct MCsTaskExecutor::SessionRun
{
    std::unique_ptr<MCsSessionProcess> process;
    // A child of the executor and not of this struct, so deleting the struct does not stop it;
    // cleanupRun stops it and defers its deletion first.
    QTimer *pollTimer = nullptr;
    QString displayMode;
};

// The database is used but not owned, and it may be null: then no run record can be created, so
// executeTask starts nothing, and the methods that write records return without doing anything.
MCsTaskExecutor::MCsTaskExecutor(MCsDatabaseManager *database, QObject *parent)
    : QObject(parent)
    , m_database(database)
{
}

MCsTaskExecutor::~MCsTaskExecutor()
{
    // Ends the child processes one after another, each with up to kTerminateWaitMs after SIGTERM
    // and then up to kKillWaitMs after SIGKILL, so the destructor can block for the sum of these.
    // No run record is written here.
    for (QProcess *p : std::as_const(m_processes)) {
        // Must come before the waits: waitForFinished delivers the finished signal, and
        // onProcessFinished would then write records, schedule a retry or free a type on an object
        // that is being destroyed.
        disconnect(p, nullptr, this, nullptr);
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(kTerminateWaitMs)) {
                p->kill();
                p->waitForFinished(kKillWaitMs);
            }
        }
    }
    // Stopping is enough. The timers are children of this object and are deleted with it; stopped,
    // they cannot fire in the meantime.
    for (QTimer *t : std::as_const(m_timeoutTimers))
        t->stop();
    for (QTimer *t : std::as_const(m_retryTimers))
        t->stop();
    for (QTimer *t : std::as_const(m_startDelayTimers))
        t->stop();
    // Programs in the user's session are left running.
    qDeleteAll(m_sessionProcesses);
}

// The command line the started program sees. The pair "--run-id" and its value is also what
// endOrphanedRuns searches for in the process list to find programs left by an earlier service
// process, so the option's name and its place right before the value must stay the same in both.
QStringList MCsTaskExecutor::launchArguments(const Task &task, const QString &runId)
{
    const QByteArray params = encodeLaunchParams(task.params);
    return {QStringLiteral("--run-id"), runId, QStringLiteral("--task-id"), task.id,
            QStringLiteral("--params"), QString::fromLatin1(params)};
}

// Doubles the backoff once for each retry already done: with a backoff of 10 the waits are 10, 20,
// 40 and 80 seconds for 0 to 3 retries done. A negative backoff counts as 0 and stays 0.
int MCsTaskExecutor::retryDelaySeconds(int backoffSec, int retriesDone)
{
    qint64 delay = qMax(0, backoffSec);
    // The loop stops as soon as the limit is reached, so a large retry count cannot overflow the
    // 64-bit value. The last doubling may overshoot, and the backoff may have been above the limit
    // from the start; the qMin below trims both.
    for (int i = 0; i < retriesDone && delay < kMaxRetryDelaySec; ++i)
        delay *= 2;
    return int(qMin<qint64>(delay, kMaxRetryDelaySec));
}

// ---------------------------------------------------------------- admission

QString MCsTaskExecutor::executeTask(const Task &task)
{
    // Admits one trigger. The result is the run's id while the run goes on, which may still mean
    // that it is ending earlier instances or waiting before its start. An empty result covers a
    // skipped trigger, a queued one, and a run that failed on the spot; isQueued tells the queued
    // case apart, as startNextQueued does.
    logDebug(QStringLiteral("executeTask begin: taskId=%1, type=%2, targetProgram=%3, timeoutSec=%4, "
                            "retryCount=%5, retryBackoffSec=%6, concurrency=%7, params=%8")
                 .arg(task.id, task.type, task.targetProgram)
                 .arg(task.policyTimeoutSec)
                 .arg(task.policyRetryCount)
                 .arg(task.policyRetryBackoffSec)
                 .arg(task.policyConcurrency, loggedJson(task.params)));

    // Live means what isRunRunning says, so a run waiting for its retry does not count. Its type
    // is still taken in m_runningTypes, though, so a new trigger of that task is queued below,
    // even under "skip" or "allow".
    auto liveRunOfSameTask = [this, &task]() {
        for (auto it = m_runningTasks.cbegin(); it != m_runningTasks.cend(); ++it) {
            if (it->id == task.id && isRunRunning(it.key()))
                return true;
        }
        return false;
    };

    // Checked before the type, since otherwise a "skip" task whose own run is live would be put in
    // the queue by the check below and run later after all.
    if (task.policyConcurrency == QLatin1String("skip") && liveRunOfSameTask()) {
        logDebug(QStringLiteral("Task %1 skipped due to concurrency policy").arg(task.id));
        return QString();
    }
    // One run per type is the rule, and "allow" lifts it just for a task beside its own live run.
    // With task A of type X running, a trigger of task B of type X is queued even when B says
    // "allow", while another trigger of A starts at once if A says "allow".
    if (m_runningTypes.value(task.type) > 0) {
        const bool allowBeside = task.policyConcurrency == QLatin1String("allow") && liveRunOfSameTask();
        if (!allowBeside) {
            enqueueTask(task);
            logDebug(QStringLiteral("Task %1 (type: %2) enqueued, same type task already running")
                         .arg(task.id, task.type));
            logDebug(QStringLiteral("executeTask queued: taskId=%1, type=%2").arg(task.id, task.type));
            return QString();
        }
    }

    // The record comes before the tables: a run id enters them only once the store holds a record
    // for it, so later updates and log lines have something to attach to.
    QString createError;
    const QString runId = createTaskRun(task.id, &createError);
    if (runId.isEmpty()) {
        logError(QStringLiteral("Failed to create task run record for task %1").arg(task.id));
        recordUncreatedRun(task, createError);
        return QString();
    }
    logDebug(QStringLiteral("executeTask created runId=%1 for taskId=%2").arg(runId, task.id));
    // The run must be in these tables before anything below can fail, because failRun ends in
    // cleanupRun, which lowers the type's count only for a run it finds in m_runningTasks. The
    // count is a number and not a flag, since "allow" lets several runs of a type go on together.
    m_runningTasks.insert(runId, task);
    m_retryCounts.insert(runId, 0);
    m_runningTypes[task.type] += 1;

    logDebug(QStringLiteral("[Run %1] terminateExistingInstances begin for targetProgram=%2")
                 .arg(runId, task.targetProgram));
    if (terminateExistingInstances(task.targetProgram, runId)) {
        // Earlier instances get their time to stop without holding up the
        // service; the run goes on from endedExistingInstances and counts as
        // live meanwhile.
        return runId;
    }
    logDebug(QStringLiteral("[Run %1] terminateExistingInstances end").arg(runId));
    // The steps behind this call may have failed the run and cleaned it up already; its id is then
    // not handed out, although the failed record stays in the store.
    return continueAfterExistingInstances(runId) ? runId : QString();
}

// Second half of the admission, entered from executeTask when there was nothing to wait for and
// from endedExistingInstances otherwise. Returns false once the run has ended, in which case the
// record, the signal and the clean-up are already done.
bool MCsTaskExecutor::continueAfterExistingInstances(const QString &runId)
{
    // A copy on purpose: failRun removes the table's entry through cleanupRun, and a reference
    // into the table would not outlive that.
    const Task task = m_runningTasks.value(runId);
    logDebug(QStringLiteral("[Run %1] executeActionBeforeAutoStart begin").arg(runId));
    QString error;
    int waitSeconds = 0;
    if (!executeActionBeforeAutoStart(task, runId, &error, &waitSeconds)) {
        const QString m = QStringLiteral("actionBeforeAutoStart failed: %1").arg(error);
        logError(QStringLiteral("[Run %1] executeActionBeforeAutoStart failed: %2").arg(runId, error));
        failRun(runId, 0, m);
        return false;
    }
    logDebug(QStringLiteral("[Run %1] executeActionBeforeAutoStart end").arg(runId));

    // Zero means that no wait applies. When one does, sleepBeforeLaunch has added its extra
    // second, so the value is at least 1.
    if (waitSeconds > 0) {
        // The wait must not hold up the service's only thread: the start
        // continues from a timer, and the run counts as live meanwhile.
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        // The run id is captured, not the task: launchRun looks the run up again, so a run
        // cancelled during the wait is noticed there. While starts are held the run is noted in
        // m_heldStarts, and setStartsHeld(false) fires this same timer once more.
        connect(timer, &QTimer::timeout, this, [this, runId]() {
            if (m_startsHeld) {
                m_heldStarts.insert(runId); // the timer stays: the run is still waiting
                return;
            }
            launchRun(runId);
        });
        m_startDelayTimers.insert(runId, timer);
        // The product relies on the check in executeActionBeforeAutoStart, which refuses a wait
        // above kMaxStartWaitSec - 1, so that the total with its extra second stays within
        // kMaxStartWaitSec.
        timer->start(waitSeconds * 1000);
        return true;
    }
    launchRun(runId);
    // launchRun returns nothing, but a failed start has removed the run from the table, so its
    // presence tells whether the start worked.
    return m_runningTasks.contains(runId);
}

void MCsTaskExecutor::launchRun(const QString &runId)
{
    // Deleted later and not at once, because this may be running inside that timer's own timeout.
    // When the launch comes directly, with no wait before it, there is no timer and nothing
    // happens.
    if (QTimer *t = m_startDelayTimers.take(runId))
        t->deleteLater();
    if (!m_runningTasks.contains(runId))
        return; // cancelled while it waited
    const Task task = m_runningTasks.value(runId);
    QString reason;
    if (!startProcess(task, runId, &reason)) {
        logError(QStringLiteral("[Run %1] startProcess failed").arg(runId));
        // Exit code 0 stands here for "no program ran"; the status and the message carry the
        // failure. After a failed start in the user's session the record already holds the bare
        // reason, and this call replaces it with the fixed text followed by that reason.
        failRun(runId, 0, startFailureMessage(reason));
        return;
    }
    logDebug(QStringLiteral("[Run %1] executeTask success path completed").arg(runId));
}

QString MCsTaskExecutor::createTaskRun(const QString &taskId, QString *error)
{
    // Without a database the result is empty and the error text is left as it was, which is why
    // recordUncreatedRun has a wording of its own for an empty reason.
    if (!m_database)
        return QString();
    TaskRun run;
    run.runId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    run.taskId = taskId;
    // The run stays "pending" through the ending of earlier instances, the action and the wait;
    // the start of the program turns it into "running".
    run.status = QStringLiteral("pending");
    run.startAt = QDateTime::currentDateTime();
    run.exitCode = 0;
    run.createdAt = run.startAt;
    const QString id = m_database->createTaskRun(run, error);
    if (id.isEmpty())
        logError(QStringLiteral("Failed to create task run in database for task %1").arg(taskId));
    return id;
}

void MCsTaskExecutor::recordUncreatedRun(const Task &task, const QString &reason)
{
    // A deleted task takes its runs with it; there is nothing to record on.
    if (!m_database || m_database->getTask(task.id).id.isEmpty()) {
        logWarn(QStringLiteral("Task %1 no longer exists; its trigger is dropped without a run").arg(task.id));
        return;
    }
    // Makes one more attempt at a record, this time one that is born ended, so that a trigger
    // which could not become a run still shows up in the task's history. This run never enters the
    // tables and so needs no cleanupRun.
    const QString message = QStringLiteral("Failed to create the run record: %1")
                                .arg(reason.isEmpty() ? QStringLiteral("the store refused it") : reason);
    TaskRun run;
    run.runId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    run.taskId = task.id;
    run.status = QStringLiteral("failed");
    run.startAt = QDateTime::currentDateTime();
    run.endAt = run.startAt;
    run.exitCode = 0;
    run.errorMessage = message;
    run.createdAt = run.startAt;
    if (m_database->createTaskRun(run).isEmpty()) {
        logError(QStringLiteral("Could not record the failed run of task %1 either: %2").arg(task.id, message));
        return;
    }
    insertRunLog(run.runId, QStringLiteral("error"), message);
    // Sent only after the record was stored, so a receiver that looks the run up finds it.
    emit taskRunFailed(run.runId, message);
}

void MCsTaskExecutor::enqueueTask(const Task &task)
{
    // First in, first out; a task waits at most once, with its latest copy.
    QList<Task> &queue = m_typeQueues[task.type];
    // The newer copy takes the older one's place instead of going to the end: with A and B
    // waiting, another trigger of A leaves the order A, B. A task triggered often therefore
    // neither piles up nor loses its turn.
    for (Task &queued : queue) {
        if (queued.id == task.id) {
            queued = task;
            return;
        }
    }
    queue.append(task);
}

void MCsTaskExecutor::startNextQueued(const QString &taskType)
{
    // A trigger that cannot start hands its turn on at once: nothing else
    // would come back to this queue, and every trigger behind it would wait
    // for a run of its type that never comes. A type taken again meanwhile
    // comes back here from its next clean-up.
    while (!m_startsHeld && m_runningTypes.value(taskType) == 0) {
        // Looked up afresh in each round, because executeTask may add to or remove from
        // m_typeQueues, and an iterator kept across that call could be stale.
        auto it = m_typeQueues.find(taskType);
        if (it == m_typeQueues.end())
            return;
        // Taken out before executeTask runs, and an emptied queue is dropped, so a type has an
        // entry only while something waits for it. While the type is free executeTask does not put
        // the task back in this queue, so each round shortens it.
        const Task queued = it->takeFirst();
        if (it->isEmpty())
            m_typeQueues.erase(it);
        // The task as it is now: it may have changed, or gone, while it waited.
        const Task task = m_database ? m_database->getTask(queued.id) : queued;
        if (task.id.isEmpty()) {
            logWarn(QStringLiteral("Queued task %1 (type: %2) no longer exists; its trigger is dropped")
                        .arg(queued.id, taskType));
            continue;
        }
        logDebug(QStringLiteral("Starting next queued task %1 (type: %2)").arg(task.id, taskType));
        const QString runId = executeTask(task);
        // For example, a task queued under type X was edited to type Y, and a run of Y is going
        // on: executeTask has moved the trigger to Y's queue. It has not left the queues, so no
        // dequeue is announced.
        if (runId.isEmpty() && isQueued(task.id))
            continue; // its type was changed to one that is busy: it waits there
        // Announced with an empty run id as well, when the trigger left the queue without a run
        // that goes on; receivers must expect that.
        emit queuedTaskDequeued(task.id, runId);
    }
}

bool MCsTaskExecutor::isQueued(const QString &taskId) const
{
    // Searches the queues of all types, because a task may be waiting under the type it had when
    // it was triggered and not under its present one.
    for (const QList<Task> &queue : m_typeQueues) {
        for (const Task &t : queue) {
            if (t.id == taskId)
                return true;
        }
    }
    return false;
}

bool MCsTaskExecutor::withdrawQueued(const QString &taskId)
{
    bool found = false;
    for (auto it = m_typeQueues.begin(); it != m_typeQueues.end();) {
        // The removal stands left of the || so that it runs for every queue. With found first, the
        // short circuit would skip the remaining queues after the first hit and leave a trigger of
        // this task under another type.
        found = it->removeIf([&taskId](const Task &t) { return t.id == taskId; }) > 0 || found;
        if (it->isEmpty())
            it = m_typeQueues.erase(it);
        else
            ++it;
    }
    if (found)
        logDebug(QStringLiteral("Queued trigger of task %1 withdrawn").arg(taskId));
    return found;
}

QStringList MCsTaskExecutor::prepareTaskDeletion(const QString &taskId)
{
    // First half of a delete: call this, then delete the task in the store, then call
    // settleTaskDeletion with the list returned here and the outcome. The list holds the runs with
    // no program at work, such as those waiting for a start or a retry; runs whose program is
    // going on are marked but left to end by themselves.
    QStringList waiting;
    for (auto it = m_runningTasks.cbegin(); it != m_runningTasks.cend(); ++it) {
        if (it->id != taskId)
            continue;
        // Marks the running ones too: when their program ends after the delete, the mark tells
        // updateTaskRunStatus and insertRunLog that the missing record is expected and no error.
        m_runsOfDeletedTasks.insert(it.key());
        // A run whose program is being stopped already has its end.
        if (!programRunning(it.key()) && !m_stoppers.contains(it.key()))
            waiting.append(it.key());
    }
    // Only the records now: the delete may still be refused, and then the
    // store takes these back while the run's timers must still be armed.
    const QString reason = QLatin1String(kTaskDeletedMessage);
    // A separate loop over a list of ids, so that receivers of the signal may change
    // m_runningTasks without upsetting the iteration above.
    for (const QString &runId : std::as_const(waiting)) {
        updateTaskRunStatus(runId, QStringLiteral("cancelled"), 0, reason);
        insertRunLog(runId, QStringLiteral("warn"), reason);
        emit taskRunFailed(runId, reason);
    }
    return waiting;
}

void MCsTaskExecutor::settleTaskDeletion(const QString &taskId, const QStringList &waitingRuns, bool deleted)
{
    if (deleted) {
        for (const QString &runId : waitingRuns) {
            // A run may have ended between the two halves, through a cancel for example, and then
            // has been cleaned up already.
            if (!m_runningTasks.contains(runId))
                continue;
            logDebug(QStringLiteral("Run %1 of task %2 was waiting when its task was deleted; it ends").arg(runId, taskId));
            // No signal goes out here, since prepareTaskDeletion has already sent taskRunFailed
            // for these runs. What remains is to stop their timers and free their type.
            cleanupRun(runId);
        }
        return;
    }
    // The delete was refused, so the marks go, from the running ones as well; otherwise a record
    // missing later for another reason would be taken for the result of a delete.
    for (auto it = m_runningTasks.cbegin(); it != m_runningTasks.cend(); ++it) {
        if (it->id == taskId)
            m_runsOfDeletedTasks.remove(it.key());
    }
    for (const QString &runId : waitingRuns)
        logWarn(QStringLiteral("The delete of task %1 failed; its run %2 goes on waiting").arg(taskId, runId));
}

bool MCsTaskExecutor::endOfRunWithoutRecord(const QString &runId, Task *task, TaskRun *run) const
{
    // Gives the end that could not be stored because the record went with its task. It is there
    // from updateTaskRunStatus until cleanupRun, so it has to be fetched while the end signal is
    // being delivered, not later.
    const auto end = m_endsWithoutRecord.constFind(runId);
    if (end == m_endsWithoutRecord.constEnd() || !m_runningTasks.contains(runId))
        return false;
    *task = m_runningTasks.value(runId);
    *run = *end;
    return true;
}

bool MCsTaskExecutor::programRunning(const QString &runId) const
{
    // A QProcess that is still starting counts as running, since the test is for anything but
    // NotRunning. A run with neither kind of process, one waiting for its start or retry for
    // instance, gives false.
    if (QProcess *p = m_processes.value(runId))
        return p->state() != QProcess::NotRunning;
    if (SessionRun *s = m_sessionProcesses.value(runId))
        return s->process->poll(nullptr, nullptr) == MCsSessionProcess::PollResult::Running;
    return false;
}

bool MCsTaskExecutor::taskDeletedUnder(const QString &runId) const
{
    // Marked before the delete, and unmarked again when the store refused
    // it; the store still has the last word on whether the task is gone.
    if (!m_runsOfDeletedTasks.contains(runId) || !m_database)
        return false;
    // Asked before a retry: the attempt under way may finish after its task was deleted, but it
    // gets no further one.
    return m_database->getTask(m_runningTasks.value(runId).id).id.isEmpty();
}

// The common end of every run, whatever stage it was in. Each table is emptied with take or
// remove, so a stage the run never reached costs nothing and a second call does no harm: the
// type's count is lowered only when the run was still in m_runningTasks.
void MCsTaskExecutor::cleanupRun(const QString &runId)
{
    QString freedType;
    bool typeFreed = false;
    if (m_runningTasks.contains(runId)) {
        const QString type = m_runningTasks.take(runId).type;
        int &count = m_runningTypes[type];
        count -= 1;
        // With two "allow" runs of a type, the first to end lowers the count from 2 to 1 and the
        // queue stays shut; the second brings it to 0 and frees the type. A separate flag records
        // this, so the type's text need not be non-empty.
        if (count <= 0) {
            m_runningTypes.remove(type);
            freedType = type;
            typeFreed = true;
        }
    }
    if (SessionRun *s = m_sessionProcesses.take(runId)) {
        if (s->pollTimer) {
            s->pollTimer->stop();
            // Clean-up is often reached from this timer's own timeout, through pollSessionProcess,
            // so the timer has to outlive the call.
            s->pollTimer->deleteLater();
        }
        delete s;
        logDebug(QStringLiteral("Cleaned up session process for run %1").arg(runId));
    }
    if (QProcess *p = m_processes.take(runId)) {
        // m_processes and m_processRunIds mirror each other and are changed together. A process
        // left in the second would let a late notification find a run that has ended.
        m_processRunIds.remove(p);
        releaseProcess(p);
    }
    for (QMap<QString, QTimer *> *timers : {&m_timeoutTimers, &m_retryTimers, &m_startDelayTimers}) {
        if (QTimer *t = timers->take(runId)) {
            t->stop();
            t->deleteLater(); // clean-up may run inside this timer's own timeout
        }
    }
    // Here when the run is cancelled while earlier instances are being ended. Disconnecting keeps
    // the terminator's finished signal from carrying on a start that was called off.
    if (MCsInstanceTerminator *t = m_terminators.take(runId)) {
        t->disconnect(this);
        t->deleteLater(); // clean-up may run inside its own notification
    }
    // Not inside its own notification (that one leaves the table first), so
    // it goes at once, before the process objects it looks at.
    delete m_stoppers.take(runId);
    m_retryCounts.remove(runId);
    m_heldStarts.remove(runId);
    m_runsOfDeletedTasks.remove(runId);
    m_endsWithoutRecord.remove(runId);
    m_endsAwaitingReports.remove(runId);
    m_startedPrograms.remove(runId);

    if (typeFreed) {
        // Started from the event loop, so the ended run's notifications and
        // signals are all delivered before the next run begins.
        QMetaObject::invokeMethod(this, [this, freedType]() { startNextQueued(freedType); },
                                  Qt::QueuedConnection);
    }
}

void MCsTaskExecutor::noteServiceEnd(const QString &runId, const QString &status)
{
    // Keeps the ends the service decided itself, for a limited number of runs, beyond cleanupRun,
    // which leaves these two tables alone. A run noted twice gets its new status but no second
    // place in the order; with two places, dropping the older one would forget a run that still
    // counts as recent.
    if (!m_serviceEnds.contains(runId)) {
        m_serviceEndOrder.append(runId);
        if (m_serviceEndOrder.size() > kRememberedServiceEnds)
            m_serviceEnds.remove(m_serviceEndOrder.takeFirst());
    }
    m_serviceEnds.insert(runId, status);
}

void MCsTaskExecutor::releaseProcess(QProcess *process)
{
    // Comes first because the object lives on until the event loop deletes it, and anything it
    // still reports belongs to an attempt that is over.
    disconnect(process, nullptr, this, nullptr);
    // We may be inside one of its own notifications.
    process->deleteLater();
}

// ------------------------------------------------------------- run records

QString MCsTaskExecutor::updateTaskRunStatus(const QString &runId, const QString &status, int exitCode,
                                             const QString &errorMessage, bool programEnded,
                                             QString *storedMessage)
{
    // Stores a new status and returns the one that was really stored, which differs from the
    // requested one when the program's own report decides. An empty result means that nothing was
    // stored for want of a database or a record; storedMessage is then left untouched, so callers
    // must give it a usable value beforehand.
    if (!m_database)
        return QString();
    // Read from the store each time and not kept in memory, because the program's own reports
    // change the record while the run goes on.
    TaskRun run = m_database->getTaskRun(runId);
    if (run.runId.isEmpty()) {
        if (m_runsOfDeletedTasks.contains(runId)) {
            logDebug(QStringLiteral("Run %1 went with its deleted task; its %2 is not stored").arg(runId, status));
            // What the audit entry of the run's end needs, as it would have
            // been stored (no outcome the program reported: that went too).
            TaskRun end;
            end.runId = runId;
            end.taskId = m_runningTasks.value(runId).id;
            end.status = status;
            end.exitCode = exitCode;
            end.errorMessage = errorMessage;
            if (TaskRun::isEndStatus(status))
                end.endAt = QDateTime::currentDateTime();
            m_endsWithoutRecord.insert(runId, end);
        } else {
            logError(QStringLiteral("Task run %1 not found in database").arg(runId));
        }
        return QString();
    }
    // While the program runs, only its own taskrun.report can have stored
    // "failed": the service writes an end only when the run ends.
    const bool reportedFailed = run.status == QLatin1String("failed");
    // Saved before the assignments below overwrite them, so that the program's own code and text
    // can be put back when its report decides.
    const int reportedCode = run.exitCode;
    const QString reportedMessage = run.errorMessage;
    run.status = status;
    run.exitCode = exitCode;
    run.errorMessage = errorMessage;
    // A program may report a failure of its own and then exit, with 0 or
    // any other code; that report decides, but only for a program that
    // actually ended by itself (a time-out or a cancel keeps its own end).
    // A reported status "failed" says so directly, with its code and text.
    if (programEnded && reportedFailed) {
        run.status = QStringLiteral("failed");
        run.exitCode = reportedCode;
        run.errorMessage = reportedMessage;
    } else if (programEnded && run.outputMeta.contains(QStringLiteral("code"))) {
        // Second way for a program to report a failure: a code in its output data, without the
        // status "failed". Which of the two applies is settled above, and a reported status goes
        // first.
        const QJsonValue codeValue = run.outputMeta.value(QStringLiteral("code"));
        const QString resultMessage = run.outputMeta.value(QStringLiteral("resultMessage")).toString();
        // The service refuses a reported code no int holds; one stored
        // before that (or by hand) is still a reported failure, kept in the
        // message as sent, with no exit code made up for it.
        switch (RecordJson::wholeNumberAt(run.outputMeta, QLatin1String("code"), std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max())) {
        case RecordJson::WholeNumber::Absent:
            break;
        case RecordJson::WholeNumber::InRange:
            // A program that exits with 0 but reported code 5 and "disk full" is stored as failed,
            // with exit code 5 and "code: 5, message: disk full". A reported 0 changes nothing, so
            // a program that then exits with 3 stays failed with 3.
            if (const int code = int(codeValue.toDouble()); code != 0) {
                run.exitCode = code;
                run.status = QStringLiteral("failed");
                run.errorMessage = QStringLiteral("code: %1, message: %2").arg(code).arg(resultMessage);
            }
            break;
        case RecordJson::WholeNumber::Below:
        case RecordJson::WholeNumber::Above:
        case RecordJson::WholeNumber::Fraction:
            // A reported 2.5 gives "code: 2.5, message: ..." while run.exitCode keeps the value
            // the caller passed in.
            run.status = QStringLiteral("failed");
            run.errorMessage =
                QStringLiteral("code: %1, message: %2")
                    .arg(QString::number(codeValue.toDouble(), 'g', QLocale::FloatingPointShortest), resultMessage);
            break;
        }
    }
    // Testing the requested status is enough: a report can replace it only for a program that has
    // ended, and the callers then ask for "success" or "failed", which are both ends.
    if (TaskRun::isEndStatus(status))
        run.endAt = QDateTime::currentDateTime();
    if (!m_database->updateTaskRun(run))
        logError(QStringLiteral("Failed to update task run %1 in database").arg(runId));
    if (storedMessage)
        *storedMessage = run.errorMessage;
    return run.status;
}

void MCsTaskExecutor::insertRunLog(const QString &runId, const QString &level, const QString &message,
                                   const QJsonObject &payload)
{
    if (!m_database)
        return;
    // The extra look-up is made just for runs marked by a task delete. If the delete is still
    // undecided or was refused, the record is there and the line is written as usual.
    if (m_runsOfDeletedTasks.contains(runId) && m_database->getTaskRun(runId).runId.isEmpty())
        return; // its record went with the task; nothing can hold the line
    TaskRunLog line;
    line.runId = runId;
    line.timestamp = QDateTime::currentDateTime();
    line.level = level;
    line.source = QString::fromLatin1(kLogSource);
    line.message = message;
    line.payload = payload;
    line.createdAt = line.timestamp;
    if (!m_database->insertTaskRunLog(line))
        logError(QStringLiteral("Failed to insert task run log for run %1").arg(runId));
}

void MCsTaskExecutor::finishNormally(const QString &runId, const QString &successLine)
{
    // For a program that exited with 0. The record may still end up as "failed" through the
    // program's own report; the run log then shows both the normal end and the reported failure.
    QString message;
    const QString stored = updateTaskRunStatus(runId, QStringLiteral("success"), 0, QString(), true, &message);
    insertRunLog(runId, QStringLiteral("info"), successLine);
    // A failure the program reported itself is stored as the run's outcome,
    // but the program still ended by itself: that is a finish, so the
    // task's after-run action (a shut-down after a recording, say) happens
    // whatever the recording's result was.
    if (stored == QLatin1String("failed"))
        insertRunLog(runId, QStringLiteral("error"), message);
    emit taskRunFinished(runId, 0);
    // Last on purpose: receivers of the signal may still need the run's tables, through
    // endOfRunWithoutRecord or programOf for instance, and clean-up empties them.
    cleanupRun(runId);
}

void MCsTaskExecutor::failRun(const QString &runId, int exitCode, const QString &message, bool programEnded)
{
    // Preset with the caller's message, since updateTaskRunStatus leaves it alone when there is no
    // record to update.
    QString stored = message;
    updateTaskRunStatus(runId, QStringLiteral("failed"), exitCode, message, programEnded, &stored);
    insertRunLog(runId, QStringLiteral("error"), message);
    // The failure the program reported itself is the run's; the line above
    // keeps how the program ended.
    if (stored != message && !stored.isEmpty())
        insertRunLog(runId, QStringLiteral("error"), stored);
    // Receivers get the message that was stored. If a program exits with 1 after reporting "disk
    // full" as its failure, the signal says "disk full" while the run log also keeps the line
    // about exit code 1.
    emit taskRunFailed(runId, stored.isEmpty() ? message : stored);
    cleanupRun(runId);
}

bool MCsTaskExecutor::programOf(const QString &runId, MCsProcessStamp *program, qint64 *startedAtMs) const
{
    // Known from the program's start until cleanupRun, so still after the program has ended. With
    // retries it is the program of the latest attempt, and false is returned while none has been
    // started.
    const auto it = m_startedPrograms.constFind(runId);
    if (it == m_startedPrograms.cend())
        return false;
    *program = it->process;
    *startedAtMs = it->startedAtMs;
    return true;
}

void MCsTaskExecutor::afterOwnReports(const QString &runId, const std::function<void()> &decide)
{
    // Without a gate the decision is made within this call; with one it may come later, when the
    // run has been cancelled or cleaned up. Every decide passed in must therefore check that its
    // process is still the run's, as onProcessFinished and pollSessionProcess do.
    if (!m_endGate) {
        decide();
        return;
    }
    // The program ended within its time: a time-out while its end waits
    // would end a run that has ended.
    m_endsAwaitingReports.insert(runId);
    m_endGate(runId, [this, runId, decide]() {
        // Removed before the decision, because that may schedule another attempt under the same
        // run id, and the time-out of that attempt must not be ignored.
        m_endsAwaitingReports.remove(runId);
        decide();
    });
}

// ------------------------------------------------------------------ launch

void MCsTaskExecutor::noteStartedProgram(const QString &runId, qint64 pid, qint64 startedAtMs)
{
    StartedProgram program;
    program.startedAtMs = startedAtMs;
    // Read while the process is there (a zombie counts): its start time
    // tells it from a later process given the same pid. A start time that
    // cannot be read leaves the pid alone to match.
    if (!MCsProcessList::stampOf(pid, &program.process))
        program.process = MCsProcessStamp{pid, 0};
    // Replaces the entry of an earlier attempt, since a retry keeps the run id but brings a new
    // process.
    m_startedPrograms.insert(runId, program);
}

bool MCsTaskExecutor::startProcess(const Task &task, const QString &runId, QString *reason)
{
    // Tasks stored before the size rule: the system would refuse the start
    // with a bare "Argument list too long".
    const QString sizeError = checkEncodedParamsSize(task.params);
    // Checked at each start, retries included, and before any table or timer is touched, so a
    // refusal leaves nothing to undo.
    if (!sizeError.isEmpty()) {
        logError(QStringLiteral("[Run %1] %2").arg(runId, sizeError));
        *reason = sizeError;
        return false;
    }
    const QStringList args = launchArguments(task, runId);
    // A non-empty text in displayMode marks a program with a window. A value of another type
    // counts as absent, and the program is started like any background one.
    const QJsonValue modeValue = task.params.value(QStringLiteral("displayMode"));
    const QString displayMode = modeValue.isString() ? modeValue.toString() : QString();
    const bool requiresGui = !displayMode.isEmpty();
    const bool service = MCsUserSession::isRunningAsService();
    logDebug(QStringLiteral("[Run %1] startProcess: taskId=%2, targetProgram=%3, requiresGui=%4, "
                            "displayMode=%5, isServiceMode=%6, args=%7")
                 .arg(runId, task.id, task.targetProgram, boolText(requiresGui), displayMode,
                      boolText(service), args.join(QLatin1Char(' '))));

    // The session route is needed only when this process runs as a service. Started by hand it is
    // already inside the user's session, and a plain child process will do. The routes differ
    // afterwards: only the QProcess one puts the program's output in the run log and can retry
    // after a bad exit.
    if (requiresGui && service) {
        logDebug(QStringLiteral("Task %1 requires GUI, running as Service %2 using the user's session")
                     .arg(task.id, QChar(0x2192)));
        if (!startProcessInUserSession(task, runId, args, reason)) {
            logError(QStringLiteral("Failed to start program for task %1 in the user's session.").arg(task.id));
            return false;
        }
        if (task.policyTimeoutSec >= 1)
            startTimeoutTimer(runId, task.policyTimeoutSec);
        return true;
    }
    if (requiresGui) {
        logDebug(QStringLiteral("Task %1 requires GUI, running in user session (debug mode) %2 using QProcess")
                     .arg(task.id, QChar(0x2192)));
    }

    auto *process = new QProcess(this);
    connect(process, &QProcess::finished, this, &MCsTaskExecutor::onProcessFinished, Qt::DirectConnection);
    connect(process, &QProcess::errorOccurred, this, &MCsTaskExecutor::onProcessError, Qt::DirectConnection);
    connect(process, &QProcess::readyReadStandardOutput, this, &MCsTaskExecutor::onProcessOutput,
            Qt::DirectConnection);
    connect(process, &QProcess::readyReadStandardError, this, &MCsTaskExecutor::onProcessOutput,
            Qt::DirectConnection);
    // Both entries must exist before start(), because errorOccurred can arrive from inside it, and
    // onProcessError finds the run through m_processRunIds.
    m_processes.insert(runId, process);
    m_processRunIds.insert(process, runId);
    if (task.policyTimeoutSec > 0)
        startTimeoutTimer(runId, task.policyTimeoutSec);

    process->setProgram(task.targetProgram);
    process->setArguments(args);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    MCsLocalZone::removePinFrom(&env); // the program follows zone changes on its own
    process->setProcessEnvironment(env);
    // A group of its own, so that a time-out or a cancel can end the
    // programs it starts along with it.
    process->setChildProcessModifier([]() { MCsProcessGroup::leadNewGroup(); });
    // While this is set, onProcessError leaves a failed start to the code below. Otherwise the
    // handler would release the process and schedule a retry, and the caller would then handle the
    // same failure a second time.
    m_startingProcess = process;
    // Taken before the start, so it is no later than anything the program does. It is a monotonic
    // clock and not a date: compare it only with other values of the same clock.
    const qint64 startedAtMs = QDeadlineTimer::current().deadline();
    process->start();
    const bool started = process->waitForStarted(kStartWaitMs);
    m_startingProcess = nullptr;
    if (started)
        noteStartedProgram(runId, process->processId(), startedAtMs);
    // Undoes the two table entries and leaves the rest to the caller: launchRun fails the run,
    // while the retry timer's handler schedules the next attempt.
    if (!started) {
        logError(QStringLiteral("Failed to start process for task %1: %2").arg(task.id, process->errorString()));
        logDebug(QStringLiteral("[Run %1] waitForStarted failed: program=%2, args=%3, errorString=%4")
                     .arg(runId, task.targetProgram, args.join(QLatin1Char(' ')), process->errorString()));
        *reason = startFailureReason(task.targetProgram, process->errorString());
        m_processRunIds.remove(process);
        m_processes.remove(runId);
        releaseProcess(process);
        return false;
    }
    updateTaskRunStatus(runId, QStringLiteral("running"), 0, QString());
    insertRunLog(runId, QStringLiteral("info"), QStringLiteral("Process started: %1").arg(task.targetProgram));
    logDebug(QStringLiteral("Started process for task %1 (run: %2, pid: %3)")
                 .arg(task.id, runId)
                 .arg(process->processId()));
    // Sent from the event loop, so that whoever called executeTask has the run id in hand before
    // the signal about it arrives.
    QTimer::singleShot(0, this, [this, runId]() { emit taskRunStarted(runId); });
    return true;
}

bool MCsTaskExecutor::startProcessInUserSession(const Task &task, const QString &runId,
                                                const QStringList &arguments, QString *reason)
{
    QProcessEnvironment env;
    QString sessionError;
    // A service has no display settings of its own, so the program needs the session's
    // environment; without a session there is nowhere to show it and the start is given up.
    if (!MCsUserSession::sessionEnvironment(&env, &sessionError)) {
        const QString m = QStringLiteral("No active user session available");
        *reason = m;
        logError(QStringLiteral("No active user session found: %1").arg(sessionError));
        updateTaskRunStatus(runId, QStringLiteral("failed"), 0, m);
        insertRunLog(runId, QStringLiteral("error"), m);
        return false;
    }
    const QString displayMode = task.params.value(QStringLiteral("displayMode")).toString();
    MCsUserSession::ShowState show = MCsUserSession::ShowState::Normal;
    // The two words must match exactly, case included. Any other text, "hide" for example, shows
    // the window normally.
    if (displayMode == QLatin1String("Hide"))
        show = MCsUserSession::ShowState::Hidden;
    else if (displayMode == QLatin1String("Minimize"))
        show = MCsUserSession::ShowState::Minimized;

    QStringList quoted{quoteArgument(task.targetProgram)};
    for (const QString &a : arguments)
        quoted.append(quoteArgument(a));
    const QString commandLine = quoted.join(QLatin1Char(' '));
    // The display names the session, as the console session id would.
    const QString session = env.value(QStringLiteral("WAYLAND_DISPLAY"), env.value(QStringLiteral("DISPLAY")));
    logDebug(QStringLiteral("[Run %1] startProcessInUserSession: sessionId=%2, displayMode=%3, commandLine=%4")
                 .arg(runId, session, displayMode, commandLine));

    // Held by a unique_ptr until the start has worked, so the failure path below frees it by
    // itself; release() then hands it to m_sessionProcesses, which owns it from there on.
    auto run = std::make_unique<SessionRun>();
    run->process = std::make_unique<MCsSessionProcess>();
    run->displayMode = displayMode;
    QString error;
    const qint64 startedAtMs = QDeadlineTimer::current().deadline();
    const bool started = run->process->start(task.targetProgram, arguments, env, show, &error);
    if (started)
        noteStartedProgram(runId, run->process->pid(), startedAtMs);
    if (!started) {
        const QString m = QStringLiteral("CreateProcessAsUser failed: %1").arg(error);
        *reason = m;
        logError(QStringLiteral("Failed to start GUI process for task %1 in session %2: %3\nCommand line: %4")
                     .arg(task.id, session, m, commandLine));
        updateTaskRunStatus(runId, QStringLiteral("failed"), 0, m);
        insertRunLog(runId, QStringLiteral("error"), m,
                     QJsonObject{{"sessionId", session}, {"commandLine", commandLine}});
        return false;
    }
    // Read now, because run is empty after release() and the texts further down need the number.
    const qint64 pid = run->process->pid();
    auto *timer = new QTimer(this);
    timer->setInterval(kSessionPollMs);
    connect(timer, &QTimer::timeout, this, [this, runId]() { pollSessionProcess(runId); });
    run->pollTimer = timer;
    m_sessionProcesses.insert(runId, run.release());

    updateTaskRunStatus(runId, QStringLiteral("running"), 0, QString());
    insertRunLog(runId, QStringLiteral("info"),
                 QStringLiteral("GUI process started in user session %1 (PID: %2, Display: %3)")
                     .arg(session)
                     .arg(pid)
                     .arg(displayMode),
                 QJsonObject{{"sessionId", session}, {"processId", pid}, {"displayMode", displayMode},
                             {"commandLine", commandLine}});
    emit taskRunStarted(runId);
    logDebug(QStringLiteral("Started GUI process for task %1 in session %2 (run: %3, pid: %4)")
                 .arg(task.id, session, runId)
                 .arg(pid));
    timer->start();
    return true;
}

void MCsTaskExecutor::pollSessionProcess(const QString &runId)
{
    SessionRun *s = m_sessionProcesses.value(runId);
    if (!s)
        return; // cleaned up; its timer went with it
    int exitCode = 0;
    QString error;
    // Session programs give no end notification to this class, so the end is noticed at the next
    // tick, up to kSessionPollMs late.
    switch (s->process->poll(&exitCode, &error)) {
    case MCsSessionProcess::PollResult::Running:
        return;
    case MCsSessionProcess::PollResult::WaitFailed: {
        // The program can no longer be followed: the run must not stay
        // "running" for ever.
        logError(QStringLiteral("Session process wait failed: runId=%1, error=%2").arg(runId, error));
        failRun(runId, 0, QStringLiteral("Failed to get exit code: %1").arg(error));
        return;
    }
    case MCsSessionProcess::PollResult::Ended:
        break;
    }
    logDebug(QStringLiteral("GUI process finished for run %1: exitCode=%2").arg(runId).arg(exitCode));
    if (s->pollTimer)
        s->pollTimer->stop(); // it has ended; nothing more to look at
    // s is captured as a value to compare with and is not dereferenced in the callback: the gate
    // may answer after cleanupRun has deleted it, and the table then no longer holds that pointer.
    afterOwnReports(runId, [this, runId, s, exitCode]() {
        if (m_sessionProcesses.value(runId) != s)
            return; // cancelled or cleaned up meanwhile
        decideSessionEnd(runId, exitCode);
    });
}

void MCsTaskExecutor::decideSessionEnd(const QString &runId, int exitCode)
{
    // Programs in the user's session get no retry here: an exit code other than 0 ends the run at
    // once, whatever the task's retry count says.
    if (exitCode == 0)
        finishNormally(runId, QStringLiteral("GUI process completed successfully"));
    else
        failRun(runId, exitCode, QStringLiteral("GUI process failed with exit code %1").arg(exitCode), true);
}

// ---------------------------------------------------------------- outcomes

void MCsTaskExecutor::startTimeoutTimer(const QString &runId, int seconds)
{
    // Called for each attempt, so a retry gets the full time again and not what the previous one
    // left over.
    if (QTimer *old = m_timeoutTimers.take(runId)) {
        old->stop(); // the attempt it belonged to is over
        old->deleteLater();
    }
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &MCsTaskExecutor::onTimeoutTimer);
    // The multiplication below is done in 64 bits before the cap: 3,000,000 seconds are
    // 3,000,000,000 ms, more than an int holds, and become 2,147,483,647 ms.
    m_timeoutTimers.insert(runId, timer);
    // Time-outs beyond a QTimer's range (about 24.8 days) are held at it.
    timer->start(int(qMin<qint64>(qint64(seconds) * 1000, INT_MAX)));
}

void MCsTaskExecutor::stopRunProgram(const QString &runId, const char *context, const std::function<void()> &then)
{
    // Neither the time-out nor the program's own end may decide the run now.
    if (QTimer *t = m_timeoutTimers.value(runId))
        t->stop();
    // Shared by the time-out and the cancel. It asks the run's program to end, forces it after
    // kTerminateWaitMs, and then calls then, which writes the end and cleans up. When there is
    // nothing to wait for, a run still waiting for its start for example, then runs before this
    // method returns.
    QList<MCsInstanceTerminator::Target> targets;
    if (QProcess *process = m_processes.value(runId)) {
        // From here on the stopper watches the process. With the signals still connected,
        // onProcessFinished would treat the forced exit as a failure and might retry it.
        disconnect(process, nullptr, this, nullptr);
        if (process->state() != QProcess::NotRunning) {
            // The program leads a group of its own: what it started (a
            // script's children) ends with it.
            MCsInstanceTerminator::Target target;
            // Captured now, because processId() returns 0 once the process has ended, while its
            // group may still have members that need a signal.
            const qint64 pid = process->processId();
            target.pid = pid;
            // The program is signalled through its QProcess and its whole group after that; the
            // result reported is that of the group's signal.
            target.requestEnd = [process, pid](QString *e) {
                process->terminate();
                return MCsProcessGroup::requestEnd(pid, e);
            };
            target.forceEnd = [process, pid](QString *e) {
                process->kill();
                return MCsProcessGroup::forceEnd(pid, e);
            };
            target.isAlive = [process]() { return process->state() != QProcess::NotRunning; };
            targets.append(target);
        }
    } else if (SessionRun *s = m_sessionProcesses.value(runId)) {
        if (s->pollTimer)
            s->pollTimer->stop();
        MCsSessionProcess *process = s->process.get();
        if (process->poll(nullptr, nullptr) == MCsSessionProcess::PollResult::Running) {
            MCsInstanceTerminator::Target target;
            const qint64 pid = process->pid();
            target.pid = pid;
            target.requestEnd = [process](QString *e) { return process->terminate(e); };
            target.forceEnd = [process, pid](QString *e) {
                // The group too: its leader may be gone before the rest.
                const bool leaderSignalled = process->kill(e);
                // The group's signal stands left of the && so that it is sent even when signalling
                // the leader failed; the result is true only if both worked.
                return MCsProcessGroup::forceEnd(pid, e) && leaderSignalled;
            };
            target.isAlive = [process]() {
                return process->poll(nullptr, nullptr) == MCsSessionProcess::PollResult::Running;
            };
            targets.append(target);
        }
    }
    auto *stopper = new MCsInstanceTerminator(this);
    stopper->setGracePeriod(kTerminateWaitMs);
    const bool waiting = stopper->start(targets);
    // The run ends with its program; a program that one started and that
    // ignores SIGTERM outlives it and gets SIGKILL once the grace period is
    // over, without holding up the run's end.
    for (const MCsInstanceTerminator::Target &t : std::as_const(targets)) {
        const qint64 pid = t.pid;
        QTimer::singleShot(kTerminateWaitMs, this, [pid]() {
            if (MCsProcessGroup::hasMembers(pid))
                MCsProcessGroup::forceEnd(pid);
        });
    }
    // What failed during start(), such as a refused signal, is known here already; the results of
    // the grace period are looked at when the stopper finishes.
    for (const MCsInstanceTerminator::Instance &i : stopper->results()) {
        if (!i.error.isEmpty())
            logError(QStringLiteral("%1 terminate failed: runId=%2, pid=%3, message=%4")
                         .arg(QString::fromLatin1(context), runId)
                         .arg(i.pid)
                         .arg(i.error));
    }
    // Nothing was connected to the stopper yet and this is not one of its notifications, so it can
    // be deleted directly.
    if (!waiting) {
        delete stopper;
        then();
        return;
    }
    // The service goes on serving while the program takes its grace period.
    m_stoppers.insert(runId, stopper);
    const QString contextText = QString::fromLatin1(context);
    connect(stopper, &MCsInstanceTerminator::finished, this, [this, runId, stopper, contextText, then]() {
        if (m_stoppers.value(runId) != stopper)
            return;
        // Has to leave the table before then() runs: then() calls cleanupRun, which deletes the
        // stopper it finds there at once, and this code is still inside that stopper's signal.
        m_stoppers.remove(runId);
        stopper->deleteLater();
        for (const MCsInstanceTerminator::Instance &i : stopper->results()) {
            if (i.killed)
                logDebug(QStringLiteral("%1 QProcess terminate timeout: runId=%2, forcing kill").arg(contextText, runId));
            // Even a program that outlived SIGKILL does not keep its run open: the warning is
            // logged and the run ends below.
            if (!i.ended)
                logWarn(QStringLiteral("%1: the program of run %2 (PID %3) did not end after SIGTERM and SIGKILL")
                            .arg(contextText, runId)
                            .arg(i.pid));
        }
        then();
    });
}

void MCsTaskExecutor::onTimeoutTimer()
{
    auto *timer = qobject_cast<QTimer *>(sender());
    // Finds the run by its timer. The result is empty when the timer has been taken out meanwhile,
    // because the run ended or a new attempt got a timer of its own. A stop already under way has
    // its end decided and is left alone too.
    const QString runId = timer ? m_timeoutTimers.key(timer) : QString();
    if (runId.isEmpty() || m_stoppers.contains(runId))
        return;
    if (m_endsAwaitingReports.contains(runId)) {
        logDebug(QStringLiteral("Time-out of run %1 ignored: its program has ended").arg(runId));
        return;
    }
    QProcess *process = m_processes.value(runId);
    logWarn(QStringLiteral("Task run %1 timed out, terminating process").arg(runId));
    logDebug(QStringLiteral("onTimeoutTimer fired: runId=%1, hasQProcess=%2").arg(runId, boolText(process)));
    // Decided now: what the program still reports (its reports may wait
    // behind other clients' requests, or come from its SIGTERM handler)
    // no longer counts.
    noteServiceEnd(runId, QStringLiteral("timeout"));
    // Stored before the program is asked to end, so the record already says "timeout" during the
    // grace period, which may last several steps of the event loop.
    updateTaskRunStatus(runId, QStringLiteral("timeout"), 0, QString());
    insertRunLog(runId, QStringLiteral("error"), QStringLiteral("Task execution timed out"));
    if (process) {
        logDebug(QStringLiteral("onTimeoutTimer QProcess terminate: runId=%1, pid=%2, state=%3")
                     .arg(runId)
                     .arg(process->processId())
                     .arg(int(process->state())));
    } else if (SessionRun *s = m_sessionProcesses.value(runId)) {
        logDebug(QStringLiteral("onTimeoutTimer session process terminate: runId=%1, pid=%2")
                     .arg(runId)
                     .arg(s->process->pid()));
    }
    stopRunProgram(runId, "onTimeoutTimer", [this, runId]() {
        // Written again as the end: the end entry written now says what the
        // record holds, whatever was stored meanwhile.
        updateTaskRunStatus(runId, QStringLiteral("timeout"), 0, QString());
        // The stored message stays empty, as the status says it all; the text "Timeout" goes to
        // the signal's receivers only.
        emit taskRunFailed(runId, QStringLiteral("Timeout"));
        cleanupRun(runId);
    });
}

void MCsTaskExecutor::onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    auto *process = qobject_cast<QProcess *>(sender());
    // A process that was released, or belongs to a finished attempt, is no longer in this table,
    // and its notification is dropped.
    if (!process || !m_processRunIds.contains(process))
        return;
    const QString runId = m_processRunIds.value(process);
    const bool normal = exitStatus == QProcess::NormalExit;
    logDebug(QStringLiteral("Process finished for run %1: exitCode=%2, status=%3")
                 .arg(runId)
                 .arg(exitCode)
                 .arg(normal ? QStringLiteral("normal") : QStringLiteral("crashed")));
    // The gate may answer after the process object was deleted; the QPointer is then null instead
    // of dangling. The comparison with the table also covers a run that has meanwhile moved on to
    // another process.
    const QPointer<QProcess> ended(process);
    afterOwnReports(runId, [this, runId, ended, exitCode, normal]() {
        // Not when the run was cancelled, or ended otherwise, meanwhile.
        if (ended && m_processes.value(runId) == ended)
            decideProcessEnd(runId, ended, exitCode, normal);
    });
}

void MCsTaskExecutor::decideProcessEnd(const QString &runId, QProcess *process, int exitCode, bool normal)
{
    // Both conditions count: a program killed by a signal is a failure even if the code delivered
    // with it is 0.
    if (normal && exitCode == 0) {
        finishNormally(runId, QStringLiteral("Process completed successfully"));
        return;
    }
    if (m_runningTasks.contains(runId)) {
        const Task task = m_runningTasks.value(runId);
        const int k = m_retryCounts.value(runId);
        // With a retry count of 2, the first failure has k = 0 and the second k = 1, and both lead
        // to a retry; the third has k = 2 and ends the run as "Failed after 2 retries". With a
        // count of 0 the first failure falls through to the plain message at the end.
        if (k < task.policyRetryCount && !taskDeletedUnder(runId)) {
            insertRunLog(runId, QStringLiteral("warn"),
                         QStringLiteral("Process failed with exit code %1, will retry").arg(exitCode));
            // This attempt is over; the retry brings a new process object.
            m_processes.remove(runId);
            m_processRunIds.remove(process);
            releaseProcess(process);
            scheduleRetry(task, runId, k);
            return;
        }
        // k must be at least 1, so that a task without retries is told its exit code and not
        // "Failed after 0 retries". A run that stopped retrying because its task was deleted has k
        // below the count and gets the plain message as well.
        if (k >= 1 && k >= task.policyRetryCount) {
            failRun(runId, exitCode, QStringLiteral("Failed after %1 retries").arg(k), true);
            return;
        }
    }
    failRun(runId, exitCode,
            (normal ? QStringLiteral("Process failed with exit code %1") : QStringLiteral("Process crashed with exit code %1"))
                .arg(exitCode),
            true);
}

void MCsTaskExecutor::onProcessError(QProcess::ProcessError error)
{
    auto *process = qobject_cast<QProcess *>(sender());
    if (!process || !m_processRunIds.contains(process))
        return;
    const QString runId = m_processRunIds.value(process);
    QString text;
    switch (error) {
    case QProcess::FailedToStart: text = QLatin1String(kFailedToStart); break;
    case QProcess::Crashed: text = QStringLiteral("Process crashed"); break;
    case QProcess::Timedout: text = QStringLiteral("Process timed out"); break;
    case QProcess::ReadError: text = QStringLiteral("Read error"); break;
    case QProcess::WriteError: text = QStringLiteral("Write error"); break;
    default: text = QStringLiteral("Unknown error"); break;
    }
    logError(QStringLiteral("Process error for run %1: %2").arg(runId, text));
    if (error == QProcess::FailedToStart && process == m_startingProcess)
        return; // the start call itself reports it, once
    insertRunLog(runId, QStringLiteral("error"), text);
    if (error != QProcess::FailedToStart)
        return; // the finish notification decides
    // QProcess sends no finished signal for a program that never started, so the retry or the end
    // of the run has to be decided here.
    m_processes.remove(runId);
    m_processRunIds.remove(process);
    releaseProcess(process);
    const Task task = m_runningTasks.value(runId);
    const int k = m_retryCounts.value(runId);
    if (m_runningTasks.contains(runId) && k < task.policyRetryCount && !taskDeletedUnder(runId)) {
        scheduleRetry(task, runId, k);
        return;
    }
    // Not done through failRun, which would put the same text in the run log a second time; it was
    // written above already.
    updateTaskRunStatus(runId, QStringLiteral("failed"), 0, text);
    emit taskRunFailed(runId, text);
    cleanupRun(runId);
}

void MCsTaskExecutor::onProcessOutput()
{
    auto *process = qobject_cast<QProcess *>(sender());
    if (!process || !m_processRunIds.contains(process))
        return;
    const QString runId = m_processRunIds.value(process);
    // One notification makes at most one entry per channel, however many lines it brought, and
    // output that is only white space makes none. Text on stderr is logged as a warning but has no
    // say in the run's result.
    const QString out = QString::fromUtf8(process->readAllStandardOutput()).trimmed();
    if (!out.isEmpty())
        insertRunLog(runId, QStringLiteral("info"), QStringLiteral("stdout: ") + out);
    const QString err = QString::fromUtf8(process->readAllStandardError()).trimmed();
    if (!err.isEmpty())
        insertRunLog(runId, QStringLiteral("warn"), QStringLiteral("stderr: ") + err);
}

void MCsTaskExecutor::scheduleRetry(const Task &task, const QString &runId, int retriesDone)
{
    // Ends the chain when a retry itself could not be started: the timer below then calls this
    // method again with one retry more, and at the limit the run fails here. With a count of 3 and
    // a backoff of 5 the waits are 5, 10 and 20 seconds.
    if (retriesDone >= task.policyRetryCount) {
        logError(QStringLiteral("Task %1 failed after %2 retries").arg(task.id).arg(retriesDone));
        failRun(runId, 0, QStringLiteral("Failed after %1 retries").arg(retriesDone));
        return;
    }
    const int delay = retryDelaySeconds(task.policyRetryBackoffSec, retriesDone);
    logDebug(QStringLiteral("Scheduling retry %1/%2 for task %3 in %4 seconds")
                 .arg(retriesDone + 1)
                 .arg(task.policyRetryCount)
                 .arg(task.id)
                 .arg(delay));
    insertRunLog(runId, QStringLiteral("info"),
                 QStringLiteral("Scheduling retry %1/%2 in %3 seconds")
                     .arg(retriesDone + 1)
                     .arg(task.policyRetryCount)
                     .arg(delay));
    if (QTimer *old = m_retryTimers.take(runId)) {
        old->stop();
        old->deleteLater();
    }
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    // The task is captured as a copy, so a retry uses the settings the run began with, even if the
    // task was edited in the meantime.
    connect(timer, &QTimer::timeout, this, [this, task, runId, retriesDone]() {
        // The timer stays in m_retryTimers while starts are held, so stoppableRunIds still lists
        // the run and setStartsHeld(false) finds the timer to fire again.
        if (m_startsHeld) {
            m_heldStarts.insert(runId);
            return;
        }
        // Taken out before the start: should that fail, scheduleRetry puts a new timer under the
        // same run id, and this one must not be in its way.
        if (QTimer *t = m_retryTimers.take(runId))
            t->deleteLater();
        if (!m_runningTasks.contains(runId))
            return; // cleaned up (cancel, time-out) while it waited
        // Written before the start, so that decideProcessEnd, when this attempt ends, counts it
        // among the retries done.
        m_retryCounts[runId] = retriesDone + 1;
        QString reason;
        if (!startProcess(task, runId, &reason)) {
            insertRunLog(runId, QStringLiteral("error"), startFailureMessage(reason));
            scheduleRetry(task, runId, retriesDone + 1);
        }
    });
    m_retryTimers.insert(runId, timer);
    timer->start(delay * 1000);
}

// ------------------------------------------------------------ start-up

int MCsTaskExecutor::endInterruptedRuns()
{
    return endOrphanedRuns(false);
}

int MCsTaskExecutor::endRestoredRuns()
{
    return endOrphanedRuns(true);
}

int MCsTaskExecutor::endOrphanedRuns(bool afterRestore)
{
    // Closes runs that the store calls unfinished though this executor does not know them, and
    // returns how many there were. The programs are looked for but not touched: one still at work
    // is named in the message and in the payload, and goes on unwatched.
    if (!m_database)
        return 0;
    QList<TaskRun> runs = m_database->getUnfinishedRuns();
    // Runs of this process are unfinished too, but they are live here and will write their own
    // end.
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [this](const TaskRun &r) { return m_runningTasks.contains(r.runId); }),
               runs.end());
    if (runs.isEmpty())
        return 0;
    // A program the service started carries its run id on its command line,
    // which tells it from an unrelated process that took over its number.
    // A copy the program just forked carries it too until it starts another
    // program: the process named is the one whose parent is not a match.
    QMultiHash<QString, qint64> matches;
    for (const MCsProcessInfo &p : MCsProcessList::snapshot()) {
        const QStringList args = MCsProcessList::commandLine(p.pid);
        // The option must not be the first entry, which is the program itself, and must have a
        // value after it; an absent option gives -1 and fails the same test.
        const int at = args.indexOf(QStringLiteral("--run-id"));
        if (at > 0 && at + 1 < args.size())
            matches.insert(args.at(at + 1), p.pid);
    }
    // Say process 100 carries the run id and has just forked 101, which still shows the same
    // command line. The parent of 101 is 100, itself a match, so 101 is dropped; the parent of 100
    // is no match, so 100 is the one named.
    QHash<QString, qint64> livePrograms;
    for (auto it = matches.cbegin(); it != matches.cend(); ++it) {
        const QList<qint64> same = matches.values(it.key());
        if (!same.contains(MCsProcessList::parentPid(it.value())))
            livePrograms.insert(it.key(), it.value());
    }
    for (const TaskRun &run : std::as_const(runs)) {
        QString message = QLatin1String(afterRestore ? kRestoredRunMessage : kInterruptedRunMessage);
        QJsonObject payload{{QStringLiteral("previousStatus"), run.status}};
        // A run without a matching process gives 0, which is no program's number, so pid > 0
        // serves as the test for "still alive".
        const qint64 pid = livePrograms.value(run.runId);
        if (pid > 0) {
            message += afterRestore
                           ? QStringLiteral("; its program (PID %1) is still running and is no longer watched").arg(pid)
                           : QStringLiteral("; its program (PID %1) was still running when the service started again "
                                            "and is no longer watched")
                                 .arg(pid);
            payload.insert(QStringLiteral("processId"), pid);
        }
        payload.insert(QStringLiteral("programAlive"), pid > 0);
        if (afterRestore)
            logWarn(QStringLiteral("Run %1 of task %2 was %3 in the restored database: %4")
                        .arg(run.runId, run.taskId, run.status, message));
        else
            logWarn(QStringLiteral("Run %1 of task %2 was left %3 by an earlier service process: %4")
                        .arg(run.runId, run.taskId, run.status, message));
        updateTaskRunStatus(run.runId, QStringLiteral("failed"), 0, message);
        insertRunLog(run.runId, QStringLiteral("error"), message, payload);
        // No cleanupRun follows, as these runs are in none of the tables and hold no type.
        emit taskRunFailed(run.runId, message);
    }
    return int(runs.size());
}

// ------------------------------------------------------------ cancellation

void MCsTaskExecutor::cancelTaskRun(const QString &runId, const QString &reason)
{
    QProcess *process = m_processes.value(runId);
    SessionRun *session = m_sessionProcesses.value(runId);
    // Covers the runs that have no process yet or none at the moment: those ending earlier
    // instances, waiting for their start, or waiting for a retry.
    const bool inFlight = m_runningTasks.contains(runId);
    logDebug(QStringLiteral("cancelTaskRun called: runId=%1, hasQProcess=%2, hasWindowsProcess=%3")
                 .arg(runId, boolText(process), boolText(session)));
    if (!process && !session && !inFlight) {
        logDebug(QStringLiteral("cancelTaskRun ignored: runId=%1 not found in tracked processes").arg(runId));
        return;
    }
    // The first decision stands: a cancel during the grace period of a time-out does not turn the
    // end into "cancelled", and a second cancel does not restart the period.
    if (m_stoppers.contains(runId)) {
        logDebug(QStringLiteral("cancelTaskRun ignored: runId=%1 is already being stopped").arg(runId));
        return;
    }
    if (process) {
        logDebug(QStringLiteral("cancelTaskRun QProcess: runId=%1, state=%2, program=%3, pid=%4")
                     .arg(runId)
                     .arg(int(process->state()))
                     .arg(process->program())
                     .arg(process->processId()));
    }
    // Decided now, as for a time-out (see onTimeoutTimer), though stored
    // only once the program is gone.
    noteServiceEnd(runId, QStringLiteral("cancelled"));
    stopRunProgram(runId, "cancelTaskRun", [this, runId, reason]() {
        // An empty reason means the user's own cancel: the record's message stays empty and the
        // log line is plain information. A given reason is stored as the message and logged as a
        // warning.
        if (reason.isEmpty()) {
            updateTaskRunStatus(runId, QStringLiteral("cancelled"), 0, QString());
            insertRunLog(runId, QStringLiteral("info"), QStringLiteral("Task run cancelled by user"));
            emit taskRunFailed(runId, QStringLiteral("Cancelled by user"));
        } else {
            updateTaskRunStatus(runId, QStringLiteral("cancelled"), 0, reason);
            insertRunLog(runId, QStringLiteral("warn"), reason);
            emit taskRunFailed(runId, reason);
        }
        cleanupRun(runId);
    });
}

bool MCsTaskExecutor::recordStopInStore(const QString &runId, const QString &reason)
{
    // Works on the record alone: no program is signalled, no signal is emitted and no table of
    // live runs is changed. Returns false when there is no such run or when it already has an end,
    // which is then left as it is.
    if (!m_database)
        return false;
    const TaskRun run = m_database->getTaskRun(runId);
    if (run.runId.isEmpty() || TaskRun::isEndStatus(run.status))
        return false;
    noteServiceEnd(runId, QStringLiteral("cancelled"));
    updateTaskRunStatus(runId, QStringLiteral("cancelled"), 0, reason);
    insertRunLog(runId, QStringLiteral("warn"), reason);
    return true;
}

void MCsTaskExecutor::setStartsHeld(bool held)
{
    if (m_startsHeld == held)
        return;
    // Set before the timers are fired again, because their handlers test it and would otherwise
    // put the runs straight back on hold.
    m_startsHeld = held;
    if (held)
        return;
    // Waits that ended meanwhile go on from their timers, from the event
    // loop like any start.
    for (const QString &runId : std::as_const(m_heldStarts)) {
        // A held run waits either for its start or for a retry, so the second look-up is the
        // fallback for the first. The timers were left in place just for this; an interval of 0
        // fires them from the event loop.
        if (QTimer *t = m_startDelayTimers.value(runId, m_retryTimers.value(runId)))
            t->start(0);
    }
    m_heldStarts.clear();
    // The types that came free meanwhile hand their turn on now.
    for (auto it = m_typeQueues.cbegin(); it != m_typeQueues.cend(); ++it) {
        if (m_runningTypes.value(it.key()) == 0) {
            const QString type = it.key();
            // Queued and not called directly, because startNextQueued removes entries from
            // m_typeQueues, which this loop is still walking through. It checks the type's count
            // again when it runs.
            QMetaObject::invokeMethod(this, [this, type]() { startNextQueued(type); }, Qt::QueuedConnection);
        }
    }
}

void MCsTaskExecutor::forceTerminateAll()
{
    logWarn(QStringLiteral("Force terminating all running processes"));
    for (QProcess *p : std::as_const(m_processes)) {
        if (p->state() != QProcess::NotRunning) {
            // The group goes first, while the pid is still known: after kill() and the wait,
            // processId() would be 0 and the programs started by this one could no longer be
            // reached.
            MCsProcessGroup::forceEnd(p->processId());
            p->kill();
            p->waitForFinished(kKillWaitMs);
        }
    }
    for (SessionRun *s : std::as_const(m_sessionProcesses))
        s->process->kill(nullptr);
}

QStringList MCsTaskExecutor::runningRunIds() const
{
    // Lists each run once, though it may be in several tables: during a stop, for example, both
    // its process and its stopper are there. Runs waiting for a retry are left out;
    // stoppableRunIds adds them.
    QStringList ids;
    for (auto it = m_processes.cbegin(); it != m_processes.cend(); ++it) {
        if ((*it)->state() != QProcess::NotRunning)
            ids.append(it.key());
    }
    for (auto it = m_sessionProcesses.cbegin(); it != m_sessionProcesses.cend(); ++it) {
        if (!ids.contains(it.key()) && (*it)->process->poll(nullptr, nullptr) == MCsSessionProcess::PollResult::Running)
            ids.append(it.key());
    }
    // A run waiting out its wait before start is live: a stop or backup must
    // cancel it, or it would start afterwards.
    for (auto it = m_startDelayTimers.cbegin(); it != m_startDelayTimers.cend(); ++it) {
        if (!ids.contains(it.key()))
            ids.append(it.key());
    }
    // So is a run whose earlier instances are still being ended, and one
    // whose own program is.
    for (const auto *table : {&m_terminators, &m_stoppers}) {
        for (auto it = table->cbegin(); it != table->cend(); ++it) {
            if (!ids.contains(it.key()))
                ids.append(it.key());
        }
    }
    return ids;
}

QStringList MCsTaskExecutor::stoppableRunIds() const
{
    QStringList ids = runningRunIds();
    // Between two attempts a run has no process, but it would start one when its timer fires, so
    // whoever wants all activity to end must cancel these as well.
    for (auto it = m_retryTimers.cbegin(); it != m_retryTimers.cend(); ++it) {
        if (!ids.contains(it.key()))
            ids.append(it.key());
    }
    return ids;
}

bool MCsTaskExecutor::isRunRunning(const QString &runId) const
{
    if (m_stoppers.contains(runId))
        return true; // its program is still being ended; the run ends after it
    // Once a process object exists, its state alone decides: a run whose program has ended is not
    // live, even while its end still waits for the program's last reports.
    if (m_processes.contains(runId) || m_sessionProcesses.contains(runId))
        return programRunning(runId);
    return m_startDelayTimers.contains(runId) || m_terminators.contains(runId);
}

// ------------------------------------------- earlier instances and actions

bool MCsTaskExecutor::terminateExistingInstances(const QString &targetProgram, const QString &runId)
{
    // Returns true only while there is something to wait for; the run then goes on from
    // endedExistingInstances. False means that the caller may continue at once, whether nothing
    // was found, the process list could not be read, or the instances are already dealt with.
    if (targetProgram.isEmpty())
        return false;
    const QString target = QFileInfo(targetProgram).absoluteFilePath();
    // Running copies show the real file; the target may be a link to it.
    const QString image = MCsProcessList::imagePathFor(targetProgram);
    logDebug(QStringLiteral("[Run %1] Scanning for existing instances of: %2").arg(runId, target));
    bool ok = false;
    QString error;
    const QList<MCsProcessInfo> processes = MCsProcessList::snapshot(&ok, &error);
    // Without a process list the run goes on: not knowing about earlier instances is no reason to
    // fail the task.
    if (!ok) {
        logWarn(QStringLiteral("[Run %1] Process snapshot failed: %2").arg(runId, error));
        return false;
    }
    // Runs of this executor are not earlier instances: an "allow" run goes on
    // beside its task's other live runs.
    QSet<qint64> ours;
    for (QProcess *p : std::as_const(m_processes))
        ours.insert(p->processId());
    for (SessionRun *s : std::as_const(m_sessionProcesses))
        ours.insert(s->process->pid());

    QList<qint64> pids;
    for (const MCsProcessInfo &p : processes) {
        // Compared by the resolved image path and not by name, so an unrelated program with the
        // same file name elsewhere is not ended.
        if (ours.contains(p.pid) || !MCsProcessList::samePath(p.imagePath, image))
            continue;
        // Another user's program is theirs, whatever its path: a service
        // that runs as root must not end it.
        if (!MCsProcessList::isOwnUsers(p)) {
            logDebug(QStringLiteral("[Run %1] PID %2 of %3 belongs to uid %4; left alone")
                         .arg(runId)
                         .arg(p.pid)
                         .arg(p.imagePath)
                         .arg(p.realUid));
            continue;
        }
        logDebug(QStringLiteral("[Run %1] Found existing instance PID %2 of %3 %4 terminating")
                     .arg(runId)
                     .arg(p.pid)
                     .arg(p.imagePath)
                     .arg(kEmDash));
        pids.append(p.pid);
    }
    if (pids.isEmpty()) {
        logDebug(QStringLiteral("[Run %1] No existing instances of %2 found").arg(runId, target));
        return false;
    }
    auto *terminator = new MCsInstanceTerminator(this);
    if (terminator->start(pids, image)) {
        // The entry also makes the run count as live, in isRunRunning and runningRunIds, for as
        // long as the earlier instances take to stop.
        m_terminators.insert(runId, terminator);
        connect(terminator, &MCsInstanceTerminator::finished, this,
                [this, runId, target]() { endedExistingInstances(runId, target); });
        return true;
    }
    // All gone already, or every signal refused.
    m_terminators.insert(runId, terminator);
    // Finds the terminator through the table, which is why it was inserted just before although
    // there is nothing to wait for. The report takes it out again.
    reportExistingInstances(runId, target);
    return false;
}

void MCsTaskExecutor::endedExistingInstances(const QString &runId, const QString &target)
{
    if (!m_terminators.contains(runId))
        return; // cancelled meanwhile
    reportExistingInstances(runId, target);
    logDebug(QStringLiteral("[Run %1] terminateExistingInstances end").arg(runId));
    // The result is not needed: if the run fails in there, failRun has recorded and announced it,
    // and no caller is waiting for the id.
    continueAfterExistingInstances(runId);
}

void MCsTaskExecutor::reportExistingInstances(const QString &runId, const QString &target)
{
    // Taken from the table first, so the run no longer counts as ending earlier instances and a
    // second call finds nothing to report.
    MCsInstanceTerminator *terminator = m_terminators.take(runId);
    if (!terminator)
        return;
    const QList<MCsInstanceTerminator::Instance> results = terminator->results();
    terminator->disconnect(this);
    // Deferred, because this may run inside the terminator's own finished signal; it also keeps
    // the object usable for endedCount() further down.
    terminator->deleteLater();
    const int graceSeconds = MCsInstanceTerminator::kGracePeriodMs / 1000;
    for (const MCsInstanceTerminator::Instance &p : results) {
        // The order of the branches matters: an error is reported as such whatever else is known,
        // then come the instances that ended by themselves, then those that had to be killed, and
        // what is left outlived both signals. Only the last two cases get a line of their own in
        // the run log.
        if (!p.error.isEmpty()) {
            logWarn(QStringLiteral("[Run %1] TerminateProcess failed for PID %2: error %3")
                        .arg(runId)
                        .arg(p.pid)
                        .arg(p.error));
        } else if (p.ended && !p.killed) {
            logDebug(QStringLiteral("[Run %1] PID %2 terminated successfully").arg(runId).arg(p.pid));
        } else if (p.ended) {
            const QString m = QStringLiteral("Existing instance PID %1 did not exit within %2 seconds after "
                                             "SIGTERM and was killed")
                                  .arg(p.pid)
                                  .arg(graceSeconds);
            logWarn(QStringLiteral("[Run %1] %2").arg(runId, m));
            insertRunLog(runId, QStringLiteral("warn"), m, QJsonObject{{"pid", p.pid}, {"program", p.imagePath}});
        } else {
            const QString m = QStringLiteral("Existing instance PID %1 did not exit after SIGTERM and SIGKILL")
                                  .arg(p.pid);
            logWarn(QStringLiteral("[Run %1] %2").arg(runId, m));
            insertRunLog(runId, QStringLiteral("warn"), m, QJsonObject{{"pid", p.pid}, {"program", p.imagePath}});
        }
    }
    if (results.isEmpty()) {
        logDebug(QStringLiteral("[Run %1] No existing instances of %2 found").arg(runId, target));
        return;
    }
    const int found = int(results.size());
    const int terminated = terminator->endedCount();
    logDebug(QStringLiteral("[Run %1] Existing instance scan complete: found=%2, terminated=%3")
                 .arg(runId)
                 .arg(found)
                 .arg(terminated));
    insertRunLog(runId, QStringLiteral("info"),
                 QStringLiteral("Terminated %1/%2 existing instance(s) of %3 before launch")
                     .arg(terminated)
                     .arg(found)
                     .arg(target));
}

bool MCsTaskExecutor::executeActionBeforeAutoStart(const Task &task, const QString &runId, QString *error,
                                                   int *waitSeconds)
{
    *waitSeconds = 0;
    // A value that is missing or is no object becomes an empty object, and the run goes on with no
    // action and no wait.
    const QJsonObject action = task.params.value(QStringLiteral("actionBeforeAutoStart")).toObject();
    if (action.isEmpty()) {
        logDebug(QStringLiteral("[Run %1] actionBeforeAutoStart not configured").arg(runId));
        return true;
    }
    logDebug(QStringLiteral("[Run %1] Executing actionBeforeAutoStart").arg(runId));
    logDebug(QStringLiteral("[Run %1] actionBeforeAutoStart payload=%2").arg(runId, loggedJson(action)));
    insertRunLog(runId, QStringLiteral("info"), QStringLiteral("Executing actionBeforeAutoStart"));

    const QString program = action.value(QStringLiteral("runProgram")).toString().trimmed();
    logDebug(QStringLiteral("[Run %1] actionBeforeAutoStart.runProgram=%2").arg(runId, program));
    // The steps run in a fixed order, the program, then the address, then the wait, and the first
    // failure stops the rest and fails the run. A program already started is not taken back when
    // the address then fails.
    if (!program.isEmpty() && !runProgramBeforeStart(program, runId)) {
        *error = QStringLiteral("runProgram failed: %1").arg(program);
        return false;
    }
    const QString address = action.value(QStringLiteral("openUrl")).toString().trimmed();
    logDebug(QStringLiteral("[Run %1] actionBeforeAutoStart.openUrl=%2").arg(runId, address));
    if (!address.isEmpty() && !openUrlBeforeStart(address, runId)) {
        *error = QStringLiteral("openUrl failed: %1").arg(address);
        return false;
    }
    // A wait applies whenever something was launched, even if sleepAfterSeconds is missing: that
    // counts as 0 and gives the one extra second. An action with none of the three keys in use
    // leaves the wait at 0.
    if (!program.isEmpty() || !address.isEmpty() || action.contains(QStringLiteral("sleepAfterSeconds"))) {
        const QJsonValue v = action.value(QStringLiteral("sleepAfterSeconds"));
        const double d = v.toDouble();
        // Only a whole number counts as a wait; 2.5 or the text "5" is treated as 0.
        const bool whole = v.isDouble() && std::isfinite(d) && std::trunc(d) == d;
        // A task stored before the limit on the wait, or by another client:
        // a wait no timer can keep fails the run instead of leaving it
        // pending for good with its type's queue stalled behind it.
        if (whole && d > kMaxStartWaitSec - 1) {
            *error = QStringLiteral("sleepAfterSeconds %1 is longer than the longest wait the service can keep "
                                    "(%2 seconds)")
                         .arg(QString::number(d, 'f', 0))
                         .arg(kMaxStartWaitSec - 1);
            return false;
        }
        // Converting a double outside int's range is undefined in C++, so both sides are bounded
        // first: the check above limits the top and INT_MIN the bottom. A negative value such as
        // -3 passes and is raised to 0 in sleepBeforeLaunch.
        const int n = (whole && d >= double(INT_MIN)) ? int(d) : 0;
        logDebug(QStringLiteral("[Run %1] actionBeforeAutoStart.sleepAfterSeconds=%2").arg(runId).arg(n));
        *waitSeconds = sleepBeforeLaunch(n, runId);
    }
    logDebug(QStringLiteral("[Run %1] actionBeforeAutoStart completed").arg(runId));
    return true;
}

int MCsTaskExecutor::sleepBeforeLaunch(int seconds, const QString &runId)
{
    // Does not sleep: it works out the wait, logs it and returns it, and
    // continueAfterExistingInstances sets the timer. 5 gives 6 seconds, 0 and -3 both give 1. The
    // caller's limit on seconds keeps the addition in range.
    const int s = qMax(0, seconds);
    const int total = s + 1; // one extra second, always
    const QString m = QStringLiteral("actionBeforeAutoStart: waiting %1s (sleepAfterSeconds=%2 + extra=%3) "
                                     "before launching target program")
                          .arg(total)
                          .arg(s)
                          .arg(1);
    logDebug(QStringLiteral("[Run %1] %2").arg(runId, m));
    insertRunLog(runId, QStringLiteral("info"), m);
    return total;
}

bool MCsTaskExecutor::runProgramBeforeStart(const QString &program, const QString &runId)
{
    logDebug(QStringLiteral("[Run %1] runProgramBeforeStart requested: %2").arg(runId, program));
    // The whole text is taken as a path: arguments cannot be given, and a bare command name is not
    // searched for along PATH. A relative path counts from this process's working directory.
    const QFileInfo info(program);
    if (!info.exists() || !info.isFile()) {
        const QString m = QStringLiteral("actionBeforeAutoStart.runProgram: file not found or not a file: %1").arg(program);
        logError(QStringLiteral("[Run %1] %2").arg(runId, m));
        insertRunLog(runId, QStringLiteral("error"), m);
        return false;
    }
    const QString path = info.absoluteFilePath();
    const bool service = MCsUserSession::isRunningAsService();
    logDebug(QStringLiteral("[Run %1] runProgramBeforeStart resolvedPath=%2, isServiceMode=%3, runAsUser=true")
                 .arg(runId, path, boolText(service)));
    qint64 pid = 0;
    if (service) {
        QString error;
        // Started detached, with no arguments, and then left to itself: it enters no table, so
        // neither the run's time-out nor a cancel reaches it.
        if (!MCsUserSession::startDetached(path, {}, &pid, &error)) {
            const QString m = QStringLiteral("actionBeforeAutoStart.runProgram: failed to launch in user session: %1 %2 %3")
                                  .arg(path, kEmDash, error);
            logError(QStringLiteral("[Run %1] %2").arg(runId, m));
            insertRunLog(runId, QStringLiteral("error"), m);
            return false;
        }
    } else {
        // An executable file is started; any other file is opened with the
        // user's program for its type, as the desktop's "open" would.
        int code = -1;
        QString reason;
        if (info.isExecutable()) {
            if (!QProcess::startDetached(path, {}, QString(), &pid))
                code = kCodeInvalidFormat;
        } else if (!MCsUrlOpener::open(QUrl::fromLocalFile(path), &reason)) {
            code = kCodeNoAssociation;
        }
        // The start value -1 means that nothing failed. It has to be negative because 0 is itself
        // one of the failure codes.
        if (code >= 0) {
            const QString r = programReason(code);
            const QString m = QStringLiteral("actionBeforeAutoStart.runProgram: ShellExecuteW failed for %1 %2 %3 (error code: %4)")
                                  .arg(path, kEmDash, r)
                                  .arg(code);
            logError(QStringLiteral("[Run %1] %2").arg(runId, m));
            insertRunLog(runId, QStringLiteral("error"), m,
                         QJsonObject{{"program", path}, {"shellExecuteErrorCode", code}, {"reason", r}});
            return false;
        }
    }
    // A file opened through its type's program has no pid to show, so the line then says pid=0.
    const QString m = QStringLiteral("actionBeforeAutoStart.runProgram launched: %1 (pid=%2)").arg(path).arg(pid);
    logDebug(QStringLiteral("[Run %1] %2").arg(runId, m));
    insertRunLog(runId, QStringLiteral("info"), m);
    return true;
}

bool MCsTaskExecutor::openUrlBeforeStart(const QString &address, const QString &runId)
{
    logDebug(QStringLiteral("[Run %1] openUrlBeforeStart requested: %2").arg(runId, address));
    // Accepts what a user would type: a host name without a scheme gets one here. What still has
    // no valid form or no scheme is refused before anything is launched.
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || url.scheme().isEmpty()) {
        const QString m = QStringLiteral("actionBeforeAutoStart.openUrl: invalid URL format: %1").arg(address);
        logError(QStringLiteral("[Run %1] %2").arg(runId, m));
        insertRunLog(runId, QStringLiteral("error"), m);
        return false;
    }
    const QString normalized = url.toString(QUrl::FullyEncoded);
    const bool service = MCsUserSession::isRunningAsService();
    logDebug(QStringLiteral("[Run %1] openUrlBeforeStart normalizedUrl=%2, isServiceMode=%3, runAsUser=true")
                 .arg(runId, normalized, boolText(service)));
    if (service) {
        qint64 pid = 0;
        QString error;
        // True means that the opener program was started in the session, not that it could handle
        // the address; its later fate is not followed.
        const bool ok = MCsUserSession::startDetached(MCsUrlOpener::fallbackOpener(), {normalized}, &pid, &error);
        logDebug(QStringLiteral("[Run %1] openUrlBeforeStart via user session result=%2, launcherPid=%3")
                     .arg(runId, boolText(ok))
                     .arg(pid));
        if (!ok) {
            const QString m = QStringLiteral("actionBeforeAutoStart.openUrl: failed to open in user session: %1 %2 %3")
                                  .arg(normalized, kEmDash, error);
            logError(QStringLiteral("[Run %1] %2").arg(runId, m));
            insertRunLog(runId, QStringLiteral("error"), m);
            return false;
        }
    } else {
        QString reason;
        if (!MCsUrlOpener::open(url, &reason)) {
            // Depends on the exact wording of the opener's reason. Should that text change, the
            // failure would be logged with code 0 and "unknown error" instead of 2.
            const int code = reason == QLatin1String("URL handler not found") ? kCodeHandlerNotFound : kCodeUnknown;
            const QString r = code == kCodeHandlerNotFound ? reason : QStringLiteral("unknown error");
            const QString m = QStringLiteral("actionBeforeAutoStart.openUrl: ShellExecuteW failed for %1 %2 %3 (error code: %4)")
                                  .arg(normalized, kEmDash, r)
                                  .arg(code);
            logError(QStringLiteral("[Run %1] %2").arg(runId, m));
            insertRunLog(runId, QStringLiteral("error"), m,
                         QJsonObject{{"url", normalized}, {"shellExecuteErrorCode", code}, {"reason", r}});
            return false;
        }
    }
    logDebug(QStringLiteral("[Run %1] openUrlBeforeStart accepted by OS shell; browser page readiness is not guaranteed")
                 .arg(runId));
    const QString m = QStringLiteral("actionBeforeAutoStart.openUrl opened: %1").arg(normalized);
    logDebug(QStringLiteral("[Run %1] %2").arg(runId, m));
    insertRunLog(runId, QStringLiteral("info"), m);
    return true;
}

} // namespace Scheduler
