/*
 * Answers questions about the peer of a connected local socket by asking the kernel on each call;
 * the descriptor is only borrowed, so the caller still has to close it.
 */
#include "platform/system/MCsLocalPeer.h"

#include <cerrno>
#include <cstring>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

bool MCsLocalPeer::peerUserId(qintptr fd, quint32 *uid, QString *error)
{
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("no socket descriptor");
        return false;
    }
    struct ucred cred;
    socklen_t len = sizeof(cred);
    std::memset(&cred, 0, sizeof(cred));
    // A short answer counts as failure too, since the zeroed cred would otherwise pass for user 0,
    // root.
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0
        || len != sizeof(cred)) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Written only on success: after false the caller's value is unchanged.
    if (uid)
        *uid = static_cast<quint32>(cred.uid);
    return true;
}

qint64 MCsLocalPeer::peerProcessId(qintptr fd)
{
    if (fd < 0)
        return 0;
    struct ucred cred;
    socklen_t len = sizeof(cred);
    std::memset(&cred, 0, sizeof(cred));
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof(cred))
        return 0;
    return qint64(cred.pid);
}

qint64 MCsLocalPeer::unreadByPeer(qintptr fd)
{
    if (fd < 0)
        return -1;
    // On a local stream socket the send queue holds what was written until
    // the peer has taken it; the reader's side of the queue does not count.
    int queued = 0;
    if (::ioctl(static_cast<int>(fd), SIOCOUTQ, &queued) != 0)
        return -1;
    // Compare this with zero, not with a count of bytes written: one unread byte already reports
    // more than 1.
    return queued;
}

quint32 MCsLocalPeer::currentUserId()
{
    // getuid cannot fail, hence no error result.
    return static_cast<quint32>(::getuid());
}
