// One Kestrine program per store: a second one started from another session
// (another runtime folder, so another socket) on the same store ends with
// its own exit code and a message naming the store, and changes no file of
// it, while the first one's run goes on to its end; a killed service leaves
// nothing that holds up the next start.

#include "support/KestrineProcess.h"

#include <QJsonArray>
#include <QMap>
#include <QtTest>

#include <sys/stat.h>

namespace {

constexpr int kRunWaitMs = 60000;
// The exit code of a service that found its store in use.
constexpr int kExitStoreInUse = 4;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool touch(const QString &path)
{
    QFile f(path);
    const bool ok = f.open(QIODevice::WriteOnly);
    f.close();
    return ok;
}

int modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Every name in the folder with its bytes, size, mode and modification
// time to the nanosecond.
QMap<QString, QByteArray> snapshot(const QString &folder, const QStringList &skip = QStringList())
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (skip.contains(name))
            continue;
        struct stat info;
        const QString path = dir.filePath(name);
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            continue;
        files.insert(name, QByteArray::number(qint64(info.st_size)) + ' ' + QByteArray::number(info.st_mode, 8) + ' '
                               + QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.'
                               + QByteArray::number(qint64(info.st_mtim.tv_nsec)) + '\n' + fileBytes(path));
    }
    return files;
}

QJsonObject taskJson(const QString &program)
{
    return QJsonObject{{"name", "one store, one service"},
                       {"programName", "tests"},
                       {"targetProgram", program},
                       {"type", "task_type.test"},
                       {"enabled", true},
                       {"paramsJson", QJsonObject{{"startRecordingOn",
                                                   QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "03:00:00"}}}}}};
}

QJsonArray runsOf(KestrineClient &client, const QString &taskId)
{
    return client.data("taskrun.list", {{"taskId", taskId}, {"limit", 10}}).value("runs").toArray();
}

QString lastStatus(KestrineClient &client, const QString &taskId)
{
    const QJsonArray runs = runsOf(client, taskId);
    return runs.isEmpty() ? QString() : runs.first().toObject().value("status").toString();
}

} // namespace

class TestKestrineStoreLock : public QObject
{
    Q_OBJECT

private slots:
    void secondServiceOnTheSameStoreChangesNothing()
    {
        KestrineProcess first;
        KestrineClient client;
        const QString trace = first.dir() + "/trace";
        const QString release = first.dir() + "/release";
        const QString program = first.writeReleasedScript("long.sh", trace, release);
        QVERIFY(first.start(&client));
        const QString taskId = client.data("task.create", {{"task", taskJson(program)}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(fileBytes(trace), QByteArray("started\n"), kRunWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(client, taskId), QString("running"), kRunWaitMs);

        // The lock beside the store is private like the store.
        const QString lockFile = first.databasePath() + ".lock";
        QCOMPARE(modeOf(lockFile), 0600);
        QCOMPARE(fileBytes(lockFile).trimmed().toLongLong(), first.process().processId());

        // The log is the first service's to write meanwhile; every other
        // file of the folder must stay as it is, to the nanosecond.
        const QString logName = QFileInfo(first.storeDir() + "/kestrine.log").fileName();
        const QMap<QString, QByteArray> before = snapshot(first.storeDir(), {logName});
        QVERIFY(before.contains("scheduler.db"));
        QVERIFY(before.contains("scheduler.db.lock"));
        QVERIFY(before.contains("config.ini"));
        const QByteArray logBefore = fileBytes(first.storeDir() + "/" + logName);

        // Another session: its own runtime folder, the same configuration
        // and store.
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        KestrineProcess second;
        second.setRuntimeDir(runtime.path());
        second.useStoreOf(first);
        QVERIFY(second.socketPath() != first.socketPath());
        QVERIFY(second.launch());
        QVERIFY(second.process().waitForFinished(60000));
        const QByteArray output = second.consoleLog();
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.process().exitCode() == kExitStoreInUse, output.constData());
        QVERIFY2(output.contains("The task store " + QFile::encodeName(first.databasePath()) + " is already in use"),
                 output.constData());
        QVERIFY2(output.contains(QByteArray::number(first.process().processId())), output.constData());

        QCOMPARE(snapshot(first.storeDir(), {logName}), before);
        // Not one line of the second service went into the shared log.
        const QByteArray logAfter = fileBytes(first.storeDir() + "/" + logName);
        QVERIFY(logAfter.startsWith(logBefore));
        QVERIFY2(!logAfter.contains("already in use"), logAfter.constData());
        // Nor did it get as far as its socket.
        QCOMPARE(QDir(runtime.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

        // The first service's run was never taken for an interrupted one:
        // it goes on and ends as a success, the only run of the task.
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
        QCOMPARE(lastStatus(client, taskId), QString("running"));
        QVERIFY(touch(release));
        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(client, taskId), QString("success"), kRunWaitMs);
        QCOMPARE(fileBytes(trace), QByteArray("started\ndone\n"));
        const QJsonArray runs = runsOf(client, taskId);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().toObject().value("runId").toString(), runId);
        // One audit entry of a run's end, the success, and none of a run the
        // second service took for interrupted.
        QStringList runEntries;
        for (const QJsonValue &v : client.data("audit.list", {{"limit", 1000}}).value("logs").toArray()) {
            const QJsonObject entry = v.toObject();
            if (entry.value("action").toString().startsWith("task_run") && entry.value("entityId").toString() == taskId)
                runEntries << entry.value("action").toString() + " " + entry.value("detailsJson").toObject().value("runId").toString();
        }
        QCOMPARE(runEntries, QStringList{"task_run " + runId});
        QVERIFY(first.stop(client));
        // The lock file stays for the next start; only its holder is gone.
        QVERIFY(QFileInfo::exists(lockFile));
    }

    // SIGKILL leaves the lock file behind, and even a program of the killed
    // service still running holds nothing: the next start succeeds at once.
    void killedServiceHoldsUpNoStart()
    {
        KestrineProcess service;
        KestrineClient client;
        const QString trace = service.dir() + "/trace";
        const QString release = service.dir() + "/release";
        const QString program = service.writeReleasedScript("long.sh", trace, release);
        auto releaseProgram = qScopeGuard([&release] { touch(release); });
        QVERIFY(service.start(&client));
        const QString taskId = client.data("task.create", {{"task", taskJson(program)}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());
        QVERIFY(!client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(fileBytes(trace), QByteArray("started\n"), kRunWaitMs);

        client.close();
        service.kill();
        QCOMPARE(service.process().exitStatus(), QProcess::CrashExit);
        QVERIFY(QFileInfo::exists(service.databasePath() + ".lock"));
        QCOMPARE(fileBytes(trace), QByteArray("started\n")); // its program runs on

        KestrineClient again;
        QVERIFY2(service.start(&again), service.consoleLog().constData());
        QCOMPARE(again.data("daemon.ping").value("status").toString(), QString("ok"));
        QCOMPARE(fileBytes(service.databasePath() + ".lock").trimmed().toLongLong(), service.process().processId());
        QVERIFY(service.stop(again));
    }
};

QTEST_GUILESS_MAIN(TestKestrineStoreLock)
#include "tst_kestrine_store_lock.moc"
