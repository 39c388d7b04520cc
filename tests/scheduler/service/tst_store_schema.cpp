// Opening the task store: a new file's schema, migrations of older files,
// files that must be refused, and failures that must leave nothing behind.
#include "support/StoreTestSupport.h"

#include "platform/system/MCsFileAccess.h"
#include "scheduler/common/Logger.h"
#include "scheduler/service/MCsDatabaseManager.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Scheduler;
using namespace StoreTest;

// Checks what opening a store does to real SQLite files in temporary folders. Each test prepares a
// file with the store itself, a fixture copy, raw SQL through Inspector or nothing at all, then
// opens it with MCsDatabaseManager::initialize() and checks it through the store's getters,
// through Inspector or both. Where a file must stay untouched, its bytes are read before and after
// and compared. Three tests do the first opening in a helper process under a file-size limit, so
// that the limit does not bind the test process. The slots share no members, so none depends on
// another having run.
class TestStoreSchema : public QObject
{
    Q_OBJECT

private slots:
    // The log checks need the store's messages let through: a check that a message is absent would
    // pass for nothing if the level had filtered it out.
    void initTestCase() { Logger::instance().setMinLevel(LogLevel::DEBUG); }
    void newFileHasVersionFiveSchema();
    void olderFilesMigrate_data();
    void olderFilesMigrate();
    void currentAndNewerFilesStayAsTheyAre_data();
    void currentAndNewerFilesStayAsTheyAre();
    void olderFilesGetTheGroupCountIndex_data();
    void olderFilesGetTheGroupCountIndex();
    void unreadableVersionIsRefused_data();
    void unreadableVersionIsRefused();
    void failedCreationLeavesNoFile();
    void fileWithoutTablesBecomesANewStore_data();
    void fileWithoutTablesBecomesANewStore();
    void firstStartKilledAnywhereLeavesAStoreTheNextStartOpens();
    void failedMigrationCommitKeepsOldFile();
    void deletingAGroupClearsItsTasks_data();
    void deletingAGroupClearsItsTasks();
};

void TestStoreSchema::newFileHasVersionFiveSchema()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // None of these folder levels exists yet. SQLite does not create directories, so initialize()
    // has to make the whole path before the file can be opened.
    const QString folder = tmp.filePath(QStringLiteral("a/b/Kestrine"));
    const QString path = folder + QStringLiteral("/scheduler.db");
    {
        MCsDatabaseManager store(path);
        QVERIFY(store.initialize());
    }
    // The modes are octal: 0600 lets the owner alone read and write the file, 0700 lets the owner
    // alone enter the folder. Only the innermost folder is checked.
    QCOMPARE(MCsFileAccess::mode(path), 0600);
    QCOMPARE(MCsFileAccess::mode(folder), 0700);

    Inspector db(path);
    QVERIFY(db.isOpen());
    // SQLite lists its own tables, such as sqlite_sequence, in the same catalogue, so the filter
    // drops them. The whole list is compared, so an extra table fails the test just as a missing
    // one does.
    QCOMPARE(db.texts(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                     "AND name NOT LIKE 'sqlite_%' ORDER BY name")),
             QStringList({"audit_logs", "schema_version", "task_groups", "task_run_logs",
                          "task_runs", "tasks"}));
    // Indexes that SQLite makes for keys by itself are named sqlite_autoindex_..., so the prefix
    // leaves the ones created by name. A new index has to be added here in its sorted place:
    // group_id comes before group_type_enabled because "i" sorts before "t".
    QCOMPARE(db.texts(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' "
                                     "AND name LIKE 'idx_%' ORDER BY name")),
             QStringList({"idx_audit_logs_action", "idx_audit_logs_created_at",
                          "idx_audit_logs_entity_id", "idx_audit_logs_task_type",
                          "idx_task_groups_display_order", "idx_task_groups_parent_id",
                          "idx_task_groups_task_type", "idx_task_run_logs_level",
                          "idx_task_run_logs_run_id", "idx_task_run_logs_timestamp",
                          "idx_task_runs_start_at", "idx_task_runs_status",
                          "idx_task_runs_task_id", "idx_tasks_enabled", "idx_tasks_group_id",
                          "idx_tasks_group_type_enabled", "idx_tasks_schedule_mode", "idx_tasks_type"}));
    // A new store records version 5 alone, in one row. A migrated file ends up with a row for each
    // of several versions, as olderFilesMigrate() expects.
    QCOMPARE(db.texts(QStringLiteral("SELECT version FROM schema_version")), QStringList({"5"}));
    // In SQL, joining NULL to a text makes the whole result NULL, hence ifnull() around the two
    // columns that are NULL here. The marker also tells NULL from an empty text.
    QCOMPARE(db.texts(QStringLiteral(
                 "SELECT id || '|' || name || '|' || description || '|' || color || '|' || "
                 "ifnull(parent_id, '<null>') || '|' || ifnull(task_type, '<null>') || '|' || "
                 "display_order FROM task_groups")),
             QStringList({"ungrouped|Ungrouped|Tasks not assigned to any group|#95a5a6|<null>|<null>|0"}));
    // Tasks point at groups through a reference that clears them when the
    // group goes.
    QCOMPARE(db.texts(QStringLiteral("SELECT \"table\" || ':' || on_delete FROM "
                                     "pragma_foreign_key_list('tasks')")),
             QStringList({"task_groups:SET NULL"}));
}

