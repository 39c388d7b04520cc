// The task counts that every group listing carries ("taskCount",
// "enabledTaskCount"), over the real socket, on one store that holds every
// case they distinguish: enabled and disabled tasks, deleted and moved ones,
// empty groups and children, tasks of several types, the "ungrouped" group
// (tasks without a group, and those a deleted group left), and rows only an
// older or foreign file holds: an empty group reference, a task pointing at
// no group or at the text "ungrouped", a group id differing only in case,
// enabled flags other than 0 and 1, and a group whose id is empty.

#include "support/KestrineProcess.h"

#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

const QString kTestType = QStringLiteral("task_type.test");
const QString kOtherType = QStringLiteral("task_type.screen_record");
const QString kUngrouped = QStringLiteral("ungrouped");
// Group ids a client may choose itself; kCaseGroup in capitals, so a task
// that names it in small letters is in no group.
const QString kCaseGroup = QStringLiteral("C0FFEE00-0000-4000-8000-0000000000CA");
const QString kNoSuchGroup = QStringLiteral("0badf00d-0000-4000-8000-000000000000");

// What one group of a listing must say: its id (by fixture name) and counts.
struct Expected
{
    QString group;
    int tasks;
    int enabled;
};

} // namespace

Q_DECLARE_METATYPE(QList<Expected>)

class TestKestrineGroupCounts : public QObject
{
    Q_OBJECT

private:
    KestrineProcess m_service;
    KestrineClient m_client;
    QString m_program;
    // Fixture names ("A", "A1", ...) to the group ids the service gave.
    QHash<QString, QString> m_ids;

    QString createGroup(const QString &name, const QString &type, int order, const QString &parent = QString(),
                        const QString &id = QString())
    {
        QJsonObject group{{"name", name}, {"color", "#112233"}, {"displayOrder", order}};
        if (!type.isEmpty())
            group.insert("taskType", type);
        if (!parent.isEmpty())
            group.insert("parentId", m_ids.value(parent));
        if (!id.isEmpty())
            group.insert("id", id);
        const QString groupId = m_client.data("group.create", {{"group", group}}).value("groupId").toString();
        m_ids.insert(name, groupId);
        return groupId;
    }

    QString createTask(const QString &name, const QString &type, bool enabled, const QString &group = QString())
    {
        QJsonObject task{{"name", name},
                         {"programName", "tests"},
                         {"targetProgram", m_program},
                         {"type", type},
                         {"enabled", enabled},
                         {"paramsJson", QJsonObject{{"startRecordingOn",
                                                     QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "23:59:59"}}}}}};
        if (!group.isEmpty())
            task.insert("groupId", m_ids.value(group));
        return m_client.data("task.create", {{"task", task}}).value("taskId").toString();
    }

    bool ok(const QString &cmd, const QJsonObject &payload)
    {
        const QJsonObject reply = m_client.request(cmd, payload);
        if (!reply.value("ok").toBool())
            qWarning("%s: %s", qPrintable(cmd), QJsonDocument(reply).toJson(QJsonDocument::Compact).constData());
        return reply.value("ok").toBool();
    }

    // Rows a client cannot make, written into the stopped service's file
    // with foreign keys off, as an older or foreign file may hold them.
    // Each task copies the stored row of like (its program and schedule).
    static bool writeForeignRows(const QString &path, const QString &like)
    {
        bool written = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            db.setDatabaseName(path);
            written = db.open();
            const auto exec = [&](const QString &sql, const QVariantList &values) {
                QSqlQuery q(db);
                q.prepare(sql);
                for (const QVariant &v : values)
                    q.addBindValue(v);
                if (!q.exec()) {
                    qWarning() << sql << q.lastError().text();
                    written = false;
                }
            };
            const auto task = [&](const QString &id, const QString &type, const QVariant &enabled,
                                  const QVariant &group) {
                exec(QStringLiteral("INSERT INTO tasks (id, name, program_name, target_program, type, enabled, "
                                    "group_id, schedule_mode, params_json, created_at, updated_at) "
                                    "SELECT ?, ?, program_name, target_program, ?, ?, ?, schedule_mode, params_json, "
                                    "created_at, updated_at FROM tasks WHERE id = ?"),
                     {id, id, type, enabled, group, like});
            };
            // Empty text: without a group, as NULL is.
            task("3e000000-0000-4000-8000-000000000001", kTestType, 1, QString::fromLatin1(""));
            // The text "ungrouped" itself, a group id in the wrong case and one
            // that names no group: in no group.
            task("3e000000-0000-4000-8000-000000000002", kTestType, 1, kUngrouped);
            task("3e000000-0000-4000-8000-000000000003", kTestType, 1, kCaseGroup.toLower());
            task("3e000000-0000-4000-8000-000000000004", kTestType, 1, kNoSuchGroup);
            // Flags as a foreign writer may leave them: 2 is on, a text off.
            task("3e000000-0000-4000-8000-000000000005", kTestType, 2, kCaseGroup);
            task("3e000000-0000-4000-8000-000000000006", kOtherType, QStringLiteral("yes"), kCaseGroup);
            // A group whose id is empty stands for the tasks without a group.
            exec(QStringLiteral("INSERT INTO task_groups (id, name, color, task_type, display_order, created_at, "
                                "updated_at) VALUES ('', 'Blank', '#445566', ?, 9, '2024-01-01T00:00:00', "
                                "'2024-01-01T00:00:00')"),
                 {kTestType});
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        return written;
    }

    // The groups of a listing reply, with the fixture's names for their ids.
    QStringList names(const QJsonArray &groups) const
    {
        QStringList out;
        for (const QJsonValue &g : groups)
            out << (g.toObject().value("id").toString().isEmpty() ? QStringLiteral("Blank")
                                                                  : m_ids.key(g.toObject().value("id").toString()));
        return out;
    }

