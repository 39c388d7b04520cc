// A store folder replaced by another store's folder while a restore or a
// backup of it is under way: the service does every file operation of its
// store through the folder it opened, so the folder now at the path keeps
// every file exactly as it was (nothing made, copied, renamed or removed
// there), the client is told STORE_UNAVAILABLE in the service's own words,
// and the service ends with exit code 1. The store is big (a few hundred
// MB), so each step takes long enough to be caught under way. Requests
// queued behind such a backup when the folder goes (moved aside or deleted)
// get a reply each, STORE_UNAVAILABLE, before the service ends, however a
// client that reads none of its replies fares. Real services, their real
// sockets, real store files.

#include "support/KestrineProcess.h"
#include "support/LocalSocketFd.h"
#include "support/StorePadding.h"

#include <QCryptographicHash>
#include <QMap>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <cstdio>

#include <sys/stat.h>

namespace {

constexpr int kEndWaitMs = 120000;
// About 200 MB of audit rows: each copy and check of the store takes a
// noticeable while, even on a fast disk.
constexpr int kPaddingRows = 50000;
constexpr int kPaddingRowBytes = 4000;
const char kUnavailable[] = "STORE_UNAVAILABLE";
// Requests a client pipelines behind its backup, and those a second client
// sends while the backup runs (they wait for its end).
constexpr int kQueuedBehindBackup = 24;
constexpr int kSentDuringBackup = 6;
// Requests of a client that never reads a reply: more replies than the
// system takes for it, so the service is left holding them.
constexpr int kUnreadRequests = 2000;

QByteArray requestLine(const QString &id, const QString &cmd, const QJsonObject &payload = QJsonObject())
{
    return QJsonDocument(QJsonObject{{"id", id}, {"cmd", cmd}, {"payload", payload}}).toJson(QJsonDocument::Compact)
        + '\n';
}

// Every kind of request: reads, a write, a ping, a run report.
QByteArray queuedRequest(int i)
{
    const QString id = QStringLiteral("queued %1").arg(i);
    switch (i % 6) {
    case 0:
        return requestLine(id, "group.list");
    case 1:
        return requestLine(id, "task.list");
    case 2:
        return requestLine(id, "group.create",
                           {{"group", QJsonObject{{"name", id}, {"color", "#112233"}, {"taskType", "task_type.test"}}}});
    case 3:
        return requestLine(id, "daemon.ping");
    case 4:
        return requestLine(id, "audit.list", {{"limit", 5}});
    default:
        return requestLine(id, "taskrun.report", {{"runId", "no-such-run"}, {"status", "success"}});
    }
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + sent, size_t(bytes.size() - sent));
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

QString unavailableText(const QString &store)
{
    return QStringLiteral("The task store folder %1 no longer stands at its path (moved or deleted); this service "
                          "has stopped serving it and ends")
        .arg(store);
}

qint64 sizeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_size) : -1;
}

// Every name in the folder with its size, mode, modification time to the
// nanosecond and the checksum of its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat info;
        const QString path = dir.filePath(name);
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            continue;
        QCryptographicHash sum(QCryptographicHash::Sha256);
        QFile file(path);
        if (S_ISREG(info.st_mode) && file.open(QIODevice::ReadOnly))
            sum.addData(&file);
        files.insert(name, QByteArray::number(qint64(info.st_size)) + ' ' + QByteArray::number(info.st_mode, 8) + ' '
                               + QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.'
                               + QByteArray::number(qint64(info.st_mtim.tv_nsec)) + ' ' + sum.result().toHex());
    }
    return files;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Another store's folder: a real SQLite store of its own, and under every
// name the service gives its working files there a file of that store's
// (a killed restore's copies, a journal), which must all stay as they are.
bool makeOtherStore(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other_store");
        db.setDatabaseName(folder + "/scheduler.db");
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec("CREATE TABLE other_rows (id INTEGER PRIMARY KEY, text TEXT)")
                && q.exec("INSERT INTO other_rows (text) VALUES ('the other store')");
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase("other_store");
    for (const char *name : {"scheduler.db.restoring", "scheduler.db.restoring-journal", "scheduler.db.before_restore",
                             "scheduler.db.before_restore.partial", "scheduler.db-journal", "scheduler.db.lock",
                             "config.ini", "kestrine.log"})
        ok = ok && writeFile(folder + '/' + name, QByteArray("the other store's ") + name + '\n');
    return ok;
}

bool copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

// Waits, without sleeping past it, until ready() holds or the operation
// under way has answered (the moment passed unseen).
template<typename Ready>
bool waitForMoment(KestrineClient &client, const Ready &ready)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kEndWaitMs) {
        if (ready())
            return true;
        if (client.socket().bytesAvailable() > 0 || client.socket().waitForReadyRead(1))
            return false;
    }
    return false;
}

} // namespace

