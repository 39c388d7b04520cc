// Tasks in the store: rows written with the store's value encoding, read
// back, listed, counted, switched and deleted.
#include "support/StoreTestSupport.h"

#include "scheduler/service/MCsDatabaseManager.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Scheduler;
using namespace StoreTest;

// Writes tasks through the store and checks them by two routes, the store's own getters and raw
// SQL through Inspector, so a wrong encoding that reading would undo again still shows. Raw SQL
// also puts rows into states that the tests need but do not get from the store, such as old
// timestamps or broken JSON. Qt Test calls init() and cleanup() around each test function, and
// around each row of a data-driven one, so every run starts with an empty store in a folder of its
// own.
class TestStoreTasks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createdTaskReadsBack();
    void optionalValuesAreStoredAsNull();
    void generatedAndGivenIds();
    void timesAreLocalIsoToTheSecond();
    void unreadableParamsReadAsEmpty_data();
    void unreadableParamsReadAsEmpty();
    void updateKeepsCreationTime();
    void missingIdsAreNoFailure();
    void deleteTakesRunsAndLogsAlong();
    void listsAndCountsFilterByType_data();
    void listsAndCountsFilterByType();
    void ungroupedIsStoredAsNoGroup();

private:
    // Owned by the fixture: init() creates both objects, cleanup() deletes them and sets them back
    // to null.
    QTemporaryDir *m_tmp = nullptr;
    MCsDatabaseManager *m_store = nullptr;
    // Kept so that a test can open the store's file a second time with Inspector.
    QString m_path;
};

// If the check in here fails, Qt Test does not run the test function, so the tests use m_store
// without checking it.
void TestStoreTasks::init()
{
    m_tmp = new QTemporaryDir;
    m_path = m_tmp->filePath(QStringLiteral("scheduler.db"));
    m_store = new MCsDatabaseManager(m_path);
    QVERIFY(m_store->initialize());
}

void TestStoreTasks::cleanup()
{
    // The store goes first, so that it is done with its file before QTemporaryDir's destructor
    // removes the folder.
    delete m_store;
    m_store = nullptr;
    delete m_tmp;
    m_tmp = nullptr;
}

void TestStoreTasks::createdTaskReadsBack()
{
    Task task = sampleTask(QStringLiteral("Night owl"));
    task.scheduleMode = QStringLiteral("EveryWeek");
    task.scheduleCron = QStringLiteral("0 3 * * 1");
    task.scheduleIntervalSec = 120;
    task.scheduleStartAt = QDateTime(QDate(2025, 6, 2), QTime(3, 0, 0));
    task.policyTimeoutSec = 900;
    task.policyRetryCount = 4;
    task.policyRetryBackoffSec = 15;
    task.policyConcurrency = QStringLiteral("queue");
    task.policyMaxHistory = 7;
    task.params.insert(QStringLiteral("weeklyDays"), QJsonArray({"Mon", "Wed"}));
    task.enabled = false;

    const QString id = m_store->createTask(task);
    // createTask() returns an empty id on failure, so this stops the test before it reads back a
    // task that was not stored.
    QVERIFY(!id.isEmpty());
    const Task back = m_store->getTask(id);
    QCOMPARE(back.id, id);
    QCOMPARE(back.name, task.name);
    QCOMPARE(back.programName, task.programName);
    QCOMPARE(back.targetProgram, task.targetProgram);
    QCOMPARE(back.type, task.type);
    QCOMPARE(back.enabled, false);
    QCOMPARE(back.scheduleMode, task.scheduleMode);
    QCOMPARE(back.scheduleCron, task.scheduleCron);
    QCOMPARE(back.scheduleIntervalSec, 120);
    QCOMPARE(back.scheduleStartAt, task.scheduleStartAt);
    QCOMPARE(back.policyTimeoutSec, 900);
    QCOMPARE(back.policyRetryCount, 4);
    QCOMPARE(back.policyRetryBackoffSec, 15);
    QCOMPARE(back.policyConcurrency, QStringLiteral("queue"));
    QCOMPARE(back.policyMaxHistory, 7);
    QCOMPARE(back.params, task.params);

    Inspector db(m_path);
    // Booleans as 1/0, JSON compact.
    QCOMPARE(db.scalar(QStringLiteral("SELECT enabled FROM tasks WHERE id = ?"), {id}).toInt(), 0);
    // QJsonObject keeps its keys sorted, so displayMode, which sampleTask() had set, comes before
    // weeklyDays in the text.
    QCOMPARE(db.scalar(QStringLiteral("SELECT params_json FROM tasks WHERE id = ?"), {id}).toString(),
             QStringLiteral("{\"displayMode\":\"Hide\",\"weeklyDays\":[\"Mon\",\"Wed\"]}"));
    QVERIFY(m_store->setTaskEnabled(id, true));
    // Inspector was opened before the change and still has to see it, so the new value is in the
    // database by the time setTaskEnabled() returns.
    QCOMPARE(db.scalar(QStringLiteral("SELECT enabled FROM tasks WHERE id = ?"), {id}).toInt(), 1);
    QVERIFY(m_store->getTask(id).enabled);
}

