#include "scheduler/service/MCsKestrine.h"

#include "platform/system/MCsLocalZone.h"
#include "platform/system/MCsPowerControl.h"
#include "scheduler/common/BuiltinTaskTypes.h"
#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsIPCServerConnection.h"
#include "scheduler/common/MCsNamedPipeServer.h"
#include "scheduler/common/MCsTaskTypeLoader.h"
#include "scheduler/common/SchedulerProtocol.h"
#include "scheduler/common/SystemConfig.h"
#include "scheduler/common/TaskRun.h"
#include "scheduler/service/MCsCommandHandler.h"
#include "scheduler/service/MCsDatabaseManager.h"
#include "scheduler/service/MCsRunEndBarrier.h"
#include "scheduler/service/MCsStoreFolderGuard.h"
#include "scheduler/service/MCsTaskExecutor.h"
#include "scheduler/service/MCsTaskScheduler.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace Scheduler {

namespace {

using namespace Protocol;

const QString kSource = QStringLiteral("Kestrine");
const QString kDaemonSource = QStringLiteral("MCsKestrine");
// The message of a run whose program was stopped because the store was
// being restored under it.
const char kStoppedForRestore[] = "stopped for a database restore";
// How soon a zone change is followed when no request comes in meanwhile.
constexpr int kZoneCheckIntervalMs = 1000;

Logger &log()
{
    return Logger::instance();
}

} // namespace

MCsKestrine::MCsKestrine(QObject *parent)
    : QObject(parent)
    , m_defaultPowerControl(std::make_unique<MCsPowerControl>())
    , m_powerControl(m_defaultPowerControl.get())
{
}

MCsKestrine::~MCsKestrine()
{
    stop();
}

void MCsKestrine::setPowerControl(MCsPowerControl *powerControl)
{
    m_powerControl = powerControl ? powerControl : m_defaultPowerControl.get();
}

void MCsKestrine::adoptIpcServer(MCsIPCServer *server)
{
    server->setParent(this);
    m_ipcServer = server;
}

