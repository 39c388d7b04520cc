/*
 * Feeds PCM to the sound server over a private connection, either by the owner calling write() or
 * by a pull function that the event thread calls whenever the server has room. Both routes add to
 * one byte count, which playedUSecs() and pendingUSecs() turn into time and compare with the
 * server's clock. The state callbacks wake whoever waits on the connection and report the first
 * failure, while close() raises a flag that keeps a deliberate end quiet. open() must succeed
 * before either route does anything, and libpulse calls on a connected stream are made with the
 * connection's lock held.
 */
#include "platform/audio/MCsPlaybackStream.h"

#include "platform/audio/MCsPulseConnection.h"
#include "platform/audio/MCsPulseFormat.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>

// State shared by the owner thread and the libpulse callbacks, which get a plain pointer to it as
// userdata. It therefore has to stay in place until close() has stopped the event thread.
struct MCsPlaybackStream::Impl
{
    std::unique_ptr<MCsPulseConnection> connection;
    pa_stream *stream = nullptr;
    // Converts byte counts to time and back; set from the requested format before the stream
    // exists.
    pa_sample_spec spec{};
    // Stays invalid until open() has succeeded, so its frame size is 0 and write() and pump() do
    // nothing before then.
    MCsPcmStreamFormat format;
    FailureCallback failureCallback;
    PullFunction pull;             // set and cleared with the connection's lock held
    pa_time_event *retry = nullptr; // re-asks an empty source (event thread)
    QString lastError;
    // Written by the owner (write) or the event thread (pull), read by both.
    std::atomic<qint64> writtenBytes{0};
    // Raised by close() before anything is torn down, so the state changes that follow are not
    // reported as failures.
    std::atomic<bool> closing{false};
    std::atomic<bool> failureReported{false};
    // Owner thread: the played time last read from the server, which stays
    // the answer once the stream has failed.
    qint64 lastPlayedUSecs = 0;

    // Event thread.
    void reportFailure(const QString &reason)
    {
        // The exchange lets just the first caller through: a lost server can fail both the context
        // and the stream, yet the owner hears of it once. While closing, the flag is not even
        // touched.
        if (closing.load() || failureReported.exchange(true))
            return;
        if (failureCallback)
            failureCallback(reason);
    }
};

namespace {

const char *const kClientName = "PurlwaveX player";

void streamStateChanged(pa_stream *s, void *userdata)
{
    auto *d = static_cast<MCsPlaybackStream::Impl *>(userdata);
    const pa_stream_state_t st = pa_stream_get_state(s);
    // Wakes the wait in open(), which looks at the state again once this thread gives up the lock.
    d->connection->signal();
    if (st == PA_STREAM_FAILED || st == PA_STREAM_TERMINATED) {
        const int err = pa_context_errno(pa_stream_get_context(s));
        // A killed stream arrives here either as terminated or as failed with PA_ERR_KILLED, so
        // both count as a removed device; other errors keep the server's wording.
        d->reportFailure(st == PA_STREAM_TERMINATED || err == PA_ERR_KILLED
                             ? QStringLiteral("Playback stopped: the output device was removed")
                             : QStringLiteral("Playback stopped: %1").arg(QString::fromUtf8(pa_strerror(err))));
    }
}

// Takes the place of the connection's own context callback once open() has installed it. It has to
// signal as that one did, or a waiter would sleep on until its deadline after the server is lost.
void contextStateChanged(pa_context *c, void *userdata)
{
    auto *d = static_cast<MCsPlaybackStream::Impl *>(userdata);
    d->connection->signal();
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(c)))
        d->reportFailure(QStringLiteral("Playback stopped: the sound server went away"));
}

// Result of one lookup by name. It lives on open()'s stack, which works because a wait that gives
// up cancels the operation and so its callback.
struct SinkLookup
{
    MCsPulseConnection *connection = nullptr;
    bool found = false;
};

void sinkLookupReceived(pa_context *, const pa_sink_info *info, int eol, void *userdata)
{
    auto *l = static_cast<SinkLookup *>(userdata);
    // eol is positive at the end of the answer and negative on an error such as an unknown name.
    // Either way the waiter is woken, and found tells the two apart.
    if (eol || !info) {
        l->connection->signal();
        return;
    }
    l->found = true;
}

