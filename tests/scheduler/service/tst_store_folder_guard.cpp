// An open store whose folder is moved aside, deleted, or replaced by another
// store's folder: once the folder is guarded, nothing the store does by
// path (a write's journal, the look for another's hot journal, a backup or
// restore, a log line) reaches what stands at the path then. A write under
// way when the folder went ends whole in the folder that went; what the
// store acknowledged stays there, sound.
#include "support/StoreTestSupport.h"

#include "scheduler/common/Logger.h"
#include "scheduler/service/MCsDatabaseManager.h"
#include "scheduler/service/MCsStoreFolderGuard.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <QSqlDatabase>

#include <cstdio>
#include <unistd.h>

using namespace Scheduler;
using namespace StoreTest;

namespace {

// Every file in the folder with its bytes.
QMap<QString, QByteArray> contents(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        files.insert(name, fileBytes(dir.filePath(name)));
    return files;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Whether this process holds the file open (as the check of a backup's
// copy does while it reads it).
bool heldOpen(const QString &path)
{
    const QString target = QFileInfo(path).absoluteFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target)
            return true;
    }
    return false;
}

// The staging copies of a backup to target, beside it.
QStringList stagingCopies(const QString &target)
{
    const QFileInfo info(target);
    return QDir(info.absolutePath())
        .entryList({"." + info.fileName() + ".kestrine-staging-*"}, QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

class TestStoreFolderGuard : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        MCsStoreFolderGuard::disarm();
        Logger::instance().setLogFilePath(QString());
    }

    void nothingReachesWhatStandsAtThePath_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("anotherStoreThere");
        QTest::newRow("moved aside, another store at the path") << false << true;
        QTest::newRow("moved aside, nothing at the path") << false << false;
        QTest::newRow("deleted, another store at the path") << true << true;
        QTest::newRow("deleted") << true << false;
    }

    void nothingReachesWhatStandsAtThePath()
    {
        QFETCH(bool, deleted);
        QFETCH(bool, anotherStoreThere);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString store = tmp.filePath("store");
        const QString aside = tmp.filePath("store.aside");
        QVERIFY(QDir().mkpath(store));
        QString error;
        QVERIFY2(MCsStoreFolderGuard::arm(store, &error), qPrintable(error));
        Logger::instance().setLogFilePath(store + "/kestrine.log", MCsStoreFolderGuard::heldFolder(store));
        QVERIFY(MCsStoreFolderGuard::inPlace());

        QMap<QString, QByteArray> theirs;
        {
            MCsDatabaseManager db(store + "/scheduler.db");
            QVERIFY(db.initialize());
            QVERIFY(!db.createGroup(sampleGroup("before")).isEmpty());
            const QString backup = tmp.filePath("backup.db");
            QVERIFY(db.backupDatabase(backup, &error));

            // A write under way when the folder goes: its journal is made.
            QVERIFY(db.beginTransaction());
            QVERIFY(!db.createGroup(sampleGroup("in flight")).isEmpty());
            if (deleted)
                QVERIFY(QDir(store).removeRecursively());
            else
                QCOMPARE(std::rename(QFile::encodeName(store).constData(), QFile::encodeName(aside).constData()), 0);
            if (anotherStoreThere) {
                // Another service's store, in the middle of its own write.
                QVERIFY(QDir().mkpath(store));
                writeFile(store + "/scheduler.db", "their store");
                writeFile(store + "/scheduler.db-journal", "their journal, hot");
                writeFile(store + "/kestrine.log", "their log\n");
                theirs = contents(store);
            }
            const bool committed = db.commitTransaction();
            if (!deleted)
                QVERIFY(committed); // ended whole, in the folder that went
            QVERIFY(!MCsStoreFolderGuard::inPlace());
            QVERIFY(MCsStoreFolderGuard::lostReason().size() > 0);

            // Nothing more reaches a file by path.
            QVERIFY(db.createGroup(sampleGroup("after")).isEmpty());
            QVERIFY(db.getGroup("ungrouped").id.isEmpty());
            QVERIFY(!db.restoreDatabase(backup, &error));
            QVERIFY2(error.contains("no longer stands at its path"), qPrintable(error));
            QVERIFY(!db.backupDatabase(tmp.filePath("later.db"), &error));
            QVERIFY(!QFileInfo::exists(tmp.filePath("later.db")));
            Logger::instance().error("test", "a line once the folder has gone");
        }
        if (anotherStoreThere)
            QCOMPARE(contents(store), theirs);
        else
            QVERIFY(!QFileInfo::exists(store));
        if (deleted)
            return;

        // The store that went: sound, with what it acknowledged, and the
        // log line beside it.
        MCsStoreFolderGuard::disarm();
        QVERIFY(!QFileInfo::exists(aside + "/scheduler.db-journal"));
        Inspector inspector(aside + "/scheduler.db");
        QVERIFY(inspector.isOpen());
        QCOMPARE(inspector.texts("PRAGMA integrity_check"), QStringList{"ok"});
        QStringList names = inspector.texts("SELECT name FROM task_groups");
        names.sort();
        QCOMPARE(names, QStringList({"Ungrouped", "before", "in flight"}));
        QVERIFY(fileBytes(aside + "/kestrine.log").contains("a line once the folder has gone"));
    }