void TestStoreSchema::olderFilesMigrate_data()
{
    // The columns hold the fixture to copy, the full content of schema_version afterwards, the
    // group names in the order the store lists them, and the group of the one task that
    // olderFilesMigrate() looks at closely. An empty group means that the task has none.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("versions");
    QTest::addColumn<QStringList>("groupNames");
    QTest::addColumn<QString>("firstTaskGroup");

    // The recorded versions start at 3: a file without a version table gets no rows for 1 and 2
    // added after the fact.
    QTest::newRow("no version table") << "store_unversioned" << QStringList({"3", "4", "5"})
                                      << QStringList({"Ungrouped"}) << QString();
    QTest::newRow("version 1") << "store_v1" << QStringList({"1", "2", "3", "4", "5"})
                               << QStringList({"Ungrouped"}) << QString();
    // This fixture has groups of its own and a task inside one, so the migration has to keep the
    // link between them as well as the rows.
    QTest::newRow("version 2") << "store_v2" << QStringList({"1", "2", "3", "4", "5"})
                               << QStringList({"Ungrouped", "Radio", "Weekend"})
                               << "33333333-3333-4333-8333-333333333333";
}

// Migrates a fixture copy and checks it in three ways: the recorded versions and the file's
// structure through Inspector, the old rows through the store's getters, and new rows through the
// store's create and insert methods.
void TestStoreSchema::olderFilesMigrate()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, versions);
    QFETCH(QStringList, groupNames);
    QFETCH(QString, firstTaskGroup);

    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("scheduler.db"));
    QVERIFY(copyFixture(fixture, path));

    MCsDatabaseManager store(path);
    QVERIFY(store.initialize());

    Inspector db(path);
    QCOMPARE(db.texts(QStringLiteral("SELECT version FROM schema_version ORDER BY version")), versions);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='audit_logs'")).toInt(), 1);
    // SQLite answers with the single row "ok" when it finds no damage, and with rows describing
    // the problems otherwise. This check does not cover foreign keys.
    QCOMPARE(db.texts(QStringLiteral("PRAGMA integrity_check")), QStringList({"ok"}));

    // The rows written before the migration, read through the store.
    const Task task = store.getTask(QStringLiteral("11111111-1111-4111-8111-111111111111"));
    QCOMPARE(task.name, QStringLiteral("Morning news"));
    QCOMPARE(task.type, QStringLiteral("task_type.audio_record"));
    QVERIFY(task.enabled);
    QCOMPARE(task.scheduleMode, QStringLiteral("SpecifiedTime"));
    // A null and an empty QString compare equal, so this and the next check say that there is no
    // text, not which of the two the store returns.
    QCOMPARE(task.programName, QString());
    QCOMPARE(task.targetProgram, QString());
    QCOMPARE(task.groupId, firstTaskGroup);
    // Built without a time zone, this QDateTime is local time. The stored text must therefore be
    // read as local time too, whatever zone the test runs in.
    QCOMPARE(task.scheduleStartAt, QDateTime(QDate(2023, 3, 1), QTime(7, 0)));
    QCOMPARE(task.policyTimeoutSec, 3600);
    QCOMPARE(task.policyRetryCount, 2);
    QCOMPARE(task.policyConcurrency, QStringLiteral("queue"));
    QCOMPARE(task.params.value(QStringLiteral("displayMode")).toString(), QStringLiteral("Hide"));
    QCOMPARE(task.createdAt, QDateTime(QDate(2023, 2, 1), QTime(10, 0)));
    // The version 2 fixture holds three tasks and the other two fixtures hold two each, so a row
    // lost or doubled on the way shows here.
    QCOMPARE(store.getTaskCount(), fixture == QLatin1String("store_v2") ? 3 : 2);

    const QList<TaskRun> runs = store.getTaskRuns(task.id, -1);
    // The size is checked first because first() must not be called on an empty list; a failed
    // QCOMPARE leaves the function. The run is found by its task's id and the log lines by the
    // run's id, so both links have to survive the migration.
    QCOMPARE(runs.size(), 1);
    QVERIFY(!store.getTaskRunLogs(runs.first().runId).isEmpty());

    // The names keep the order of getAllGroups(), so the comparison covers the order as well: for
    // the version 2 file Ungrouped, then Radio, then Weekend.
    QStringList names;
    for (const TaskGroup &group : store.getAllGroups())
        names << group.name;
    QCOMPARE(names, groupNames);

    // The migrated file takes new rows like a new one.
    QVERIFY(!store.createTask(sampleTask(QStringLiteral("after migration"))).isEmpty());
    QVERIFY(!store.createGroup(sampleGroup(QStringLiteral("after migration"))).isEmpty());
    AuditLog entry;
    entry.action = QStringLiteral("task.created");
    entry.taskType = QStringLiteral("task_type.test");
    entry.result = true;
    QVERIFY(store.insertAuditLog(entry));
}