bool MCsKestrine::initialize()
{
    const SystemConfig &config = SystemConfig::instance();
    log().info(kSource, QStringLiteral("Initializing daemon"));

    // The store's lock is held already (the bootstrap takes it before the
    // log), so no other service works on this store. The socket still comes
    // before the store: a service that cannot be reached would only change
    // the store (end the runs of the last process) and then give up.
    // Requests wait until the event loop runs.
    log().debug(kSource, QStringLiteral("Initializing IPC server at: %1").arg(config.ipcEndpoint));
    if (!m_ipcServer)
        m_ipcServer = new MCsNamedPipeServer(config.ipcEndpoint, this);
    if (!m_ipcServer->isListening() && !m_ipcServer->start()) {
        log().error(kDaemonSource, QStringLiteral("Failed to start IPC server"));
        emit error(QStringLiteral("Failed to start IPC server"));
        return false;
    }
    log().debug(kSource, QStringLiteral("IPC server started successfully"));

    log().debug(kSource, QStringLiteral("Initializing database at: %1").arg(config.databasePath));
    m_database = new MCsDatabaseManager(config.databasePath, this);
    if (!m_database->initialize()) {
        log().error(kDaemonSource, QStringLiteral("Failed to initialize database"));
        emit error(QStringLiteral("Failed to initialize database"));
        return false;
    }
    log().debug(kSource, QStringLiteral("Database initialized successfully"));
    // The database file itself is the store as much as its folder: deleted
    // (a store removed file by file, whose folder the log may keep in
    // place) or replaced, it is lost the same way.
    if (MCsStoreFolderGuard::heldFolder(QFileInfo(config.databasePath).absolutePath())) {
        QString reason;
        if (!MCsStoreFolderGuard::watchStoreFile(QFileInfo(config.databasePath).fileName(), &reason))
            log().warn(kDaemonSource, QStringLiteral("Failed to watch the database file %1: %2; a service on it would "
                                                     "not notice it being deleted or replaced")
                                          .arg(config.databasePath, reason));
    }

    log().debug(kSource, QStringLiteral("Loading task type schemas"));
    m_taskTypeLoader = std::make_unique<MCsTaskTypeLoader>();
    if (!m_taskTypeLoader->loadFromFile(taskTypesResourcePath()))
        log().warn(kDaemonSource, QStringLiteral("Failed to load task types: %1").arg(m_taskTypeLoader->lastError()));
    else
        log().debug(kSource, QStringLiteral("Loaded %1 task type schemas").arg(m_taskTypeLoader->allSchemas().size()));

    log().debug(kSource, QStringLiteral("Initializing task scheduler"));
    m_scheduler = new MCsTaskScheduler(m_database, this);
    log().debug(kSource, QStringLiteral("Initializing task executor"));
    m_executor = new MCsTaskExecutor(m_database, this);
    // A program's reports that reached the service before it ended decide
    // its run's end, whatever the service was busy with when it ended.
    m_runEndBarrier = new MCsRunEndBarrier(m_ipcServer, this);
    m_executor->setEndGate([barrier = m_runEndBarrier, executor = m_executor](const QString &runId,
                                                                              const std::function<void()> &proceed) {
        MCsProcessStamp program;
        qint64 startedAtMs = 0;
        if (!executor->programOf(runId, &program, &startedAtMs)) {
            proceed(); // no program of its own: nothing of it to wait for
            return;
        }
        barrier->hold(runId, program, startedAtMs, proceed);
    });
    log().debug(kSource, QStringLiteral("Initializing command handler"));
    m_commandHandler = new MCsCommandHandler(m_database, m_scheduler, m_executor, m_taskTypeLoader.get(), this);
    m_commandHandler->setConfigFilePath(m_configFilePath);

    log().debug(kSource, QStringLiteral("Connecting component signals"));
    connect(m_scheduler, &MCsTaskScheduler::taskTriggered, this, &MCsKestrine::onTaskTriggered);
    connect(m_scheduler, &MCsTaskScheduler::taskNotSchedulable, this, &MCsKestrine::onTaskNotSchedulable);
    connect(m_executor, &MCsTaskExecutor::taskRunFinished, this, &MCsKestrine::onTaskRunFinished);
    connect(m_executor, &MCsTaskExecutor::taskRunFailed, this, &MCsKestrine::onTaskRunFailed);
    connect(m_executor, &MCsTaskExecutor::queuedTaskDequeued, this, &MCsKestrine::onQueuedTaskDequeued);
    connect(m_commandHandler, &MCsCommandHandler::pauseTaskExecutionRequested, this,
            &MCsKestrine::onPauseTaskExecution);
    connect(m_commandHandler, &MCsCommandHandler::resumeTaskExecutionRequested, this,
            &MCsKestrine::onResumeTaskExecution);
    connect(m_ipcServer, &MCsIPCServer::commandReceived, this, &MCsKestrine::onCommandReceived);
    connect(m_ipcServer, &MCsIPCServer::clientDisconnected, this, &MCsKestrine::onClientDisconnected);
    // Unreachable for good: end with an error so the service manager starts
    // the service again (the unit restarts it on failure).
    connect(m_ipcServer, &MCsIPCServer::listenerLost, this, [this](const QString &reason) {
        log().error(kDaemonSource, reason);
        emit error(reason);
    });

    setupLogCleanup();
    m_zoneCheckTimer = new QTimer(this);
    connect(m_zoneCheckTimer, &QTimer::timeout, this, &MCsKestrine::followZoneChange);
    // The same beat looks whether the store's folder still stands at its
    // path (a folder above it may have moved); the watcher tells at once
    // when the folder itself goes.
    connect(m_zoneCheckTimer, &QTimer::timeout, this, &MCsKestrine::checkStoreFolder);
    m_zoneCheckTimer->start(kZoneCheckIntervalMs);
    if (MCsStoreFolderGuard::isArmed()) {
        m_storeFolderWatcher = new QFileSystemWatcher(this);
        m_storeFolderWatcher->addPath(MCsStoreFolderGuard::folderPath());
        connect(m_storeFolderWatcher, &QFileSystemWatcher::directoryChanged, this, &MCsKestrine::checkStoreFolder);
    }
    log().debug(kSource, QStringLiteral("Daemon initialization completed successfully"));
    return true;
}

