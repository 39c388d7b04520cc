// The audit trail, and the whole-file operations: backup, integrity check
// and restore, including every way a restore can go wrong.
#include "support/StoreTestSupport.h"

#include "platform/system/MCsFileAccess.h"
#include "scheduler/service/MCsDatabaseManager.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Scheduler;
using namespace StoreTest;

// The tests work through the manager and look at the files separately, through an Inspector or as
// raw bytes, so a wrong answer from the manager cannot hide a wrong file. For refused operations
// the pattern is to note the bytes, try, and compare bytes, message and continued service.
class TestStoreBackup : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around each test function and each of its data rows, so no row
    // sees another's store.
    void init();
    void cleanup();

    void auditEntryEncoding();
    void auditListing_data();
    void auditListing();
    void auditCleanup();
    void auditEntriesOfOneSecondKeepTheirOrder_data();
    void auditEntriesOfOneSecondKeepTheirOrder();

    void backupIsASoundPrivateCopy();
    void backupReplacesAnOldBackup();
    void backupRefusals_data();
    void backupRefusals();
    void backupIntoTheBackupsFolder();

    void restoreBringsBackTheBackup();
    void restoreMigratesAnOlderBackup();
    void restoreRefusalsLeaveLiveFileAsItWas_data();
    void restoreRefusalsLeaveLiveFileAsItWas();
    void restoreOfNoTaskStoreLeavesLiveFile_data();
    void restoreOfNoTaskStoreLeavesLiveFile();
    void restoreFailingAfterItsSwapPutsLiveFileBack_data();
    void restoreFailingAfterItsSwapPutsLiveFileBack();

    void fifoIsNeverOpened_data();
    void fifoIsNeverOpened();

private:
    // Builds a successful entry with an action and a type; the remaining fields keep their
    // defaults.
    AuditLog entry(const QString &action, const QString &type) const;
    // Owned by the fixture and deleted in cleanup, where the order matters.
    QTemporaryDir *m_tmp = nullptr;
    MCsDatabaseManager *m_store = nullptr;
    // The live file. Tests derive the names of the safety copy and the staged copy from it by
    // adding a suffix.
    QString m_path;
};

void TestStoreBackup::init()
{
    m_tmp = new QTemporaryDir;
    // The "store" folder does not exist yet, so the manager has to create it.
    m_path = m_tmp->filePath(QStringLiteral("store/scheduler.db"));
    m_store = new MCsDatabaseManager(m_path);
    QVERIFY(m_store->initialize());
}

void TestStoreBackup::cleanup()
{
    // The store goes first, while the folder holding its open file still exists.
    delete m_store;
    delete m_tmp;
    // Back to null, so a cleanup after an init that got no further would delete nothing twice.
    m_store = nullptr;
    m_tmp = nullptr;
}

AuditLog TestStoreBackup::entry(const QString &action, const QString &type) const
{
    AuditLog e;
    e.action = action;
    e.taskType = type;
    e.result = true;
    return e;
}

// One entry with as little as possible and one with every field set, checked first as raw columns
// and then as read back by the manager.
void TestStoreBackup::auditEntryEncoding()
{
    AuditLog bare = entry(QStringLiteral("task.deleted"), QStringLiteral("task_type.test"));
    bare.result = false;
    QVERIFY(m_store->insertAuditLog(bare));
    AuditLog full = entry(QStringLiteral("task.created"), QStringLiteral("task_type.test"));
    full.entityId = QStringLiteral("id-1");
    full.entityName = QStringLiteral("Night owl");
    full.operatorName = QStringLiteral("manager");
    full.message = QStringLiteral("done");
    // Inserted as b, a; the stored JSON has the keys in sorted order.
    full.details.insert(QStringLiteral("b"), 2);
    full.details.insert(QStringLiteral("a"), QStringLiteral("x"));
    // A time far in the past, to show that a time given by the caller is not taken over.
    full.createdAt = QDateTime(QDate(1999, 1, 1), QTime(0, 0));
    QVERIFY(m_store->insertAuditLog(full));

    Inspector db(m_path);
    // In SQL, joining text with NULL gives NULL for the whole line, hence the ifnull around the
    // columns that may be empty. Empty fields are expected as NULL, but a missing operator as
    // "system".
    QCOMPARE(db.texts(QStringLiteral("SELECT action || ',' || ifnull(entity_id, '<null>') || ',' || "
                                     "ifnull(entity_name, '<null>') || ',' || operator || ',' || "
                                     "ifnull(details_json, '<null>') || ',' || result || ',' || "
                                     "ifnull(message, '<null>') FROM audit_logs ORDER BY id")),
             QStringList({"task.deleted,<null>,<null>,system,<null>,0,<null>",
                          "task.created,id-1,Night owl,manager,{\"a\":\"x\",\"b\":2},1,done"}));

    const QList<AuditLog> back = m_store->getAuditLogs(QString(), 10, true, QDateTime(), QDateTime());
    QCOMPARE(back.size(), 2);
    // Ids grow in the order of writing.
    QVERIFY(back.at(1).id > back.at(0).id);
    QCOMPARE(back.at(0).operatorName, QStringLiteral("system"));
    QCOMPARE(back.at(0).result, false);
    QCOMPARE(back.at(1).details, full.details);
    QCOMPARE(back.at(1).entityName, full.entityName);
    // The store stamps the time itself.
    QVERIFY(back.at(1).createdAt.date().year() >= 2024);
}

