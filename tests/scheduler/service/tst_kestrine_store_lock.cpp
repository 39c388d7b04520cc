// One Kestrine program per store: a second one started from another session
// (another runtime folder, so another socket) on the same store ends with
// its own exit code and a message naming the store, and changes no file of
// it, while the first one's run goes on to its end; a killed service leaves
// nothing that holds up the next start. Whatever becomes of the lock file
// while the first runs (deleted, or replaced by a link, a folder or a FIFO),
// a second one is kept out all the same.

#include "support/KestrineProcess.h"

#include <QJsonArray>
#include <QMap>
#include <QtTest>

#include <QDirIterator>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

constexpr int kRunWaitMs = 60000;
// The exit code of a service that found its store in use.
constexpr int kExitStoreInUse = 4;
// How long services started at once get to sort out which one runs.
constexpr int kStartWaitMs = 120000;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes of a regular file; nothing for anything else (a FIFO would hold
// the reader until somebody wrote into it).
QByteArray regularFileBytes(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return QByteArray();
    return fileBytes(path);
}

ino_t inodeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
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
                               + QByteArray::number(qint64(info.st_mtim.tv_nsec)) + '\n' + regularFileBytes(path));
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

// The audit entries of the task's run ends, "action runId" each.
QStringList runEndEntries(KestrineClient &client, const QString &taskId)
{
    QStringList entries;
    for (const QJsonValue &v : client.data("audit.list", {{"limit", 1000}}).value("logs").toArray()) {
        const QJsonObject entry = v.toObject();
        const QString action = entry.value("action").toString();
        // A run's start has an entry of its own; its ends are counted here.
        if (action.startsWith("task_run") && action != "task_run.started" && entry.value("entityId").toString() == taskId)
            entries << entry.value("action").toString() + " " + entry.value("detailsJson").toObject().value("runId").toString();
    }
    return entries;
}

QString lastStatus(KestrineClient &client, const QString &taskId)
{
    const QJsonArray runs = runsOf(client, taskId);
    return runs.isEmpty() ? QString() : runs.first().toObject().value("status").toString();
}

