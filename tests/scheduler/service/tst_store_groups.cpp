// Task groups in the store: the two-level tree, its guards, and tasks
// placed into, moved between, counted and listed by groups.
#include "support/StoreTestSupport.h"

#include "scheduler/service/MCsDatabaseManager.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Scheduler;
using namespace StoreTest;

// Runs the group half of the store against a real SQLite file, with one fresh database per test
// and per data row. init() builds the store in a temporary folder and cleanup() tears it down, so
// no test sees groups or tasks left by another. A test normally acts through m_store and asks
// m_store again. Where NULL and empty text must be told apart, or a row is needed that the store
// would not write itself, it opens an Inspector on m_path instead. A new store already holds the
// group "ungrouped", so expected group totals are one higher than the groups a test creates.
class TestStoreGroups : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void groupReadsBack();
    void treeIsTwoLevelsDeep();
    void parentMustExist();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row, with init() and cleanup() around each run.
    void refusedMoves_data();
    void refusedMoves();
    void moveToTopLevel();
    void ungroupedIsFixed();
    void deleteWithoutChildrenLiftsThemUp();
    void listingsFilterByType_data();
    void listingsFilterByType();
    void loopingParentChainCountsAsTooDeep();
    void moveToUngroupedStoresNoGroup_data();
    void moveToUngroupedStoresNoGroup();
    void emptyTextGroupCountsAsUngrouped();
    void countsOfAllGroupsMatchTheirTaskLists();
    void batchMoveIsAllOrNothing();
    void failedCommitLeavesNoOpenTransaction();

private:
    QStringList namesOf(const QList<TaskGroup> &groups) const;
    // Both pointers are owned by the fixture: init() allocates them for each run and cleanup()
    // deletes them.
    QTemporaryDir *m_tmp = nullptr;
    MCsDatabaseManager *m_store = nullptr;
    QString m_path;
};

void TestStoreGroups::init()
{
    m_tmp = new QTemporaryDir;
    m_path = m_tmp->filePath(QStringLiteral("scheduler.db"));
    m_store = new MCsDatabaseManager(m_path);
    QVERIFY(m_store->initialize());
}

void TestStoreGroups::cleanup()
{
    // The store goes first, because deleting the QTemporaryDir removes the folder that holds its
    // database file.
    delete m_store;
    delete m_tmp;
    m_store = nullptr;
    m_tmp = nullptr;
}

QStringList TestStoreGroups::namesOf(const QList<TaskGroup> &groups) const
{
    QStringList out;
    for (const TaskGroup &g : groups)
        out << g.name;
    return out;
}

void TestStoreGroups::groupReadsBack()
{
    TaskGroup group = sampleGroup(QStringLiteral("Radio"));
    group.description = QStringLiteral("shows");
    group.displayOrder = 3;
    const QString id = m_store->createGroup(group);
    // 36 characters is a UUID without braces: 32 hex digits and 4 hyphens. With braces it would be
    // 38.
    QCOMPARE(id.size(), 36);
    const TaskGroup back = m_store->getGroup(id);
    QCOMPARE(back.name, group.name);
    QCOMPARE(back.description, group.description);
    QCOMPARE(back.color, group.color);
    QCOMPARE(back.taskType, group.taskType);
    QCOMPARE(back.displayOrder, 3);
    QVERIFY(back.parentId.isEmpty());
    QVERIFY(back.createdAt.isValid());

    // An id set by the caller is kept and returned; one is generated only when the field is empty,
    // as for "Radio" above.
    TaskGroup given = sampleGroup(QStringLiteral("Given"));
    given.id = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000000");
    QCOMPARE(m_store->createGroup(given), given.id);

    TaskGroup changed = back;
    changed.name = QStringLiteral("Radio 2");
    // The cleared description must reach the table as NULL. The column is read directly, since an
    // empty string from getGroup() would not tell NULL from ''.
    changed.description.clear();
    QVERIFY(m_store->updateGroup(changed));
    QCOMPARE(m_store->getGroup(id).name, QStringLiteral("Radio 2"));
    Inspector db(m_path);
    QVERIFY(db.scalar(QStringLiteral("SELECT description FROM task_groups WHERE id = ?"), {id}).isNull());
}

