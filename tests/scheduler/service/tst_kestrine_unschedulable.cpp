// Tasks the service cannot run are never listed as due: switching on a task
// that fails the task checks is refused, and a stored enabled task that the
// service finds unfit at start shows no next run, with the reason in the
// service log and in one audit entry.

#include "support/KestrineProcess.h"

#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// Every row starts a service process of its own and reads results back through client requests,
// the service log and, in the second test, the store file. The first test meets the checks at the
// moment of switching on; the second meets them at a restart, after the stored state was changed
// while the service was down.
class TestKestrineUnschedulable : public QObject
{
    Q_OBJECT

private:
    // Daily at 23:59:59 is a valid start rule at any hour, so a sound enabled task has a next run
    // whenever the test is run. What varies between tests is the program path and the switch.
    static QJsonObject taskJson(const QString &name, const QString &program, bool enabled)
    {
        return QJsonObject{{"name", name},
                           {"programName", "tests"},
                           {"targetProgram", program},
                           {"type", "task_type.test"},
                           {"enabled", enabled},
                           {"paramsJson", QJsonObject{{"startRecordingOn",
                                                       QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "23:59:59"}}}}}};
    }

    // A reply without an error object yields an empty string, because a missing JSON value
    // converts to an empty object.
    static QString errorCode(const QJsonObject &reply) { return reply.value("error").toObject().value("code").toString(); }
    static QString errorMessage(const QJsonObject &reply)
    {
        return reply.value("error").toObject().value("message").toString();
    }

    // If the reply carries no task this is an empty object, whose fields read as empty or as the
    // default passed in. Checks that expect false therefore pass true as the default.
    static QJsonObject storedTask(KestrineClient &client, const QString &id)
    {
        return client.data("task.get", {{"taskId", id}}).value("task").toObject();
    }

    // Searches the whole listing, since the point is what the list shows and not what a single
    // lookup returns.
    static QJsonObject listedTask(KestrineClient &client, const QString &id)
    {
        for (const QJsonValue &v : client.data("task.list").value("tasks").toArray())
            if (v.toObject().value("id").toString() == id)
                return v.toObject();
        // Not listed gives an empty object, whose nextRunAt is empty too. Callers have to compare
        // the id before they trust an empty next run.
        return QJsonObject();
    }

    // Narrows the entries down here, by action and entity together, oldest first. The request asks
    // for at most 1000 entries, far more than one of these short runs writes.
    static QList<QJsonObject> auditRows(KestrineClient &client, const QString &action, const QString &taskId)
    {
        QList<QJsonObject> rows;
        const QJsonArray logs = client.data("audit.list", {{"ascending", true}, {"limit", 1000}}).value("logs").toArray();
        for (const QJsonValue &v : logs) {
            const QJsonObject row = v.toObject();
            if (row.value("action").toString() == action && row.value("entityId").toString() == taskId)
                rows << row;
        }
        return rows;
    }

    // Opens the file afresh on each call, so repeated calls see what the service has added since.
    // A log that cannot be opened yet counts as empty, which lets a polling caller simply try
    // again.
    static QByteArray logText(const KestrineProcess &service)
    {
        QFile f(service.dir() + "/store/kestrine.log");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }


