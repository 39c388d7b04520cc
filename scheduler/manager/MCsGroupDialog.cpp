#include "scheduler/manager/MCsGroupDialog.h"

#include "scheduler/client/MCsSchedulerClient.h"
#include "scheduler/common/Logger.h"
#include "scheduler/common/characterCount.h"
#include "scheduler/manager/MCsTaskDialogStyles.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTextEdit>
#include <QValidator>
#include <QVBoxLayout>

namespace Scheduler {

namespace {
constexpr const char *kLogSource = "GroupDialog";
constexpr const char *kUngroupedId = "ungrouped";

// Holds typing to a number of characters as the service counts them (an
// emoji is one), where QLineEdit::setMaxLength counts UTF-16 units and would
// stop a name of emoji at half its length.
class MCsCharacterLimit : public QValidator
{
public:
    MCsCharacterLimit(qsizetype limit, QObject *parent)
        : QValidator(parent)
        , m_limit(limit)
    {
    }
    State validate(QString &input, int &) const override
    {
        return characterCount(input) > m_limit ? Invalid : Acceptable;
    }

private:
    qsizetype m_limit;
};
} // namespace

MCsGroupDialog::MCsGroupDialog(MCsSchedulerClient *client, const QString &groupId, const QString &taskType,
                               QWidget *parent)
    : QDialog(parent)
    , m_client(client)
    , m_groupId(groupId)
    , m_taskType(taskType)
{
    setObjectName(QStringLiteral("MCsGroupDialog"));
    setWindowTitle(groupId.isEmpty() ? QStringLiteral("Create Group") : QStringLiteral("Edit Group"));
    resize(500, 400);

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_nameEdit->setValidator(new MCsCharacterLimit(kMaxNameLength, m_nameEdit));
    m_nameEdit->setPlaceholderText(QStringLiteral("Enter group name (max 100 characters)"));
    form->addRow(QStringLiteral("Name*:"), m_nameEdit);

    m_descriptionEdit = new QTextEdit(this);
    m_descriptionEdit->setObjectName(QStringLiteral("descriptionEdit"));
    m_descriptionEdit->setMaximumHeight(100);
    m_descriptionEdit->setPlaceholderText(QStringLiteral("Enter group description (optional)"));
    // Tab moves on to the colour, parent and buttons, as in every other field;
    // a description has no use for typed tab characters (pasted ones stay).
    m_descriptionEdit->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Description:"), m_descriptionEdit);

    auto *colorRow = new QHBoxLayout;
    m_colorButton = new QPushButton(QStringLiteral("Choose Color"), this);
    m_colorButton->setObjectName(QStringLiteral("colorButton"));
    applyColorStyle();
    colorRow->addWidget(m_colorButton);
    colorRow->addStretch();
    form->addRow(QStringLiteral("Color:"), colorRow);

    m_parentCombo = new QComboBox(this);
    m_parentCombo->setObjectName(QStringLiteral("parentCombo"));
    m_parentCombo->addItem(QStringLiteral("(None - Top Level)"), QString());
    form->addRow(QStringLiteral("Parent Group:"), m_parentCombo);

    m_displayOrderSpin = new QSpinBox(this);
    m_displayOrderSpin->setObjectName(QStringLiteral("displayOrderSpin"));
    m_displayOrderSpin->setRange(0, 9999);
    m_displayOrderSpin->setValue(0);
    m_displayOrderSpin->setToolTip(QStringLiteral("Lower numbers appear first"));
    form->addRow(QStringLiteral("Display Order:"), m_displayOrderSpin);
    layout->addLayout(form);
    // Its spin box looks as the task dialog's do.
    applySpinBoxStyle(this);

    auto *note = new QLabel(
        QStringLiteral("<i>Note: Groups can be nested up to 2 levels deep. Circular references are not allowed.</i>"),
        this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: gray; font-size: 10pt;"));
    layout->addWidget(note);
    layout->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // Drawn through a style sheet, as the task dialog's buttons are, a button
    // with the keyboard focus shows a focus frame. The base style alone draws
    // a focused button as it draws the default one, so Tab onto Save showed
    // no change at all.
    buttons->setStyleSheet(QStringLiteral("QPushButton { text-align: center; }"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &MCsGroupDialog::onSave);
    connect(buttons, &QDialogButtonBox::rejected, this, &MCsGroupDialog::onCancel);
    connect(m_colorButton, &QPushButton::clicked, this, &MCsGroupDialog::onColorButtonClicked);

    loadParentGroups();
    if (!m_groupId.isEmpty())
        loadGroup();
}

void MCsGroupDialog::applyColorStyle()
{
    // The base style's focus frame hardly shows on a coloured button: a white
    // ring, as the text, shows on any colour chosen.
    m_colorButton->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: white; }"
                       " QPushButton:focus { outline: 1px solid white; outline-radius: 3px; }").arg(m_color));
}

