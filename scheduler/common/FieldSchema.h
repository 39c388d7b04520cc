#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace Scheduler {

// One parameter field of a task type, from which clients build their
// parameter forms. Plain value type: any thread, one writer at a time.
struct FieldSchema
{
    QString key;
    QString type;          // "text", "int", "bool", "select", "dir", "device.audio"
    QString label;
    QString defaultValue;  // always text, also for numbers and switches ("0", "true")
    bool required = false;
    QStringList options;   // choices of a "select" field, in order
    QJsonObject visibleIf; // carried unchanged; empty when not given
    QString placeholder;
    int min = 0;
    int max = 0;

    // Never fails: what cannot be read takes its empty value.
    static FieldSchema fromJson(const QJsonObject &json);
    // Leaves out "options", "visibleIf" and "placeholder" when they are empty.
    QJsonObject toJson() const;
};

} // namespace Scheduler
