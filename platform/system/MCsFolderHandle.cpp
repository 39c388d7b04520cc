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

} // namespace

MCsFolderHandle::~MCsFolderHandle()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool MCsFolderHandle::open(const QString &path, QString *error)
{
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
    if (there.st_dev != held.st_dev || there.st_ino != held.st_ino) {
        if (why)
            *why = QStringLiteral("another folder stands at its path (it was moved or replaced)");
        return false;
    }
    return true;
}

QString MCsFolderHandle::pathInside(const QString &name) const
{
    return QLatin1String(kOwnDescriptorFolder) + QString::number(m_descriptor) + QLatin1Char('/') + name;
}