// The rows work on three entries, a, b and c, at 10:00, 11:00 and 12:00; b has the type
// task_type.all and the others task_type.test.
void TestStoreBackup::auditListing_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QStringList>("actions");
    const QDate d(2025, 3, 1);
    QTest::newRow("all, newest first") << QString() << 10 << false << QDateTime() << QDateTime()
                                       << QStringList({"c", "b", "a"});
    // As a filter, task_type.all means no filter: a and c are listed too, though their type
    // differs.
    QTest::newRow("task_type.all, oldest first") << "task_type.all" << 10 << true << QDateTime() << QDateTime()
                                                 << QStringList({"a", "b", "c"});
    QTest::newRow("one type") << "task_type.test" << 10 << true << QDateTime() << QDateTime()
                              << QStringList({"a", "c"});
    // The special filter is matched as a whole, so a type that just begins like it finds nothing.
    QTest::newRow("unknown type") << "task_type.all_of_it" << 10 << true << QDateTime() << QDateTime()
                                   << QStringList();
    QTest::newRow("limit") << QString() << 1 << false << QDateTime() << QDateTime() << QStringList({"c"});
    // Zero means no entries, whereas -1 in the next row lifts the limit.
    QTest::newRow("limit zero") << QString() << 0 << false << QDateTime() << QDateTime() << QStringList();
    QTest::newRow("no limit") << QString() << -1 << true << QDateTime() << QDateTime()
                              << QStringList({"a", "b", "c"});
    // Both ends belong to the range: a at 10:00 and b at 11:00 are in, c at 12:00 is out.
    QTest::newRow("range inclusive") << QString() << 10 << true << QDateTime(d, QTime(10, 0))
                                     << QDateTime(d, QTime(11, 0)) << QStringList({"a", "b"});
    // An invalid end leaves that side open, so from 10:30 on b and c remain.
    QTest::newRow("from only") << QString() << 10 << true << QDateTime(d, QTime(10, 30)) << QDateTime()
                               << QStringList({"b", "c"});
}

void TestStoreBackup::auditListing()
{
    QFETCH(QString, type);
    QFETCH(int, limit);
    QFETCH(bool, ascending);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QStringList, actions);
    // The store stamps its own times, so the entries are written first and given fixed times in
    // the file afterwards.
    QVERIFY(m_store->insertAuditLog(entry(QStringLiteral("a"), QStringLiteral("task_type.test"))));
    QVERIFY(m_store->insertAuditLog(entry(QStringLiteral("b"), QStringLiteral("task_type.all"))));
    QVERIFY(m_store->insertAuditLog(entry(QStringLiteral("c"), QStringLiteral("task_type.test"))));
    {
        // Lives in a block of its own, so this second connection is gone before the manager reads.
        Inspector db(m_path);
        db.column(QStringLiteral("UPDATE audit_logs SET created_at = '2025-03-01T10:00:00' WHERE action = 'a'"));
        db.column(QStringLiteral("UPDATE audit_logs SET created_at = '2025-03-01T11:00:00' WHERE action = 'b'"));
        db.column(QStringLiteral("UPDATE audit_logs SET created_at = '2025-03-01T12:00:00' WHERE action = 'c'"));
    }
    QStringList got;
    for (const AuditLog &e : m_store->getAuditLogs(type, limit, ascending, from, to))
        got << e.action;
    QCOMPARE(got, actions);
}

