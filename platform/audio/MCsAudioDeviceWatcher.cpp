/*
 * Follows the sound server's sinks, sources and default sink and turns changes into Qt signals.
 * start() connects and subscribe() loads the tables of known devices before asking for events.
 * After that, the PulseAudio callbacks queue their findings to the on... methods, which alone emit
 * the device signals. When the connection is lost or the server falls silent, the same thread
 * drops everything, emits serverLost and, if reconnecting is on, tries again until subscribe()
 * succeeds and serverAvailable goes out. A null m_connection means stopped or between attempts,
 * and findings still queued then are ignored.
 */
#include "platform/audio/MCsAudioDeviceWatcher.h"

#include "platform/audio/MCsPulseConnection.h"
#include "platform/audio/MCsServerSilence.h"

#include <QDebug>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>

#include <pulse/pulseaudio.h>

// Event-thread callbacks; each hands its finding to the watcher's thread.
struct AudioDeviceWatcherEvents
{
    static void sinkInfo(pa_context *, const pa_sink_info *info, int eol, void *userdata)
    {
        auto *w = static_cast<MCsAudioDeviceWatcher *>(userdata);
        if (eol || !info)
            return;
        // PulseAudio's info struct is valid only during this callback, so index and name are
        // copied before the call is queued.
        const quint32 index = info->index;
        const QString name = QString::fromUtf8(info->name);
        QMetaObject::invokeMethod(w, [w, index, name] { w->onSinkSeen(index, name, true); },
                                  Qt::QueuedConnection);
    }
    static void initialSinkInfo(pa_context *, const pa_sink_info *info, int eol, void *userdata)
    {
        auto *w = static_cast<MCsAudioDeviceWatcher *>(userdata);
        if (eol || !info) {
            // The end of the list, or an error, releases the wait in subscribe(). Entries before
            // it are written straight into the table, as the watcher's thread is held in that
            // wait.
            w->m_connection->signal();
            return;
        }
        w->m_sinksByIndex.insert(info->index, QString::fromUtf8(info->name));
    }
    static void sourceInfo(pa_context *, const pa_source_info *info, int eol, void *userdata)
    {
        auto *w = static_cast<MCsAudioDeviceWatcher *>(userdata);
        if (eol || !info)
            return;
        const quint32 index = info->index;
        const QString name = QString::fromUtf8(info->name);
        // A monitor source plays back what a sink outputs; an ordinary input has PA_INVALID_INDEX
        // here.
        const bool monitor = info->monitor_of_sink != PA_INVALID_INDEX;
        QMetaObject::invokeMethod(w, [w, index, name, monitor] { w->onSourceSeen(index, name, monitor); },
                                  Qt::QueuedConnection);
    }
    static void initialSourceInfo(pa_context *, const pa_source_info *info, int eol, void *userdata)
    {
        auto *w = static_cast<MCsAudioDeviceWatcher *>(userdata);
        if (eol || !info) {
            w->m_connection->signal();
            return;
        }
        w->m_sourcesByIndex.insert(info->index, QString::fromUtf8(info->name));
        if (info->monitor_of_sink != PA_INVALID_INDEX)
            w->m_monitorSources.insert(info->index);
    }
    static void serverInfo(pa_context *, const pa_server_info *info, void *userdata)
    {
        auto *w = static_cast<MCsAudioDeviceWatcher *>(userdata);
        // Without a default sink an empty name is passed on, so losing the default is reported as
        // a change too.
        const QString name = info && info->default_sink_name ? QString::fromUtf8(info->default_sink_name) : QString();
        QMetaObject::invokeMethod(w, [w, name] { w->onDefaultSink(name); }, Qt::QueuedConnection);
    }
    static void initialServerInfo(pa_context *, const pa_server_info *info, void *userdata)
    {
        auto *w = static_cast<MCsAudioDeviceWatcher *>(userdata);
        if (info && info->default_sink_name)
            w->m_defaultSink = QString::fromUtf8(info->default_sink_name);
        w->m_connection->signal();
    }
    static void event(pa_context *c, pa_subscription_event_type_t t, uint32_t index, void *userdata)
    {
        auto *w = static_cast<MCsAudioDeviceWatcher *>(userdata);
        const int facility = t & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const int type = t & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (facility == PA_SUBSCRIPTION_EVENT_SINK) {
            if (type == PA_SUBSCRIPTION_EVENT_NEW) {
                // The unref gives up only this reference to the operation; the request goes on and
                // sinkInfo still runs. Events that merely change an existing sink or source are
                // ignored.
                if (pa_operation *op = pa_context_get_sink_info_by_index(c, index, sinkInfo, w))
                    pa_operation_unref(op);
            } else if (type == PA_SUBSCRIPTION_EVENT_REMOVE) {
                QMetaObject::invokeMethod(w, [w, index] { w->onSinkGone(index); }, Qt::QueuedConnection);
            }
        } else if (facility == PA_SUBSCRIPTION_EVENT_SOURCE) {
            // Removal events carry only the index: the name comes from the
            // table kept since start().
            if (type == PA_SUBSCRIPTION_EVENT_NEW) {
                if (pa_operation *op = pa_context_get_source_info_by_index(c, index, sourceInfo, w))
                    pa_operation_unref(op);
            } else if (type == PA_SUBSCRIPTION_EVENT_REMOVE) {
                QMetaObject::invokeMethod(w, [w, index] { w->onSourceGone(index); }, Qt::QueuedConnection);
            }
        } else if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
            if (pa_operation *op = pa_context_get_server_info(c, serverInfo, w))
                pa_operation_unref(op);
        }
    }
    static void subscribed(pa_context *, int, void *userdata)
    {
        static_cast<MCsAudioDeviceWatcher *>(userdata)->m_connection->signal();
    }
};