    // The store folder goes once the backup's copy is made and while its
    // check reads it: the backup fails (the folder is no longer the
    // store's), and its full-size copy beside the target goes with it.
    void backupEndingOnALostFolderLeavesNoCopy()
    {
        // The check must still be reading the copy at one of the moments the
        // backup hands the thread back; a machine fast enough to finish it
        // in between gets another try.
        constexpr int kAttempts = 5;
        bool lostDuringCheck = false;
        for (int attempt = 0; attempt < kAttempts && !lostDuringCheck; ++attempt) {
            QTemporaryDir tmp;
            QVERIFY(tmp.isValid());
            const QString store = tmp.filePath("store");
            QVERIFY(QDir().mkpath(store));
            QString error;
            QVERIFY2(MCsStoreFolderGuard::arm(store, &error), qPrintable(error));
            MCsDatabaseManager db(store + "/scheduler.db");
            QVERIFY(db.initialize());
            {
                // Some 8 MB, so the check of the copy takes a while.
                Inspector fill(store + "/scheduler.db");
                QVERIFY(fill.isOpen());
                fill.column("INSERT INTO audit_logs (action, task_type, operator, created_at, result, message) "
                            "SELECT 'fill', 't', 'system', '2025-01-01T00:00:00', 1, hex(randomblob(2000)) "
                            "FROM (WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 2000) "
                            "SELECT n FROM c)");
            }
            const QString target = tmp.filePath("backups/backup.db");
            QVERIFY(QDir().mkpath(tmp.filePath("backups")));
            const auto yield = [&]() {
                if (lostDuringCheck || !QSqlDatabase::contains(QStringLiteral("backup_verify")))
                    return;
                const QStringList copies = stagingCopies(target);
                if (copies.size() != 1 || !heldOpen(tmp.filePath("backups/" + copies.first())))
                    return;
                QCOMPARE(std::rename(QFile::encodeName(store).constData(),
                                     QFile::encodeName(store + ".aside").constData()),
                         0);
                lostDuringCheck = true;
            };
            const bool backedUp = db.backupDatabase(target, &error, yield);
            if (lostDuringCheck) {
                QVERIFY(!backedUp);
                QVERIFY2(error.contains("no longer stands at its path"), qPrintable(error));
            }
            QCOMPARE(stagingCopies(target), QStringList());
            MCsStoreFolderGuard::disarm();
        }
        if (!lostDuringCheck)
            QSKIP("the copy's check never outlasted a hand-back of the thread");
    }
};

QTEST_GUILESS_MAIN(TestStoreFolderGuard)
#include "tst_store_folder_guard.moc"
