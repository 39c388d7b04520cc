#pragma once

#include <QString>
#include <QtGlobal>

// Who is on the other end of a local (Unix domain) socket, so the scheduler
// service can refuse clients of other users, and whether that peer has read
// what was sent to it. Stateless; any thread.
class MCsLocalPeer
{
public:
    // The user id of the process that connected the socket descriptor fd.
    // False (with the system's reason in error) when the descriptor is not a
    // connected local socket.
    static bool peerUserId(qintptr fd, quint32 *uid, QString *error = nullptr);

    // The process id of the peer as it was when it connected the socket
    // descriptor fd (the system keeps it, also after that process ended);
    // 0 when it cannot be told (not a connected local socket, or a process
    // this one cannot see).
    static qint64 peerProcessId(qintptr fd);

    // Bytes written on the connected local socket fd that the peer has not
    // read yet (what the system still holds for it, with its own overhead),
    // so the service can tell a client that reads its replies from one that
    // leaves them; -1 when the descriptor cannot tell.
    static qint64 unreadByPeer(qintptr fd);

    // The real user id of this process.
    static quint32 currentUserId();
};