// Depth counts from 1 at the top level, and 0 means the id names no group. A child of "child"
// would sit at depth 3, so createGroup() returns an empty id and logs the reason.
void TestStoreGroups::treeIsTwoLevelsDeep()
{
    const QString top = m_store->createGroup(sampleGroup(QStringLiteral("top")));
    const QString child = m_store->createGroup(sampleGroup(QStringLiteral("child"), top));
    QVERIFY(!child.isEmpty());
    QCOMPARE(m_store->getGroupDepth(top), 1);
    QCOMPARE(m_store->getGroupDepth(child), 2);
    QCOMPARE(m_store->getGroupDepth(QStringLiteral("nothing")), 0);

    LogCapture log;
    QCOMPARE(m_store->createGroup(sampleGroup(QStringLiteral("grandchild"), child)), QString());
    QVERIFY(log.contains(QStringLiteral("Cannot create group: max nesting depth (2 levels) exceeded")));
    // "top", "child" and the built-in "Ungrouped": the refused group left no row.
    QCOMPARE(m_store->getAllGroups().size(), 3);
}

void TestStoreGroups::parentMustExist()
{
    QCOMPARE(m_store->createGroup(sampleGroup(QStringLiteral("orphan"), QStringLiteral("no-such-group"))),
             QString());
    // Only "ungrouped" is left, so the refusal happened without storing the orphan.
    QCOMPARE(m_store->getAllGroups().size(), 1);
}

void TestStoreGroups::refusedMoves_data()
{
    // The group columns hold the keys of the map built in refusedMoves(), not ids, because ids
    // exist only once the groups are created.
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("newParent");
    QTest::addColumn<QString>("message");
    QTest::newRow("under itself") << "A" << "A" << "would create circular reference";
    QTest::newRow("under its child") << "A" << "A1" << "would create circular reference";
    // B has depth 1 and A1 depth 2, so B would land at depth 3. No loop is involved, which makes
    // this the row that reaches the depth rule alone.
    QTest::newRow("too deep") << "B" << "A1" << "max nesting depth (2 levels) exceeded";
    QTest::newRow("ungrouped") << "ungrouped" << "A" << "Cannot move the 'ungrouped' group";
}

void TestStoreGroups::refusedMoves()
{
    QFETCH(QString, group);
    QFETCH(QString, newParent);
    QFETCH(QString, message);
    // "ungrouped" is a fixed id and so maps to itself. A key missing from this map would give an
    // empty string, which as a new parent means the top level, so every name used in the data rows
    // needs an entry here.
    QMap<QString, QString> ids{{QStringLiteral("ungrouped"), QStringLiteral("ungrouped")}};
    ids[QStringLiteral("A")] = m_store->createGroup(sampleGroup(QStringLiteral("A")));
    ids[QStringLiteral("A1")] = m_store->createGroup(sampleGroup(QStringLiteral("A1"), ids[QStringLiteral("A")]));
    ids[QStringLiteral("B")] = m_store->createGroup(sampleGroup(QStringLiteral("B")));
    // The file is compared byte for byte after the move, so a refusal may not write anything at
    // all, not even a changed time stamp on the group.
    const QByteArray before = fileBytes(m_path);

    LogCapture log;
    QVERIFY(!m_store->moveGroup(ids.value(group), ids.value(newParent)));
    QVERIFY2(log.contains(message), qPrintable(log.all().join('\n')));
    QCOMPARE(fileBytes(m_path), before);
}

void TestStoreGroups::moveToTopLevel()
{
    const QString a = m_store->createGroup(sampleGroup(QStringLiteral("A")));
    const QString b = m_store->createGroup(sampleGroup(QStringLiteral("B"), a));
    // The argument order is ancestor first, then the group that may lie below it; the next line
    // swaps them to pin that down.
    QVERIFY(m_store->isGroupDescendant(a, b));
    QVERIFY(!m_store->isGroupDescendant(b, a));
    // An empty parent id is how a caller asks for the top level.
    QVERIFY(m_store->moveGroup(b, QString()));
    QVERIFY(m_store->getGroup(b).parentId.isEmpty());
    QCOMPARE(namesOf(m_store->getTopLevelGroups()), QStringList({"A", "B", "Ungrouped"}));
}

