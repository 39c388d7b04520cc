#pragma once
// Shared by the tests that change a running service's store behind its back
// (a table taken away, say), as an outside program would.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <functional>

namespace StoreTest {

// Opens a connection of the test's own on a store file, beside a running
// service's (waiting out its locks), and hands it to work; the driver's text
// when it does not open (work is not called then), else what work returns.
inline QString onStore(const QString &databasePath, const std::function<QString(QSqlDatabase &)> &work)
{
    static int n = 0;
    const QString name = QStringLiteral("test_store_%1").arg(++n);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        failure = db.open() ? work(db) : db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return failure;
}

// Runs one statement on a store file; the driver's text on failure, empty on
// success.
inline QString execOnStore(const QString &databasePath, const QString &sql)
{
    return onStore(databasePath, [&sql](QSqlDatabase &db) {
        QSqlQuery q(db);
        return q.exec(sql) ? QString() : q.lastError().text();
    });
}

} // namespace StoreTest
