#pragma once

#include "platform/system/MCsRegularFile.h"

#include <QString>

// A folder held open, so that it can be told apart from whatever later
// stands at the path it was opened by: a folder moved or deleted keeps its
// identity (device and inode) while its old path comes to name nothing, or
// another folder. Files in the held folder can still be reached through it
// wherever it went, and files are made, renamed and removed in it through
// the held folder itself, never through its path: nothing lands in or
// vanishes from a folder put at that path meanwhile. Made on one thread; its
// const members may be called from any thread once it is open.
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

    // What a name in the held folder is (a link is not followed).
    enum class EntryKind
    {
        Missing,
        Regular,
        Other, // a link, folder, FIFO, socket or device
        Unknown,
    };
    EntryKind kindOf(const QString &name) const;
    // Which file name in the held folder is (a link is not followed);
    // invalid when nothing can be examined there.
    MCsRegularFile::Identity identityOf(const QString &name) const;

    enum class FileOpen
    {
        Read,     // an existing regular file, never through a link
        CreateNew, // a new private (0600) file; fails when the name is taken
        Append     // an existing regular file (never through a link), or a new one made owner
                   // read/write, group read (less the umask), written at its end
    };
    // An open descriptor for name in the held folder (the caller closes it),
    // or -1 with the reason in error. A FIFO or device under the name is
    // refused without waiting for a peer. created tells whether the file was
    // made by this call.
    int openFile(const QString &name, FileOpen how, QString *error = nullptr, bool *created = nullptr) const;
    // Gives the file from the name to, replacing what to names, in one step.
    bool renameFile(const QString &from, const QString &to, QString *error = nullptr) const;
    // Removes name; true as well when nothing had that name.
    bool removeFile(const QString &name, QString *error = nullptr) const;
    // Puts the folder's own entries (names made, renamed, removed) on disk.
    bool flushEntries(QString *error = nullptr) const;

private:
    int m_descriptor = -1;
    QString m_path;
};