private slots:
    void initTestCase()
    {
        m_program = m_service.writeScript("noop.sh", "exit 0");
        QVERIFY(m_service.start(&m_client));
        m_ids.insert(QStringLiteral("ungrouped"), kUngrouped);

        QVERIFY(!createGroup("A", kTestType, 1).isEmpty());
        QVERIFY(!createGroup("A1", kOtherType, 2, "A").isEmpty());
        QVERIFY(!createGroup("B", kTestType, 3).isEmpty()); // stays empty
        QVERIFY(!createGroup("C", kOtherType, 4).isEmpty());
        QVERIFY(!createGroup("N", "task_type.audio_record", 5).isEmpty()); // a type none of its tasks has
        QCOMPARE(createGroup("Case", kTestType, 6, QString(), kCaseGroup), kCaseGroup);
        QVERIFY(!createGroup("Del", kTestType, 7).isEmpty());
        QVERIFY(!createGroup("A2", kTestType, 8, "A").isEmpty()); // an empty child

        const QString like = createTask("a1", kTestType, true, "A");
        QVERIFY(!like.isEmpty());
        QVERIFY(!createTask("a2", kTestType, true, "A").isEmpty());
        QVERIFY(!createTask("a3", kTestType, false, "A").isEmpty());
        QVERIFY(!createTask("a4", kOtherType, true, "A").isEmpty());
        const QString deleted = createTask("a5", kTestType, true, "A");
        const QString moved = createTask("m1", kTestType, false, "A");
        QVERIFY(!createTask("b1", kOtherType, false, "A1").isEmpty());
        QVERIFY(!createTask("b2", kTestType, true, "A1").isEmpty());
        QVERIFY(!createTask("c1", kOtherType, false, "C").isEmpty());
        QVERIFY(!createTask("c2", kOtherType, false, "C").isEmpty());
        const QString switchedOn = createTask("c3", kTestType, false, "C");
        const QString leaving = createTask("c4", kTestType, true, "C");
        QVERIFY(!createTask("n1", kTestType, true, "N").isEmpty());
        const QString switchedOff = createTask("n2", kOtherType, true, "N");
        QVERIFY(!createTask("u1", kTestType, true).isEmpty());
        QVERIFY(!createTask("u2", kOtherType, false).isEmpty());
        QVERIFY(!createTask("d1", kTestType, true, "Del").isEmpty());
        QVERIFY(!createTask("d2", kOtherType, false, "Del").isEmpty());

        QVERIFY(ok("task.delete", {{"taskId", deleted}}));
        QVERIFY(ok("task.moveToGroup", {{"taskId", moved}, {"groupId", m_ids.value("C")}}));
        QVERIFY(ok("task.moveToGroup", {{"taskId", leaving}, {"groupId", kUngrouped}}));
        QVERIFY(ok("task.enable", {{"taskId", switchedOn}}));
        QVERIFY(ok("task.disable", {{"taskId", switchedOff}}));
        QVERIFY(ok("group.delete", {{"groupId", m_ids.value("Del")}})); // its tasks become ungrouped

        QVERIFY(m_service.stop(m_client));
        QVERIFY(writeForeignRows(m_service.databasePath(), like));
        QVERIFY(m_service.start(&m_client));
    }

    void cleanupTestCase()
    {
        QVERIFY(m_service.stop(m_client));
    }

    void countsOfEveryListing_data()
    {
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<QList<Expected>>("expected");

        // Every group, counted over all types, in display order.
        const QList<Expected> all{{"ungrouped", 6, 4}, {"A", 4, 3}, {"A1", 2, 1}, {"B", 0, 0}, {"C", 4, 1},
                                  {"N", 2, 1},         {"Case", 2, 1}, {"A2", 0, 0}, {"Blank", 6, 4}};
        QTest::newRow("list") << "group.list" << QJsonObject() << all;
        QTest::newRow("list by no type") << "group.listByTaskType" << QJsonObject() << all;
        QTest::newRow("list by all types") << "group.listByTaskType" << QJsonObject{{"taskType", "task_type.all"}}
                                           << all;
        QTest::newRow("list by type") << "group.listByTaskType" << QJsonObject{{"taskType", kTestType}}
                                      << QList<Expected>{{"ungrouped", 4, 4}, {"A", 3, 2}, {"B", 0, 0},
                                                         {"Case", 1, 1},      {"A2", 0, 0}, {"Blank", 4, 4}};
        QTest::newRow("list by other type") << "group.listByTaskType" << QJsonObject{{"taskType", kOtherType}}
                                            << QList<Expected>{{"ungrouped", 2, 0}, {"A1", 1, 0}, {"C", 2, 0}};
        QTest::newRow("list by unused type") << "group.listByTaskType"
                                             << QJsonObject{{"taskType", "task_type.reserved_1"}}
                                             << QList<Expected>{{"ungrouped", 0, 0}};
        QTest::newRow("top level") << "group.listTopLevel" << QJsonObject()
                                   << QList<Expected>{{"ungrouped", 6, 4}, {"A", 4, 3},    {"B", 0, 0},
                                                      {"C", 4, 1},         {"N", 2, 1},    {"Case", 2, 1},
                                                      {"Blank", 6, 4}};
        QTest::newRow("top level by type") << "group.listTopLevelByTaskType" << QJsonObject{{"taskType", kTestType}}
                                           << QList<Expected>{{"ungrouped", 4, 4}, {"A", 3, 2}, {"B", 0, 0},
                                                              {"Case", 1, 1},      {"Blank", 4, 4}};
        QTest::newRow("top level by all types") << "group.listTopLevelByTaskType"
                                                << QJsonObject{{"taskType", "task_type.all"}}
                                                << QList<Expected>{{"ungrouped", 6, 4}, {"A", 4, 3}, {"B", 0, 0},
                                                                   {"C", 4, 1},         {"N", 2, 1}, {"Case", 2, 1},
                                                                   {"Blank", 6, 4}};
        // Children by the fixture's name of the parent, resolved in the test.
        QTest::newRow("children") << "group.listChildren" << QJsonObject{{"parentId", "A"}}
                                  << QList<Expected>{{"A1", 2, 1}, {"A2", 0, 0}};
        QTest::newRow("children by type") << "group.listChildrenByTaskType"
                                          << QJsonObject{{"parentId", "A"}, {"taskType", kTestType}}
                                          << QList<Expected>{{"A2", 0, 0}};
        QTest::newRow("children by other type") << "group.listChildrenByTaskType"
                                                << QJsonObject{{"parentId", "A"}, {"taskType", kOtherType}}
                                                << QList<Expected>{{"A1", 1, 0}};
        QTest::newRow("children by all types") << "group.listChildrenByTaskType"
                                               << QJsonObject{{"parentId", "A"}, {"taskType", "task_type.all"}}
                                               << QList<Expected>{{"A1", 2, 1}, {"A2", 0, 0}};
        QTest::newRow("children of a group without any") << "group.listChildren" << QJsonObject{{"parentId", "B"}}
                                                         << QList<Expected>{};
    }

    // The counts of each listing, and for every group in it the same
    // numbers as the tasks that task.listByGroupAndType gives for it.
    void countsOfEveryListing()
    {
        QFETCH(QString, cmd);
        QFETCH(QJsonObject, payload);
        QFETCH(QList<Expected>, expected);
        if (payload.contains("parentId"))
            payload.insert("parentId", m_ids.value(payload.value("parentId").toString()));

        const QJsonArray groups = m_client.data(cmd, payload).value("groups").toArray();
        QStringList expectedNames;
        for (const Expected &e : expected)
            expectedNames << e.group;
        QCOMPARE(names(groups), expectedNames);

        const QString type = payload.value("taskType").toString();
        for (int i = 0; i < groups.size(); ++i) {
            const QJsonObject group = groups.at(i).toObject();
            const QString what = expected.at(i).group;
            QVERIFY2(group.value("taskCount").isDouble() && group.value("enabledTaskCount").isDouble(), qPrintable(what));
            QCOMPARE(std::make_pair(what, group.value("taskCount").toInt()), std::make_pair(what, expected.at(i).tasks));
            QCOMPARE(std::make_pair(what, group.value("enabledTaskCount").toInt()), std::make_pair(what, expected.at(i).enabled));

            const QString id = group.value("id").toString().isEmpty() ? kUngrouped : group.value("id").toString();
            const QJsonArray tasks =
                m_client.data("task.listByGroupAndType", {{"groupId", id}, {"taskType", type}}).value("tasks").toArray();
            int enabled = 0;
            for (const QJsonValue &t : tasks)
                enabled += t.toObject().value("enabled").toBool() ? 1 : 0;
            QCOMPARE(std::make_pair(what, int(tasks.size())), std::make_pair(what, expected.at(i).tasks));
            QCOMPARE(std::make_pair(what, enabled), std::make_pair(what, expected.at(i).enabled));
        }
    }

    // group.get counts over every type; the rest of the object is the
    // group as stored.
    void getCountsOverAllTypes_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("tasks");
        QTest::addColumn<int>("enabled");
        QTest::newRow("mixed types") << "A" << 4 << 3;
        QTest::newRow("child") << "A1" << 2 << 1;
        QTest::newRow("empty") << "B" << 0 << 0;
        QTest::newRow("moved in, switched on") << "C" << 4 << 1;
        QTest::newRow("foreign flags") << "Case" << 2 << 1;
        QTest::newRow("ungrouped") << "ungrouped" << 6 << 4;
    }

    void getCountsOverAllTypes()
    {
        QFETCH(QString, group);
        QFETCH(int, tasks);
        QFETCH(int, enabled);
        const QJsonObject got = m_client.data("group.get", {{"groupId", m_ids.value(group)}}).value("group").toObject();
        QCOMPARE(got.value("id").toString(), m_ids.value(group));
        QCOMPARE(got.value("taskCount").toInt(), tasks);
        QCOMPARE(got.value("enabledTaskCount").toInt(), enabled);
        // The same object as in group.list.
        for (const QJsonValue &g : m_client.data("group.list").value("groups").toArray())
            if (g.toObject().value("id") == got.value("id"))
                QCOMPARE(g.toObject(), got);
    }
};

QTEST_GUILESS_MAIN(TestKestrineGroupCounts)
#include "tst_kestrine_group_counts.moc"
