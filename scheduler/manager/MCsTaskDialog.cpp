/*
 * Builds the dialog that creates or edits one scheduled task, and converts between its widgets and
 * the JSON object the service stores. The constructor fixes the order: widgets, default values,
 * signal connections, type and group lists, and last either the stored task or the values
 * remembered for its type. Stored data comes in through loadTask() and loadTaskJson(); it goes out
 * through buildTaskJson(), which both validate() and onSave() call. Each set of modes is a list of
 * button and string pairs, and that string is at once the stored value and the key that picks the
 * visible panel. The chosen task type decides the parameter form, the group list and the
 * navigation rows, so a change of type has to refresh them together.
 */
#include "scheduler/manager/MCsTaskDialog.h"

#include "scheduler/client/MCsSchedulerClient.h"
#include "scheduler/common/MCsFileNaming.h"
#include "scheduler/common/Task.h"
#include "scheduler/manager/MCsDynamicFormWidget.h"
#include "scheduler/manager/MCsFileSizeSpinBox.h"
#include "scheduler/manager/MCsMainWindow.h"
#include "scheduler/manager/MCsTaskDialogStyles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace Scheduler {

namespace {
// Used for showing the daily and weekly times and also for writing and parsing them in the task's
// JSON, so a change here changes the stored format too.
constexpr const char *kTimeFormat = "HH:mm:ss";
// For display only: dates go into the JSON through isoText(), in ISO form.
constexpr const char *kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";
// The id populateGroups() leaves out of the service's list, because the combo has its own first
// row for tasks without a group.
constexpr const char *kUngroupedId = "ungrouped";
constexpr qint64 kDefaultFileSizeBytes = 1073741824LL; // 1 GiB
// A scheduled run fills in every tag of it, the task's name included.
constexpr const char *kDefaultFileNamePattern = "[YYYY-MM-DD][hh-mm-ss]_[TaskName]";
// Both offsets are added to the same moment, so a dialog opened at 10:00 proposes a start at 11:00
// and a stop at 12:00, one hour after the start.
constexpr int kStartAheadSeconds = 3600;
constexpr int kStopAheadSeconds = 7200;
constexpr int kAutoStopPointSize = 9; // the stop conditions read a size smaller than the other sections
// The names stored in "weeklyDays", whatever the interface language. Entry i belongs to
// m_weekdayChecks[i], so this order must stay the same as that of shortNames in buildUi().
const QStringList kWeekdays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Times and dates read hh:mm:ss and yyyy-MM-dd in every language, while the
// dialog around them stays mirrored. An edit that is right to left when its
// format is set shows the sections in reverse order ("00:00:09"), so this
// comes before setDisplayFormat().
void readLeftToRight(QDateTimeEdit *edit)
{
    edit->setLayoutDirection(Qt::LeftToRight);
}

// The visible headings are labels made by addSection(); kDialogStyle makes the group boxes' own
// titles transparent.
const char *const kSectionLabelStyle =
    "font-size: 14px;font-weight: bold;color: #2a6bcf;padding: 0px;padding-bottom: 15px;background: transparent;";
const char *const kStatusOnStyle = "font-size: 12px; font-weight: bold; color: #4cd964;";
const char *const kStatusOffStyle = "font-size: 12px; font-weight: bold; color: #999999;";
// The dot of a checked button is a radial gradient: blue up to 0.35 of the radius and white from
// 0.36, a step narrow enough to look like a sharp edge. The disabled variants are needed because
// switching the task off disables the whole scroll area with the buttons in it.
const char *const kRadioStyle =
    "QRadioButton::indicator { width: 16px; height: 16px; margin-right: 4px; border-radius: 8px;"
    " border: 1px solid #8f99a3; background: white; }"
    "QRadioButton::indicator:checked { border: 1px solid #4a90e2;"
    " background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #4a90e2, stop:0.35 #4a90e2,"
    " stop:0.36 white, stop:1 white); }"
    "QRadioButton::indicator:disabled { border: 1px solid #c7ccd3; background: #f3f4f6; }"
    "QRadioButton::indicator:checked:disabled { border: 1px solid #b7c8df;"
    " background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #9db7df, stop:0.35 #9db7df,"
    " stop:0.36 #f3f4f6, stop:1 #f3f4f6); }";
// The # selectors match object names and [class="modeCard"] matches the property set in addMode().
// Renaming a widget in buildUi() without changing its selector here silently drops its styling.
const char *const kDialogStyle =
    "QDialog#MCsTaskDialog { background: #f4f6f8; }"
    // Named, the alignment has the style sheet lay icon and text out as one
    // centred label; left to the base style, right-to-left texts are drawn
    // at the button's far edge, away from their icon and cut short.
    "QPushButton { text-align: center; }"
    "QScrollArea { border: none; }"
    "QGroupBox { background: white; border: 1.5px solid #a8c8f0; border-radius: 8px; padding: 12px 10px 10px 10px; }"
    "QGroupBox::title { color: transparent; }"
    "QLabel { color: #444444; }"
    "QLineEdit:disabled { background: #f0f0f0; color: #888888; }"
    "QRadioButton[class=\"modeCard\"] { background: #f8f9fb; border: 1px solid #d8dde3; border-radius: 6px;"
    " padding: 6px 12px 6px 8px; font-size: 14px; min-height: 28px; }"
    "QRadioButton[class=\"modeCard\"]:hover { background: #eaf2ff; border: 1px solid #4a90e2; }"
    "QRadioButton[class=\"modeCard\"]:checked { background: #dbe9ff; border: 1px solid #4a90e2; font-weight: bold;"
    " color: #2a6bcf; }"
    "QListWidget#navList { background: white; border: 1.5px solid #a8c8f0; border-radius: 8px; font-size: 14px;"
    " outline: none; }"
    "QListWidget#navList::item { padding: 8px 12px; border-bottom: 1px solid #eef0f3; }"
    "QListWidget#navList::item:hover { background: #eaf2ff; }"
    "QListWidget#navList::item:selected { background: #4a90e2; color: white; font-weight: bold; }"
    "QWidget#customOutputWidget { background: #f9fafb; border: 1px dashed #cfd6dd; border-radius: 4px; padding: 6px; }"
    "QComboBox { background: white; border: 1px solid #cfd6dd; border-radius: 4px; padding: 3px 24px 3px 6px;"
    " min-height: 22px; }"
    "QComboBox:focus { border: 1px solid #4a90e2; }"
    "QComboBox::drop-down { width: 22px; border: none; }"
    "QComboBox::down-arrow { image: url(:/images/arrow_down.png); width: 12px; height: 12px; }"
    "QComboBox QAbstractItemView { background: white; selection-background-color: #4a90e2;"
    " selection-color: white; }";

// An ISO date and time such as 2024-03-15T14:30:45 is 19 characters long, so the cut removes a
// zone suffix like "Z" or "+02:00" and leaves the plain clock time.
QString isoText(const QDateTime &dt)
{
    return dt.toString(Qt::ISODate).left(19);
}

// The extensions of the folder monitor: the service wants them as a list, the
// user types them as one comma-separated text.
QJsonArray extensionList(const QString &text)
{
    // ".mp4, .avi,," becomes [".mp4", ".avi"]: the split drops the empty parts, trimming removes
    // the blank, and the check below drops a part that held nothing but blanks. The result can be
    // an empty list, which validate() refuses for an enabled task.
    QJsonArray list;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString ext = part.trimmed();
        if (!ext.isEmpty())
            list.append(ext);
    }
    return list;
}

// The reverse of extensionList() for the edit field. A plain string is accepted as well and shown
// unchanged; entries of a list that are not strings are skipped, and a value of another kind gives
// an empty text.
QString extensionText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (!value.isArray())
        return QString();
    QStringList parts;
    for (const QJsonValue &v : value.toArray())
        if (v.isString())
            parts << v.toString();
    return parts.join(QLatin1Char(','));
}

// Reads the chosen mode from the buttons themselves, so no separate member can get out of step
// with them. The fallback is returned when no button of the group is checked, or when the list is
// empty.
QString checkedValue(const QList<QPair<QRadioButton *, QString>> &group, const QString &fallback)
{
    for (const auto &entry : group)
        if (entry.first->isChecked())
            return entry.second;
    return fallback;
}

// A value that no button stands for changes nothing, so an unknown mode in a stored task leaves
// the current choice in place. Checking a button emits toggled, which is how the panels follow a
// mode set from code once the constructor has made its connections.
void checkValue(const QList<QPair<QRadioButton *, QString>> &group, const QString &value)
{
    for (const auto &entry : group) {
        if (entry.second == value) {
            entry.first->setChecked(true);
            return;
        }
    }
}