// Values that were not set become NULL in the database and come back as an empty text, 0 or an
// invalid time. Parameters are the exception: an empty object is stored as the text {}.
void TestStoreTasks::optionalValuesAreStoredAsNull()
{
    Task task = sampleTask(QStringLiteral("bare"));
    task.params = QJsonObject();
    const QString id = m_store->createTask(task);
    Inspector db(m_path);
    // All five values are joined into one text. A NULL without ifnull() would turn the whole text
    // into NULL and hide which column it came from.
    QCOMPARE(db.texts(QStringLiteral("SELECT ifnull(group_id, '<null>') || ',' || ifnull(schedule_cron, '<null>') "
                                     "|| ',' || ifnull(schedule_interval_sec, '<null>') || ',' || "
                                     "ifnull(schedule_start_at, '<null>') || ',' || params_json FROM tasks WHERE id = ?"),
                      {id}),
             QStringList({"<null>,<null>,<null>,<null>,{}"}));
    const Task back = m_store->getTask(id);
    QCOMPARE(back.groupId, QString());
    QCOMPARE(back.scheduleCron, QString());
    QCOMPARE(back.scheduleIntervalSec, 0);
    QVERIFY(!back.scheduleStartAt.isValid());
    QVERIFY(back.params.isEmpty());
}

void TestStoreTasks::generatedAndGivenIds()
{
    const QString generated = m_store->createTask(sampleTask(QStringLiteral("a")));
    // The pattern asks for lower-case hex digits in groups of 8, 4, 4, 4 and 12. The anchors rule
    // out the braces that QUuid::toString() adds by default.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                .match(generated).hasMatch());

    Task given = sampleTask(QStringLiteral("b"));
    given.id = QStringLiteral("6f1c2b8e-0000-4000-8000-000000000001");
    QCOMPARE(m_store->createTask(given), given.id);
    LogCapture log;
    // A second task with an id already in use is refused with an empty id and a log entry; it does
    // not replace the first. The count below is therefore 2, one task with a generated id and one
    // with the given id.
    QCOMPARE(m_store->createTask(given), QString());
    QVERIFY(log.contains(QStringLiteral("Failed to create task:")));
    QCOMPARE(m_store->getTaskCount(), 2);
}