// Declared ahead because pump() and its timer callback refer to each other.
void pullRetryElapsed(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *userdata);

// Hands the server what the pull function has, as much as it takes; lock held
// (event thread, or the owner right after startPull). When the source runs
// short while the server still has room, asks again after a short while.
void pump(MCsPlaybackStream::Impl *d)
{
    if (!d->stream || !d->pull || pa_stream_get_state(d->stream) != PA_STREAM_READY)
        return;
    const size_t frame = static_cast<size_t>(d->format.bytesPerFrame());
    if (frame == 0)
        return;
    bool starved = false;
    for (;;) {
        size_t room = pa_stream_writable_size(d->stream);
        // The size_t value of -1 is libpulse's error return. Without this test it would pass for
        // an enormous amount of room.
        if (room == static_cast<size_t>(-1) || room < frame)
            break;
        room -= room % frame;
        void *buffer = nullptr;
        size_t size = room;
        // Borrows a buffer from libpulse so that the source writes straight into it. The size may
        // come back different from the one asked for, hence the second trim to room and to whole
        // frames.
        if (pa_stream_begin_write(d->stream, &buffer, &size) < 0 || !buffer)
            break;
        size = std::min(size, room);
        size -= size % frame;
        const qint64 got = size > 0 ? d->pull(static_cast<char *>(buffer), static_cast<qint64>(size)) : 0;
        // Only whole frames go to the server: with 4-byte frames, 1001 bytes from the source
        // become 1000. A result under one frame counts as empty.
        const size_t whole = got > 0 ? static_cast<size_t>(got) - static_cast<size_t>(got) % frame : 0;
        if (whole == 0) {
            // A begun write has to be either written or cancelled; here there is nothing to write.
            pa_stream_cancel_write(d->stream);
            starved = true;
            break;
        }
        if (pa_stream_write(d->stream, buffer, whole, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            break;
        d->writtenBytes += static_cast<qint64>(whole);
    }
    pa_context *c = d->connection->context();
    const pa_usec_t at = pa_rtclock_now() + MCsPlaybackStream::kPullRetryMs * PA_USEC_PER_MSEC;
    if (starved) {
        // One timer event is created on first need and re-armed afterwards, so repeated empty
        // pulls do not pile up events.
        if (d->retry)
            pa_context_rttime_restart(c, d->retry, at);
        else
            d->retry = pa_context_rttime_new(c, at, pullRetryElapsed, d);
    } else if (d->retry) {
        // A null time disarms the timer but keeps it for later. With the source keeping up, or
        // after an error, the server's next request is what calls pump() again.
        pa_mainloop_api *api = pa_threaded_mainloop_get_api(d->connection->mainloop());
        api->time_restart(d->retry, nullptr);
    }
}

void pullRetryElapsed(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *userdata)
{
    pump(static_cast<MCsPlaybackStream::Impl *>(userdata));
}

void streamRequest(pa_stream *, size_t, void *userdata)
{
    auto *d = static_cast<MCsPlaybackStream::Impl *>(userdata);
    d->connection->signal();
    pump(d);
}

// Lock held.
void endPull(MCsPlaybackStream::Impl *d)
{
    // Both parts go under the same lock: a timer left armed would still fire with this Impl as its
    // userdata.
    d->pull = nullptr;
    if (d->retry) {
        pa_mainloop_api *api = pa_threaded_mainloop_get_api(d->connection->mainloop());
        api->time_free(d->retry);
        d->retry = nullptr;
    }
}

} // namespace

MCsPlaybackStream::MCsPlaybackStream()
    : d(std::make_unique<Impl>())
{
}

MCsPlaybackStream::~MCsPlaybackStream()
{
    close();
}

void MCsPlaybackStream::setFailureCallback(FailureCallback cb)
{
    d->failureCallback = std::move(cb);
}

bool MCsPlaybackStream::open(const QString &sinkId, const MCsPcmStreamFormat &format)
{
    // Ends the previous stream and its event thread first, so the counters and flags below are
    // reset with no callback running.
    close();
    d->closing = false;
    d->failureReported = false;
    d->lastError.clear();
    d->writtenBytes = 0;
    d->lastPlayedUSecs = 0;
    d->format = MCsPcmStreamFormat();
    d->spec = toPulseSpec(format);
    // Two checks, since a format can be complete and still lie outside the rates or channel counts
    // libpulse accepts.
    if (!format.isValid() || !pa_sample_spec_valid(&d->spec)) {
        d->lastError = QStringLiteral("unplayable format %1").arg(format.toString());
        return false;
    }
    d->connection = std::make_unique<MCsPulseConnection>(QString::fromLatin1(kClientName), "mcs-playback");
    QString error;
    if (!d->connection->connect(&error)) {
        d->lastError = error;
        d->connection.reset();
        return false;
    }
    MCsPulseConnection &c = *d->connection;
    c.lock();
    // Installed only now because connect() relies on the connection's own callback while it waits
    // for the ready state.
    pa_context_set_state_callback(c.context(), contextStateChanged, d.get());
    const QByteArray sink = sinkId.toUtf8();
    if (!sink.isEmpty()) {
        // Some servers quietly play a stream for an unknown sink on the
        // default one: look the sink up first.
        SinkLookup lookup;
        lookup.connection = &c;
        c.waitForOperation(pa_context_get_sink_info_by_name(c.context(), sink.constData(), sinkLookupReceived, &lookup));
        if (!lookup.found) {
            d->lastError = QStringLiteral("no output device named %1").arg(sinkId);
            // The lock is released before close(), which stops the event thread and waits for it
            // to finish; that thread could not finish while the lock is held here.
            c.unlock();
            close();
            return false;
        }
    }
    pa_channel_map map;
    // The extending variant also gives a map for channel counts without a standard layout, by
    // filling up with auxiliary channels.
    pa_channel_map_init_extend(&map, d->spec.channels, PA_CHANNEL_MAP_DEFAULT);
    d->stream = pa_stream_new(c.context(), "Playback", &d->spec, &map);
    if (!d->stream) {
        d->lastError = QStringLiteral("cannot create the playback stream: %1").arg(c.errorText());
        c.unlock();
        close();
        return false;
    }
    pa_stream_set_state_callback(d->stream, streamStateChanged, d.get());
    pa_stream_set_write_callback(d->stream, streamRequest, d.get());

    pa_buffer_attr attr;
    attr.maxlength = static_cast<uint32_t>(-1);
    // For 48000 Hz stereo Int16, 192000 bytes a second, 500 ms gives a target of 96000 bytes, and
    // 50 ms gives 9600 for both prebuf and minreq. The -1 fields leave the choice to the server.
    attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(kTargetLatencyMs * PA_USEC_PER_MSEC, &d->spec));
    attr.prebuf = static_cast<uint32_t>(pa_usec_to_bytes(kRequestMs * PA_USEC_PER_MSEC, &d->spec));
    attr.minreq = attr.prebuf;
    attr.fragsize = static_cast<uint32_t>(-1);
    // The server's timing, updated on its own and interpolated between
    // updates, is what playedUSecs() reads. Without a named output the stream
    // follows the default one; a named one it stays on, failing visibly when
    // that output goes instead of playing somewhere else.
    auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING
                                                | PA_STREAM_AUTO_TIMING_UPDATE);
    if (!sink.isEmpty())
        flags = static_cast<pa_stream_flags_t>(flags | PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_playback(d->stream, sink.isEmpty() ? nullptr : sink.constData(), &attr, flags, nullptr,
                                   nullptr)
        < 0) {
        d->lastError = QStringLiteral("cannot play: %1").arg(c.errorText());
        c.unlock();
        close();
        return false;
    }
    // The server's answer, or its silence, ends the wait (bounded).
    if (!c.waitUntil([this] { return pa_stream_get_state(d->stream) != PA_STREAM_CREATING; })
        || pa_stream_get_state(d->stream) != PA_STREAM_READY) {
        d->lastError = QStringLiteral("cannot play: %1").arg(c.errorText());
        c.unlock();
        close();
        return false;
    }
    // Set last: from here on the frame size is nonzero and data is accepted.
    d->format = format;
    c.unlock();
    return true;
}

