#pragma once

#include "recorder/capture/helpers/MCsAudioFormat.h"
#include "recorder/capture/graph/MCsMediaFrame.h"

#include <QByteArray>

// One block of interleaved PCM on the graph clock. Immutable once emitted;
// shared between threads through MCsAudioFramePtr.
class MCsAudioFrame : public MCsMediaFrame
{
public:
    // Zero-filled frame of sampleCount sample frames; without a usable format or
    // count it holds no bytes and has duration 0.
    MCsAudioFrame(const MCsAudioFormat &format, qint64 sampleCount);

    int type() const override { return AudioKind; }

    // Silent frame with id "silence" and pts 0 (the caller stamps it); null for
    // an unusable format or a count below 1.
    static std::shared_ptr<MCsAudioFrame> createSilence(const MCsAudioFormat &format, qint64 sampleCount);

    MCsAudioFormat format;
    QByteArray samples;      // sampleCount * channels * (bitsPerSample / 8) bytes
    qint64 sampleCount = 0;  // sample frames (per channel)
};

using MCsAudioFramePtr = std::shared_ptr<MCsAudioFrame>;

Q_DECLARE_METATYPE(MCsAudioFramePtr)