// Both ways of changing the built-in group are refused by their return value, and the name is read
// back to show that the update did not go through anyway.
void TestStoreGroups::ungroupedIsFixed()
{
    TaskGroup ungrouped = m_store->getGroup(QStringLiteral("ungrouped"));
    ungrouped.name = QStringLiteral("Renamed");
    QVERIFY(!m_store->updateGroup(ungrouped));
    QVERIFY(!m_store->deleteGroup(QStringLiteral("ungrouped"), true));
    QCOMPARE(m_store->getGroup(QStringLiteral("ungrouped")).name, QStringLiteral("Ungrouped"));
    // Another letter case is an ordinary id that names nothing.
    QVERIFY(m_store->deleteGroup(QStringLiteral("Ungrouped"), false));
    // deleteGroup() returned true for an id that matches no row, so success means "no such group
    // is left", not "a row was removed".
    QCOMPARE(m_store->getAllGroups().size(), 1);
}

void TestStoreGroups::deleteWithoutChildrenLiftsThemUp()
{
    const QString top = m_store->createGroup(sampleGroup(QStringLiteral("top")));
    const QString child = m_store->createGroup(sampleGroup(QStringLiteral("child"), top));
    // It starts out under top because createGroup() would refuse a third level.
    const QString grandchild = m_store->createGroup(sampleGroup(QStringLiteral("grandchild"), top));
    // Put grandchild under child through update, which has no depth rule.
    TaskGroup g = m_store->getGroup(grandchild);
    g.parentId = child;
    QVERIFY(m_store->updateGroup(g));
    Task task = sampleTask(QStringLiteral("t"));
    task.groupId = child;
    const QString taskId = m_store->createTask(task);

    QVERIFY(m_store->deleteGroup(child, false));
    // The children of a deleted group move to that group's own parent, here from child to top. Its
    // tasks do not follow them: the task ends up with no group.
    QCOMPARE(m_store->getGroup(grandchild).parentId, top);
    QCOMPARE(m_store->getTask(taskId).groupId, QString());

    QVERIFY(m_store->deleteGroup(top, false));
    // top had no parent, so what was below it becomes top level.
    QVERIFY(m_store->getGroup(grandchild).parentId.isEmpty());
}

void TestStoreGroups::listingsFilterByType_data()
{
    // An empty type and "task_type.all" both mean no filter. "Ungrouped" is expected under each
    // filter, whatever its own type.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("all");
    QTest::addColumn<QStringList>("children");
    QTest::newRow("every type") << QString() << QStringList({"Ungrouped", "Test", "Z audio", "A audio child", "Test child"})
                                << QStringList({"A audio child", "Test child"});
    QTest::newRow("task_type.all") << "task_type.all"
                                   << QStringList({"Ungrouped", "Test", "Z audio", "A audio child", "Test child"})
                                   << QStringList({"A audio child", "Test child"});
    QTest::newRow("audio") << "task_type.audio_record" << QStringList({"Ungrouped", "Z audio", "A audio child"})
                           << QStringList({"A audio child"});
    QTest::newRow("test") << "task_type.test" << QStringList({"Ungrouped", "Test", "Test child"})
                          << QStringList({"Test child"});
}

void TestStoreGroups::listingsFilterByType()
{
    QFETCH(QString, type);
    QFETCH(QStringList, all);
    QFETCH(QStringList, children);
    // Order and name are set against each other to pin the sorting. "Z audio" and "Test" share
    // order 1, so the name decides and "Test" comes first although it was created later. "A audio
    // child" has order 2 and follows both in spite of its name.
    TaskGroup z = sampleGroup(QStringLiteral("Z audio"));
    z.displayOrder = 1;
    const QString zId = m_store->createGroup(z);
    TaskGroup t = sampleGroup(QStringLiteral("Test"), QString(), QStringLiteral("task_type.test"));
    t.displayOrder = 1;
    m_store->createGroup(t);
    TaskGroup a = sampleGroup(QStringLiteral("A audio child"), zId);
    a.displayOrder = 2;
    m_store->createGroup(a);
    // This child has another type than its parent. With the "test" filter it is still listed while
    // "Z audio" drops out, so a child does not depend on its parent passing the filter.
    TaskGroup tc = sampleGroup(QStringLiteral("Test child"), zId, QStringLiteral("task_type.test"));
    tc.displayOrder = 2;
    m_store->createGroup(tc);

    QCOMPARE(namesOf(m_store->getAllGroups(type)), all);
    QCOMPARE(namesOf(m_store->getChildGroups(zId, type)), children);
    // Each group here is either top level or a child of "Z audio", so the top level is the full
    // list less the children. For "audio" that is Ungrouped, Z audio, A audio child less A audio
    // child, which leaves Ungrouped and Z audio.
    QStringList top = all;
    for (const QString &c : children)
        top.removeAll(c);
    QCOMPARE(namesOf(m_store->getTopLevelGroups(type)), top);
}

