/*
 * Builds the widget tree of the manager's main window in code and fills in its texts. setupUi
 * creates the widgets and layouts from the outside in, keeps a pointer to them in the public
 * members, hands the finished tree to the window and calls retranslateUi last. retranslateUi
 * writes into widgets that must already exist, so it can run again after a language change but not
 * before setupUi. Ownership follows the Qt parents: the members are plain pointers that dangle
 * once the window has deleted its children. No signals are connected here.
 */
#include "scheduler/manager/MCsMainWindowUi.h"

#include "scheduler/manager/MCsGroupTreeWidget.h"
#include "scheduler/manager/MCsTaskTableWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Ui {

namespace {
constexpr int kSmallButtonWidth = 50;
constexpr int kNoteMaxHeight = 18;
constexpr int kLogMaxHeight = 150;
// Shared by setupUi, which creates this many header items, and retranslateUi, which writes a text
// into each. A new column needs a higher number here and a further entry in the headers array;
// with the number alone, the last array entry would be a null pointer.
constexpr int kTaskColumns = 5;

// Set on the window, so it also reaches the child widgets and dialogs that have the window as
// parent. The rules select by class, not by object name, so renaming a widget leaves its look
// alone. Rules with a state, such as :disabled, replace just what they name: a disabled arrow
// changes its image and keeps the width and height of the rule without a state.
const char *const kWindowStyle = R"(
QWidget { font-family: "Segoe UI", "Microsoft YaHei"; font-size: 12px; color: #333333; background: #f4f6f8; }
QMainWindow { background: #f4f6f8; }
QSplitter::handle { background: #d0d4d9; width: 1px; }
QGroupBox { border: 1px solid #d0d4d9; border-radius: 6px; margin-top: 10px; background: #ffffff; }
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; padding: 0 6px; left: 10px; color: #4a90e2; font-weight: bold; }
QPushButton { background: #ffffff; border: 1px solid #cfd6dd; border-radius: 4px; padding: 4px 10px; min-height: 24px; }
QPushButton:hover { background: #eaf2ff; border-color: #4a90e2; }
QPushButton:pressed { background: #dbe9ff; }
QPushButton:disabled { background: #f0f0f0; color: #999999; border-color: #dddddd; }
QTreeWidget, QTableWidget { background: #ffffff; border: 1px solid #d0d4d9; border-radius: 4px; gridline-color: #e5e8eb; selection-background-color: #4a90e2; selection-color: #ffffff; }
QHeaderView::section { background: #f0f2f5; border: none; border-bottom: 1px solid #d0d4d9; padding: 4px; font-weight: bold; }
QLineEdit, QComboBox, QSpinBox, QDateTimeEdit, QTimeEdit { background: #ffffff; border: 1px solid #cfd6dd; border-radius: 4px; padding: 3px 6px; }
QLineEdit:focus, QComboBox:focus, QSpinBox:focus, QDateTimeEdit:focus, QTimeEdit:focus { border-color: #4a90e2; }
QComboBox::drop-down { border-left: 1px solid #cfd6dd; width: 18px; }
QComboBox::down-arrow { image: url(:/images/arrow_down.png); width: 12px; height: 12px; }
QComboBox::down-arrow:disabled { image: url(:/images/arrow_down_disabled.png); }
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { subcontrol-origin: border; width: 18px; border: none; border-left: 1px solid #cfd6dd; background: #ffffff; }
QAbstractSpinBox::up-button { subcontrol-position: top right; border-top-right-radius: 4px; }
QAbstractSpinBox::down-button { subcontrol-position: bottom right; border-bottom-right-radius: 4px; }
QAbstractSpinBox::up-button:hover, QAbstractSpinBox::down-button:hover { background: #eaf2ff; }
QAbstractSpinBox::up-arrow { image: url(:/images/arrow_up.png); width: 10px; height: 10px; }
QAbstractSpinBox::down-arrow { image: url(:/images/arrow_down.png); width: 10px; height: 10px; }
QAbstractSpinBox::up-arrow:disabled, QAbstractSpinBox::up-arrow:off { image: url(:/images/arrow_up_disabled.png); }
QAbstractSpinBox::down-arrow:disabled, QAbstractSpinBox::down-arrow:off { image: url(:/images/arrow_down_disabled.png); }
QCheckBox, QRadioButton { spacing: 6px; }
QTextEdit { background: #ffffff; border: 1px solid #d0d4d9; border-radius: 4px; font-family: Consolas, monospace; }
QStatusBar { background: #f0f2f5; border-top: 1px solid #d0d4d9; }
)";

// The parent owns the button, but the caller still has to add it to a layout. It gets an icon and
// no text, which is why retranslateUi has nothing to set on these buttons. An icon path missing
// from the resources raises no error and leaves the button blank.
QPushButton *iconButton(QWidget *parent, const char *name, const char *icon, bool narrow)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    // The cap covers the whole button, frame included: with the style's 10 px padding and 1 px
    // border on both sides, 50 - 20 - 2 leaves 28 px for the icon.
    if (narrow)
        button->setMaximumWidth(kSmallButtonWidth);
    return button;
}
} // namespace

// Expects a window it has not set up before: a second call would build a second tree and point the
// members at it.
void MCsMainWindow::setupUi(QMainWindow *window)
{
    window->setObjectName(QStringLiteral("MCsMainWindow"));
    window->resize(983, 700);
    window->setStyleSheet(QLatin1String(kWindowStyle));

    centralwidget = new QWidget(window);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    // A layout constructed with a widget becomes that widget's layout at once. The ones
    // constructed without an argument below have no owner until addLayout puts them into another
    // layout.
    centralLayout = new QHBoxLayout(centralwidget);
    centralLayout->setObjectName(QStringLiteral("centralLayout"));
    centralLayout->setSpacing(6);
    centralLayout->setContentsMargins(5, 8, 5, 8);

    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // -1 leaves a margin unset. For a layout nested in another one Qt then uses 0, so the gap to
    // the window's edge comes from centralLayout's 5 and 8 pixels.
    verticalLayout->setContentsMargins(0, -1, -1, -1);
    label_2 = new QLabel(centralwidget);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setMaximumHeight(kNoteMaxHeight);
    verticalLayout->addWidget(label_2);

    mainSplitter = new QSplitter(Qt::Horizontal, centralwidget);
    mainSplitter->setObjectName(QStringLiteral("mainSplitter"));

    leftPanel = new QWidget(mainSplitter);
    leftPanel->setObjectName(QStringLiteral("leftPanel"));
    leftLayout = new QVBoxLayout(leftPanel);
    leftLayout->setObjectName(QStringLiteral("leftLayout"));
    leftLayout->setContentsMargins(9, 6, 6, 0);
    groupTree = new Scheduler::MCsGroupTreeWidget(leftPanel);
    groupTree->setObjectName(QStringLiteral("groupTree"));
    // A right click now just emits customContextMenuRequested; without a slot connected to it no
    // menu appears.
    groupTree->setContextMenuPolicy(Qt::CustomContextMenu);
    groupTree->setAcceptDrops(true);
    groupTree->setDropIndicatorShown(true);
    // The tree takes drops and starts no drags, the counterpart of taskTable, which is DragOnly.
    // setDragDropMode sets drag and drop acceptance itself, so it comes last and has the final
    // word over the calls above it.
    groupTree->setDragDropMode(QAbstractItemView::DropOnly);
    groupTree->setHeaderHidden(false);
    leftLayout->addWidget(groupTree);
    groupButtonLayout = new QHBoxLayout();
    groupButtonLayout->setObjectName(QStringLiteral("groupButtonLayout"));
    createGroupButton = iconButton(leftPanel, "createGroupButton", ":/images/new.png", true);
    editGroupButton = iconButton(leftPanel, "editGroupButton", ":/images/edit.png", true);
    deleteGroupButton = iconButton(leftPanel, "deleteGroupButton", ":/images/delete.png", true);
    refreshGroupButton = iconButton(leftPanel, "refreshGroupButton", ":/images/refresh.png", true);
    for (QPushButton *b : {createGroupButton, editGroupButton, deleteGroupButton, refreshGroupButton})
        groupButtonLayout->addWidget(b);
    leftLayout->addLayout(groupButtonLayout);
    // The parent argument already places the panel in the splitter; addWidget moves it to the end.
    // The order of the two addWidget calls therefore decides which panel is on the left.
    mainSplitter->addWidget(leftPanel);

    rightPanel = new QWidget(mainSplitter);
    rightPanel->setObjectName(QStringLiteral("rightPanel"));
    rightLayout = new QVBoxLayout(rightPanel);
    rightLayout->setObjectName(QStringLiteral("rightLayout"));
    // Mirrors leftLayout: 9 px on the outer side and 6 px next to the splitter handle.
    rightLayout->setContentsMargins(6, 6, 9, 0);
    controlLayout = new QHBoxLayout();
    controlLayout->setObjectName(QStringLiteral("controlLayout"));
    label = new QLabel(rightPanel);
    label->setObjectName(QStringLiteral("label"));
    controlLayout->addWidget(label);
    createButton = iconButton(rightPanel, "createButton", ":/images/new.png", false);
    editButton = iconButton(rightPanel, "editButton", ":/images/edit.png", false);
    deleteButton = iconButton(rightPanel, "deleteButton", ":/images/delete.png", false);
    triggerButton = iconButton(rightPanel, "triggerButton", ":/images/run.png", false);
    refreshButton = iconButton(rightPanel, "refreshButton", ":/images/refresh.png", false);
    for (QPushButton *b : {createButton, editButton, deleteButton, triggerButton, refreshButton})
        controlLayout->addWidget(b);
    // Takes up the spare width, so the widgets added before it stay at the left and those added
    // after it at the right. The layout owns the item.
    controlLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    filterLabel = new QLabel(rightPanel);
    filterLabel->setObjectName(QStringLiteral("filterLabel"));
    controlLayout->addWidget(filterLabel);
    typeFilterCombo = new QComboBox(rightPanel);
    typeFilterCombo->setObjectName(QStringLiteral("typeFilterCombo"));
    // Hidden explicitly, so showing the window does not bring it up. It takes no room in the row
    // until setVisible(true) is called, and it has no entries yet.
    typeFilterCombo->setVisible(false);
    controlLayout->addWidget(typeFilterCombo);
    taskCountLabel = new QLabel(rightPanel);
    taskCountLabel->setObjectName(QStringLiteral("taskCountLabel"));
    controlLayout->addWidget(taskCountLabel);
    rightLayout->addLayout(controlLayout);

    taskTable = new Scheduler::MCsTaskTableWidget(rightPanel);
    taskTable->setObjectName(QStringLiteral("taskTable"));
    taskTable->setColumnCount(kTaskColumns);
    taskTable->setContextMenuPolicy(Qt::CustomContextMenu);
    // Cells cannot be edited in place by the user; code can still change them.
    taskTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    taskTable->setDragEnabled(true);
    taskTable->setDragDropMode(QAbstractItemView::DragOnly);
    taskTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Together with ExtendedSelection, a click on any cell takes the whole row, and Ctrl or Shift
    // adds further rows, so several tasks can be selected and dragged at once.
    taskTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // retranslateUi dereferences horizontalHeaderItem(c), which is null until an item is set, so
    // the empty items must exist before it runs. setColumnCount has to come earlier still, as the
    // table does not take an item for a column it lacks. The table owns the items.
    for (int c = 0; c < kTaskColumns; ++c)
        taskTable->setHorizontalHeaderItem(c, new QTableWidgetItem());
    rightLayout->addWidget(taskTable);

    logControlLayout = new QHBoxLayout();
    logControlLayout->setObjectName(QStringLiteral("logControlLayout"));
    logLabel = new QLabel(rightPanel);
    logLabel->setObjectName(QStringLiteral("logLabel"));
    logControlLayout->addWidget(logLabel);
    logControlLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    refreshLogButton = iconButton(rightPanel, "refreshLogButton", ":/images/refresh.png", true);
    logControlLayout->addWidget(refreshLogButton);
    rightLayout->addLayout(logControlLayout);

    logView = new QTextEdit(rightPanel);
    logView->setObjectName(QStringLiteral("logView"));
    logView->setReadOnly(true);
    // With the log capped, extra window height goes to the task table.
    logView->setMaximumHeight(kLogMaxHeight);
    rightLayout->addWidget(logView);
    mainSplitter->addWidget(rightPanel);

    verticalLayout->addWidget(mainSplitter);
    centralLayout->addLayout(verticalLayout);
    // The window takes ownership of the whole tree here, as it does of the status bar below.
    window->setCentralWidget(centralwidget);

    statusBar = new QStatusBar(window);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    window->setStatusBar(statusBar);

    retranslateUi(window);
}

// The texts come from the translators installed at the time of the call, so a translator installed
// later shows up after another call.
void MCsMainWindow::retranslateUi(QMainWindow *window)
{
    window->setWindowTitle(QCoreApplication::translate("MCsMainWindow", "Vasko Tallowick"));
    label_2->setText(QCoreApplication::translate("MCsMainWindow", "Note: To run the program, stay signed in to your account and make sure your computer "
                        "is set not to lock automatically."));
    groupTree->setHeaderLabels({QCoreApplication::translate("MCsMainWindow", "Groups")});
    label->setText(QCoreApplication::translate("MCsMainWindow", "Task: "));
    filterLabel->setText(QCoreApplication::translate("MCsMainWindow", "Filter:"));
    // Puts the count back to 0 on each call, so a caller that translates again while tasks are
    // listed has to write the real number afterwards.
    taskCountLabel->setText(QCoreApplication::translate("MCsMainWindow", "Tasks: 0"));
    // QT_TRANSLATE_NOOP merely marks the literals for the translation tools, which could not find
    // them through the variable headers[c]. The lookup happens in the loop below, and its context
    // must equal the one in the marks.
    const char *const headers[kTaskColumns] = {QT_TRANSLATE_NOOP("MCsMainWindow", "Name"), QT_TRANSLATE_NOOP("MCsMainWindow", "Type"),
                                                QT_TRANSLATE_NOOP("MCsMainWindow", "Status"), QT_TRANSLATE_NOOP("MCsMainWindow", "Next Run"),
                                                QT_TRANSLATE_NOOP("MCsMainWindow", "Last Run Status")};
    for (int c = 0; c < kTaskColumns; ++c)
        taskTable->horizontalHeaderItem(c)->setText(QCoreApplication::translate("MCsMainWindow", headers[c]));
    logLabel->setText(QCoreApplication::translate("MCsMainWindow", "Activity Log:"));
}

} // namespace Ui
