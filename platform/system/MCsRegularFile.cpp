/*
 * Opens files by name while making sure that what was opened is a regular file. open() first looks
 * at the name, so that a FIFO or device is normally refused without being opened, then opens it
 * and checks the descriptor itself. The result carries either a descriptor with its device and
 * inode, or a failure kind with a text. The remaining functions work on a name or descriptor alone
 * and share no state.
 */
#include "platform/system/MCsRegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const mode_t kSharedFileMode = 0666; // the umask decides, as for any new file
const mode_t kPrivateFileMode = 0600;

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

MCsRegularFile::Identity identityFrom(const struct stat &info)
{
    MCsRegularFile::Identity id;
    id.device = quint64(info.st_dev);
    id.inode = quint64(info.st_ino);
    id.valid = true;
    return id;
}

MCsRegularFile::Opened failed(MCsRegularFile::Failure failure, const QString &error)
{
    MCsRegularFile::Opened result;
    result.failure = failure;
    result.error = error;
    return result;
}

const QString kNotRegularText = QStringLiteral("not a regular file");

} // namespace

MCsRegularFile::Kind MCsRegularFile::kind(const QString &path)
{
    struct stat info;
    // stat() follows links: a link to a regular file is Regular, a dangling one Missing.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Unknown;
    return S_ISREG(info.st_mode) ? Kind::Regular : Kind::Other;
}

MCsRegularFile::Identity MCsRegularFile::identity(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return Identity();
    return identityFrom(info);
}

MCsRegularFile::Identity MCsRegularFile::identity(int descriptor)
{
    struct stat info;
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0)
        return Identity();
    return identityFrom(info);
}

// The link count reaches 0 once the last name is removed; a rename leaves it unchanged. A failed
// fstat() also gives false.
bool MCsRegularFile::isUnlinked(int descriptor)
{
    struct stat info;
    return descriptor >= 0 && ::fstat(descriptor, &info) == 0 && info.st_nlink == 0;
}

MCsRegularFile::Opened MCsRegularFile::open(const QString &path, Access access)
{
    const QByteArray name = QFile::encodeName(path);
    // Exclusive creation needs no look beforehand, as O_EXCL makes the open itself fail when the
    // name is taken, even by a link.
    if (access != Access::CreateExclusive) {
        switch (kind(path)) {
        case Kind::Other:
            return failed(Failure::NotRegular, kNotRegularText);
        case Kind::Missing:
            if (access == Access::Read)
                return failed(Failure::Missing, systemError(ENOENT));
            break;
        case Kind::Regular:
        case Kind::Unknown:
            break;
        }
    }

    // O_NONBLOCK: should a FIFO take the name between the look above and this
    // open, the open returns at once instead of waiting for its other end.
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    mode_t mode = kSharedFileMode;
    switch (access) {
    case Access::Read:
        flags |= O_RDONLY;
        break;
    case Access::Write:
        // Without O_TRUNC, existing content stays until truncate() is called.
        flags |= O_WRONLY | O_CREAT;
        break;
    case Access::CreateExclusive:
        flags |= O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
        mode = kPrivateFileMode;
        break;
    }
    int fd;
    do {
        fd = ::open(name.constData(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int code = errno;
        // A FIFO nobody reads refuses a non-blocking writer with ENXIO.
        if (code == ENXIO || code == EISDIR)
            return failed(Failure::NotRegular, kNotRegularText);
        return failed(code == ENOENT ? Failure::Missing : Failure::System, systemError(code));
    }

    // The name may have changed hands since the look above, so only the descriptor tells what was
    // really opened.
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        // Saved first because close() may overwrite errno.
        const int code = errno;
        ::close(fd);
        return failed(Failure::System, systemError(code));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(Failure::NotRegular, kNotRegularText);
    }
    // A regular file ignores the flag, but whoever takes the descriptor over
    // should not find it set.
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0)
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);

    // From here the caller owns the descriptor and has to close it.
    Opened result;
    result.descriptor = fd;
    result.identity = identityFrom(info);
    return result;
}

// The file offset does not move: after writing 100 bytes and truncating, the next plain write
// lands at offset 100 and leaves a gap of zeros before it.
bool MCsRegularFile::truncate(int descriptor, QString *error)
{
    int rc;
    do {
        rc = ::ftruncate(descriptor, 0);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && error)
        *error = systemError(errno);
    return rc == 0;
}

// fsync() covers the file, not the directory entry that names it.
bool MCsRegularFile::flushToDisk(int descriptor, QString *error)
{
    int rc;
    do {
        rc = ::fsync(descriptor);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && error)
        *error = systemError(errno);
    return rc == 0;
}

void MCsRegularFile::close(int descriptor)
{
    if (descriptor >= 0)
        ::close(descriptor);
}
