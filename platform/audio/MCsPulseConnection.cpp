/*
 * Runs one libpulse context on its own event thread and turns its asynchronous answers into
 * bounded waits. Both ways of connecting build the loop and context in create(), then start the
 * thread; one blocks in waitUntil(), the other leaves the answer to the state callback. Callbacks
 * signal the loop, and waiters recheck their condition under the loop's lock. A wait that runs out
 * marks this connection as timed out and the server as silent, so later waits fail quickly.
 * Teardown goes from streams to context to thread.
 */
#include "platform/audio/MCsPulseConnection.h"

#include "platform/audio/MCsServerSilence.h"

#include <pulse/pulseaudio.h>

// libpulse takes plain functions as callbacks; as a friend of the connection this struct can reach
// its private state from one.
struct PulseConnectionEvents
{
    static void contextStateChanged(pa_context *c, void *userdata)
    {
        auto *self = static_cast<MCsPulseConnection *>(userdata);
        pa_threaded_mainloop_signal(self->m_mainloop, 0);
        const pa_context_state_t st = pa_context_get_state(c);
        // Intermediate states such as authorizing are good but not ready, so they leave the
        // callback in place for a later change.
        if (self->m_onConnected && (st == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(st))) {
            // An asynchronous connect has its answer.
            const auto connected = std::move(self->m_onConnected);
            // Cleared before the call, so that the answer is given once and a later loss of the
            // server takes the failure path below.
            self->m_onConnected = nullptr;
            if (st == PA_CONTEXT_READY)
                self->m_ready = true;
            connected(st == PA_CONTEXT_READY);
            return;
        }
        if (PA_CONTEXT_IS_GOOD(st))
            return;
        // The exchange makes the report happen once, and only for a connection that had become
        // ready. A failed attempt is told through connect()'s result or the ready callback
        // instead.
        if (self->m_ready.exchange(false) && self->m_onFailure)
            self->m_onFailure();
    }
};

namespace {

const char *const kNotAnsweringText = "the sound server does not answer";

// The end of one wait: set on the event thread, read under the loop's lock.
struct WaitDeadline
{
    pa_threaded_mainloop *mainloop = nullptr;
    bool passed = false;
};

void deadlinePassed(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *userdata)
{
    auto *d = static_cast<WaitDeadline *>(userdata);
    d->passed = true;
    pa_threaded_mainloop_signal(d->mainloop, 0);
}

} // namespace

MCsPulseConnection::MCsPulseConnection(const QString &clientName, const char *threadName)
    : m_clientName(clientName)
    , m_threadName(threadName)
{
}

MCsPulseConnection::~MCsPulseConnection()
{
    disconnect();
}

bool MCsPulseConnection::create(QString *error)
{
    // Drops whatever an earlier attempt left behind, so the same object can connect again.
    disconnect();
    m_timedOut = false;
    m_mainloop = pa_threaded_mainloop_new();
    if (!m_mainloop) {
        if (error)
            *error = QStringLiteral("cannot create the sound-server event loop");
        return false;
    }
    pa_threaded_mainloop_set_name(m_mainloop, m_threadName.constData());
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_mainloop),
                               m_clientName.toUtf8().constData());
    if (!m_context) {
        if (error)
            *error = QStringLiteral("cannot create a sound-server context");
        disconnect();
        return false;
    }
    m_ready = false;
    // Registered before connecting, so no state change is missed. The event thread is not running
    // yet, which is why no lock is taken in this method.
    pa_context_set_state_callback(m_context, PulseConnectionEvents::contextStateChanged, this);
    // Without autospawn, a missing server is a failure rather than a reason for libpulse to launch
    // one.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        if (error)
            *error = QStringLiteral("cannot connect to the sound server: %1").arg(errorText());
        // The error text has to be taken before this, since it is read from the context that is
        // released here.
        disconnect();
        return false;
    }
    return true;
}

bool MCsPulseConnection::connect(QString *error)
{
    if (MCsServerSilence::isSilent()) {
        // Asking again would only wait out the time limit once more; the
        // device watcher tells when the server answers.
        disconnect();
        if (error)
            *error = QString::fromLatin1(kNotAnsweringText);
        return false;
    }
    if (!create(error))
        return false;
    // Taken before the thread starts: the event thread cannot dispatch anything until waitUntil()
    // sleeps and thereby releases the lock, so no signal is lost.
    pa_threaded_mainloop_lock(m_mainloop);
    if (pa_threaded_mainloop_start(m_mainloop) < 0) {
        pa_threaded_mainloop_unlock(m_mainloop);
        if (error)
            *error = QStringLiteral("cannot start the sound-server event thread");
        disconnect();
        return false;
    }
    m_started = true;
    const bool ready = waitUntil([this] { return pa_context_get_state(m_context) == PA_CONTEXT_READY; });
    if (!ready) {
        if (error)
            *error = m_timedOut ? QString::fromLatin1(kNotAnsweringText)
                                : QStringLiteral("cannot connect to the sound server: %1").arg(errorText());
        // Released before disconnect(), which joins the event thread and must not hold the lock
        // while doing so.
        pa_threaded_mainloop_unlock(m_mainloop);
        disconnect();
        return false;
    }
    // From here a lost server counts as a failure of an established connection; up to this point
    // it only made connect() return false.
    m_ready = true;
    pa_threaded_mainloop_unlock(m_mainloop);
    return true;
}