void TestStoreGroups::loopingParentChainCountsAsTooDeep()
{
    const QString a = m_store->createGroup(sampleGroup(QStringLiteral("A")));
    const QString b = m_store->createGroup(sampleGroup(QStringLiteral("B"), a));
    // Closes the loop A, B, A through updateGroup(), as moveGroup() would refuse it.
    TaskGroup ga = m_store->getGroup(a);
    ga.parentId = b;
    QVERIFY(m_store->updateGroup(ga));
    LogCapture log;
    // The walk upwards would go A, B, A, B without end, so it has to give up: it reports 11 and
    // logs a warning. Since 11 is above the limit of 2, the next create under A is refused as too
    // deep.
    QCOMPARE(m_store->getGroupDepth(a), 11);
    QVERIFY(log.contains(QStringLiteral("possible circular reference")));
    QVERIFY(m_store->createGroup(sampleGroup(QStringLiteral("C"), a)).isEmpty());
    const QString c = m_store->createGroup(sampleGroup(QStringLiteral("C")));
    // The search for an ancestor meets the same loop. C is not part of it, so the call has to stop
    // by itself and answer false.
    QVERIFY(!m_store->isGroupDescendant(c, a));
}

void TestStoreGroups::moveToUngroupedStoresNoGroup_data()
{
    // The rows cross the two spellings of "no group", the id "ungrouped" and an empty string, with
    // the single and the batch call.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("batch");
    QTest::newRow("ungrouped") << "ungrouped" << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("batch ungrouped") << "ungrouped" << true;
    QTest::newRow("batch empty") << QString() << true;
}

void TestStoreGroups::moveToUngroupedStoresNoGroup()
{
    QFETCH(QString, target);
    QFETCH(bool, batch);
    const QString group = m_store->createGroup(sampleGroup(QStringLiteral("G")));
    Task task = sampleTask(QStringLiteral("t"));
    task.groupId = group;
    const QString id = m_store->createTask(task);
    QCOMPARE(m_store->getTaskCountByGroup(group), 1);

    QVERIFY(batch ? m_store->batchMoveTasksToGroup({id}, target) : m_store->moveTaskToGroup(id, target));
    Inspector db(m_path);
    // The word "ungrouped" must not end up in the column: a task without a group is stored as
    // NULL, whichever spelling the caller used.
    QVERIFY(db.scalar(QStringLiteral("SELECT group_id FROM tasks WHERE id = ?"), {id}).isNull());
    QCOMPARE(m_store->getTaskCountByGroup(QStringLiteral("ungrouped")), 1);
    QCOMPARE(m_store->getTasksByGroup(QStringLiteral("ungrouped")).size(), 1);
    QCOMPARE(m_store->getTaskCountByGroup(group), 0);
}

void TestStoreGroups::emptyTextGroupCountsAsUngrouped()
{
    // This task keeps the NULL the store writes. The second one gets '' from outside, and both
    // have to count as ungrouped.
    const QString a = m_store->createTask(sampleTask(QStringLiteral("null group")));
    const QString b = m_store->createTask(sampleTask(QStringLiteral("empty group"), QStringLiteral("task_type.test")));
    {
        // The inner scope closes the Inspector before the store is asked again.
        Inspector db(m_path);
        db.column(QStringLiteral("UPDATE tasks SET group_id = '' WHERE id = ?"), {b});
    }
    QCOMPARE(m_store->getTaskCountByGroup(QStringLiteral("ungrouped")), 2);
    QCOMPARE(m_store->getTaskCountByGroup(QString()), 2);
    // The two tasks differ in type, so the filter must leave exactly one of them: b for the test
    // type here, a for the audio type below.
    QCOMPARE(m_store->getTaskCountByGroup(QStringLiteral("ungrouped"), QStringLiteral("task_type.test")), 1);
    QCOMPARE(m_store->getTasksByGroup(QStringLiteral("ungrouped"), QStringLiteral("task_type.audio_record")).first().id, a);
}

