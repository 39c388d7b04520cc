#pragma once

#include <QString>

// A folder held open, so that it can be told apart from whatever later
// stands at the path it was opened by: a folder moved or deleted keeps its
// identity (device and inode) while its old path comes to name nothing, or
// another folder. Files in the held folder can still be reached through it
// wherever it went. Made on one thread; its const members may be called from
// any thread once it is open.
class MCsFolderHandle
{
public:
    MCsFolderHandle() = default;
    ~MCsFolderHandle();
    MCsFolderHandle(const MCsFolderHandle &) = delete;
    MCsFolderHandle &operator=(const MCsFolderHandle &) = delete;

    // Opens the folder at path (a link to a folder is followed). error gets
    // the reason of a failure.
    bool open(const QString &path, QString *error = nullptr);
    bool isOpen() const { return m_descriptor >= 0; }
    // The path it was opened by.
    QString path() const { return m_path; }

    // True while the path it was opened by still leads to this very folder,
    // and the folder has not been deleted. False (with the reason in why)
    // once it was moved, deleted or replaced, or when nothing is open.
    bool standsAtItsPath(QString *why = nullptr) const;

    // A path that leads to the file name inside the held folder, wherever the
    // folder is now (through the process's own descriptor). Files of a
    // deleted folder cannot be made this way.
    QString pathInside(const QString &name) const;

private:
    int m_descriptor = -1;
    QString m_path;
};