// Starts a service on first's store from another session and waits for it
// to end; empty when it ended as a service finding its store in use must
// (exit code 4, a message naming the store and first's PID), else why not.
QString refusedSecondService(KestrineProcess &first)
{
    QTemporaryDir runtime;
    if (!runtime.isValid())
        return "no runtime folder";
    KestrineProcess second;
    second.setRuntimeDir(runtime.path());
    second.useStoreOf(first);
    if (!second.launch() || !second.process().waitForFinished(60000))
        return "the second service did not start and end";
    const QByteArray output = second.consoleLog();
    if (second.process().exitStatus() != QProcess::NormalExit || second.process().exitCode() != kExitStoreInUse)
        return QString("exit code %1: %2").arg(second.process().exitCode()).arg(QString::fromUtf8(output));
    const QByteArray expected = "The task store " + QFile::encodeName(first.databasePath())
                                + " is already in use by another Kestrine service (PID "
                                + QByteArray::number(first.process().processId()) + ")";
    if (!output.contains(expected))
        return "no message " + QString::fromUtf8(expected) + " in: " + QString::fromUtf8(output);
    // Nor did it get as far as its socket.
    if (!QDir(runtime.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        return "the second service left files in its runtime folder";
    return QString();
}

// The folder below dataHome that holds the file name, found by walking
// through it; empty when there is none.
QString folderHolding(const QString &dataHome, const QString &name)
{
    QDirIterator it(dataHome, {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    return it.hasNext() ? QFileInfo(it.next()).absolutePath() : QString();
}

// A child process that becomes the user nobody and takes the lock on the
// folder; taken tells whether it got it. Needs root.
pid_t lockAsNobody(const QString &folder, bool *taken)
{
    constexpr uid_t kNobody = 65534;
    int fds[2];
    if (::pipe(fds) != 0)
        return 0;
    const QByteArray name = QFile::encodeName(folder);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        char answer = 'n';
        if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
            const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY);
            if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
                answer = 'y';
        }
        (void)::write(fds[1], &answer, 1);
        for (;;)
            ::pause();
    }
    ::close(fds[1]);
    char answer = 'n';
    const bool read = pid > 0 && ::read(fds[0], &answer, 1) == 1;
    ::close(fds[0]);
    *taken = read && answer == 'y';
    return pid > 0 ? pid : 0;
}

void killAndReap(pid_t pid)
{
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

} // namespace

class TestKestrineStoreLock : public QObject
{
    Q_OBJECT

private slots:
    // No test leaves a program of a service running.
    void cleanup()
    {
        const QStringList left = KestrineProcess::leftPrograms();
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    }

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
        QCOMPARE(runEndEntries(client, taskId), QStringList{"task_run " + runId});
        QVERIFY(first.stop(client));
        // The lock file stays for the next start; only its holder is gone.
        QVERIFY(QFileInfo::exists(lockFile));
    }

    void secondServiceKeptOutWhateverBecameOfTheLockFile_data()
    {
        QTest::addColumn<QString>("replacement");
        QTest::newRow("deleted") << "none";
        QTest::newRow("replaced by a symbolic link") << "link";
        QTest::newRow("replaced by a folder") << "folder";
        QTest::newRow("replaced by a FIFO") << "fifo";
    }

    // The lock file goes while the first service runs a program; a second
    // and a third service on the same store are refused all the same, touch
    // nothing, and the first one's run ends once, as a success.
    void secondServiceKeptOutWhateverBecameOfTheLockFile()
    {
        QFETCH(QString, replacement);
        KestrineProcess first;
        KestrineClient client;
        const QString trace = first.dir() + "/trace";
        const QString release = first.dir() + "/release";
        const QString program = first.writeReleasedScript("long.sh", trace, release);
        auto releaseProgram = qScopeGuard([&release] { touch(release); });
        QVERIFY(first.start(&client));
        const QString taskId = client.data("task.create", {{"task", taskJson(program)}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());
        const QString runId = client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(fileBytes(trace), QByteArray("started\n"), kRunWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(client, taskId), QString("running"), kRunWaitMs);

        const QString lockFile = first.databasePath() + ".lock";
        const QString elsewhere = first.dir() + "/somebody-elses-file";
        QVERIFY(QFile::remove(lockFile));
        if (replacement == "link") {
            QFile other(elsewhere);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("theirs\n");
            other.close();
            QVERIFY(QFile::link(elsewhere, lockFile));
        } else if (replacement == "folder") {
            QVERIFY(QDir().mkpath(lockFile));
        } else if (replacement == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(lockFile).constData(), 0600), 0);
        }

        const QString logName = "kestrine.log";
        const QMap<QString, QByteArray> before = snapshot(first.storeDir(), {logName});
        QVERIFY(before.contains("scheduler.db"));
        QCOMPARE(before.contains("scheduler.db.lock"), replacement != "none");
        const QByteArray logBefore = fileBytes(first.storeDir() + "/" + logName);
        const QByteArray elsewhereBefore = fileBytes(elsewhere);

        // A second service, and a third after it: the first refusal left
        // nothing that lets the next one in.
        for (const char *attempt : {"second", "third"}) {
            const QString refused = refusedSecondService(first);
            QVERIFY2(refused.isEmpty(), qPrintable(QString(attempt) + " service: " + refused));
            QCOMPARE(snapshot(first.storeDir(), {logName}), before);
            QCOMPARE(fileBytes(elsewhere), elsewhereBefore);
            const QByteArray logAfter = fileBytes(first.storeDir() + "/" + logName);
            QVERIFY(logAfter.startsWith(logBefore));
            QVERIFY2(!logAfter.contains("already in use"), logAfter.constData());
        }

        // The first service's run went on untouched and ends once, as a
        // success: one run, one audit entry of its end.
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
        QCOMPARE(lastStatus(client, taskId), QString("running"));
        releaseProgram.dismiss();
        QVERIFY(touch(release));
        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(client, taskId), QString("success"), kRunWaitMs);
        QCOMPARE(fileBytes(trace), QByteArray("started\ndone\n"));
        const QJsonArray runs = runsOf(client, taskId);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().toObject().value("runId").toString(), runId);
        QCOMPARE(runEndEntries(client, taskId), QStringList{"task_run " + runId});
        QVERIFY(first.stop(client));

        // Once the first is gone, the next start makes the lock file anew.
        if (replacement == "none") {
            KestrineClient again;
            QVERIFY2(first.start(&again), first.consoleLog().constData());
            QCOMPARE(fileBytes(lockFile).trimmed().toLongLong(), first.process().processId());
            QCOMPARE(modeOf(lockFile), 0600);
            QVERIFY(first.stop(again));
        }
    }

    // Started as its unit starts it (no configuration file named), on a
    // store in use whose config.ini was removed: the refused service writes
    // no default one, nor anything else; once the store is free, the next
    // start writes it.
    void refusedServiceWritesNoDefaultConfiguration()
    {
        QTemporaryDir data;
        QTemporaryDir firstRuntime;
        QTemporaryDir secondRuntime;
        QVERIFY(data.isValid() && firstRuntime.isValid() && secondRuntime.isValid());
        KestrineProcess first;
        first.useDefaultPathsBelow(data.path());
        first.setRuntimeDir(firstRuntime.path());
        KestrineClient client;
        QVERIFY2(first.start(&client), first.consoleLog().constData());
        const QString store = folderHolding(data.path(), "scheduler.db");
        QVERIFY(!store.isEmpty());
        const QString config = store + "/config.ini";
        QVERIFY(QFile::exists(config));
        QVERIFY(QFile::remove(config));
        const QString logName = "vasko_scheduler_logs.log";
        const QMap<QString, QByteArray> before = snapshot(store, {logName});

        KestrineProcess second;
        second.useDefaultPathsBelow(data.path());
        second.setRuntimeDir(secondRuntime.path());
        QVERIFY(second.launch());
        QVERIFY(second.process().waitForFinished(60000));
        const QByteArray output = second.consoleLog();
        QVERIFY2(second.process().exitCode() == kExitStoreInUse, output.constData());
        QVERIFY2(output.contains("is already in use by another Kestrine service (PID "
                                 + QByteArray::number(first.process().processId()) + ")"),
                 output.constData());
        QCOMPARE(snapshot(store, {logName}), before);
        QVERIFY(!QFile::exists(config));
        QVERIFY(!fileBytes(store + "/" + logName).contains("already in use"));
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
        QVERIFY(first.stop(client));

        KestrineClient again;
        QVERIFY2(second.start(&again), second.consoleLog().constData());
        QVERIFY(QFile::exists(config));
        QVERIFY(second.stop(again));
    }

    // A second service on another store but the same socket (the same
    // session, a store of its own) ends as one on a store in use does: exit
    // code 4, which its unit does not retry, and not a file written, in its
    // own store folder either.
    void secondServiceOnTheSameSocketChangesNothing()
    {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        KestrineProcess first;
        first.setRuntimeDir(runtime.path());
        KestrineClient client;
        QVERIFY2(first.start(&client), first.consoleLog().constData());

        KestrineProcess second;
        second.setRuntimeDir(runtime.path());
        QVERIFY(second.storeDir() != first.storeDir());
        QCOMPARE(second.socketPath(), first.socketPath());
        QVERIFY(second.launch());
        QVERIFY(second.process().waitForFinished(60000));
        const QByteArray output = second.consoleLog();
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.process().exitCode() == kExitStoreInUse, output.constData());
        QVERIFY2(output.contains("The socket " + QFile::encodeName(first.socketPath())
                                 + " is already served by another Kestrine service"),
                 output.constData());
        // Only the configuration the test wrote for it: no store, lock file
        // or log.
        QCOMPARE(QDir(second.storeDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"config.ini"});
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
        QVERIFY(first.stop(client));
    }

    // The store folder open to other users (readable by all, every folder
    // above it passable) and its lock taken by another user: that lock says
    // nothing of a service of ours, so the service starts, names that holder
    // in its log, and the lock file still keeps a second service out.
    void folderLockOfAnotherUserDoesNotCount()
    {
        if (::geteuid() != 0)
            QSKIP("taking the folder's lock as another user needs root");
        KestrineProcess first;
        QCOMPARE(::chmod(QFile::encodeName(first.dir()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(first.storeDir()).constData(), 0755), 0);
        bool taken = false;
        const pid_t holder = lockAsNobody(first.storeDir(), &taken);
        QVERIFY(holder > 0);
        auto reap = qScopeGuard([holder] { killAndReap(holder); });
        QVERIFY(taken);

        KestrineClient client;
        QVERIFY2(first.start(&client), first.consoleLog().constData());
        const QByteArray log = fileBytes(first.storeDir() + "/kestrine.log");
        QVERIFY2(log.contains("is open to other users and its lock is held by PID " + QByteArray::number(holder)
                              + " (uid 65534)"),
                 log.constData());
        const QString refused = refusedSecondService(first);
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
        QVERIFY(first.stop(client));
    }

    void folderOpenToOthersKeepsOurSecondServiceOut_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("readable by its group") << 0750;
        QTest::newRow("open to all") << 0777;
    }

    // The store folder open to other users, its lock held by our own first
    // service, and the lock file deleted (by the user, a clean-up tool, or
    // in an open folder by anybody): the folder's lock is still ours, so a
    // second service is kept out, naming the first, and never writes the
    // same store beside it.
    void folderOpenToOthersKeepsOurSecondServiceOut()
    {
        QFETCH(int, mode);
        KestrineProcess first;
        QCOMPARE(::chmod(QFile::encodeName(first.dir()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(first.storeDir()).constData(), mode_t(mode)), 0);
        KestrineClient client;
        QVERIFY2(first.start(&client), first.consoleLog().constData());
        QVERIFY(QFile::remove(first.databasePath() + ".lock"));
        const QString refused = refusedSecondService(first);
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        // Nor did it leave a lock file that would let the next one in.
        QVERIFY(!QFileInfo::exists(first.databasePath() + ".lock"));
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
        QVERIFY(first.stop(client));
    }

    // A restore puts another file in the store's place; the store stays
    // locked all the same, lock file or not.
    void restoredStoreStaysLocked()
    {
        KestrineProcess first;
        KestrineClient client;
        QVERIFY(first.start(&client));
        QVERIFY(!client.data("task.create", {{"task", taskJson(first.writeScript("noop.sh", "exit 0"))}})
                     .value("taskId").toString().isEmpty());
        const QString backup = first.dir() + "/backup.db";
        QCOMPARE(client.data("database.backup", {{"backupPath", backup}}).value("backupPath").toString(), backup);
        const ino_t inodeBefore = inodeOf(first.databasePath());
        QVERIFY(client.request("database.restore", {{"backupPath", backup}}).value("ok").toBool());
        QVERIFY(inodeOf(first.databasePath()) != inodeBefore); // another file now
        QVERIFY(QFile::remove(first.databasePath() + ".lock"));
        const QString refused = refusedSecondService(first);
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        QCOMPARE(client.data("task.count").value("count").toInt(), 1);
        QVERIFY(first.stop(client));
    }

    // Many services started at once on one socket, each on a data folder
    // of its own or all on one store: exactly one serves, and every other
    // one ends with exit code 4 having written nothing at all (no store
    // folder, configuration, lock file or log, nor a line in the winner's
    // log).
    void servicesStartedAtOnce_data()
    {
        QTest::addColumn<bool>("oneStore");
        QTest::newRow("a data folder each") << false;
        QTest::newRow("one store") << true;
    }

    void servicesStartedAtOnce()
    {
        QFETCH(bool, oneStore);
        constexpr int kServices = 15;
        constexpr int kRounds = 3;
        for (int round = 0; round < kRounds; ++round) {
            QTemporaryDir runtime;
            QTemporaryDir shared;
            QVERIFY(runtime.isValid() && shared.isValid());
            std::vector<std::unique_ptr<KestrineProcess>> services;
            QStringList dataHomes;
            for (int i = 0; i < kServices; ++i) {
                services.push_back(std::make_unique<KestrineProcess>());
                KestrineProcess &service = *services.back();
                // Not made beforehand: a service that makes it wrote something.
                dataHomes << (oneStore ? shared.path() : service.dir() + "/data");
                service.useDefaultPathsBelow(dataHomes.last());
                service.setRuntimeDir(runtime.path());
            }
            for (auto &service : services)
                QVERIFY(service->launch());
            const auto finished = [&services]() {
                int n = 0;
                for (auto &service : services)
                    n += service->process().state() == QProcess::NotRunning ? 1 : 0;
                return n;
            };
            // All but one end; should every one end (none kept the store),
            // the wait ends too, and the check below says so at once rather
            // than after the long second wait a failing QTRY adds.
            QElapsedTimer clock;
            clock.start();
            while (finished() < kServices - 1 && clock.elapsed() < kStartWaitMs)
                QTest::qWait(50);
            QCOMPARE(finished(), kServices - 1);
            int winner = -1;
            for (int i = 0; i < kServices; ++i) {
                KestrineProcess &service = *services[size_t(i)];
                if (service.process().state() != QProcess::NotRunning) {
                    winner = i;
                    continue;
                }
                const QByteArray output = service.consoleLog();
                QCOMPARE(service.process().exitStatus(), QProcess::NormalExit);
                QVERIFY2(service.process().exitCode() == kExitStoreInUse, output.constData());
                if (!oneStore)
                    QVERIFY2(!QFileInfo::exists(dataHomes.at(i)), qPrintable(dataHomes.at(i)));
            }
            QVERIFY(winner >= 0);
            KestrineProcess &served = *services[size_t(winner)];
            KestrineClient client;
            QVERIFY(client.connectTo(served.socketPath()));
            QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
            const QString store = folderHolding(dataHomes.at(winner), "scheduler.db");
            QVERIFY(!store.isEmpty());
            const QStringList written = QDir(store).entryList(QDir::Files | QDir::Hidden | QDir::System);
            QVERIFY2(written.contains("config.ini") && written.contains("scheduler.db.lock"),
                     qPrintable(written.join(", ")));
            const QByteArray log = fileBytes(store + "/vasko_scheduler_logs.log");
            QVERIFY(log.contains("Daemon started successfully"));
            QVERIFY2(!log.contains("already served") && !log.contains("already in use")
                         && !log.contains("Failed to start IPC server"),
                     log.constData());
            QVERIFY(served.stop(client));
        }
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