void TestStoreSchema::currentAndNewerFilesStayAsTheyAre_data()
{
    // 0 adds no row and leaves the file at version 5. Another value is added as a row beside the
    // 5.
    QTest::addColumn<int>("extraVersion");
    QTest::newRow("version 5") << 0;
    QTest::newRow("version 7") << 7;
}

// Makes a store, closes it and opens it again. The second opening must succeed without changing a
// byte, also for version 7: a newer file is opened, not refused.
void TestStoreSchema::currentAndNewerFilesStayAsTheyAre()
{
    QFETCH(int, extraVersion);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("scheduler.db"));
    {
        MCsDatabaseManager store(path);
        QVERIFY(store.initialize());
        QVERIFY(!store.createTask(sampleTask(QStringLiteral("kept"))).isEmpty());
    }
    if (extraVersion) {
        // Inspector goes out of scope before the bytes are read, so the snapshot is taken with its
        // connection gone.
        Inspector db(path);
        db.column(QStringLiteral("INSERT INTO schema_version (version, applied_at) VALUES (?, '2030-01-01 00:00:00')"),
                  {extraVersion});
    }
    const QByteArray before = fileBytes(path);
    // Capturing starts after the file was made, so messages from its creation cannot affect the
    // checks below.
    LogCapture log;
    {
        MCsDatabaseManager store(path);
        QVERIFY(store.initialize());
        QCOMPARE(store.getTaskCount(), 1);
    }
    // The version in the message has to be the highest one recorded: with extraVersion 0 the table
    // holds 5 and the text ends in 5, with 7 it holds both 5 and 7 and the text ends in 7.
    QVERIFY(log.contains(QStringLiteral("Schema is up to date at version %1").arg(extraVersion ? extraVersion : 5)));
    QVERIFY(!log.contains(QStringLiteral("Migrating to version")));
    QCOMPARE(fileBytes(path), before);
}

