/*
 * Turns stored tasks into armed triggers and emits taskTriggered when one is due; running the task
 * is left to whoever handles the signal. scheduleTask reads the task from the database, checks it
 * and drops its old trigger, then arms either a one-shot timer for a time mode or an entry in the
 * program or folder monitor. Timer expiries come back through onTimerTimeout, which waits on in
 * steps until the due time, emits, and re-arms daily and weekly tasks. The two monitors are polled
 * by one shared timer apiece, which runs while its monitor has entries. Handlers of the signal may
 * call back into this class, so state is settled before an emit and looked up again after it.
 */
#include "scheduler/service/MCsTaskScheduler.h"

#include "platform/system/MCsProcessList.h"
#include "scheduler/common/Logger.h"
#include "scheduler/common/Task.h"
#include "scheduler/service/MCsDatabaseManager.h"
#include "scheduler/service/MCsNextRunCalculator.h"

#include <QJsonArray>
#include <QTimer>

namespace Scheduler {

namespace {

const char kSource[] = "MCsTaskScheduler";
// Dynamic properties stored on a task's timer, so that the one slot shared by these timers can
// tell from sender() which task fired and when it was really due.
const char kTaskIdProperty[] = "taskId";
const char kDueProperty[] = "dueAt";
// The rule a timer was armed from (scheduleMode and startRecordingOn).
const char kModeProperty[] = "scheduleMode";
const char kRuleProperty[] = "startRecordingOn";

void logDebug(const QString &m) { Logger::instance().debug(QString::fromLatin1(kSource), m); }
void logInfo(const QString &m) { Logger::instance().info(QString::fromLatin1(kSource), m); }
void logWarn(const QString &m) { Logger::instance().warn(QString::fromLatin1(kSource), m); }

// A missing or non-object value gives an empty object, so callers can read keys from the result
// without a check.
QJsonObject startRecordingOn(const Task &task)
{
    return task.params.value(QStringLiteral("startRecordingOn")).toObject();
}

} // namespace

MCsTaskScheduler::MCsTaskScheduler(MCsDatabaseManager *database, QObject *parent)
    : QObject(parent)
    , m_database(database)
    , m_programMonitorTimer(new QTimer(this))
    , m_folderMonitorTimer(new QTimer(this))
{
    // Both monitor timers stay idle until the first entry is added. They are repeating timers, so
    // one start keeps the checks going until stopMonitoring ends them.
    m_programMonitorTimer->setInterval(kMonitorIntervalMs);
    m_folderMonitorTimer->setInterval(kMonitorIntervalMs);
    connect(m_programMonitorTimer, &QTimer::timeout, this, &MCsTaskScheduler::onProgramMonitorTimeout);
    connect(m_folderMonitorTimer, &QTimer::timeout, this, &MCsTaskScheduler::onFolderMonitorTimeout);
}

MCsTaskScheduler::~MCsTaskScheduler()
{
    // The timers are also children of this object. Deleting a child takes it off its parent's
    // list, so the QObject destructor does not delete it a second time.
    for (QTimer *t : std::as_const(m_taskTimers)) {
        t->stop();
        delete t;
    }
    m_taskTimers.clear();
}

QDateTime MCsTaskScheduler::computeNextRun(const Task &task, const QDateTime &after) const
{
    QStringList warnings;
    // The calculator reports oddities in the rule through warnings, which are logged here. An
    // invalid result is passed on, and the caller has to test for it.
    const QDateTime next = MCsNextRunCalculator::nextRun(task.scheduleMode, startRecordingOn(task), after, &warnings);
    for (const QString &w : std::as_const(warnings))
        logWarn(w);
    return next;
}

QDateTime MCsTaskScheduler::nextRunTime(const Task &task) const
{
    return nextRunTime(task, QDateTime::currentDateTime());
}

// Only reads: nothing is armed or changed. The enabled flag is not looked at, so a disabled task
// still gets the time its rule gives.
QDateTime MCsTaskScheduler::nextRunTime(const Task &task, const QDateTime &now) const
{
    // What scheduleTask refuses to arm has no next run, whatever its rule.
    if (!task.isValid())
        return QDateTime();
    // A timer armed from this very rule and still ahead holds the answer the
    // calculator would give again: the first occurrence after the arming time
    // that is still to come. It spares the time-zone work for long lists.
    if (const QTimer *t = m_taskTimers.value(task.id)) {
        const QDateTime due = t->property(kDueProperty).toDateTime();
        // The task passed in may have been edited since the timer was armed. If its mode or rule
        // differs from the copies on the timer, the stored due time does not answer for it and the
        // time is computed afresh.
        if (due > now && t->property(kModeProperty).toString() == task.scheduleMode
            && t->property(kRuleProperty).toJsonObject() == startRecordingOn(task))
            return due;
    }
    return computeNextRun(task, now);
}

// Invalid for a task without a timer, which includes tasks watched by a monitor.
QDateTime MCsTaskScheduler::pendingRunTime(const QString &taskId) const
{
    const QTimer *t = m_taskTimers.value(taskId);
    return t ? t->property(kDueProperty).toDateTime() : QDateTime();
}

bool MCsTaskScheduler::isMonitored(const QString &taskId) const
{
    return m_programs.contains(taskId) || m_folders.contains(taskId);
}

void MCsTaskScheduler::scheduleTask(const QString &taskId)
{
    scheduleTaskAfter(taskId, QDateTime::currentDateTime());
}

void MCsTaskScheduler::rescheduleTask(const QString &taskId)
{
    logDebug(QStringLiteral("Rescheduling task %1").arg(taskId));
    scheduleTask(taskId);
}

// The search for the next run starts from after, which lets onTimerTimeout continue from the
// occurrence that fired. A time mode ends up with a timer, a monitor mode with a monitor entry; a
// refusal on the way is logged and leaves the method early.
void MCsTaskScheduler::scheduleTaskAfter(const QString &taskId, const QDateTime &after)
{
    if (!m_database)
        return;
    const Task task = m_database->getTask(taskId);
    if (task.id.isEmpty()) {
        logWarn(QStringLiteral("Cannot schedule unknown task: %1").arg(taskId));
        return;
    }
    const QString invalid = task.validate();
    if (!invalid.isEmpty()) {
        // A trigger armed from an earlier, sound form of the task goes too.
        const bool announced = m_notSchedulable.value(taskId) == invalid;
        // Also clears the remembered refusal, which is why announced is read before this call and
        // the reason is stored again after it. In another order, the same refusal would be
        // announced at every attempt.
        removeTask(taskId);
        m_notSchedulable.insert(taskId, invalid);
        if (!announced) {
            logWarn(QStringLiteral("Cannot schedule invalid task: %1 - %2").arg(taskId, invalid));
            emit taskNotSchedulable(taskId, invalid);
        }
        return;
    }
    if (!task.enabled) {
        logDebug(QStringLiteral("Task %1 is disabled, skipping schedule").arg(taskId));
        return;
    }
    // Drops the old timer or monitor entry before arming, so a task that changed from a time mode
    // to a monitor mode does not keep both triggers.
    removeTask(taskId);
    logDebug(QStringLiteral("Scheduling task %1 (%2) with mode: %3").arg(taskId, task.name, task.scheduleMode));

    const QJsonObject sro = startRecordingOn(task);
    if (task.scheduleMode == QLatin1String("monitorApp")) {
        const QString program = sro.value(QStringLiteral("monitorProgram")).toString();
        if (program.isEmpty()) {
            logWarn(QStringLiteral("Task %1 has monitorApp mode but no monitorProgram").arg(taskId));
            return;
        }
        startProgramMonitoring(taskId, program);
        return;
    }
    if (task.scheduleMode == QLatin1String("monitorFolder")) {
        const QString folder = sro.value(QStringLiteral("monitorFolderPath")).toString();
        QStringList endings;
        // A missing or non-array value gives an empty list, which the check below refuses.
        const QJsonArray array = sro.value(QStringLiteral("monitorFileExtensions")).toArray();
        for (const QJsonValue &v : array)
            endings.append(v.toString());
        if (folder.isEmpty() || endings.isEmpty()) {
            logWarn(QStringLiteral("Task %1 has monitorFolder mode but missing folder/extensions").arg(taskId));
            return;
        }
        startFolderMonitoring(taskId, folder, endings);
        return;
    }
    if (!MCsNextRunCalculator::isTimeMode(task.scheduleMode)) {
        logWarn(QStringLiteral("Unknown schedule mode '%1' for task %2").arg(task.scheduleMode, taskId));
        return;
    }
    const QDateTime next = computeNextRun(task, after);
    if (!next.isValid()) {
        logWarn(QStringLiteral("Cannot calculate next run time for task %1").arg(taskId));
        return;
    }
    // A time equal to the current one still passes; armTimer then starts the timer with 0 ms and
    // it fires from the event loop.
    if (QDateTime::currentDateTime().msecsTo(next) < 0) {
        logWarn(QStringLiteral("Calculated next run time is in the past for task %1").arg(taskId));
        return;
    }
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early or late: hours on a long wait.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setProperty(kTaskIdProperty, taskId);
    // The due time has to be kept apart from the interval, because the interval may cover just one
    // step of the wait.
    timer->setProperty(kDueProperty, next);
    timer->setProperty(kModeProperty, task.scheduleMode);
    timer->setProperty(kRuleProperty, sro);
    connect(timer, &QTimer::timeout, this, &MCsTaskScheduler::onTimerTimeout);
    m_taskTimers.insert(taskId, timer);
    armTimer(timer, next);
    logDebug(QStringLiteral("Task %1 scheduled to run at %2").arg(taskId, next.toString(Qt::ISODate)));
}

void MCsTaskScheduler::armTimer(QTimer *timer, const QDateTime &due)
{
    // The wait is cut into steps of at most one hour: a task due in 150 minutes waits 60, 60 and
    // 30 minutes. A due time already passed becomes 0, since a timer takes no negative interval,
    // and the upper limit of 3,600,000 ms keeps the cast to int in range.
    const qint64 remaining = qMax<qint64>(0, QDateTime::currentDateTime().msecsTo(due));
    timer->start(int(qMin(remaining, kMaxTimerStepMs)));
}

void MCsTaskScheduler::onTimerTimeout()
{
    // sender() is null when this public slot is called directly rather than by a signal; there is
    // then no timer to handle.
    auto *timer = qobject_cast<QTimer *>(sender());
    if (!timer)
        return;
    const QString taskId = timer->property(kTaskIdProperty).toString();
    if (m_taskTimers.value(taskId) != timer) {
        timer->deleteLater(); // replaced meanwhile
        return;
    }
    const QDateTime due = timer->property(kDueProperty).toDateTime();
    const QDateTime now = QDateTime::currentDateTime();
    // Comparing with the wall clock at every step follows clock changes. Set back, the task waits
    // on until the due time comes round; set forward past it, the trigger comes at the end of the
    // current step, at most an hour late.
    if (now < due) {
        armTimer(timer, due); // one step of a long wait, or an early expiry
        return;
    }
    logDebug(QStringLiteral("Timer triggered for task %1").arg(taskId));
    // Taken out of the map before the emit for two reasons: a handler that calls removeTask cannot
    // delete the timer whose signal is being delivered, and a handler that re-arms the task is
    // recognised afterwards by its new map entry.
    m_taskTimers.remove(taskId);
    timer->deleteLater(); // its own timeout is still on the stack

    emit taskTriggered(taskId);

    if (!m_database || m_taskTimers.contains(taskId))
        return; // re-armed by whoever handled the trigger
    // Read from the database after the emit, because the handler may have changed, disabled or
    // deleted the task.
    const Task task = m_database->getTask(taskId);
    // An invalid task is refused (and announced) by scheduleTaskAfter.
    if (task.id.isEmpty() || !task.enabled)
        return;
    // Tasks in other modes get no new timer here once theirs has fired.
    if (task.scheduleMode == QLatin1String("EveryDay") || task.scheduleMode == QLatin1String("EveryWeek")) {
        // From the occurrence that fired, not from the clock: a timer that
        // fired a little early must not arm the same occurrence again.
        scheduleTaskAfter(taskId, qMax(now, due));
    }
}

// Harmless for a task with nothing armed. Forgetting the refusal as well means that a later one is
// announced again, even for the same reason.
void MCsTaskScheduler::removeTask(const QString &taskId)
{
    m_notSchedulable.remove(taskId);
    if (QTimer *t = m_taskTimers.take(taskId)) {
        t->stop();
        delete t;
        logDebug(QStringLiteral("Removed timer for task %1").arg(taskId));
    }
    stopMonitoring(taskId);
}

// Tasks armed earlier are replaced one by one through scheduleTask; a timer whose task is not in
// the list is left alone.
void MCsTaskScheduler::loadAllEnabledTasks()
{
    logInfo(QStringLiteral("Loading all enabled tasks"));
    if (!m_database)
        return;
    int count = 0;
    const QList<Task> tasks = m_database->getAllTasks(QString());
    for (const Task &t : tasks) {
        if (!t.enabled)
            continue;
        scheduleTask(t.id);
        ++count;
    }
    logInfo(QStringLiteral("Loaded and scheduled %1 enabled tasks").arg(count));
}

void MCsTaskScheduler::startProgramMonitoring(const QString &taskId, const QString &program)
{
    m_programs.add(taskId, program);
    // Starting an active QTimer would restart its interval. Without this test, a task added 2 s
    // into the 3 s interval would put off the check for the programs already watched.
    if (!m_programMonitorTimer->isActive()) {
        m_programMonitorTimer->start();
        logDebug(QStringLiteral("Started program monitoring timer"));
    }
    logDebug(QStringLiteral("Monitoring program '%1' for task %2").arg(program, taskId));
}

void MCsTaskScheduler::startFolderMonitoring(const QString &taskId, const QString &folder,
                                             const QStringList &endings)
{
    m_folders.add(taskId, folder, endings);
    if (!m_folderMonitorTimer->isActive()) {
        m_folderMonitorTimer->start();
        logDebug(QStringLiteral("Started folder monitoring timer"));
    }
    logDebug(QStringLiteral("Monitoring folder '%1' for task %2 (extensions: %3)")
                 .arg(folder, taskId, endings.join(QStringLiteral(", "))));
}

// Called by removeTask whatever the task's mode, so it tries both monitors; remove returns false
// where the task has no entry. The shared timer stops with the last entry, which saves polling for
// nothing.
void MCsTaskScheduler::stopMonitoring(const QString &taskId)
{
    QString program;
    if (m_programs.remove(taskId, &program)) {
        logDebug(QStringLiteral("Stopped monitoring program '%1' for task %2").arg(program, taskId));
        if (m_programs.isEmpty() && m_programMonitorTimer->isActive()) {
            m_programMonitorTimer->stop();
            logDebug(QStringLiteral("Stopped program monitoring timer (no tasks)"));
        }
    }
    QString folder;
    if (m_folders.remove(taskId, &folder)) {
        logDebug(QStringLiteral("Stopped monitoring folder '%1' for task %2").arg(folder, taskId));
        if (m_folders.isEmpty() && m_folderMonitorTimer->isActive()) {
            m_folderMonitorTimer->stop();
            logDebug(QStringLiteral("Stopped folder monitoring timer (no tasks)"));
        }
    }
}

void MCsTaskScheduler::onProgramMonitorTimeout()
{
    // One snapshot serves every entry of this check.
    const QList<MCsProgramMonitor::Change> changes = m_programs.check(MCsProcessList::snapshot());
    for (const MCsProgramMonitor::Change &c : changes) {
        // A program's end is logged but triggers nothing. The entry stays in the monitor after a
        // start too, so no re-arming is needed as with a fired timer.
        if (!c.started) {
            logDebug(QStringLiteral("Program '%1' stopped").arg(c.program));
            continue;
        }
        logDebug(QStringLiteral("Detected program '%1' started, triggering task %2").arg(c.program, c.taskId));
        // The handler may remove or reschedule tasks; the changes are a copy.
        if (m_programs.contains(c.taskId))
            emit taskTriggered(c.taskId);
    }
}

// A hit gives one trigger however many files it counts: five new files found in one check start
// the task once.
void MCsTaskScheduler::onFolderMonitorTimeout()
{
    const QList<MCsFolderMonitor::Hit> hits = m_folders.check();
    for (const MCsFolderMonitor::Hit &h : hits) {
        logDebug(QStringLiteral("Detected %1 new file(s) in '%2', triggering task %3")
                     .arg(h.newFiles).arg(h.folder, h.taskId));
        // An earlier trigger in this loop may have led its handler to remove this task, so its
        // entry is looked up again just before the emit.
        if (m_folders.contains(h.taskId))
            emit taskTriggered(h.taskId);
    }
}

} // namespace Scheduler
