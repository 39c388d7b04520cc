/*
 * Sets and reads permission bits by path; both calls follow a symbolic link, so they act on its
 * target.
 */
#include "platform/system/MCsFileAccess.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

bool MCsFileAccess::setMode(const QString &path, unsigned int mode, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    if (::chmod(native.constData(), static_cast<mode_t>(mode)) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

int MCsFileAccess::mode(const QString &path)
{
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &st) != 0)
        return -1;
    // Drops the file type bits: a regular file's 0100600 comes back as 0600.
    return static_cast<int>(st.st_mode & 07777);
}