// The index the group listings count with came after version 5's tables:
// a file of version 5 or older gets it when opened, with its rows intact; a
// newer version's file is left as it is.
void TestStoreSchema::olderFilesGetTheGroupCountIndex_data()
{
    QTest::addColumn<QString>("fixture"); // empty: a version 5 file made without it
    QTest::addColumn<int>("extraVersion");
    QTest::addColumn<bool>("expectIndex");
    QTest::newRow("version 5 made before it") << QString() << 0 << true;
    QTest::newRow("migrated from version 1") << "store_v1" << 0 << true;
    QTest::newRow("migrated from version 2") << "store_v2" << 0 << true;
    QTest::newRow("no version table") << "store_unversioned" << 0 << true;
    QTest::newRow("version 7") << QString() << 7 << false;
}

// Gets a file without the index, opens it, and looks whether the index is there. One more opening
// then has to leave the file's bytes alone, so adding the index is a one-time write.
void TestStoreSchema::olderFilesGetTheGroupCountIndex()
{
    QFETCH(QString, fixture);
    QFETCH(int, extraVersion);
    QFETCH(bool, expectIndex);
    const QString index = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' "
                                         "AND name='idx_tasks_group_type_enabled'");
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("scheduler.db"));
    // The number of tasks the file must still hold after opening: two for a file made here, and
    // the fixture's own number otherwise.
    int tasks = 2;
    if (fixture.isEmpty()) {
        {
            MCsDatabaseManager store(path);
            QVERIFY(store.initialize());
            QVERIFY(!store.createTask(sampleTask(QStringLiteral("one"))).isEmpty());
            QVERIFY(!store.createTask(sampleTask(QStringLiteral("two"))).isEmpty());
        }
        Inspector db(path);
        // After this, schema_version still says 5 while the index is gone. The version number
        // alone therefore cannot tell the store whether the index has to be added.
        QVERIFY(db.column(QStringLiteral("DROP INDEX idx_tasks_group_type_enabled")).isEmpty());
        if (extraVersion)
            db.column(QStringLiteral("INSERT INTO schema_version (version, applied_at) VALUES (?, '2030-01-01 00:00:00')"),
                      {extraVersion});
        // Makes sure that the file really starts without the index; otherwise finding it later
        // would prove nothing.
        QCOMPARE(db.scalar(index).toInt(), 0);
    } else {
        QVERIFY(copyFixture(fixture, path));
        tasks = fixture == QLatin1String("store_v2") ? 3 : 2;
    }
    const QByteArray before = fileBytes(path);
    {
        MCsDatabaseManager store(path);
        QVERIFY(store.initialize());
        QCOMPARE(store.getTaskCount(), tasks);
    }
    Inspector db(path);
    QCOMPARE(db.scalar(index).toInt(), expectIndex ? 1 : 0);
    QCOMPARE(db.texts(QStringLiteral("PRAGMA integrity_check")), QStringList({"ok"}));
    // Only the version 7 file has to be identical at this point, since the others have just gained
    // an index.
    if (!expectIndex)
        QCOMPARE(fileBytes(path), before);
    // Opened again, a file that has it is not written to.
    const QByteArray opened = fileBytes(path);
    {
        MCsDatabaseManager store(path);
        QVERIFY(store.initialize());
    }
    // This holds for the version 7 file too: it still has no index, and opening it again must not
    // add one.
    QCOMPARE(fileBytes(path), opened);
}

