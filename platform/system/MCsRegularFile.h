#pragma once

#include <QString>
#include <QtGlobal>

// Opens files whose names come from outside without ever blocking the caller:
// a FIFO, device, socket or folder is refused before it is opened, and what
// was opened is checked again by descriptor. Tells files apart by device and
// inode, so a hard link or symbolic link names the same file as its original.
// Stateless; any thread.
class MCsRegularFile
{
public:
    // Which file a name leads to (links followed). Invalid when nothing can
    // be examined there.
    struct Identity
    {
        quint64 device = 0;
        quint64 inode = 0;
        bool valid = false;

        bool sameFileAs(const Identity &other) const
        {
            return valid && other.valid && device == other.device && inode == other.inode;
        }
    };

    enum class Kind
    {
        Missing, // nothing there (a dangling link included)
        Regular,
        Other,   // folder, FIFO, socket, character or block device
        Unknown, // cannot be examined (no access to the folder, say)
    };

    enum class Access
    {
        Read,           // an existing regular file
        Write,          // a regular file, made (0666 less the umask) when missing; never truncated here
        CreateExclusive // a new private (0600) file; fails when anything has the name, links included
    };

    enum class Failure
    {
        None,
        Missing,
        NotRegular,
        System,
    };

    // An open descriptor (the caller closes it, or hands it to a QFile with
    // AutoCloseHandle) or -1 with the reason.
    struct Opened
    {
        int descriptor = -1;
        Failure failure = Failure::None;
        QString error;
        Identity identity;
    };

    static Kind kind(const QString &path);
    static Identity identity(const QString &path);
    // The same for a file already open.
    static Identity identity(int descriptor);
    // True when the open file has no name left in any folder (deleted).
    static bool isUnlinked(int descriptor);

    // Opens path as a regular file for access. A name that is not one is
    // refused before any open; the open itself cannot wait for a peer (a
    // FIFO swapped in meanwhile is opened non-blocking, found out and closed).
    static Opened open(const QString &path, Access access);

    // Cuts an open file to zero length.
    static bool truncate(int descriptor, QString *error);
    // Puts what was written to the file on disk.
    static bool flushToDisk(int descriptor, QString *error);
    static void close(int descriptor);
};