void MCsGroupDialog::loadParentGroups()
{
    if (!m_client || !m_client->isConnected())
        return;
    // When editing, the groups of every type are offered (m_taskType is still empty).
    const QList<TaskGroupInfo> groups = m_client->listGroupsByTaskType(m_taskType);

    // A group must not become the child of its own descendant: leave the edited
    // group and everything below it out of the choice.
    QSet<QString> excluded;
    if (!m_groupId.isEmpty()) {
        excluded.insert(m_groupId);
        bool grew = true;
        while (grew) {
            grew = false;
            for (const TaskGroupInfo &g : groups) {
                if (!excluded.contains(g.id) && excluded.contains(g.parentId)) {
                    excluded.insert(g.id);
                    grew = true;
                }
            }
        }
    }
    for (const TaskGroupInfo &g : groups) {
        if (excluded.contains(g.id) || g.id == QLatin1String(kUngroupedId))
            continue;
        const QString text = g.parentId.isEmpty() ? g.name : QStringLiteral("  → ") + g.name;
        m_parentCombo->addItem(text, g.id);
    }
}

void MCsGroupDialog::loadGroup()
{
    if (!m_client || !m_client->isConnected() || m_groupId.isEmpty())
        return;
    const TaskGroupInfo group = m_client->getGroup(m_groupId);
    m_nameEdit->setText(group.name);
    m_descriptionEdit->setPlainText(group.description);
    m_displayOrderSpin->setValue(group.displayOrder);
    m_taskType = group.taskType;
    if (!group.color.isEmpty()) {
        m_color = group.color;
        applyColorStyle();
    }
    for (int i = 0; i < m_parentCombo->count(); ++i) {
        if (m_parentCombo->itemData(i).toString() == group.parentId) {
            m_parentCombo->setCurrentIndex(i);
            break;
        }
    }
}

void MCsGroupDialog::onColorButtonClicked()
{
    const QColor chosen = QColorDialog::getColor(QColor(m_color), this, QStringLiteral("Select Group Color"));
    if (!chosen.isValid())
        return;
    m_color = chosen.name(QColor::HexRgb).toLower();
    applyColorStyle();
}

bool MCsGroupDialog::validate()
{
    auto fail = [this](const QString &text, QWidget *focus) {
        QMessageBox::warning(this, QStringLiteral("Validation Error"), text, QMessageBox::Ok);
        if (focus)
            focus->setFocus();
        return false;
    };
    const QString name = m_nameEdit->text().trimmed();
    if (name.isEmpty())
        return fail(QStringLiteral("Group name cannot be empty."), m_nameEdit);
    if (characterCount(name) > kMaxNameLength)
        return fail(QStringLiteral("Group name cannot exceed 100 characters."), m_nameEdit);
    if (!QColor::isValidColorName(m_color))
        return fail(QStringLiteral("Invalid color format."), nullptr);
    if (m_taskType.isEmpty())
        return fail(QStringLiteral("Task type must be specified for the group."), nullptr);
    return true;
}

QJsonObject MCsGroupDialog::buildGroupJson() const
{
    return QJsonObject{{"name", m_nameEdit->text().trimmed()},
                       {"description", m_descriptionEdit->toPlainText().trimmed()},
                       {"color", m_color},
                       {"parentId", m_parentCombo->currentData().toString()},
                       {"taskType", m_taskType},
                       {"displayOrder", m_displayOrderSpin->value()}};
}

void MCsGroupDialog::onSave()
{
    if (!validate())
        return;
    const QJsonObject group = buildGroupJson();
    bool ok = false;
    if (m_client) {
        if (m_groupId.isEmpty())
            ok = !m_client->createGroup(group).isEmpty();
        else
            ok = m_client->updateGroup(m_groupId, group);
    }
    if (ok) {
        accept();
        return;
    }
    Logger::instance().warn(QLatin1String(kLogSource),
                            QStringLiteral("Failed to save group: %1, %2")
                                .arg(m_client ? m_client->lastErrorMessage() : QString(),
                                     m_client ? m_client->lastErrorCode() : QString()));
    QMessageBox::critical(this, QStringLiteral("Error"),
                          QStringLiteral("Failed to save group. Please check the error log for details."),
                          QMessageBox::Ok);
}

void MCsGroupDialog::onCancel()
{
    reject();
}

} // namespace Scheduler