void MCsKestrine::start()
{
    log().debug(kSource, QStringLiteral("Starting daemon"));
    if (!m_scheduler) {
        log().error(kSource, QStringLiteral("Cannot start: scheduler not initialized"));
        return;
    }
    if (m_executor) {
        // Before anything can start: the runs an earlier process left
        // unfinished would otherwise show as running for ever.
        const int ended = m_executor->endInterruptedRuns();
        if (ended > 0)
            log().warn(kSource, QStringLiteral("Ended %1 run(s) left unfinished by an earlier service process").arg(ended));
    }
    log().debug(kSource, QStringLiteral("Loading all enabled tasks"));
    m_scheduler->loadAllEnabledTasks();
    log().debug(kSource, QStringLiteral("Daemon started successfully"));
    emit started();
}

void MCsKestrine::stop()
{
    if (m_stopped)
        return;
    log().debug(kSource, QStringLiteral("Stopping daemon"));
    m_stopped = true;
    // Ends still waiting for their programs' reports are decided with what
    // has been served: nothing more will be.
    if (m_runEndBarrier)
        m_runEndBarrier->releaseAll();
    // The store went: every request a client sent and still waits for (held
    // behind a backup, or queued behind the request that was under way) gets
    // its own STORE_UNAVAILABLE before the connections close, rather than a
    // connection closed under it; a client that does not read holds the end
    // for the budget at most.
    if (m_storeFolderLost && m_ipcServer)
        m_ipcServer->answerWaitingRequests(kStoreLostReplyBudgetMs);
    stopAllRunningTasks();
    saveState();
    closeIpc();
    if (m_logCleanupTimer)
        m_logCleanupTimer->stop();
    log().debug(kSource, QStringLiteral("Daemon stopped successfully"));
    emit stopped();
}

void MCsKestrine::saveState()
{
    log().debug(kSource, QStringLiteral("Saving current state to database"));
    if (m_database)
        log().debug(kSource, QStringLiteral("State saved successfully"));
}

void MCsKestrine::closeIpc()
{
    log().debug(kSource, QStringLiteral("Closing IPC connections"));
    if (m_ipcServer) {
        m_ipcServer->stop();
        log().debug(kSource, QStringLiteral("IPC server stopped"));
    }
}

