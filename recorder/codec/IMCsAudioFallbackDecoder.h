#pragma once

#include <QAudioFormat>
#include <QString>

#include <atomic>
#include <functional>

class MCsAudioRingBufferDevice;

// A decoder the player's worker falls back to when FFmpeg opens a file but
// yields no audio packet. Called on the worker thread; implementations hold no
// state between calls.
class IMCsAudioFallbackDecoder
{
public:
    virtual ~IMCsAudioFallbackDecoder() = default;
    virtual bool canHandle(const QString &filePath) const = 0;
    // Streams the whole file into ring in outFormat. Returns true at the end of
    // the data or on abort, false with errorOut on failure. The flags are only
    // read; a pending seek (ms, -1 for none) is taken by exchanging it with -1.
    virtual bool decodeToRing(const QString &filePath, MCsAudioRingBufferDevice *ring,
                              const QAudioFormat &outFormat, const std::atomic<bool> &abort,
                              const std::atomic<bool> &paused, std::atomic<qint64> &pendingSeekMs,
                              qint64 &lastPositionMs, const std::function<void(qint64)> &onPosition,
                              QString &errorOut) = 0;
};
