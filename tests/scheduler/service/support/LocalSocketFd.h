#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A stream connected to the service's local socket as a plain file
// descriptor, for test clients and programs that must decide to the byte
// what is sent and when replies are read (no Qt socket buffers in between).
// nonBlocking: sends and reads never wait; receiveBuffer > 0 sets the
// socket's receive buffer before it connects (a small one makes a client
// that takes its replies slowly). -1 when the path does not fit a socket
// address or nothing accepts there.
inline int connectLocalSocket(const QString &socketPath, bool nonBlocking = false, int receiveBuffer = 0)
{
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (receiveBuffer > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0
        || (nonBlocking && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}