void TestStoreBackup::auditEntriesOfOneSecondKeepTheirOrder_data()
{
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QString>("type");
    QTest::newRow("newest first") << false << QString();
    QTest::newRow("oldest first") << true << QString();
    // A client's own type, as the manager asks: read through another index.
    QTest::newRow("one type, newest first") << false << "task_type.test";
    QTest::newRow("one type, oldest first") << true << "task_type.test";
}

// A run's start and end, a task's creation and first run: entries written
// within one second are listed in the order they were written, as the
// manager's activity list shows them.
void TestStoreBackup::auditEntriesOfOneSecondKeepTheirOrder()
{
    QFETCH(bool, ascending);
    QFETCH(QString, type);
    const QStringList written{"task.created", "task_run.started", "task_run", "task.updated", "task.deleted"};
    for (const QString &action : written)
        QVERIFY(m_store->insertAuditLog(entry(action, QStringLiteral("task_type.test"))));
    {
        Inspector db(m_path);
        // Gives every row the same time, so the time alone no longer decides the order and the tie
        // has to be broken by the order of writing.
        db.column(QStringLiteral("UPDATE audit_logs SET created_at = '2025-03-01T10:00:00'"));
    }
    QStringList got;
    for (const AuditLog &e : m_store->getAuditLogs(type, 10, ascending, QDateTime(), QDateTime()))
        got << e.action;
    QStringList expected = written;
    // Newest first has to be the exact reverse, also within the one second.
    if (!ascending)
        std::reverse(expected.begin(), expected.end());
    QCOMPARE(got, expected);
}

void TestStoreBackup::auditCleanup()
{
    QVERIFY(m_store->insertAuditLog(entry(QStringLiteral("old"), QStringLiteral("t"))));
    QVERIFY(m_store->insertAuditLog(entry(QStringLiteral("new"), QStringLiteral("t"))));
    {
        Inspector db(m_path);
        // Just "old" is moved back, far beyond the 30 days; "new" keeps the time of its writing.
        db.column(QStringLiteral("UPDATE audit_logs SET created_at = '2001-01-01T00:00:00' WHERE action = 'old'"));
    }
    QVERIFY(m_store->cleanupOldAuditLogs(30));
    const QList<AuditLog> left = m_store->getAuditLogs(QString(), -1, true, QDateTime(), QDateTime());
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().action, QStringLiteral("new"));
}

// Checks three things of the copy: it can be read by its owner alone, SQLite finds it sound, and
// it holds the task.
void TestStoreBackup::backupIsASoundPrivateCopy()
{
    const QString id = m_store->createTask(sampleTask(QStringLiteral("saved")));
    const QString target = m_tmp->filePath(QStringLiteral("backup.db"));
    QString error;
    QVERIFY2(m_store->backupDatabase(target, &error), qPrintable(error));
    QVERIFY(m_store->verifyIntegrity(&error));
    // The backup carries the same tasks as the store, so group and others get no access.
    QCOMPARE(MCsFileAccess::mode(target), 0600);
    Inspector copy(target);
    QCOMPARE(copy.texts(QStringLiteral("PRAGMA integrity_check")), QStringList({"ok"}));
    QCOMPARE(copy.texts(QStringLiteral("SELECT id FROM tasks")), QStringList({id}));
}

void TestStoreBackup::backupReplacesAnOldBackup()
{
    const QString target = m_tmp->filePath(QStringLiteral("backup.db"));
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Not a database, so the backup has to replace the file and cannot open it and build on
        // it.
        old.write("an old backup that is not even a database");
    }
    m_store->createTask(sampleTask(QStringLiteral("saved")));
    QString error;
    QVERIFY2(m_store->backupDatabase(target, &error), qPrintable(error));
    Inspector copy(target);
    // The single task shows that the target now holds the store and nothing of the old text.
    QCOMPARE(copy.scalar(QStringLiteral("SELECT COUNT(*) FROM tasks")).toInt(), 1);
}