// Tab enters a group of modes at its chosen one, and the arrow keys move
// within the group. Left alone, Tab would stop at the group's first button
// (or the one last focused), which need not be the chosen one.
void tabStopOnChecked(const QList<QRadioButton *> &group)
{
    // With nothing checked, every button keeps StrongFocus; otherwise Tab could not get into the
    // group at all. ClickFocus still lets the mouse give focus to the others.
    const bool anyChecked = std::any_of(group.cbegin(), group.cend(), [](QRadioButton *b) { return b->isChecked(); });
    for (QRadioButton *b : group)
        b->setFocusPolicy(!anyChecked || b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// Puts an edit and its button side by side as one field of a form row. Both may arrive with
// another parent: adding them to the layout makes the holder their parent, and the holder then
// owns them.
QWidget *withButton(QWidget *parent, QLineEdit *edit, QPushButton *button)
{
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    // Without margins the edit lines up with the plain fields in the rows above and below.
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit);
    row->addWidget(button);
    return holder;
}

// A spin box whose unit follows its number in the interface language's plural
// form ("1 minute", "5 minutes"); the suffix is set again on every change.
template <typename SuffixOf>
void followCountInSuffix(QSpinBox *spin, SuffixOf suffixOf)
{
    // valueChanged reports later changes only, so the suffix for the value already in the box has
    // to be set here. The duration box, for example, already holds 5 when it gets here.
    spin->setSuffix(suffixOf(spin->value()));
    // The spin box is also the context object, so the connection ends with it and the captured
    // pointer cannot outlive it.
    QObject::connect(spin, qOverload<int>(&QSpinBox::valueChanged), spin,
                     [spin, suffixOf](int n) { spin->setSuffix(suffixOf(n)); });
}
} // namespace

// Opens for a new task when taskId is empty, otherwise for editing that task. The client may be
// null or not connected: the dialog is still built, with empty type and group lists, and onSave()
// then reports the missing connection. The steps below depend on one another, so keep their order.
MCsTaskDialog::MCsTaskDialog(MCsSchedulerClient *client, const QString &taskId, const QString &programName,
                             const QString &programPath, const QString &programParametersText,
                             const QString &preselectedGroupId, QWidget *parent)
    : QDialog(parent)
    , m_client(client)
    , m_taskId(taskId)
    , m_programName(programName)
    , m_programPath(programPath)
    , m_programParametersText(programParametersText)
    , m_preselectedGroupId(preselectedGroupId)
{
    // The list is fetched once and kept, since the form, the type combo and the check in
    // loadTask() all work from it.
    if (m_client && m_client->isConnected())
        m_taskTypes = m_client->listTaskTypes();

    buildUi();
    setWindowTitle(m_taskId.isEmpty() ? tr("Create Task") : tr("Edit Task"));
    resize(1000, 700);

    // These calls need the widgets that buildUi() has just made. The fields of the parameter form
    // do not exist yet, which is why rebuildForm() applies the spin box and check box styles
    // again.
    m_fileSizeSpin->setBytes(kDefaultFileSizeBytes);
    applySwitchStyle(enabledCheck);
    applyPointSize(autoStopGroup, kAutoStopPointSize);
    applySpinBoxStyle(this);
    applyCheckBoxStyle(this);
    applyScrollBarStyle(scrollArea);

    programNameEdit->setText(m_programName);
    programNameEdit->setToolTip(m_programPath);
    targetProgramEdit->setText(m_programPath);
    // Hidden, yet still part of the data: buildTaskJson() takes "targetProgram" from this edit and
    // validate() requires it for an enabled task.
    labelTargetProgram->hide();
    targetProgramEdit->hide();
    // A client tied to one task type has nothing to choose, so the combo is hidden. It still holds
    // the type key that buildTaskJson() writes.
    const bool allTypes = m_client && m_client->isAllTypesClient();
    labelTaskType->setVisible(allTypes);
    typeCombo->setVisible(allTypes);

    // Must exist before the first rebuildForm(), which uses it without a null check. It stays
    // hidden until a type with fields is chosen.
    m_dynamicForm = new MCsDynamicFormWidget(scrollWidget);
    m_dynamicForm->setObjectName(QStringLiteral("dynamicForm"));
    m_dynamicForm->hide();
    m_dynamicForm->setTaskTypes(m_taskTypes);
    // Looking up the position of basicGroup puts the form right below it and leaves the closing
    // stretch of the layout at the end.
    scrollLayout->insertWidget(scrollLayout->indexOf(basicGroup) + 1, m_dynamicForm);

    const QDateTime now = QDateTime::currentDateTime();
    specifiedDateTimeEdit->setDateTime(now.addSecs(kStartAheadSeconds));
    stopAtTimeEdit->setDateTime(now.addSecs(kStopAheadSeconds));

    // The slot onTaskEnabledChanged() writes to both effects, so they have to be in place before
    // it is connected and called below. Each widget takes ownership of the effect set on it.
    m_navOpacity = new QGraphicsOpacityEffect(navList);
    m_navOpacity->setOpacity(1.0);
    navList->setGraphicsEffect(m_navOpacity);
    m_scrollOpacity = new QGraphicsOpacityEffect(scrollArea);
    m_scrollOpacity->setOpacity(1.0);
    scrollArea->setGraphicsEffect(m_scrollOpacity);

    connect(enabledCheck, &QCheckBox::toggled, this, &MCsTaskDialog::onTaskEnabledChanged);
    // The activated signal comes from a choice by the user, not from setCurrentIndex(). Code that
    // changes the type itself therefore has to call rebuildForm() and populateGroups() on its own,
    // as loadTask() and the group preselection below do.
    connect(typeCombo, qOverload<int>(&QComboBox::activated), this, &MCsTaskDialog::onTaskTypeChanged);
    for (const auto &m : std::as_const(m_startModes))
        connect(m.first, &QRadioButton::toggled, this, &MCsTaskDialog::onStartRecordingModeChanged);
    for (const auto &m : std::as_const(m_stopModes))
        connect(m.first, &QRadioButton::toggled, this, &MCsTaskDialog::onAutoStopModeChanged);
    // Keeps the folder and pattern fields usable exactly while custom output is chosen, also when
    // loadTaskJson() checks the button.
    connect(useCustomOutputRadio, &QRadioButton::toggled, customOutputWidget, &QWidget::setEnabled);
    connect(navList, &QListWidget::itemClicked, this, &MCsTaskDialog::onNavItemClicked);
    // The output choice is two separate members rather than a list of pairs, so its group is
    // written out here and the other four are collected in the loop.
    QList<QList<QRadioButton *>> modeGroups{{useDefaultOutputRadio, useCustomOutputRadio}};
    for (const auto *modes : {&m_startModes, &m_stopModes, &m_afterActions, &m_displayModes}) {
        QList<QRadioButton *> group;
        for (const auto &m : *modes)
            group << m.first;
        modeGroups << group;
    }
    // The focus policy is set once for the modes checked by default and again on each toggle, so
    // the Tab stop moves along with the choice.
    for (const QList<QRadioButton *> &group : std::as_const(modeGroups)) {
        tabStopOnChecked(group);
        // The group is captured by value because the lists built here end with the constructor
        // while the connections live on.
        for (QRadioButton *b : group)
            connect(b, &QRadioButton::toggled, this, [group] { tabStopOnChecked(group); });
    }

    // The defaults were checked in buildUi(), before these slots were connected, so none of them
    // has run yet. Calling them by hand hides the panels of the modes that are not chosen.
    onStartRecordingModeChanged();
    onAutoStopModeChanged();
    onTaskEnabledChanged(enabledCheck->isChecked());
    // Types come before groups: for an edited task, or a client that serves all types,
    // populateGroups() reads the type from the combo filled here.
    populateTaskTypes();
    populateGroups();

    if (!m_taskId.isEmpty()) {
        loadTask();
    } else {
        // The first item added to an empty combo becomes its current one, so normally a type is
        // found here. Without a connection the combo is empty and the client's own type is used
        // instead.
        QString type = typeCombo->currentData().toString();
        if (type.isEmpty() && m_client)
            type = m_client->clientType();
        rebuildForm(type);
        // Has to follow rebuildForm(), as the remembered values go into the fields that call
        // creates.
        applyLastTaskDefaults(type);
        if (!m_preselectedGroupId.isEmpty()) {
            // The combo lists groups of the current type, so a preselected group of another type
            // is not found at first. For a client of all types the group itself is then asked for
            // its type.
            int at = groupCombo->findData(m_preselectedGroupId);
            // The client needs no null check of its own here, since allTypes can be true only with
            // a client.
            if (at < 0 && allTypes && m_client->isConnected()) {
                const TaskGroupInfo group = m_client->getGroup(m_preselectedGroupId);
                // Stays at -1 both for a group without a type and for a type the combo does not
                // offer; in either case the current type is kept.
                const int typeAt = group.taskType.isEmpty() ? -1 : typeCombo->findData(group.taskType);
                if (typeAt >= 0 && typeAt != typeCombo->currentIndex()) {
                    // Changing the index from code does not run onTaskTypeChanged(), so the form
                    // and the groups are refreshed by hand. The group must be looked up again
                    // afterwards because populateGroups() has refilled its combo.
                    typeCombo->setCurrentIndex(typeAt);
                    rebuildForm(group.taskType);
                    populateGroups();
                    at = groupCombo->findData(m_preselectedGroupId);
                }
            }
            if (at >= 0)
                groupCombo->setCurrentIndex(at);
        }
    }
    // Although rebuildForm() ends with the same call, editing without a connection gets here
    // without it, because loadTask() returns early; this call gives that case its navigation rows.
    updateNavigation();
    if (!m_programName.isEmpty())
        m_startProgramName->setText(QStringLiteral(" [ ") + m_programName + QStringLiteral(" ] "));

    // A new task starts at a time, daily or weekly and stops by nothing, a
    // duration or a size; a loaded task keeps whatever mode it has.
    for (QRadioButton *b : {m_stopModes[3].first, m_startModes[3].first, m_startModes[4].first})
        b->setVisible(b->isChecked());

    // Typing starts in the name: on the switch, which comes first in the tab
    // order, the first blank of a name would turn the task off.
    nameEdit->setFocus(Qt::OtherFocusReason);
}

