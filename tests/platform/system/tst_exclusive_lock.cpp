// The lock file one process at a time holds: a second taker (another object
// or another process) changes nothing, the lock goes with its holder however
// the holder ends (a program it started keeps nothing), and names that are
// no private regular file are refused. Real files, real processes.
#include "platform/system/MCsExclusiveLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int kWaitMs = 30000;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

struct timespec mtimeOf(const QString &path)
{
    struct stat info = {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mtim;
}

bool sameTime(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A child process that takes the lock on path (a lock file, or a folder), tells through its pipe
// whether it got it, and then waits to be killed; 0 when it cannot start.
pid_t holderProcess(const QString &path, bool *taken, bool folder = false)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        MCsExclusiveLock lock;
        const MCsExclusiveLock::Result result = folder ? lock.takeFolder(path) : lock.take(path);
        const char answer = result == MCsExclusiveLock::Result::Taken ? 'y' : 'n';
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

// The user id a process dropped to holds no rights in the test's folders
// beyond what their modes give everybody.
constexpr uid_t kNobody = 65534;

// Like holderProcess, but the child first becomes uid (and gid) kNobody when
// asNobody is set: another user than the test's. Needs root.
pid_t otherUserHolder(const QString &path, bool folder, bool asNobody, bool *taken)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return 0;
    const QByteArray name = QFile::encodeName(path);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        char answer = 'n';
        if (!asNobody || (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0)) {
            const int fd = ::open(name.constData(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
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

class TestExclusiveLock : public QObject
{
    Q_OBJECT

private slots:
    void secondTakerChangesNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("store.db.lock");
        MCsExclusiveLock first;
        QString error;
        QCOMPARE(first.take(path, &error), MCsExclusiveLock::Result::Taken);
        QVERIFY(first.isHeld());
        // Private whatever the umask, and naming its holder.
        QCOMPARE(modeOf(path), 0600);
        QCOMPARE(fileBytes(path), QByteArray::number(qint64(::getpid())) + '\n');
        const QByteArray bytes = fileBytes(path);
        const struct timespec mtime = mtimeOf(path);

        MCsExclusiveLock second;
        QCOMPARE(second.take(path, &error), MCsExclusiveLock::Result::HeldElsewhere);
        QVERIFY(!second.isHeld());
        QCOMPARE(second.holderPid(), qint64(::getpid()));
        QCOMPARE(fileBytes(path), bytes);
        QVERIFY(sameTime(mtimeOf(path), mtime));

        // Let go, the file stays and the next taker gets it.
        first.release();
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(second.take(path, &error), MCsExclusiveLock::Result::Taken);
    }

    void existingFileBecomesPrivateWhenTaken()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("store.db.lock");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("a stale pid that runs long\n");
        }
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        MCsExclusiveLock lock;
        QCOMPARE(lock.take(path), MCsExclusiveLock::Result::Taken);
        QCOMPARE(modeOf(path), 0600);
        QCOMPARE(fileBytes(path), QByteArray::number(qint64(::getpid())) + '\n');
    }

    // Another process holds it until it is killed; then it is free at once.
    void killedHolderBlocksNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("store.db.lock");
        bool taken = false;
        const pid_t holder = holderProcess(path, &taken);
        QVERIFY(holder > 0);
        auto reap = qScopeGuard([holder] { killAndReap(holder); });
        QVERIFY(taken);

        MCsExclusiveLock lock;
        QCOMPARE(lock.take(path), MCsExclusiveLock::Result::HeldElsewhere);
        QCOMPARE(lock.holderPid(), qint64(holder));

        reap.dismiss();
        killAndReap(holder);
        QCOMPARE(lock.take(path), MCsExclusiveLock::Result::Taken);
    }

    // A program started by the holder does not inherit the lock: once the
    // holder lets go, the lock is free while the program still runs.
    void programOfTheHolderKeepsNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("store.db.lock");
        MCsExclusiveLock holder;
        QCOMPARE(holder.take(path), MCsExclusiveLock::Result::Taken);
        // posix_spawn passes on every descriptor that is not close-on-exec.
        pid_t program = 0;
        char sleepName[] = "sleep";
        char seconds[] = "600";
        char *argv[] = {sleepName, seconds, nullptr};
        QCOMPARE(::posix_spawnp(&program, "sleep", nullptr, nullptr, argv, environ), 0);
        auto reap = qScopeGuard([program] { killAndReap(program); });

        holder.release();
        QCOMPARE(::kill(program, 0), 0); // still running
        // The kernel lets the spawner go on a moment before the new program
        // has closed its close-on-exec descriptors, so the copy may hold the
        // lock for that moment; an inherited one would hold it for minutes.
        MCsExclusiveLock next;
        QTRY_COMPARE_WITH_TIMEOUT(next.take(path), MCsExclusiveLock::Result::Taken, 10000);
    }

