#include "platform/system/MCsExclusiveLock.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

void MCsExclusiveLock::release()
{
    if (m_descriptor < 0)
        return;
    ::close(m_descriptor); // the last descriptor of the open file: the lock goes with it
    m_descriptor = -1;
}
