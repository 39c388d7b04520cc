#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>

namespace Scheduler {

// One entry of the service's audit trail: the service writes it to its store
// and sends it in "audit.list" replies; clients read it back with fromJson.
// Plain value type: any thread, one writer at a time.
struct AuditLog
{
    qint64 id = 0;       // given by the store; 0 until stored
    QString action;      // e.g. "task.created", "group.move", "task_run.failed"
    QString taskType;
    QString entityId;
    QString entityName;
    QString operatorName; // JSON key "operator"; the service writes "system"
    bool result = false;
    QString message;
    QJsonObject details; // JSON key "detailsJson"
    QDateTime createdAt;

    // Never fails. "id" may be a number or a text of decimal digits.
    static AuditLog fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

} // namespace Scheduler
