/*
 * Holds a folder by an open descriptor and resolves entry names relative to it with the *at()
 * calls, so the work lands in the folder that was opened. The stored path serves only to check
 * whether it still leads there. open() has to succeed first: standsAtItsPath() tests for that
 * itself, while the other members pass the descriptor on as it is.
 */
#include "platform/system/MCsFolderHandle.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The kernel's name of one of this process's open descriptors; a path
// through it follows the open folder itself, not the name it was opened by.
const char kOwnDescriptorFolder[] = "/proc/self/fd/";
const mode_t kPrivateFileMode = 0600;
// Owner read/write, group read: what logs are made with.
const mode_t kSharedReadFileMode = 0640;

} // namespace

MCsFolderHandle::~MCsFolderHandle()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool MCsFolderHandle::open(const QString &path, QString *error)
{
    // The old folder is given up first, so a failed reopening leaves the object closed, with
    // m_path already naming the new path.
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
    m_path = path;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_descriptor = fd;
    return true;
}

bool MCsFolderHandle::standsAtItsPath(QString *why) const
{
    if (m_descriptor < 0) {
        if (why)
            *why = QStringLiteral("no folder is held");
        return false;
    }
    struct stat held;
    if (::fstat(m_descriptor, &held) != 0) {
        if (why)
            *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // A deleted folder has no links left, whatever its path names now.
    if (held.st_nlink == 0) {
        if (why)
            *why = QStringLiteral("the folder was deleted");
        return false;
    }
    struct stat there;
    if (::stat(QFile::encodeName(m_path).constData(), &there) != 0) {
        const int code = errno;
        if (why)
            *why = code == ENOENT ? QStringLiteral("nothing stands at its path any more (moved or deleted)")
                                  : QString::fromLocal8Bit(std::strerror(code));
        return false;
    }
    // Inode numbers are unique only within one file system, so the device has to match too. stat()
    // follows links as open() did, so a link to the held folder still counts as its path.
    if (there.st_dev != held.st_dev || there.st_ino != held.st_ino) {
        if (why)
            *why = QStringLiteral("another folder stands at its path (it was moved or replaced)");
        return false;
    }
    return true;
}

QString MCsFolderHandle::pathInside(const QString &name) const
{
    // With descriptor 7 and the name a.db this gives /proc/self/fd/7/a.db, which is good only in
    // this process and while the descriptor stays open.
    return QLatin1String(kOwnDescriptorFolder) + QString::number(m_descriptor) + QLatin1Char('/') + name;
}

namespace {

void setError(QString *error, int code)
{
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

MCsFolderHandle::EntryKind MCsFolderHandle::kindOf(const QString &name) const
{
    struct stat info;
    // Missing is said only on ENOENT; a failure such as EACCES proves nothing about the name and
    // gives Unknown.
    if (::fstatat(m_descriptor, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? EntryKind::Missing : EntryKind::Unknown;
    return S_ISREG(info.st_mode) ? EntryKind::Regular : EntryKind::Other;
}

MCsRegularFile::Identity MCsFolderHandle::identityOf(const QString &name) const
{
    MCsRegularFile::Identity id;
    struct stat info;
    if (::fstatat(m_descriptor, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return id;
    id.device = quint64(info.st_dev);
    id.inode = quint64(info.st_ino);
    id.valid = true;
    return id;
}

int MCsFolderHandle::openFile(const QString &name, FileOpen how, QString *error, bool *created) const
{
    const QByteArray encoded = QFile::encodeName(name);
    if (created)
        *created = false;
    // Non-blocking, so a FIFO swapped in under the name cannot hold the
    // caller; the flag is taken off again once the file proved regular.
    const int common = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    int fd = -1;
    switch (how) {
    case FileOpen::Read:
        fd = ::openat(m_descriptor, encoded.constData(), O_RDONLY | common);
        break;
    case FileOpen::CreateNew:
        // O_EXCL makes the check and the creation one step, so two callers cannot both believe
        // they made the file.
        fd = ::openat(m_descriptor, encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | common, kPrivateFileMode);
        if (fd >= 0 && created)
            *created = true;
        break;
    case FileOpen::Append:
        // Made new only when nothing has the name, so the caller learns
        // whether the file is its own new one.
        fd = ::openat(m_descriptor, encoded.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | common,
                      kSharedReadFileMode);
        if (fd >= 0 && created)
            *created = true;
        // The name is taken: open what is there, without O_CREAT, so created stays false. If the
        // file vanished between the two calls, this fails with ENOENT and is not tried again.
        if (fd < 0 && errno == EEXIST)
            fd = ::openat(m_descriptor, encoded.constData(), O_WRONLY | O_APPEND | common);
        break;
    }
    if (fd < 0) {
        setError(error, errno);
        return -1;
    }
    // Asks the open descriptor rather than the name, which may lead to another file by now.
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        // Saved before close(), which may overwrite errno.
        const int code = errno;
        ::close(fd);
        setError(error, code);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (error)
            *error = QStringLiteral("not a regular file: %1").arg(name);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool MCsFolderHandle::renameFile(const QString &from, const QString &to, QString *error) const
{
    if (::renameat(m_descriptor, QFile::encodeName(from).constData(), m_descriptor,
                   QFile::encodeName(to).constData())
        == 0)
        return true;
    setError(error, errno);
    return false;
}

bool MCsFolderHandle::removeFile(const QString &name, QString *error) const
{
    // Without AT_REMOVEDIR in the flags, a folder under the name is not removed but reported as an
    // error.
    if (::unlinkat(m_descriptor, QFile::encodeName(name).constData(), 0) == 0 || errno == ENOENT)
        return true;
    setError(error, errno);
    return false;
}

bool MCsFolderHandle::flushEntries(QString *error) const
{
    // Covers the folder's entries, not the contents of its files: those need an fsync() of their
    // own to survive a crash.
    if (::fsync(m_descriptor) == 0)
        return true;
    setError(error, errno);
    return false;
}