// Each target is paired with the start of its message. The first four rows would write over the
// live store or a file SQLite keeps beside it.
void TestStoreBackup::backupRefusals_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("error");
    QTest::newRow("live file itself") << "store/scheduler.db" << "Backup target is the database file itself: ";
    QTest::newRow("journal beside it") << "store/scheduler.db-journal" << "Backup target is one of the database's own files: ";
    // The path names the store's folder by a detour, so it has to be resolved before it is
    // compared.
    QTest::newRow("WAL through ..") << "store/../store/scheduler.db-wal" << "Backup target is one of the database's own files: ";
    // Another name for the same file: comparing paths would miss it, comparing file identity finds
    // it.
    QTest::newRow("hard link of the live file") << "hard-link.db" << "Backup target is the database file itself: ";
    QTest::newRow("folder in the way") << "busy" << "Backup path is not a regular file: ";
    QTest::newRow("missing folder") << "no/such/folder/backup.db" << "Failed to copy database file: ";
}

void TestStoreBackup::backupRefusals()
{
    QFETCH(QString, target);
    QFETCH(QString, error);
    // Made for every row, though just the "busy" row aims at it; the inner folder keeps it from
    // being empty.
    QVERIFY(QDir().mkpath(m_tmp->filePath(QStringLiteral("busy/inner"))));
    // A second name for the live file, made while the store has it open.
    QCOMPARE(::link(QFile::encodeName(m_path).constData(),
                    QFile::encodeName(m_tmp->filePath(QStringLiteral("hard-link.db"))).constData()),
             0);
    m_store->createTask(sampleTask(QStringLiteral("saved")));
    // Taken after the last change to the store, so any difference later comes from the refused
    // backup.
    const QByteArray before = fileBytes(m_path);
    QString message;
    QVERIFY(!m_store->backupDatabase(m_tmp->filePath(target), &message));
    QVERIFY2(message.startsWith(error), qPrintable(message));
    QCOMPARE(fileBytes(m_path), before);
    QCOMPARE(m_store->getTaskCount(), 1);
}

// The backups folder beside the store is where its backups belong: a
// backup there is made, though nothing else may write into that folder.
void TestStoreBackup::backupIntoTheBackupsFolder()
{
    const QString id = m_store->createTask(sampleTask(QStringLiteral("saved")));
    QVERIFY(QDir().mkpath(m_tmp->filePath(QStringLiteral("store/backups"))));
    const QString target = m_tmp->filePath(QStringLiteral("store/backups/backup.db"));
    QString error;
    QVERIFY2(m_store->backupDatabase(target, &error), qPrintable(error));
    Inspector copy(target);
    QCOMPARE(copy.texts(QStringLiteral("PRAGMA integrity_check")), QStringList({"ok"}));
    QCOMPARE(copy.texts(QStringLiteral("SELECT id FROM tasks")), QStringList({id}));
    // Hidden files are listed as well, so a temporary file left beside the backup would fail the
    // test.
    QCOMPARE(QDir(m_tmp->filePath(QStringLiteral("store/backups"))).entryList(QDir::Files | QDir::Hidden),
             QStringList({"backup.db"}));
}

// Between backup and restore one task is added and one deleted, so the restore has to undo both
// kinds of change.
void TestStoreBackup::restoreBringsBackTheBackup()
{
    const QString kept = m_store->createTask(sampleTask(QStringLiteral("kept")));
    const QString target = m_tmp->filePath(QStringLiteral("backup.db"));
    QString error;
    QVERIFY(m_store->backupDatabase(target, &error));
    const QString later = m_store->createTask(sampleTask(QStringLiteral("later")));
    QVERIFY(m_store->deleteTask(kept));

    QVERIFY2(m_store->restoreDatabase(target, &error), qPrintable(error));
    QCOMPARE(m_store->getTask(kept).name, QStringLiteral("kept"));
    // A task that is not found comes back with an empty id.
    QVERIFY(m_store->getTask(later).id.isEmpty());
    // The safety copy of the former live file is dropped once the restore has succeeded.
    QVERIFY(!QFileInfo::exists(m_path + QStringLiteral(".before_restore")));
    QCOMPARE(MCsFileAccess::mode(m_path), 0600);
    // Opened as a start opens it: the foreign keys hold again.
    QSqlQuery pragma(QSqlDatabase::database());
    QVERIFY(pragma.exec(QStringLiteral("PRAGMA foreign_keys")) && pragma.next());
    QCOMPARE(pragma.value(0).toInt(), 1);
    // Proves the setting by its effect: a run of a task that does not exist is refused, which
    // shows as an empty id.
    TaskRun orphan;
    orphan.taskId = QStringLiteral("no-such-task");
    orphan.status = QStringLiteral("pending");
    orphan.startAt = QDateTime::currentDateTime();
    QVERIFY(m_store->createTaskRun(orphan).isEmpty());
}