// Appends a titled box to the scroll area, so the order of the calls in buildUi() is the order on
// screen. The box gets a QVBoxLayout, and callers rely on that when they cast layout() to add
// their rows.
QGroupBox *MCsTaskDialog::addSection(const QString &objectName, const QString &labelName, const QString &title)
{
    auto *box = new QGroupBox(scrollWidget);
    box->setObjectName(objectName);
    auto *layout = new QVBoxLayout(box);
    auto *label = new QLabel(title, box);
    label->setObjectName(labelName);
    label->setStyleSheet(QLatin1String(kSectionLabelStyle));
    layout->addWidget(label);
    scrollLayout->addWidget(box);
    return box;
}

// The parent has to be the section's own box: radio buttons are exclusive among those that share a
// parent. With a common parent, choosing a stop mode would uncheck the start mode.
QRadioButton *MCsTaskDialog::addMode(QWidget *parent, QLayout *row, const QString &objectName, const QString &text)
{
    auto *b = new QRadioButton(text, parent);
    b->setObjectName(objectName);
    // Matched by the modeCard rules in kDialogStyle, which draw the card. The button's own style
    // sheet, set next, covers just the round indicator.
    b->setProperty("class", QStringLiteral("modeCard"));
    b->setStyleSheet(QLatin1String(kRadioStyle));
    row->addWidget(b);
    return b;
}

