/*
 * Runs the manager's main window: connects to the scheduler service through m_client, starting the
 * service if needed, then shows its tasks, groups and activity log. Connecting is a timer-driven
 * sequence in onAutoConnectStep, with m_state telling the handlers which events still matter; a
 * working connection ends in enterConnectedState, which enables the buttons, fills the views and
 * starts the timers. User actions send a request and then read the views again instead of editing
 * widgets themselves. The client keeps one last error, so listRefreshed or withReason has to
 * follow the request it judges before another is sent.
 */
#include "scheduler/manager/MCsMainWindow.h"

#include "scheduler/manager/MCsGroupDialog.h"
#include "scheduler/manager/MCsTaskDialog.h"

#include "scheduler/client/MCsSchedulerClient.h"
#include "scheduler/common/Logger.h"
#include "scheduler/manager/MCsGroupTreeWidget.h"
#include "scheduler/manager/MCsTaskTableWidget.h"
#include "scheduler/manager/MCsWindowPlacement.h"
#include "ui_MCsMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidgetItem>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QLibraryInfo>
#include <QVBoxLayout>

#include <algorithm>

namespace Scheduler {

// The id of the service's built-in group. Code compares this id and not the shown name, which is
// translated; the group can be selected, but not edited, deleted or given the context menu.
const char *const MCsMainWindow::kUngroupedId = "ungrouped";
const char *const MCsMainWindow::kLogSource = "MainWindow";

namespace {
// The type filter's first entry: every task type.
QString allTypesLabel()
{
    // A free function has no tr() of its own, so this text is looked up in the context "QObject"
    // and has to be translated there, not under the window's class.
    return QObject::tr("All Types");
}

// A path in the program's Qt resources; %1 takes the code from mapLanguageCode, so "de" gives
// ":/i18n/Tessaloom_de.qm".
const char *const kTranslationPattern = ":/i18n/Tessaloom_%1.qm";
// Codes compared with the client's lastErrorCode(). This one ends the connection attempts at once,
// while the next two only choose a clearer reason in listRefreshed.
const char *const kMultipleInstancesCode = "CLIENT_TYPE_ALREADY_CONNECTED";
const char *const kServiceBusyCode = "SERVICE_BUSY";
const char *const kTimeoutCode = "TIMEOUT";
const char *const kConnectedStyle = "color: green; font-weight: bold;";
const char *const kDisconnectedStyle = "color: red;";
// Alpha on a scale of 0 to 255: 30 is about 12 percent opaque, so a group's name stays readable on
// a background of its own colour.
constexpr int kGroupTintAlpha = 30;
constexpr int kRunIdShown = 8;
// Room beside a column title: the header section's padding and sort mark.
constexpr int kHeaderTitlePadding = 24;

// Positions in taskTable. They have to follow the column order of the form, since cells are
// written and read by these numbers.
enum TaskColumn { ColName = 0, ColType = 1, ColStatus = 2, ColNextRun = 3, ColLastRun = 4 };
// Roles on column 0 of a group item. The id is what requests are made with; the name role holds
// the shown name without its count, so that updateGroupCounts can rebuild "Name (3)" as "Name (4)"
// without taking the text apart.
constexpr int kGroupIdRole = Qt::UserRole;
constexpr int kGroupCountRole = Qt::UserRole + 1;
constexpr int kGroupNameRole = Qt::UserRole + 2;

// One translator for the process; it also serves the dialogs opened later.
QTranslator *processTranslator()
{
    // Made on the first call, which needs an existing qApp because the application object becomes
    // the owner.
    static QTranslator *translator = new QTranslator(qApp);
    return translator;
}

// Qt's own texts (the standard buttons: Yes/No, Save/Cancel) in the same
// language, from the translations the system's Qt ships.
QTranslator *qtTranslator()
{
    // A second object is needed because loading a file into a QTranslator discards what it held
    // before.
    static QTranslator *translator = new QTranslator(qApp);
    return translator;
}

// A schedule mode as the task dialog names it; an unknown mode as it is.
QString scheduleModeText(const QString &mode)
{
    // The table keeps the English texts, only marked for the translation tools, and the lookup
    // happens at each call. A static table of translated texts would stay in the language of the
    // first call. The context here and in translate() has to be the same.
    static const struct
    {
        const char *mode;
        const char *text;
    } kModes[] = {{"SpecifiedTime", QT_TRANSLATE_NOOP("Scheduler::MCsMainWindow", "Specified Time")},
                  {"EveryDay", QT_TRANSLATE_NOOP("Scheduler::MCsMainWindow", "Every Day")},
                  {"EveryWeek", QT_TRANSLATE_NOOP("Scheduler::MCsMainWindow", "Every Week")},
                  {"monitorApp", QT_TRANSLATE_NOOP("Scheduler::MCsMainWindow", "Monitor App")},
                  {"monitorFolder", QT_TRANSLATE_NOOP("Scheduler::MCsMainWindow", "Monitor Folder")}};
    for (const auto &m : kModes) {
        // The match is exact and case-sensitive, so "EveryDay" is translated while "everyday" is
        // returned unchanged.
        if (mode == QLatin1String(m.mode))
            return QCoreApplication::translate("Scheduler::MCsMainWindow", m.text);
    }
    return mode;
}

// Cuts at the first " (": "Backup (4)" gives "Backup", and a text without it comes back whole. A
// name containing " (" would be cut as well, so groupNameOf asks the stored name first.
QString textBeforeCount(const QString &text)
{
    const int cut = text.indexOf(QLatin1String(" ("));
    return cut < 0 ? text : text.left(cut);
}
} // namespace

// Builds the window without connecting; the first attempt waits for showEvent. The client is a
// child of the window and is therefore deleted with it, after the destructor's body has run.
MCsMainWindow::MCsMainWindow(const QString &language, const QString &taskType, const QString &programName,
                             const QString &programPath, const QString &parameterText, QWidget *parent)
    : QMainWindow(parent)
    , m_ui(new Ui::MCsMainWindow)
    , m_client(new MCsSchedulerClient(this))
    , m_language(language)
    , m_programName(programName)
    , m_programPath(programPath)
    , m_parameterText(parameterText)
{
    // Set before a connection can be tried. loadTypeFilter and openGroupDialog later read it back
    // to decide which task types this manager handles.
    m_client->setClientType(taskType);
    initUi();
    MCsWindowPlacement::keepOnScreen(this);
}

// Delegates with an empty language code, which mapLanguageCode turns into "en", and with no
// program details for the task dialog.
MCsMainWindow::MCsMainWindow(QWidget *parent)
    : MCsMainWindow(QString(), QStringLiteral("unknow"), QString(), QString(), QString(), parent)
{
}

MCsMainWindow::~MCsMainWindow()
{
    // The step and watchdog timers are created on first use, so they may still be null in a window
    // that never connected.
    for (QTimer *timer : {m_stepTimer, m_watchdogTimer, m_statusTimer})
        if (timer)
            timer->stop();
    m_client->disableAutoReconnect();
    // Signals are blocked before disconnecting, because the client's signals would otherwise run
    // slots on a window that is being torn down.
    m_client->blockSignals(true);
    if (m_client->isConnected())
        m_client->disconnectFromDaemon();
    closeConnectProgress();
    closeReconnectDialog();
    // Frees just the struct of pointers. The widgets it points to belong to the window and are
    // deleted by the base class afterwards.
    delete m_ui;
}

// The level has to be a LogLevel value; it is cast without a check.
void MCsMainWindow::logLine(int level, const QString &message) const
{
    Logger::instance().log(static_cast<LogLevel>(level), QLatin1String(kLogSource), message);
}

// ---------------------------------------------------------------- interface

void MCsMainWindow::initUi()
{
    // Comes before setupUi, which translates the form's texts once with the translators installed
    // at that moment. Loaded later, the language would leave the form in English.
    loadLanguage(m_language);
    m_ui->setupUi(this);
    setWindowTitle(tr("Vasko Task Scheduler") + QStringLiteral(" - ") + m_programName);
    // The entry carries no data, so currentData() converts to an empty string, which
    // refreshTaskTable takes as no filter.
    m_ui->typeFilterCombo->addItem(allTypesLabel());

    QHeaderView *header = m_ui->taskTable->horizontalHeader();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(ColName, QHeaderView::Stretch);
    fitColumnTitles(header);
    // Extra width is shared 1 to 3 between the two panes of the splitter; on the right, item 1 of
    // the layout gets three times the height share of item 2.
    m_ui->mainSplitter->setStretchFactor(0, 1);
    m_ui->mainSplitter->setStretchFactor(1, 3);
    m_ui->rightLayout->setStretch(1, 3);
    m_ui->rightLayout->setStretch(2, 1);

    m_statusLabel = new QLabel(tr("Disconnected"), this);
    m_statusLabel->setObjectName(QStringLiteral("connectionStatusLabel"));
    m_statusLabel->setStyleSheet(QLatin1String(kDisconnectedStyle));
    m_ui->statusBar->addPermanentWidget(m_statusLabel);

    setupGroupMenu();
    connectSignals();
    // Hidden, yet still in use: loadTypeFilter fills it, and refreshTaskTable and openGroupDialog
    // read its current entry. With the first entry current, nothing is filtered.
    m_ui->typeFilterCombo->hide();

    m_statusTimer = new QTimer(this);
    connect(m_statusTimer, &QTimer::timeout, this, &MCsMainWindow::onUpdateTaskStatus);
    // Runs from the start, connected or not; onUpdateTaskStatus returns early while there is no
    // connection.
    m_statusTimer->start(kStatusIntervalMs);
    // A passing message ("Task 'X' started.") ends with an empty status line;
    // a view that is still stale says so again.
    connect(m_ui->statusBar, &QStatusBar::messageChanged, this, [this](const QString &message) {
        // showStaleNotice may change the message and so emit this signal again. That ends by
        // itself: a notice is not empty, and an already empty line is not cleared a second time.
        if (message.isEmpty())
            showStaleNotice();
    });
    // The buttons stay off until enterConnectedState switches them on.
    disableAllActions();
    // Created here but started in enterConnectedState. closeEvent and onDisconnectFromDaemon stop
    // it without a null check, so it has to exist from the start.
    m_auditTimer = new QTimer(this);
    connect(m_auditTimer, &QTimer::timeout, this, &MCsMainWindow::onAuditLogAutoRefresh);
    m_ui->logView->show();
}

void MCsMainWindow::fitColumnTitles(QHeaderView *header)
{
    // The default width holds the English titles; longer translations
    // ("Nächste Ausführung") widen their column instead of being cut. The
    // titles are bold (style sheet), which the header's own font is not.
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Name and last run are left out because those two columns stretch. A column only grows: a
    // title 110 pixels wide needs 134, so a section of 100 becomes 134 while one of 150 keeps its
    // width.
    for (int c : {ColType, ColStatus, ColNextRun}) {
        const QTableWidgetItem *item = m_ui->taskTable->horizontalHeaderItem(c);
        if (item)
            header->resizeSection(c, std::max(header->sectionSize(c),
                                              metrics.horizontalAdvance(item->text()) + kHeaderTitlePadding));
    }
}

// Turns the program's short codes into the suffixes of the translation files. "cn" is simplified
// Chinese, "zh" traditional, and "pt" the Brazilian variant; an empty or unknown code gives "en".
QString MCsMainWindow::mapLanguageCode(const QString &code)
{
    static const QHash<QString, QString> map = {
        {"en", "en"}, {"ja", "ja"}, {"ko", "ko"}, {"de", "de"}, {"fr", "fr"}, {"es", "es"},
        {"it", "it"}, {"nl", "nl"}, {"ru", "ru"}, {"pl", "pl"}, {"ar", "ar"},
        {"cn", "zh_CN"}, {"zh", "zh_TW"}, {"zh_TW", "zh_TW"}, {"pt", "pt_BR"}};
    return map.value(code, QStringLiteral("en"));
}

// Installs the translations and the layout direction for the whole application, not just for this
// window. Texts already set on widgets are not translated again by this call.
void MCsMainWindow::loadLanguage(const QString &code)
{
    logLine(int(LogLevel::INFO), QStringLiteral("Language shortcut: %1").arg(code));
    const QString mapped = mapLanguageCode(code);
    logLine(int(LogLevel::INFO), QStringLiteral("Mapped Qt language: %1").arg(mapped));
    const QString path = QString::fromLatin1(kTranslationPattern).arg(mapped);
    QTranslator *translator = processTranslator();
    // Both translators come out before anything is loaded, so a failed load leaves the English
    // source texts and not the previous language.
    QCoreApplication::removeTranslator(translator);
    QTranslator *qt = qtTranslator();
    QCoreApplication::removeTranslator(qt);
    if (translator->load(path)) {
        // Qt's texts only beside our own, so that a language we have no texts
        // for does not get foreign buttons in an English window; installed
        // first, so that ours are looked up before them.
        const QString qtDir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // Qt's own source texts are English, so that language needs no file. If Qt's file is
        // missing, the program's own translation is still installed below.
        if (mapped != QLatin1String("en") && qt->load(QStringLiteral("qtbase_") + mapped, qtDir))
            QCoreApplication::installTranslator(qt);
        QCoreApplication::installTranslator(translator);
        logLine(int(LogLevel::INFO), QStringLiteral("Loaded translation: %1").arg(path));
    } else {
        logLine(int(LogLevel::WARN), QStringLiteral("Failed to load translation: %1").arg(path));
    }
    // The direction follows the mapped code and not the success of the load. It is set in both
    // branches because it is application-wide and would otherwise keep an earlier value.
    if (mapped.startsWith(QLatin1String("ar"))) {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        logLine(int(LogLevel::INFO), QStringLiteral("LayoutDirection set to RightToLeft"));
    } else {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        logLine(int(LogLevel::INFO), QStringLiteral("LayoutDirection set to LeftToRight"));
    }
}

// Called once by initUi, after setupUi has created the widgets. A second call would make each of
// these slots run twice per signal.
void MCsMainWindow::connectSignals()
{
    connect(m_ui->createButton, &QPushButton::clicked, this, &MCsMainWindow::onCreateTask);
    connect(m_ui->editButton, &QPushButton::clicked, this, &MCsMainWindow::onEditTask);
    connect(m_ui->deleteButton, &QPushButton::clicked, this, &MCsMainWindow::onDeleteTask);
    connect(m_ui->triggerButton, &QPushButton::clicked, this, &MCsMainWindow::onTriggerTask);
    connect(m_ui->refreshButton, &QPushButton::clicked, this, &MCsMainWindow::onRefreshTaskList);
    connect(m_ui->taskTable, &QTableWidget::itemSelectionChanged, this, &MCsMainWindow::onTaskSelectionChanged);
    connect(m_ui->refreshGroupButton, &QPushButton::clicked, this, &MCsMainWindow::onRefreshGroups);
    connect(m_ui->createGroupButton, &QPushButton::clicked, this, &MCsMainWindow::onCreateGroup);
    connect(m_ui->editGroupButton, &QPushButton::clicked, this, &MCsMainWindow::onEditGroup);
    connect(m_ui->deleteGroupButton, &QPushButton::clicked, this, &MCsMainWindow::onDeleteGroup);
    connect(m_ui->groupTree, &QTreeWidget::itemSelectionChanged, this, &MCsMainWindow::onGroupSelectionChanged);
    // The tree reports a drop without moving anything; the slot sends the move to the service and
    // reads the views again.
    connect(m_ui->groupTree, &MCsGroupTreeWidget::taskDropped, this, &MCsMainWindow::onTasksDroppedOnGroup);
    connect(m_client, &MCsSchedulerClient::connected, this, &MCsMainWindow::onClientConnected);
    connect(m_client, &MCsSchedulerClient::disconnected, this, &MCsMainWindow::onClientDisconnected);
    connect(m_client, &MCsSchedulerClient::connectionLost, this, &MCsMainWindow::onClientConnectionLost);
    connect(m_client, &MCsSchedulerClient::reconnecting, this, &MCsMainWindow::onClientReconnecting);
    connect(m_client, &MCsSchedulerClient::reconnected, this, &MCsMainWindow::onClientReconnected);
    connect(m_client, &MCsSchedulerClient::error, this, &MCsMainWindow::onClientError);
    connect(m_client, &MCsSchedulerClient::reconnectFailed, this, &MCsMainWindow::onClientReconnectFailed);
    connect(m_ui->refreshLogButton, &QPushButton::clicked, this, &MCsMainWindow::onRefreshAuditLog);
}

// Builds the context menu of the group tree. Its actions work on m_currentGroupId, the selected
// group, and are not told which item the menu was opened over.
void MCsMainWindow::setupGroupMenu()
{
    m_groupMenu = new QMenu(this);
    m_groupMenu->setObjectName(QStringLiteral("groupMenu"));
    connect(m_groupMenu->addAction(tr("Enable All Tasks")), &QAction::triggered, this,
            &MCsMainWindow::onEnableAllTasksInGroup);
    connect(m_groupMenu->addAction(tr("Disable All Tasks")), &QAction::triggered, this,
            &MCsMainWindow::onDisableAllTasksInGroup);
    m_groupMenu->addSeparator();
    connect(m_groupMenu->addAction(tr("Trigger All Tasks")), &QAction::triggered, this,
            &MCsMainWindow::onTriggerAllTasksInGroup);
    m_groupMenu->addSeparator();
    connect(m_groupMenu->addAction(tr("Delete All Tasks")), &QAction::triggered, this,
            &MCsMainWindow::onDeleteAllTasksInGroup);
    // The signal is emitted only while the tree's context menu policy is Qt::CustomContextMenu, so
    // that setting has to stay in place.
    connect(m_ui->groupTree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QTreeWidgetItem *item = m_ui->groupTree->itemAt(pos);
        // No menu opens over empty space or the built-in group. An item view gives the position in
        // viewport coordinates, which is why itemAt takes it as it is and the viewport, not the
        // tree, maps it to the screen.
        if (item && item->data(0, kGroupIdRole).toString() != QLatin1String(kUngroupedId))
            m_groupMenu->exec(m_ui->groupTree->viewport()->mapToGlobal(pos));
    });
}

