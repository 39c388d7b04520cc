#pragma once

#include <QString>
#include <QtGlobal>

// One running process held by a pidfd, so that signals and the check for its
// end always reach that process and never a later one that was given the
// same id. Only processes of this program's own (real) user can be held:
// the service must never end another user's program. Use from one thread.
class MCsProcessHandle
{
public:
    MCsProcessHandle() = default;
    ~MCsProcessHandle();
    MCsProcessHandle(const MCsProcessHandle &) = delete;
    MCsProcessHandle &operator=(const MCsProcessHandle &) = delete;

    // Holds process pid. False with error when it is gone, is this process,
    // or belongs to another user (its real uid, as /proc tells it).
    bool open(qint64 pid, QString *error = nullptr);
    void close();

    qint64 pid() const { return m_pid; }
    // The executable image as /proc names it now (empty when unreadable);
    // read after open, so it describes the held process.
    QString imagePath() const;

    // SIGTERM / SIGKILL to the held process. True when sent, or when the
    // process had already ended.
    bool requestEnd(QString *error = nullptr);
    bool forceEnd(QString *error = nullptr);
    // True while the process has not ended (a zombie counts as ended).
    bool isAlive() const;
    // A descriptor that turns readable once the held process has ended, for
    // an event loop to wait on; -1 where the kernel has no pidfds.
    int endFd() const { return m_pidfd; }

    // The real uid of process pid from /proc/<pid>/status; false when it
    // cannot be read.
    static bool realUserId(qint64 pid, quint32 *uid);

private:
    bool sendSignal(int signalNumber, QString *error);

    qint64 m_pid = 0;
    int m_pidfd = -1; // -1 where the kernel has no pidfds: plain ids then
};
