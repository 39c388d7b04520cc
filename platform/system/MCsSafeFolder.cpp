/*
 * Walks from the folder's canonical path up to the root, testing owner and mode at each level; the
 * first level that fails ends the walk and gives the reason.
 */
#include "platform/system/MCsSafeFolder.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

bool MCsSafeFolder::isPrivateToUser(const QString &folder, QString *reason)
{
    // Links are resolved first, so the parents walked are the real ones. A folder that does not
    // exist gives an empty path here.
    QString current = QFileInfo(folder).canonicalFilePath();
    if (current.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("Folder does not exist: %1").arg(folder);
        return false;
    }
    const uid_t me = ::geteuid();
    bool first = true;
    for (;;) {
        struct stat st = {};
        if (::stat(QFile::encodeName(current).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            if (reason)
                *reason = QStringLiteral("Cannot examine folder: %1").arg(current);
            return false;
        }
        if (st.st_uid != me && st.st_uid != 0) {
            if (reason)
                *reason = QStringLiteral("Folder belongs to another user: %1").arg(current);
            return false;
        }
        const bool othersWrite = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
        // Mode 1777, usual for /tmp, passes as a parent but fails as the folder itself, while
        // first is still true.
        if (othersWrite && (first || !(st.st_mode & S_ISVTX))) {
            if (reason)
                *reason = QStringLiteral("Folder can be written by other users: %1").arg(current);
            return false;
        }
        if (current == QLatin1String("/"))
            return true;
        current = QFileInfo(current).path();
        first = false;
    }
}
