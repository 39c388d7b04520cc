/*
 * Declares the window in which one task is edited, with the widgets it is made of and the text
 * keys its choices are stored under. Values go in through the constructor and loadTaskJson, and
 * come out through buildTaskJson. Start, stop, after and display each have a getter and a setter
 * that speak in strings, backed by a list pairing radio buttons with strings. Remembered values
 * per task type form a second route, separate from the service's client.
 */
#pragma once

#include "scheduler/common/TaskTypeSchema.h"

#include <QDialog>
#include <QJsonObject>
#include <QList>
#include <QPair>

// Pointers need no more than these names, so the widget headers stay out of this one; code that
// calls into a widget has to include its header itself.
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGraphicsOpacityEffect;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTimeEdit;
class QVBoxLayout;
class QWidget;

namespace Scheduler {

class MCsDynamicFormWidget;
class MCsFileSizeSpinBox;
class MCsSchedulerClient;

// Where the manager remembers, per task type, the values of the last saved task.
struct LastTaskDefaultsStore
{
    // Saving and loading must use the same pair of strings, or values stored earlier are not found
    // again.
    QString organization = QStringLiteral("Vaskel Laboratory");
    QString application = QStringLiteral("Vasko Task Scheduler");
};

// Modal dialog that creates or edits one task: schedule, stop condition, output,
// actions before and after, display mode and the task type's own parameters.
// Turns its widgets into the task JSON the service stores and back. GUI thread only.
class MCsTaskDialog : public QDialog
{
    Q_OBJECT

public:
    // The client is held as a plain pointer, which does not keep it alive, so it has to outlive
    // the dialog.
    MCsTaskDialog(MCsSchedulerClient *client, const QString &taskId, const QString &programName,
                  const QString &programPath, const QString &programParametersText,
                  const QString &preselectedGroupId, QWidget *parent = nullptr);

    static QString displayNameForType(const QString &taskTypeKey);

    // This is const and returns only an object, with no way to report bad input; validate is the
    // method with a yes or no result.
    QJsonObject buildTaskJson() const;
    void loadTaskJson(const QJsonObject &params);
    bool validate();

    // These strings are the same kind of key as the second half of each pair in the mode lists, so
    // a new mode needs both a button and a string.
    QString currentStartMode() const;
    QString currentStopMode() const;
    QString currentAfterAction() const;
    QString currentDisplayMode() const;
    void setStartMode(const QString &mode);
    void setStopMode(const QString &mode);
    void setAfterAction(const QString &action);
    void setDisplayMode(const QString &mode);

    // Both accessors hand out the member as it stands at the call, which is null until the widget
    // exists. Ownership is not passed on.
    MCsDynamicFormWidget *dynamicForm() const { return m_dynamicForm; }
    MCsFileSizeSpinBox *fileSizeSpinBox() const { return m_fileSizeSpin; }

    void saveLastTaskDefaults(const QString &taskType, const QJsonObject &task);
    QJsonObject loadLastTaskDefaults(const QString &taskType) const;
    void applyLastTaskDefaults(const QString &taskType);

    // The help text of the file-name pattern button.
    static QString fileNameHelpText();

private slots:
    void onTaskEnabledChanged(bool enabled);
    void onTaskTypeChanged(int index);
    // Neither mode slot receives the new choice, so the handler has to read it from the dialog's
    // own state.
    void onStartRecordingModeChanged();
    void onAutoStopModeChanged();
    void onOutputModeChanged(bool custom);
    void onBrowseRunProgram();
    void onBrowseMonitorProgram();
    void onBrowseMonitorFolder();
    void onBrowseOutputFolder();
    void onShowFileNameHelp();
    void onSave();
    void onCancel();
    void onNavItemClicked(QListWidgetItem *item);

private:
    void buildUi();
    QGroupBox *addSection(const QString &objectName, const QString &labelName, const QString &title);
    // Qt makes radio buttons with the same parent exclude one another by default, so the parent
    // matters for the choice itself, while the row only places the button.
    QRadioButton *addMode(QWidget *parent, QLayout *row, const QString &objectName, const QString &text);
    void rebuildForm(const QString &taskType);
    void populateTaskTypes();
    void populateGroups();
    void updateNavigation();
    void loadTask();
    bool fail(const QString &text, QWidget *focus);

    MCsSchedulerClient *m_client = nullptr;
    MCsDynamicFormWidget *m_dynamicForm = nullptr;
    MCsFileSizeSpinBox *m_fileSizeSpin = nullptr;
    LastTaskDefaultsStore m_lastDefaults;
    QString m_taskId;
    QString m_programName;
    QString m_programPath;
    QString m_programParametersText;
    QString m_preselectedGroupId;
    QList<QCheckBox *> m_weekdayChecks;
    // Held by value, which is why the schema header is included above and not merely forward
    // declared.
    QList<TaskTypeSchema> m_taskTypes;
    QList<QPair<QString, QWidget *>> m_navEntries;
    // A widget owns the graphics effect set on it and deletes it when another is set, so these
    // pointers are valid only while their effects stay installed.
    QGraphicsOpacityEffect *m_navOpacity = nullptr;
    QGraphicsOpacityEffect *m_scrollOpacity = nullptr;

    // Widgets, named as their object names.
    QCheckBox *enabledCheck = nullptr;
    QLabel *enabledStatusLabel = nullptr;
    QListWidget *navList = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollWidget = nullptr;
    QVBoxLayout *scrollLayout = nullptr;
    QGroupBox *basicGroup = nullptr, *outputGroup = nullptr, *actionBeforeGroup = nullptr,
              *startRecordingGroup = nullptr, *autoStopGroup = nullptr, *actionAfterGroup = nullptr,
              *displayGroup = nullptr;
    QLineEdit *nameEdit = nullptr, *programNameEdit = nullptr, *targetProgramEdit = nullptr;
    QLabel *labelTargetProgram = nullptr, *labelTaskType = nullptr, *m_startProgramName = nullptr;
    QComboBox *typeCombo = nullptr, *groupCombo = nullptr;
    QRadioButton *useDefaultOutputRadio = nullptr, *useCustomOutputRadio = nullptr;
    QWidget *customOutputWidget = nullptr;
    QLineEdit *customFolderEdit = nullptr, *customFileNamePatternEdit = nullptr;
    QLineEdit *runProgramEdit = nullptr, *openUrlEdit = nullptr;
    QSpinBox *sleepAfterSecondsSpin = nullptr;
    // A string that is in none of a list's pairs has no button to stand for it.
    QList<QPair<QRadioButton *, QString>> m_startModes, m_stopModes, m_afterActions, m_displayModes;
    QWidget *specifiedTimeWidget = nullptr, *everyDayWidget = nullptr, *everyWeekWidget = nullptr,
            *monitorAppWidget = nullptr, *monitorFolderWidget = nullptr;
    // These two carry a date as well as a time, whereas the daily and weekly editors below hold a
    // time of day alone.
    QDateTimeEdit *specifiedDateTimeEdit = nullptr, *stopAtTimeEdit = nullptr;
    QTimeEdit *dailyTimeEdit = nullptr, *weeklyTimeEdit = nullptr;
    QLineEdit *monitorProgramEdit = nullptr, *monitorFolderPathEdit = nullptr, *monitorFileExtensionsEdit = nullptr;
    QWidget *byDurationWidget = nullptr, *byFileSizeWidget = nullptr, *atTimeWidget = nullptr;
    QSpinBox *durationMinutesSpin = nullptr;
};

} // namespace Scheduler