MCsAudioDeviceWatcher::MCsAudioDeviceWatcher(QObject *parent)
    : QObject(parent)
{
}

// Unhooks the event callback and drops the connection while the tables the callbacks write to
// still exist.
MCsAudioDeviceWatcher::~MCsAudioDeviceWatcher()
{
    stop();
}

// Returns true only when the watch is running at once. On false with m_reconnect set, attempts go
// on in the background and serverAvailable reports the later success; a direct success emits
// nothing.
bool MCsAudioDeviceWatcher::start()
{
    stop();
    m_retryMs = kFirstRetryMs;
    if (m_reconnect && !m_silenceFollowed) {
        // A request of this process the server left unanswered: the watch
        // waits for the server's answer instead of believing it there.
        connect(MCsServerSilence::instance(), &MCsServerSilence::silenceBegan, this,
                &MCsAudioDeviceWatcher::onServerSilent, Qt::QueuedConnection);
        // Keeps a repeated start() from connecting the signal twice, which would run the slot
        // twice for one silence.
        m_silenceFollowed = true;
    }
    if (connectAndSubscribe())
        return true;
    if (MCsServerSilence::isSilent())
        m_notAnswering = true;
    scheduleRetry();
    return false;
}

std::unique_ptr<MCsPulseConnection> MCsAudioDeviceWatcher::newConnection()
{
    auto connection = std::make_unique<MCsPulseConnection>(QStringLiteral("PurlwaveX device watcher"), "mcs-dev-watch");
    // The event thread only hands the news over; the connection is taken
    // down on this thread.
    connection->setFailureCallback([this] {
        QMetaObject::invokeMethod(this, [this] { onServerGone(); }, Qt::QueuedConnection);
    });
    return connection;
}

bool MCsAudioDeviceWatcher::connectAndSubscribe()
{
    m_connection = newConnection();
    if (!m_connection->connect(&m_lastError)) {
        m_connection.reset();
        return false;
    }
    return subscribe();
}

