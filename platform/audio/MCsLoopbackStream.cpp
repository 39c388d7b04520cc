/*
 * Records from a sound-server source, either a microphone or the monitor of a sink, and hands the
 * packets to a callback. open() and openCapture() connect and look up the source, then share
 * connectRecord(), which settles the format and connects the stream. Audio flows from then on but
 * is dropped until start() has flushed the stream and turned delivery on; close() ends both stream
 * and connection. The libpulse callbacks run on the connection's event thread and share Impl with
 * the caller's methods. They wake waiting calls and report the first failure of an opening.
 */
#include "platform/audio/MCsLoopbackStream.h"

#include "platform/audio/MCsPulseConnection.h"
#include "platform/audio/MCsPulseFormat.h"

#include <pulse/pulseaudio.h>

#include <atomic>

// libpulse holds its address as userdata of the stream and context callbacks, so it must outlive
// both; close() ends them first.
struct MCsLoopbackStream::Impl
{
    std::unique_ptr<MCsPulseConnection> connection;
    pa_stream *stream = nullptr;
    PacketCallback packetCallback;
    FailureCallback failureCallback;
    MCsPcmStreamFormat negotiated;
    QString endpoint;
    QString lastError;
    // Raised at the start of close(), so that the stream's own ending is not reported as a failure
    // and no further packet is handed on.
    std::atomic<bool> closing{false};
    bool delivering = false; // set by start(); read on the event thread (both under the loop's lock)
    std::atomic<bool> failureReported{false};
    // The stream's name on the server (what its mixer lists).
    QString label;

    // Event thread.
    void reportFailure(MCsLoopbackStream::EndCause cause, const QString &detail = QString())
    {
        // exchange() returns the old value, so only the first caller gets past it. A lost server,
        // for example, reaches both contextStateChanged() and streamStateChanged(), yet is
        // reported once. connectServer() rearms it for the next opening.
        if (closing.load() || failureReported.exchange(true))
            return;
        if (failureCallback)
            failureCallback(cause, detail);
    }
};

namespace {

const char *const kClientName = "PurlwaveX loopback";

struct SinkLookup
{
    MCsPulseConnection *connection = nullptr;
    bool found = false;
    QString name;
    QString monitor;
    pa_sample_spec spec{};
};

// A lookup by name brings the entry and then an end call. For an unknown name only the end call
// comes, so found stays false and the caller still wakes.
void sinkLookupReceived(pa_context *, const pa_sink_info *info, int eol, void *userdata)
{
    auto *l = static_cast<SinkLookup *>(userdata);
    if (eol || !info) {
        l->connection->signal();
        return;
    }
    l->found = true;
    l->name = QString::fromUtf8(info->name);
    l->monitor = QString::fromUtf8(info->monitor_source_name ? info->monitor_source_name : "");
    l->spec = info->sample_spec;
}

struct SourceLookup
{
    MCsPulseConnection *connection = nullptr;
    bool found = false;
    bool isMonitor = false;
    QString name;
    pa_sample_spec spec{};
};

// Works like sinkLookupReceived(). isMonitor lets openCapture() refuse a source that only repeats
// a sink's output.
void sourceLookupReceived(pa_context *, const pa_source_info *info, int eol, void *userdata)
{
    auto *l = static_cast<SourceLookup *>(userdata);
    if (eol || !info) {
        l->connection->signal();
        return;
    }
    l->found = true;
    l->isMonitor = info->monitor_of_sink != PA_INVALID_INDEX;
    l->name = QString::fromUtf8(info->name);
    l->spec = info->sample_spec;
}

struct ServerLookup
{
    MCsPulseConnection *connection = nullptr;
    QString defaultSink;
};

void serverLookupReceived(pa_context *, const pa_server_info *info, void *userdata)
{
    auto *l = static_cast<ServerLookup *>(userdata);
    if (info && info->default_sink_name)
        l->defaultSink = QString::fromUtf8(info->default_sink_name);
    l->connection->signal();
}

// Signals on every change, since connectRecord() waits for the stream to leave its creating state.
// A stream refused at that point is reported from here too, so the failure callback can run before
// open() returns.
void streamStateChanged(pa_stream *s, void *userdata)
{
    auto *d = static_cast<MCsLoopbackStream::Impl *>(userdata);
    const pa_stream_state_t st = pa_stream_get_state(s);
    d->connection->signal();
    if (st == PA_STREAM_FAILED || st == PA_STREAM_TERMINATED) {
        pa_context *c = pa_stream_get_context(s);
        // When the server kills a stream, for instance because the source it is bound to went
        // away, libpulse fails it with PA_ERR_KILLED. That is told apart from other errors so the
        // owner learns that the device is gone.
        const int err = pa_context_errno(c);
        // The streams of a lost connection fail with it: that is the server's end.
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(c)))
            d->reportFailure(MCsLoopbackStream::EndCause::ServerGone);
        else if (st == PA_STREAM_TERMINATED || err == PA_ERR_KILLED)
            d->reportFailure(MCsLoopbackStream::EndCause::EndpointRemoved);
        else
            d->reportFailure(MCsLoopbackStream::EndCause::Failed, QString::fromUtf8(pa_strerror(err)));
    }
}