void TestStoreSchema::unreadableVersionIsRefused_data()
{
    // An empty name makes the test build another program's file instead of copying a fixture.
    QTest::addColumn<QString>("fixture");
    // Each entry is a piece of text that has to occur somewhere in the captured log. Their order
    // is not checked.
    QTest::addColumn<QStringList>("expectedLog");
    // Version tracking present but empty while the tables exist: the store
    // cannot know which steps the file has had.
    QTest::newRow("empty schema_version")
        << "store_empty_version"
        << QStringList{"Failed to create task_groups table:", "Failed to migrate schema"};
    // Tables of another program, none of the store's: no step is tried.
    QTest::newRow("another program's file")
        << QString()
        << QStringList{"The database is not a task store this version can use: table tasks is missing"};
}

// A refusal consists of three things checked together: initialize() returns false, the log gives
// the reason, and the file keeps its bytes.
void TestStoreSchema::unreadableVersionIsRefused()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, expectedLog);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("scheduler.db"));
    if (fixture.isEmpty()) {
        // The path does not exist yet, so the file comes into being here, with a single table that
        // the store does not know.
        Inspector other(path);
        QVERIFY(other.column(QStringLiteral("CREATE TABLE recipes (name TEXT)")).isEmpty());
    } else {
        QVERIFY(copyFixture(fixture, path));
    }
    const QByteArray before = fileBytes(path);
    LogCapture log;
    {
        MCsDatabaseManager store(path);
        QVERIFY(!store.initialize());
    }
    for (const QString &line : expectedLog)
        QVERIFY2(log.contains(line), qPrintable(log.all().join('\n')));
    // The failed step was rolled back as a whole.
    QCOMPARE(fileBytes(path), before);
}

void TestStoreSchema::fileWithoutTablesBecomesANewStore_data()
{
    QTest::addColumn<QByteArray>("setup"); // "empty": 0 bytes; otherwise a statement leaving no table
    QTest::newRow("0-byte file") << QByteArray("empty");
    // An SQLite file with a header and not a single schema object.
    QTest::newRow("SQLite file without tables")
        << QByteArray("CREATE TABLE gone (x INTEGER); DROP TABLE gone; PRAGMA user_version = 3");
}

// Both kinds of file exist on disk but hold no table. The store has to go by the content, not by
// the file being there, and end up with what a new file gets.
void TestStoreSchema::fileWithoutTablesBecomesANewStore()
{
    QFETCH(QByteArray, setup);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("scheduler.db"));
    if (setup == "empty") {
        // Opening for writing creates the file, and the destructor closes it at the end of the
        // block with nothing written.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        // The statements are split at the semicolons and run one at a time. Creating a table and
        // dropping it again leaves a real SQLite header with an empty catalogue.
        Inspector other(path);
        for (const QByteArray &statement : setup.split(';'))
            QVERIFY(other.column(QString::fromUtf8(statement.trimmed())).isEmpty());
    }
    {
        MCsDatabaseManager store(path);
        QVERIFY(store.initialize());
        QVERIFY(!store.createTask(sampleTask(QStringLiteral("first"))).isEmpty());
    }
    Inspector db(path);
    // The user_version of 3 set in one of the files must have no influence: the version is kept in
    // schema_version, which holds 5 alone, as in a new store.
    QCOMPARE(db.texts(QStringLiteral("SELECT version FROM schema_version")), QStringList({"5"}));
    QCOMPARE(db.texts(QStringLiteral("SELECT id FROM task_groups")), QStringList({"ungrouped"}));
    QCOMPARE(db.texts(QStringLiteral("SELECT name FROM tasks")), QStringList({"first"}));
}