// Switches off the controls that need the service. The log's refresh button is not among them;
// pressed without a connection, it makes onRefreshAuditLog show a warning.
void MCsMainWindow::disableAllActions()
{
    // The element type is spelled out because the list mixes buttons and a combo box, from which
    // no common type would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_ui->createButton, m_ui->editButton, m_ui->deleteButton, m_ui->triggerButton, m_ui->refreshButton,
             m_ui->typeFilterCombo, m_ui->createGroupButton, m_ui->editGroupButton, m_ui->deleteGroupButton,
             m_ui->refreshGroupButton})
        w->setEnabled(false);
}

// ---------------------------------------------------------------- connection

void MCsMainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window can be shown several times, for instance after being hidden; the automatic
    // connection belongs to the first show. The delay lets the event loop draw the window before
    // the attempt begins.
    if (m_firstShow) {
        m_firstShow = false;
        QTimer::singleShot(kAutoConnectDelayMs, this, &MCsMainWindow::autoConnectToDaemon);
    }
}

void MCsMainWindow::closeEvent(QCloseEvent *event)
{
    m_auditTimer->stop();
    // The flags are set before the dialogs go away: onAutoConnectStep and
    // offerRetryWithoutServiceManager test them after waiting, and would otherwise carry on
    // connecting for a closed window.
    m_closing = true;
    m_state = Closing;
    if (m_stepTimer)
        m_stepTimer->stop();
    m_client->disableAutoReconnect();
    // From here on the client's signals are ignored; nothing in this class unblocks them again.
    // The connection itself is ended by the destructor.
    m_client->blockSignals(true);
    closeConnectProgress();
    closeReconnectDialog();
    QMainWindow::closeEvent(event);
}

