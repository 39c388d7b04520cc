#pragma once

#include "scheduler/client/TaskInfo.h"
#include "scheduler/common/AuditLog.h"
#include "scheduler/manager/MCsServiceControl.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>

class QHeaderView;
class QLabel;
class QMenu;
class QProgressDialog;
class QTimer;
class QTreeWidgetItem;

namespace Ui {
class MCsMainWindow;
}

namespace Scheduler {

class MCsSchedulerClient;

// The manager's main window: connects to the scheduler service (starting it
// when needed), shows the groups of one task type, their tasks (with no group
// selected, the tasks of every type) and the service's activity log, and
// carries out the user's task and group actions.
// Interface thread only; nothing here may be called from another thread.
class MCsMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    enum ConnectionState : qint32 { Idle = 0, Connecting = 1, Connected = 2, Reconnecting = 3, Closing = 4 };

    static constexpr int kAutoConnectDelayMs = 100;
    static constexpr int kConnectAttempts = 3;
    static constexpr int kRetryDelayMs = 100;
    static constexpr int kServiceStartWaitMs = 1500;
    static constexpr int kReconnectAfterStartDelayMs = 500;
    static constexpr int kWatchdogIntervalMs = 3000;
    static constexpr int kStatusIntervalMs = 1000;
    static constexpr int kAuditIntervalMs = 100000;
    static constexpr int kAuditLimit = 100;
    static constexpr int kEmptyPromptDelayMs = 300;
    static constexpr int kRefreshAfterTriggerMs = 500;
    static constexpr int kStatusMessageMs = 10000;
    // The service answers a trigger only after it stored the run and started
    // the program; on a busy machine that outlasts the usual 2 s reply wait,
    // and a run that did start must not be reported as a failure.
    static constexpr int kTriggerReplyWaitMs = 10000;
    static const char *const kUngroupedId; // "ungrouped"
    static const char *const kLogSource;   // "MainWindow"

    MCsMainWindow(const QString &language, const QString &taskType, const QString &programName,
                  const QString &programPath, const QString &parameterText, QWidget *parent = nullptr);
    explicit MCsMainWindow(QWidget *parent = nullptr);
    ~MCsMainWindow() override;

    // Numbers shown in the interface take the loaded language's decimal
    // separator; a language whose separator is neither '.' nor ',' keeps the
    // C form (and Latin digits).
    static QLocale interfaceNumberLocale();

    ConnectionState state() const { return m_state; }
    MCsSchedulerClient *client() const { return m_client; }
    QString currentGroupId() const { return m_currentGroupId; }
    QMenu *groupMenu() const { return m_groupMenu; }
    QLabel *statusLabel() const { return m_statusLabel; }
    void setServiceControl(const MCsServiceControl &control) { m_service = control; }

    void enterConnectedState();
    void setConnectionStatus(bool connected);
    void disableAllActions();
    void showServiceErrorAndQuit(const QString &text);

    void refreshTaskTable();
    void updateGroupCounts();
    void updateTaskStatus();
    void loadTypeFilter();
    QTreeWidgetItem *findGroupItem(const QString &groupId) const;

    static QString mapLanguageCode(const QString &code);
    static QString formatNextRun(const QDateTime &nextRun, const QDateTime &now);
    static QString formatNextRun(const QDateTime &nextRun);
    static QString statusText(const QString &status);
    static QColor statusColor(const QString &status);
    static QString formatAuditEntry(const AuditLog &entry);

public slots:
    void autoConnectToDaemon();
    void onAutoConnectStep();
    void onConnectToDaemon();
    void onDisconnectFromDaemon();
    void onClientConnected();
    void onClientDisconnected();
    void onClientConnectionLost();
    void onClientReconnecting(int attempt, int maxAttempts);
    void onClientReconnected();
    void onClientReconnectFailed();
    void onClientError(const QString &message);
    void onCreateTask();
    void onEditTask();
    void onDeleteTask();
    void onToggleTaskEnabled();
    void onTriggerTask();
    void onRefreshTaskList();
    void onTaskSelectionChanged();
    void onViewTaskRuns();
    void onViewTaskLogs();
    void onFilterByType(const QString &type);
    void onExportLogs();
    void onUpdateTaskStatus();
    void onCreateGroup();
    void onEditGroup();
    void onDeleteGroup();
    void onGroupSelectionChanged();
    void onEnableAllTasksInGroup();
    void onDisableAllTasksInGroup();
    void onDeleteAllTasksInGroup();
    void onTriggerAllTasksInGroup();
    void onTaskDroppedOnGroup(const QString &taskId, const QString &groupId);
    void onTasksDroppedOnGroup(const QStringList &taskIds, const QString &groupId);
    void onGroupExpanded(const QModelIndex &index);
    void onGroupCollapsed(const QModelIndex &index);
    void onRefreshGroups();
    void checkEmptyTasksAndPrompt();
    void onRefreshAuditLog();
    void onAuditLogAutoRefresh();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initUi();
    void fitColumnTitles(QHeaderView *header);
    void loadLanguage(const QString &code);
    void connectSignals();
    void setupGroupMenu();
    void showConnectProgress(const QString &label);
    void closeConnectProgress();
    void showReconnectDialog();
    void closeReconnectDialog();
    bool isServiceRunning();
    bool isServiceInstalled();
    bool startService();
    void offerRetryWithoutServiceManager(const QString &reason);
    void onWatchdog();
    void refreshViews();
    void openTaskDialog(const QString &taskId, const QString &groupId);
    void openGroupDialog(const QString &groupId);
    void fillRow(int row, const TaskInfo &task);
    void setStatusCells(int row, const TaskInfo &task);
    void updateTaskCountLabel();
    // After a list request of the task table, the group tree or the activity
    // log: false when it failed, the reason then shown in the status line
    // (`failureText`) until that list succeeds again.
    bool listRefreshed(QString &failureText, const QString &format);
    // Shows the notice of a stale view (the first still stale), or clears the
    // status line when every view reads again.
    void showStaleNotice();
    // A failed action's message followed by the service's reason.
    QString withReason(const QString &text) const;
    QString typeDisplayName(const QString &type) const;
    QString groupNameOf(const QTreeWidgetItem *item) const;
    int selectedTaskRow() const;
    void logLine(int level, const QString &message) const;

    Ui::MCsMainWindow *m_ui = nullptr;
    MCsSchedulerClient *m_client = nullptr;
    QString m_language;
    bool m_emptyPromptScheduled = false;
    QString m_programName;
    QString m_programPath;
    ConnectionState m_state = Idle;
    bool m_firstShow = true;
    bool m_closing = false;
    qint32 m_step = 0;
    qint32 m_attempts = 0;
    QTimer *m_stepTimer = nullptr;
    QPointer<QProgressDialog> m_progressDialog;
    QPointer<QProgressDialog> m_reconnectDialog;
    QTimer *m_watchdogTimer = nullptr;
    QMenu *m_groupMenu = nullptr;
    QLabel *m_statusLabel = nullptr;
    QTimer *m_statusTimer = nullptr;
    QTimer *m_auditTimer = nullptr;
    QString m_currentGroupId;
    // The status line's text of the latest failed task list, group list or
    // audit trail, empty after a successful one.
    QString m_taskListFailureText;
    QString m_groupListFailureText;
    QString m_auditLogFailureText;
    QString m_parameterText;
    MCsServiceControl m_service;
};

} // namespace Scheduler
