// The Kestrine program and the files clients name for it: a run-log export,
// a backup or a restore never reaches the store, the configuration or the
// log under another name, never takes a path cut short by a NUL, never waits
// on a FIFO or writes over a device, a restore never keeps a database of
// another shape, a crowd of clients never starves the store of file
// descriptors, the working copies of killed backups and restores are
// removed by their exact names (and only those), the safety copy a failed
// restore keeps stays until a restore succeeds, and a restore refused for its
// backup never stops a running program.

#include "support/KestrineProcess.h"

#include <QJsonArray>
#include <QLocalServer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const QByteArray kSqliteHeader("SQLite format 3", 16);

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isSqlite(const QString &path)
{
    return fileBytes(path).left(kSqliteHeader.size()) == kSqliteHeader;
}

// The kind of thing a name is, the name itself (links not followed).
mode_t typeAt(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & S_IFMT;
}

ino_t inodeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

bool hardLink(const QString &from, const QString &to)
{
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString errorCode(const QJsonObject &reply)
{
    return reply.value("error").toObject().value("code").toString();
}

QString errorMessage(const QJsonObject &reply)
{
    return reply.value("error").toObject().value("message").toString();
}

// A new SQLite file at path made by the statements.
bool writeSqlite(const QString &path, const QStringList &statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "written");
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        for (const QString &statement : statements)
            ok = ok && q.exec(statement);
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("written");
    return ok && QFileInfo::exists(path);
}

// The soft descriptor limit of a running process, from /proc.
qint64 softDescriptorLimitOf(qint64 pid)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : limits.readAll().split('\n')) {
        if (!line.startsWith("Max open files"))
            continue;
        const QList<QByteArray> fields = line.mid(int(qstrlen("Max open files"))).simplified().split(' ');
        return fields.isEmpty() ? -1 : fields.first().toLongLong();
    }
    return -1;
}

} // namespace

class TestKestrineStoreFiles : public QObject
{
    Q_OBJECT

private:
    static constexpr int kRunWaitMs = 60000;

    KestrineProcess m_service;
    KestrineClient m_client;
    QString m_program;

    static QJsonObject taskJson(const QString &name, const QString &program)
    {
        return QJsonObject{{"name", name},
                           {"programName", "tests"},
                           {"targetProgram", program},
                           {"type", "task_type.test"},
                           {"enabled", true},
                           {"paramsJson", QJsonObject{{"startRecordingOn",
                                                       QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "23:59:59"}}}}}};
    }

    static QString createTask(KestrineClient &client, const QString &name, const QString &program)
    {
        return client.data("task.create", {{"task", taskJson(name, program)}}).value("taskId").toString();
    }

    // The command with path as the one file it names.
    static QJsonObject requestNaming(KestrineClient &client, const QString &command, const QString &path)
    {
        if (command == QLatin1String("taskrun.exportLogs"))
            return client.request(command, {{"runId", "any"}, {"filePath", path}});
        return client.request(command, {{"backupPath", path}});
    }

    // One service serves the tests of one command each; the tests that
    // restart a service or set its limits run their own, and only one may
    // listen on the socket at a time.
    bool sharedServiceRuns()
    {
        if (m_service.isRunning())
            return true;
        if (m_program.isEmpty())
            m_program = m_service.writeScript("noop.sh", "exit 0");
        return m_service.start(&m_client);
    }

    bool stopSharedService()
    {
        if (!m_service.isRunning())
            return true;
        m_client.close();
        m_service.process().terminate();
        return m_service.process().waitForFinished(30000) && m_service.process().exitCode() == 0;
    }

    static QString lastRunStatus(KestrineClient &client, const QString &taskId)
    {
        const QJsonArray runs = client.data("taskrun.list", {{"taskId", taskId}, {"limit", 1}}).value("runs").toArray();
        return runs.isEmpty() ? QString() : runs.first().toObject().value("status").toString();
    }

    QString logPath() const { return QDir(m_service.dir()).filePath("store/kestrine.log"); }

    // Settings of the user's own, which a start never writes back.
    QByteArray userConfig() const
    {
        return QStringLiteral("[Database]\nPath=%1\n[System]\nLogArchivePath=%2\nLogRetentionDays=30\nMaxTasks=40\n")
            .arg(m_service.databasePath(), logPath())
            .toUtf8();
    }