// Starts the connection sequence at step 0 with a fresh count of attempts. It is used for the
// first show, for Retry and for a connection asked for by hand.
void MCsMainWindow::autoConnectToDaemon()
{
    // Closing is final here. A caller that wants a new attempt from the Connected state has to set
    // another state first, as onConnectToDaemon does.
    if (m_state == Connected || m_state == Closing)
        return;
    if (m_client->isConnected()) {
        enterConnectedState();
        return;
    }
    // The client's own reconnecting stays off while this sequence runs, so that the two do not try
    // side by side; enterConnectedState turns it on.
    m_client->disableAutoReconnect();
    m_state = Connecting;
    m_closing = false;
    m_step = 0;
    m_attempts = 0;
    showConnectProgress(tr("Connecting to scheduler service..."));
    // One single-shot timer serves the whole sequence. Each step arms it for the next one, so a
    // step that returns without starting it ends the sequence.
    if (!m_stepTimer) {
        m_stepTimer = new QTimer(this);
        m_stepTimer->setSingleShot(true);
        connect(m_stepTimer, &QTimer::timeout, this, &MCsMainWindow::onAutoConnectStep);
    }
    // Zero delay: the first attempt runs from the event loop, after this call has returned to its
    // caller.
    m_stepTimer->start(0);
}

// Shows the progress dialog, or puts a new label on the one already open. Its Cancel button is not
// connected to a slot: onAutoConnectStep asks wasCanceled(), so a click takes effect when the next
// step begins.
void MCsMainWindow::showConnectProgress(const QString &label)
{
    if (m_progressDialog) {
        m_progressDialog->setLabelText(label);
        m_progressDialog->show();
        return;
    }
    // A range of 0 to 0 gives a busy indicator without a percentage, since the length of the wait
    // is unknown.
    auto *dialog = new QProgressDialog(label, tr("Cancel"), 0, 0, this);
    dialog->setObjectName(QStringLiteral("connectProgressDialog"));
    dialog->setWindowModality(Qt::ApplicationModal);
    // Without this, Qt would hold the dialog back for its default minimum duration. Automatic
    // closing and resetting are off so that closeConnectProgress decides when it ends.
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setWindowTitle(tr("Connecting"));
    m_progressDialog = dialog;
    dialog->show();
}

void MCsMainWindow::closeConnectProgress()
{
    if (!m_progressDialog)
        return;
    // Closing a QProgressDialog also marks it as cancelled, so a closed one must not be reused:
    // the pointer is cleared and the next attempt builds a new dialog. deleteLater is used because
    // the call may come while the dialog is still handling an event.
    m_progressDialog->close();
    m_progressDialog->deleteLater();
    m_progressDialog = nullptr;
}

