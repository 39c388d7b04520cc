#pragma once
// Shared by the service tests that need a store big enough that a backup
// takes a while.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace StoreTest {

// Writes rows of padding (rowBytes letters each) into the audit log of the
// store at databasePath, whose service is stopped: a store big enough that a
// backup takes a while.
inline bool padAuditLog(const QString &databasePath, int rows, int rowBytes, const QString &taskType)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "padding");
        db.setDatabaseName(databasePath);
        if (db.open() && db.transaction()) {
            QSqlQuery q(db);
            ok = q.prepare("INSERT INTO audit_logs (action, task_type, created_at, message) VALUES (?, ?, ?, ?)");
            for (int i = 0; ok && i < rows; ++i) {
                q.addBindValue("test.padding");
                q.addBindValue(taskType);
                q.addBindValue("2020-01-01T00:00:00");
                q.addBindValue(QString(rowBytes, QLatin1Char('a' + i % 26)));
                ok = q.exec();
            }
            q.finish();
            ok = db.commit() && ok;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("padding");
    return ok;
}

} // namespace StoreTest