namespace {
// What the helper's "init" meets at the file-size limit (in 512-byte blocks):
// a failed write, as a full disk gives, or the signal the first write past it
// raises, which ends the helper there as a kill at that point of its work would.
enum class AtLimit { WriteFails, Killed };

// 0 when it finished, its exit code when it gave up, -2 when it was ended by
// a signal, -1 when it hung.
int runHelperWithSizeLimit(const QString &dbPath, qint64 limitBytes, AtLimit atLimit = AtLimit::WriteFails)
{
    // An ignored signal stays ignored across exec, so with the trap a write past the limit returns
    // an error that the helper can handle. Without the trap, SIGXFSZ ends the process and may dump
    // core, which the core limit of 0 prevents.
    const QString signalRule = atLimit == AtLimit::WriteFails ? QStringLiteral("trap '' XFSZ")
                                                              : QStringLiteral("ulimit -c 0");
    QProcess child;
    child.setProgram(QStringLiteral("/bin/sh"));
    // The shell limits itself and then becomes the helper through exec, so the helper inherits the
    // limit and the status QProcess sees is the helper's own. After "-c" and the script, the next
    // two arguments become $0 and $1; passing the paths this way keeps spaces in them intact. The
    // limit is rounded down to whole blocks: 4096 bytes give 4096 / 512 = 8.
    child.setArguments({QStringLiteral("-c"),
                        QStringLiteral("%1; ulimit -f %2; exec \"$0\" init \"$1\"").arg(signalRule).arg(limitBytes / 512),
                        QStringLiteral(STORE_HELPER), dbPath});
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start();
    // A shell that could not be started ends here as well. On return, QProcess's destructor kills
    // a child that is still running, so a hung helper does not outlive the call.
    if (!child.waitForFinished(60000))
        return -1;
    // Exit codes run from 0 to 255, so the negative results cannot be mistaken for one.
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
}
} // namespace

// Exit code 1 is expected, not -2: the helper met the failed write, gave up by itself and so could
// remove what it had begun.
void TestStoreSchema::failedCreationLeavesNoFile()
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("scheduler.db"));
    // Room for the journal's header but not for the tables.
    QCOMPARE(runHelperWithSizeLimit(path, 4096), 1);
    QVERIFY(!QFileInfo::exists(path));
    // SQLite keeps its rollback journal beside the database under this name and looks for it when
    // the file is next used, so a leftover would reach into the next start.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));

    // Nothing stands in the way of the next start.
    MCsDatabaseManager store(path);
    QVERIFY(store.initialize());
    // The one group is the built-in one, so the second try made a complete new store.
    QCOMPARE(store.getAllGroups().size(), 1);
}


// Runs a first start under a growing limit until one finishes. After each round, including the
// finished one, the store is opened here without a limit, from whatever files the helper left and
// with no cleaning up in between.
void TestStoreSchema::firstStartKilledAnywhereLeavesAStoreTheNextStartOpens()
{
    // Every 4 KiB, one SQLite page, from nothing written to the whole new
    // store: each limit ends the first start at another point of making it.
    constexpr qint64 kStep = 4096;
    // Only a bound, so that a helper that never finishes cannot keep the loop going: 4194304 /
    // 4096 = 1024 steps, or 1025 rounds with the one at 0.
    constexpr qint64 kMaxLimit = 4 * 1024 * 1024;
    int killed = 0;
    bool completed = false;
    for (qint64 limit = 0; limit <= kMaxLimit && !completed; limit += kStep) {
        // Each round gets its own folder, so no start finds what an earlier kill left behind.
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("scheduler.db"));
        const int result = runHelperWithSizeLimit(path, limit, AtLimit::Killed);
        // Any other result is an error: a positive code would mean that the helper gave up by
        // itself, and -1 that it hung.
        QVERIFY2(result == 0 || result == -2, qPrintable(QStringLiteral("limit %1: %2").arg(limit).arg(result)));
        completed = result == 0;
        if (!completed)
            ++killed;

        MCsDatabaseManager store(path);
        QVERIFY2(store.initialize(), qPrintable(QStringLiteral("limit %1").arg(limit)));
        QString error;
        QVERIFY2(store.verifyIntegrity(&error), qPrintable(error));
        // A group that is not found comes back with an empty id, so comparing the id shows that
        // the built-in group exists.
        QCOMPARE(store.getGroup(QStringLiteral("ungrouped")).id, QStringLiteral("ungrouped"));
        QVERIFY(!store.createTask(sampleTask(QStringLiteral("after the kill"))).isEmpty());
        QCOMPARE(store.getTaskCount(), 1);
    }
    // Without this check, reaching the highest limit with every start killed would pass unnoticed.
    QVERIFY(completed);
    // Ended before its first write, while writing the journal and while
    // writing the tables at least.
    QVERIFY2(killed >= 3, qPrintable(QString::number(killed)));
}