// Creates the widgets and their default choices, and connects just the browse, help and dialog
// buttons. The mode, type and status signals are left to the constructor, so no slot runs while
// the panels it needs are still missing.
void MCsTaskDialog::buildUi()
{
    // kDialogStyle selects the dialog background by this name.
    setObjectName(QStringLiteral("MCsTaskDialog"));
    setStyleSheet(QLatin1String(kDialogStyle));
    auto *mainLayout = new QVBoxLayout(this);

    // The status switch sits outside the list and the scroll area, because onTaskEnabledChanged()
    // disables both. Inside them, a task once switched off could not be switched on again here.
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget"));
    top->setMaximumHeight(50);
    auto *topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(4, 4, 4, 4);
    auto *enabledLabel = new QLabel(tr("Task Status : "), top);
    enabledLabel->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: bold; color: #333;"));
    enabledCheck = new QCheckBox(top);
    enabledCheck->setObjectName(QStringLiteral("enabledCheck"));
    enabledCheck->setChecked(true);
    enabledStatusLabel = new QLabel(tr("ON"), top);
    enabledStatusLabel->setObjectName(QStringLiteral("enabledStatusLabel"));
    enabledStatusLabel->setStyleSheet(QLatin1String(kStatusOnStyle));
    topRow->addWidget(enabledLabel);
    topRow->addWidget(enabledCheck);
    topRow->addWidget(enabledStatusLabel);
    topRow->addStretch();
    mainLayout->addWidget(top);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("contentSplitter"));
    navList = new QListWidget(splitter);
    navList->setObjectName(QStringLiteral("navList"));
    navList->setMinimumWidth(170);
    navList->setMaximumWidth(210);
    // The list only scrolls the sections for the mouse; Tab already walks
    // through every section and the area follows it. As a Tab stop it would
    // show nothing (it draws no focus) and do nothing.
    navList->setFocusPolicy(Qt::NoFocus);
    scrollArea = new QScrollArea(splitter);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    // A frame around the fields, not a Tab stop of its own: it would take
    // focus without showing it.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    // The sections inherit this size from the area; the constructor then sets the stop section to
    // kAutoStopPointSize.
    QFont areaFont = scrollArea->font();
    areaFont.setPointSize(10);
    scrollArea->setFont(areaFont);
    // Made without a parent because setWidget() below hands it to the scroll area, which owns it
    // from then on.
    scrollWidget = new QWidget;
    scrollWidget->setObjectName(QStringLiteral("scrollWidget"));
    scrollLayout = new QVBoxLayout(scrollWidget);
    scrollArea->setWidget(scrollWidget);
    // Extra width goes to the sections, while the list stays between its 170 and 210 pixels.
    splitter->setStretchFactor(1, 1);
    mainLayout->addWidget(splitter, 1);

    // Basic information.
    basicGroup = addSection(QStringLiteral("basicGroup"), QStringLiteral("basicSectionLabel"), tr("📋 Basic Information"));
    auto *basic = new QFormLayout;
    // The cast is needed because addLayout() belongs to the box layout, not to QLayout. It holds
    // because addSection() gives each section a QVBoxLayout; the casts further down rest on the
    // same rule.
    static_cast<QVBoxLayout *>(basicGroup->layout())->addLayout(basic);
    nameEdit = new QLineEdit(basicGroup);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    basic->addRow(tr("Task Name (*):"), nameEdit);
    programNameEdit = new QLineEdit(basicGroup);
    programNameEdit->setObjectName(QStringLiteral("programNameEdit"));
    // The constructor fills this in from the program it was given and the user cannot change it.
    // As it cannot take focus either, validate() passes no widget to focus when it is empty.
    programNameEdit->setEnabled(false);
    programNameEdit->setReadOnly(true);
    basic->addRow(tr("Program Name (*):"), programNameEdit);
    targetProgramEdit = new QLineEdit(basicGroup);
    targetProgramEdit->setObjectName(QStringLiteral("targetProgramEdit"));
    targetProgramEdit->setReadOnly(true);
    labelTargetProgram = new QLabel(tr("Target Program (*):"), basicGroup);
    basic->addRow(labelTargetProgram, targetProgramEdit);
    // The visible text is a translated name while the item data holds the type key, so compare and
    // store currentData(), not the text.
    typeCombo = new QComboBox(basicGroup);
    typeCombo->setObjectName(QStringLiteral("typeCombo"));
    labelTaskType = new QLabel(tr("Task Type (*):"), basicGroup);
    basic->addRow(labelTaskType, typeCombo);
    groupCombo = new QComboBox(basicGroup);
    groupCombo->setObjectName(QStringLiteral("groupCombo"));
    basic->addRow(tr("Group:"), groupCombo);

    // Output.
    outputGroup = addSection(QStringLiteral("outputGroup"), QStringLiteral("outputSectionLabel"), tr("💾 Output Settings"));
    auto *outRow = new QHBoxLayout;
    useDefaultOutputRadio = addMode(outputGroup, outRow, QStringLiteral("useDefaultOutputRadio"), tr("Use Default Output"));
    useCustomOutputRadio = addMode(outputGroup, outRow, QStringLiteral("useCustomOutputRadio"), tr("Custom Output"));
    outRow->addStretch();
    useDefaultOutputRadio->setChecked(true);
    static_cast<QVBoxLayout *>(outputGroup->layout())->addLayout(outRow);
    customOutputWidget = new QWidget(outputGroup);
    customOutputWidget->setObjectName(QStringLiteral("customOutputWidget"));
    // Lets a plain QWidget paint the background and dashed border that the style sheet gives it.
    customOutputWidget->setAttribute(Qt::WA_StyledBackground);
    // Matches the default output checked above. The constructor's connection reports later toggles
    // only, so the first state has to be set here.
    customOutputWidget->setEnabled(false);
    auto *custom = new QFormLayout(customOutputWidget);
    customFolderEdit = new QLineEdit(customOutputWidget);
    customFolderEdit->setObjectName(QStringLiteral("customFolderEdit"));
    auto *browseOutputBtn = new QPushButton(tr("Browse..."), customOutputWidget);
    browseOutputBtn->setObjectName(QStringLiteral("browseOutputBtn"));
    custom->addRow(tr("Custom Folder:"), withButton(customOutputWidget, customFolderEdit, browseOutputBtn));
    customFileNamePatternEdit = new QLineEdit(customOutputWidget);
    customFileNamePatternEdit->setObjectName(QStringLiteral("customFileNamePatternEdit"));
    customFileNamePatternEdit->setText(QLatin1String(kDefaultFileNamePattern));
    customFileNamePatternEdit->setPlaceholderText(QLatin1String(kDefaultFileNamePattern));
    auto *fileNameHelpBtn = new QPushButton(QStringLiteral("?"), customOutputWidget);
    fileNameHelpBtn->setObjectName(QStringLiteral("fileNameHelpBtn"));
    fileNameHelpBtn->setMaximumWidth(30);
    custom->addRow(tr("File Name Pattern:"), withButton(customOutputWidget, customFileNamePatternEdit, fileNameHelpBtn));
    outputGroup->layout()->addWidget(customOutputWidget);
    connect(browseOutputBtn, &QPushButton::clicked, this, &MCsTaskDialog::onBrowseOutputFolder);
    connect(fileNameHelpBtn, &QPushButton::clicked, this, &MCsTaskDialog::onShowFileNameHelp);

    // Action before start.
    actionBeforeGroup = addSection(QStringLiteral("actionBeforeGroup"), QStringLiteral("actionBeforeSectionLabel"),
                                   tr("🚀 Action Before Auto Start"));
    auto *before = new QFormLayout;
    static_cast<QVBoxLayout *>(actionBeforeGroup->layout())->addLayout(before);
    runProgramEdit = new QLineEdit(actionBeforeGroup);
    runProgramEdit->setObjectName(QStringLiteral("runProgramEdit"));
    auto *browseRunProgramBtn = new QPushButton(tr("Browse..."), actionBeforeGroup);
    browseRunProgramBtn->setObjectName(QStringLiteral("browseRunProgramBtn"));
    before->addRow(tr("Run Program:"), withButton(actionBeforeGroup, runProgramEdit, browseRunProgramBtn));
    openUrlEdit = new QLineEdit(actionBeforeGroup);
    openUrlEdit->setObjectName(QStringLiteral("openUrlEdit"));
    openUrlEdit->setPlaceholderText(tr("e.g., ") + QStringLiteral("https://www.example.com"));
    before->addRow(tr("Open URL:"), openUrlEdit);
    auto *waitNote = new QLabel(
        tr("After completing the above steps, wait for a while for the data or page to load completely :"),
        actionBeforeGroup);
    waitNote->setWordWrap(true);
    before->addRow(waitNote);
    sleepAfterSecondsSpin = new QSpinBox(actionBeforeGroup);
    sleepAfterSecondsSpin->setObjectName(QStringLiteral("sleepAfterSecondsSpin"));
    // Zero means no waiting, and buildTaskJson() then leaves the key out. A larger stored number
    // is held to one hour by the spin box.
    sleepAfterSecondsSpin->setRange(0, 3600);
    followCountInSuffix(sleepAfterSecondsSpin, [](int n) { return tr(" second(s)", nullptr, n); });
    before->addRow(tr("Wait for :"), sleepAfterSecondsSpin);
    connect(browseRunProgramBtn, &QPushButton::clicked, this, &MCsTaskDialog::onBrowseRunProgram);

    // Start mode.
    startRecordingGroup = addSection(QStringLiteral("startRecordingGroup"), QStringLiteral("startRecordingSectionLabel"),
                                     tr("⏰ Start Target Program On"));
    m_startProgramName = new QLabel(startRecordingGroup);
    m_startProgramName->setObjectName(QStringLiteral("m_startProgramName"));
    startRecordingGroup->layout()->addWidget(m_startProgramName);
    auto *startRow = new QHBoxLayout;
    // The strings are stored in the task and compared letter for letter in the panel, save, load
    // and validate code, including the small first letter of the last two. The positions count as
    // well: the constructor addresses the last two entries by index to hide them unless a loaded
    // task uses them.
    m_startModes = {
        {addMode(startRecordingGroup, startRow, QStringLiteral("startModeSpecifiedTime"), tr("📅 Specified Time")), QStringLiteral("SpecifiedTime")},
        {addMode(startRecordingGroup, startRow, QStringLiteral("startModeEveryDay"), tr("🔁 Every Day")), QStringLiteral("EveryDay")},
        {addMode(startRecordingGroup, startRow, QStringLiteral("startModeEveryWeek"), tr("📆 Every Week")), QStringLiteral("EveryWeek")},
        {addMode(startRecordingGroup, startRow, QStringLiteral("startModeMonitorApp"), tr("🖥️ Monitor App")), QStringLiteral("monitorApp")},
        {addMode(startRecordingGroup, startRow, QStringLiteral("startModeMonitorFolder"), tr("📁 Monitor Folder")), QStringLiteral("monitorFolder")}};
    startRow->addStretch();
    m_startModes[0].first->setChecked(true);
    static_cast<QVBoxLayout *>(startRecordingGroup->layout())->addLayout(startRow);

    // Makes one panel per mode below the row of buttons. All of them exist the whole time, so
    // values typed for one mode survive a look at another; the mode slots just show and hide them.
    auto panel = [](QGroupBox *group, const QString &name) {
        auto *w = new QWidget(group);
        w->setObjectName(name);
        group->layout()->addWidget(w);
        return w;
    };
    specifiedTimeWidget = panel(startRecordingGroup, QStringLiteral("specifiedTimeWidget"));
    specifiedDateTimeEdit = new QDateTimeEdit(specifiedTimeWidget);
    specifiedDateTimeEdit->setObjectName(QStringLiteral("specifiedDateTimeEdit"));
    readLeftToRight(specifiedDateTimeEdit);
    specifiedDateTimeEdit->setDisplayFormat(QLatin1String(kDateTimeFormat));
    specifiedDateTimeEdit->setCalendarPopup(true);
    (new QFormLayout(specifiedTimeWidget))->addRow(tr("Specified Date/Time(*):"), specifiedDateTimeEdit);

    everyDayWidget = panel(startRecordingGroup, QStringLiteral("everyDayWidget"));
    dailyTimeEdit = new QTimeEdit(QTime(9, 0, 0), everyDayWidget);
    dailyTimeEdit->setObjectName(QStringLiteral("dailyTimeEdit"));
    readLeftToRight(dailyTimeEdit);
    dailyTimeEdit->setDisplayFormat(QLatin1String(kTimeFormat));
    (new QFormLayout(everyDayWidget))->addRow(tr("Daily Time (HH:MM:SS) *:"), dailyTimeEdit);

    everyWeekWidget = panel(startRecordingGroup, QStringLiteral("everyWeekWidget"));
    auto *week = new QFormLayout(everyWeekWidget);
    auto *daysRow = new QHBoxLayout;
    // Marked here so that the translation tools collect them; the English
    // name also names the box.
    static const char *const shortNames[] = {QT_TR_NOOP("Mon"), QT_TR_NOOP("Tue"), QT_TR_NOOP("Wed"),
                                             QT_TR_NOOP("Thu"), QT_TR_NOOP("Fri"), QT_TR_NOOP("Sat"),
                                             QT_TR_NOOP("Sun")};
    // The caption is translated but the object name is built from the English short name, so it is
    // the same in every language.
    for (const char *day : shortNames) {
        auto *box = new QCheckBox(tr(day), everyWeekWidget);
        box->setObjectName(QStringLiteral("weekdayCheck") + QLatin1String(day));
        daysRow->addWidget(box);
        // Position in this list is the only link between a box and its stored name: saving and
        // loading pair m_weekdayChecks[i] with kWeekdays[i].
        m_weekdayChecks << box;
    }
    daysRow->addStretch();
    week->addRow(tr("Select Days (*):"), daysRow);
    weeklyTimeEdit = new QTimeEdit(QTime(9, 0, 0), everyWeekWidget);
    weeklyTimeEdit->setObjectName(QStringLiteral("weeklyTimeEdit"));
    readLeftToRight(weeklyTimeEdit);
    weeklyTimeEdit->setDisplayFormat(QLatin1String(kTimeFormat));
    week->addRow(tr("Weekly Time (HH:MM:SS) *:"), weeklyTimeEdit);

    monitorAppWidget = panel(startRecordingGroup, QStringLiteral("monitorAppWidget"));
    monitorProgramEdit = new QLineEdit(monitorAppWidget);
    monitorProgramEdit->setObjectName(QStringLiteral("monitorProgramEdit"));
    auto *browseMonitorProgramBtn = new QPushButton(tr("Browse..."), monitorAppWidget);
    browseMonitorProgramBtn->setObjectName(QStringLiteral("browseMonitorProgramBtn"));
    (new QFormLayout(monitorAppWidget))
        ->addRow(tr("Monitor Program (*):"), withButton(monitorAppWidget, monitorProgramEdit, browseMonitorProgramBtn));
    connect(browseMonitorProgramBtn, &QPushButton::clicked, this, &MCsTaskDialog::onBrowseMonitorProgram);

    monitorFolderWidget = panel(startRecordingGroup, QStringLiteral("monitorFolderWidget"));
    auto *folder = new QFormLayout(monitorFolderWidget);
    monitorFolderPathEdit = new QLineEdit(monitorFolderWidget);
    monitorFolderPathEdit->setObjectName(QStringLiteral("monitorFolderPathEdit"));
    auto *browseMonitorFolderBtn = new QPushButton(tr("Browse..."), monitorFolderWidget);
    browseMonitorFolderBtn->setObjectName(QStringLiteral("browseMonitorFolderBtn"));
    folder->addRow(tr("Monitor Folder (*):"), withButton(monitorFolderWidget, monitorFolderPathEdit, browseMonitorFolderBtn));
    monitorFileExtensionsEdit = new QLineEdit(monitorFolderWidget);
    monitorFileExtensionsEdit->setObjectName(QStringLiteral("monitorFileExtensionsEdit"));
    monitorFileExtensionsEdit->setPlaceholderText(tr("e.g., .mp4,.avi,.mkv"));
    folder->addRow(tr("File Extensions (*):"), monitorFileExtensionsEdit);
    connect(browseMonitorFolderBtn, &QPushButton::clicked, this, &MCsTaskDialog::onBrowseMonitorFolder);

    // Stop condition.
    autoStopGroup = addSection(QStringLiteral("autoStopGroup"), QStringLiteral("autoStopSectionLabel"), tr("⏹️ Auto Stop Condition"));
    auto *stopRow = new QHBoxLayout;
    // As with the start modes, the strings are stored values and the position matters: the
    // constructor hides the fourth entry by its index unless it is checked.
    m_stopModes = {
        {addMode(autoStopGroup, stopRow, QStringLiteral("stopModeNone"), tr("🚫 None")), QStringLiteral("None")},
        {addMode(autoStopGroup, stopRow, QStringLiteral("stopModeByDuration"), tr("⏱️ By Duration")), QStringLiteral("ByDuration")},
        {addMode(autoStopGroup, stopRow, QStringLiteral("stopModeByFileSize"), tr("💾 By File Size")), QStringLiteral("ByFileSize")},
        {addMode(autoStopGroup, stopRow, QStringLiteral("stopModeAtTime"), tr("🕐 At Time")), QStringLiteral("AtTime")}};
    stopRow->addStretch();
    m_stopModes[0].first->setChecked(true);
    static_cast<QVBoxLayout *>(autoStopGroup->layout())->addLayout(stopRow);
    byDurationWidget = panel(autoStopGroup, QStringLiteral("byDurationWidget"));
    durationMinutesSpin = new QSpinBox(byDurationWidget);
    durationMinutesSpin->setObjectName(QStringLiteral("durationMinutesSpin"));
    // The range is in minutes, while the task stores seconds: the top value gives 86400 * 60 =
    // 5184000, which fits an int. The same limits stand in loadTaskJson(), so change them
    // together.
    durationMinutesSpin->setRange(1, 86400);
    durationMinutesSpin->setValue(5);
    followCountInSuffix(durationMinutesSpin, [](int n) { return tr(" minute(s)", nullptr, n); });
    (new QFormLayout(byDurationWidget))->addRow(tr("Duration (*):"), durationMinutesSpin);
    byFileSizeWidget = panel(autoStopGroup, QStringLiteral("byFileSizeWidget"));
    m_fileSizeSpin = new MCsFileSizeSpinBox(byFileSizeWidget);
    m_fileSizeSpin->setObjectName(QStringLiteral("fileSizeBytesSpin"));
    m_fileSizeSpin->setLocale(MCsMainWindow::interfaceNumberLocale());
    (new QFormLayout(byFileSizeWidget))->addRow(tr("Task File(s) Size (*):"), m_fileSizeSpin);
    atTimeWidget = panel(autoStopGroup, QStringLiteral("atTimeWidget"));
    stopAtTimeEdit = new QDateTimeEdit(atTimeWidget);
    stopAtTimeEdit->setObjectName(QStringLiteral("stopAtTimeEdit"));
    readLeftToRight(stopAtTimeEdit);
    stopAtTimeEdit->setDisplayFormat(QLatin1String(kDateTimeFormat));
    stopAtTimeEdit->setCalendarPopup(true);
    (new QFormLayout(atTimeWidget))->addRow(tr("Stop At Time (*):"), stopAtTimeEdit);

    // After stop and display mode.
    actionAfterGroup = addSection(QStringLiteral("actionAfterGroup"), QStringLiteral("actionAfterSectionLabel"),
                                  tr("🏁 Action After Auto Stop"));
    auto *afterRow = new QHBoxLayout;
    // "None" is a choice in the dialog only. buildTaskJson() leaves the key out for it, and a
    // loaded task without the key keeps this first button checked.
    m_afterActions = {
        {addMode(actionAfterGroup, afterRow, QStringLiteral("afterActionNone"), tr("🚫 None")), QStringLiteral("None")},
        {addMode(actionAfterGroup, afterRow, QStringLiteral("afterActionCloseProgram"), tr("❌ Close Program")), QStringLiteral("CloseProgram")},
        {addMode(actionAfterGroup, afterRow, QStringLiteral("afterActionShutdown"), tr("🔌 Shutdown Computer")), QStringLiteral("ShutdownComputer")}};
    afterRow->addStretch();
    m_afterActions[0].first->setChecked(true);
    static_cast<QVBoxLayout *>(actionAfterGroup->layout())->addLayout(afterRow);

    displayGroup = addSection(QStringLiteral("displayGroup"), QStringLiteral("displaySectionLabel"), tr("🖥️ Display Mode"));
    auto *displayRow = new QHBoxLayout;
    m_displayModes = {
        {addMode(displayGroup, displayRow, QStringLiteral("displayModeShow"), tr("👁️ Show")), QStringLiteral("Show")},
        {addMode(displayGroup, displayRow, QStringLiteral("displayModeMinimize"), tr("🔽 Minimize")), QStringLiteral("Minimize")},
        {addMode(displayGroup, displayRow, QStringLiteral("displayModeHide"), tr("🙈 Hide")), QStringLiteral("Hide")}};
    displayRow->addStretch();
    m_displayModes[0].first->setChecked(true);
    static_cast<QVBoxLayout *>(displayGroup->layout())->addLayout(displayRow);
    // Takes up the spare height, so the sections stay together at the top when few fields are
    // shown.
    scrollLayout->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    mainLayout->addWidget(buttons);
    // The button box does not close the dialog by itself. Closing after Save depends on onSave()
    // reaching accept(), so a refused input or a failed call leaves it open with the input kept.
    connect(buttons, &QDialogButtonBox::accepted, this, &MCsTaskDialog::onSave);
    connect(buttons, &QDialogButtonBox::rejected, this, &MCsTaskDialog::onCancel);
}