class TestKestrineStoreReplaced : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_fixture;
    QString m_bigStore; // a sound task store of about 200 MB
    QString m_otherStore;

    // A service on a copy of the big store, its runtime folder of its own.
    bool startOnBigStore(KestrineProcess &service, QTemporaryDir &runtime, KestrineClient &client)
    {
        service.setRuntimeDir(runtime.path());
        return copyFile(m_bigStore, service.databasePath()) && service.start(&client);
    }

    // The folder now at the store's path is another store's: the service's
    // own folder moved aside, the other store's folder put in its place.
    static bool replaceFolder(const QString &store, const QString &other)
    {
        return ::rename(QFile::encodeName(store).constData(), QFile::encodeName(store + ".aside").constData()) == 0
            && ::rename(QFile::encodeName(other).constData(), QFile::encodeName(store).constData()) == 0;
    }

    void verifyEndedUnavailable(KestrineProcess &service, const QJsonObject &reply)
    {
        QVERIFY2(!reply.value("ok").toBool(), QJsonDocument(reply).toJson().constData());
        QCOMPARE(reply.value("error").toObject().value("code").toString(), QString(kUnavailable));
        QCOMPARE(reply.value("error").toObject().value("message").toString(), unavailableText(service.storeDir()));
        QVERIFY(service.process().state() == QProcess::NotRunning || service.process().waitForFinished(kEndWaitMs));
        QCOMPARE(service.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(service.process().exitCode(), 1);
    }

    // Sends cmd with payload and, once underWay() sees the work under way,
    // replaces the store's folder by a copy of the other store: the work is
    // refused as unavailable, the service ends, and nothing of it lands in
    // the other store's folder. notSeen: the failure when the work answered
    // before it was seen under way.
    template<typename Ready>
    void replaceFolderDuring(KestrineProcess &service, KestrineClient &client, const QString &cmd,
                             const QJsonObject &payload, const Ready &underWay, const char *notSeen)
    {
        const QString store = service.storeDir();
        const QString other = service.dir() + "/other";
        QVERIFY(QProcess::execute("cp", {"-a", m_otherStore, other}) == 0);
        const QMap<QString, QByteArray> otherBefore = snapshot(other);

        client.send(cmd, cmd, payload);
        QVERIFY2(waitForMoment(client, underWay), notSeen);
        QVERIFY(replaceFolder(store, other));

        verifyEndedUnavailable(service, client.readReply(kEndWaitMs));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(snapshot(store), otherBefore);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.isValid());
        KestrineProcess maker;
        QTemporaryDir runtime;
        maker.setRuntimeDir(runtime.path());
        KestrineClient client;
        QVERIFY2(maker.start(&client), maker.consoleLog().constData());
        QVERIFY(maker.stop(client));
        QVERIFY(StoreTest::padAuditLog(maker.databasePath(), kPaddingRows, kPaddingRowBytes, "task_type.test"));
        m_bigStore = m_fixture.filePath("big.db");
        QVERIFY(copyFile(maker.databasePath(), m_bigStore));
        QVERIFY(sizeOf(m_bigStore) > qint64(kPaddingRows) * kPaddingRowBytes);
        m_otherStore = m_fixture.filePath("other");
        QVERIFY(makeOtherStore(m_otherStore));
    }

    void cleanup()
    {
        const QStringList left = KestrineProcess::leftPrograms();
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    }

    // The restore's steps, each seen from the files it makes in the store's
    // folder: copying the backup in, checking the staged copy, keeping the
    // safety copy of the live store (written, then kept while the restored
    // store is opened and checked). A step passed unseen on a busy machine
    // still leaves the restore under way at a later one.
    void restoreWhileFolderReplaced_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("whole");
        QTest::newRow("backup being copied in") << QStringList{"scheduler.db.restoring"} << false;
        QTest::newRow("staged copy being checked") << QStringList{"scheduler.db.restoring"} << true;
        QTest::newRow("safety copy being written or kept")
            << QStringList{"scheduler.db.before_restore.partial", "scheduler.db.before_restore"} << false;
    }

    void restoreWhileFolderReplaced()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, whole);
        QTemporaryDir runtime;
        KestrineProcess service;
        KestrineClient client;
        QVERIFY2(startOnBigStore(service, runtime, client), service.consoleLog().constData());
        const QString store = service.storeDir();
        const QString backup = service.dir() + "/backup.db";
        QVERIFY(copyFile(m_bigStore, backup));
        const qint64 full = sizeOf(backup);
        replaceFolderDuring(
            service, client, "database.restore", {{"backupPath", backup}},
            [&]() {
                for (const QString &file : files) {
                    const qint64 size = sizeOf(store + '/' + file);
                    if (whole ? size == full : size > 0)
                        return true;
                }
                return false;
            },
            "the restore answered before the step was seen");
        if (QTest::currentTestFailed())
            return;
        const QByteArray console = service.consoleLog();
        QVERIFY2(console.contains("no longer stands at its path"), console.constData());
    }

    void requestsQueuedBehindABackupAreAnswered_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("moved aside") << false;
        QTest::newRow("deleted") << true;
    }

    // A client pipelines many requests behind a long backup, a second one
    // sends requests while it runs (they wait for its end), a third sends
    // many and reads nothing; then the folder goes. Each request of the
    // reading clients gets its reply, in order: the backup and everything
    // behind it STORE_UNAVAILABLE, none a closed connection. The client
    // that reads nothing does not keep the service from ending.
    void requestsQueuedBehindABackupAreAnswered()
    {
        QFETCH(bool, deleted);
        QTemporaryDir runtime;
        KestrineProcess service;
        KestrineClient client;
        QVERIFY2(startOnBigStore(service, runtime, client), service.consoleLog().constData());
        const QString store = service.storeDir();
        const QString targets = service.dir() + "/backups";
        QVERIFY(QDir().mkpath(targets));
        KestrineClient waiting;
        QVERIFY(waiting.connectTo(service.socketPath()));
        QCOMPARE(waiting.data("daemon.ping").value("status").toString(), QString("ok"));
        const int nonReader = connectLocalSocket(service.socketPath(), false, 4096);
        QVERIFY(nonReader >= 0);
        const auto closeNonReader = qScopeGuard([nonReader]() { ::close(nonReader); });
        QByteArray unread;
        for (int i = 0; i < kUnreadRequests; ++i)
            unread += requestLine(QString::number(i), "group.list");

        QByteArray burst = requestLine("backup", "database.backup", {{"backupPath", targets + "/backup.db"}});
        for (int i = 0; i < kQueuedBehindBackup; ++i)
            burst += queuedRequest(i);
        client.sendRaw(burst);
        QVERIFY2(waitForMoment(client,
                               [&]() {
                                   const QStringList staged = QDir(targets).entryList(QDir::Files | QDir::Hidden);
                                   return !staged.isEmpty() && sizeOf(targets + '/' + staged.first()) > 0;
                               }),
                 "the backup answered before it was seen under way");
        for (int i = 0; i < kSentDuringBackup; ++i)
            waiting.sendRaw(queuedRequest(i).replace("queued", "waiting"));
        QVERIFY(writeAll(nonReader, unread));
        if (deleted)
            QVERIFY(QDir(store).removeRecursively());
        else
            QCOMPARE(::rename(QFile::encodeName(store).constData(), QFile::encodeName(store + ".aside").constData()), 0);

        const auto verifyUnavailable = [&](KestrineClient &from, const QString &id) {
            const QJsonObject reply = from.readReply(kEndWaitMs);
            QVERIFY2(!reply.isEmpty(), qPrintable("no reply to " + id));
            QCOMPARE(reply.value("id").toString(), id);
            QCOMPARE(reply.value("ok").toBool(true), false);
            QCOMPARE(reply.value("error").toObject().value("code").toString(), QString(kUnavailable));
            QCOMPARE(reply.value("error").toObject().value("message").toString(), unavailableText(store));
        };
        verifyUnavailable(client, "backup");
        for (int i = 0; i < kQueuedBehindBackup && !QTest::currentTestFailed(); ++i)
            verifyUnavailable(client, QString("queued %1").arg(i));
        for (int i = 0; i < kSentDuringBackup && !QTest::currentTestFailed(); ++i)
            verifyUnavailable(waiting, QString("waiting %1").arg(i));
        if (QTest::currentTestFailed())
            return;
        // Nothing more than one reply per request, then the end.
        QVERIFY(service.process().state() == QProcess::NotRunning || service.process().waitForFinished(kEndWaitMs));
        QCOMPARE(service.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(service.process().exitCode(), 1);
        QVERIFY(client.readReply(0).isEmpty());
        QVERIFY(waiting.readReply(0).isEmpty());
    }

    // A backup under way when the folder is replaced: refused in the same
    // words, and nothing of it lands in the other store's folder.
    void backupWhileFolderReplaced()
    {
        QTemporaryDir runtime;
        KestrineProcess service;
        KestrineClient client;
        QVERIFY2(startOnBigStore(service, runtime, client), service.consoleLog().constData());
        const QString targets = service.dir() + "/backups";
        QVERIFY(QDir().mkpath(targets));
        replaceFolderDuring(
            service, client, "database.backup", {{"backupPath", targets + "/backup.db"}},
            [&]() {
                const QStringList staged = QDir(targets).entryList(QDir::Files | QDir::Hidden);
                return !staged.isEmpty() && sizeOf(targets + '/' + staged.first()) > 0;
            },
            "the backup answered before it was seen under way");
    }
};

QTEST_GUILESS_MAIN(TestKestrineStoreReplaced)
#include "tst_kestrine_store_replaced.moc"
