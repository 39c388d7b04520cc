// The Kestrine program's type queues seen from a client: triggers that wait
// behind a live run of their type must all run once the type is free, however
// the triggers ahead of them end (their task deleted or switched off while it
// waited, its run refused by the store, its program gone), and a burst of due
// tasks with deletes, disables and triggers in between runs each task once.

#include "support/KestrineProcess.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Each wait below covers a whole queue, so a failing test still ends within
// the test's time limit.
constexpr int kRunWaitMs = 90000;
// A holder program waits for its release file at most this long (tenths of
// a second), so a failing test never leaves it behind for long.
constexpr int kHolderCeilingTenths = 3000;

const QStringList kTypes{"task_type.test", "task_type.audio_record", "task_type.screen_record"};

QJsonObject specifiedAt(const QDateTime &when)
{
    return QJsonObject{{"mode", "SpecifiedTime"}, {"specifiedDateTime", when.toString(Qt::ISODate)}};
}

// A time the test never reaches: the task runs only when triggered.
QJsonObject never()
{
    return specifiedAt(QDateTime::currentDateTime().addYears(1));
}

QJsonObject taskJson(const QString &name, const QString &program, const QString &type, const QJsonObject &startOn)
{
    return QJsonObject{{"name", name},
                       {"programName", "tests"},
                       {"targetProgram", program},
                       {"type", type},
                       {"enabled", true},
                       {"policyConcurrency", "queue"},
                       {"paramsJson", QJsonObject{{"startRecordingOn", startOn}}}};
}

} // namespace

class TestKestrineQueue : public QObject
{
    Q_OBJECT

private:
    // Every program of these tests writes its task id (the launch argument
    // after --task-id) to the record file, one line per start.
    static QByteArray recordLine(const QString &record)
    {
        return "echo \"$4\" >> '" + record.toUtf8() + "'";
    }

    static QByteArray holderBody(const QString &release, const QString &record)
    {
        return "i=0; while [ ! -e '" + release.toUtf8() + "' ] && [ $i -lt " + QByteArray::number(kHolderCeilingTenths)
               + " ]; do sleep 0.1; i=$((i+1)); done\n" + recordLine(record);
    }

