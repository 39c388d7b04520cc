#pragma once

#include "platform/audio/MCsPcmStreamFormat.h"

#include <QString>

#include <functional>
#include <memory>

// Plays PCM on an output (sink) through a server connection of its own, so a
// stream opened after the sound server restarted works again. Every member
// belongs to one owner thread; the failure callback and the pull function
// (startPull) run on the stream's own event thread.
class MCsPlaybackStream
{
public:
    // Called once when the stream ends without close(): output removed,
    // server gone, stream killed.
    using FailureCallback = std::function<void(const QString &reason)>;
    // Fills up to maxBytes (whole frames) at data and returns the bytes given;
    // 0 when it has nothing now. Runs on the event thread and must not block.
    using PullFunction = std::function<qint64(char *data, qint64 maxBytes)>;

    // What the server is asked to hold ahead of the device. The shown
    // position comes from the server's timing and a stop drops what it holds,
    // so this costs no promptness; it is what carries the sound over a writer
    // that is not scheduled for a while (a loaded machine, a slow virtual one).
    static constexpr int kTargetLatencyMs = 500;
    // The server asks for data in steps of about this size (each a wake-up of
    // the writer), and starts (or restarts after running dry) once this much
    // is buffered.
    static constexpr int kRequestMs = 50;
    // How soon a pull that found its source empty is tried again (the server
    // asks only when it has room, not when the source has data again).
    static constexpr int kPullRetryMs = 10;

    MCsPlaybackStream();
    ~MCsPlaybackStream();
    MCsPlaybackStream(const MCsPlaybackStream &) = delete;
    MCsPlaybackStream &operator=(const MCsPlaybackStream &) = delete;

    void setFailureCallback(FailureCallback cb);

    // Connects a playback stream of this format (the server converts) to the
    // sink of this id (failing when there is none), or to the default output,
    // following it when it changes, when the id is empty.
    // Blocks until the stream is ready or failed; false with lastError().
    bool open(const QString &sinkId, const MCsPcmStreamFormat &format);
    void close();
    bool isOpen() const;

    // Plays what pull gives from now on: every request of the server is
    // answered on the event thread, so a busy or stalled owner thread never
    // lets the output run dry while the source has data. Replaces any earlier
    // pull; nothing when closed.
    void startPull(PullFunction pull);
    // pull is not called once this returns; what the server holds still plays.
    void stopPull();

    // Bytes the server takes now (a whole number of frames); 0 when closed.
    qint64 writableBytes();
    // Queues PCM (whole frames) for playing; the number of bytes taken.
    qint64 write(const char *data, qint64 bytes);
    // Time played since open (what has reached the device, as the server's
    // timing says, never more than was written); once the stream has failed
    // (server gone, output removed), the time played until then.
    qint64 playedUSecs();
    // Time written but not yet played.
    qint64 pendingUSecs();

    MCsPcmStreamFormat format() const;
    QString lastError() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
