#pragma once

#include "platform/audio/MCsPcmStreamFormat.h"

#include <QString>

#include <functional>
#include <memory>

struct pa_sample_spec;

// Records what one render endpoint plays (its monitor), or one capture
// endpoint (a microphone's source), as a low-latency PCM stream, on a server
// connection of its own. open/start/close and negotiatedFormat belong to one
// owner thread; the packet and failure callbacks run on the stream's own
// event thread.
class MCsLoopbackStream
{
public:
    // data is null for a stretch the server reports as silence (a hole); bytes
    // is always a whole number of frames of the negotiated format.
    using PacketCallback = std::function<void(const char *data, qint64 bytes, bool silent)>;
    // Why a stream ended without close(). The owner words it for its user,
    // in the user's language; this layer has no texts of its own.
    enum class EndCause {
        EndpointRemoved, // the device went away (or its stream was killed)
        ServerGone,      // the connection to the sound server was lost
        ReadFailed,      // the server's data could not be read
        Failed           // the server failed the stream for another reason
    };
    // Called once when the stream ends without close(); detail is the
    // server's own words for the error (it may be empty).
    using FailureCallback = std::function<void(EndCause cause, const QString &detail)>;

    // Size of one delivered packet the stream asks the server for; the server's
    // default for an idle monitor is ~2 s, far too coarse for live capture.
    // Each packet costs this process a wake-up and several system calls, and
    // asking for small ones makes the sink itself render in small steps, so
    // 25 ms keeps capture cheap while staying far inside the mixer's wait for
    // a late input.
    static constexpr int kFragmentMs = 25;

    MCsLoopbackStream();
    ~MCsLoopbackStream();
    MCsLoopbackStream(const MCsLoopbackStream &) = delete;
    MCsLoopbackStream &operator=(const MCsLoopbackStream &) = delete;

    void setPacketCallback(PacketCallback cb);
    void setFailureCallback(FailureCallback cb);

    // Connects a running stream to the endpoint's monitor; nothing is handed
    // to the packet callback before start(). An empty or unknown
    // endpoint id records the default endpoint. A valid requested format is
    // used as is (the server converts); an invalid one (unknown sample kind)
    // takes the endpoint's own format, its sample kind coerced to one the
    // recorder reads. Blocks until the stream is ready or failed.
    bool open(const QString &endpointId, const MCsPcmStreamFormat &requested);
    // Connects a running stream to the capture endpoint (source) of this id,
    // and to no other: false when it does not exist. An invalid requested
    // format takes the source's own, coerced as above.
    bool openCapture(const QString &captureId, const MCsPcmStreamFormat &requested);
    // Drops what was recorded since open and hands packets over from now on.
    bool start();
    void close();

    MCsPcmStreamFormat negotiatedFormat() const;
    // The sink actually recorded (the default's name when none was asked for).
    QString endpointId() const;
    QString lastError() const;

    struct Impl;

private:
    bool connectServer(const char *threadName);
    bool connectRecord(const QString &sourceName, const pa_sample_spec &native, const MCsPcmStreamFormat &requested);

    std::unique_ptr<Impl> d;
};
