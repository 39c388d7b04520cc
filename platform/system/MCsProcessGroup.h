#pragma once

#include <QString>
#include <QtGlobal>

// A run's program leads a process group of its own, so that a time-out or a
// cancel ends everything it started (a script's children too), not the
// program alone. Callable from any thread; leadNewGroup only in a child
// between fork and exec.
class MCsProcessGroup
{
public:
    // Makes the calling (just forked) process the leader of a new group.
    static void leadNewGroup();
    // SIGTERM / SIGKILL to every process of the group leaderPid leads. True
    // when sent, or when no process of the group is left.
    static bool requestEnd(qint64 leaderPid, QString *error = nullptr);
    static bool forceEnd(qint64 leaderPid, QString *error = nullptr);
    // Whether any process of that group is left (the leader may have ended
    // while what it started goes on).
    static bool hasMembers(qint64 leaderPid);
};
