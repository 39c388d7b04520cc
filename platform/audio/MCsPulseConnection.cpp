#include "platform/audio/MCsPulseConnection.h"

#include <pulse/pulseaudio.h>

struct PulseConnectionEvents
{
    static void contextStateChanged(pa_context *c, void *userdata)
    {
        auto *self = static_cast<MCsPulseConnection *>(userdata);
        pa_threaded_mainloop_signal(self->m_mainloop, 0);
        if (PA_CONTEXT_IS_GOOD(pa_context_get_state(c)))
            return;
        if (self->m_ready.exchange(false) && self->m_onFailure)
            self->m_onFailure();
    }
};

MCsPulseConnection::MCsPulseConnection(const QString &clientName, const char *threadName)
    : m_clientName(clientName)
    , m_threadName(threadName)
{
}

MCsPulseConnection::~MCsPulseConnection()
{
    disconnect();
}

bool MCsPulseConnection::connect(QString *error)
{
    disconnect();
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
    pa_context_set_state_callback(m_context, PulseConnectionEvents::contextStateChanged, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        if (error)
            *error = QStringLiteral("cannot connect to the sound server: %1").arg(errorText());
        disconnect();
        return false;
    }
    pa_threaded_mainloop_lock(m_mainloop);
    if (pa_threaded_mainloop_start(m_mainloop) < 0) {
        pa_threaded_mainloop_unlock(m_mainloop);
        if (error)
            *error = QStringLiteral("cannot start the sound-server event thread");
        disconnect();
        return false;
    }
    m_started = true;
    for (;;) {
        const pa_context_state_t st = pa_context_get_state(m_context);
        if (st == PA_CONTEXT_READY)
            break;
        if (!PA_CONTEXT_IS_GOOD(st)) {
            if (error)
                *error = QStringLiteral("cannot connect to the sound server: %1").arg(errorText());
            pa_threaded_mainloop_unlock(m_mainloop);
            disconnect();
            return false;
        }
        pa_threaded_mainloop_wait(m_mainloop);
    }
    m_ready = true;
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

void MCsPulseConnection::wait()
{
    pa_threaded_mainloop_wait(m_mainloop);
}

void MCsPulseConnection::signal()
{
    pa_threaded_mainloop_signal(m_mainloop, 0);
}

bool MCsPulseConnection::waitForOperation(pa_operation *op)
{
    if (!op)
        return false;
    bool ok = true;
    while (pa_operation_get_state(op) == PA_OPERATION_RUNNING) {
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context))) {
            pa_operation_cancel(op);
            ok = false;
            break;
        }
        pa_threaded_mainloop_wait(m_mainloop);
    }
    if (ok && pa_operation_get_state(op) != PA_OPERATION_DONE)
        ok = false;
    pa_operation_unref(op);
    return ok;
}

QString MCsPulseConnection::errorText() const
{
    if (!m_context)
        return QStringLiteral("no connection");
    return QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
}

void MCsPulseConnection::disconnect()
{
    if (m_context) {
        if (m_started)
            pa_threaded_mainloop_lock(m_mainloop);
        m_ready = false;
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
        if (m_started)
            pa_threaded_mainloop_unlock(m_mainloop);
    }
    if (m_mainloop) {
        if (m_started)
            pa_threaded_mainloop_stop(m_mainloop);
        pa_threaded_mainloop_free(m_mainloop);
        m_mainloop = nullptr;
    }
    m_started = false;
}

void MCsPulseConnection::endStream(pa_stream **stream)
{
    lock();
    if (*stream) {
        pa_stream_set_state_callback(*stream, nullptr, nullptr);
        pa_stream_set_read_callback(*stream, nullptr, nullptr);
        pa_stream_set_write_callback(*stream, nullptr, nullptr);
        if (PA_STREAM_IS_GOOD(pa_stream_get_state(*stream)))
            pa_stream_disconnect(*stream);
        pa_stream_unref(*stream);
        *stream = nullptr;
    }
    if (m_context)
        pa_context_set_state_callback(m_context, nullptr, nullptr);
    unlock();
}
