#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace Scheduler {

// The task store's tables: creates them in a new file and brings a file of
// any earlier version up to the current one, each step in one transaction.
// Works on the store's open connection, on the thread that owns it.
class MCsDatabaseSchema
{
public:
    static constexpr int kVersion = 5;

    explicit MCsDatabaseSchema(const QSqlDatabase &db);

    // A new, empty file: every table and index at the current version.
    bool createTables();
    // An existing file: runs the steps its recorded version still lacks
    // (a file without a version table is taken as version 1), then adds the
    // indexes it lacks.
    bool migrate();
    // True when every table and column the store's statements name is there
    // (a newer or foreign file may carry more); otherwise problem says what
    // is missing first.
    bool hasRequiredShape(QString *problem);
    // True when the file holds the tasks table, which every version of the
    // store has and every migration step builds on; otherwise problem says
    // it is missing.
    bool hasTaskTable(QString *problem);
    // True when the file holds no table, index or other schema object at
    // all: nothing a start could lose by creating the tables in it.
    bool isEmpty();
    // The failure of the last createTables or migrate that failed, as logged.
    QString lastError() const { return m_lastError; }

private:
    bool migrateFromV1ToV3();
    bool migrateToV2();
    bool migrateToV3();
    bool migrateToV4();
    bool migrateToV5();
    // Indexes added since a version's tables were first laid down, without
    // a new version: created in a file of this version or older that lacks
    // them. One that cannot be made only slows some lists down: the file
    // opens all the same.
    void addMissingIndexes();

    struct SchemaStatement
    {
        const char *sql;
        // Null for statements whose failure is tolerated (indexes).
        const char *failureMessage;
    };
    bool runSchemaStep(const QList<SchemaStatement> &statements, const char *startFailure,
                       const char *commitFailure, const char *successMessage);

    void fail(const QString &message);

    QSqlDatabase m_db;
    QString m_lastError;
};

} // namespace Scheduler
