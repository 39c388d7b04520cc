#pragma once

#include <QByteArray>
#include <QString>

// Tells systemd how a Type=notify unit is doing (READY=1, STOPPING=1) over
// the socket named by NOTIFY_SOCKET, without linking libsystemd. Stateless
// apart from the socket address taken once; call from the main thread.
class MCsServiceNotifier
{
public:
    // True when systemd started this process as a notify unit: both
    // NOTIFY_SOCKET and INVOCATION_ID are set. Takes NOTIFY_SOCKET out of the
    // environment so the task programs the service starts do not inherit it.
    static bool takeNotifySocket();
    static bool isActive();

    static bool notifyReady();
    static bool notifyStopping();
    static bool notify(const QByteArray &state);
};