private slots:
    void initTestCase()
    {
        QFile config(m_service.configPath());
        QVERIFY(config.open(QIODevice::WriteOnly));
        QVERIFY(config.write(userConfig()) > 0);
    }

    void cleanupTestCase() { QVERIFY(stopSharedService()); }

    void hardLinkOfTheDatabaseIsRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("export onto it") << "taskrun.exportLogs" << "INVALID_PATH"
                                        << "filePath names one of the service's database files: ";
        QTest::newRow("backup onto it") << "database.backup" << "BACKUP_FAILED"
                                        << "Backup target is the database file itself: ";
        QTest::newRow("restore from it") << "database.restore" << "RESTORE_FAILED"
                                         << "Backup file is the database file itself: ";
    }

    void hardLinkOfTheDatabaseIsRefused()
    {
        QFETCH(QString, command);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QVERIFY(sharedServiceRuns());
        const QString id = createTask(m_client, "kept through a hard link", m_program);
        QVERIFY(!id.isEmpty());
        const int count = m_client.data("task.count").value("count").toInt();
        QTemporaryDir place(QDir(m_service.dir()).filePath("link-XXXXXX"));
        QVERIFY(place.isValid());
        const QString link = place.filePath("same-file.db");
        QVERIFY(hardLink(m_service.databasePath(), link));
        const QByteArray before = fileBytes(m_service.databasePath());

        const QJsonObject reply = requestNaming(m_client, command, link);
        QCOMPARE(errorCode(reply), code);
        QCOMPARE(errorMessage(reply), message + link);

        // Still the one database under both names, and the service goes on
        // with it.
        QVERIFY(isSqlite(m_service.databasePath()));
        QCOMPARE(inodeOf(link), inodeOf(m_service.databasePath()));
        QCOMPARE(fileBytes(m_service.databasePath()), before);
        QCOMPARE(m_client.data("task.count").value("count").toInt(), count);
        QCOMPARE(m_client.data("task.get", {{"taskId", id}}).value("task").toObject().value("id").toString(), id);
        QVERIFY(!createTask(m_client, "written after the refusal", m_program).isEmpty());
        QVERIFY(m_client.data("database.verifyIntegrity").value("valid").toBool());
    }

    void serviceFilesAreRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file"); // "config" or "log"
        QTest::addColumn<QString>("name"); // how the path names it
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        const struct
        {
            const char *label;
            const char *command;
            const char *code;
            const char *message;
        } commands[] = {
            {"export onto", "taskrun.exportLogs", "INVALID_PATH", "filePath names the service's %1: "},
            {"backup onto", "database.backup", "BACKUP_FAILED", "Backup target is the service's %1: "},
            {"restore from", "database.restore", "RESTORE_FAILED", "Backup file is the service's %1: "},
        };
        const QList<QPair<QString, QString>> files{
            {"config", "configuration file"}, {"log", "log file"}, {"lock", "store lock file"}};
        for (const auto &command : commands) {
            for (const auto &file : files) {
                for (const char *name : {"itself", "a symbolic link", "a hard link"}) {
                    QTest::addRow("%s the %s, %s", command.label, qPrintable(file.first), name)
                        << command.command << file.first << name << command.code
                        << QString::fromLatin1(command.message).arg(file.second);
                }
            }
        }
    }

    void serviceFilesAreRefused()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QVERIFY(sharedServiceRuns());
        // The lock file must keep its inode: a new file under its name would
        // let a second service lock that one and open the store beside this.
        const QString original = file == "config" ? m_service.configPath()
                                 : file == "log"  ? logPath()
                                                  : m_service.databasePath() + ".lock";
        QTemporaryDir place(QDir(m_service.dir()).filePath("names-XXXXXX"));
        QVERIFY(place.isValid());
        QString path = original;
        if (name == "a symbolic link") {
            path = place.filePath("linked");
            QVERIFY(QFile::link(original, path));
        } else if (name == "a hard link") {
            path = place.filePath("hard");
            QVERIFY(hardLink(original, path));
        }
        const QByteArray before = fileBytes(original);
        QVERIFY(!before.isEmpty());
        const ino_t inode = inodeOf(original);

        const QJsonObject reply = requestNaming(m_client, command, path);
        QCOMPARE(errorCode(reply), code);
        QCOMPARE(errorMessage(reply), message + path);

        // The same file under the same names. The configuration is as the
        // user wrote it; the log only went on growing.
        QCOMPARE(inodeOf(original), inode);
        QCOMPARE(inodeOf(path), inode);
        if (name == "a symbolic link")
            QCOMPARE(typeAt(path), mode_t(S_IFLNK));
        if (file == "config")
            QCOMPARE(fileBytes(original), userConfig());
        else
            QVERIFY(fileBytes(original).startsWith(before));
        QVERIFY(!isSqlite(original));
        QCOMPARE(m_client.data("daemon.ping").value("status").toString(), QString("ok"));
    }

    void userSettingsSurviveARestart()
    {
        QVERIFY(sharedServiceRuns());
        const QByteArray logBefore = fileBytes(logPath());
        QVERIFY(stopSharedService());
        QVERIFY(sharedServiceRuns());
        QCOMPARE(fileBytes(m_service.configPath()), userConfig());
        QVERIFY(!m_service.consoleLog().contains("Failed to load configuration"));
        QVERIFY(fileBytes(logPath()).startsWith(logBefore));
    }

    void nulInABackupOrRestorePathIsRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("tail"); // after the NUL
        // Cut at the NUL, the backup would be written to "cut-here.db".
        QTest::newRow("backup") << "database.backup" << "x";
        // Cut at the NUL, a sound backup would be restored from a path that
        // does not exist.
        QTest::newRow("restore") << "database.restore" << ".this-file-does-not-exist";
    }

    void nulInABackupOrRestorePathIsRefused()
    {
        QFETCH(QString, command);
        QFETCH(QString, tail);
        QVERIFY(sharedServiceRuns());
        QTemporaryDir place(QDir(m_service.dir()).filePath("nul-XXXXXX"));
        QVERIFY(place.isValid());
        const QString cut = place.filePath("cut-here.db");
        if (command == "database.restore")
            QVERIFY(m_client.data("database.backup", {{"backupPath", cut}}).contains("backupPath"));
        const QByteArray cutBefore = fileBytes(cut);
        const QString kept = createTask(m_client, "not in the backup", m_program);
        QVERIFY(!kept.isEmpty());

        const QString path = cut + QChar(u'\0') + tail;
        const QJsonObject reply = m_client.request(command, {{"backupPath", path}});
        QCOMPARE(errorCode(reply), QString("INVALID_PATH"));
        QCOMPARE(errorMessage(reply), QString("backupPath contains a NUL character"));

        // Nothing was written under the cut name, and the store was not
        // replaced by the backup there.
        QCOMPARE(fileBytes(cut), cutBefore);
        QCOMPARE(QDir(place.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 command == "database.restore" ? QStringList{"cut-here.db"} : QStringList{});
        QCOMPARE(m_client.data("task.get", {{"taskId", kept}}).value("task").toObject().value("id").toString(), kept);
    }

    void namesThatAreNoRegularFileAreRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("thing");
        const QList<QPair<QString, QString>> commands{{"export onto", "taskrun.exportLogs"},
                                                      {"backup onto", "database.backup"},
                                                      {"restore from", "database.restore"}};
        const QStringList things{"FIFO", "link to a FIFO", "Unix socket", "folder", "character device"};
        for (const auto &command : commands) {
            for (const QString &thing : things)
                QTest::addRow("%s a %s", qPrintable(command.first), qPrintable(thing)) << command.second << thing;
        }
    }

    void namesThatAreNoRegularFileAreRefusedAtOnce()
    {
        QFETCH(QString, command);
        QFETCH(QString, thing);
        QVERIFY(sharedServiceRuns());
        QTemporaryDir place(QDir(m_service.dir()).filePath("thing-XXXXXX"));
        QVERIFY(place.isValid());
        const QString path = place.filePath("target");
        const QByteArray name = QFile::encodeName(path);
        std::unique_ptr<QLocalServer> socketOwner;
        if (thing == "FIFO") {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (thing == "link to a FIFO") {
            QCOMPARE(::mkfifo(QFile::encodeName(place.filePath("fifo")).constData(), 0600), 0);
            QVERIFY(QFile::link(place.filePath("fifo"), path));
        } else if (thing == "Unix socket") {
            socketOwner = std::make_unique<QLocalServer>();
            QVERIFY(socketOwner->listen(path));
        } else if (thing == "folder") {
            QVERIFY(QDir().mkpath(path + "/inner"));
        } else if (thing == "character device") {
            if (::geteuid() != 0)
                QSKIP("only root may make a character device node");
            // The null device's numbers: even a wrong write would harm nothing.
            QCOMPARE(::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
        }
        const mode_t type = typeAt(path);
        QVERIFY(type != 0);

        // A service waiting on the FIFO's other end would not answer at all.
        const QJsonObject reply = requestNaming(m_client, command, path);
        QVERIFY2(!reply.isEmpty(), "no reply: the service is waiting on the file");
        QCOMPARE(errorCode(reply), QString("INVALID_PATH"));
        QVERIFY2(errorMessage(reply).contains("not a regular file"), qPrintable(errorMessage(reply)));

        // Left as it was, and the service serves on.
        QCOMPARE(typeAt(path), type);
        if (thing == "folder")
            QVERIFY(QFileInfo(path + "/inner").isDir());
        QCOMPARE(m_client.data("daemon.ping").value("status").toString(), QString("ok"));
        QVERIFY(m_client.data("database.verifyIntegrity").value("valid").toBool());
    }

    // Whatever can be found wrong with a backup without stopping anything is
    // found first: the restore is refused while the running program goes on,
    // and its run ends as a success.
    void refusedRestoreLeavesTheRunningProgram_data()
    {
        QTest::addColumn<QString>("backup"); // what stands under the backup's name
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message"); // "%1" is the path; ending in ": ", the start of it
        QTest::newRow("missing") << "missing" << "RESTORE_FAILED" << "Backup file does not exist: %1";
        QTest::newRow("folder") << "folder" << "INVALID_PATH" << "Backup path is not a regular file: %1";
        QTest::newRow("not SQLite") << "not SQLite" << "RESTORE_FAILED"
                                    << "Failed to run integrity check on backup: ";
        QTest::newRow("SQLite without tasks table")
            << "no tasks table" << "RESTORE_FAILED"
            << "Failed to reopen database after restore: The database is not a task store this version can use: "
               "table tasks is missing";
        QTest::newRow("SQLite with another program's tasks table")
            << "foreign tasks table" << "RESTORE_FAILED"
            << "Failed to reopen database after restore: The database is not a task store this version can use: "
               "column tasks.name is missing";
        QTest::newRow("the store's lock file") << "lock file" << "RESTORE_FAILED"
                                               << "Backup file is the service's store lock file: %1";
    }

    void refusedRestoreLeavesTheRunningProgram()
    {
        QFETCH(QString, backup);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QVERIFY(sharedServiceRuns());
        QTemporaryDir place(QDir(m_service.dir()).filePath("refused-XXXXXX"));
        QVERIFY(place.isValid());
        const QString trace = place.filePath("trace");
        const QString release = place.filePath("release");
        const QString program = m_service.writeReleasedScript(QFileInfo(place.path()).fileName() + ".sh", trace, release);
        auto releaseProgram = qScopeGuard([&release] { QFile f(release); f.open(QIODevice::WriteOnly); });
        const QString taskId = createTask(m_client, "runs through a refused restore", program);
        QVERIFY(!taskId.isEmpty());

        QString path = place.filePath("backup.db");
        if (backup == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (backup == "not SQLite") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(QByteArray(8192, 'x')) > 0);
        } else if (backup == "no tasks table") {
            QVERIFY(writeSqlite(path, {"CREATE TABLE recipes (name TEXT)"}));
        } else if (backup == "foreign tasks table") {
            QVERIFY(writeSqlite(path, {"CREATE TABLE schema_version (version INTEGER PRIMARY KEY, applied_at TEXT NOT NULL)",
                                       "INSERT INTO schema_version VALUES (999, '2030-01-01 00:00:00')",
                                       "CREATE TABLE tasks (id INTEGER PRIMARY KEY, title TEXT, done INTEGER)"}));
        } else if (backup == "lock file") {
            path = m_service.databasePath() + ".lock";
        }
        const QByteArray backupBytes = fileBytes(path);

        const QString runId = m_client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(fileBytes(trace), QByteArray("started\n"), kRunWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(lastRunStatus(m_client, taskId), QString("running"), kRunWaitMs);
        const QByteArray storeBefore = fileBytes(m_service.databasePath());

        const QJsonObject reply = m_client.request("database.restore", {{"backupPath", path}});
        QCOMPARE(errorCode(reply), code);
        if (message.endsWith(": ")) // SQLite's own words follow
            QVERIFY2(errorMessage(reply).startsWith(message), qPrintable(errorMessage(reply)));
        else
            QCOMPARE(errorMessage(reply), message.contains("%1") ? message.arg(path) : message);

        // The program was never asked to end, its run is running, the store
        // and the backup are as they were, and no staging copy is left.
        QCOMPARE(fileBytes(trace), QByteArray("started\n"));
        QCOMPARE(lastRunStatus(m_client, taskId), QString("running"));
        QCOMPARE(fileBytes(m_service.databasePath()), storeBefore);
        QCOMPARE(fileBytes(path), backupBytes);
        QVERIFY(!QFileInfo::exists(m_service.databasePath() + ".restoring"));

        releaseProgram.dismiss();
        QFile f(release);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QTRY_COMPARE_WITH_TIMEOUT(lastRunStatus(m_client, taskId), QString("success"), kRunWaitMs);
        QCOMPARE(fileBytes(trace), QByteArray("started\ndone\n"));
        const QJsonArray runs = m_client.data("taskrun.list", {{"taskId", taskId}, {"limit", 10}}).value("runs").toArray();
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().toObject().value("runId").toString(), runId);
    }

    void backupReplacesARegularFileFromBesideIt()
    {
        QVERIFY(sharedServiceRuns());
        const QString id = createTask(m_client, "in the new backup", m_program);
        QVERIFY(!id.isEmpty());
        QTemporaryDir place(QDir(m_service.dir()).filePath("backups-XXXXXX"));
        const QString target = place.filePath("backup.db");
        const QString oldName = place.filePath("old-backup.db");
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an old backup");
        }
        QVERIFY(hardLink(target, oldName));

        const QJsonObject data = m_client.data("database.backup", {{"backupPath", target}});
        QCOMPARE(data.value("message").toString(), QString("Database backed up successfully"));

        // A new file took the name; the old one was never written into.
        QVERIFY(isSqlite(target));
        QVERIFY(inodeOf(target) != inodeOf(oldName));
        QCOMPARE(fileBytes(oldName), QByteArray("an old backup"));
        QCOMPARE(QDir(place.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList({"backup.db", "old-backup.db"}));
        QFile copy(target);
        QCOMPARE(copy.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

        // And it is a backup that restores.
        QVERIFY(m_client.data("task.delete", {{"taskId", id}}).value("success").toBool());
        QVERIFY(m_client.data("database.restore", {{"backupPath", target}})
                    .value("message").toString().startsWith("Database restored successfully"));
        QCOMPARE(m_client.data("task.get", {{"taskId", id}}).value("task").toObject().value("id").toString(), id);
    }

    // What killed restores leave beside the store goes at the next start
    // and at the next restore, even one that fails; the safety copy a failed
    // restore keeps, names that only look alike, and a folder under one of
    // the names, stay.
    void leftoversOfKilledRestoresAreRemoved()
    {
        QVERIFY(stopSharedService());
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        service.kill();
        const QString db = service.databasePath();
        const QStringList leftovers{db + ".restoring", db + ".restoring-journal"};
        const QStringList nearMisses{db + ".before_restore",    db + ".restoring.1",        db + ".before_restore-journal",
                                     db + ".before_restore.old", QFileInfo(db).path() + "/x" + QFileInfo(db).fileName() + ".restoring",
                                     db + "-restoring"};
        auto plant = [](const QStringList &paths) {
            for (const QString &path : paths) {
                QFile f(path);
                if (!f.open(QIODevice::WriteOnly) || f.write("a full-size copy") <= 0)
                    return false;
            }
            return true;
        };
        QVERIFY(plant(leftovers));
        QVERIFY(plant(nearMisses));

        KestrineClient again;
        QVERIFY(service.start(&again));
        for (const QString &path : leftovers)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        for (const QString &path : nearMisses)
            QCOMPARE(fileBytes(path), QByteArray("a full-size copy"));

        // While it runs: a restore that finds no backup still clears them.
        QVERIFY(plant(leftovers));
        QVERIFY(QDir().mkpath(db + ".before_restore.d/inner"));
        const QJsonObject reply = again.request("database.restore", {{"backupPath", service.dir() + "/no-such.db"}});
        QCOMPARE(errorCode(reply), QString("RESTORE_FAILED"));
        for (const QString &path : leftovers)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        for (const QString &path : nearMisses)
            QCOMPARE(fileBytes(path), QByteArray("a full-size copy"));
        QVERIFY(QFileInfo(db + ".before_restore.d/inner").isDir());
        QVERIFY(again.data("database.verifyIntegrity").value("valid").toBool());
    }

    // The safety copy a restore that failed after its swap began keeps is the
    // previous store: no restart, no second service started on the same store
    // by mistake, and no restore whose backup fails its checks removes or
    // replaces it; a restore from it gives back the store it holds and, as
    // every successful restore, removes it.
    void safetyCopyOfAFailedRestoreStaysUntilARestoreSucceeds()
    {
        QVERIFY(stopSharedService());
        KestrineProcess service;
        KestrineClient client;
        const QString program = service.writeScript("noop.sh", "exit 0");
        QVERIFY(service.start(&client));
        const QString before = createTask(client, "before the failed restore", program);
        QVERIFY(!before.isEmpty());
        const QString safety = service.databasePath() + ".before_restore";

        // A sound SQLite file that is no task store is refused on its staged
        // copy, before the swap: no safety copy is made for it.
        const QString foreign = QDir(service.dir()).filePath("foreign.db");
        QVERIFY(writeSqlite(foreign, {"CREATE TABLE recipes (name TEXT)"}));
        const QJsonObject refusedEarly = client.request("database.restore", {{"backupPath", foreign}});
        QCOMPARE(errorCode(refusedEarly), QString("RESTORE_FAILED"));
        QVERIFY(!QFileInfo::exists(safety));

        // Only a fault of the disk fails a restore once its swap has begun
        // (the store unit tests make one); it puts the previous store back
        // and keeps this copy of it, planted here as it leaves it.
        QVERIFY(service.stop(client));
        QVERIFY(QFile::copy(service.databasePath(), safety));
        QVERIFY(isSqlite(safety));
        const QByteArray safetyBytes = fileBytes(safety);

        // A restart keeps it.
        KestrineClient again;
        QVERIFY(service.start(&again));
        QCOMPARE(fileBytes(safety), safetyBytes);

        // A second service on the same store finds the socket held and ends
        // without touching the store's files, not even a restore's staging.
        const QString staging = service.databasePath() + ".restoring";
        {
            QFile f(staging);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("a killed restore's staging copy") > 0);
        }
        QProcess second;
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(QStringLiteral(KESTRINE_PROGRAM), {"--console", "--note", "--config", service.configPath()});
        QVERIFY(second.waitForFinished(60000));
        const QByteArray secondOutput = second.readAll();
        QVERIFY2(second.exitCode() != 0, secondOutput.constData());
        QVERIFY2(secondOutput.contains("already in use"), secondOutput.constData());
        QCOMPARE(fileBytes(safety), safetyBytes);
        QCOMPARE(fileBytes(staging), QByteArray("a killed restore's staging copy"));
        QCOMPARE(again.data("daemon.ping").value("status").toString(), QString("ok"));

        // A backup that fails its checks replaces nothing.
        const QString unsound = QDir(service.dir()).filePath("unsound.db");
        {
            QFile f(unsound);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(QByteArray(8192, 'x')) > 0);
        }
        const QJsonObject refused = again.request("database.restore", {{"backupPath", unsound}});
        QCOMPARE(errorCode(refused), QString("RESTORE_FAILED"));
        QVERIFY2(errorMessage(refused).startsWith("Failed to run integrity check on backup: "),
                 qPrintable(errorMessage(refused)));
        QCOMPARE(fileBytes(safety), safetyBytes);
        QVERIFY(!QFileInfo::exists(staging));

        // Restored from itself, it is the store again, and gone.
        const QString after = createTask(again, "after the failed restore", program);
        QVERIFY(!after.isEmpty());
        QVERIFY(again.data("task.delete", {{"taskId", before}}).value("success").toBool());
        const QJsonObject restored = again.data("database.restore", {{"backupPath", safety}});
        QVERIFY2(restored.value("message").toString().startsWith("Database restored successfully"),
                 QJsonDocument(restored).toJson().constData());
        QCOMPARE(again.data("task.get", {{"taskId", before}}).value("task").toObject().value("name").toString(),
                 QString("before the failed restore"));
        QCOMPARE(again.request("task.get", {{"taskId", after}}).value("error").toObject().value("code").toString(),
                 QString("TASK_NOT_FOUND"));
        QVERIFY(!QFileInfo::exists(safety));
        QVERIFY(again.data("database.verifyIntegrity").value("valid").toBool());
    }

    // A backup first removes the hidden staging copies
    // (".<name>.kestrine-staging-XXXXXX" and their journals) that killed
    // backups to the same target left, and nothing else beside it: a user's
    // own ".<name>.<six letters>" is theirs.
    void leftoversOfKilledBackupsAreRemoved()
    {
        QVERIFY(sharedServiceRuns());
        QTemporaryDir place(QDir(m_service.dir()).filePath("backups-XXXXXX"));
        const QString target = place.filePath("backup.db");
        const QStringList leftovers{".backup.db.kestrine-staging-AbC123", ".backup.db.kestrine-staging-AbC123-journal",
                                    ".backup.db.kestrine-staging-zz9ZZ0"};
        const QStringList survivors{".backup.db.AbC123",
                                    ".backup.db.abc123-journal",
                                    ".backup.db.kestrine-staging-AbC12",
                                    ".backup.db.kestrine-staging-AbC1234",
                                    "backup.db.kestrine-staging-AbC123",
                                    ".backup.db.kestrine-staging-AbC-23",
                                    ".backup.db.kestrine-staging-AbC123-wal",
                                    ".other.db.kestrine-staging-AbC123",
                                    ".backup.db.kestrine-stagingXAbC123",
                                    ".backup.dbXkestrine-staging-AbC123",
                                    "x.backup.db.kestrine-staging-AbC123"};
        for (const QString &name : leftovers + survivors) {
            QFile f(place.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("a full-size copy") > 0);
        }
        // A folder and a link under staging names are nobody's leftovers.
        QVERIFY(QDir().mkpath(place.filePath(".backup.db.kestrine-staging-Fold3r/inner")));
        QVERIFY(QFile::link(place.filePath(".backup.db.AbC123"), place.filePath(".backup.db.kestrine-staging-L1nk00")));

        QCOMPARE(m_client.data("database.backup", {{"backupPath", target}}).value("backupPath").toString(), target);
        QVERIFY(isSqlite(target));
        for (const QString &name : leftovers)
            QVERIFY2(!QFileInfo::exists(place.filePath(name)), qPrintable(name));
        for (const QString &name : survivors)
            QCOMPARE(fileBytes(place.filePath(name)), QByteArray("a full-size copy"));
        QVERIFY(QFileInfo(place.filePath(".backup.db.kestrine-staging-Fold3r/inner")).isDir());
        QCOMPARE(typeAt(place.filePath(".backup.db.kestrine-staging-L1nk00")), mode_t(S_IFLNK));
    }

    // A backup that fails while it writes its copy (the file system refuses
    // to let the file grow) leaves no staging copy behind.
    void failedBackupLeavesNoStagingCopy()
    {
        QVERIFY(stopSharedService());
        constexpr qint64 kFileSizeLimit = 2 * 1024 * 1024;
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        service.kill();
        {
            // A store larger than the service may now write.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "grow");
            db.setDatabaseName(service.databasePath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.prepare("INSERT INTO audit_logs (action, task_type, created_at, message) VALUES (?, ?, ?, ?)"));
            q.addBindValue("test.padding");
            q.addBindValue("task_type.test");
            q.addBindValue("2020-01-01T00:00:00");
            q.addBindValue(QString(int(2 * kFileSizeLimit), QLatin1Char('p')));
            QVERIFY(q.exec());
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("grow");
        QVERIFY(QFileInfo(service.databasePath()).size() > kFileSizeLimit);

        service.setFileSizeLimit(kFileSizeLimit);
        KestrineClient again;
        QVERIFY(service.start(&again));
        QDir place(service.dir());
        QVERIFY(place.mkpath("backups-to"));
        QVERIFY(place.cd("backups-to"));
        const QJsonObject reply = again.request("database.backup", {{"backupPath", place.filePath("backup.db")}});
        QCOMPARE(errorCode(reply), QString("BACKUP_FAILED"));
        QVERIFY2(errorMessage(reply).startsWith("Failed to copy database file: "), qPrintable(errorMessage(reply)));
        QCOMPARE(place.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(again.data("daemon.ping").value("status").toString(), QString("ok"));
    }

    // While a backup of a large store copies it, a ping on another
    // connection is answered before the backup's own reply.
    void pingIsAnsweredDuringABackup()
    {
        QVERIFY(stopSharedService());
        constexpr int kRows = 96;
        constexpr int kRowBytes = 1024 * 1024;
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        service.kill();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "large");
            db.setDatabaseName(service.databasePath());
            QVERIFY(db.open());
            QVERIFY(db.transaction());
            QSqlQuery q(db);
            QVERIFY(q.prepare("INSERT INTO audit_logs (action, task_type, created_at, message) VALUES (?, ?, ?, ?)"));
            for (int i = 0; i < kRows; ++i) {
                q.addBindValue("test.padding");
                q.addBindValue("task_type.test");
                q.addBindValue("2020-01-01T00:00:00");
                q.addBindValue(QString(kRowBytes, QLatin1Char('a' + i % 26)));
                QVERIFY(q.exec());
            }
            q.finish();
            QVERIFY(db.commit());
            db.close();
        }
        QSqlDatabase::removeDatabase("large");

        KestrineClient again;
        KestrineClient pinger;
        QVERIFY(service.start(&again));
        QVERIFY(pinger.connectTo(service.socketPath()));
        QDir place(service.dir());
        QVERIFY(place.mkpath("backups-to"));
        QVERIFY(place.cd("backups-to"));
        const QString target = place.filePath("backup.db");
        const QJsonObject req{{"id", "backup"}, {"cmd", "database.backup"}, {"payload", QJsonObject{{"backupPath", target}}}};
        again.sendRaw(QJsonDocument(req).toJson(QJsonDocument::Compact) + '\n');
        // The copy is under way once its staging file is there.
        QElapsedTimer clock;
        clock.start();
        while (place.entryList({".backup.db.*"}, QDir::Files | QDir::Hidden).isEmpty() && clock.elapsed() < 60000) {
            QVERIFY(!again.socket().canReadLine());
            again.socket().waitForReadyRead(1);
        }
        QVERIFY(!place.entryList({".backup.db.*"}, QDir::Files | QDir::Hidden).isEmpty());

        QCOMPARE(pinger.request("daemon.ping").value("data").toObject().value("status").toString(), QString("ok"));
        again.socket().waitForReadyRead(0);
        QVERIFY2(!again.socket().canReadLine(), "the ping was answered only after the backup");

        const QJsonObject reply = again.readReply();
        QVERIFY2(reply.value("ok").toBool(), QJsonDocument(reply).toJson().constData());
        QVERIFY(isSqlite(target));
        QCOMPARE(QFileInfo(target).size(), QFileInfo(service.databasePath()).size());
        QCOMPARE(place.entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"backup.db"});
    }

    void foreignDatabaseIsNotRestored_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("reason");
        // A sound SQLite file of another program: a "tasks" table of its own
        // shape, a version far ahead, none of the other tables.
        QTest::newRow("another program's tasks")
            << QStringList{"CREATE TABLE schema_version (version INTEGER PRIMARY KEY, applied_at TEXT NOT NULL)",
                           "INSERT INTO schema_version VALUES (999, '2030-01-01 00:00:00')",
                           "CREATE TABLE tasks (id INTEGER PRIMARY KEY, title TEXT, done INTEGER)",
                           "INSERT INTO tasks (title, done) VALUES ('water the plants', 0)"}
            << "column tasks.name is missing";
        QTest::newRow("another program's tables") << QStringList{"CREATE TABLE recipes (name TEXT)"}
                                                  << "table tasks is missing";
        QTest::newRow("empty SQLite file, 0 bytes") << QStringList{} << "table tasks is missing";
        QTest::newRow("empty SQLite file with a header")
            << QStringList{"CREATE TABLE gone (x INTEGER)", "DROP TABLE gone"} << "table tasks is missing";
    }

    void foreignDatabaseIsNotRestored()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, reason);
        QVERIFY(stopSharedService());
        KestrineProcess service;
        KestrineClient client;
        const QString program = service.writeScript("noop.sh", "exit 0");
        QVERIFY(service.start(&client));
        const QString kept = createTask(client, "kept", program);
        QVERIFY(!kept.isEmpty());

        const QString foreign = QDir(service.dir()).filePath("foreign.db");
        QVERIFY(writeSqlite(foreign, statements));
        const QByteArray foreignBytes = fileBytes(foreign);
        const QByteArray storeBefore = fileBytes(service.databasePath());

        const QJsonObject reply = client.request("database.restore", {{"backupPath", foreign}});
        QCOMPARE(errorCode(reply), QString("RESTORE_FAILED"));
        QCOMPARE(errorMessage(reply), QString("Failed to reopen database after restore: The database is not a task "
                                              "store this version can use: ")
                                          + reason);
        QCOMPARE(fileBytes(service.databasePath()), storeBefore);

        // The old store is back and takes changes.
        QCOMPARE(client.data("task.get", {{"taskId", kept}}).value("task").toObject().value("name").toString(),
                 QString("kept"));
        const QString added = createTask(client, "added after the refusal", program);
        QVERIFY(!added.isEmpty());
        QCOMPARE(client.data("task.count").value("count").toInt(), 2);
        QCOMPARE(fileBytes(foreign), foreignBytes);

        // And it is what the next start opens.
        client.close();
        service.kill();
        KestrineClient again;
        QVERIFY(service.start(&again));
        QCOMPARE(again.data("task.count").value("count").toInt(), 2);
        QCOMPARE(again.data("task.get", {{"taskId", added}}).value("task").toObject().value("id").toString(), added);
        QVERIFY(!service.consoleLog().contains("Failed to migrate schema"));
    }

    void crowdOfClientsLeavesTheStoreItsDescriptors_data()
    {
        QTest::addColumn<int>("softLimit");
        QTest::addColumn<int>("hardLimit");
        QTest::addColumn<bool>("everyoneServed");
        // The usual soft limit under a higher hard one: raised at start.
        QTest::newRow("soft limit below the hard one") << 1024 << 4096 << true;
        // No higher limit to be had: the newest clients are let go instead.
        QTest::newRow("at the hard limit") << 1024 << 1024 << false;
    }

    void crowdOfClientsLeavesTheStoreItsDescriptors()
    {
        QFETCH(int, softLimit);
        QFETCH(int, hardLimit);
        QFETCH(bool, everyoneServed);
        QVERIFY(stopSharedService());
        constexpr int kCrowd = 1100;
        // The crowd's own ends live in this process.
        constexpr rlim_t kOwnDescriptorsNeeded = kCrowd + 256;
        struct rlimit own;
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &own), 0);
        if (own.rlim_max < kOwnDescriptorsNeeded || own.rlim_max < rlim_t(hardLimit))
            QSKIP("the hard descriptor limit of the tests is too low for the crowd");
        own.rlim_cur = own.rlim_max;
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &own), 0);

        KestrineProcess service;
        service.setDescriptorLimits(softLimit, hardLimit);
        KestrineClient client;
        const QString program = service.writeScript("noop.sh", "exit 0");
        QVERIFY(service.start(&client));
        QCOMPARE(softDescriptorLimitOf(service.process().processId()), qint64(hardLimit));
        const QString taskId = createTask(client, "run among the crowd", program);
        QVERIFY(!taskId.isEmpty());

        std::vector<std::unique_ptr<KestrineClient>> crowd;
        for (int i = 0; i < kCrowd; ++i) {
            crowd.push_back(std::make_unique<KestrineClient>());
            QVERIFY(crowd.back()->connectTo(service.socketPath()));
        }
        const QByteArray shed = "Out of file descriptors";
        if (everyoneServed) {
            // Connections are taken in turn: the last one served means all were.
            QCOMPARE(crowd.back()->data("daemon.ping").value("status").toString(), QString("ok"));
            QVERIFY(!service.consoleLog().contains(shed));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(service.consoleLog().contains(shed), 60000);
        }

        // The crowd stays; the store, the runs and the backups still work.
        QVERIFY(!createTask(client, "created among the crowd", program).isEmpty());
        const QJsonObject trigger = client.request("task.trigger", {{"taskId", taskId}});
        QVERIFY2(trigger.value("ok").toBool(), QJsonDocument(trigger).toJson().constData());
        QVERIFY(!trigger.value("data").toObject().value("runId").toString().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(lastRunStatus(client, taskId), QString("success"), kRunWaitMs);
        const QString backup = QDir(service.dir()).filePath("among-the-crowd.db");
        const QJsonObject backedUp = client.request("database.backup", {{"backupPath", backup}});
        QVERIFY2(backedUp.value("ok").toBool(), QJsonDocument(backedUp).toJson().constData());
        QVERIFY(isSqlite(backup));
        QVERIFY(!service.consoleLog().contains("Too many open files"));
        QVERIFY(service.isRunning());
    }
};

QTEST_GUILESS_MAIN(TestKestrineStoreFiles)
#include "tst_kestrine_store_files.moc"
