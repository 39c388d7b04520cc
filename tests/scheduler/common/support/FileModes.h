#pragma once
// File-mode checks shared by the tests that look at what the scheduler
// creates on disk.

#include <QFile>
#include <QFileInfo>
#include <QString>

// The nine rwx bits of path, without Qt's extra "user" bits, which mirror
// whichever class the test's own user falls into.
inline QFile::Permissions modeBits(const QString &path)
{
    const QFile::Permissions mask = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                    | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return QFileInfo(path).permissions() & mask;
}
