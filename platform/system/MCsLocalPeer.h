#pragma once

#include <QString>
#include <QtGlobal>

// Who is on the other end of a local (Unix domain) socket, so the scheduler
// service can refuse clients of other users. Stateless; any thread.
class MCsLocalPeer
{
public:
    // The user id of the process that connected the socket descriptor fd.
    // False (with the system's reason in error) when the descriptor is not a
    // connected local socket.
    static bool peerUserId(qintptr fd, quint32 *uid, QString *error = nullptr);

    // The real user id of this process.
    static quint32 currentUserId();
};