void MCsMainWindow::showReconnectDialog()
{
    // One dialog per lost connection; a second report leaves the open one and its attempt count
    // alone.
    if (m_reconnectDialog)
        return;
    // The null button text and the later setCancelButton(nullptr) leave no Cancel button. The
    // dialog is taken down when the client reports success or failure, or when the window closes.
    auto *dialog = new QProgressDialog(tr("Connection lost. Reconnecting to scheduler service..."), QString(), 0, 0, this);
    dialog->setObjectName(QStringLiteral("reconnectDialog"));
    dialog->setWindowTitle(tr("Connection Lost"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setCancelButton(nullptr);
    m_reconnectDialog = dialog;
    dialog->show();
}

void MCsMainWindow::closeReconnectDialog()
{
    if (!m_reconnectDialog)
        return;
    m_reconnectDialog->close();
    m_reconnectDialog->deleteLater();
    m_reconnectDialog = nullptr;
}

// One step of the connection sequence per timer shot. Step 0 tries to connect kConnectAttempts
// times, step 1 starts the service, and step 2 tries again as many times. The step only moves
// forward; starting over is left to autoConnectToDaemon. Every path either arms m_stepTimer,
// enters the connected state, or ends in a message or in quitting.
void MCsMainWindow::onAutoConnectStep()
{
    // The window may have been closed between arming the timer and this shot.
    if (m_closing || m_state == Closing) {
        closeConnectProgress();
        return;
    }
    // Cancelling the connection closes the application. The quit is posted to the event loop, so
    // this function finishes its clean-up first.
    if (m_progressDialog && m_progressDialog->wasCanceled()) {
        m_closing = true;
        m_state = Closing;
        m_client->disableAutoReconnect();
        if (m_client->isConnected())
            m_client->disconnectFromDaemon();
        closeConnectProgress();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    switch (m_step) {
    case 0: {
        ++m_attempts;
        if (m_progressDialog)
            m_progressDialog->setLabelText(
                tr("Connecting to scheduler service (attempt %1 of %2)...").arg(m_attempts).arg(kConnectAttempts));
        if (m_client->connectToDaemon()) {
            enterConnectedState();
            return;
        }
        if (m_state != Connecting)
            return; // closed or failed while the attempt waited
        // Another manager holds the place at the service, so trying again would not help: the
        // sequence ends here, without using up the attempts.
        if (m_client->lastErrorCode() == QLatin1String(kMultipleInstancesCode)) {
            showServiceErrorAndQuit(tr("Unable to connect to the scheduler service because multiple manager instances "
                                       "are running. Please close the other scheduler managers first."));
            return;
        }
        logLine(int(LogLevel::ERROR), tr("connected to deamon failed! (attempt %1 of %2) reason = ")
                                              .arg(m_attempts)
                                              .arg(kConnectAttempts)
                                          + m_client->lastErrorMessage());
        // With a limit of 3, the third failure sets step 1 and the timer below brings it on after
        // the usual retry delay. The count starts again from zero for step 2.
        if (m_attempts >= kConnectAttempts) {
            m_step = 1;
            m_attempts = 0;
            logLine(int(LogLevel::WARN), tr("[WARN] Initial connection failed, attempting to start service..."));
        }
        m_stepTimer->start(kRetryDelayMs);
        return;
    }
    case 1: {
        // startService is called only when the service is not running. A service that runs but
        // refused the attempts of step 0 goes straight on to the wait and step 2.
        if (!isServiceRunning() && !startService()) {
            if (m_state != Connecting)
                return;
            QString reason;
            // Three cases need three answers: without a service manager the user can still start
            // the service by hand and retry, whereas a service that is installed but fails, or is
            // not installed, ends the application.
            if (!m_service.isManagerAvailable(&reason)) {
                offerRetryWithoutServiceManager(reason);
                return;
            }
            if (isServiceInstalled())
                showServiceErrorAndQuit(tr("Scheduler service is installed but failed to start.\n\n"
                                           "Please check system logs or reinstall the service."));
            else
                showServiceErrorAndQuit(tr("Scheduler service is not installed.\n\n"
                                           "Please reinstall the service and restart the application."));
            return;
        }
        // The service gets kServiceStartWaitMs before the first attempt, since a started process
        // may not accept connections yet.
        m_step = 2;
        m_attempts = 0;
        if (m_progressDialog)
            m_progressDialog->setLabelText(tr("Waiting for service to start..."));
        m_stepTimer->start(kServiceStartWaitMs);
        return;
    }
    case 2: {
        ++m_attempts;
        if (m_progressDialog)
            m_progressDialog->setLabelText(
                tr("Reconnecting to scheduler service (attempt %1 of %2)...").arg(m_attempts).arg(kConnectAttempts));
        if (m_client->connectToDaemon()) {
            enterConnectedState();
            return;
        }
        // The state is checked again because the window may have been closed, or the attempt ended
        // elsewhere, while connectToDaemon was waiting.
        if (m_state != Connecting)
            return;
        // The last failed attempt arms no timer, so the message and the quit that follows it are
        // the end of the sequence.
        if (m_attempts < kConnectAttempts)
            m_stepTimer->start(kReconnectAfterStartDelayMs);
        else
            showServiceErrorAndQuit(tr("Unable to connect to scheduler service after multiple attempts.\n\n"
                                       "Please ensure the service is running correctly and try again."));
        return;
    }
    default:
        return;
    }
}

bool MCsMainWindow::isServiceRunning()
{
    return m_service.isRunning();
}

bool MCsMainWindow::isServiceInstalled()
{
    return m_service.isInstalled();
}

// Logs a failure with the unit's name and the reason, and leaves it to onAutoConnectStep to choose
// what the user is told.
bool MCsMainWindow::startService()
{
    const bool started = m_service.start();
    if (!started)
        logLine(int(LogLevel::WARN), QStringLiteral("Starting %1 failed: %2").arg(m_service.unitName(), m_service.lastError()));
    return started;
}

// Without a user service manager nothing can start the service for us, but the
// user may start it by hand: say so and let them try again instead of quitting.
void MCsMainWindow::offerRetryWithoutServiceManager(const QString &reason)
{
    if (m_stepTimer)
        m_stepTimer->stop();
    // The modal progress dialog has to go first, or it would stand in the way of the question. The
    // state is Idle while the box is open, since no attempt is running.
    closeConnectProgress();
    m_state = Idle;
    // Both values go into one arg() call, which replaces them in a single pass; a "%2" inside the
    // reason text is therefore left as it is.
    QMessageBox box(QMessageBox::Critical, tr("Service Error"),
                    tr("The scheduler service is not running and cannot be started: no service manager is "
                       "available for this user.\n%1\n\nStart the scheduler service (%2) and "
                       "press Retry, or close the application.")
                        .arg(reason, MCsServiceControl::consoleCommand()),
                    QMessageBox::Retry | QMessageBox::Close, this);
    box.setObjectName(QStringLiteral("noServiceManagerBox"));
    const int answer = box.exec();
    // exec() runs its own event loop, so the window may have been closed before an answer came;
    // then neither a retry nor another quit is due.
    if (m_closing || m_state == Closing)
        return;
    if (answer == QMessageBox::Retry) {
        autoConnectToDaemon();
        return;
    }
    // Reached with Close, and also when the box is dismissed without choosing a button.
    m_state = Closing;
    m_closing = true;
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// Shows a final message and ends the application once the user has dismissed it.
void MCsMainWindow::showServiceErrorAndQuit(const QString &text)
{
    // Set before the box opens, because events still arrive while it is shown: with this state
    // onAutoConnectStep, the watchdog and the handler for a lost connection do nothing more.
    m_state = Closing;
    m_closing = true;
    if (m_stepTimer)
        m_stepTimer->stop();
    closeConnectProgress();
    QMessageBox::critical(this, tr("Service Error"), text);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// The common end of a first connection, a retry and a reconnection. It sets the controls, reads
// everything from the service again and restarts the timers, so nothing shown from before an
// interruption is relied on.
void MCsMainWindow::enterConnectedState()
{
    m_state = Connected;
    if (m_stepTimer)
        m_stepTimer->stop();
    closeConnectProgress();
    m_statusLabel->setText(tr("Connected"));
    m_statusLabel->setStyleSheet(QLatin1String(kConnectedStyle));
    // From now on the client itself tries to restore a lost connection and reports through
    // reconnecting, reconnected and reconnectFailed.
    m_client->setAutoReconnect(true);

    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->createButton, m_ui->refreshButton, m_ui->typeFilterCombo,
                                                       m_ui->createGroupButton, m_ui->refreshGroupButton})
        w->setEnabled(true);
    // These act on a selected task or group, so they stay off until a selection handler enables
    // them.
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->editButton, m_ui->deleteButton, m_ui->triggerButton,
                                                       m_ui->editGroupButton, m_ui->deleteGroupButton})
        w->setEnabled(false);

    // Comes before the table is read: it refills the combo box, whose current entry decides what
    // refreshTaskTable asks for.
    loadTypeFilter();
    // Asked again because the connection may have dropped during the request above;
    // onRefreshAuditLog would then open a warning box.
    if (m_client->isConnected()) {
        refreshTaskTable();
        updateGroupCounts();
        onRefreshAuditLog();
    }
    onRefreshGroups();

    if (!m_watchdogTimer) {
        m_watchdogTimer = new QTimer(this);
        connect(m_watchdogTimer, &QTimer::timeout, this, &MCsMainWindow::onWatchdog);
    }
    m_watchdogTimer->start(kWatchdogIntervalMs);
    // The question about an empty task list is scheduled once per window and is not repeated after
    // each reconnection.
    if (!m_emptyPromptScheduled) {
        m_emptyPromptScheduled = true;
        QTimer::singleShot(kEmptyPromptDelayMs, this, &MCsMainWindow::checkEmptyTasksAndPrompt);
    }
    m_auditTimer->start(kAuditIntervalMs);
}

// Catches a connection that went away without the client's connectionLost signal. The handler it
// calls stops this timer, and enterConnectedState starts it again.
void MCsMainWindow::onWatchdog()
{
    if (m_state == Connected && !m_client->isConnected())
        onClientConnectionLost();
}

void MCsMainWindow::setConnectionStatus(bool connected)
{
    m_statusLabel->setText(connected ? tr("Connected") : tr("Disconnected"));
    m_statusLabel->setStyleSheet(QLatin1String(connected ? kConnectedStyle : kDisconnectedStyle));
}

void MCsMainWindow::onConnectToDaemon()
{
    if (m_client->isConnected())
        return;
    // Without this a state left at Connected, or at Closing, would make autoConnectToDaemon return
    // at once.
    m_state = Idle;
    autoConnectToDaemon();
}

void MCsMainWindow::onDisconnectFromDaemon()
{
    if (!m_client->isConnected())
        return;
    // The state leaves Connected and the watchdog stops before the link is cut, so the watchdog
    // does not take a wanted disconnection for a lost one.
    m_state = Idle;
    if (m_watchdogTimer)
        m_watchdogTimer->stop();
    m_client->disableAutoReconnect();
    m_client->disconnectFromDaemon();
    m_auditTimer->stop();
    disableAllActions();
    setConnectionStatus(false);
    m_ui->taskTable->setRowCount(0);
    // Clearing a tree with a selected group emits a selection change, which empties
    // m_currentGroupId. The table refresh that follows from it returns early, as the client is
    // disconnected by now.
    m_ui->groupTree->clear();
}

void MCsMainWindow::onClientConnected()
{
    // The code that made the connection may already have entered this state; the test avoids
    // filling the views a second time.
    if (m_state != Connected)
        enterConnectedState();
}

void MCsMainWindow::onClientDisconnected()
{
    // Changes the status label and nothing else. Disabling the controls and the reconnect dialog
    // belong to onClientConnectionLost.
    if (m_state != Closing)
        setConnectionStatus(false);
}

void MCsMainWindow::onClientConnectionLost()
{
    // The client's signal and the watchdog can both report the same loss, and the second one is
    // dropped here. While connecting, the step sequence deals with its own failures.
    if (m_state == Reconnecting || m_state == Connecting || m_state == Closing)
        return;
    m_state = Reconnecting;
    logLine(int(LogLevel::WARN), tr("[WARN] Connection lost, attempting to reconnect..."));
    setConnectionStatus(false);
    disableAllActions();
    if (m_watchdogTimer)
        m_watchdogTimer->stop();
    // The window only waits from here: the attempts are made by the client, and
    // onClientReconnected or onClientReconnectFailed takes the dialog down.
    showReconnectDialog();
}

void MCsMainWindow::onClientReconnecting(int attempt, int maxAttempts)
{
    logLine(int(LogLevel::INFO), tr("[INFO] Reconnection attempt %1 of %2...").arg(attempt).arg(maxAttempts));
    m_statusLabel->setText(tr("Reconnecting (%1/%2)...").arg(attempt).arg(maxAttempts));
    // The status label is updated in any case; the dialog may already be closed when a late
    // attempt is reported.
    if (m_reconnectDialog)
        m_reconnectDialog->setLabelText(
            tr("Connection lost. Reconnecting...\nAttempt %1 of %2").arg(attempt).arg(maxAttempts));
}

void MCsMainWindow::onClientReconnected()
{
    closeReconnectDialog();
    // Goes through the full set-up again, because tasks and groups may have changed during the
    // interruption.
    enterConnectedState();
}

void MCsMainWindow::onClientReconnectFailed()
{
    closeReconnectDialog();
    showServiceErrorAndQuit(tr("Connection to scheduler service was lost and could not be restored.\n\n"
                               "The application will now close."));
}

// Nothing is done with the signal; the code that sent a request reads the client's last error
// itself.
void MCsMainWindow::onClientError(const QString &)
{
}

// ---------------------------------------------------------------- views

QString MCsMainWindow::formatNextRun(const QDateTime &nextRun, const QDateTime &now)
{
    // Formats the time left with the two largest units and drops the rest. 59 seconds give "59s
    // left", 3599 give "59m 59s left", 3661 give "1h 1m left" and 90000 give "1d 1h left". An
    // invalid time means that no run is planned. The current time is a parameter, so the result
    // depends on the arguments alone.
    if (!nextRun.isValid())
        return tr("Not scheduled");
    const qint64 s = now.secsTo(nextRun);
    // A run due at this very second still counts as "0s left"; a negative difference is overdue.
    if (s < 0)
        return tr("Overdue");
    if (s < 60)
        return tr("%1s left").arg(s);
    if (s < 3600)
        return tr("%1m %2s left").arg(s / 60).arg(s % 60);
    if (s < 86400)
        return tr("%1h %2m left").arg(s / 3600).arg((s % 3600) / 60);
    return tr("%1d %2h left").arg(s / 86400).arg((s % 86400) / 3600);
}

QString MCsMainWindow::formatNextRun(const QDateTime &nextRun)
{
    return formatNextRun(nextRun, QDateTime::currentDateTime());
}

QString MCsMainWindow::statusText(const QString &status)
{
    // The part before " - " decides, in any letter case: "failed - exit code 3" is shown as a
    // translated "Failed" without the detail. An unknown status is returned whole, with its detail
    // and its original spelling.
    const int cut = status.indexOf(QLatin1String(" - "));
    const QString head = (cut < 0 ? status : status.left(cut)).toLower();
    if (head == QLatin1String("success"))
        return tr("Success");
    if (head == QLatin1String("failed"))
        return tr("Failed");
    if (head == QLatin1String("timeout"))
        return tr("Timeout");
    if (head == QLatin1String("running"))
        return tr("Running");
    if (head == QLatin1String("pending"))
        return tr("Pending");
    if (head == QLatin1String("disabled"))
        return tr("Disabled");
    return status;
}

// Looks at the start of the raw status and not at the translated text, so "failed - exit code 3"
// is red in each language. Running is orange; an unknown or empty status is grey.
QColor MCsMainWindow::statusColor(const QString &status)
{
    if (status.startsWith(QLatin1String("success")))
        return QColor(Qt::darkGreen);
    if (status.startsWith(QLatin1String("failed")) || status.startsWith(QLatin1String("timeout")))
        return QColor(Qt::red);
    if (status.startsWith(QLatin1String("running")))
        return QColor(255, 165, 0);
    return QColor(Qt::gray);
}

QString MCsMainWindow::typeDisplayName(const QString &type) const
{
    // The same short, translated name the task dialog's type list shows.
    return MCsTaskDialog::displayNameForType(type);
}

// Writes the cells that change with time. Both a full refresh and the timer's tick use it; name
// and type are not touched, so a tick does not show a renamed task.
void MCsMainWindow::setStatusCells(int row, const TaskInfo &task)
{
    QTableWidget *table = m_ui->taskTable;
    auto cell = [table, row](int column) {
        QTableWidgetItem *item = table->item(row, column);
        // An existing item is reused and only its text changes; a new one is made for a row that
        // has just been added. The table takes ownership of it.
        if (!item) {
            item = new QTableWidgetItem;
            table->setItem(row, column, item);
        }
        return item;
    };
    QTableWidgetItem *status = cell(ColStatus);
    // This column tells whether the task is switched on; how its last run ended is in ColLastRun.
    // onToggleTaskEnabled reads this text back, so both places have to use the same wording.
    status->setText(task.enabled ? tr("Enabled") : tr("Disabled"));
    status->setForeground(task.enabled ? QColor(Qt::darkGreen) : QColor(Qt::gray));
    cell(ColNextRun)->setText(formatNextRun(task.nextRunAt));
    QTableWidgetItem *last = cell(ColLastRun);
    last->setForeground(statusColor(task.lastRunStatus));
    last->setText(statusText(task.lastRunStatus));
    // The tooltip repeats the text for a column too narrow to show it whole.
    last->setToolTip(statusText(task.lastRunStatus));
}

void MCsMainWindow::fillRow(int row, const TaskInfo &task)
{
    auto *name = new QTableWidgetItem(task.name);
    // The name cell carries the task's id. The edit, delete, trigger and toggle actions and the
    // timer's tick find their task through it, so a row has to have it.
    name->setData(Qt::UserRole, task.id);
    m_ui->taskTable->setItem(row, ColName, name);
    m_ui->taskTable->setItem(row, ColType, new QTableWidgetItem(typeDisplayName(task.type)));
    setStatusCells(row, task);
}

// Reads the table anew, from the selected group or, without one, from the type filter. Its callers
// depend on it leaving the rows alone when the request fails.
void MCsMainWindow::refreshTaskTable()
{
    if (!m_client->isConnected())
        return;
    const QString filterType = m_ui->typeFilterCombo->currentData().toString();
    QList<TaskInfo> tasks;
    if (m_currentGroupId.isEmpty()) {
        // Without a group the table lists the tasks of every type, also in a
        // manager of one type: an ungrouped task of another type is in no
        // group this manager shows, and would otherwise be listed nowhere.
        tasks = m_client->listTasksByType(filterType.isEmpty() ? QString::fromLatin1(MCsSchedulerClient::kAllTypes)
                                                               : filterType);
    } else {
        tasks = m_client->listTasksByGroup(m_currentGroupId);
        // The group request takes no type, so the filter is applied to its result here.
        if (!filterType.isEmpty()) {
            QList<TaskInfo> kept;
            for (const TaskInfo &t : tasks)
                if (t.type == filterType)
                    kept.append(t);
            tasks = kept;
        }
    }
    // A list that failed says nothing about the tasks: the rows stay.
    if (!listRefreshed(m_taskListFailureText, tr("Task list not refreshed: %1")))
        return;
    // Extra rows are removed and missing ones added, then each row is overwritten by its position.
    // That works only while the table's own sorting is off, since sorting would move rows during
    // the filling.
    m_ui->taskTable->setRowCount(tasks.size());
    for (int row = 0; row < tasks.size(); ++row)
        fillRow(row, tasks.at(row));
    // A type name ("Purlwave") is short and must be read whole: its
    // column widens to it rather than eliding it, and never narrows below
    // its title.
    QHeaderView *header = m_ui->taskTable->horizontalHeader();
    const QAbstractItemView *view = m_ui->taskTable; // QTableView hides the hint it overrides
    header->resizeSection(ColType, std::max(header->sectionSize(ColType), view->sizeHintForColumn(ColType)));
    updateTaskCountLabel();
}

// A list the service did not give says nothing about what the view shows: the
// view keeps it and the status line says why (`failureText`, shown in
// `format`) until a read of the same list succeeds. The status line holds one
// notice: the latest failure's; when that view comes back while another one is
// still stale, that view's reason takes its place. A passing message may stand
// in front of a notice that has been shown; the notice comes back after it.
bool MCsMainWindow::listRefreshed(QString &failureText, const QString &format)
{
    // Has to be called directly after the list request, because it judges that request by the
    // client's last error. Returns true if the view may be filled with the result; an empty code
    // means success, even when the list itself is empty.
    const QString code = m_client->lastErrorCode();
    if (code.isEmpty()) {
        if (failureText.isEmpty())
            return true;
        // Compared before the text is cleared. If this notice was on the status line, it gives way
        // to another stale view's reason or to an empty line; a different message is left in
        // place.
        const bool shown = statusBar()->currentMessage() == failureText;
        failureText.clear();
        if (shown)
            showStaleNotice();
        return true;
    }
    // Another client's backup or restore holds the service for a while; the
    // next refresh (the timer, or the user) brings the views back.
    QString reason = m_client->lastErrorMessage();
    if (code == QLatin1String(kServiceBusyCode))
        reason = tr("the service is busy with a database backup or restore");
    else if (code == QLatin1String(kTimeoutCode))
        reason = tr("the service did not answer in time");
    // Taken before failureText changes below, because the line may be showing this view's old
    // text, which would then be mistaken for a passing message.
    const QString current = statusBar()->currentMessage();
    // A view going stale is news and takes the status line; a view that
    // stays stale leaves a passing message in front of its notice.
    const bool passingMessage = !current.isEmpty() && current != m_taskListFailureText
                                && current != m_groupListFailureText && current != m_auditLogFailureText;
    // Example: the task list fails while "Task 'X' started." is shown; the first failure replaces
    // that message. Had the list been stale already, the message would stay, only the stored text
    // would be renewed, and the status bar's handler would show it afterwards.
    const bool wasStale = !failureText.isEmpty();
    failureText = format.arg(reason);
    if (!wasStale || !passingMessage)
        statusBar()->showMessage(failureText);
    return false;
}

void MCsMainWindow::showStaleNotice()
{
    // Looks at the task list, then the groups, then the activity log, and shows the first reason
    // it finds.
    for (const QString *stale : {&m_taskListFailureText, &m_groupListFailureText, &m_auditLogFailureText}) {
        if (!stale->isEmpty()) {
            // Showing the same text again would only emit another messageChanged.
            if (statusBar()->currentMessage() != *stale)
                statusBar()->showMessage(*stale);
            return;
        }
    }
    // No view is stale, so a notice left over is removed. Clearing emits messageChanged with an
    // empty text, which leads back here once and then stops at this test.
    if (!statusBar()->currentMessage().isEmpty())
        statusBar()->clearMessage();
}

QString MCsMainWindow::withReason(const QString &text) const
{
    // The service's answer ("DATABASE_ERROR: Failed to read the task store:
    // ...") tells the user what went wrong and what to mend.
    const QString reason = m_client->lastErrorMessage();
    // The reason is that of the client's latest request, so the text has to be built before a
    // further request is sent.
    return reason.isEmpty() ? text : text + QStringLiteral("\n\n") + reason;
}

// The stored name is preferred because it may contain brackets itself: "Daily (old)" shown as
// "Daily (old) (4)" stays intact. The shown text is cut only for an item without one.
QString MCsMainWindow::groupNameOf(const QTreeWidgetItem *item) const
{
    const QString name = item->data(0, kGroupNameRole).toString();
    return name.isEmpty() ? textBeforeCount(item->text(0)) : name;
}

void MCsMainWindow::updateTaskCountLabel()
{
    // Counts the rows shown, so after filtering it can be lower than the number beside the group's
    // name.
    QString text = tr("Tasks: %1").arg(m_ui->taskTable->rowCount());
    if (!m_currentGroupId.isEmpty() && m_ui->groupTree->currentItem())
        text += tr(" (in %1)").arg(groupNameOf(m_ui->groupTree->currentItem()));
    m_ui->taskCountLabel->setText(text);
}

// Asks the service for each group separately, going down through the children, and changes the
// text in place. Unlike onRefreshGroups it keeps the selection and the expanded branches.
void MCsMainWindow::updateGroupCounts()
{
    if (!m_client->isConnected())
        return;
    // A named std::function is needed because the lambda calls itself for the children.
    std::function<void(QTreeWidgetItem *)> visit = [&](QTreeWidgetItem *item) {
        const int count = m_client->countTasksInGroup(item->data(0, kGroupIdRole).toString());
        // A count that failed keeps the one shown.
        if (m_client->lastErrorCode().isEmpty()) {
            // Name and count are replaced in one pass, so a group name containing "%2" is shown as
            // it is.
            item->setText(0, tr("%1 (%2)").arg(groupNameOf(item), QString::number(count)));
            item->setData(0, kGroupCountRole, count);
        }
        for (int i = 0; i < item->childCount(); ++i)
            visit(item->child(i));
    };
    for (int i = 0; i < m_ui->groupTree->topLevelItemCount(); ++i)
        visit(m_ui->groupTree->topLevelItem(i));
}

void MCsMainWindow::updateTaskStatus()
{
    QTableWidget *table = m_ui->taskTable;
    // An empty table has nothing to update, so the request is saved; newly created tasks appear
    // with a full refresh.
    if (table->rowCount() == 0)
        return;
    // Maps task ids to rows. It is built for each tick because a refresh may have changed the
    // order of the rows since the last one.
    QHash<QString, int> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        if (const QTableWidgetItem *item = table->item(row, ColName))
            rows.insert(item->data(Qt::UserRole).toString(), row);
    // Cells without an id would share the empty key; they are taken out so that no task is matched
    // to them.
    rows.remove(QString());
    if (rows.isEmpty())
        return;
    // Only the tasks of the manager's own type: the rows of other types keep
    // the cells of the last full refresh.
    const QList<TaskInfo> tasks = m_client->listTasks();
    if (!listRefreshed(m_taskListFailureText, tr("Task list not refreshed: %1")))
        return;
    for (const TaskInfo &task : tasks) {
        // A task without a row is skipped; adding rows is left to refreshTaskTable.
        const auto it = rows.constFind(task.id);
        if (it != rows.constEnd() && *it < table->rowCount())
            setStatusCells(*it, task);
    }
}

void MCsMainWindow::onUpdateTaskStatus()
{
    // A tick without a connection does nothing, so the rows stay visible while the client is
    // reconnecting.
    if (!m_client->isConnected())
        return;
    // A table whose last list failed may lack rows or show gone ones: the
    // tick reads it whole until that works again.
    if (!m_taskListFailureText.isEmpty())
        refreshTaskTable();
    else
        updateTaskStatus();
}

void MCsMainWindow::loadTypeFilter()
{
    QComboBox *combo = m_ui->typeFilterCombo;
    // Emptying and refilling the box makes its first entry current, so a chosen filter falls back
    // to "All Types" after each connection.
    combo->clear();
    combo->addItem(allTypesLabel());
    const QList<TaskTypeSchema> types = m_client->listTaskTypes();
    for (const TaskTypeSchema &type : types) {
        // A manager of one type is offered that type alone. The entry shows the type's name and
        // carries its id as data, which is what refreshTaskTable compares.
        if (m_client->isAllTypesClient() || type.type == m_client->clientType())
            combo->addItem(type.name, type.type);
    }
}

void MCsMainWindow::onRefreshGroups()
{
    if (!m_client->isConnected())
        return;
    MCsGroupTreeWidget *tree = m_ui->groupTree;
    QList<TaskGroupInfo> groups = m_client->listGroups();
    if (!listRefreshed(m_groupListFailureText, tr("Group list not refreshed: %1")))
        return;
    // Reached only after a successful read. If a group was selected, clearing emits a selection
    // change: onGroupSelectionChanged empties m_currentGroupId and the table lists tasks without a
    // group again.
    tree->clear();
    // A manager for every type joins groups of the same name into one entry: "Nightly" with 3
    // tasks and "Nightly" with 2 are shown as "Nightly (5)". The entry keeps the id, colour and
    // parent of the first one, and the map leaves the groups sorted by name.
    if (m_client->isAllTypesClient()) {
        QMap<QString, TaskGroupInfo> merged;
        for (const TaskGroupInfo &g : groups) {
            auto it = merged.find(g.name);
            if (it == merged.end()) {
                merged.insert(g.name, g);
            } else {
                it->taskCount += g.taskCount;
                it->enabledTaskCount += g.enabledTaskCount;
            }
        }
        groups = merged.values();
    }
    // Two passes: the items are all created first and placed afterwards, because a child may stand
    // before its parent in the list.
    QHash<QString, QTreeWidgetItem *> items;
    QList<QTreeWidgetItem *> ordered;
    for (const TaskGroupInfo &g : groups) {
        auto *item = new QTreeWidgetItem;
        // The service names its built-in group in English; the user sees it
        // in the interface language.
        const QString shownName = g.id == QLatin1String(kUngroupedId) ? tr("Ungrouped") : g.name;
        item->setText(0, tr("%1 (%2)").arg(shownName, QString::number(g.taskCount)));
        item->setData(0, kGroupIdRole, g.id);
        item->setData(0, kGroupCountRole, g.taskCount);
        // The translated name is stored, so the later count updates and messages use the name the
        // user sees.
        item->setData(0, kGroupNameRole, shownName);
        const QColor colour(g.color);
        // An empty or unreadable colour leaves the item in the view's normal colours.
        if (!g.color.isEmpty() && colour.isValid()) {
            item->setForeground(0, colour);
            QColor tint = colour;
            tint.setAlpha(kGroupTintAlpha);
            item->setBackground(0, tint);
        }
        items.insert(g.id, item);
        ordered.append(item);
    }
    for (int i = 0; i < groups.size(); ++i) {
        // A parent id that matches no listed group gives null, and the group is then shown at the
        // top level. The same holds for a group that names itself as its parent.
        QTreeWidgetItem *parent = groups.at(i).parentId.isEmpty() ? nullptr : items.value(groups.at(i).parentId);
        if (parent && parent != ordered.at(i))
            parent->addChild(ordered.at(i));
        else
            tree->addTopLevelItem(ordered.at(i));
    }
    tree->expandAll();
}

// Searches the branches depth first and returns null if the group is not in the tree.
QTreeWidgetItem *MCsMainWindow::findGroupItem(const QString &groupId) const
{
    std::function<QTreeWidgetItem *(QTreeWidgetItem *)> search = [&](QTreeWidgetItem *item) -> QTreeWidgetItem * {
        if (item->data(0, kGroupIdRole).toString() == groupId)
            return item;
        for (int i = 0; i < item->childCount(); ++i)
            if (QTreeWidgetItem *found = search(item->child(i)))
                return found;
        return nullptr;
    };
    for (int i = 0; i < m_ui->groupTree->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *found = search(m_ui->groupTree->topLevelItem(i)))
            return found;
    return nullptr;
}

void MCsMainWindow::onGroupSelectionChanged()
{
    const QList<QTreeWidgetItem *> selected = m_ui->groupTree->selectedItems();
    if (!selected.isEmpty()) {
        // The selection sets which tasks the table lists and which group the context menu acts on.
        // The built-in group can be listed too, but its edit and delete buttons stay off.
        m_currentGroupId = selected.first()->data(0, kGroupIdRole).toString();
        const bool editable = m_currentGroupId != QLatin1String(kUngroupedId);
        m_ui->editGroupButton->setEnabled(editable);
        m_ui->deleteGroupButton->setEnabled(editable);
    } else {
        // An empty id means that no group is chosen, which makes refreshTaskTable list by type.
        m_currentGroupId.clear();
        m_ui->editGroupButton->setEnabled(false);
        m_ui->deleteGroupButton->setEnabled(false);
    }
    refreshTaskTable();
}

void MCsMainWindow::onTaskSelectionChanged()
{
    // The three buttons need a selected row; their slots check again and show a hint if there is
    // none.
    const bool any = !m_ui->taskTable->selectedItems().isEmpty();
    m_ui->editButton->setEnabled(any);
    m_ui->deleteButton->setEnabled(any);
    m_ui->triggerButton->setEnabled(any);
}

// Rereads the tasks, the group counts and the log, but does not rebuild the tree, so the selected
// group stays selected. Changes to the groups themselves need onRefreshGroups as well.
void MCsMainWindow::refreshViews()
{
    if (!m_client->isConnected())
        return;
    refreshTaskTable();
    updateGroupCounts();
    onRefreshAuditLog();
}

void MCsMainWindow::onRefreshTaskList()
{
    refreshViews();
}

void MCsMainWindow::onFilterByType(const QString &)
{
    refreshTaskTable();
}

// ---------------------------------------------------------------- task actions

int MCsMainWindow::selectedTaskRow() const
{
    // Returns -1 without a selection. If several cells are selected, the row of the first reported
    // one is used, so the single-task actions handle one task.
    const QList<QTableWidgetItem *> selected = m_ui->taskTable->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

void MCsMainWindow::onCreateTask()
{
    QString groupId;
    if (QTreeWidgetItem *item = m_ui->groupTree->currentItem()) {
        groupId = item->data(0, kGroupIdRole).toString();
        // An empty group id stands for no group, so a new task made while the built-in group is
        // current is passed on without one.
        if (groupId == QLatin1String(kUngroupedId))
            groupId.clear();
    }
    openTaskDialog(QString(), groupId);
}

void MCsMainWindow::onEditTask()
{
    const int row = selectedTaskRow();
    if (row < 0) {
        QMessageBox::warning(this, tr("No Selection"), tr("Please select a task to edit."));
        return;
    }
    openTaskDialog(m_ui->taskTable->item(row, ColName)->data(Qt::UserRole).toString(), QString());
}

void MCsMainWindow::onDeleteTask()
{
    const int row = selectedTaskRow();
    if (row < 0) {
        QMessageBox::warning(this, tr("No Selection"), tr("Please select a task to delete."));
        return;
    }
    const QTableWidgetItem *item = m_ui->taskTable->item(row, ColName);
    // The id is copied before the question opens: the box lets timers run, and a refresh in the
    // meantime would replace the table's items.
    const QString id = item->data(Qt::UserRole).toString();
    if (QMessageBox::question(this, tr("Confirm Delete"), tr("Are you sure you want to delete task '%1'?").arg(item->text()),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (m_client->deleteTask(id))
        onRefreshTaskList();
    else
        QMessageBox::critical(this, tr("Delete Error"), withReason(tr("Failed to delete task.")));
}

void MCsMainWindow::onTriggerTask()
{
    const int row = selectedTaskRow();
    if (row < 0) {
        QMessageBox::warning(this, tr("No Selection"), tr("Please select a task to trigger."));
        return;
    }
    const QTableWidgetItem *item = m_ui->taskTable->item(row, ColName);
    // Copied before the request, as the table may be filled again before the name is used in a
    // message.
    const QString name = item->text();
    // The service queues a run when its type is busy and answers with an empty
    // run id and "queued": that is a success the user should hear about.
    const QJsonObject reply = m_client->sendRequest(QStringLiteral("task.trigger"),
                                                    {{QStringLiteral("taskId"), item->data(Qt::UserRole).toString()}},
                                                    kTriggerReplyWaitMs);
    // A reply without "ok", an empty one for instance, counts as a failure too.
    if (!reply.value(QLatin1String("ok")).toBool()) {
        QMessageBox::critical(this, tr("Trigger Error"), withReason(tr("Failed to trigger task.")));
        return;
    }
    const QJsonObject data = reply.value(QLatin1String("data")).toObject();
    if (data.value(QLatin1String("queued")).toBool())
        statusBar()->showMessage(
            tr("Task '%1' is queued: it runs when the running task of its type has ended.").arg(name), kStatusMessageMs);
    else
        statusBar()->showMessage(tr("Task '%1' started.").arg(name), kStatusMessageMs);
    // The refresh is delayed to give the service time to record the run; read at once, the table
    // could still show the state before it.
    QTimer::singleShot(kRefreshAfterTriggerMs, this, &MCsMainWindow::onRefreshTaskList);
}

void MCsMainWindow::onToggleTaskEnabled()
{
    const int row = selectedTaskRow();
    if (row < 0)
        return;
    const QString id = m_ui->taskTable->item(row, ColName)->data(Qt::UserRole).toString();
    const QTableWidgetItem *status = m_ui->taskTable->item(row, ColStatus);
    // The present state is taken from the cell's translated text, as setStatusCells wrote it. A
    // missing cell counts as switched off, so the task is then enabled.
    const bool enabled = status && status->text() == tr("Enabled");
    const bool ok = enabled ? m_client->disableTask(id) : m_client->enableTask(id);
    if (ok) {
        refreshViews();
        return;
    }
    // The service refuses, for one, to switch on a task that could not run.
    QMessageBox::critical(this, tr("Toggle Error"), withReason(tr("Failed to toggle task status.")));
}

// An empty task id opens the dialog for a new task, an existing id for editing; the group id is
// given only for a new one.
void MCsMainWindow::openTaskDialog(const QString &taskId, const QString &groupId)
{
    auto *dialog = new MCsTaskDialog(m_client, taskId, m_programName, m_programPath, m_parameterText, groupId, this);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    dialog->deleteLater();
    // The dialog may stay open for long, so the connection is checked again before the views are
    // read.
    if (accepted && m_client->isConnected())
        refreshViews();
}

void MCsMainWindow::onViewTaskRuns()
{
    QMessageBox::information(this, tr("Task Runs"), tr("Task runs view not yet implemented."));
}

void MCsMainWindow::onViewTaskLogs()
{
    QMessageBox::information(this, tr("Task Logs"), tr("Task logs view not yet implemented."));
}

void MCsMainWindow::onExportLogs()
{
    QMessageBox::information(this, tr("Export Logs"), tr("Log export not yet implemented."));
}

// ---------------------------------------------------------------- group actions

void MCsMainWindow::onCreateGroup()
{
    openGroupDialog(QString());
}

void MCsMainWindow::onEditGroup()
{
    const QList<QTreeWidgetItem *> selected = m_ui->groupTree->selectedItems();
    if (selected.isEmpty()) {
        QMessageBox::warning(this, tr("No Selection"), tr("Please select a group to edit."));
        return;
    }
    const QString id = selected.first()->data(0, kGroupIdRole).toString();
    // The button is already off for this group; the check here keeps the rule even if the slot is
    // reached another way.
    if (id == QLatin1String(kUngroupedId)) {
        QMessageBox::warning(this, tr("Cannot Edit"), tr("The 'Ungrouped' group cannot be edited."));
        return;
    }
    openGroupDialog(id);
}

void MCsMainWindow::onDeleteGroup()
{
    const QList<QTreeWidgetItem *> selected = m_ui->groupTree->selectedItems();
    if (selected.isEmpty()) {
        QMessageBox::warning(this, tr("No Selection"), tr("Please select a group to delete."));
        return;
    }
    const QString id = selected.first()->data(0, kGroupIdRole).toString();
    if (id == QLatin1String(kUngroupedId)) {
        QMessageBox::warning(this, tr("Cannot Delete"), tr("The 'Ungrouped' group cannot be deleted."));
        return;
    }
    if (QMessageBox::question(this, tr("Confirm Delete"),
                              tr("Are you sure you want to delete group '%1'?\nTasks in this group will be moved to "
                                 "'Ungrouped'.")
                                  .arg(selected.first()->text(0)),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (m_client->deleteGroup(id, false)) {
        // The groups are read first: rebuilding the tree drops the selection of the deleted group,
        // so the task refresh after it no longer asks for that group's id.
        onRefreshGroups();
        onRefreshTaskList();
    } else {
        QMessageBox::critical(this, tr("Delete Error"), withReason(tr("Failed to delete group.")));
    }
}

void MCsMainWindow::openGroupDialog(const QString &groupId)
{
    // A new group belongs to one task type. A manager for every type has none of its own and takes
    // it from the filter, so "All Types", whose data is empty, is not enough. Editing an existing
    // group skips this check.
    if (groupId.isEmpty() && m_client->isAllTypesClient()
        && m_ui->typeFilterCombo->currentData().toString().isEmpty()) {
        QMessageBox::warning(this, tr("Select Type"),
                             tr("Please select a specific task type from the filter before creating a group."));
        return;
    }
    QString taskType = m_client->clientType();
    if (m_client->isAllTypesClient())
        taskType = m_ui->typeFilterCombo->currentData().toString();
    // For an existing group the type is passed empty, as it was settled when the group was
    // created.
    auto *dialog = new MCsGroupDialog(m_client, groupId, groupId.isEmpty() ? taskType : QString(), this);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    dialog->deleteLater();
    if (accepted && m_client->isConnected()) {
        onRefreshGroups();
        onRefreshTaskList();
    }
}

void MCsMainWindow::onEnableAllTasksInGroup()
{
    // An empty id means that no group is selected. The menu slots return silently then, so a
    // request is not sent without a target.
    if (m_currentGroupId.isEmpty())
        return;
    if (m_client->enableAllTasksInGroup(m_currentGroupId))
        refreshViews();
    else
        QMessageBox::critical(this, tr("Error"), withReason(tr("Failed to enable all tasks in group.")));
}

void MCsMainWindow::onDisableAllTasksInGroup()
{
    if (m_currentGroupId.isEmpty())
        return;
    if (m_client->disableAllTasksInGroup(m_currentGroupId))
        refreshViews();
    else
        QMessageBox::critical(this, tr("Error"), withReason(tr("Failed to disable all tasks in group.")));
}

void MCsMainWindow::onTriggerAllTasksInGroup()
{
    if (m_currentGroupId.isEmpty())
        return;
    // The refresh is delayed as after a single trigger, so that the started runs can show up in
    // it.
    if (m_client->triggerAllTasksInGroup(m_currentGroupId))
        QTimer::singleShot(kRefreshAfterTriggerMs, this, &MCsMainWindow::onRefreshTaskList);
    else
        QMessageBox::critical(this, tr("Error"), withReason(tr("Failed to trigger all tasks in group.")));
}

void MCsMainWindow::onDeleteAllTasksInGroup()
{
    if (m_currentGroupId.isEmpty())
        return;
    if (QMessageBox::question(this, tr("Confirm Delete"), tr("Are you sure you want to delete all tasks in this group?"),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The group itself remains; the refresh brings its count and the table up to date.
    if (m_client->deleteAllTasksInGroup(m_currentGroupId))
        onRefreshTaskList();
    else
        QMessageBox::critical(this, tr("Error"), withReason(tr("Failed to delete all tasks in group.")));
}

void MCsMainWindow::onTasksDroppedOnGroup(const QStringList &taskIds, const QString &groupId)
{
    if (taskIds.isEmpty())
        return;
    // The id serves as a stand-by name for the error message if the group is no longer in the
    // tree.
    QString name = groupId;
    if (const QTreeWidgetItem *item = findGroupItem(groupId))
        name = groupNameOf(item);
    // One task is moved with the single request, several go to the service in one batch request.
    // In both cases the widgets change only through the refresh at the end.
    if (taskIds.size() == 1) {
        if (!m_client->moveTaskToGroup(taskIds.first(), groupId)) {
            QMessageBox::critical(this, tr("Error"), withReason(tr("Failed to move task to group '%1'.").arg(name)));
            return;
        }
    } else if (!m_client->batchMoveTasksToGroup(taskIds, groupId)) {
        QMessageBox::critical(
            this, tr("Error"),
            withReason(tr("Failed to move %n task(s) to group '%1'.", nullptr, int(taskIds.size())).arg(name)));
        return;
    }
    refreshViews();
}

void MCsMainWindow::onTaskDroppedOnGroup(const QString &taskId, const QString &groupId)
{
    if (m_client->moveTaskToGroup(taskId, groupId))
        refreshViews();
    else
        QMessageBox::critical(this, tr("Error"), withReason(tr("Failed to move task to group.")));
}

void MCsMainWindow::onGroupExpanded(const QModelIndex &)
{
}

void MCsMainWindow::onGroupCollapsed(const QModelIndex &)
{
}

void MCsMainWindow::checkEmptyTasksAndPrompt()
{
    // One question at a time: a notice still open over the window (about the
    // parameter file, say) is answered first, and the question follows it.
    const QList<QMessageBox *> boxes = findChildren<QMessageBox *>();
    // Closed boxes can still be children of the window until they are deleted, so only visible
    // ones count.
    for (QMessageBox *box : boxes) {
        if (!box->isVisible())
            continue;
        // Queued, so the check runs after the closing box has finished its own work. Unique, so
        // that two checks waiting on the same box lead to one question. The check then starts from
        // the beginning and may wait for another box.
        connect(box, &QDialog::finished, this, &MCsMainWindow::checkEmptyTasksAndPrompt,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        logLine(int(LogLevel::DEBUG),
                QStringLiteral("The empty task list check waits until '%1' is closed").arg(box->windowTitle()));
        return;
    }
    // The connection may have been lost while the check was waiting.
    if (!m_client->isConnected())
        return;
    // A count that failed (the service busy or slow) says nothing about the
    // tasks: only a store without tasks is worth the question.
    const int count = m_client->countTasks();
    if (!m_client->lastErrorCode().isEmpty() || count >= 1)
        return;
    if (QMessageBox::question(this, tr("No Tasks Found"),
                              tr("No scheduled tasks were found.\n\nWould you like to create one now?"),
                              QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        onCreateTask();
}

// ---------------------------------------------------------------- activity log

QLocale MCsMainWindow::interfaceNumberLocale()
{
    // The language comes from the translation file that was really loaded, not from the requested
    // code. If none was loaded, the texts are English and the C locale with its "." fits them.
    const QString language = processTranslator()->language();
    if (language.isEmpty())
        return QLocale::c();
    const QLocale locale(language);
    const QString point = locale.decimalPoint();
    // A language whose decimal sign is neither "," nor "." falls back to the C locale, so numbers
    // shown to the user have one of these two.
    if (point != QLatin1String(",") && point != QLatin1String("."))
        return QLocale::c();
    return locale;
}

// Turns one log entry into a line of HTML: the action chooses the sentence, details such as the
// error or exit code are added, and the colour follows from the action or the stored outcome. Each
// addition is formatted on its own before being appended, so a task name containing "%1" is not
// filled in by mistake.
QString MCsMainWindow::formatAuditEntry(const AuditLog &entry)
{
    const QString &a = entry.action;
    const QString name = entry.entityName;
    const QJsonObject &d = entry.details;
    QString text;
    bool runFailed = false;
    bool runCancelled = false;
    if (a == QLatin1String("task.created")) {
        text = tr("Task '%1' created").arg(name);
        const QString mode = d.value(QLatin1String("scheduleMode")).toString();
        if (!mode.isEmpty())
            text += tr(" (schedule: %1)").arg(scheduleModeText(mode));
    } else if (a == QLatin1String("task.updated")) {
        text = tr("Task '%1' updated").arg(name);
    } else if (a == QLatin1String("task.deleted")) {
        text = tr("Task '%1' deleted").arg(name);
    } else if (a == QLatin1String("task.enabled")) {
        text = tr("Task '%1' enabled").arg(name);
    } else if (a == QLatin1String("task.disabled")) {
        text = tr("Task '%1' disabled").arg(name);
    } else if (a == QLatin1String("task_run.started")) {
        text = tr("Task '%1' execution started").arg(name);
        const QString runId = d.value(QLatin1String("runId")).toString();
        // The first eight characters are enough to tell runs apart in the list; a shorter id is
        // shown whole.
        if (!runId.isEmpty())
            text += tr(" (run: %1)").arg(runId.left(kRunIdShown));
    } else if (a == QLatin1String("task_run")) {
        // A program that ended by itself after reporting a failure has a
        // failed run: the entry carries the stored outcome.
        const QString status = d.value(QLatin1String("status")).toString();
        // An entry without a status counts as a success; any status other than "success" is a
        // failure.
        runFailed = !status.isEmpty() && status != QLatin1String("success");
        if (runFailed) {
            text = tr("Task '%1' execution failed").arg(name);
            const QString error = d.value(QLatin1String("error")).toString();
            if (!error.isEmpty())
                text += tr(" - %1").arg(error);
        } else {
            text = tr("Task '%1' completed successfully").arg(name);
        }
        // A missing exit code is shown as 0, the default of toInt().
        text += tr(" (exit: %1)").arg(d.value(QLatin1String("exitCode")).toInt());
    } else if (a == QLatin1String("task_run.failed")) {
        text = tr("Task '%1' execution failed").arg(name);
        const QString error = d.value(QLatin1String("error")).toString();
        if (!error.isEmpty())
            text += tr(" - %1").arg(error);
    } else if (a == QLatin1String("task_run.timeout")) {
        text = tr("Task '%1' execution timed out").arg(name);
    } else if (a == QLatin1String("task_run.cancelled")) {
        text = tr("Task '%1' execution cancelled").arg(name);
    } else if (a == QLatin1String("task_run.reported")) {
        // A report changed the outcome of a run that had ended: the line
        // reads, and is coloured, as the end the run now holds.
        const QString status = d.value(QLatin1String("status")).toString();
        if (status == QLatin1String("success")) {
            text = tr("Late report for task '%1': completed successfully").arg(name);
        } else if (status == QLatin1String("failed")) {
            text = tr("Late report for task '%1': execution failed").arg(name);
            runFailed = true;
        } else if (status == QLatin1String("timeout")) {
            text = tr("Late report for task '%1': execution timed out").arg(name);
            runFailed = true;
        } else if (status == QLatin1String("cancelled")) {
            text = tr("Late report for task '%1': execution cancelled").arg(name);
            runCancelled = true;
        } else {
            // A status unknown here is printed as the service sent it, and the line keeps the
            // default colour.
            text = tr("Late report for task '%1': %2").arg(name, status);
        }
        const QString error = d.value(QLatin1String("error")).toString();
        if (!error.isEmpty())
            text += tr(" - %1").arg(error);
        text += tr(" (exit: %1)").arg(d.value(QLatin1String("exitCode")).toInt());
    } else if (a == QLatin1String("group.created")) {
        text = tr("Group '%1' created").arg(name);
    } else if (a == QLatin1String("group.updated")) {
        text = tr("Group '%1' updated").arg(name);
    } else if (a == QLatin1String("group.deleted")) {
        text = tr("Group '%1' deleted").arg(name);
    } else {
        // An action without a sentence of its own still gets a line, for example "task.renamed on
        // 'Backup'".
        text = tr("%1 on '%2'").arg(a, name);
    }

    // The first matching test wins. "task_run" and "task_run.reported" do not name their outcome,
    // so the two flags carry it: a late report of a timeout is red through runFailed. A "task_run"
    // that succeeded matches none and keeps the dark default.
    QString colour = QStringLiteral("#2c3e50");
    if (runFailed || a.contains(QLatin1String("failed")) || a.contains(QLatin1String("timeout")))
        colour = QStringLiteral("#e74c3c");
    else if (a.contains(QLatin1String("success")) || a.contains(QLatin1String("created")))
        colour = QStringLiteral("#27ae60");
    else if (a.contains(QLatin1String("deleted")))
        colour = QStringLiteral("#e67e22");
    else if (runCancelled || a.contains(QLatin1String("cancelled")) || a.contains(QLatin1String("disabled")))
        colour = QStringLiteral("#95a5a6");

    // The view reads the line as HTML, so a "<" or "&" in a name or error has to be escaped to
    // appear as typed. The three values are filled in one pass, so a "%2" in the text stays
    // untouched.
    return QStringLiteral("<span style='color:#999'>%1</span> <span style='color:%2'>%3</span>")
        .arg(entry.createdAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), colour, text.toHtmlEscaped());
}

void MCsMainWindow::onRefreshAuditLog()
{
    // The box answers a press of the refresh button. The other callers test the connection first,
    // so that a timer does not open it.
    if (!m_client->isConnected()) {
        QMessageBox::warning(this, tr("Not Connected"), tr("Cannot refresh audit log because not connected to the service."));
        return;
    }
    const QList<AuditLog> entries = m_client->listAuditLogs(kAuditLimit, false, QDateTime(), QDateTime());
    // A trail that could not be read says nothing about what happened: the
    // lines shown stay.
    if (!listRefreshed(m_auditLogFailureText, tr("Activity log not refreshed: %1")))
        return;
    m_ui->logView->clear();
    // Goes through the list backwards, so the entry the service lists first ends up on the bottom
    // line. An empty list starts at -1 and leaves the view cleared.
    for (int i = entries.size() - 1; i >= 0; --i)
        m_ui->logView->append(formatAuditEntry(entries.at(i)));
}

void MCsMainWindow::onAuditLogAutoRefresh()
{
    // The state is tested as well as the connection, so no log is read while the window is
    // reconnecting or closing.
    if (m_client->isConnected() && m_state == Connected)
        onRefreshAuditLog();
}

} // namespace Scheduler
