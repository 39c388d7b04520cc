#include "platform/system/MCsExclusiveLock.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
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

} // namespace

MCsExclusiveLock::~MCsExclusiveLock()
{
    release();
}

MCsExclusiveLock::Result MCsExclusiveLock::take(const QString &path, QString *error)
{
    release();
    m_holderPid = 0;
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
            if (::fstat(fd, &info) == 0)
                m_holderPid = flockHolderFromTable(info);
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

void MCsExclusiveLock::release()
{
    if (m_descriptor < 0)
        return;
    ::close(m_descriptor); // the last descriptor of the open file: the lock goes with it
    m_descriptor = -1;
}