// The backup holds an older schema; after the restore the live store has its three tasks under
// schema version 5.
void TestStoreBackup::restoreMigratesAnOlderBackup()
{
    const QString old = m_tmp->filePath(QStringLiteral("old.db"));
    QVERIFY(copyFixture(QStringLiteral("store_v2"), old));
    QString error;
    int swaps = 0;
    // The empty Yield passes no callback for that parameter. The last argument is called when the
    // swap is about to begin and is counted to show that it happens once.
    QVERIFY2(m_store->restoreDatabase(old, &error, MCsDatabaseFiles::Yield(), [&swaps] { ++swaps; }), qPrintable(error));
    QCOMPARE(swaps, 1);
    QCOMPARE(m_store->getTaskCount(), 3);
    Inspector db(m_path);
    QCOMPARE(db.scalar(QStringLiteral("SELECT MAX(version) FROM schema_version")).toInt(), 5);
    // The backup itself is left as it was.
    QCOMPARE(fileBytes(old), fileBytes(fixtureDb(QStringLiteral("store_v2"))));
}

void TestStoreBackup::restoreRefusalsLeaveLiveFileAsItWas_data()
{
    // Empty means that no file is made, "valid" asks for a real backup, and anything else is
    // written to the file as it stands.
    QTest::addColumn<QByteArray>("backupContent");
    QTest::addColumn<bool>("blockSafetyCopy");
    QTest::addColumn<QString>("error");
    QTest::newRow("no such file") << QByteArray() << false << "Backup file does not exist: ";
    // Eight kilobytes without an SQLite header, so size alone does not make a database.
    QTest::newRow("not SQLite") << QByteArray(8192, 'x') << false << "Failed to run integrity check on backup: ";
    QTest::newRow("text file") << QByteArray("task,name\n1,a\n") << false << "Failed to run integrity check on backup: ";
    QTest::newRow("safety copy impossible") << QByteArray("valid") << true
                                            << "Failed to create backup of current database before restore";
}

void TestStoreBackup::restoreRefusalsLeaveLiveFileAsItWas()
{
    QFETCH(QByteArray, backupContent);
    QFETCH(bool, blockSafetyCopy);
    QFETCH(QString, error);
    const QString id = m_store->createTask(sampleTask(QStringLiteral("live")));
    const QString backup = m_tmp->filePath(QStringLiteral("backup.db"));
    if (backupContent == "valid") {
        QString e;
        QVERIFY(m_store->backupDatabase(backup, &e));
        // Makes the live store differ from the backup, so a restore that went through after all
        // would show in the byte comparison.
        m_store->createTask(sampleTask(QStringLiteral("after backup")));
    } else if (!backupContent.isEmpty()) {
        QFile file(backup);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(backupContent);
    }
    // A folder with something in it sits where the safety copy belongs, so the copy cannot be
    // written there.
    if (blockSafetyCopy)
        QVERIFY(QDir().mkpath(m_path + QStringLiteral(".before_restore/inner")));
    const QByteArray before = fileBytes(m_path);

    QString message;
    bool swapBegun = false;
    // The callback notes whether the restore got as far as the swap.
    QVERIFY(!m_store->restoreDatabase(backup, &message, MCsDatabaseFiles::Yield(), [&swapBegun] { swapBegun = true; }));
    QVERIFY2(message.startsWith(error), qPrintable(message));
    // Only a backup that passed every check of its own gets as far as the
    // swap (where the caller stops the running programs).
    QCOMPARE(swapBegun, blockSafetyCopy);
    QCOMPARE(fileBytes(m_path), before);
    // The staged copy must be cleared away after a refusal too.
    QVERIFY(!QFileInfo::exists(m_path + QStringLiteral(".restoring")));
    // Still open and serving.
    QCOMPARE(m_store->getTask(id).name, QStringLiteral("live"));
    // Writing is tried as well as reading, since a store reopened badly might still answer
    // queries.
    QVERIFY(!m_store->createTask(sampleTask(QStringLiteral("still writable"))).isEmpty());
}

