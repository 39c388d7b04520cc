#pragma once

#include <QDialog>
#include <QJsonObject>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;

namespace Scheduler {

class MCsSchedulerClient;

// Modal dialog that creates or edits one task group (name, description, colour,
// parent, display order) through the scheduler client. GUI thread only.
class MCsGroupDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxNameLength = 100;

    MCsGroupDialog(MCsSchedulerClient *client, const QString &groupId, const QString &taskType,
                   QWidget *parent = nullptr);

    bool validate();
    // The group object sent with create or update.
    QJsonObject buildGroupJson() const;
    QString color() const { return m_color; }

private slots:
    void onColorButtonClicked();
    void onSave();
    void onCancel();

private:
    void loadParentGroups();
    void loadGroup();
    void applyColorStyle();

    MCsSchedulerClient *m_client = nullptr;
    QString m_groupId;
    QString m_taskType;
    QLineEdit *m_nameEdit = nullptr;
    QTextEdit *m_descriptionEdit = nullptr;
    QPushButton *m_colorButton = nullptr;
    QComboBox *m_parentCombo = nullptr;
    QSpinBox *m_displayOrderSpin = nullptr;
    QString m_color = QStringLiteral("#3498db");
};

} // namespace Scheduler