private slots:
    // A task stored switched off was never checked, and its program may have
    // gone since: switching it on is checked as creating it enabled is, and
    // a refusal leaves it switched off.
    void enableChecksTheStoredTask_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal"); // empty: switched on
        QTest::newRow("sound task") << "sound" << "";
        // Compared as the start of the message, so whatever follows the colon may vary.
        QTest::newRow("program removed") << "removed" << "Invalid targetProgram: ";
        QTest::newRow("half-finished draft") << "draft" << "programName is required and cannot be empty";
    }

    void enableChecksTheStoredTask()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        KestrineProcess service;
        KestrineClient client;
        const QString program = service.writeScript("noop.sh", "exit 0");
        QVERIFY(service.start(&client));
        QJsonObject task = taskJson("switched", program, false);
        // The draft names no program at all. It can still be stored because it is switched off,
        // which the check on the returned id confirms.
        if (kind == "draft")
            task = QJsonObject{{"name", "draft"}, {"type", "task_type.test"}, {"enabled", false}};
        const QString id = client.data("task.create", {{"task", task}}).value("taskId").toString();
        QVERIFY(!id.isEmpty());
        // Removed after the task was stored, so the program was there at creation and is missing
        // at the switch.
        if (kind == "removed")
            QVERIFY(QFile::remove(program));

        const QJsonObject reply = client.request("task.enable", {{"taskId", id}});
        // Read after the reply in both outcomes: a refusal has to show in the stored task as well
        // as in the answer.
        const QJsonObject stored = storedTask(client, id);
        if (refusal.isEmpty()) {
            QVERIFY2(reply.value("ok").toBool(), QJsonDocument(reply).toJson().constData());
            QCOMPARE(stored.value("enabled").toBool(), true);
            // An empty or malformed text parses to an invalid date, so this one check covers both
            // a missing next run and a badly written one.
            QVERIFY(QDateTime::fromString(stored.value("nextRunAt").toString(), Qt::ISODate).isValid());
            QCOMPARE(auditRows(client, "task.enabled", id).size(), 1);
            return;
        }
        QCOMPARE(errorCode(reply), QString("VALIDATION_ERROR"));
        QVERIFY2(errorMessage(reply).startsWith(refusal), qPrintable(errorMessage(reply)));
        // The default of true makes a missing field fail here instead of passing as switched off.
        QCOMPARE(stored.value("enabled").toBool(true), false);
        QCOMPARE(stored.value("nextRunAt").toString(), QString());
        // The entry stands for a completed switch, so a refused one must leave none.
        QVERIFY(auditRows(client, "task.enabled", id).isEmpty());
        QVERIFY(service.stop(client));
    }

    // An enabled task made unfit behind the service's back is found out at
    // the next start: no next run is shown, the log and one audit entry say
    // why, and asking again and again adds no further entries.
    void unfitStoredTaskShowsNoNextRun_data()
    {
        QTest::addColumn<QString>("change");
        // The bare reason, expected word for word both in the audit message and in the log line,
        // each behind its own prefix.
        QTest::addColumn<QString>("reason");
        // The test writes 7200 seconds, twice the limit of 3600 named in the message.
        QTest::newRow("long wait written into the store") << "wait" << "sleepAfterSeconds must be <= 3600";
        QTest::newRow("program removed") << "remove" << "Target program must be a valid executable file path";
    }

    void unfitStoredTaskShowsNoNextRun()
    {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        KestrineProcess service;
        KestrineClient client;
        const QString program = service.writeScript("noop.sh", "exit 0");
        QVERIFY(service.start(&client));
        const QString id =
            client.data("task.create", {{"task", taskJson("unfit", program, true)}}).value("taskId").toString();
        QVERIFY(!id.isEmpty());
        // The task has to be armed first, or an empty next run after the restart would prove
        // nothing.
        QVERIFY(!storedTask(client, id).value("nextRunAt").toString().isEmpty());
        // The change is made while the service is down, so the next start is the first to meet it.
        QVERIFY(service.stop(client));

        if (change == "remove") {
            QVERIFY(QFile::remove(program));
        } else {
            // A named connection of its own, leaving the default connection of the test process
            // alone.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "unfit");
            db.setDatabaseName(service.databasePath());
            QVERIFY(db.open());
            {
                // The inner block ends the life of both queries before the connection is closed
                // and removed; Qt warns about a connection still in use and may leak resources if
                // a query outlives it.
                QSqlQuery read(db);
                QVERIFY(read.prepare("SELECT params_json FROM tasks WHERE id = ?"));
                read.addBindValue(id);
                QVERIFY(read.exec() && read.next());
                QJsonObject params = QJsonDocument::fromJson(read.value(0).toByteArray()).object();
                // Adds one key to the parameters just read. The daily start rule stays valid, so
                // the wait alone makes the task unfit.
                params.insert("actionBeforeAutoStart", QJsonObject{{"sleepAfterSeconds", 7200}});
                QSqlQuery write(db);
                QVERIFY(write.prepare("UPDATE tasks SET params_json = ? WHERE id = ?"));
                // Bound as a string so that SQLite stores text; a QByteArray would be bound as a
                // blob.
                write.addBindValue(QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact)));
                write.addBindValue(id);
                QVERIFY(write.exec());
                // An UPDATE that matches no row succeeds too, so the count is what proves the
                // change was made.
                QCOMPARE(write.numRowsAffected(), 1);
            }
            db.close();
            // Drops the last handle to the connection, which removeDatabase needs.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("unfit");
        }

        KestrineClient again;
        QVERIFY(service.start(&again));
        // Both ways of asking are repeated, single and listed, so an audit entry written by a
        // query would show up as more than one row below.
        for (int ask = 0; ask < 3; ++ask) {
            const QJsonObject got = storedTask(again, id);
            // The task keeps its switch: being unfit takes away the next run, not the owner's
            // setting.
            QCOMPARE(got.value("enabled").toBool(), true);
            QCOMPARE(got.value("nextRunAt").toString(), QString());
            const QJsonObject listed = listedTask(again, id);
            QCOMPARE(listed.value("id").toString(), id);
            QCOMPARE(listed.value("nextRunAt").toString(), QString());
        }
        const QList<QJsonObject> rows = auditRows(again, "task.schedule_failed", id);
        // Also guards the calls of first() below, which need a row to exist.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value("result").toBool(true), false);
        QCOMPARE(rows.first().value("entityName").toString(), QString("unfit"));
        QCOMPARE(rows.first().value("message").toString(), "Task cannot be scheduled: " + reason);
        const QByteArray logLine = QStringLiteral("Cannot schedule invalid task: %1 - %2").arg(id, reason).toUtf8();
        // The log is written by another process and may lag behind its replies, so it is polled
        // for up to 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(logText(service).contains(logLine), 30000);
        QCOMPARE(logText(service).count(logLine), 1);

        // Once the program is back, switching the task on again arms it.
        if (change == "remove") {
            // The stored task holds the old path, so the script has to come back at exactly that
            // place.
            QCOMPARE(service.writeScript("noop.sh", "exit 0"), program);
            QVERIFY(again.data("task.enable", {{"taskId", id}}).value("success").toBool());
            QVERIFY(!storedTask(again, id).value("nextRunAt").toString().isEmpty());
            // Still the one entry from the start: arming the task successfully adds no failure.
            QCOMPARE(auditRows(again, "task.schedule_failed", id).size(), 1);
        }
        QVERIFY(service.stop(again));
    }
};

QTEST_MAIN(TestKestrineUnschedulable)
#include "tst_kestrine_unschedulable.moc"
