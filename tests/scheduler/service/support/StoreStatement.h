#pragma once
// Shared by the tests that change a running service's store behind its back
// (a table taken away, say), as an outside program would.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

namespace StoreTest {

// Runs one statement on a store file from a connection of the test's own,
// beside a running service's (waiting out its locks); the driver's text on
// failure, empty on success.
inline QString execOnStore(const QString &databasePath, const QString &sql)
{
    static int n = 0;
    const QString name = QStringLiteral("exec_on_store_%1").arg(++n);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(sql))
                failure = q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return failure;
}

} // namespace StoreTest
