#include "platform/system/MCsExclusiveLock.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const mode_t kPrivateFileMode = 0600;
// Room for any process id and its line end.
constexpr int kPidTextSize = 32;

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

qint64 readPid(int descriptor)
{
    char text[kPidTextSize] = {};
    const ssize_t n = ::pread(descriptor, text, sizeof(text) - 1, 0);
    if (n <= 0)
        return 0;
    bool ok = false;
    const qint64 pid = QByteArray(text, int(n)).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

// The kernel's table of the locks held now, one a line, for example
// "3: FLOCK  ADVISORY  WRITE 4242 fe:00:247066 0 EOF" (a waiting taker's
// line has "->" after the number).
const char *const kLockTablePath = "/proc/locks";

// Who holds the flock() on the file of info, from the lock table; 0 when no
// line tells. The device is matched when a line names it; some file systems
// (overlays) name another device than stat() gives, so a single line for
// the inode alone is taken as well.
qint64 flockHolderFromTable(const struct stat &info)
{
    QFile table(QString::fromLatin1(kLockTablePath));
    if (!table.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray device = QByteArray::number(qulonglong(major(info.st_dev)), 16).rightJustified(2, '0') + ':'
                              + QByteArray::number(qulonglong(minor(info.st_dev)), 16).rightJustified(2, '0');
    const QByteArray inode = QByteArray::number(qulonglong(info.st_ino));
    qint64 onDevice = 0;
    QList<qint64> byInode;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // number, kind, mode, access, pid, device:device:inode, start, end
        if (fields.size() < 8 || fields.at(1) != "FLOCK" || fields.at(3) != "WRITE")
            continue;
        const QByteArray where = fields.at(5);
        const int split = where.lastIndexOf(':');
        if (split < 0 || where.mid(split + 1) != inode)
            continue;
        bool ok = false;
        const qint64 pid = fields.at(4).toLongLong(&ok);
        if (!ok || pid <= 0)
            continue;
        if (where.left(split) == device)
            onDevice = pid;
        byInode.append(pid);
    }
    if (onDevice > 0)
        return onDevice;
    return byInode.size() == 1 ? byInode.first() : 0;
}

// Whether a user other than this one, root aside, may do what access
// needs on a file of this kind: it is theirs (they could change its mode),
// or group or others are granted it. A group is counted as others: who is
// in it cannot be told from here.
bool openToOthers(const struct stat &info, mode_t groupBits, mode_t otherBits)
{
    const uid_t self = ::geteuid();
    if (info.st_uid != self && info.st_uid != 0)
        return true;
    return (info.st_mode & (groupBits | otherBits)) != 0;
}

// Whether another user could reach (and so open) the file or folder at
// path: every folder above it lets them through, and the thing itself is
// open to them as info tells.
bool othersCanReach(const QString &path, const struct stat &info)
{
    const bool folder = S_ISDIR(info.st_mode);
    // Opening a folder for its lock takes read access; a lock file is
    // opened for reading or writing.
    if (folder ? !openToOthers(info, S_IRGRP, S_IROTH)
               : !openToOthers(info, S_IRGRP | S_IWGRP, S_IROTH | S_IWOTH))
        return false;
    char *real = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!real)
        return true; // cannot be told: assume the worst
    QByteArray above(real);
    std::free(real);
    for (;;) {
        const int slash = above.lastIndexOf('/');
        if (slash < 0)
            return true;
        above.truncate(slash > 0 ? slash : 1);
        struct stat step;
        if (::stat(above.constData(), &step) != 0 || openToOthers(step, S_IXGRP, S_IXOTH)) {
            if (above == "/")
                return true;
            continue;
        }
        return false; // a folder on the way keeps them out
    }
}

// The user a process runs as (the owner of its /proc entry); -1 when gone.
qint64 processUid(qint64 pid)
{
    if (pid <= 0)
        return -1;
    struct stat info;
    const QByteArray path = "/proc/" + QByteArray::number(pid);
    return ::stat(path.constData(), &info) == 0 ? qint64(info.st_uid) : -1;
}

} // namespace

MCsExclusiveLock::~MCsExclusiveLock()
{
    release();
}

MCsExclusiveLock::Result MCsExclusiveLock::take(const QString &path, QString *error)
{
    release();
    m_holderPid = 0;
    m_holderUid = -1;
    m_othersMayHold = false;
    m_path = path;
    const QByteArray name = QFile::encodeName(path);
    // No link is followed (it could make the lock land on somebody else's
    // file) and a FIFO cannot hold up the open.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                          kPrivateFileMode);
    if (fd < 0) {
        const int code = errno;
        if (error)
            *error = code == ELOOP ? QStringLiteral("a symbolic link stands under the lock file's name")
                                   : systemError(code);
        return Result::Failed;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (error)
            *error = QStringLiteral("not a regular file");
        ::close(fd);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if (code == EWOULDBLOCK) {
            m_holderPid = readPid(fd);
            // The kernel's table names who really holds it; the file's text
            // is only what its holder wrote (or whoever else wrote there).
            const qint64 tableHolder = flockHolderFromTable(info);
            if (tableHolder > 0)
                m_holderPid = tableHolder;
            m_holderUid = processUid(m_holderPid);
            m_othersMayHold = othersCanReach(path, info);
            ::close(fd);
            return Result::HeldElsewhere;
        }
        if (error)
            *error = systemError(code);
        ::close(fd);
        return Result::Failed;
    }
    // Ours now: private like the files it guards, and naming its holder.
    if ((info.st_mode & 07777) != kPrivateFileMode)
        ::fchmod(fd, kPrivateFileMode);
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) == 0)
        (void)::pwrite(fd, pid.constData(), size_t(pid.size()), 0);
    m_descriptor = fd;
    return Result::Taken;
}

MCsExclusiveLock::Result MCsExclusiveLock::takeFolder(const QString &path, QString *error)
{
    release();
    m_holderPid = 0;
    m_holderUid = -1;
    m_othersMayHold = false;
    m_path = path;
    const QByteArray name = QFile::encodeName(path);
    // Read-only: the only way a folder opens, and enough for flock().
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int code = errno;
        if (error)
            *error = code == ENOTDIR ? QStringLiteral("not a folder") : systemError(code);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if (code == EWOULDBLOCK) {
            struct stat info;
            if (::fstat(fd, &info) == 0) {
                m_holderPid = flockHolderFromTable(info);
                m_othersMayHold = othersCanReach(path, info);
            } else {
                m_othersMayHold = true;
            }
            m_holderUid = processUid(m_holderPid);
            ::close(fd);
            return Result::HeldElsewhere;
        }
        if (error)
            *error = systemError(code);
        ::close(fd);
        return Result::Failed;
    }
    m_descriptor = fd;
    return Result::Taken;
}

bool MCsExclusiveLock::folderHeldElsewhere(const QString &path)
{
    release();
    m_holderPid = 0;
    m_holderUid = -1;
    m_othersMayHold = false;
    m_path = path;
    struct stat info;
    // A link to a folder is followed, as when the lock is taken.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    const qint64 holder = flockHolderFromTable(info);
    if (holder <= 0)
        return false;
    m_holderPid = holder;
    m_holderUid = processUid(holder);
    m_othersMayHold = othersCanReach(path, info);
    return true;
}

bool MCsExclusiveLock::heldByThisUser() const
{
    return m_holderUid >= 0 && m_holderUid == qint64(::geteuid());
}

void MCsExclusiveLock::release()
{
    if (m_descriptor < 0)
        return;
    ::close(m_descriptor); // the last descriptor of the open file: the lock goes with it
    m_descriptor = -1;
}