void contextStateChanged(pa_context *c, void *userdata)
{
    auto *d = static_cast<MCsLoopbackStream::Impl *>(userdata);
    d->connection->signal();
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(c)))
        d->reportFailure(MCsLoopbackStream::EndCause::ServerGone);
}

// Reads until the buffer is empty, as one call may cover several fragments.
void streamReadable(pa_stream *s, size_t, void *userdata)
{
    auto *d = static_cast<MCsLoopbackStream::Impl *>(userdata);
    for (;;) {
        const void *data = nullptr;
        size_t bytes = 0;
        if (pa_stream_peek(s, &data, &bytes) < 0) {
            d->reportFailure(MCsLoopbackStream::EndCause::ReadFailed,
                             QString::fromUtf8(pa_strerror(pa_context_errno(pa_stream_get_context(s)))));
            return;
        }
        // No drop here: libpulse allows pa_stream_drop() only after a peek that returned
        // something.
        if (bytes == 0)
            return; // nothing buffered (data is null too)
        // Null data with a byte count is a hole in the recording, told by the last argument; the
        // callback must then not read data. Otherwise data is valid only until the drop below, so
        // the callback has to be done with it or have copied it when it returns.
        if (d->delivering && d->packetCallback && !d->closing.load())
            d->packetCallback(static_cast<const char *>(data), static_cast<qint64>(bytes), data == nullptr);
        // Also done for holes and for packets that were not delivered; without it the next peek
        // would return the same fragment again.
        pa_stream_drop(s);
    }
}

// A sample kind the recorder reads, closest to what the sink uses.
pa_sample_format_t readableSample(pa_sample_format_t f)
{
    // Big-endian kinds become little-endian, and 24-bit kinds widen to 32 bits so that no
    // precision is lost: S24BE gives S32LE. The rest, such as A-law, become float.
    switch (f) {
    case PA_SAMPLE_U8:
    case PA_SAMPLE_S16LE:
    case PA_SAMPLE_S32LE:
    case PA_SAMPLE_FLOAT32LE:
        return f;
    case PA_SAMPLE_S16BE:
        return PA_SAMPLE_S16LE;
    case PA_SAMPLE_S32BE:
    case PA_SAMPLE_S24LE:
    case PA_SAMPLE_S24BE:
    case PA_SAMPLE_S24_32LE:
    case PA_SAMPLE_S24_32BE:
        return PA_SAMPLE_S32LE;
    default:
        return PA_SAMPLE_FLOAT32LE;
    }
}

} // namespace

MCsLoopbackStream::MCsLoopbackStream()
    : d(std::make_unique<Impl>())
{
}

// Closes while Impl still exists, because the event thread may be using it until then.
MCsLoopbackStream::~MCsLoopbackStream()
{
    close();
}

// Stored without taking the loop's lock although the event thread reads it, so set it before
// opening.
void MCsLoopbackStream::setPacketCallback(PacketCallback cb)
{
    d->packetCallback = std::move(cb);
}

// Set this before opening as well; it is then also told of a failure that happens while the stream
// connects.
void MCsLoopbackStream::setFailureCallback(FailureCallback cb)
{
    d->failureCallback = std::move(cb);
}

