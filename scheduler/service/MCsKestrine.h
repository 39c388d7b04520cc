#pragma once

#include "scheduler/common/Task.h"

#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class MCsPowerControl;
class QFileSystemWatcher;
class QTimer;

namespace Scheduler {

class MCsCommandHandler;
class MCsDatabaseManager;
class MCsIPCServer;
class MCsIPCServerConnection;
class MCsRunEndBarrier;
class MCsTaskExecutor;
class MCsTaskScheduler;
class MCsTaskTypeLoader;

// The scheduler service's daemon: owns and wires the store, the pipe server,
// the task types, the scheduler, the executor and the command handler, turns
// due tasks into runs, audits run starts and ends, and stops in order. Lives
// on the thread that runs the event loop; every member is called from there.
class MCsKestrine : public QObject
{
    Q_OBJECT

public:
    static constexpr int kShutdownDelayMs = 2000;
    static constexpr int kPowerOffCountdownSec = 30;
    // How long a stop waits for the running programs, which all get their
    // SIGTERM at once: their grace period and kill wait fit in it.
    static constexpr int kStopBudgetMs = 10000;
    static constexpr int kRunStopPollMs = 100;
    static constexpr qint64 kDayMs = 86400000;
    // How long a service whose store went spends, before it ends, answering
    // what its clients sent and wait for, and handing those replies over.
    static constexpr int kStoreLostReplyBudgetMs = 2000;

    explicit MCsKestrine(QObject *parent = nullptr);
    ~MCsKestrine() override;

    // The configuration file the service runs with; set before initialize.
    // Commands never write over it nor restore from it.
    void setConfigFilePath(const QString &path) { m_configFilePath = path; }

    // A pipe server already listening (the bootstrap takes the socket before
    // it writes anything); the daemon takes it over and serves on it instead
    // of making its own. Set before initialize.
    void adoptIpcServer(MCsIPCServer *server);

    bool initialize();
    void start();
    void stop();

    // The power layer used by "ShutdownComputer"; not owned. Null restores
    // the real one. Tests hand in a replacement.
    void setPowerControl(MCsPowerControl *powerControl);

    MCsDatabaseManager *database() const { return m_database; }
    MCsCommandHandler *commandHandler() const { return m_commandHandler; }
    MCsIPCServer *ipcServer() const { return m_ipcServer; }

signals:
    void started();
    void stopped();
    void error(const QString &message);

public slots:
    void onSystemShutdown();
    void onTaskTriggered(const QString &taskId);
    void onTaskRunFinished(const QString &runId, int exitCode);
    void onTaskNotSchedulable(const QString &taskId, const QString &reason);
    void onTaskRunFailed(const QString &runId, const QString &error);
    void onCommandReceived(Scheduler::MCsIPCServerConnection *connection, const QJsonObject &request);
    void onClientDisconnected(Scheduler::MCsIPCServerConnection *connection);
    void onLogCleanupTimer();
    // forRestore: the store is about to be replaced, so running programs
    // are stopped; a backup lets them go on. Either way nothing starts
    // until onResumeTaskExecution. A restore comes here twice: without
    // forRestore while it checks its backup, then with it right before the
    // swap (only when the backup passed).
    void onPauseTaskExecution(bool forRestore);
    // storeReplaced: a restore put another store in place.
    void onResumeTaskExecution(bool storeReplaced);

private slots:
    void onQueuedTaskDequeued(const QString &taskId, const QString &runId);
    // True while the store's folder stands at its path; the first time it
    // does not, the service stops serving the store and ends with an error.
    bool checkStoreFolder();

private:
    // The refusal of a request once the store's folder has gone.
    static QJsonObject storeUnavailableReply(const QString &id);
    void setupLogCleanup();
    void followZoneChange();
    void runLogCleanup();
    void handleActionAfterAutoStop(const Task &task, const QString &runId);
    void saveState();
    void closeIpc();
    // reason: empty for the user's cancel, else the stopped runs' message.
    // withRetryWaits: runs waiting for a retry are ended as well (a stop of
    // the service leaves them to the next start, which ends them).
    void stopAllRunningTasks(const QString &reason = QString(), bool withRetryWaits = false);
    void initiateComputerShutdown();
    bool requestSystemShutdown();
    // The audit row of a run's end: "task_run" for a finish (followed by the
    // after-run action), else by the stored status; error is the run's error
    // itself, message the composed line of the row.
    void auditRunEnd(const QString &runId, bool finished, int exitCode, const QString &error,
                     const QString &message);

    MCsDatabaseManager *m_database = nullptr;
    MCsIPCServer *m_ipcServer = nullptr;
    MCsTaskScheduler *m_scheduler = nullptr;
    MCsTaskExecutor *m_executor = nullptr;
    MCsRunEndBarrier *m_runEndBarrier = nullptr;
    MCsCommandHandler *m_commandHandler = nullptr;
    std::unique_ptr<MCsTaskTypeLoader> m_taskTypeLoader;
    QString m_configFilePath;
    QTimer *m_logCleanupTimer = nullptr;
    QTimer *m_zoneCheckTimer = nullptr;
    // Tells at once when the store's folder is moved or deleted; a folder
    // above it moving is seen by the regular check.
    QFileSystemWatcher *m_storeFolderWatcher = nullptr;
    bool m_storeFolderLost = false;
    bool m_stopped = false;

    // Backup or restore in progress: triggers wait and run after it.
    bool m_paused = false;
    bool m_pausedForRestore = false;
    QStringList m_deferredTriggers;
    QStringList m_tasksBeforePause;
    QStringList m_runsStoppedForRestore;

    std::unique_ptr<MCsPowerControl> m_defaultPowerControl;
    MCsPowerControl *m_powerControl = nullptr;
};

} // namespace Scheduler
