/*
 * Creates and signals process groups through plain system calls, keeping no state: the leader's
 * pid, which leadNewGroup() makes the group id, is all the other calls need.
 */
#include "platform/system/MCsProcessGroup.h"

#include <cerrno>
#include <cstring>
#include <signal.h>
#include <unistd.h>

namespace {

bool signalGroup(qint64 leaderPid, int signalNumber, QString *error)
{
    // Never the caller's own group, nor "every process" (0 or -1).
    if (leaderPid <= 1 || pid_t(leaderPid) == ::getpgrp()) {
        if (error)
            *error = QStringLiteral("not a group of its own: %1").arg(leaderPid);
        return false;
    }
    // For leader 4321, kill() gets -4321 and so addresses the whole group; ESRCH means no member
    // is left, which counts as success.
    if (::kill(-pid_t(leaderPid), signalNumber) == 0 || errno == ESRCH)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace

void MCsProcessGroup::leadNewGroup()
{
    ::setpgid(0, 0);
}

bool MCsProcessGroup::requestEnd(qint64 leaderPid, QString *error)
{
    return signalGroup(leaderPid, SIGTERM, error);
}

bool MCsProcessGroup::forceEnd(qint64 leaderPid, QString *error)
{
    return signalGroup(leaderPid, SIGKILL, error);
}

bool MCsProcessGroup::hasMembers(qint64 leaderPid)
{
    // Negated, 1 would become -1 and probe every process.
    if (leaderPid <= 1 || pid_t(leaderPid) == ::getpgrp())
        return false;
    // EPERM: a member is there, only not ours to signal.
    return ::kill(-pid_t(leaderPid), 0) == 0 || errno == EPERM;
}