void TestStoreTasks::timesAreLocalIsoToTheSecond()
{
    Task task = sampleTask(QStringLiteral("times"));
    // The milliseconds are cut off, not rounded: 03:04:05.678 is stored as 03:04:05, where
    // rounding would give 03:04:06.
    task.scheduleStartAt = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 678));
    const QString id = m_store->createTask(task);
    Task utc = sampleTask(QStringLiteral("utc"));
    // A UTC time is stored with a trailing Z and a local one without a suffix. That letter is what
    // tells the two apart when the text is read back.
    utc.scheduleStartAt = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC);
    const QString utcId = m_store->createTask(utc);

    Inspector db(m_path);
    QCOMPARE(db.scalar(QStringLiteral("SELECT schedule_start_at FROM tasks WHERE id = ?"), {id}).toString(),
             QStringLiteral("2025-01-02T03:04:05"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT schedule_start_at FROM tasks WHERE id = ?"), {utcId}).toString(),
             QStringLiteral("2025-01-02T03:04:05Z"));
    // The end anchor allows neither a fraction of a second nor a zone suffix, so created_at has to
    // be local time too.
    const QRegularExpression localSecond(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
    const QString created = db.scalar(QStringLiteral("SELECT created_at FROM tasks WHERE id = ?"), {id}).toString();
    QVERIFY2(localSecond.match(created).hasMatch(), qPrintable(created));
    // A new task starts with both times equal.
    QCOMPARE(db.scalar(QStringLiteral("SELECT updated_at FROM tasks WHERE id = ?"), {id}).toString(), created);
    QCOMPARE(m_store->getTask(utcId).scheduleStartAt, utc.scheduleStartAt);

    // The built-in group's times come from SQLite in UTC.
    const TaskGroup ungrouped = m_store->getGroup(QStringLiteral("ungrouped"));
    QVERIFY(ungrouped.createdAt.isValid());
    QCOMPARE(ungrouped.createdAt.timeSpec(), Qt::UTC);
    // Ten minutes leave room for a slow run but not for a wrong zone: UTC text taken for local
    // time at UTC+2 would be off by 7200 seconds, well over 600.
    QVERIFY(qAbs(ungrouped.createdAt.secsTo(QDateTime::currentDateTimeUtc())) < 600);
}

void TestStoreTasks::unreadableParamsReadAsEmpty_data()
{
    QTest::addColumn<QVariant>("stored");
    // A null variant is bound as SQL NULL, while the empty but non-null text in the next row is
    // stored as ''. Both have to read as no parameters.
    QTest::newRow("null") << QVariant(QMetaType::fromType<QString>());
    QTest::newRow("empty text") << QVariant(QString(""));
    // Valid JSON, but not an object, so it cannot serve as a set of named parameters.
    QTest::newRow("array") << QVariant(QStringLiteral("[1,2]"));
    QTest::newRow("broken") << QVariant(QStringLiteral("{\"a\":"));
}

// Damages the parameters and the start time of one row at once. getTask() must still return the
// task, with the damaged values empty or invalid, so one bad column does not make the task
// disappear.
void TestStoreTasks::unreadableParamsReadAsEmpty()
{
    QFETCH(QVariant, stored);
    const QString id = m_store->createTask(sampleTask(QStringLiteral("p")));
    {
        Inspector db(m_path);
        db.column(QStringLiteral("UPDATE tasks SET params_json = ?, schedule_start_at = 'garbage' WHERE id = ?"),
                  {stored, id});
    }
    const Task back = m_store->getTask(id);
    QCOMPARE(back.id, id);
    QVERIFY(back.params.isEmpty());
    QVERIFY(!back.scheduleStartAt.isValid());
}

void TestStoreTasks::updateKeepsCreationTime()
{
    const QString id = m_store->createTask(sampleTask(QStringLiteral("before")));
    {
        Inspector db(m_path);
        // Times are stored to the second, so an update right after creation could leave the same
        // text. Moving both times back to 2020 makes any change visible.
        db.column(QStringLiteral("UPDATE tasks SET created_at = '2020-01-01T00:00:00', "
                                 "updated_at = '2020-01-01T00:00:00' WHERE id = ?"), {id});
    }
    Task changed = m_store->getTask(id);
    changed.name = QStringLiteral("after");
    // The caller's own times must be ignored: the creation time stays at 2020 from the row, and
    // the update time comes from the clock, not from 1999.
    changed.createdAt = QDateTime(QDate(1999, 1, 1), QTime(0, 0));
    changed.updatedAt = QDateTime(QDate(1999, 1, 1), QTime(0, 0));
    changed.groupId = QString();
    QVERIFY(m_store->updateTask(changed));
    Task back = m_store->getTask(id);
    QCOMPARE(back.name, QStringLiteral("after"));
    QCOMPARE(back.createdAt, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    // The year rules out both 2020 and 1999 without depending on the exact moment of the update.
    QVERIFY(back.updatedAt.date().year() >= 2024);

    {
        Inspector db(m_path);
        // Moved back once more, because updateTask() has just refreshed it; otherwise the check
        // after setTaskEnabled() would pass even if that method left the time alone.
        db.column(QStringLiteral("UPDATE tasks SET updated_at = '2020-01-01T00:00:00' WHERE id = ?"), {id});
    }
    QVERIFY(m_store->setTaskEnabled(id, false));
    back = m_store->getTask(id);
    QCOMPARE(back.createdAt, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    QVERIFY(back.updatedAt.date().year() >= 2024);
}

// Changing or deleting a task that does not exist counts as success, so true does not tell a
// caller that the task was there. Asking getTask() does: it returns a task with an empty id. The
// final count shows that updateTask() does not insert a missing task.
void TestStoreTasks::missingIdsAreNoFailure()
{
    Task ghost = sampleTask(QStringLiteral("ghost"));
    ghost.id = QStringLiteral("no-such-task");
    QVERIFY(m_store->updateTask(ghost));
    QVERIFY(m_store->deleteTask(ghost.id));
    QVERIFY(m_store->setTaskEnabled(ghost.id, true));
    QVERIFY(m_store->getTask(ghost.id).id.isEmpty());
    QCOMPARE(m_store->getTaskCount(), 0);
}

void TestStoreTasks::deleteTakesRunsAndLogsAlong()
{
    const QString id = m_store->createTask(sampleTask(QStringLiteral("with history")));
    TaskRun run;
    run.taskId = id;
    run.status = QStringLiteral("success");
    run.startAt = QDateTime::currentDateTime();
    const QString runId = m_store->createTaskRun(run);
    TaskRunLog line;
    // A log line carries only the id of its run, not of its task, so deleting the task has to
    // reach it by way of the run.
    line.runId = runId;
    line.timestamp = QDateTime::currentDateTime();
    line.level = QStringLiteral("info");
    line.source = QStringLiteral("executor");
    line.message = QStringLiteral("started");
    QVERIFY(m_store->insertTaskRunLog(line));

    QVERIFY(m_store->deleteTask(id));
    Inspector db(m_path);
    // The store was empty before this test, so counting the whole table is enough: any row left
    // over belongs to the deleted task.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM task_runs")).toInt(), 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM task_run_logs")).toInt(), 0);
}

void TestStoreTasks::listsAndCountsFilterByType_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("empty") << QString() << QStringList({"c", "b", "a"});
    QTest::newRow("all") << "task_type.all" << QStringList({"c", "b", "a"});
    QTest::newRow("audio") << "task_type.audio_record" << QStringList({"c", "a"});
    QTest::newRow("test") << "task_type.test" << QStringList({"b"});
    // The value that stands for all types is matched with its exact case. This spelling is taken
    // for an ordinary type, which no task has, so the list is empty.
    QTest::newRow("other case of all") << "Task_Type.All" << QStringList();
    QTest::newRow("unknown") << "task_type.nothing" << QStringList();
}

void TestStoreTasks::listsAndCountsFilterByType()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, names);
    // The elements of a braced list are evaluated from left to right, so the ids stand in the
    // order a, b, c.
    const QStringList created{
        m_store->createTask(sampleTask(QStringLiteral("a"))),
        m_store->createTask(sampleTask(QStringLiteral("b"), QStringLiteral("task_type.test"))),
        m_store->createTask(sampleTask(QStringLiteral("c")))};
    {
        // Newest created first: give each its own second.
        Inspector db(m_path);
        // The index becomes the last digit of the seconds: "a" gets 10:00:00, "b" 10:00:01 and "c"
        // 10:00:02. The newest is listed first, which gives the order c, b, a. The pattern has
        // room for one digit, so for at most ten tasks.
        for (int i = 0; i < created.size(); ++i)
            db.column(QStringLiteral("UPDATE tasks SET created_at = ? WHERE id = ?"),
                      {QStringLiteral("2024-05-01T10:00:0%1").arg(i), created.at(i)});
    }
    const auto namesOf = [](const QList<Task> &tasks) {
        QStringList out;
        for (const Task &t : tasks)
            out << t.name;
        return out;
    };
    // The two list methods have to agree in content and order, and both counts have to match the
    // length of the list, for the empty and the unknown filter too.
    QCOMPARE(namesOf(m_store->getAllTasks(filter)), names);
    QCOMPARE(namesOf(m_store->getTasksByType(filter)), names);
    QCOMPARE(m_store->getTaskCount(filter), names.size());
    QCOMPARE(m_store->getTaskCountByType(filter), names.size());
}

// The built-in group's id is accepted when a task is created but stored as NULL. Counting by that
// id therefore has to find the tasks whose group is NULL, which the last check shows.
void TestStoreTasks::ungroupedIsStoredAsNoGroup()
{
    Task task = sampleTask(QStringLiteral("dropped"));
    task.groupId = QStringLiteral("ungrouped");
    const QString id = m_store->createTask(task);
    QVERIFY(!id.isEmpty());
    Inspector db(m_path);
    QVERIFY(db.scalar(QStringLiteral("SELECT group_id FROM tasks WHERE id = ?"), {id}).isNull());
    QCOMPARE(m_store->getTaskCountByGroup(QStringLiteral("ungrouped")), 1);
}

QTEST_GUILESS_MAIN(TestStoreTasks)
#include "tst_store_tasks.moc"