// Closes an earlier capture first, so the object can be opened again. The flags are reset after
// that, since close() raises closing, and before the new connection exists, so no event thread
// sees them change.
bool MCsLoopbackStream::connectServer(const char *threadName)
{
    close();
    d->closing = false;
    d->delivering = false;
    d->failureReported = false;
    d->lastError.clear();
    d->negotiated = MCsPcmStreamFormat();
    d->connection = std::make_unique<MCsPulseConnection>(QString::fromLatin1(kClientName), threadName);
    QString error;
    if (!d->connection->connect(&error)) {
        d->lastError = error;
        d->connection.reset();
        return false;
    }
    MCsPulseConnection &c = *d->connection;
    c.lock();
    // A context has a single state callback and this takes its place, which is why
    // contextStateChanged() also signals the connection.
    pa_context_set_state_callback(c.context(), contextStateChanged, d.get());
    c.unlock();
    return true;
}

// Unlike open() it never falls back to a default: an empty or unknown id, or that of a monitor,
// fails with lastError() set.
bool MCsLoopbackStream::openCapture(const QString &captureId, const MCsPcmStreamFormat &requested)
{
    d->label = QStringLiteral("Microphone capture");
    if (!connectServer("mcs-mic-capture"))
        return false;
    MCsPulseConnection &c = *d->connection;
    c.lock();
    SourceLookup source;
    source.connection = &c;
    if (!captureId.isEmpty())
        c.waitForOperation(pa_context_get_source_info_by_name(
            c.context(), captureId.toUtf8().constData(), sourceLookupReceived, &source));
    if (!source.found || source.isMonitor) {
        d->lastError = QStringLiteral("no microphone named %1").arg(captureId);
        // The lock belongs to the connection that close() destroys, so it is released first.
        c.unlock();
        close();
        return false;
    }
    c.unlock();
    return connectRecord(source.name, source.spec, requested);
}

bool MCsLoopbackStream::open(const QString &endpointId, const MCsPcmStreamFormat &requested)
{
    d->label = QStringLiteral("PC sound capture");
    if (!connectServer("mcs-pc-capture"))
        return false;
    MCsPulseConnection &c = *d->connection;
    c.lock();

    // Find the sink by id; an empty or vanished id records the default sink.
    SinkLookup sink;
    sink.connection = &c;
    if (!endpointId.isEmpty()) {
        c.waitForOperation(pa_context_get_sink_info_by_name(
            c.context(), endpointId.toUtf8().constData(), sinkLookupReceived, &sink));
    }
    if (!sink.found) {
        ServerLookup server;
        server.connection = &c;
        c.waitForOperation(pa_context_get_server_info(c.context(), serverLookupReceived, &server));
        if (!server.defaultSink.isEmpty()) {
            // The assignment wipes the whole lookup, including the connection that the callback
            // signals through, so that is set again.
            sink = SinkLookup();
            sink.connection = &c;
            c.waitForOperation(pa_context_get_sink_info_by_name(
                c.context(), server.defaultSink.toUtf8().constData(), sinkLookupReceived, &sink));
        }
    }
    // A sink is recorded through its monitor source, so one without a monitor is as useless here
    // as none.
    if (!sink.found || sink.monitor.isEmpty()) {
        d->lastError = QStringLiteral("no output device to record from");
        c.unlock();
        close();
        return false;
    }
    c.unlock();
    if (!connectRecord(sink.monitor, sink.spec, requested))
        return false;
    // connectRecord() has stored the monitor's name; the sink's name replaces it, so endpointId()
    // speaks of the output device.
    d->endpoint = sink.name;
    return true;
}

