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

#include <cstdio>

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
};

QTEST_GUILESS_MAIN(TestStoreFolderGuard)
#include "tst_store_folder_guard.moc"
