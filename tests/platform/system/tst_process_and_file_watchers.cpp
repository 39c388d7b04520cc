// The two watchers a detached program needs: the end of a process that is not
// our child (started detached, it outlives its starter), and the moment a
// handed-over file has been read by another program. Real processes, real files.
#include "platform/system/MCsFileReadWatcher.h"
#include "platform/system/MCsProcessEndWatcher.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {
constexpr int kWaitMs = 30000;

qint64 startDetached(const QString &program, const QStringList &arguments)
{
    QProcess starter;
    starter.setProgram(program);
    starter.setArguments(arguments);
    qint64 pid = 0;
    return starter.startDetached(&pid) ? pid : 0;
}
} // namespace

class TestProcessAndFileWatchers : public QObject
{
    Q_OBJECT
private slots:
    void endOfADetachedProcess()
    {
        const qint64 pid = startDetached(QStringLiteral("sleep"), {QStringLiteral("600")});
        QVERIFY(pid > 0);
        const auto cleanup = qScopeGuard([pid] { ::kill(pid_t(pid), SIGKILL); });
        MCsProcessEndWatcher watcher;
        QSignalSpy ended(&watcher, &MCsProcessEndWatcher::ended);
        QString error;
        QVERIFY2(watcher.watch(pid, &error), qPrintable(error));
        QVERIFY(watcher.isWatching());
        QCOMPARE(watcher.pid(), pid);
        QCoreApplication::processEvents();
        QCOMPARE(ended.size(), 0);
        QCOMPARE(::kill(pid_t(pid), SIGTERM), 0);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, kWaitMs);
        QVERIFY(!watcher.isWatching());
    }

    void nothingToWatch()
    {
        MCsProcessEndWatcher watcher;
        QString error;
        QVERIFY(!watcher.watch(QCoreApplication::applicationPid(), &error)); // never ourselves
        QVERIFY(!error.isEmpty());
        // A process that has ended and is gone.
        QProcess done;
        done.start(QStringLiteral("true"), {});
        QVERIFY(done.waitForFinished(kWaitMs));
        const qint64 gone = done.processId() > 0 ? done.processId() : 0;
        if (gone > 0) {
            // On a busy machine the number may already belong to a new
            // process; watching that one is right, so only a number that is
            // still free afterwards proves the refusal.
            const bool watched = watcher.watch(gone, &error);
            const bool reused = ::kill(pid_t(gone), 0) == 0 || errno == EPERM;
            QVERIFY2(!watched || reused, qPrintable(QString::number(gone)));
            if (watched)
                watcher.stop();
        }
        QVERIFY(!watcher.isWatching());
    }

    // Only another program's reading counts, not the writer's own writes
    // nor looking at the file.
    void aFileReadByAnotherProgram()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("handover.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{}");
        file.close();
        MCsFileReadWatcher watcher;
        QSignalSpy read(&watcher, &MCsFileReadWatcher::read);
        QString error;
        QVERIFY2(watcher.watch(path, &error), qPrintable(error));
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(file.open(QIODevice::Append));
        file.write(" ");
        file.close();
        QCoreApplication::processEvents();
        QCOMPARE(read.size(), 0);
        QProcess reader;
        reader.setStandardOutputFile(QProcess::nullDevice());
        reader.start(QStringLiteral("cat"), {path});
        QVERIFY(reader.waitForFinished(kWaitMs));
        QCOMPARE(reader.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(read.size(), 1, kWaitMs);
        QVERIFY(!watcher.isWatching());
        QVERIFY(!watcher.watch(dir.filePath(QStringLiteral("missing.json")), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProcessAndFileWatchers)
#include "tst_process_and_file_watchers.moc"
