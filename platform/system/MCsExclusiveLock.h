#pragma once

#include <QString>
#include <QtGlobal>

// A lock file that one process at a time may hold, for as long as the holder
// lives: the kernel lets it go when the holder ends, however it ends (a
// killed holder leaves nothing that blocks the next one). The file itself
// stays; removing or replacing it while held would let a third process lock
// a new file of the same name, so neither is ever done here. The descriptor
// is not passed on to child processes, so a program started by the holder
// does not keep the lock after the holder is gone.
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
    // Lets the lock go (the file stays). Nothing when none is held.
    void release();

    bool isHeld() const { return m_descriptor >= 0; }
    QString path() const { return m_path; }
    // After HeldElsewhere: the process id the holder wrote into the file, or
    // 0 when it has not written one (yet).
    qint64 holderPid() const { return m_holderPid; }

private:
    int m_descriptor = -1;
    QString m_path;
    qint64 m_holderPid = 0;
};