void MCsPlaybackStream::close()
{
    d->closing = true;
    if (!d->connection)
        return;
    // The pull and its timer go first, then the stream, then the connection. The timer is freed
    // through the connection's event loop, so it cannot be left until later, and destroying the
    // connection joins the event thread, after which no callback can reach this object.
    stopPull();
    d->connection->endStream(&d->stream);
    d->connection.reset();
}

void MCsPlaybackStream::startPull(PullFunction pull)
{
    if (!d->stream || !pull)
        return;
    MCsPulseConnection &c = *d->connection;
    c.lock();
    // Frees an earlier pull's timer too, so the new source starts without a leftover retry.
    endPull(d.get());
    d->pull = std::move(pull);
    // The server's first request may have come before there was a pull.
    pump(d.get());
    c.unlock();
}

void MCsPlaybackStream::stopPull()
{
    if (!d->connection)
        return;
    MCsPulseConnection &c = *d->connection;
    c.lock();
    endPull(d.get());
    c.unlock();
}

// Tells whether a stream object exists, not whether it still plays: after a failure this stays
// true until close().
bool MCsPlaybackStream::isOpen() const
{
    return d->stream != nullptr;
}

qint64 MCsPlaybackStream::writableBytes()
{
    if (!d->stream)
        return 0;
    MCsPulseConnection &c = *d->connection;
    c.lock();
    qint64 n = 0;
    if (pa_stream_get_state(d->stream) == PA_STREAM_READY) {
        const size_t w = pa_stream_writable_size(d->stream);
        // On an error or a stream that is not ready, n stays 0. Otherwise the result is cut to
        // whole frames, e.g. 1002 bytes with 4-byte frames give 1000.
        if (w != static_cast<size_t>(-1))
            n = static_cast<qint64>(w);
    }
    c.unlock();
    const int frame = d->format.bytesPerFrame();
    return frame > 0 ? n - n % frame : 0;
}