// Gives only the text to show. A key without a name of its own is shown as custom, and the caller
// keeps the real key in the item data.
QString MCsTaskDialog::displayNameForType(const QString &key)
{
    if (key == QLatin1String("task_type.test"))
        return tr("Test Task");
    if (key == QLatin1String("task_type.screen_record"))
        return tr("Ostrel");
    if (key == QLatin1String("task_type.audio_record"))
        return tr("Purlwave");
    return tr("Custom");
}

QString MCsTaskDialog::fileNameHelpText()
{
    return tr("Available format variables:\n\n"
              "[YYYY-MM-DD] - Date (e.g., 2024-03-15)\n"
              "[hh-mm-ss] - Time (e.g., 14-30-45)\n"
              "[TaskName] - Task name\n"
              "[Counter] - Auto-incrementing counter\n\n"
              "A file name without [Counter] gets a four-digit number at its end.\n\n"
              "Example: [YYYY-MM-DD][hh-mm-ss]_[TaskName]\n"
              "Result: [2024-03-15][14-30-45]_MyTask_0000.mp3");
}

// Each fallback equals the first entry of its list in buildUi(), the one checked by default.
QString MCsTaskDialog::currentStartMode() const { return checkedValue(m_startModes, QStringLiteral("SpecifiedTime")); }
QString MCsTaskDialog::currentStopMode() const { return checkedValue(m_stopModes, QStringLiteral("None")); }
QString MCsTaskDialog::currentAfterAction() const { return checkedValue(m_afterActions, QStringLiteral("None")); }
QString MCsTaskDialog::currentDisplayMode() const { return checkedValue(m_displayModes, QStringLiteral("Show")); }
// The setters go through checkValue(), so an unknown string leaves the button that was checked
// before.
void MCsTaskDialog::setStartMode(const QString &mode) { checkValue(m_startModes, mode); }
void MCsTaskDialog::setStopMode(const QString &mode) { checkValue(m_stopModes, mode); }
void MCsTaskDialog::setAfterAction(const QString &action) { checkValue(m_afterActions, action); }
void MCsTaskDialog::setDisplayMode(const QString &mode) { checkValue(m_displayModes, mode); }

// Replaces the parameter fields with those of the given type and then redoes what depends on them:
// Tab order, styles, visibility and navigation. It does not touch the type or group combo, so the
// caller keeps those in step.
void MCsTaskDialog::rebuildForm(const QString &taskType)
{
    m_dynamicForm->buildForm(taskType, m_programParametersText);
    // The form is shown below the group choice: Tab reaches its rows there.
    m_dynamicForm->placeInTabOrderAfter(groupCombo);
    applySpinBoxStyle(m_dynamicForm);
    applyCheckBoxStyle(m_dynamicForm);
    // A type without parameters hides the form, and updateNavigation() leaves out its row on the
    // same condition.
    m_dynamicForm->setVisible(m_dynamicForm->hasFields());
    updateNavigation();
}

// Fills the combo from the list fetched in the constructor. Without a connection it returns with
// the combo as it is.
void MCsTaskDialog::populateTaskTypes()
{
    if (!m_client || !m_client->isConnected())
        return;
    typeCombo->clear();
    // A client tied to one type gets that type alone, or an empty combo if the service does not
    // list it; validate() then refuses an enabled task for want of a type.
    const bool allTypes = m_client->isAllTypesClient();
    for (const TaskTypeSchema &t : std::as_const(m_taskTypes))
        if (allTypes || t.type == m_client->clientType())
            typeCombo->addItem(displayNameForType(t.type), t.type);
}