bool MCsPulseConnection::connectAsync(std::function<void(bool ready)> ready, QString *error)
{
    if (!create(error))
        return false;
    pa_threaded_mainloop_lock(m_mainloop);
    // Stored before the thread runs, so that even an immediate answer finds it.
    m_onConnected = std::move(ready);
    if (pa_threaded_mainloop_start(m_mainloop) < 0) {
        m_onConnected = nullptr;
        pa_threaded_mainloop_unlock(m_mainloop);
        if (error)
            *error = QStringLiteral("cannot start the sound-server event thread");
        disconnect();
        return false;
    }
    m_started = true;
    pa_threaded_mainloop_unlock(m_mainloop);
    return true;
}

bool MCsPulseConnection::isConnected() const
{
    return m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY;
}

void MCsPulseConnection::lock()
{
    pa_threaded_mainloop_lock(m_mainloop);
}

void MCsPulseConnection::unlock()
{
    pa_threaded_mainloop_unlock(m_mainloop);
}

void MCsPulseConnection::signal()
{
    pa_threaded_mainloop_signal(m_mainloop, 0);
}

bool MCsPulseConnection::waitUntil(const std::function<bool()> &done)
{
    // Asked before the timeout check, so a condition that already holds succeeds even on a
    // connection that has timed out.
    if (done())
        return true;
    if (m_timedOut || !m_context)
        return false; // the server has already kept this connection waiting
    WaitDeadline deadline;
    deadline.mainloop = m_mainloop;
    // The threaded loop's wait has no time limit of its own, so a timer on the same loop ends it
    // by signalling: 5000 ms is 5000000 microseconds from now. It points at a local variable and
    // is therefore freed before returning.
    pa_time_event *timer = pa_context_rttime_new(
        m_context, pa_rtclock_now() + pa_usec_t(kAnswerTimeoutMs) * PA_USEC_PER_MSEC, deadlinePassed, &deadline);
    bool ok = false;
    for (;;) {
        // Looked at before the deadline, so an answer that arrives together with it still counts.
        if (done()) {
            ok = true;
            break;
        }
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
            break;
        // Without a timer the wait could last forever, so failing to create one is treated like a
        // timeout.
        if (deadline.passed || !timer) {
            m_timedOut = true;
            break;
        }
        // Gives up the lock while sleeping and holds it again on return. Signals are shared by all
        // callbacks of the connection, so waking up proves nothing and the loop checks again.
        pa_threaded_mainloop_wait(m_mainloop);
    }
    if (timer)
        pa_threaded_mainloop_get_api(m_mainloop)->time_free(timer);
    // Only a missing answer marks the server silent; a refused or lost connection leaves the loop
    // with m_timedOut still false.
    if (m_timedOut)
        MCsServerSilence::markSilent();
    return ok;
}

bool MCsPulseConnection::waitForOperation(pa_operation *op)
{
    if (!op)
        return false;
    const bool done = waitUntil([op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; });
    // Keeps a late answer from calling back with userdata that may sit on the stack of a caller
    // that has moved on.
    if (!done)
        pa_operation_cancel(op);
    // Leaving the running state is not enough: an operation cancelled by a lost connection has
    // left it too, without completing.
    const bool ok = done && pa_operation_get_state(op) == PA_OPERATION_DONE;
    pa_operation_unref(op);
    return ok;
}

QString MCsPulseConnection::errorText() const
{
    // Comes first because running out of time is this class's own finding; the context would have
    // no matching error to show.
    if (m_timedOut)
        return QString::fromLatin1(kNotAnsweringText);
    if (!m_context)
        return QStringLiteral("no connection");
    return QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
}

void MCsPulseConnection::disconnect()
{
    if (m_context) {
        // The lock matters only once the event thread runs; after a failure in create() there is
        // none.
        if (m_started)
            pa_threaded_mainloop_lock(m_mainloop);
        m_ready = false;
        m_onConnected = nullptr;
        // Cleared before disconnecting, which itself changes the context's state and would
        // otherwise call back into an object being torn down.
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
        if (m_started)
            pa_threaded_mainloop_unlock(m_mainloop);
    }
    if (m_mainloop) {
        // Stopping joins the event thread, hence the unlock above; the loop may be freed only
        // after that.
        if (m_started)
            pa_threaded_mainloop_stop(m_mainloop);
        pa_threaded_mainloop_free(m_mainloop);
        m_mainloop = nullptr;
    }
    m_started = false;
}

void MCsPulseConnection::endStream(pa_stream **stream)
{
    // The event thread holds this lock while it runs callbacks, so none is in progress during the
    // steps below.
    lock();
    if (*stream) {
        pa_stream_set_state_callback(*stream, nullptr, nullptr);
        pa_stream_set_read_callback(*stream, nullptr, nullptr);
        pa_stream_set_write_callback(*stream, nullptr, nullptr);
        // A stream that has already failed or ended cannot be disconnected again, but its
        // reference still has to be released.
        if (PA_STREAM_IS_GOOD(pa_stream_get_state(*stream)))
            pa_stream_disconnect(*stream);
        pa_stream_unref(*stream);
        *stream = nullptr;
    }
    if (m_context)
        pa_context_set_state_callback(m_context, nullptr, nullptr);
    unlock();
}