// The counts the group listings take for all groups at once against the
// tasks each group lists, on a store mixing every kind of row: tasks of
// several types, on and off (also by flags only a foreign writer leaves),
// without a group (NULL or empty), naming "ungrouped", a group in the
// wrong case or no group at all; groups of two levels, empty ones, and
// the empty id.
void TestStoreGroups::countsOfAllGroupsMatchTheirTaskLists()
{
    const QStringList types{QStringLiteral("task_type.audio_record"), QStringLiteral("task_type.test"),
                            QStringLiteral("task_type.screen_record")};
    QStringList groups;
    for (int i = 0; i < 12; ++i) {
        // Every third group is top level and the next two are its children: G0 holds G1 and G2, G3
        // holds G4 and G5, and so on. Group types alternate between the first two entries; the
        // third occurs on tasks only.
        const QString parent = i % 3 ? groups.value(i - i % 3) : QString();
        groups << m_store->createGroup(sampleGroup(QStringLiteral("G%1").arg(i), parent, types.at(i % 2)));
        QVERIFY(!groups.last().isEmpty());
    }
    // One transaction around the 240 inserts spares a commit for each. It must be committed before
    // the Inspector opens, as a second connection sees committed rows only.
    QVERIFY(m_store->beginTransaction());
    for (int i = 0; i < 240; ++i) {
        Task task = sampleTask(QStringLiteral("T%1").arg(i), types.at(i % 3));
        // Two of every five tasks are enabled, 96 in all. In the group index, i = 1 gives 7 % 12 /
        // 4 * 4 = 4, plus 1 and 1 is group 6; i = 5 gives 8 + 1 + 2 = 11, the highest index
        // possible.
        task.enabled = i % 5 < 2;
        // Groups 0 (top level), 4 and 8 (children) stay empty.
        task.groupId = i % 4 == 0 ? QString() : groups.at((i * 7) % 12 / 4 * 4 + 1 + i % 3);
        QVERIFY(!m_store->createTask(task).isEmpty());
    }
    QVERIFY(m_store->commitTransaction());
    {
        Inspector db(m_path);
        // Names are the same in each run while ids are generated, so ordering by name changes the
        // same tasks every time.
        const QVariantList ids = db.column(QStringLiteral("SELECT id FROM tasks ORDER BY name"));
        // fromLatin1("") is empty but not null, so it is bound as '' where a plain QString() would
        // be bound as NULL.
        const QVariantList groupRefs{QString::fromLatin1(""), QStringLiteral("ungrouped"), groups.at(1).toUpper(),
                                     QStringLiteral("0badf00d-0000-4000-8000-000000000000"), groups.at(2)};
        const QVariantList flags{2, -1, QStringLiteral("yes"), 0.5, 1};
        // i % 5 and i / 5 pair each group reference with each flag once, 5 x 5 = 25. The step of 9
        // picks a different task each time and ends at index 216, inside the 240.
        for (int i = 0; i < 25; ++i)
            QVERIFY(db.column(QStringLiteral("UPDATE tasks SET group_id = ?, enabled = ? WHERE id = ?"),
                              {groupRefs.at(i % 5), flags.at(i / 5), ids.at(i * 9)})
                        .isEmpty());
        QVERIFY(db.column(QStringLiteral("INSERT INTO task_groups (id, name, color, display_order, created_at, "
                                         "updated_at) VALUES ('', 'blank', '#123456', 0, '', '')"))
                    .isEmpty());
    }

    const QList<TaskGroup> stored = m_store->getAllGroups();
    QCOMPARE(stored.size(), 14); // with "ungrouped" and the empty id
    // Besides the three real types this asks for no filter in both spellings, and for a type that
    // no task has.
    for (const QString &type : types + QStringList{QString(), QStringLiteral("task_type.all"), QStringLiteral("none")}) {
        const MCsDatabaseManager::TaskCountsByGroup counts = m_store->getTaskCountsByGroup(type);
        int counted = 0;
        for (const TaskGroup &g : stored) {
            const QList<Task> tasks = m_store->getTasksByGroup(g.id, type);
            int enabled = 0;
            for (const Task &t : tasks)
                enabled += t.enabled ? 1 : 0;
            const QString what = type + QLatin1Char(' ') + g.name;
            // The label travels in the pair so that a failure names the type and the group. The
            // size is cast to int because QCOMPARE wants both sides of one type.
            QCOMPARE(std::make_pair(what, counts.of(g.id).tasks), std::make_pair(what, int(tasks.size())));
            QCOMPARE(std::make_pair(what, counts.of(g.id).enabled), std::make_pair(what, enabled));
            // An empty id can stand for "ungrouped" in a count, so its tasks are left out of the
            // sum rather than added a second time.
            counted += g.id.isEmpty() ? 0 : int(tasks.size());
        }
        // Without this check the comparisons above would also pass if both sides were empty
        // throughout.
        if (type == QLatin1String("none"))
            QCOMPARE(counted, 0);
        else
            QVERIFY(counted > 0);
    }
}