// Refills the list for the current task type. As the combo is cleared first, the selection falls
// back to the first row, so a caller that wants a certain group must select it afterwards.
void MCsTaskDialog::populateGroups()
{
    if (!m_client || !m_client->isConnected())
        return;
    groupCombo->clear();
    // This row has to stay first: loadTask() falls back to index 0 for a group it cannot find. Its
    // empty data becomes an empty "groupId" in the saved task.
    groupCombo->addItem(tr("Ungrouped"), QString());
    QString type;
    if (!m_taskId.isEmpty() || m_client->isAllTypesClient())
        type = typeCombo->currentData().toString();
    else
        type = m_client->clientType();
    // With no type known, groups of all types are listed.
    const QList<TaskGroupInfo> groups = type.isEmpty() ? m_client->listGroups() : m_client->listGroupsByTaskType(type);
    for (const TaskGroupInfo &g : groups)
        if (g.id != QLatin1String(kUngroupedId))
            groupCombo->addItem(g.name, g.id);
}

// Rebuilds m_navEntries and the visible list in the same order. A row number is the only link
// between them, so add to both or neither, and keep the order that of the sections on screen.
void MCsTaskDialog::updateNavigation()
{
    m_navEntries.clear();
    m_navEntries.append({tr("📋 Basic Info"), basicGroup});
    if (m_dynamicForm && m_dynamicForm->hasFields())
        m_navEntries.append({tr("⚙️ Program Parameters"), m_dynamicForm});
    m_navEntries.append({tr("💾 Output"), outputGroup});
    m_navEntries.append({tr("🚀 Before Start"), actionBeforeGroup});
    m_navEntries.append({tr("⏰ Start Target Program"), startRecordingGroup});
    m_navEntries.append({tr("⏹️ Auto Stop"), autoStopGroup});
    m_navEntries.append({tr("🏁 After Stop"), actionAfterGroup});
    m_navEntries.append({tr("🖥️ Display"), displayGroup});
    navList->clear();
    for (const auto &entry : std::as_const(m_navEntries))
        navList->addItem(entry.first);
    // Selecting a row from code does not emit itemClicked, so the sections do not scroll when the
    // list is rebuilt.
    if (navList->count() > 0)
        navList->setCurrentRow(0);
}

void MCsTaskDialog::onNavItemClicked(QListWidgetItem *item)
{
    const int row = navList->row(item);
    if (row < 0 || row >= m_navEntries.size())
        return;
    // The section's top edge, measured inside the scrolled widget, is the scroll value that brings
    // it to the top. The scroll bar limits the value to its range, so a section near the end may
    // come to rest lower down.
    const QPoint at = m_navEntries[row].second->mapTo(scrollWidget, QPoint(0, 0));
    scrollArea->verticalScrollBar()->setValue(at.y());
}

// Greys out the sections and the list but leaves their values alone: buildTaskJson() still reads
// all of them for a task that is switched off. The custom output fields were disabled on their own
// account, so they remain so when the area is enabled again.
void MCsTaskDialog::onTaskEnabledChanged(bool enabled)
{
    scrollArea->setEnabled(enabled);
    navList->setEnabled(enabled);
    m_navOpacity->setOpacity(enabled ? 1.0 : 0.4);
    m_scrollOpacity->setOpacity(enabled ? 1.0 : 0.4);
    enabledStatusLabel->setText(enabled ? tr("ON") : tr("OFF"));
    enabledStatusLabel->setStyleSheet(QLatin1String(enabled ? kStatusOnStyle : kStatusOffStyle));
}

// Runs for a choice made by the user. A client of all types gets the groups of the new type too,
// which also sets the group back to the ungrouped row.
void MCsTaskDialog::onTaskTypeChanged(int index)
{
    rebuildForm(typeCombo->itemData(index).toString());
    if (m_client && m_client->isAllTypesClient())
        populateGroups();
}

// A change of mode calls this twice, for the button switched off and the one switched on. The
// panels are derived from the buttons each time and not from the signal, so the second call only
// confirms the result.
void MCsTaskDialog::onStartRecordingModeChanged()
{
    const QString mode = currentStartMode();
    specifiedTimeWidget->setVisible(mode == QLatin1String("SpecifiedTime"));
    everyDayWidget->setVisible(mode == QLatin1String("EveryDay"));
    everyWeekWidget->setVisible(mode == QLatin1String("EveryWeek"));
    monitorAppWidget->setVisible(mode == QLatin1String("monitorApp"));
    monitorFolderWidget->setVisible(mode == QLatin1String("monitorFolder"));
}

void MCsTaskDialog::onAutoStopModeChanged()
{
    // "None" matches no comparison below, so that choice hides all three panels.
    const QString mode = currentStopMode();
    byDurationWidget->setVisible(mode == QLatin1String("ByDuration"));
    byFileSizeWidget->setVisible(mode == QLatin1String("ByFileSize"));
    atTimeWidget->setVisible(mode == QLatin1String("AtTime"));
}

void MCsTaskDialog::onOutputModeChanged(bool) {}

void MCsTaskDialog::onBrowseRunProgram()
{
    const QString f = QFileDialog::getOpenFileName(this, tr("Select Program"), QString(),
                                                   tr("Programs (*)"));
    // A cancelled file dialog returns an empty path; the check keeps what was in the field. The
    // other browse slots do the same.
    if (!f.isEmpty())
        runProgramEdit->setText(f);
}

void MCsTaskDialog::onBrowseMonitorProgram()
{
    const QString f = QFileDialog::getOpenFileName(this, tr("Select Program to Monitor"), QString(),
                                                   tr("Programs (*)"));
    if (!f.isEmpty())
        monitorProgramEdit->setText(f);
}

void MCsTaskDialog::onBrowseMonitorFolder()
{
    // DontResolveSymlinks keeps the path as the user picked it, so a linked folder is stored under
    // the link's name and not its target's.
    const QString d = QFileDialog::getExistingDirectory(this, tr("Select Folder to Monitor"), QString(),
                                                        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!d.isEmpty())
        monitorFolderPathEdit->setText(d);
}

void MCsTaskDialog::onBrowseOutputFolder()
{
    const QString d = QFileDialog::getExistingDirectory(this, tr("Select Output Folder"), QString(),
                                                        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!d.isEmpty())
        customFolderEdit->setText(d);
}

void MCsTaskDialog::onShowFileNameHelp()
{
    QMessageBox::information(this, tr("File Name Pattern Help"), fileNameHelpText(), QMessageBox::Ok);
}

void MCsTaskDialog::onCancel()
{
    reject();
}

// Collects the whole dialog into the object the service takes, with no checks of its own. For
// start, stop and output, just the fields of the chosen mode are written, so text left in a hidden
// panel is not saved. An optional part that is empty is left out altogether, and loadTaskJson()
// treats a missing key as "keep the default".
QJsonObject MCsTaskDialog::buildTaskJson() const
{
    QJsonObject params;
    const QString startMode = currentStartMode();
    QJsonObject start{{"mode", startMode}};
    if (startMode == QLatin1String("SpecifiedTime")) {
        // The edit works to the second and isoText() writes no zone, so the stored time is the
        // clock time seen in the dialog.
        start.insert("specifiedDateTime", isoText(specifiedDateTimeEdit->dateTime()));
    } else if (startMode == QLatin1String("EveryDay")) {
        start.insert("dailyTime", dailyTimeEdit->time().toString(QLatin1String(kTimeFormat)));
    } else if (startMode == QLatin1String("EveryWeek")) {
        QJsonArray days;
        // With no day checked the list is empty but still written; refusing that is left to
        // validate().
        for (int i = 0; i < m_weekdayChecks.size(); ++i)
            if (m_weekdayChecks[i]->isChecked())
                days.append(kWeekdays[i]);
        start.insert("weeklyDays", days);
        start.insert("weeklyTime", weeklyTimeEdit->time().toString(QLatin1String(kTimeFormat)));
    } else if (startMode == QLatin1String("monitorApp")) {
        start.insert("monitorProgram", monitorProgramEdit->text().trimmed());
    } else if (startMode == QLatin1String("monitorFolder")) {
        start.insert("monitorFolderPath", monitorFolderPathEdit->text().trimmed());
        // Stored as a list of trimmed entries, so the text shown on a later edit can differ from
        // what was typed, for example in its blanks.
        start.insert("monitorFileExtensions", extensionList(monitorFileExtensionsEdit->text()));
    }
    params.insert("startRecordingOn", start);

    QJsonObject before;
    if (!runProgramEdit->text().trimmed().isEmpty())
        before.insert("runProgram", runProgramEdit->text().trimmed());
    if (!openUrlEdit->text().trimmed().isEmpty())
        before.insert("openUrl", openUrlEdit->text().trimmed());
    if (sleepAfterSecondsSpin->value() > 0)
        before.insert("sleepAfterSeconds", sleepAfterSecondsSpin->value());
    // Without a program, an address or a wait there is nothing to do first, so the key is left
    // out.
    if (!before.isEmpty())
        params.insert("actionBeforeAutoStart", before);

    const QString stopMode = currentStopMode();
    QJsonObject stop{{"mode", stopMode}};
    // Minutes become seconds here, so 5 minutes are stored as 300. The file size goes in as a
    // double, which holds whole numbers exactly up to 2^53; the default of 1073741824 bytes is far
    // below that.
    if (stopMode == QLatin1String("ByDuration"))
        stop.insert("durationSeconds", durationMinutesSpin->value() * 60);
    else if (stopMode == QLatin1String("ByFileSize"))
        stop.insert("fileSizeBytes", static_cast<double>(m_fileSizeSpin->bytes()));
    else if (stopMode == QLatin1String("AtTime"))
        stop.insert("stopAtTime", isoText(stopAtTimeEdit->dateTime()));
    params.insert("autoStopCondition", stop);

    if (currentAfterAction() != QLatin1String("None"))
        params.insert("actionAfterAutoStop", QJsonObject{{"action", currentAfterAction()}});

    // Folder and pattern are stored for custom output only; going back to the default output and
    // saving drops them from the task.
    if (useCustomOutputRadio->isChecked())
        params.insert("outputSettings", QJsonObject{{"mode", "Custom"},
                                                    {"customFolder", customFolderEdit->text().trimmed()},
                                                    {"customFileNamePattern", customFileNamePatternEdit->text().trimmed()}});
    else
        params.insert("outputSettings", QJsonObject{{"mode", "UseDefault"}});
    params.insert("displayMode", currentDisplayMode());
    // Written under the same hasFields() condition that decides whether the form is shown.
    if (m_dynamicForm && m_dynamicForm->hasFields())
        params.insert("dynamicParams", m_dynamicForm->collectValues());

    // Type and group come from the item data, so the service receives their keys and not the
    // translated texts. With an empty combo the type is an empty string.
    return QJsonObject{{"name", nameEdit->text().trimmed()},
                       {"type", typeCombo->currentData().toString()},
                       {"enabled", enabledCheck->isChecked()},
                       {"groupId", groupCombo->currentData().toString()},
                       {"programName", programNameEdit->text().trimmed()},
                       {"targetProgram", targetProgramEdit->text().trimmed()},
                       {"paramsJson", params}};
}

