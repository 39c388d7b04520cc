#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One running process as the process list sees it.
struct MCsProcessInfo
{
    qint64 pid = 0;
    QString imagePath; // absolute path of the executable image
    QString fileName;  // file name part of imagePath
    quint32 realUid = 0; // the user the process runs for (real uid)
    bool uidKnown = false;
};

// One process unmistakably: its pid with the time it started (in clock
// ticks after boot), as a pid alone may be given again once it has ended.
struct MCsProcessStamp
{
    qint64 pid = 0;
    quint64 startTicks = 0;
    bool isValid() const { return pid > 0; }
    bool operator==(const MCsProcessStamp &o) const { return pid == o.pid && startTicks == o.startTicks; }
    bool operator!=(const MCsProcessStamp &o) const { return !(*this == o); }
};

// Lists running processes by their executable image (from /proc/<pid>/exe,
// not the 15-character comm) and their user, and ends processes of this
// program's own user: SIGTERM first, SIGKILL after a grace period.
// Stateless; every member may be called from any thread.
class MCsProcessList
{
public:
    enum class EndResult { EndedOnTerm, EndedOnKill, NotEnded, Failed };

    // Every process whose image path this user may read, the caller excluded.
    // ok is false (with error) only when /proc itself cannot be listed.
    static QList<MCsProcessInfo> snapshot(bool *ok = nullptr, QString *error = nullptr);

    // The executable image of one process; empty when it cannot be read.
    static QString imagePathOf(qint64 pid);

    // True when process pid runs for this program's own (real) user.
    static bool isOwnUsers(const MCsProcessInfo &process);

    // Case-insensitive comparisons, the way program names are matched.
    static bool sameFileName(const QString &a, const QString &b);
    static bool samePath(const QString &a, const QString &b);

    // A configured program path in the form image paths take: /proc names the
    // real file, links resolved, so "/usr/bin/x" that links elsewhere must be
    // resolved before it is compared. A path that does not exist is cleaned
    // and made absolute only.
    static QString imagePathFor(const QString &path);

    // True while the process exists and is not a zombie.
    static bool isAlive(qint64 pid);

    // The arguments the process was started with, its program first; empty
    // when they cannot be read (gone, another user's, a kernel thread).
    static QStringList commandLine(qint64 pid);

    // The process's parent; 0 when it cannot be read.
    static qint64 parentPid(qint64 pid);

    // The process's stamp, and its parent when asked; false when it cannot
    // be read (gone and reaped, or no such process). A zombie still has one.
    static bool stampOf(qint64 pid, MCsProcessStamp *stamp, qint64 *parent = nullptr);

    // How a process descends from this one, followed up through its parents
    // now: the child of this process it is or was started by.
    enum class Descent {
        FromChild, // child holds the child of this process it is or descends from
        Unrelated, // its line of parents does not pass through this process
        Unknown    // it (or a parent on the way) is gone: cannot be told
    };
    static Descent descentOf(qint64 pid, MCsProcessStamp *child);

    // Polls until the process is gone or waitMs passed.
    static bool waitForEnd(qint64 pid, int waitMs);

    // Sends SIGTERM and waits termWaitMs; when the process is still there,
    // SIGKILL and waits killWaitMs. error names a refused signal. Blocks the
    // calling thread; a process of another user is never signalled (Failed).
    static EndResult end(qint64 pid, int termWaitMs, int killWaitMs, QString *error = nullptr);
};
