/*
 * Drives the folder monitor, the program monitor and the process list by polling, against
 * temporary folders and copies of a helper program. Both monitors are handed task ids with what to
 * watch, and a call to check() reports what changed since the call before, so a check uses up the
 * news it returns. The program monitor reads no processes itself here: the test passes it a fresh
 * MCsProcessList::snapshot(). The order add, check, change, check therefore matters in these
 * tests. The last test leaves the monitors aside and ends a process through the process list.
 */
#include "platform/system/MCsProcessList.h"
#include "scheduler/service/MCsFolderMonitor.h"
#include "scheduler/service/MCsProgramMonitor.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Scheduler::MCsFolderMonitor;
using Scheduler::MCsProgramMonitor;

// The folder and program monitors and the process list under them, with real
// files and real helper processes.
class TestEngineMonitors : public QObject
{
    Q_OBJECT

private:
    // A failed QVERIFY returns from this helper only: the failure is recorded, but the calling
    // test runs on. The QFile destructor closes the file, so its content is written out before the
    // caller's next check.
    static void touch(const QString &path)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    // A helper copy under a name longer than the kernel's 15-character comm.
    QString longNamedHelper(const QTemporaryDir &dir)
    {
        // 31 characters long; cut to 15 it would read "Kestrine_Watche", so a match on the short
        // name could not tell it from other programs with that beginning.
        const QString path = dir.filePath(QStringLiteral("Kestrine_Watched_Program_Helper"));
        // QFile::copy does not overwrite, so a second call for the same directory reuses the copy.
        if (!QFile::exists(path))
            QFile::copy(QStringLiteral(ENGINE_HELPER), path);
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }

    // Checks until something changes (the new process may take a moment to
    // show up); a check has side effects, so it cannot sit inside QTRY_*.
    static QList<MCsProgramMonitor::Change> firstChanges(MCsProgramMonitor &monitor)
    {
        QList<MCsProgramMonitor::Change> changes;
        QDeadlineTimer deadline(10000);
        while (changes.isEmpty() && !deadline.hasExpired()) {
            // A new snapshot for each round; an old one could not show a process that started
            // since. After 10 seconds without a change the list is returned empty, and the
            // caller's comparison fails.
            changes = monitor.check(MCsProcessList::snapshot());
            if (changes.isEmpty())
                QTest::qWait(50);
        }
        return changes;
    }

    // The pid picks the entry, and both its full path and its file name must then fit. A pid that
    // is not listed gives false, so the caller can retry.
    static bool listed(qint64 pid, const QString &path)
    {
        const QList<MCsProcessInfo> list = MCsProcessList::snapshot();
        for (const MCsProcessInfo &p : list) {
            if (p.pid == pid)
                return p.imagePath == path && p.fileName == QFileInfo(path).fileName();
        }
        return false;
    }

private slots:
    void folderMonitorFiresOncePerNewFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        touch(dir.filePath("old.wav"));
        MCsFolderMonitor monitor;
        monitor.add("task-a", dir.path(), {".wav"});
        QVERIFY(monitor.check().isEmpty()); // files present at the start never fire

        // Of these three only Take1.WAV counts: the ending is compared without regard to case and
        // must close the name, which rules out take1.wav.tmp.
        touch(dir.filePath("Take1.WAV"));
        touch(dir.filePath("take1.wav.tmp"));
        touch(dir.filePath("notes.txt"));
        QList<MCsFolderMonitor::Hit> hits = monitor.check();
        QCOMPARE(hits.size(), 1);
        QCOMPARE(hits.first().taskId, QString("task-a"));
        QCOMPARE(hits.first().newFiles, 1);
        QVERIFY(monitor.check().isEmpty()); // seen once, never again