qint64 MCsPlaybackStream::write(const char *data, qint64 bytes)
{
    const int frame = d->format.bytesPerFrame();
    if (!d->stream || !data || frame <= 0)
        return 0;
    bytes -= bytes % frame;
    if (bytes <= 0)
        return 0;
    MCsPulseConnection &c = *d->connection;
    c.lock();
    qint64 taken = 0;
    // All or nothing: the trimmed block is queued whole or 0 is returned. With no free callback
    // given, libpulse copies the data, so the caller may reuse its buffer at once.
    if (pa_stream_get_state(d->stream) == PA_STREAM_READY
        && pa_stream_write(d->stream, data, static_cast<size_t>(bytes), nullptr, 0, PA_SEEK_RELATIVE) == 0)
        taken = bytes;
    c.unlock();
    d->writtenBytes += taken;
    return taken;
}

qint64 MCsPlaybackStream::playedUSecs()
{
    if (!d->stream || !d->format.isValid())
        return 0;
    MCsPulseConnection &c = *d->connection;
    c.lock();
    pa_usec_t t = 0;
    // The time is also unknown until the first timing update has arrived; the remembered value, 0
    // after open(), is returned then.
    const bool known = pa_stream_get_state(d->stream) == PA_STREAM_READY && pa_stream_get_time(d->stream, &t) == 0;
    c.unlock();
    if (!known)
        return d->lastPlayedUSecs;
    const qint64 written = static_cast<qint64>(pa_bytes_to_usec(static_cast<uint64_t>(d->writtenBytes.load()), &d->spec));
    // The interpolated clock may run past the data. With 9600 bytes written at 192000 bytes a
    // second, a reading of 52000 is cut to 50000 microseconds.
    d->lastPlayedUSecs = std::min(static_cast<qint64>(t), written);
    return d->lastPlayedUSecs;
}

qint64 MCsPlaybackStream::pendingUSecs()
{
    if (!d->stream || !d->format.isValid())
        return 0;
    const qint64 written = static_cast<qint64>(pa_bytes_to_usec(static_cast<uint64_t>(d->writtenBytes.load()), &d->spec));
    // A pull may add bytes after written was read, letting the played time come out larger; the
    // floor of 0 covers that. Normally 500000 written less 120000 played leaves 380000.
    return std::max<qint64>(0, written - playedUSecs());
}

MCsPcmStreamFormat MCsPlaybackStream::format() const
{
    return d->format;
}

QString MCsPlaybackStream::lastError() const
{
    return d->lastError;
}
