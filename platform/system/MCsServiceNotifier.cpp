/*
 * Sends each state as one datagram to the address that takeNotifySocket() stored. That call must
 * come first: until it succeeds the address is empty, and the notify calls return false without
 * opening a socket.
 */
#include "platform/system/MCsServiceNotifier.h"

#include <QtGlobal>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray &notifyAddress()
{
    static QByteArray address;
    return address;
}

} // namespace

bool MCsServiceNotifier::takeNotifySocket()
{
    const QByteArray socket = qgetenv("NOTIFY_SOCKET");
    if (socket.isEmpty() || qEnvironmentVariableIsEmpty("INVOCATION_ID"))
        return false;
    // Copied before the variable is removed. A second call then returns false but leaves the
    // address, and so isActive(), as it was.
    notifyAddress() = socket;
    qunsetenv("NOTIFY_SOCKET");
    return true;
}

bool MCsServiceNotifier::isActive()
{
    return !notifyAddress().isEmpty();
}

bool MCsServiceNotifier::notifyReady()
{
    return notify(QByteArrayLiteral("READY=1"));
}

bool MCsServiceNotifier::notifyStopping()
{
    return notify(QByteArrayLiteral("STOPPING=1"));
}

bool MCsServiceNotifier::notify(const QByteArray &state)
{
    const QByteArray address = notifyAddress();
    if (address.isEmpty())
        return false;
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    // Leaves one byte of sun_path for the terminating NUL, which the zeroed struct supplies.
    if (address.size() >= static_cast<int>(sizeof(addr.sun_path)))
        return false;
    std::memcpy(addr.sun_path, address.constData(), address.size());
    // The 19 characters of /run/systemd/notify give the offset plus 19 plus 1. For an abstract
    // name a counted NUL would become part of the name.
    socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + address.size());
    if (addr.sun_path[0] == '@')
        addr.sun_path[0] = '\0'; // abstract socket namespace
    else
        length += 1; // the terminating NUL of a path
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const ssize_t sent = ::sendto(fd, state.constData(), state.size(), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr *>(&addr), length);
    ::close(fd);
    return sent == state.size();
}
