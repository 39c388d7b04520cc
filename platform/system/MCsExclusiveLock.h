#pragma once

#include <QString>
#include <QtGlobal>

// A lock that one process at a time may hold, for as long as the holder
// lives: the kernel lets it go when the holder ends, however it ends (a
// killed holder leaves nothing that blocks the next one). It is taken either
// on a lock file or on a folder. A lock file stays; removing or replacing it
// while held would let a third process lock a new file of the same name, so
// neither is ever done here, but others may. A folder that holds files
// cannot be removed or replaced under its name by a new one while they are
// in it, so its lock holds whatever happens to the files. The descriptor is
// not passed on to child processes, so a program started by the holder does
// not keep the lock after the holder is gone.
// One object per lock; use it from one thread at a time.
class MCsExclusiveLock
{
public:
    enum class Result
    {
        Taken,         // this object holds the lock now
        HeldElsewhere, // another process (or another object) holds it; nothing was changed
        Failed,        // the file cannot be made or opened as a private regular file
    };

    MCsExclusiveLock() = default;
    ~MCsExclusiveLock();
    MCsExclusiveLock(const MCsExclusiveLock &) = delete;
    MCsExclusiveLock &operator=(const MCsExclusiveLock &) = delete;

    // Takes the lock on path without waiting. The file is made owner-only
    // (0600) when missing; an existing one keeps its content unless the lock
    // is taken, and then holds the holder's process id. A link, folder, FIFO
    // or other non-regular file under the name is refused. error gets the
    // reason of Failed.
    Result take(const QString &path, QString *error = nullptr);
    // Takes the lock on the existing folder path (a link to a folder is
    // followed: the lock lands on the folder itself, whatever name leads to
    // it). Nothing in or about the folder is created or changed, by the
    // holder or by a taker that finds it held. A missing folder or another
    // kind of file is Failed, as is a file system that keeps no such lock.
    Result takeFolder(const QString &path, QString *error = nullptr);
    // Looks whether another process (or another object) holds the lock on
    // the existing folder path, without taking it: taking it only to look,
    // even for a moment, keeps out a process that tries to take it for good
    // just then, and that one ends as if the folder were in use. True when
    // the kernel's lock table names a holder; holderPid(), holderUid() and
    // othersMayHold() then say what they say after HeldElsewhere. False when
    // nobody holds it, the folder cannot be looked at, or the table tells
    // nothing. Changes nothing, and this object holds no lock afterwards
    // either.
    bool folderHeldElsewhere(const QString &path);
    // Lets the lock go (the file stays). Nothing when none is held.
    void release();

    bool isHeld() const { return m_descriptor >= 0; }
    QString path() const { return m_path; }
    // After HeldElsewhere: the process id the holder wrote into the file, or
    // 0 when it has not written one (yet). For a folder: the process that
    // took the lock, as the kernel's lock table names it, or 0 when it
    // cannot be told.
    qint64 holderPid() const { return m_holderPid; }
    // After HeldElsewhere: true when a user other than this one (root
    // aside) could have taken the lock, because the file or folder is open
    // to them (readable or writable by group or others, or theirs) and every
    // folder above it lets them through. Such a lock tells nothing about
    // another service of this user, and anyone could hold it for ever.
    bool othersMayHold() const { return m_othersMayHold; }
    // After HeldElsewhere: the user id the holding process runs as, or -1
    // when it cannot be told.
    qint64 holderUid() const { return m_holderUid; }
    // After HeldElsewhere: true when the holding process is known to run as
    // this very user, whoever else may open the file or folder: then it may
    // well be another service of this user's, whatever othersMayHold says.
    bool heldByThisUser() const;

private:
    int m_descriptor = -1;
    QString m_path;
    qint64 m_holderPid = 0;
    qint64 m_holderUid = -1;
    bool m_othersMayHold = false;
};
