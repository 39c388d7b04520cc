/*
 * Asks the sound server for its sinks, sources and defaults and waits for the replies. A public
 * function puts a ServerQuery on its stack and hands it to runQuery(), which connects, requests
 * the server info first and then the lists asked for, one after the other. The libpulse callbacks
 * fill the query and signal the waiting caller when a reply is complete. Default flags are set
 * last by comparing names, because the server tells the defaults and the entries in separate
 * replies.
 */
#include "platform/audio/MCsAudioEndpoints.h"

#include "platform/audio/MCsPulseConnection.h"
#include "platform/audio/MCsPulseFormat.h"

#include <pulse/pulseaudio.h>

namespace {

const char *const kClientName = "PurlwaveX device list";

// Gathers the replies of one runQuery() call. libpulse gets its address as userdata, so it must
// stay in place until the operations have ended; connection is set only while runQuery() runs.
struct ServerQuery
{
    MCsPulseConnection *connection = nullptr;
    QString defaultSink;
    QString defaultSource;
    QList<MCsRenderEndpoint> sinks;
    QList<MCsCaptureEndpoint> inputs;
    QStringList monitors;
};

// Comes once per request, so it signals every time. With a null info the names stay empty, but the
// signal still has to go out or the caller would go on waiting.
void serverInfoReceived(pa_context *, const pa_server_info *info, void *userdata)
{
    auto *q = static_cast<ServerQuery *>(userdata);
    if (info && info->default_sink_name)
        q->defaultSink = QString::fromUtf8(info->default_sink_name);
    if (info && info->default_source_name)
        q->defaultSource = QString::fromUtf8(info->default_source_name);
    q->connection->signal();
}

// A null list, a missing key and a value that is not text all give an empty string, so callers
// need a single test.
QString property(const pa_proplist *props, const char *key)
{
    const char *value = props ? pa_proplist_gets(props, key) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

// PipeWire's marks (pipewire-pulse hands node properties on as they are);
// PulseAudio's tunnels name their remote end under "tunnel.remote.".
const char *const kNodeVirtualKey = "node.virtual";
const char *const kNodeNetworkKey = "node.network";
const char *const kTunnelPrefix = "tunnel.remote.";
const char *const kNetworkBus = "network";
// PipeWire's Bluetooth nodes name their device's address, not always its api.
const char *const kBluezAddressKey = "api.bluez5.address";
const char *const kBluezApi = "bluez5";

// Exact match: an empty value, "True" or "yes" counts as false.
bool isTrue(const QString &value)
{
    return value == QLatin1String("true") || value == QLatin1String("1");
}

// The rest of the key differs from property to property, so the keys are walked instead of looked
// up; "tunnel.remote.server" matches, for example. state must start as null, which tells libpulse
// to begin at the first key.
bool hasTunnelProperty(const pa_proplist *props)
{
    if (!props)
        return false;
    void *state = nullptr;
    while (const char *key = pa_proplist_iterate(props, &state))
        if (QLatin1String(key).startsWith(QLatin1String(kTunnelPrefix)))
            return true;
    return false;
}

// Sinks and sources are judged by the same properties, so both read them here.
// networkFlag: the server's own network flag of the sink or source, which a
// tunnel may carry without any property saying so.
void readDeviceOrigin(MCsDeviceOrigin &o, const pa_proplist *props, bool networkFlag)
{
    o.deviceClass = property(props, PA_PROP_DEVICE_CLASS);
    o.bus = property(props, PA_PROP_DEVICE_BUS);
    o.deviceApi = property(props, PA_PROP_DEVICE_API);
    // Only fills a gap: an api the server names itself is kept, even when a Bluetooth address is
    // present.
    if (o.deviceApi.isEmpty() && !property(props, kBluezAddressKey).isEmpty())
        o.deviceApi = QLatin1String(kBluezApi);
    o.markedVirtual = isTrue(property(props, kNodeVirtualKey));
    // One sign is enough, since servers mark network devices in different ways.
    o.network = networkFlag || isTrue(property(props, kNodeNetworkKey)) || hasTunnelProperty(props)
        || o.bus == QLatin1String(kNetworkBus);
}

// Called once per sink and then a last time with eol set and no info. Only that last call signals,
// so the waiting caller wakes to a complete list; a negative eol, which reports an error, ends the
// wait as well.
void sinkInfoReceived(pa_context *, const pa_sink_info *info, int eol, void *userdata)
{
    auto *q = static_cast<ServerQuery *>(userdata);
    if (eol || !info) {
        q->connection->signal();
        return;
    }
    MCsRenderEndpoint e;
    e.id = QString::fromUtf8(info->name);
    e.name = QString::fromUtf8(info->description ? info->description : info->name);
    // The adapter behind the sink: the card's or driver's description.
    e.description = property(info->proplist, PA_PROP_DEVICE_PRODUCT_NAME);
    if (e.description.isEmpty())
        e.description = property(info->proplist, "alsa.card_name");
    if (e.description.isEmpty())
        e.description = QString::fromUtf8(info->driver ? info->driver : "");
    e.state = QStringLiteral("Active");
    e.mixFormat = fromPulseSpec(info->sample_spec);
    e.monitorSource = QString::fromUtf8(info->monitor_source_name ? info->monitor_source_name : "");
    e.formFactor = property(info->proplist, PA_PROP_DEVICE_FORM_FACTOR);
    readDeviceOrigin(e, info->proplist, (info->flags & PA_SINK_NETWORK) != 0);
    q->sinks.append(e);
}

void sourceInfoReceived(pa_context *, const pa_source_info *info, int eol, void *userdata)
{
    auto *q = static_cast<ServerQuery *>(userdata);
    if (eol || !info) {
        q->connection->signal();
        return;
    }
    // A monitor is kept by name only and stays out of inputs, so one source query serves both
    // listCaptureEndpoints() and monitorSourceNames(). PA_INVALID_INDEX means that the source
    // belongs to no sink.
    if (info->monitor_of_sink != PA_INVALID_INDEX) {
        q->monitors.append(QString::fromUtf8(info->name));
        return;
    }
    MCsCaptureEndpoint e;
    e.id = QString::fromUtf8(info->name);
    e.name = QString::fromUtf8(info->description ? info->description : info->name);
    e.nativeFormat = fromPulseSpec(info->sample_spec);
    readDeviceOrigin(e, info->proplist, (info->flags & PA_SOURCE_NETWORK) != 0);
    q->inputs.append(e);
}

// Runs the listed queries on one short connection.
bool runQuery(ServerQuery &q, bool sinks, bool sources, QString *error)
{
    MCsPulseConnection connection(QString::fromLatin1(kClientName));
    if (!connection.connect(error))
        return false;
    // Has to be set before the first request, because the callbacks signal through it. It is
    // cleared at the end since the connection is a local of this function.
    q.connection = &connection;
    connection.lock();
    bool ok = connection.waitForOperation(
        pa_context_get_server_info(connection.context(), serverInfoReceived, &q));
    // A later request is sent only if the earlier ones succeeded, so ok tells whether the whole
    // query did.
    if (ok && sinks)
        ok = connection.waitForOperation(
            pa_context_get_sink_info_list(connection.context(), sinkInfoReceived, &q));
    if (ok && sources)
        ok = connection.waitForOperation(
            pa_context_get_source_info_list(connection.context(), sourceInfoReceived, &q));
    // Read while the lock is still held and before another call can change the context's error.
    if (!ok && error)
        *error = QStringLiteral("sound-server query failed: %1").arg(connection.errorText());
    connection.unlock();
    q.connection = nullptr;
    return ok;
}

} // namespace

// After a failed query the sinks received so far are dropped, so the caller never gets part of a
// list. If the server names no default, defaultSink is empty and no named sink is marked.
QList<MCsRenderEndpoint> MCsAudioEndpoints::listRenderEndpoints(QString *error)
{
    ServerQuery q;
    if (!runQuery(q, true, false, error))
        return {};
    for (MCsRenderEndpoint &e : q.sinks)
        e.isDefault = (e.id == q.defaultSink);
    return q.sinks;
}

QString MCsAudioEndpoints::defaultRenderEndpointId()
{
    ServerQuery q;
    if (!runQuery(q, false, false, nullptr))
        return {};
    return q.defaultSink;
}

// A connection alone is not enough: the server-info request must complete too.
bool MCsAudioEndpoints::serverAnswers()
{
    ServerQuery q;
    return runQuery(q, false, false, nullptr);
}

QList<MCsCaptureEndpoint> MCsAudioEndpoints::listCaptureEndpoints(QString *error)
{
    ServerQuery q;
    if (!runQuery(q, false, true, error))
        return {};
    for (MCsCaptureEndpoint &e : q.inputs)
        e.isDefault = (e.id == q.defaultSource);
    return q.inputs;
}

QString MCsAudioEndpoints::defaultCaptureEndpointId()
{
    ServerQuery q;
    if (!runQuery(q, false, false, nullptr))
        return {};
    return q.defaultSource;
}

// A failed query and a server without monitors both give an empty list here, as no error text is
// passed on.
QStringList MCsAudioEndpoints::monitorSourceNames()
{
    ServerQuery q;
    if (!runQuery(q, false, true, nullptr))
        return {};
    return q.monitors;
}

// Decided in this process without a connection: first the format's own check, then libpulse's
// limits on sample format, rate and channel count.
bool MCsAudioEndpoints::isStreamFormatSupported(const MCsPcmStreamFormat &format)
{
    if (!format.isValid())
        return false;
    const pa_sample_spec spec = toPulseSpec(format);
    return pa_sample_spec_valid(&spec) != 0;
}