// Needs a connected server and takes the lock itself, so callers release it first. On failure it
// sets lastError() and closes everything, connection included.
bool MCsLoopbackStream::connectRecord(const QString &sourceName, const pa_sample_spec &native,
                                      const MCsPcmStreamFormat &requested)
{
    MCsPulseConnection &c = *d->connection;
    c.lock();
    pa_sample_spec spec = toPulseSpec(requested);
    // Without a usable request the source's own rate and channels are kept and only the sample
    // kind may change: a source with S24LE, 48000 Hz and 2 channels is read as S32LE, 48000 Hz and
    // 2 channels.
    if (!requested.isValid() || !pa_sample_spec_valid(&spec)) {
        spec = native;
        spec.format = readableSample(spec.format);
    }
    pa_channel_map map;
    // The extending variant gives surplus channels auxiliary positions, so a channel count without
    // a standard layout still gets a valid map.
    pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT);

    d->stream = pa_stream_new(c.context(), d->label.toUtf8().constData(), &spec, &map);
    if (!d->stream) {
        d->lastError = QStringLiteral("cannot create the capture stream: %1").arg(c.errorText());
        c.unlock();
        close();
        return false;
    }
    // Both callbacks are in place before the stream connects, so no state change or early packet
    // is missed.
    pa_stream_set_state_callback(d->stream, streamStateChanged, d.get());
    pa_stream_set_read_callback(d->stream, streamReadable, d.get());

    pa_buffer_attr attr;
    // The largest value leaves a field to the server. tlength, prebuf and minreq matter for
    // playback only.
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = static_cast<uint32_t>(-1);
    attr.prebuf = static_cast<uint32_t>(-1);
    attr.minreq = static_cast<uint32_t>(-1);
    // The fragment size sets how much audio gathers before it is sent. It is counted in bytes of
    // the chosen format: 10 ms of 16-bit stereo at 48000 Hz, for example, would be 480 frames of 4
    // bytes, or 1920.
    attr.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(kFragmentMs * PA_USEC_PER_MSEC, &spec));
    // Stay on this endpoint: when it disappears the capture must fail visibly
    // instead of quietly recording another device. The stream runs from the
    // moment it connects (not corked until start()): the sink then wakes and
    // takes on the small fragment while the rest of capture gets ready, and
    // what it records before start() is dropped.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_record(d->stream, sourceName.toUtf8().constData(), &attr, flags) < 0) {
        d->lastError = QStringLiteral("cannot record from %1: %2").arg(sourceName, c.errorText());
        c.unlock();
        close();
        return false;
    }
    // The server's answer, or its silence, ends the wait (bounded).
    if (!c.waitUntil([this] { return pa_stream_get_state(d->stream) != PA_STREAM_CREATING; })
        || pa_stream_get_state(d->stream) != PA_STREAM_READY) {
        // Reached when the wait ended without an answer and also when the stream failed or was
        // terminated instead of becoming ready.
        d->lastError = QStringLiteral("cannot record from %1: %2").arg(sourceName, c.errorText());
        c.unlock();
        close();
        return false;
    }
    // Read back from the stream because the fallback above may have replaced the requested format;
    // packets must be interpreted by this one.
    const pa_sample_spec *actual = pa_stream_get_sample_spec(d->stream);
    d->negotiated = actual ? fromPulseSpec(*actual) : MCsPcmStreamFormat();
    d->endpoint = sourceName;
    c.unlock();
    return true;
}

// Needs a successful open() or openCapture(); otherwise it returns false and leaves lastError() as
// it was.
bool MCsLoopbackStream::start()
{
    if (!d->connection || !d->stream)
        return false;
    MCsPulseConnection &c = *d->connection;
    c.lock();
    // Drop what was recorded before the start, then let packets through.
    const bool ok = c.waitForOperation(pa_stream_flush(d->stream, [](pa_stream *, int, void *u) {
        static_cast<MCsPulseConnection *>(u)->signal();
    }, &c));
    // Set only once the flush has completed, or audio buffered before the start could reach the
    // callback. After a failed flush the stream stays open and its packets are still dropped.
    if (ok)
        d->delivering = true;
    else
        d->lastError = QStringLiteral("cannot start the capture stream: %1").arg(c.errorText());
    c.unlock();
    return ok;
}

// May be called repeatedly, or with nothing open. closing goes up first to silence the callbacks,
// and the stream ends before the connection it runs on is destroyed.
void MCsLoopbackStream::close()
{
    d->closing = true;
    if (!d->connection)
        return;
    d->connection->endStream(&d->stream);
    d->connection.reset();
}

// Stays readable after close(); the next opening resets it.
MCsPcmStreamFormat MCsLoopbackStream::negotiatedFormat() const
{
    return d->negotiated;
}

QString MCsLoopbackStream::endpointId() const
{
    return d->endpoint;
}

// Kept after the close() that follows a failure, and cleared when the next opening begins.
QString MCsLoopbackStream::lastError() const
{
    return d->lastError;
}