    // The folder's lock keeps every other taker out whatever becomes of the
    // files in it, names its holder from the kernel's own table, and neither
    // the holder nor a refused taker creates or changes anything there.
    void heldFolderKeepsOthersOutAndChangesNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath("store");
        QVERIFY(QDir().mkpath(folder));
        const struct timespec before = mtimeOf(folder);
        bool taken = false;
        const pid_t holder = holderProcess(folder, &taken, true);
        QVERIFY(holder > 0);
        auto reap = qScopeGuard([holder] { killAndReap(holder); });
        QVERIFY(taken);

        // A look names the holder and takes nothing.
        MCsExclusiveLock look;
        QVERIFY(look.folderHeldElsewhere(folder));
        QCOMPARE(look.holderPid(), qint64(holder));
        QVERIFY(look.heldByThisUser());
        QVERIFY(!look.isHeld());

        MCsExclusiveLock other;
        QString error;
        QCOMPARE(other.takeFolder(folder, &error), MCsExclusiveLock::Result::HeldElsewhere);
        QVERIFY(!other.isHeld());
        QCOMPARE(other.holderPid(), qint64(holder));
        // The same folder under another name is the same lock.
        const QString link = dir.filePath("linked-store");
        QVERIFY(QFile::link(folder, link));
        QCOMPARE(other.takeFolder(link, &error), MCsExclusiveLock::Result::HeldElsewhere);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
        QVERIFY(sameTime(mtimeOf(folder), before));

        // A lock file inside is a lock of its own: deleting it frees that
        // one, never the folder's.
        const QString file = QDir(folder).filePath("store.db.lock");
        MCsExclusiveLock fileLock;
        QCOMPARE(fileLock.take(file), MCsExclusiveLock::Result::Taken);
        QVERIFY(QFile::remove(file));
        QCOMPARE(other.takeFolder(folder), MCsExclusiveLock::Result::HeldElsewhere);