// Fills the dialog from the stored task. The order matters: the type is selected before the groups
// are listed for it, the groups are listed before one is chosen, and the form is built before
// loadTaskJson() puts values into it.
void MCsTaskDialog::loadTask()
{
    if (!m_client || !m_client->isConnected() || m_taskId.isEmpty())
        return;
    const TaskInfo task = m_client->getTask(m_taskId);
    nameEdit->setText(task.name);
    if (!m_client->isAllTypesClient() && task.type != m_client->clientType())
        QMessageBox::critical(this, tr("Critical Error!"), tr("Task type mismatch!"), QMessageBox::Ok);
    bool known = false;
    for (const TaskTypeSchema &t : std::as_const(m_taskTypes))
        known = known || t.type == task.type;
    // This message and the one above only inform the user; loading goes on after them, and a type
    // the combo does not have leaves its selection unchanged.
    if (!known)
        QMessageBox::critical(this, tr("Critical Error!"), tr("Task type not accepted!"), QMessageBox::Ok);
    const int typeAt = typeCombo->findData(task.type);
    if (typeAt >= 0)
        typeCombo->setCurrentIndex(typeAt);
    // The constructor listed the groups for the combo's first type, which need not be the type of
    // this task.
    if (m_client->isAllTypesClient())
        populateGroups();
    // If this switches the task off, the toggled signal runs onTaskEnabledChanged() and the
    // sections are dimmed.
    enabledCheck->setChecked(task.enabled);
    const int groupAt = groupCombo->findData(task.groupId);
    // An empty id, or that of a group no longer listed, ends up on the ungrouped row.
    groupCombo->setCurrentIndex(groupAt >= 0 ? groupAt : 0);
    rebuildForm(task.type);
    loadTaskJson(task.paramsJson);
}

// The counterpart of buildTaskJson(). Each key is optional, and one that is missing or cannot be
// parsed leaves the default set earlier, so a partly filled object still gives a usable dialog.
void MCsTaskDialog::loadTaskJson(const QJsonObject &params)
{
    if (params.isEmpty())
        return;
    if (params.contains("startRecordingOn")) {
        const QJsonObject start = params.value("startRecordingOn").toObject();
        setStartMode(start.value("mode").toString());
        // Read back from the buttons and not from the JSON: after an unknown mode this is the
        // choice that stayed checked, and the fields below are read for it.
        const QString mode = currentStartMode();
        if (mode == QLatin1String("SpecifiedTime") && start.contains("specifiedDateTime")) {
            const QDateTime dt = QDateTime::fromString(start.value("specifiedDateTime").toString(), Qt::ISODate);
            if (dt.isValid())
                specifiedDateTimeEdit->setDateTime(dt);
        } else if (mode == QLatin1String("EveryDay") && start.contains("dailyTime")) {
            // The text must have the full form, such as "09:00:00". "09:00" lacks the seconds,
            // does not parse, and leaves the time in the edit as it was.
            const QTime t = QTime::fromString(start.value("dailyTime").toString(), QLatin1String(kTimeFormat));
            if (t.isValid())
                dailyTimeEdit->setTime(t);
        } else if (mode == QLatin1String("EveryWeek")) {
            if (start.contains("weeklyDays")) {
                const QJsonArray days = start.value("weeklyDays").toArray();
                // Each box is set either way, so the stored list replaces the checks and does not
                // add to them. The names must match kWeekdays exactly, including case.
                for (int i = 0; i < m_weekdayChecks.size(); ++i)
                    m_weekdayChecks[i]->setChecked(days.contains(QJsonValue(kWeekdays[i])));
            }
            const QTime t = QTime::fromString(start.value("weeklyTime").toString(), QLatin1String(kTimeFormat));
            if (t.isValid())
                weeklyTimeEdit->setTime(t);
        } else if (mode == QLatin1String("monitorApp") && start.contains("monitorProgram")) {
            monitorProgramEdit->setText(start.value("monitorProgram").toString());
        } else if (mode == QLatin1String("monitorFolder")) {
            if (start.contains("monitorFolderPath"))
                monitorFolderPathEdit->setText(start.value("monitorFolderPath").toString());
            if (start.contains("monitorFileExtensions"))
                monitorFileExtensionsEdit->setText(extensionText(start.value("monitorFileExtensions")));
        }
    }
    if (params.contains("actionBeforeAutoStart")) {
        const QJsonObject before = params.value("actionBeforeAutoStart").toObject();
        if (before.contains("runProgram"))
            runProgramEdit->setText(before.value("runProgram").toString());
        if (before.contains("openUrl"))
            openUrlEdit->setText(before.value("openUrl").toString());
        if (before.contains("sleepAfterSeconds"))
            sleepAfterSecondsSpin->setValue(before.value("sleepAfterSeconds").toInt(0));
    }
    if (params.contains("autoStopCondition")) {
        const QJsonObject stop = params.value("autoStopCondition").toObject();
        setStopMode(stop.value("mode").toString());
        const QString mode = stop.value("mode").toString();
        if (mode == QLatin1String("ByDuration") && stop.contains("durationSeconds")) {
            // The dialog counts in minutes, so the seconds are rounded up: 300 gives 359 / 60 = 5,
            // and 90 gives 149 / 60 = 2. A stored 0 gives 59 / 60 = 0, which qBound raises to 1.
            // The limit is applied in 64 bits before the cast, so a huge number cannot wrap round
            // in the int.
            const qint64 seconds = stop.value("durationSeconds").toInteger(0);
            durationMinutesSpin->setValue(static_cast<int>(qBound(qint64(1), (seconds + 59) / 60, qint64(86400))));
        } else if (mode == QLatin1String("ByFileSize") && stop.contains("fileSizeBytes")) {
            m_fileSizeSpin->setBytes(static_cast<qint64>(stop.value("fileSizeBytes").toDouble(0)));
        } else if (mode == QLatin1String("AtTime") && stop.contains("stopAtTime")) {
            const QDateTime dt = QDateTime::fromString(stop.value("stopAtTime").toString(), Qt::ISODate);
            if (dt.isValid())
                stopAtTimeEdit->setDateTime(dt);
        }
    }
    if (params.contains("actionAfterAutoStop")) {
        const QJsonObject after = params.value("actionAfterAutoStop").toObject();
        if (after.contains("action"))
            setAfterAction(after.value("action").toString());
    }
    if (params.contains("outputSettings")) {
        const QJsonObject out = params.value("outputSettings").toObject();
        // A mode other than "Custom" selects the default output. Checking the custom button also
        // enables its fields, through the connection made in the constructor.
        if (out.value("mode").toString() == QLatin1String("Custom")) {
            useCustomOutputRadio->setChecked(true);
            if (out.contains("customFolder"))
                customFolderEdit->setText(out.value("customFolder").toString());
            if (out.contains("customFileNamePattern"))
                customFileNamePatternEdit->setText(out.value("customFileNamePattern").toString());
        } else {
            useDefaultOutputRadio->setChecked(true);
        }
    }
    if (params.contains("displayMode"))
        setDisplayMode(params.value("displayMode").toString());
    // Works on the fields of the form built last, so rebuildForm() has to have run for the task's
    // type.
    if (params.contains("dynamicParams") && m_dynamicForm->hasFields())
        m_dynamicForm->applyValues(params.value("dynamicParams").toObject());
}

