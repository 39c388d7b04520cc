#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_operation;
struct pa_stream;

// A client connection to the sound server with its own event thread (used only
// inside the platform audio layer). Construct, connect() and destroy on one
// thread; lock()/unlock() guard every call into the connection from other
// threads. Callbacks registered on the context run on the event thread.
class MCsPulseConnection
{
public:
    // threadName names the event thread (at most 15 characters).
    explicit MCsPulseConnection(const QString &clientName, const char *threadName = "mcs-pulse");
    ~MCsPulseConnection();
    MCsPulseConnection(const MCsPulseConnection &) = delete;
    MCsPulseConnection &operator=(const MCsPulseConnection &) = delete;

    // Starts the event thread and connects to the server named by the
    // environment (PULSE_SERVER) or the user's default; false with error text.
    bool connect(QString *error);
    bool isConnected() const;

    pa_threaded_mainloop *mainloop() const { return m_mainloop; }
    pa_context *context() const { return m_context; }

    void lock();
    void unlock();
    // Waits for a signal from the event thread; call with the lock held.
    void wait();
    void signal();

    // Waits (lock held) until the operation is done or the connection fails;
    // releases the operation. False when the connection failed meanwhile.
    bool waitForOperation(pa_operation *op);

    // Called once on the event thread when an established connection fails
    // (the server went away or dropped us); set before connect().
    void setFailureCallback(std::function<void()> cb) { m_onFailure = std::move(cb); }

    // Ends a stream of this connection for good (takes the lock): its
    // callbacks are cleared first, so none runs on a stream half torn down,
    // and so is the context's state callback, which points at the owner;
    // *stream becomes null. Nothing when *stream is null.
    void endStream(pa_stream **stream);

    // Text of the context's last error.
    QString errorText() const;

private:
    friend struct PulseConnectionEvents;
    void disconnect();

    QString m_clientName;
    QByteArray m_threadName; // a copy: the caller's text need not outlive the connection
    pa_threaded_mainloop *m_mainloop = nullptr;
    pa_context *m_context = nullptr;
    bool m_started = false;
    std::function<void()> m_onFailure;
    std::atomic<bool> m_ready{false}; // reached the ready state; failure reported after that only
};