        // Free as soon as its holder is gone, however it ends; a look at a
        // free folder finds it free and leaves it so.
        reap.dismiss();
        killAndReap(holder);
        QVERIFY(!look.folderHeldElsewhere(folder));
        QCOMPARE(look.holderPid(), qint64(0));
        QCOMPARE(other.takeFolder(folder, &error), MCsExclusiveLock::Result::Taken);
        QVERIFY(other.isHeld());
        // Within one process too, another object is another taker.
        MCsExclusiveLock third;
        QCOMPARE(third.takeFolder(folder), MCsExclusiveLock::Result::HeldElsewhere);
        QCOMPARE(third.holderPid(), qint64(::getpid()));
        other.release();
        QCOMPARE(third.takeFolder(folder), MCsExclusiveLock::Result::Taken);
    }

    void lockOthersCouldTakeIsTold_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("aboveMode");
        QTest::addColumn<bool>("byAnotherUser");
        QTest::addColumn<bool>("othersMayHold");
        QTest::newRow("folder readable by all, held by another user") << true << 0755 << 0755 << true << true;
        QTest::newRow("folder readable by its group, held by another user") << true << 0750 << 0711 << true << true;
        QTest::newRow("private folder") << true << 0700 << 0755 << false << false;
        QTest::newRow("folder readable by all below a private one") << true << 0755 << 0700 << false << false;
        QTest::newRow("lock file readable by all, held by another user") << false << 0644 << 0755 << true << true;
        QTest::newRow("private lock file") << false << 0600 << 0755 << false << false;
        QTest::newRow("lock file readable by all below a private folder") << false << 0644 << 0700 << false << false;
    }

    // A lock that another user may have taken (the folder or file is open
    // to them all the way down) is told apart from one only this user can
    // hold, and its holder is named with the user it runs as.
    void lockOthersCouldTakeIsTold()
    {
        QFETCH(bool, folder);
        QFETCH(int, mode);
        QFETCH(int, aboveMode);
        QFETCH(bool, byAnotherUser);
        QFETCH(bool, othersMayHold);
        if (byAnotherUser && ::geteuid() != 0)
            QSKIP("taking a lock as another user needs root");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString above = dir.filePath("above");
        QVERIFY(QDir().mkpath(above));
        const QString path = above + (folder ? "/store" : "/store.db.lock");
        if (folder) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The other user's group owns both, so the group's bits let them in.
        if (byAnotherUser) {
            QCOMPARE(::chown(QFile::encodeName(path).constData(), uid_t(-1), gid_t(kNobody)), 0);
            QCOMPARE(::chown(QFile::encodeName(above).constData(), uid_t(-1), gid_t(kNobody)), 0);
        }
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        QCOMPARE(::chmod(QFile::encodeName(above).constData(), mode_t(aboveMode)), 0);
        // The temporary folder itself lets everybody through to "above".
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);

        bool taken = false;
        const pid_t holder = otherUserHolder(path, folder, byAnotherUser, &taken);
        QVERIFY(holder > 0);
        auto reap = qScopeGuard([holder] { killAndReap(holder); });
        QVERIFY(taken);

        MCsExclusiveLock lock;
        QCOMPARE(folder ? lock.takeFolder(path) : lock.take(path), MCsExclusiveLock::Result::HeldElsewhere);
        QCOMPARE(lock.othersMayHold(), othersMayHold);
        QCOMPARE(lock.holderPid(), qint64(holder));
        QCOMPARE(lock.holderUid(), byAnotherUser ? qint64(kNobody) : qint64(::geteuid()));
        if (!folder)
            QCOMPARE(modeOf(path), mode); // a refused taker changes nothing
    }

    void namesThatAreNoFolderAreRefused_data()
    {
        QTest::addColumn<QString>("thing");
        QTest::newRow("missing") << "missing";
        QTest::newRow("regular file") << "file";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("dangling symbolic link") << "dangling";
    }

    void namesThatAreNoFolderAreRefused()
    {
        QFETCH(QString, thing);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("store");
        if (thing == "file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("theirs");
        } else if (thing == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (thing == "dangling") {
            QVERIFY(QFile::link(dir.filePath("nothing-here"), path));
        }
        MCsExclusiveLock lock;
        QString error;
        QCOMPARE(lock.takeFolder(path, &error), MCsExclusiveLock::Result::Failed);
        QVERIFY(!error.isEmpty());
        QVERIFY(!lock.isHeld());
        QVERIFY(!QFileInfo::exists(dir.filePath("nothing-here")));
        if (thing == "file")
            QCOMPARE(fileBytes(path), QByteArray("theirs"));
    }

    void namesThatAreNoPrivateFileAreRefused_data()
    {
        QTest::addColumn<QString>("thing");
        QTest::newRow("symbolic link to a file") << "link";
        QTest::newRow("dangling symbolic link") << "dangling";
        QTest::newRow("folder") << "folder";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("missing folder") << "missing folder";
    }

    void namesThatAreNoPrivateFileAreRefused()
    {
        QFETCH(QString, thing);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.filePath("store.db.lock");
        const QString target = dir.filePath("somebody-elses-file");
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("theirs");
        }
        if (thing == "link")
            QVERIFY(QFile::link(target, path));
        else if (thing == "dangling")
            QVERIFY(QFile::link(dir.filePath("nothing-here"), path));
        else if (thing == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (thing == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            path = dir.filePath("no-such-folder/store.db.lock");

        // A FIFO would hold the taker until somebody opened its other end.
        MCsExclusiveLock lock;
        QString error;
        QCOMPARE(lock.take(path, &error), MCsExclusiveLock::Result::Failed);
        QVERIFY(!error.isEmpty());
        QVERIFY(!lock.isHeld());
        QCOMPARE(fileBytes(target), QByteArray("theirs"));
        QVERIFY(!QFileInfo::exists(dir.filePath("nothing-here")));
    }
};

QTEST_GUILESS_MAIN(TestExclusiveLock)
#include "tst_exclusive_lock.moc"