void TestStoreBackup::restoreOfNoTaskStoreLeavesLiveFile_data()
{
    // Run in order on a new file to build the foreign database.
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("reason");
    QTest::newRow("something else entirely") << QStringList{"CREATE TABLE recipes (name TEXT)"}
                                             << "The database is not a task store this version can use: "
                                                "table tasks is missing";
    // Empty SQLite files: a new store when a start finds one in place, but
    // restoring one would replace every task with nothing.
    QTest::newRow("empty SQLite file, 0 bytes") << QStringList{}
                                                << "The database is not a task store this version can use: "
                                                   "table tasks is missing";
    // Creating and dropping a table leaves a file with a proper SQLite header and no tables,
    // unlike the empty file above; both have to be refused alike.
    QTest::newRow("empty SQLite file with a header")
        << QStringList{"CREATE TABLE gone (x INTEGER)", "DROP TABLE gone"}
        << "The database is not a task store this version can use: table tasks is missing";
    // The store's tables, but of a shape no migration step can build on.
    QTest::newRow("version table empty, groups already there")
        << QStringList{"CREATE TABLE schema_version (version INTEGER PRIMARY KEY, applied_at TEXT NOT NULL)",
                       "CREATE TABLE tasks (id TEXT PRIMARY KEY, name TEXT NOT NULL, type TEXT NOT NULL)",
                       "CREATE TABLE task_groups (id TEXT PRIMARY KEY)"}
        << "The database is not a task store this version can use: Failed to create task_groups table: "
           "table task_groups already exists Unable to execute statement";
    // Claims a version far ahead, which is taken as it stands, but its tasks
    // are not the store's and its other tables are missing.
    QTest::newRow("foreign tasks, newer version")
        << QStringList{"CREATE TABLE schema_version (version INTEGER PRIMARY KEY, applied_at TEXT NOT NULL)",
                       "INSERT INTO schema_version VALUES (999, '2030-01-01 00:00:00')",
                       "CREATE TABLE task_groups (id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT, "
                       "color TEXT, parent_id TEXT, task_type TEXT, display_order INTEGER, created_at TEXT, "
                       "updated_at TEXT)",
                       "CREATE TABLE tasks (id INTEGER PRIMARY KEY, title TEXT, due TEXT)",
                       "INSERT INTO tasks (title, due) VALUES ('buy milk', 'today')"}
        << "The database is not a task store this version can use: column tasks.name is missing";
}

// These files pass SQLite's own integrity check, so the refusal has to come from opening the
// staged copy as a task store.
void TestStoreBackup::restoreOfNoTaskStoreLeavesLiveFile()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, reason);
    // A sound SQLite file that is not a task store.
    const QString backup = m_tmp->filePath(QStringLiteral("other.db"));
    {
        // With no statements to run, the file stays empty, which is the 0-byte row.
        Inspector other(backup);
        for (const QString &statement : statements)
            other.column(statement);
    }
    const QString id = m_store->createTask(sampleTask(QStringLiteral("live")));
    const QByteArray before = fileBytes(m_path);
    const QByteArray backupBytes = fileBytes(backup);

    QString message;
    bool swapBegun = false;
    QVERIFY(!m_store->restoreDatabase(backup, &message, MCsDatabaseFiles::Yield(), [&swapBegun] { swapBegun = true; }));
    // The whole message is compared, not just its beginning, so the precise reason reaches the
    // caller.
    QCOMPARE(message, QStringLiteral("Failed to reopen database after restore: ") + reason);
    // Found out on the staged copy: the live file was never closed, copied
    // or replaced, and nothing was stopped for it.
    QVERIFY(!swapBegun);
    QCOMPARE(fileBytes(m_path), before);
    QCOMPARE(m_store->getTask(id).name, QStringLiteral("live"));
    // No safety copy exists because one is made for the swap, and the restore did not get that
    // far.
    QVERIFY(!QFileInfo::exists(m_path + QStringLiteral(".before_restore")));
    QVERIFY(!QFileInfo::exists(m_path + QStringLiteral(".restoring")));
    // The backup itself is left as it was (the staged copy was migrated).
    QCOMPARE(fileBytes(backup), backupBytes);
}

void TestStoreBackup::restoreFailingAfterItsSwapPutsLiveFileBack_data()
{
    // The same unusable contents, here slipped in once the swap begins, have to lead to the same
    // reasons.
    restoreOfNoTaskStoreLeavesLiveFile_data();
}