void TestStoreGroups::batchMoveIsAllOrNothing()
{
    const QString group = m_store->createGroup(sampleGroup(QStringLiteral("G")));
    const QString first = m_store->createTask(sampleTask(QStringLiteral("1")));
    const QString third = m_store->createTask(sampleTask(QStringLiteral("3")));
    LogCapture log;
    // The unknown id stands between two good ones, so the call has a valid task before it meets
    // the failure. The count of 0 below shows that this first task was not moved either.
    QVERIFY(!m_store->batchMoveTasksToGroup({first, QStringLiteral("missing"), third}, group));
    QVERIFY(log.contains(QStringLiteral("Task not found: missing")));
    QCOMPARE(m_store->getTaskCountByGroup(group), 0);
    // An empty list is a success that changes nothing.
    QVERIFY(m_store->batchMoveTasksToGroup({}, group));
    QVERIFY(m_store->batchMoveTasksToGroup({first, third}, group));
    QCOMPARE(m_store->getTaskCountByGroup(group), 2);
}

void TestStoreGroups::failedCommitLeavesNoOpenTransaction()
{
    // A reader in the middle of a transaction holds a shared lock, so the
    // deleting commit cannot take the file and fails.
    const QString group = m_store->createGroup(sampleGroup(QStringLiteral("G")));
    Task task = sampleTask(QStringLiteral("t"));
    task.groupId = group;
    const QString id = m_store->createTask(task);
    {
        // This is the default connection, the one the store works on. With a busy timeout of 0 the
        // blocked commit fails at once instead of waiting for the lock.
        QSqlDatabase store = QSqlDatabase::database();
        QSqlQuery(store).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        QSqlDatabase lockDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        lockDb.setDatabaseName(m_path);
        QVERIFY(lockDb.open());
        {
            QSqlQuery hold(lockDb);
            // A plain BEGIN takes no lock in SQLite; the SELECT that follows takes the shared one,
            // and the open transaction keeps it until the COMMIT below.
            QVERIFY(hold.exec(QStringLiteral("BEGIN")));
            QVERIFY(hold.exec(QStringLiteral("SELECT COUNT(*) FROM tasks")));
            QVERIFY(hold.next());
            QVERIFY(!m_store->deleteGroup(group, true));
            QSqlQuery(lockDb).exec(QStringLiteral("COMMIT"));
        }
        lockDb.close();
        // removeDatabase() expects no handle or query on the connection to be alive. The query
        // ended with the inner scope, and this assignment drops the last handle.
        lockDb = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    }
    // Nothing of the failed delete stuck, and the store still takes writes.
    QCOMPARE(m_store->getTask(id).groupId, group);
    QVERIFY(!m_store->getGroup(group).id.isEmpty());
    // SQLite does not allow a transaction inside another, so this second delete could not begin if
    // the failed one had left its own open.
    QVERIFY(m_store->deleteGroup(group, true));
    QCOMPARE(m_store->getTask(id).groupId, QString());
}

// No GUI is needed, only a QCoreApplication. The .moc include has to follow because the Q_OBJECT
// class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestStoreGroups)
#include "tst_store_groups.moc"