void MCsKestrine::onCommandReceived(MCsIPCServerConnection *connection, const QJsonObject &request)
{
    if (!m_commandHandler || !connection) {
        log().warn(kDaemonSource, QStringLiteral("m_commandHandler or connection not initialized!"));
        return;
    }
    const QString cmd = request.value(Key::kCmd).toString();
    const QString id = request.value(Key::kId).toString();
    const QString connectionId = connection->connectionId();
    log().debug(kDaemonSource, QStringLiteral("Received command: %1 (id=%2, conn=%3)").arg(cmd, id, connectionId));

    // Looked at before any command: one that reaches files by their path
    // would find another store there once the folder has gone.
    if (!checkStoreFolder()) {
        connection->sendResponse(storeUnavailableReply(id));
        m_runEndBarrier->served(connection, request);
        return;
    }

    // A backup or restore is under way (it handles events between its steps):
    // the request waits for its end, and the client's later ones behind it.
    if (m_commandHandler->mustWaitForDatabaseSwap(request)) {
        log().debug(kDaemonSource, QStringLiteral("Command %1 (id=%2) waits for the database backup or restore")
                                       .arg(cmd, id));
        connection->holdRequestInHand();
        return;
    }
    // Asked again for what would be refused anyway (other clients leave the
    // budget of unread replies too full for its last answer): refused at
    // once, without the work.
    if (connection->refuseIfReplyCannotFit()) {
        m_runEndBarrier->served(connection, request);
        return;
    }
    followZoneChange(); // a reply's times are in the zone chosen now
    QJsonObject reply = m_commandHandler->handleCommand(request);
    // A client that left before its registration was served keeps no type:
    // its disconnection, which frees types, has already been handled.
    if (cmd == Command::kClientRegister && reply.value(Key::kOk).toBool() && !connection->hasEnded()) {
        const QString clientType =
            request.value(Key::kPayload).toObject().value(Key::kClientType).toString();
        if (!clientType.isEmpty()) {
            if (m_commandHandler->registerClient(connectionId, clientType)) {
                log().debug(kSource, QStringLiteral("Client registered: %1 (type=%2)").arg(connectionId, clientType));
            } else {
                reply.insert(Key::kOk, false);
                reply.insert(Key::kError,
                             QJsonObject{{Key::kCode, ErrorCode::kClientTypeAlreadyConnected},
                                         {Key::kMessage,
                                          QStringLiteral("A client of type '%1' is already connected").arg(clientType)}});
                log().warn(kDaemonSource,
                           QStringLiteral("Client registration failed: type '%1' already connected").arg(clientType));
            }
        }
    }
    // The folder went while the command ran (a write, a backup or a
    // restore): whatever failed, failed for that reason, and the client is
    // told so rather than given SQLite's or the file system's view of it.
    if (!reply.value(Key::kOk).toBool() && !checkStoreFolder())
        reply = storeUnavailableReply(id);
    // The client may have left while the command ran (a backup or a restore
    // handles events): the connection is deleted only after this request
    // returns, so it is still there, and sendResponse drops the reply.
    connection->sendResponse(reply);
    m_runEndBarrier->served(connection, request);
    // What waited for a backup or restore is served now, after its reply.
    if (!m_commandHandler->isDatabaseSwapRunning())
        m_ipcServer->releaseHeldRequests();
}

void MCsKestrine::onClientDisconnected(MCsIPCServerConnection *connection)
{
    if (!connection)
        return;
    log().debug(kSource, QStringLiteral("Client disconnected: %1").arg(connection->connectionId()));
    if (m_commandHandler)
        m_commandHandler->unregisterClient(connection->connectionId());
}

QJsonObject MCsKestrine::storeUnavailableReply(const QString &id)
{
    return QJsonObject{
        {Key::kId, id},
        {Key::kOk, false},
        {Key::kError,
         QJsonObject{{Key::kCode, ErrorCode::kStoreUnavailable},
                     {Key::kMessage, QStringLiteral("The task store folder %1 no longer stands at its path (moved or "
                                                    "deleted); this service has stopped serving it and ends")
                                         .arg(MCsStoreFolderGuard::folderPath())}}}};
}

bool MCsKestrine::checkStoreFolder()
{
    if (m_storeFolderLost)
        return false;
    if (MCsStoreFolderGuard::inPlace())
        return true;
    m_storeFolderLost = true;
    if (m_storeFolderWatcher)
        m_storeFolderWatcher->removePaths(m_storeFolderWatcher->directories());
    // Its lock went with the folder: another service may make a new store at
    // the path, and whatever this one did there by path (a journal, a
    // restore's copies) would land in that store. Nothing of the store is
    // touched from here on (the file layer refuses it); the service ends so
    // that its unit starts it afresh on what stands at the path then.
    const QString message = QStringLiteral("The task store folder %1 no longer stands at its path (%2); this service "
                                           "stops serving the store and ends without touching what stands there now")
                                .arg(MCsStoreFolderGuard::folderPath(), MCsStoreFolderGuard::lostReason());
    log().error(kDaemonSource, message);
    emit error(message);
    return false;
}