        touch(dir.filePath("b.wav"));
        touch(dir.filePath("c.wav"));
        hits = monitor.check();
        QCOMPARE(hits.size(), 1);
        QCOMPARE(hits.first().newFiles, 2); // two files, one trigger
    }

    void folderEndings_data()
    {
        QTest::addColumn<QStringList>("endings");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("fires");
        QTest::newRow("dot ending, other case") << QStringList{".mp3"} << "a.MP3" << true;
        QTest::newRow("bare ending") << QStringList{"mp3"} << "a.mp3" << true;
        QTest::newRow("bare ending matches any tail") << QStringList{"mp3"} << "clipmp3" << true;
        QTest::newRow("second ending") << QStringList{".mp4", ".mkv"} << "v.MKV" << true;
        QTest::newRow("other ending") << QStringList{".wav"} << "a.wav.tmp" << false;
        // The ending fits, but a name that starts with a dot is passed over.
        QTest::newRow("hidden file") << QStringList{".wav"} << ".hidden.wav" << false;
    }

    void folderEndings()
    {
        QFETCH(QStringList, endings);
        QFETCH(QString, file);
        QFETCH(bool, fires);
        QTemporaryDir dir;
        MCsFolderMonitor monitor;
        monitor.add("t", dir.path(), endings);
        // No check comes between add and this file. The rows that fire thus need add itself to
        // record what the folder holds; if the first check did that, the file would count as old.
        touch(dir.filePath(file));
        QCOMPARE(monitor.check().size(), fires ? 1 : 0);
    }

    void folderCreatedLaterAndTasksKeptApart()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("later");
        MCsFolderMonitor monitor;
        // The folder does not exist yet, which add accepts. Nothing is recorded as present, so
        // a.wav counts as new even though it appears together with its folder.
        monitor.add("t1", folder, {".wav"});
        monitor.add("t2", dir.path(), {".wav"});
        QVERIFY(monitor.check().isEmpty());
        QVERIFY(QDir().mkpath(folder));
        touch(folder + "/a.wav");
        const QList<MCsFolderMonitor::Hit> hits = monitor.check();
        // Only t1 fires: t2 watches the parent folder, and files in subfolders are not its
        // concern.
        QCOMPARE(hits.size(), 1);
        QCOMPARE(hits.first().taskId, QString("t1"));

        QString removed;
        QVERIFY(monitor.remove("t1", &removed));
        QCOMPARE(removed, folder);
        QVERIFY(!monitor.contains("t1"));
        QVERIFY(!monitor.isEmpty());
        QVERIFY(monitor.remove("t2"));
        QVERIFY(monitor.isEmpty());
    }

    void processListSeesFullImagePath()
    {
        QTemporaryDir dir;
        const QString path = longNamedHelper(dir);
        QProcess helper;
        helper.start(path, {"--sleep-ms", "20000"});
        QVERIFY(helper.waitForStarted());
        QTRY_VERIFY(listed(helper.processId(), path));
        QVERIFY(MCsProcessList::sameFileName("kestrine_watched_program_HELPER", QFileInfo(path).fileName()));
        // On a case-sensitive file system the upper-case path names no file, so the match has to
        // come from comparing the text without regard to case.
        QVERIFY(MCsProcessList::samePath(path.toUpper(), path));
        helper.kill();
        helper.waitForFinished();
    }

    void programMonitorFiresOncePerStartForEveryTask()
    {
        QTemporaryDir dir;
        const QString path = longNamedHelper(dir);
        const QString name = QFileInfo(path).fileName();
        MCsProgramMonitor monitor;
        monitor.add("a-name", name.toUpper()); // bare name, other letter case
        monitor.add("b-path", path);           // full path, as the task validation asks
        monitor.add("c-same-name", name);      // a second task watching the same program
        // Differs from the helper only after its 31st character, so a match by beginning or by
        // shortened name would wrongly fire this task.
        monitor.add("d-other", dir.filePath("Kestrine_Watched_Program_Helper_Not"));
        QVERIFY(monitor.check(MCsProcessList::snapshot()).isEmpty());

        // Declared after dir and so destroyed before it: if a check returns early, the QProcess
        // destructor kills the helper before its directory is removed.
        QProcess helper;
        helper.start(path, {"--sleep-ms", "20000"});
        QVERIFY(helper.waitForStarted());
        QList<MCsProgramMonitor::Change> changes = firstChanges(monitor);
        QStringList fired;
        for (const auto &c : changes) {
            QVERIFY(c.started);
            fired << c.taskId;
        }
        // The comparison includes the order. The ids were added alphabetically, so insertion order
        // and sorted order look the same here.
        QCOMPARE(fired, (QStringList{"a-name", "b-path", "c-same-name"}));
        QVERIFY(monitor.check(MCsProcessList::snapshot()).isEmpty()); // still running: no second fire

        helper.kill();
        // The ended child has to be collected first, as the single check below does not retry.
        QVERIFY(helper.waitForFinished());
        changes = monitor.check(MCsProcessList::snapshot());
        QCOMPARE(changes.size(), 3);
        QVERIFY(!changes.first().started);

        // Removing and adding a task again forgets that its program was seen.
        helper.start(path, {"--sleep-ms", "20000"});
        QVERIFY(helper.waitForStarted());
        QCOMPARE(firstChanges(monitor).size(), 3);
        monitor.remove("a-name");
        monitor.add("a-name", name);
        // Unlike a folder, a program already running at add counts as news at the next check. The
        // other two tasks keep their state, hence 1 change and not 3.
        changes = monitor.check(MCsProcessList::snapshot());
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().taskId, QString("a-name"));
        helper.kill();
        helper.waitForFinished();
    }

    void programPathThroughALinkMatches()
    {
        // Running programs are listed by their real file; a watched path that
        // is a link to it (as many of /usr/bin are) must still match.
        QTemporaryDir dir;
        const QString path = longNamedHelper(dir);
        const QString link = dir.filePath("linked-helper");
        QVERIFY(QFile::link(path, link));
        MCsProgramMonitor monitor;
        monitor.add("by-link", link);
        QVERIFY(monitor.check(MCsProcessList::snapshot()).isEmpty());

        QProcess helper;
        // Started by its real path, so the link's name appears nowhere in the process list.
        helper.start(path, {"--sleep-ms", "20000"});
        QVERIFY(helper.waitForStarted());
        const QList<MCsProgramMonitor::Change> changes = firstChanges(monitor);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().taskId, QString("by-link"));
        // The change carries the path as it was given to add, not the file it resolves to.
        QCOMPARE(changes.first().program, link);
        QVERIFY(changes.first().started);
        helper.kill();
        helper.waitForFinished();
    }

    void endProcess_data()
    {
        QTest::addColumn<bool>("ignoreTerm");
        QTest::addColumn<int>("termWaitMs"); // generous where the program is meant to end in it
        QTest::addColumn<int>("expected");
        QTest::newRow("ends on SIGTERM") << false << 10000 << int(MCsProcessList::EndResult::EndedOnTerm);
        // The wait is short because this row has to sit it out in full before the kill.
        QTest::newRow("needs SIGKILL") << true << 500 << int(MCsProcessList::EndResult::EndedOnKill);
    }

    void endProcess()
    {
        QFETCH(bool, ignoreTerm);
        QFETCH(int, termWaitMs);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString ready = dir.filePath("ready");
        QStringList args{"--sleep-ms", "30000", "--record", ready};
        if (ignoreTerm)
            args << "--ignore-term";
        QProcess helper;
        helper.start(QStringLiteral(ENGINE_HELPER), args);
        QVERIFY(helper.waitForStarted());
        // A SIGTERM sent earlier would meet the default handling and end the helper, and the
        // SIGKILL row would then see EndedOnTerm.
        QTRY_VERIFY(QFile::exists(ready)); // its signal disposition is set
        QVERIFY(MCsProcessList::isAlive(helper.processId()));
        QString error;
        const auto result = MCsProcessList::end(helper.processId(), termWaitMs, 10000, &error);
        QCOMPARE(int(result), expected);
        // Confirms through QProcess, apart from the result of end, that the helper is gone.
        QVERIFY(helper.waitForFinished(10000));
    }
};

QTEST_GUILESS_MAIN(TestEngineMonitors)
#include "tst_engine_monitors.moc"