    static QMap<QString, int> startsByTask(const QString &record)
    {
        QMap<QString, int> starts;
        QFile f(record);
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : f.readAll().split('\n')) {
                if (!line.trimmed().isEmpty())
                    starts[QString::fromUtf8(line.trimmed())] += 1;
            }
        }
        return starts;
    }

    static QString create(KestrineClient &client, const QJsonObject &task)
    {
        const QJsonObject reply = client.request("task.create", {{"task", task}});
        if (!reply.value("ok").toBool())
            qWarning("task.create failed: %s", QJsonDocument(reply).toJson(QJsonDocument::Compact).constData());
        return reply.value("data").toObject().value("taskId").toString();
    }

    static QJsonArray runs(KestrineClient &client, const QString &taskId)
    {
        return client.data("taskrun.list", {{"taskId", taskId}}).value("runs").toArray();
    }

    static QString lastStatus(KestrineClient &client, const QString &taskId)
    {
        const QJsonArray list = client.data("taskrun.list", {{"taskId", taskId}, {"limit", 1}}).value("runs").toArray();
        return list.isEmpty() ? QString() : list.first().toObject().value("status").toString();
    }

    // How many of the tasks have a newest run that ended in success.
    static int succeeded(KestrineClient &client, const QStringList &taskIds)
    {
        int n = 0;
        for (const QString &id : taskIds)
            n += lastStatus(client, id) == QLatin1String("success") ? 1 : 0;
        return n;
    }

    // Waits on the wall clock until all the tasks succeeded (QTRY counts
    // only its pauses, and each look here is many requests); the last count.
    static int waitForSuccess(KestrineClient &client, const QStringList &taskIds)
    {
        QDeadlineTimer deadline(kRunWaitMs);
        int n = succeeded(client, taskIds);
        while (n < taskIds.size() && !deadline.hasExpired()) {
            QTest::qWait(200);
            n = succeeded(client, taskIds);
        }
        return n;
    }

    static QJsonObject trigger(KestrineClient &client, const QString &taskId)
    {
        const QJsonObject reply = client.request("task.trigger", {{"taskId", taskId}});
        if (!reply.value("ok").toBool())
            qWarning("task.trigger failed: %s", QJsonDocument(reply).toJson(QJsonDocument::Compact).constData());
        return reply.value("data").toObject();
    }

    // The service's timers due by now have fired once a request sent after
    // that time has come back twice: both go through its one event loop.
    static void waitPast(KestrineClient &client, const QDateTime &when)
    {
        QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime() > when, kRunWaitMs);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
    }

    // Makes the store refuse to create a pending run of one task, as a full
    // disk or a damaged file would; a run recorded as failed still goes in.
    static bool refusePendingRunsOf(const QString &databasePath, const QString &taskId)
    {
        const QString name = QStringLiteral("refusal");
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
            db.setDatabaseName(databasePath);
            db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=30000");
            if (db.open()) {
                QSqlQuery q(db);
                ok = q.exec(QStringLiteral("CREATE TRIGGER refuse_pending_run BEFORE INSERT ON task_runs "
                                           "WHEN NEW.task_id = '%1' AND NEW.status = 'pending' "
                                           "BEGIN SELECT RAISE(ABORT, 'disk quota exceeded'); END")
                                .arg(taskId));
                if (!ok)
                    qWarning("%s", qPrintable(q.lastError().text()));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

private slots:
    // A deleted task, a switched-off task, a run the store refuses and a
    // program that is gone all wait in one queue ahead of five tasks that fall
    // due while the type is busy: those five must still run, once each.
    void queueMovesOnPastEveryTriggerThatCannotStart()
    {
        KestrineProcess service;
        KestrineClient client;
        const QString record = service.dir() + "/record.txt";
        const QString release = service.dir() + "/release";
        const QString holder = service.writeScript("holder.sh", holderBody(release, record));
        const QString quick = service.writeScript("quick.sh", recordLine(record));
        const QString doomed = service.writeScript("doomed.sh", recordLine(record));
        QVERIFY(service.start(&client));

        const QString type = kTypes.first();
        const QString a = create(client, taskJson("A", holder, type, never()));
        const QString deleted = create(client, taskJson("D", quick, type, never()));
        const QString refused = create(client, taskJson("F", quick, type, never()));
        const QString missing = create(client, taskJson("M", doomed, type, never()));
        const QString disabled = create(client, taskJson("E", quick, type, never()));
        for (const QString &id : {a, deleted, refused, missing, disabled})
            QVERIFY(!id.isEmpty());

        QVERIFY(!trigger(client, a).value("runId").toString().isEmpty());
        for (const QString &id : {deleted, refused, missing, disabled}) {
            const QJsonObject queued = trigger(client, id);
            QCOMPARE(queued.value("queued").toBool(), true);
            QCOMPARE(queued.value("runId").toString(), QString());
        }
        QVERIFY(client.data("task.delete", {{"taskId", deleted}}).value("success").toBool());
        QVERIFY(client.data("task.disable", {{"taskId", disabled}}).value("success").toBool());
        QVERIFY(QFile::remove(doomed));
        QVERIFY(refusePendingRunsOf(service.databasePath(), refused));

        // Five tasks fall due a moment after their creation, behind all of these.
        QStringList due;
        QDateTime lastDue;
        for (int i = 0; i < 5; ++i) {
            // Ahead enough to still be in the future when the service checks
            // it; a loaded service that took longer refuses the time as
            // passed, and the task is made again further ahead.
            QString id;
            for (int aheadSec = 8; id.isEmpty() && aheadSec <= 128; aheadSec *= 2) {
                lastDue = QDateTime::currentDateTime().addSecs(aheadSec);
                id = create(client, taskJson(QString("B%1").arg(i), quick, type, specifiedAt(lastDue)));
            }
            QVERIFY(!id.isEmpty());
            due << id;
        }
        waitPast(client, lastDue.addSecs(1));
        if (QTest::currentTestFailed())
            return;
        for (const QString &id : due)
            QCOMPARE(runs(client, id).size(), 0); // waiting behind A

        QFile releaseFile(release);
        QVERIFY(releaseFile.open(QIODevice::WriteOnly));
        releaseFile.close();

        QCOMPARE(waitForSuccess(client, due), int(due.size()));

        const QMap<QString, int> starts = startsByTask(record);
        QCOMPARE(starts.value(a), 1);
        for (const QString &id : due) {
            QCOMPARE(starts.value(id), 1);
            QCOMPARE(runs(client, id).size(), 1);
        }
        QCOMPARE(starts.value(deleted), 0);
        QCOMPARE(starts.value(disabled), 0); // switched off while it waited
        QCOMPARE(runs(client, disabled).size(), 0);
        QCOMPARE(starts.value(refused), 0);

        // The refused run is on record with the store's reason.
        const QJsonArray refusedRuns = runs(client, refused);
        QCOMPARE(refusedRuns.size(), 1);
        const QJsonObject refusedRun = refusedRuns.first().toObject();
        QCOMPARE(refusedRun.value("status").toString(), QString("failed"));
        QVERIFY2(refusedRun.value("errorMessage").toString().startsWith("Failed to create the run record: "),
                 qPrintable(refusedRun.value("errorMessage").toString()));
        QVERIFY(refusedRun.value("errorMessage").toString().contains("disk quota exceeded"));
        QVERIFY(!refusedRun.value("endAt").toString().isEmpty());
        QVERIFY(client.data("task.get", {{"taskId", refused}})
                    .value("task").toObject().value("lastRunStatus").toString()
                    .startsWith("failed - Failed to create the run record: "));

        const QJsonArray missingRuns = runs(client, missing);
        QCOMPARE(missingRuns.size(), 1);
        QCOMPARE(missingRuns.first().toObject().value("status").toString(), QString("failed"));
        QVERIFY(missingRuns.first().toObject().value("errorMessage").toString().startsWith("Failed to start process: "));

        // Each queued trigger that left its queue is audited once.
        QMap<QString, QStringList> audit;
        for (const QJsonValue &v : client.data("audit.list", {{"ascending", true}, {"limit", 1000}}).value("logs").toArray()) {
            const QJsonObject e = v.toObject();
            audit[e.value("entityId").toString()] << e.value("action").toString() + (e.value("result").toBool() ? "+" : "-");
        }
        QCOMPARE(audit.value(refused).count("task_run.failed-"), 1);
        QCOMPARE(audit.value(refused).count("task_run.started-"), 1);
        for (const QString &id : due)
            QCOMPARE(audit.value(id).count("task_run.started+"), 1);
        QCOMPARE(audit.value(disabled).filter("task_run").size(), 0);
    }

    // 100 tasks of three types, most of them due within a few seconds of
    // each other while every type is held by a live run; deletes, disables
    // and triggers land while they wait. Every task still there and switched
    // on runs exactly once; the deleted and disabled ones never do.
    void burstOfDueTasksRunsEachStillEnabledTaskOnce()
    {
        constexpr int kTaskLimit = 100; // the service's fixed maximum
        constexpr int kLateCount = 5;   // not due: triggered by hand while the others wait
        constexpr int kSpreadSec = 5;   // the due tasks fall due within these seconds

        KestrineProcess service;
        KestrineClient client;
        const QString record = service.dir() + "/record.txt";
        const QString release = service.dir() + "/release";
        const QString holder = service.writeScript("holder.sh", holderBody(release, record));
        const QString quick = service.writeScript("quick.sh", recordLine(record));
        QVERIFY(service.start(&client));

        QElapsedTimer clock;
        clock.start();
        QStringList holders;
        for (const QString &type : kTypes) {
            holders << create(client, taskJson("holder " + type, holder, type, never()));
            QVERIFY(!holders.last().isEmpty());
        }
        QList<QJsonObject> dueJson;
        QStringList dueIds;
        QStringList late;
        const int others = kTaskLimit - int(holders.size());
        for (int i = 0; i < others; ++i) {
            const QString type = kTypes.at(i % kTypes.size());
            const QJsonObject t = taskJson(QString("burst %1").arg(i), quick, type, never());
            const QString id = create(client, t);
            QVERIFY(!id.isEmpty());
            if (i < kLateCount) {
                late << id;
            } else {
                dueIds << id;
                dueJson << t;
            }
        }
        const qint64 createMs = clock.elapsed();
        QCOMPARE(client.request("task.create", {{"task", taskJson("one too many", quick, kTypes.first(), never())}})
                     .value("error").toObject().value("code").toString(),
                 QString("TASK_LIMIT_EXCEEDED"));

        // Every type busy from here on, until the release.
        for (const QString &id : holders)
            QVERIFY(!trigger(client, id).value("runId").toString().isEmpty());

        // Due a little after the last update lands: the margin follows how
        // fast this machine answered so far, and grows when it was not enough.
        // Arming a task again that already fell due is harmless: its trigger
        // waits in the queue once.
        qint64 marginMs = 2 * createMs + 3000;
        QDateTime firstDue;
        int rounds = 0;
        for (;;) {
            ++rounds;
            firstDue = QDateTime::currentDateTime().addMSecs(marginMs);
            firstDue = firstDue.addMSecs(1000 - firstDue.time().msec()); // whole seconds
            bool allArmed = true;
            for (int i = 0; i < dueIds.size(); ++i) {
                QJsonObject t = dueJson.at(i);
                t["paramsJson"] = QJsonObject{{"startRecordingOn", specifiedAt(firstDue.addSecs(i % kSpreadSec))}};
                const QJsonObject reply = client.request("task.update", {{"taskId", dueIds.at(i)}, {"task", t}});
                if (!reply.value("ok").toBool()) {
                    allArmed = false; // that time had passed: try again, further ahead
                    break;
                }
            }
            if (allArmed && QDateTime::currentDateTime() < firstDue)
                break;
            QVERIFY2(rounds < 6, "the service did not keep up with arming the tasks");
            marginMs *= 2;
        }
        const QDateTime lastDue = firstDue.addSecs(kSpreadSec - 1);
        waitPast(client, lastDue.addSecs(1));
        if (QTest::currentTestFailed())
            return;
        for (const QString &id : dueIds)
            QCOMPARE(runs(client, id).size(), 0);

        // While they wait: two of each type deleted, two disabled, some
        // triggered again (they wait once), and the late ones triggered.
        QSet<QString> deleted;
        QSet<QString> disabled;
        for (int i = 0; i < 6; ++i) {
            deleted << dueIds.at(i);
            QVERIFY(client.data("task.delete", {{"taskId", dueIds.at(i)}}).value("success").toBool());
            disabled << dueIds.at(6 + i);
            QVERIFY(client.data("task.disable", {{"taskId", dueIds.at(6 + i)}}).value("success").toBool());
            QCOMPARE(trigger(client, dueIds.at(20 + i)).value("queued").toBool(), true);
        }
        // The late ones (of all three types) wait last in their queues: once
        // they ran, every trigger ahead of them has had its turn, including
        // any that should have left.
        for (const QString &id : late)
            QCOMPARE(trigger(client, id).value("queued").toBool(), true);

        QFile releaseFile(release);
        QVERIFY(releaseFile.open(QIODevice::WriteOnly));
        releaseFile.close();
        QElapsedTimer drain;
        drain.start();
        QStringList shouldRun = late;
        for (const QString &id : dueIds) {
            if (!deleted.contains(id) && !disabled.contains(id))
                shouldRun << id;
        }
        QCOMPARE(waitForSuccess(client, shouldRun), int(shouldRun.size()));
        const qint64 drainMs = drain.elapsed();
        // The same span as the service stored it (to the second).
        QDateTime firstStart;
        QDateTime lastEnd;
        for (const QString &id : shouldRun) {
            const QJsonObject run = runs(client, id).at(0).toObject();
            const QDateTime start = QDateTime::fromString(run.value("startAt").toString(), Qt::ISODate);
            const QDateTime end = QDateTime::fromString(run.value("endAt").toString(), Qt::ISODate);
            if (!firstStart.isValid() || start < firstStart)
                firstStart = start;
            if (!lastEnd.isValid() || end > lastEnd)
                lastEnd = end;
        }

        const QMap<QString, int> starts = startsByTask(record);
        int expected = 0;
        for (const QString &id : holders + late + dueIds) {
            const bool shouldRun = !deleted.contains(id) && !disabled.contains(id);
            QCOMPARE(starts.value(id), shouldRun ? 1 : 0);
            if (!deleted.contains(id))
                QCOMPARE(runs(client, id).size(), shouldRun ? 1 : 0);
            expected += shouldRun ? 1 : 0;
        }
        int total = 0;
        for (int n : starts)
            total += n;
        QCOMPARE(total, expected);

        qInfo("burst: %d tasks (%d due within %d s, %d triggered by hand), %d deleted and %d disabled while queued",
              kTaskLimit, int(dueIds.size()), kSpreadSec, int(late.size()), int(deleted.size()), int(disabled.size()));
        qInfo("burst: created in %lld ms, armed in %d round(s); %d queued runs done %lld ms after the release as "
              "the client saw it, %lld s from first start to last end as stored, over %d types",
              createMs, rounds, int(shouldRun.size()), drainMs, firstStart.secsTo(lastEnd), int(kTypes.size()));
    }
};

QTEST_GUILESS_MAIN(TestKestrineQueue)
#include "tst_kestrine_queue.moc"