void MCsKestrine::onTaskTriggered(const QString &taskId)
{
    log().debug(kSource, QStringLiteral("Task triggered: %1").arg(taskId));
    if (!checkStoreFolder())
        return;
    if (!m_database || !m_executor) {
        log().error(kSource, QStringLiteral("Cannot execute task: components not initialized"));
        return;
    }
    if (m_paused) {
        // The store is being backed up or replaced; the run starts right after.
        if (!m_deferredTriggers.contains(taskId))
            m_deferredTriggers.append(taskId);
        log().debug(kSource, QStringLiteral("Task %1 deferred until the database operation ends").arg(taskId));
        return;
    }
    const Task task = m_database->getTask(taskId);
    if (task.id.isEmpty()) {
        log().error(kDaemonSource, QStringLiteral("Task not found: %1").arg(taskId));
        return;
    }
    const QString runId = m_executor->executeTask(task);
    QString message;
    if (runId.isEmpty()) {
        // Put behind a live run of its type: not a failure; it is audited
        // when it leaves the queue.
        if (m_executor->isQueued(taskId)) {
            log().debug(kSource, QStringLiteral("Task %1 queued behind a running task of its type").arg(taskId));
            return;
        }
        message = QStringLiteral("Failed to execute task: %1").arg(taskId);
        log().error(kDaemonSource, message);
    } else {
        log().debug(kSource, QStringLiteral("Task execution started: task=%1, runId=%2").arg(taskId, runId));
    }
    if (m_commandHandler)
        m_commandHandler->recordAudit(QStringLiteral("task_run.started"), task.type, task.id, task.name,
                                      !runId.isEmpty(), message, QJsonObject{{QStringLiteral("runId"), runId}});
}

void MCsKestrine::onQueuedTaskDequeued(const QString &taskId, const QString &runId)
{
    // Audited as a trigger handed to the executor is, only later: a run, or
    // the failure to start one.
    if (!m_database || !m_commandHandler)
        return;
    const Task task = m_database->getTask(taskId);
    if (task.id.isEmpty())
        return;
    QString message;
    if (runId.isEmpty()) {
        message = QStringLiteral("Failed to execute task: %1").arg(taskId);
        log().error(kDaemonSource, message);
    }
    m_commandHandler->recordAudit(QStringLiteral("task_run.started"), task.type, taskId, task.name, !runId.isEmpty(),
                                  message, QJsonObject{{QStringLiteral("runId"), runId}, {QStringLiteral("queued"), true}});
}

void MCsKestrine::auditRunEnd(const QString &runId, bool finished, int exitCode, const QString &error,
                              const QString &message)
{
    if (!m_commandHandler || !m_database)
        return;
    TaskRun run = m_database->getTaskRun(runId);
    Task task;
    // A task deleted while its program ran took the run's record with it;
    // the audit trail outlives both and gets the run's end all the same.
    const bool taskDeleted = run.runId.isEmpty();
    if (taskDeleted) {
        if (!m_executor || !m_executor->endOfRunWithoutRecord(runId, &task, &run))
            return;
    } else {
        task = m_database->getTask(run.taskId);
        if (task.id.isEmpty())
            return;
    }
    if (finished) {
        // The program ended by itself, but the run's outcome is what was
        // stored: a failure it reported before exiting 0 makes the run
        // "failed" with the reported code, and readers must not call that a
        // success.
        const bool succeeded = run.status == QLatin1String("success");
        QJsonObject details{{QStringLiteral("runId"), runId},
                            {QStringLiteral("exitCode"), succeeded ? exitCode : run.exitCode},
                            {QStringLiteral("status"), run.status}};
        if (!run.errorMessage.isEmpty())
            details.insert(QStringLiteral("error"), run.errorMessage);
        m_commandHandler->recordAudit(QStringLiteral("task_run"), task.type, task.id, task.name, succeeded,
                                      run.errorMessage, details);
        // No after-run action (a shut-down, say) for a task that is gone.
        if (exitCode == 0 && !taskDeleted)
            handleActionAfterAutoStop(task, runId);
        return;
    }
    QString action = QStringLiteral("task_run.failed");
    if (run.status == QLatin1String("timeout"))
        action = QStringLiteral("task_run.timeout");
    else if (run.status == QLatin1String("cancelled"))
        action = QStringLiteral("task_run.cancelled");
    // The message is the composed line; the details carry the error itself
    // ("Timeout", "Cancelled by user", ...), which readers show on its own.
    m_commandHandler->recordAudit(action, task.type, task.id, task.name, false, message,
                                  QJsonObject{{QStringLiteral("runId"), runId},
                                              {QStringLiteral("error"), error},
                                              {QStringLiteral("exitCode"), run.exitCode}});
}