// The limit is the file's present size, so existing pages can be rewritten but none added; a file
// of 40960 bytes, for example, would get 80 blocks. The helper must report the failure with exit
// code 1 and leave the old bytes in place. The same file then migrates here without the limit, so
// the failed try has not spoiled it.
void TestStoreSchema::failedMigrationCommitKeepsOldFile()
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("scheduler.db"));
    QVERIFY(copyFixture(QStringLiteral("store_unversioned"), path));
    const QByteArray before = fileBytes(path);
    // The migration needs new pages; the file may not grow.
    QCOMPARE(runHelperWithSizeLimit(path, before.size()), 1);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
    QCOMPARE(fileBytes(path), before);

    MCsDatabaseManager store(path);
    QVERIFY(store.initialize());
    QCOMPARE(store.getTaskCount(), 2);
}

// newFileHasVersionFiveSchema() reads the reference from tasks to groups in a new file only. The
// migrated files show that deleting a group has the same effect there.
void TestStoreSchema::deletingAGroupClearsItsTasks_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("new file") << QString();
    QTest::newRow("migrated from version 2") << "store_v2";
    QTest::newRow("migrated from no version") << "store_unversioned";
}

void TestStoreSchema::deletingAGroupClearsItsTasks()
{
    QFETCH(QString, fixture);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("scheduler.db"));
    if (!fixture.isEmpty())
        QVERIFY(copyFixture(fixture, path));
    MCsDatabaseManager store(path);
    QVERIFY(store.initialize());

    const QString parent = store.createGroup(sampleGroup(QStringLiteral("Parent")));
    // The parent has to exist first, because the child is created with its id.
    const QString child = store.createGroup(sampleGroup(QStringLiteral("Child"), parent));
    QVERIFY(!child.isEmpty());
    Task inParent = sampleTask(QStringLiteral("in parent"));
    inParent.groupId = parent;
    Task inChild = sampleTask(QStringLiteral("in child"));
    inChild.groupId = child;
    const QString parentTask = store.createTask(inParent);
    const QString childTask = store.createTask(inChild);
    // Counted after both tasks were created and before the group goes, since a fixture may bring
    // ungrouped tasks of its own. The check below is therefore relative: in a new file the count
    // goes from 0 to 2, one for each task.
    const int ungroupedBefore = store.getTaskCountByGroup(QStringLiteral("ungrouped"));

    // With true passed, the child group goes together with its parent, so the tasks of both levels
    // lose their group but stay in the store.
    QVERIFY(store.deleteGroup(parent, true));
    QVERIFY(store.getGroup(child).id.isEmpty());
    QCOMPARE(store.getTask(parentTask).groupId, QString());
    QCOMPARE(store.getTask(childTask).groupId, QString());
    QCOMPARE(store.getTaskCountByGroup(QStringLiteral("ungrouped")), ungroupedBefore + 2);
    Inspector db(path);
    // Searches the whole table, the fixture's own tasks included, for a group id that no longer
    // has a group.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tasks WHERE group_id IS NOT NULL AND "
                                      "group_id NOT IN (SELECT id FROM task_groups)")).toInt(), 0);
}

// The generated main() uses QCoreApplication, so the tests need no display. The moc file is
// included below because a class with Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestStoreSchema)
#include "tst_store_schema.moc"