// The staged copy passed its checks and then went bad before the swap (a
// disk fault): the restored file cannot be opened as a store, the previous
// one is put back and its safety copy stays until a restore succeeds.
void TestStoreBackup::restoreFailingAfterItsSwapPutsLiveFileBack()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, reason);
    const QString backup = m_tmp->filePath(QStringLiteral("backup.db"));
    QString e;
    // A sound backup, so the restore passes its early checks and reaches the callback.
    QVERIFY(m_store->backupDatabase(backup, &e));
    const QString id = m_store->createTask(sampleTask(QStringLiteral("live")));
    const QByteArray before = fileBytes(m_path);
    // The name under which the restore prepares the new file beside the live one.
    const QString staged = m_path + QStringLiteral(".restoring");

    QString message;
    bool swapBegun = false;
    // Runs inside the restore, after the staged copy was checked and before it takes the place of
    // the live file.
    const auto spoil = [&]() {
        swapBegun = true;
        // Removed first, or the statements would run on the good copy and leave its tables in
        // place.
        QFile::remove(staged);
        Inspector other(staged);
        for (const QString &statement : statements)
            other.column(statement);
    };
    QVERIFY(!m_store->restoreDatabase(backup, &message, MCsDatabaseFiles::Yield(), spoil));
    QVERIFY(swapBegun);
    // Worded as when the staged copy itself is refused, though this time the fault was found on
    // the swapped-in file.
    QCOMPARE(message, QStringLiteral("Failed to reopen database after restore: ") + reason);
    QCOMPARE(fileBytes(m_path), before);
    QCOMPARE(m_store->getTask(id).name, QStringLiteral("live"));
    // The put-back store takes new tasks, which also moves it away from the noted bytes before the
    // safety copy is compared.
    QVERIFY(!m_store->createTask(sampleTask(QStringLiteral("still writable"))).isEmpty());
    // The safety copy still equals the store as it was before the restore, so it is a separate
    // file and not another name for the live one.
    QCOMPARE(fileBytes(m_path + QStringLiteral(".before_restore")), before);
}

void TestStoreBackup::fifoIsNeverOpened_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("backup onto a FIFO") << false;
    QTest::newRow("restore from a FIFO") << true;
}

// Opening a FIFO normally waits until the other end is opened, so the store has to look at the
// kind of file before opening it.
void TestStoreBackup::fifoIsNeverOpened()
{
    QFETCH(bool, restore);
    const QString id = m_store->createTask(sampleTask(QStringLiteral("live")));
    const QString fifo = m_tmp->filePath(QStringLiteral("fifo"));
    const QByteArray name = QFile::encodeName(fifo);
    QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    const QByteArray before = fileBytes(m_path);

    // Should the store wait on the FIFO's other end, this opens it (which
    // never waits itself) after a while, so the failure is reported rather
    // than the test hanging.
    std::atomic<bool> done{false};
    // Set by the helper thread when patience ran out, which is what tells a blocked store from a
    // proper refusal.
    std::atomic<bool> hadToRelease{false};
    std::thread release([&]() {
        constexpr int kPatienceMs = 20000;
        constexpr int kStepMs = 50;
        // Up to 400 steps of 50 ms, 20 seconds in all. Short steps let the thread end soon after
        // the store has answered.
        for (int waited = 0; waited < kPatienceMs && !done; waited += kStepMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
        if (done)
            return;
        hadToRelease = true;
        // On Linux, opening a FIFO for reading and writing returns at once and supplies both ends,
        // so a store waiting on either side is let go.
        const int fd = ::open(name.constData(), O_RDWR | O_NONBLOCK);
        // Keeps both ends open for half a second, so the waiting side has time to get through its
        // open.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (fd >= 0)
            ::close(fd);
    });
    QString message;
    const bool ok = restore ? m_store->restoreDatabase(fifo, &message) : m_store->backupDatabase(fifo, &message);
    // Set before the join; otherwise the thread would use up its 20 seconds and report a wait that
    // did not happen.
    done = true;
    // Joined before the first check, because a failing check returns from the function, and
    // destroying a thread that was not joined ends the program.
    release.join();

    QVERIFY(!hadToRelease);
    QVERIFY(!ok);
    QCOMPARE(message, QStringLiteral("Backup path is not a regular file: ") + fifo);
    struct stat info;
    // lstat looks at the entry without opening it. It must still be the FIFO, not a regular file
    // put in its place.
    QCOMPARE(::lstat(name.constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
    QCOMPARE(fileBytes(m_path), before);
    QCOMPARE(m_store->getTask(id).name, QStringLiteral("live"));
}

QTEST_GUILESS_MAIN(TestStoreBackup)
#include "tst_store_backup.moc"
