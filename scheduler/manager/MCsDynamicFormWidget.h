#pragma once

#include "scheduler/common/TaskTypeSchema.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

namespace Scheduler {

// The task type's own parameters in the task dialog: one input row per field of
// the type's schema, defaults overridden by the starting program's parameters
// JSON; reads the inputs back into "dynamicParams". GUI thread only.
class MCsDynamicFormWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MCsDynamicFormWidget(QWidget *parent = nullptr);

    void setTaskTypes(const QList<TaskTypeSchema> &types);
    bool hasTaskType(const QString &key) const { return m_taskTypes.contains(key); }
    bool buildForm(const QString &taskTypeKey, const QString &programParametersText);
    bool hasFields() const { return !m_fields.isEmpty(); }
    QJsonObject collectValues() const;
    void applyValues(const QJsonObject &values, const QStringList &skipKeys = {});
    void clearForm();

    // The input widget of a field, for the dialog's tests and styles.
    QWidget *inputFor(const QString &key) const;
    // Puts the inputs, in row order, into the tab order right after
    // `previous`: rows are made after the widgets around the form, which
    // would leave them last in the tab order. Returns the last input placed,
    // or previous when there is none.
    QWidget *placeInTabOrderAfter(QWidget *previous) const;

private:
    struct FieldEntry
    {
        QString key;
        QString label;
        QString type;
        QPointer<QWidget> input;
    };

    void createFields(const TaskTypeSchema &schema, const QString &programParametersText);

    QList<FieldEntry> m_fields;
    QVBoxLayout *m_layout = nullptr;
    QHash<QString, TaskTypeSchema> m_taskTypes;
    QWidget *m_section = nullptr;
};

} // namespace Scheduler
