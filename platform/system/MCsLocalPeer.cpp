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
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0
        || len != sizeof(cred)) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (uid)
        *uid = static_cast<quint32>(cred.uid);
    return true;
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
    return queued;
}

quint32 MCsLocalPeer::currentUserId()
{
    return static_cast<quint32>(::getuid());
}

QByteArray MCsLocalPeer::takeReceived(qintptr fd, qint64 maxBytes)
{
    QByteArray taken;
    if (fd < 0 || maxBytes <= 0)
        return taken;
    constexpr qint64 kChunkBytes = 64 * 1024;
    QByteArray chunk(int(qMin(kChunkBytes, maxBytes)), Qt::Uninitialized);
    while (taken.size() < maxBytes) {
        const size_t want = size_t(qMin<qint64>(chunk.size(), maxBytes - taken.size()));
        const ssize_t got = ::recv(static_cast<int>(fd), chunk.data(), want, MSG_DONTWAIT);
        if (got > 0)
            taken.append(chunk.constData(), got);
        else if (got < 0 && errno == EINTR)
            continue;
        else
            break; // nothing more now (EAGAIN), the peer's end (0), or an error
    }
    return taken;
}