// Needs a connected m_connection with empty tables. The steps run under the connection's lock,
// each request waited for before the next. On failure stop() has already dropped the connection,
// so callers need only schedule a retry.
bool MCsAudioDeviceWatcher::subscribe()
{
    MCsPulseConnection &c = *m_connection;
    c.lock();
    // Take the current state first so that later events can be told apart.
    c.waitForOperation(pa_context_get_sink_info_list(c.context(), AudioDeviceWatcherEvents::initialSinkInfo, this));
    c.waitForOperation(pa_context_get_source_info_list(c.context(), AudioDeviceWatcherEvents::initialSourceInfo, this));
    c.waitForOperation(pa_context_get_server_info(c.context(), AudioDeviceWatcherEvents::initialServerInfo, this));
    pa_context_set_subscribe_callback(c.context(), AudioDeviceWatcherEvents::event, this);
    const bool ok = c.waitForOperation(pa_context_subscribe(
        c.context(), static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE
                                           | PA_SUBSCRIPTION_MASK_SERVER),
        AudioDeviceWatcherEvents::subscribed, this));
    // The error text has to be taken before stop() below, which destroys the connection that c
    // refers to.
    if (!ok)
        m_lastError = QStringLiteral("cannot watch the sound server: %1").arg(c.errorText());
    c.unlock();
    if (!ok)
        stop();
    return ok;
}

// Emits nothing and may be called in any state. It also gives up a running attempt: with
// m_attempting false, its late answer is discarded. m_defaultSink is kept here; the outage
// handlers clear it themselves.
void MCsAudioDeviceWatcher::stop()
{
    if (m_retryTimer)
        m_retryTimer->stop();
    m_attempting = false;
    if (!m_connection)
        return;
    m_connection->lock();
    // Unhooked under the lock, so that the event thread is not in the middle of a callback while
    // it changes.
    pa_context_set_subscribe_callback(m_connection->context(), nullptr, nullptr);
    m_connection->unlock();
    m_connection.reset();
    m_sinksByIndex.clear();
    m_sourcesByIndex.clear();
    m_monitorSources.clear();
}

void MCsAudioDeviceWatcher::onServerGone()
{
    if (!m_connection || m_attempting)
        return; // stopped meanwhile, or an attempt that has its own answer
    // Read before stop(), since the text comes from the connection that stop() destroys.
    m_lastError = QStringLiteral("the sound server went away: %1").arg(m_connection->errorText());
    stop();
    m_defaultSink.clear();
    m_retryMs = kFirstRetryMs;
    emit serverLost();
    scheduleRetry();
}

void MCsAudioDeviceWatcher::onServerSilent()
{
    if (!m_connection || m_attempting || !MCsServerSilence::isSilent())
        return; // away already (its return is awaited), or answering again
    // Unlike a lost connection, this goes straight to retry() without a delay. stop() must come
    // first, because retry() does nothing while a connection exists.
    m_lastError = QStringLiteral("the sound server does not answer");
    stop();
    m_defaultSink.clear();
    m_notAnswering = true;
    emit serverLost();
    // The attempt waits for the server's answer, however long it takes.
    retry();
}

void MCsAudioDeviceWatcher::scheduleRetry()
{
    if (!m_reconnect)
        return;
    if (!m_outageLogged) {
        // Once per outage: the attempts themselves stay quiet.
        qWarning().noquote() << "[AudioServer] sound server unreachable, reconnecting:" << m_lastError;
        m_outageLogged = true;
    }
    if (!m_retryTimer) {
        m_retryTimer = new QTimer(this);
        m_retryTimer->setSingleShot(true);
        connect(m_retryTimer, &QTimer::timeout, this, &MCsAudioDeviceWatcher::retry);
    }
    m_retryTimer->start(m_retryMs);
    // Doubled after the timer has taken the current value, so the delays run kFirstRetryMs, twice
    // that, four times that, and so on up to kLongestRetryMs.
    m_retryMs = std::min(m_retryMs * 2, kLongestRetryMs);
}

void MCsAudioDeviceWatcher::retry()
{
    if (m_connection)
        return;
    // Never waited for here: a server that does not answer would hold the
    // watcher's thread (the window's) until it did.
    m_connection = newConnection();
    m_attempting = true;
    // The number ties an answer to its attempt. If attempt 3 is stopped and attempt 4 begins, a
    // late answer for 3 no longer matches m_attempt and cannot touch the new connection.
    const quint64 attempt = ++m_attempt;
    const bool started = m_connection->connectAsync(
        [this, attempt](bool ready) {
            QMetaObject::invokeMethod(this, [this, attempt, ready] { onAttemptAnswered(attempt, ready); },
                                      Qt::QueuedConnection);
        },
        &m_lastError);
    // If the attempt could not even begin, the failure is handled here directly, taking the same
    // path as a queued answer.
    if (!started)
        onAttemptAnswered(attempt, false);
}

