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
// Every wait for the server ends after kAnswerTimeoutMs at most.
class MCsPulseConnection
{
public:
    // A server that leaves a request unanswered this long is taken as not
    // answering (hung, e.g. stopped): the caller gets a failure instead of
    // waiting on, and the whole process counts the server as silent
    // (MCsServerSilence). Generous, so that a slow answer on a loaded
    // machine is never taken for one.
    static constexpr int kAnswerTimeoutMs = 5000;

    // threadName names the event thread (at most 15 characters).
    explicit MCsPulseConnection(const QString &clientName, const char *threadName = "mcs-pulse");
    ~MCsPulseConnection();
    MCsPulseConnection(const MCsPulseConnection &) = delete;
    MCsPulseConnection &operator=(const MCsPulseConnection &) = delete;

    // Starts the event thread and connects to the server named by the
    // environment (PULSE_SERVER) or the user's default; false with error text.
    // While the server is silent it fails at once, without asking it.
    bool connect(QString *error);
    // Starts connecting and returns at once (also while the server is
    // silent): ready is called once on the event thread, true when the
    // server took the connection, false when it failed; false here (and no
    // call) when the attempt could not even start.
    bool connectAsync(std::function<void(bool ready)> ready, QString *error);
    bool isConnected() const;

    pa_threaded_mainloop *mainloop() const { return m_mainloop; }
    pa_context *context() const { return m_context; }

    void lock();
    void unlock();
    void signal();

    // Waits (lock held) until done() holds, the connection fails or the
    // server has left it waiting kAnswerTimeoutMs (it is then taken as not
    // answering); done() is asked after every signal. True when done() holds.
    bool waitUntil(const std::function<bool()> &done);
    // Waits (lock held) as waitUntil until the operation is done; releases
    // the operation. False when it did not complete.
    bool waitForOperation(pa_operation *op);
    // A wait of this connection ran out: the server did not answer.
    bool timedOut() const { return m_timedOut; }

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
    bool create(QString *error);
    std::function<void()> m_onFailure;
    std::function<void(bool)> m_onConnected; // connectAsync's, called once (event thread)
    bool m_timedOut = false;
    std::atomic<bool> m_ready{false}; // reached the ready state; failure reported after that only
};
