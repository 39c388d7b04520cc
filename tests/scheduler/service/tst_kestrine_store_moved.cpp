// A store folder moved aside or deleted while its service runs: the lock
// went with the folder, so a second service may make a new store at the
// path. The first must never touch what stands there then: it stops
// serving (every request answered STORE_UNAVAILABLE), ends with a log line
// that says why, and what it acknowledged stays in its own store, which
// passes integrity_check; the second service runs on its own store alone.
// The same once the folder stays but its database file goes (deleted, the
// folder emptied file by file while the service logs, or another file put
// in its place): the service ends, and the next one starts at the path.
// Real services, their real sockets, real store files.

#include "support/KestrineProcess.h"

#include <QJsonArray>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

constexpr int kEndWaitMs = 60000;
// Writes sent through the first service in one go; the folder goes while
// they are being served.
constexpr int kWritesWhileMoving = 400;
constexpr int kServedBeforeMoving = 100;
const char kGoneLine[] = "no longer stands at its path";

QByteArray requestLine(const QString &id, const QString &cmd, const QJsonObject &payload = QJsonObject())
{
    return QJsonDocument(QJsonObject{{"id", id}, {"cmd", cmd}, {"payload", payload}}).toJson(QJsonDocument::Compact)
        + '\n';
}

QJsonObject groupPayload(const QString &name)
{
    return QJsonObject{{"group", QJsonObject{{"name", name}, {"color", "#112233"}, {"taskType", "task_type.test"}}}};
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// integrity_check of a store file and the names of its groups; false when it
// cannot be opened or is not sound.
bool readStore(const QString &path, QSet<QString> *groups, QString *problem)
{
    static int serial = 0;
    const QString name = QStringLiteral("moved_store_check_%1").arg(++serial);
    bool sound = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (!db.open()) {
            *problem = "cannot open " + path;
        } else {
            QSqlQuery check(db);
            if (!check.exec("PRAGMA integrity_check") || !check.next()) {
                *problem = "integrity_check did not run on " + path;
            } else if (check.value(0).toString() != "ok") {
                *problem = path + ": " + check.value(0).toString();
            } else {
                QSqlQuery q(db);
                sound = q.exec("SELECT name FROM task_groups");
                while (sound && q.next())
                    groups->insert(q.value(0).toString());
                if (!sound)
                    *problem = "cannot read the groups of " + path;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return sound;
}

// A line the service logs (a warning) without touching the store: what a
// client's every request used to make the log file do.
bool pokeLog(KestrineClient &client)
{
    client.sendRaw("not a request\n");
    return client.readReply().value("error").toObject().value("code").toString() == "INVALID_JSON";
}

} // namespace

class TestKestrineStoreMoved : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        const QStringList left = KestrineProcess::leftPrograms();
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    }

    void storeFolderGoneWhileServing_data()
    {
        QTest::addColumn<bool>("deleted");
        // The writer leaves once the folder has gone, its writes not yet
        // served: they are carried out after it left, and must not reach
        // the store put at the path either.
        QTest::addColumn<bool>("writerLeaves");
        QTest::newRow("moved aside") << false << false;
        QTest::newRow("deleted") << true << false;
        QTest::newRow("moved aside, the writer leaves") << false << true;
        QTest::newRow("deleted, the writer leaves") << true << true;
    }

    void storeFolderGoneWhileServing()
    {
        QFETCH(bool, deleted);
        QFETCH(bool, writerLeaves);
        QTemporaryDir firstRuntime;
        QTemporaryDir secondRuntime;
        QVERIFY(firstRuntime.isValid() && secondRuntime.isValid());
        KestrineProcess first;
        first.setRuntimeDir(firstRuntime.path());
        KestrineClient client;
        QVERIFY2(first.start(&client), first.consoleLog().constData());
        const QString store = first.storeDir();
        const QString aside = store + ".aside";

        // A backup to restore from later, and a second client of the first
        // service that will ask for that restore once the folder has gone.
        QVERIFY(!client.data("group.create", groupPayload("first seed")).value("groupId").toString().isEmpty());
        const QString backup = first.dir() + "/backup.db";
        QCOMPARE(client.data("database.backup", {{"backupPath", backup}}).value("backupPath").toString(), backup);
        KestrineClient restorer;
        QVERIFY(restorer.connectTo(first.socketPath()));
        QCOMPARE(restorer.data("daemon.ping").value("status").toString(), QString("ok"));

        // A long stream of writes; the folder goes once they are being
        // served.
        QByteArray burst;
        for (int i = 0; i < kWritesWhileMoving; ++i)
            burst += requestLine(QString::number(i), "group.create", groupPayload(QString("first %1").arg(i)));
        client.sendRaw(burst);
        QList<QJsonObject> replies;
        while (replies.size() < kServedBeforeMoving) {
            replies << client.readReply();
            QVERIFY(replies.last().value("ok").toBool());
        }
        if (deleted) {
            // The service may make a journal between the files going and
            // the folder: removing goes on until the folder is gone.
            QTRY_VERIFY_WITH_TIMEOUT(QDir(store).removeRecursively() && !QFileInfo::exists(store), kEndWaitMs);
        } else {
            QCOMPARE(::rename(QFile::encodeName(store).constData(), QFile::encodeName(aside).constData()), 0);
        }
        if (writerLeaves)
            client.socket().abort();
        // At once, a second service at the path, on a store of its own,
        // while the first may still be serving what it was sent.
        QVERIFY(QDir().mkpath(store));
        KestrineProcess second;
        second.setRuntimeDir(secondRuntime.path());
        second.useStoreOf(first);
        KestrineClient secondClient;
        QVERIFY2(second.start(&secondClient), second.consoleLog().constData());
        QSet<QString> secondGroups{"Ungrouped"}; // every store has it
        for (int i = 0; i < 50; ++i) {
            const QString name = QString("second %1").arg(i);
            QVERIFY(!secondClient.data("group.create", groupPayload(name)).value("groupId").toString().isEmpty());
            secondGroups << name;
        }
        // A restore through the first: refused, or never served because the
        // first has ended.
        const QJsonObject restored = restorer.request("database.restore", {{"backupPath", backup}});
        QVERIFY2(!restored.value("ok").toBool(), QJsonDocument(restored).toJson().constData());
        if (!restored.isEmpty())
            QCOMPARE(restored.value("error").toObject().value("code").toString(), QString("STORE_UNAVAILABLE"));

        QSet<QString> acknowledged{"first seed"};
        QSet<QString> refused;
        for (int i = kServedBeforeMoving; i < kWritesWhileMoving && !writerLeaves; ++i) {
            const QJsonObject reply = client.readReply();
            if (reply.isEmpty())
                break; // the service ended; the rest were never served
            replies << reply;
        }
        for (const QJsonObject &reply : replies) {
            const QString name = QString("first %1").arg(reply.value("id").toString());
            if (reply.value("ok").toBool()) {
                acknowledged << name;
                continue;
            }
            refused << name;
            // Refused for the folder's going, in the service's own words,
            // whatever the write was in the middle of.
            const QJsonObject error = reply.value("error").toObject();
            QCOMPARE(error.value("code").toString(), QString("STORE_UNAVAILABLE"));
            QCOMPARE(error.value("message").toString(),
                     QString("The task store folder %1 no longer stands at its path (moved or deleted); this service "
                             "has stopped serving it and ends")
                         .arg(store));
        }
        QVERIFY(!refused.isEmpty() || replies.size() < kWritesWhileMoving);

        // The first service ends by itself, with an error its unit restarts
        // it for, and says why.
        QVERIFY(first.process().state() == QProcess::NotRunning || first.process().waitForFinished(kEndWaitMs));
        QCOMPARE(first.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.process().exitCode(), 1);
        const QByteArray console = first.consoleLog();
        QVERIFY2(console.contains(QByteArray("The task store folder ") + QFile::encodeName(store) + " " + kGoneLine),
                 console.constData());

        // The first service is gone: nothing reaches it any more.
        KestrineClient late;
        QVERIFY(!late.connectTo(first.socketPath(), 500));
        QVERIFY(second.stop(secondClient));

        // The second service's store holds its own groups and nothing of
        // the first, and nothing else of the first stands in its folder.
        QSet<QString> inSecond;
        QString problem;
        QVERIFY2(readStore(store + "/scheduler.db", &inSecond, &problem), qPrintable(problem));
        QCOMPARE(inSecond, secondGroups);
        const QStringList secondFiles =
            QDir(store).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &name : secondFiles)
            QVERIFY2(QStringList({"config.ini", "scheduler.db", "scheduler.db.lock", "kestrine.log"}).contains(name),
                     qPrintable(secondFiles.join(", ")));
        QVERIFY(!fileBytes(store + "/kestrine.log").contains(kGoneLine));

        if (deleted)
            return;
        // The first store: sound, every write it acknowledged in it, none it
        // refused, and its last log line beside it.
        QSet<QString> inFirst;
        QVERIFY2(readStore(aside + "/scheduler.db", &inFirst, &problem), qPrintable(problem));
        for (const QString &name : acknowledged)
            QVERIFY2(inFirst.contains(name), qPrintable(name));
        for (const QString &name : refused)
            QVERIFY2(!inFirst.contains(name), qPrintable(name));
        QVERIFY2(fileBytes(aside + "/kestrine.log").contains(kGoneLine), fileBytes(aside + "/kestrine.log").constData());
        QVERIFY(!QFileInfo::exists(aside + "/scheduler.db-journal"));
    }

    void databaseFileGone_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the database file deleted alone") << "deleted";
        QTest::newRow("another file put in its place") << "replaced";
        // As rm -r does it: the log first, and the service logs between
        // every two deletions; the folder itself last.
        QTest::newRow("every file deleted one by one, then the folder") << "emptied";
    }

    // The folder stays where it is (for a while, or for good), but the
    // database file went: the service must not go on answering from the
    // file it still holds open, with every write failing. It ends as when
    // the folder goes, and a new service starts at the path.
    void databaseFileGone()
    {
        QFETCH(QString, how);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        KestrineProcess first;
        first.setRuntimeDir(runtime.path());
        KestrineClient client;
        QVERIFY2(first.start(&client), first.consoleLog().constData());
        const QString store = first.storeDir();
        QVERIFY(!client.data("group.create", groupPayload("before")).value("groupId").toString().isEmpty());
        const QString backup = first.dir() + "/backup.db";
        QCOMPARE(client.data("database.backup", {{"backupPath", backup}}).value("backupPath").toString(), backup);
        QVERIFY(pokeLog(client));
        QVERIFY(QFileInfo::exists(store + "/kestrine.log"));

        QString reason = "the database file scheduler.db was deleted";
        if (how == "deleted") {
            QVERIFY(QFile::remove(first.databasePath()));
        } else if (how == "replaced") {
            QVERIFY(QFile::copy(backup, store + "/other.db"));
            QCOMPARE(::rename(QFile::encodeName(store + "/other.db").constData(),
                              QFile::encodeName(first.databasePath()).constData()),
                     0);
            reason = "another file was put in place of the database file scheduler.db";
        } else {
            QStringList names = QDir(store).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                      | QDir::NoDotAndDotDot);
            names.removeAll("kestrine.log");
            names.prepend("kestrine.log");
            for (const QString &name : names) {
                QVERIFY2(QFile::remove(store + "/" + name), qPrintable(name));
                // Answered once the service has ended, or not at all.
                if (first.isRunning())
                    pokeLog(client);
            }
            // Nothing was made again meanwhile: the folder goes as rm -r
            // would remove it.
            QVERIFY2(QDir().rmdir(store),
                     qPrintable(QDir(store).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                                    .join(", ")));
        }

        // Whatever is asked now is refused, never answered from the file
        // the service still holds, unless the service has ended already.
        const QJsonObject reply = client.request("group.list");
        if (!reply.isEmpty()) {
            QCOMPARE(reply.value("ok").toBool(), false);
            QCOMPARE(reply.value("error").toObject().value("code").toString(), QString("STORE_UNAVAILABLE"));
        }
        QVERIFY(first.process().state() == QProcess::NotRunning || first.process().waitForFinished(kEndWaitMs));
        QCOMPARE(first.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.process().exitCode(), 1);
        const QByteArray console = first.consoleLog();
        QVERIFY2(console.contains(QByteArray("The task store folder ") + QFile::encodeName(store) + " " + kGoneLine
                                  + " (" + reason.toUtf8() + ")"),
                 console.constData());

        // The next service starts at the path, on what stands there now.
        QVERIFY(QDir().mkpath(store));
        KestrineProcess next;
        next.setRuntimeDir(runtime.path());
        next.useStoreOf(first);
        KestrineClient nextClient;
        QVERIFY2(next.start(&nextClient), next.consoleLog().constData());
        const QJsonArray groups = nextClient.data("group.list").value("groups").toArray();
        QCOMPARE(groups.size(), how == "replaced" ? 2 : 1); // the backup's, or a new store's
        QVERIFY(next.stop(nextClient));
    }
};

QTEST_GUILESS_MAIN(TestKestrineStoreMoved)
#include "tst_kestrine_store_moved.moc"