void MCsKestrine::onTaskRunFinished(const QString &runId, int exitCode)
{
    log().debug(kSource, QStringLiteral("Task run finished: runId=%1, exitCode=%2").arg(runId).arg(exitCode));
    auditRunEnd(runId, true, exitCode, QString(), QString());
}

void MCsKestrine::onTaskNotSchedulable(const QString &taskId, const QString &reason)
{
    // The task is listed as enabled but will not run: the audit trail says
    // why, where the manager's activity log shows it.
    if (!m_database || !m_commandHandler)
        return;
    const Task task = m_database->getTask(taskId);
    m_commandHandler->recordAudit(QStringLiteral("task.schedule_failed"), task.type, taskId, task.name, false,
                                  QStringLiteral("Task cannot be scheduled: %1").arg(reason),
                                  QJsonObject{{QStringLiteral("reason"), reason}});
}

void MCsKestrine::onTaskRunFailed(const QString &runId, const QString &errorText)
{
    const QString text = QStringLiteral("Task run failed: runId=%1, error=%2").arg(runId, errorText);
    log().error(kDaemonSource, text);
    auditRunEnd(runId, false, 0, errorText, text);
}

void MCsKestrine::handleActionAfterAutoStop(const Task &task, const QString &runId)
{
    const QJsonObject after = task.params.value(QLatin1String("actionAfterAutoStop")).toObject();
    const QString action = after.value(QLatin1String("action")).toString();
    if (action != QLatin1String("ShutdownComputer"))
        return; // "CloseProgram" is the program's own business
    log().debug(kSource, QStringLiteral("Task %1 (run %2) requests ShutdownComputer after completion").arg(task.id, runId));
    if (m_commandHandler)
        m_commandHandler->recordAudit(QStringLiteral("system.shutdown_requested"), task.type, task.id, task.name, true,
                                      QStringLiteral("ShutdownComputer triggered by actionAfterAutoStop"),
                                      QJsonObject{{QStringLiteral("runId"), runId},
                                                  {QStringLiteral("trigger"), QStringLiteral("actionAfterAutoStop")}});
    QTimer::singleShot(kShutdownDelayMs, this, &MCsKestrine::initiateComputerShutdown);
}

void MCsKestrine::initiateComputerShutdown()
{
    log().debug(kSource, QStringLiteral("Initiating computer shutdown..."));
    stopAllRunningTasks();
    saveState();
    log().debug(kSource, QStringLiteral("All data saved, proceeding with OS shutdown"));
    if (!requestSystemShutdown()) {
        // Nothing is going down, so the service keeps answering its clients.
        log().error(kSource, QStringLiteral("Failed to initiate system shutdown! The OS refused the request."));
        return;
    }
    closeIpc();
    log().debug(kSource, QStringLiteral("Shutdown command issued, exiting daemon"));
    QCoreApplication::quit();
}

bool MCsKestrine::requestSystemShutdown()
{
    QString reason;
    if (!m_powerControl->schedulePowerOff(kPowerOffCountdownSec, &reason)) {
        log().error(kSource, QStringLiteral("Power-off request failed: %1").arg(reason));
        return false;
    }
    log().debug(kSource, QStringLiteral("System shutdown initiated successfully (%1 second countdown)").arg(kPowerOffCountdownSec));
    return true;
}

