#pragma once

#include "scheduler/service/MCsFolderMonitor.h"
#include "scheduler/service/MCsProgramMonitor.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>

class QTimer;

namespace Scheduler {

class MCsDatabaseManager;
struct Task;

// Decides when an enabled task is due and announces it with taskTriggered:
// one timer per time-scheduled task, polling monitors for watched programs
// and folders. Lives on the service's logic thread; call it only from there.
class MCsTaskScheduler : public QObject
{
    Q_OBJECT

public:
    // A QTimer interval is a signed 32-bit millisecond count (about 24.8
    // days); longer waits, and waits across clock changes, are covered by
    // re-arming in steps of at most this length.
    static constexpr qint64 kMaxTimerStepMs = 60LL * 60 * 1000;
    static constexpr int kMonitorIntervalMs = 3000;

    explicit MCsTaskScheduler(MCsDatabaseManager *database, QObject *parent = nullptr);
    ~MCsTaskScheduler() override;

    void scheduleTask(const QString &taskId);
    void rescheduleTask(const QString &taskId);
    void removeTask(const QString &taskId);
    void loadAllEnabledTasks();
    // The next run of a time-scheduled task from now; invalid when none,
    // also for a task that fails the task checks and so is never armed.
    QDateTime nextRunTime(const Task &task) const;
    // The same from a given reading of the clock (one reading for a list).
    QDateTime nextRunTime(const Task &task, const QDateTime &now) const;

    // What is armed for a task (for the task list and for tests).
    bool hasPendingTimer(const QString &taskId) const { return m_taskTimers.contains(taskId); }
    QDateTime pendingRunTime(const QString &taskId) const;
    bool isMonitored(const QString &taskId) const;

signals:
    void taskTriggered(const QString &taskId);
    // An enabled task that cannot be armed (its stored form no longer passes
    // the task checks: the program is gone, a value out of range). Announced
    // once per reason, not again until the task is armed, changed or removed.
    void taskNotSchedulable(const QString &taskId, const QString &reason);

public slots:
    void onTimerTimeout();
    void onProgramMonitorTimeout();
    void onFolderMonitorTimeout();

private:
    void scheduleTaskAfter(const QString &taskId, const QDateTime &after);
    QDateTime computeNextRun(const Task &task, const QDateTime &after) const;
    void armTimer(QTimer *timer, const QDateTime &due);
    void startProgramMonitoring(const QString &taskId, const QString &program);
    void startFolderMonitoring(const QString &taskId, const QString &folder, const QStringList &endings);
    void stopMonitoring(const QString &taskId);

    MCsDatabaseManager *m_database = nullptr;
    QMap<QString, QTimer *> m_taskTimers;
    // Why each enabled task that could not be armed was refused, so that the
    // same refusal is announced once.
    QHash<QString, QString> m_notSchedulable;
    QTimer *m_programMonitorTimer = nullptr;
    MCsProgramMonitor m_programs;
    QTimer *m_folderMonitorTimer = nullptr;
    MCsFolderMonitor m_folders;
};

} // namespace Scheduler