void MCsAudioDeviceWatcher::onAttemptAnswered(quint64 attempt, bool ready)
{
    if (attempt != m_attempt || !m_attempting)
        return; // an attempt given up meanwhile
    m_attempting = false;
    if (!ready) {
        // Without a context there is no connection error to read, and the message filled in by
        // connectAsync() stays.
        if (m_connection && m_connection->context())
            m_lastError = m_connection->errorText();
        // retry() returns early while a connection is set, so the failed one has to go before the
        // next attempt is scheduled.
        m_connection.reset();
        scheduleRetry();
        return;
    }
    // The server took the connection: it answers again.
    MCsServerSilence::markAnswering();
    if (!subscribe()) {
        scheduleRetry();
        return;
    }
    qInfo().noquote() << "[AudioServer] sound server reachable again";
    // Reset only once the subscription stands, so an attempt that connects but cannot subscribe
    // still belongs to the same outage: no second warning, and the delay keeps growing.
    m_outageLogged = false;
    m_notAnswering = false;
    m_retryMs = kFirstRetryMs;
    emit serverAvailable();
}

bool MCsAudioDeviceWatcher::isWatching() const
{
    // During an attempt the connection may already be up while its answer is still queued and
    // nothing is subscribed, so that does not count as watching.
    return !m_attempting && m_connection && m_connection->isConnected();
}

QString MCsAudioDeviceWatcher::lastError() const
{
    return m_lastError;
}

void MCsAudioDeviceWatcher::onSinkSeen(quint32 index, const QString &name, bool isNew)
{
    if (!m_connection)
        return;
    // An index already in the table only has its name refreshed, without signals.
    const bool known = m_sinksByIndex.contains(index);
    m_sinksByIndex.insert(index, name);
    if (isNew && !known) {
        emit renderEndpointAdded(name);
        emit renderEndpointsChanged();
    }
}

void MCsAudioDeviceWatcher::onSinkGone(quint32 index)
{
    if (!m_connection)
        return;
    // take() gives an empty name for an index that was never recorded, and such a removal is
    // dropped silently.
    const QString name = m_sinksByIndex.take(index);
    if (name.isEmpty())
        return;
    emit renderEndpointRemoved(name);
    emit renderEndpointsChanged();
}

void MCsAudioDeviceWatcher::onDefaultSink(const QString &name)
{
    // Server events do not say what changed, so a default sink with the same name as before is not
    // reported.
    if (!m_connection || name == m_defaultSink)
        return;
    m_defaultSink = name;
    emit defaultRenderEndpointChanged(name);
    emit renderEndpointsChanged();
}

void MCsAudioDeviceWatcher::onSourceSeen(quint32 index, const QString &name, bool isMonitor)
{
    if (!m_connection)
        return;
    const bool known = m_sourcesByIndex.contains(index);
    m_sourcesByIndex.insert(index, name);
    // Monitors are recorded but not announced as capture endpoints. The mark is needed later,
    // because a removal event does not tell what kind of source it was.
    if (isMonitor)
        m_monitorSources.insert(index);
    if (!known && !isMonitor) {
        emit captureEndpointAdded(name);
        emit captureEndpointsChanged();
    }
}

void MCsAudioDeviceWatcher::onSourceGone(quint32 index)
{
    if (!m_connection)
        return;
    const QString name = m_sourcesByIndex.take(index);
    // Removed before the name check, so that both tables forget the index together.
    const bool monitor = m_monitorSources.remove(index);
    if (name.isEmpty())
        return;
    emit captureEndpointRemoved(name);
    // A monitor's removal is still reported by name above, but the list of capture endpoints never
    // included it and so has not changed.
    if (!monitor)
        emit captureEndpointsChanged();
}