void MCsKestrine::stopAllRunningTasks(const QString &reason, bool withRetryWaits)
{
    log().debug(kSource, QStringLiteral("Stopping all running tasks"));
    if (!m_executor)
        return;
    const QStringList ids = withRetryWaits ? m_executor->stoppableRunIds() : m_executor->runningRunIds();
    if (ids.isEmpty()) {
        log().debug(kSource, QStringLiteral("No running tasks to stop"));
        return;
    }
    log().debug(kSource, QStringLiteral("Found %1 running tasks").arg(ids.size()));
    // Every program gets its stop request at once and ends in its own time;
    // the event loop turns meanwhile, so clients are served while we wait.
    for (const QString &id : ids) {
        log().debug(kSource, QStringLiteral("Stopping task run: %1").arg(id));
        m_executor->cancelTaskRun(id, reason);
    }
    QElapsedTimer clock;
    clock.start();
    auto anyRunning = [this, &ids]() {
        for (const QString &id : ids) {
            if (m_executor->isRunRunning(id))
                return true;
        }
        return false;
    };
    // Not a nested QEventLoop: once the application is quitting (a SIGTERM
    // during a restore) its exec() returns at once, and the wait would spin
    // through its whole budget without handling a single event. Handling
    // events directly does not depend on the quit state; one timer, made
    // once, wakes the wait so the budget is looked at even when nothing
    // else happens.
    QTimer wake;
    wake.setInterval(kRunStopPollMs);
    wake.start();
    while (anyRunning() && clock.elapsed() < kStopBudgetMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    wake.stop();
    for (const QString &id : ids) {
        if (m_executor->isRunRunning(id))
            log().warn(kDaemonSource, QStringLiteral("Task run %1 did not exit gracefully, will be force terminated").arg(id));
        else
            log().debug(kSource, QStringLiteral("Task run %1 stopped successfully").arg(id));
    }
    if (anyRunning()) {
        log().warn(kSource, QStringLiteral("Shutdown timeout exceeded, force terminating remaining tasks"));
        m_executor->forceTerminateAll();
    }
    log().debug(kSource, QStringLiteral("All running tasks stopped"));
}

void MCsKestrine::onPauseTaskExecution(bool forRestore)
{
    log().debug(kSource, QStringLiteral("Pausing task execution for backup/restore operation"));
    m_paused = true;
    m_pausedForRestore = forRestore;
    // Nothing starts until the operation ends: due tasks wait in
    // m_deferredTriggers, queued ones in their type queue.
    if (m_executor)
        m_executor->setStartsHeld(true);
    m_tasksBeforePause.clear();
    m_runsStoppedForRestore.clear();
    if (!forRestore)
        return; // a backup copies the store while the running programs go on
    if (m_database) {
        for (const Task &t : m_database->getAllTasks(QString()))
            m_tasksBeforePause.append(t.id);
    }
    if (m_executor) {
        // The store is about to be replaced under the running programs.
        // A run waiting for its retry is stopped too: its program would
        // start again under the restored store, which may not hold it.
        m_runsStoppedForRestore = m_executor->stoppableRunIds();
        stopAllRunningTasks(QString::fromLatin1(kStoppedForRestore), true);
    }
}

void MCsKestrine::onResumeTaskExecution(bool storeReplaced)
{
    log().debug(kSource, QStringLiteral("Resuming task execution after backup/restore operation"));
    m_paused = false;
    if (m_pausedForRestore) {
        // The restored store may hold the stopped runs as they were when it
        // was copied: they end there the same way, so none stays "running".
        const QString reason = QString::fromLatin1(kStoppedForRestore);
        for (const QString &id : qAsConst(m_runsStoppedForRestore)) {
            if (m_executor && m_executor->recordStopInStore(id, reason))
                auditRunEnd(id, false, 0, reason,
                            QStringLiteral("Task run failed: runId=%1, error=%2").arg(id, reason));
        }
        // A backup taken while a program ran holds its run as running, and
        // no program of this service belongs to it now: it ends as a run
        // left by an earlier service process does at start-up, with its own
        // reason (reported and audited the same way).
        if (storeReplaced && m_executor) {
            const int ended = m_executor->endRestoredRuns();
            if (ended > 0)
                log().warn(kSource, QStringLiteral("Ended %1 run(s) the restored database held as unfinished").arg(ended));
        }
        if (m_scheduler) {
            // A restore may have replaced every task: drop the old triggers
            // before arming those of the store as it is now.
            for (const QString &id : qAsConst(m_tasksBeforePause))
                m_scheduler->removeTask(id);
            m_scheduler->loadAllEnabledTasks();
        }
    }
    m_pausedForRestore = false;
    m_tasksBeforePause.clear();
    m_runsStoppedForRestore.clear();
    if (m_executor)
        m_executor->setStartsHeld(false);
    const QStringList deferred = m_deferredTriggers;
    m_deferredTriggers.clear();
    for (const QString &id : deferred)
        onTaskTriggered(id);
}

void MCsKestrine::onSystemShutdown()
{
    log().debug(kSource, QStringLiteral("System shutdown detected, initiating graceful shutdown"));
    if (m_stopped)
        return;
    m_stopped = true;
    if (m_runEndBarrier)
        m_runEndBarrier->releaseAll();
    stopAllRunningTasks();
    saveState();
    closeIpc();
    log().debug(kSource, QStringLiteral("Graceful shutdown completed"));
}

void MCsKestrine::followZoneChange()
{
    if (MCsLocalZone::refresh())
        log().info(kSource, QStringLiteral("Local time zone changed; times are converted in the new zone"));
}

void MCsKestrine::setupLogCleanup()
{
    const QTime at = SystemConfig::instance().logCleanupTime;
    log().debug(kSource, QStringLiteral("Setting up log cleanup at %1").arg(at.toString(QStringLiteral("HH:mm:ss"))));
    m_logCleanupTimer = new QTimer(this);
    m_logCleanupTimer->setSingleShot(true);
    connect(m_logCleanupTimer, &QTimer::timeout, this, &MCsKestrine::onLogCleanupTimer);
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime next(now.date(), at);
    if (next <= now)
        next = next.addDays(1);
    const qint64 ms = now.msecsTo(next);
    log().debug(kSource, QStringLiteral("Next log cleanup scheduled at: %1 (in %2 ms)")
                             .arg(next.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                             .arg(ms));
    m_logCleanupTimer->start(static_cast<int>(qMin<qint64>(ms, kDayMs)));
}

void MCsKestrine::onLogCleanupTimer()
{
    log().debug(kSource, QStringLiteral("Log cleanup timer triggered"));
    runLogCleanup();
    m_logCleanupTimer->start(static_cast<int>(kDayMs));
    log().debug(kSource, QStringLiteral("Next log cleanup scheduled at: %1")
                             .arg(QDateTime::currentDateTime().addMSecs(kDayMs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
}

void MCsKestrine::runLogCleanup()
{
    if (!m_database) {
        log().warn(kSource, QStringLiteral("Cannot cleanup logs: database not initialized"));
        return;
    }
    if (!checkStoreFolder())
        return; // the archive may lie in the store folder, reached by path
    const SystemConfig &config = SystemConfig::instance();
    log().debug(kSource, QStringLiteral("Starting log cleanup (retention: %1 days, archive: %2)")
                             .arg(config.logRetentionDays)
                             .arg(config.autoArchiveLogs ? QStringLiteral("enabled") : QStringLiteral("disabled")));
    if (config.autoArchiveLogs && !config.logArchivePath.isEmpty()) {
        log().debug(kSource, QStringLiteral("Archiving logs to: %1").arg(config.logArchivePath));
        if (!m_database->archiveOldLogs(config.logRetentionDays, config.logArchivePath)) {
            log().error(kSource, QStringLiteral("Failed to archive logs, skipping cleanup"));
            return;
        }
    }
    if (m_database->cleanupOldLogs(config.logRetentionDays))
        log().debug(kSource, QStringLiteral("Task run log cleanup completed successfully"));
    else
        log().error(kSource, QStringLiteral("Task run log cleanup failed"));
    if (m_database->cleanupOldAuditLogs(config.logRetentionDays))
        log().debug(kSource, QStringLiteral("Audit log cleanup completed successfully"));
    else
        log().error(kSource, QStringLiteral("Audit log cleanup failed"));
}

} // namespace Scheduler