// Returns false in each case, so that a check in validate() can report and leave in one statement.
// Pass null when there is no single field to point at, or when the field cannot take focus. The
// message blocks until it is closed, and the focus moves after that.
bool MCsTaskDialog::fail(const QString &text, QWidget *focus)
{
    QMessageBox::warning(this, tr("Validation Error"), text, QMessageBox::Ok);
    if (focus)
        focus->setFocus();
    return false;
}

// Stops at the first problem and reports only that one. The checks go from the file name pattern
// through the dialog's own required fields to the service's rules, so the earlier messages can
// name the field and put the focus in it.
bool MCsTaskDialog::validate()
{
    // The service refuses a pattern whose file names no file system takes,
    // switched on or not (a task switched off can still be run by hand): say
    // so here, with its words, while the input is still in the dialog.
    if (const QString refusal = MCsFileNaming::checkTaskFileName(buildTaskJson()); !refusal.isEmpty())
        return fail(refusal, customFileNamePatternEdit);
    // A task switched off is never armed, so it may be saved half-finished.
    if (!enabledCheck->isChecked())
        return true;
    if (nameEdit->text().trimmed().isEmpty())
        return fail(tr("Task name is required."), nameEdit);
    // No widget is given for this check and the next: the name edit is disabled and the target
    // edit is hidden, so neither could take the focus.
    if (programNameEdit->text().trimmed().isEmpty())
        return fail(tr("Program name is required."), nullptr);
    if (targetProgramEdit->text().trimmed().isEmpty())
        return fail(tr("Target program is required."), nullptr);
    if (typeCombo->currentData().toString().isEmpty())
        return fail(tr("Task type is required."), typeCombo);
    const QString start = currentStartMode();
    // Taken once, so the start and stop times are compared with the same moment. A time equal to
    // it is refused as well.
    const QDateTime now = QDateTime::currentDateTime();
    if (start == QLatin1String("SpecifiedTime") && specifiedDateTimeEdit->dateTime() <= now)
        return fail(tr("Specified date/time must be in the future."), specifiedDateTimeEdit);
    if (start == QLatin1String("EveryWeek")) {
        bool any = false;
        for (QCheckBox *b : std::as_const(m_weekdayChecks))
            any = any || b->isChecked();
        if (!any)
            return fail(tr("At least one weekday must be selected for EveryWeek mode."), nullptr);
    }
    if (start == QLatin1String("monitorApp") && monitorProgramEdit->text().trimmed().isEmpty())
        return fail(tr("Monitor program is required for monitorApp mode."), monitorProgramEdit);
    if (start == QLatin1String("monitorFolder")) {
        if (monitorFolderPathEdit->text().trimmed().isEmpty())
            return fail(tr("Monitor folder path is required for monitorFolder mode."), monitorFolderPathEdit);
        // Tests the list that would be stored, not the raw text, so an input like " , ," counts as
        // empty.
        if (extensionList(monitorFileExtensionsEdit->text()).isEmpty())
            return fail(tr("File extensions are required for monitorFolder mode."), monitorFileExtensionsEdit);
    }
    if (currentStopMode() == QLatin1String("AtTime") && stopAtTimeEdit->dateTime() <= now)
        return fail(tr("Stop time must be in the future."), stopAtTimeEdit);

    // What the service would refuse (a custom folder that does not exist, a
    // program to run first that is missing, ...) is caught here with the
    // service's own rules, so the input stays in the dialog.
    QJsonObject task = buildTaskJson();
    // Added to this copy just for the check; onSave() builds its own object, which does not carry
    // the key.
    task.insert("scheduleMode", start);
    const QString serviceError = Task::fromJson(task).validate();
    if (!serviceError.isEmpty())
        return fail(serviceError, nullptr);
    return true;
}

// Saves in fixed steps: validate, check the connection, send, remember the values, close. A
// failure at any step before the last two returns with the dialog still open, so the user can
// correct the input and try again.
void MCsTaskDialog::onSave()
{
    if (!validate())
        return;
    if (!m_client || !m_client->isConnected()) {
        QMessageBox::warning(this, tr("Connection Error"), tr("Not connected to daemon. Please connect first."),
                             QMessageBox::Ok);
        return;
    }
    const QJsonObject task = buildTaskJson();
    bool ok;
    if (m_taskId.isEmpty()) {
        // Creating a task returns its new id, so an empty result means failure. Updating reports
        // success as a bool.
        ok = !m_client->createTask(task).isEmpty();
        if (ok)
            QMessageBox::information(this, tr("Success"), tr("Task created successfully."), QMessageBox::Ok);
    } else {
        ok = m_client->updateTask(m_taskId, task);
        if (ok)
            QMessageBox::information(this, tr("Success"), tr("Task updated successfully."), QMessageBox::Ok);
    }
    if (!ok) {
        QMessageBox::warning(this, tr("Error"), tr("Failed to save task. reason : ") + m_client->lastErrorMessage(),
                             QMessageBox::Ok);
        return;
    }
    // Reached only after the service has accepted the task, so refused input is not remembered for
    // the next one.
    saveLastTaskDefaults(task.value("type").toString(), task);
    accept();
}

// Remembers the saved values per task type in the user's settings. For the type task_type.test the
// parameters land under LastTaskDefaults/task_type.test/dynamicParams. The organization and
// application must be the ones loadLastTaskDefaults() uses, or the values will not be found again.
void MCsTaskDialog::saveLastTaskDefaults(const QString &taskType, const QJsonObject &task)
{
    if (taskType.isEmpty())
        return;
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, m_lastDefaults.organization,
                       m_lastDefaults.application);
    settings.beginGroup(QStringLiteral("LastTaskDefaults/") + taskType);
    const QJsonObject params = task.value("paramsJson").toObject();
    // Stored as compact JSON text, which keeps nested values and their types in a single entry. A
    // task without parameters leaves the earlier entry as it is.
    if (params.contains("dynamicParams"))
        settings.setValue("dynamicParams", QString::fromUtf8(QJsonDocument(params.value("dynamicParams").toObject())
                                                                 .toJson(QJsonDocument::Compact)));
    settings.beginGroup(QStringLiteral("taskFields"));
    // These five parts are JSON objects and share one conversion. The display mode and the group
    // id are plain strings, which toObject() would turn into empty objects, so they are written
    // separately below.
    for (const char *key : {"startRecordingOn", "actionBeforeAutoStart", "autoStopCondition", "actionAfterAutoStop",
                            "outputSettings"})
        if (params.contains(QLatin1String(key)))
            settings.setValue(QLatin1String(key), QString::fromUtf8(QJsonDocument(params.value(QLatin1String(key))
                                                                                      .toObject())
                                                                        .toJson(QJsonDocument::Compact)));
    if (params.contains("displayMode"))
        settings.setValue("displayMode", params.value("displayMode").toString());
    if (task.contains("groupId"))
        settings.setValue("groupId", task.value("groupId").toString());
    // Two groups were opened, one inside the other, so two have to be closed.
    settings.endGroup();
    settings.endGroup();
    settings.sync();
}

// Returns the remembered parameters under the key "dynamicParams". The result is empty when the
// type is empty, when nothing was stored, or when the stored text is not a JSON object, so the
// caller only has to test for the key.
QJsonObject MCsTaskDialog::loadLastTaskDefaults(const QString &taskType) const
{
    if (taskType.isEmpty())
        return {};
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, m_lastDefaults.organization,
                       m_lastDefaults.application);
    settings.beginGroup(QStringLiteral("LastTaskDefaults/") + taskType);
    QJsonObject result;
    if (settings.contains("dynamicParams")) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(settings.value("dynamicParams").toString().toUtf8(), &error);
        if (error.error == QJsonParseError::NoError && doc.isObject())
            result.insert("dynamicParams", doc.object());
    }
    settings.endGroup();
    return result;
}

// Used for new tasks only; a loaded task brings its own values. It needs the form that
// rebuildForm() has just built for the same type, and does nothing if that form has no fields.
void MCsTaskDialog::applyLastTaskDefaults(const QString &taskType)
{
    if (taskType.isEmpty())
        return;
    const QJsonObject last = loadLastTaskDefaults(taskType);
    if (!last.contains("dynamicParams") || !m_dynamicForm->hasFields())
        return;
    // Names the parameters already given by the text the dialog was opened with, from which the
    // form was built. A text of {"rate": 5} gives the list ["rate"], which is passed to
    // applyValues() with the remembered values. A text that is empty or not a JSON object leaves
    // the list empty.
    QStringList skip;
    if (!m_programParametersText.isEmpty()) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(m_programParametersText.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError && doc.isObject())
            skip = doc.object().keys();
    }
    m_dynamicForm->applyValues(last.value("dynamicParams").toObject(), skip);
}

} // namespace Scheduler
