#pragma once

#include "recorder/codec/IMCsAudioFallbackDecoder.h"

#include <QByteArray>

// Reads uncompressed WAV (16-bit PCM, 32-bit PCM or float, also in the
// extensible layout) itself and streams it through the FFmpeg resampler into
// the player's ring. Worker thread; no state, so one instance serves all calls.
class MCsWavPcmFallbackDecoder : public IMCsAudioFallbackDecoder
{
public:
    static constexpr quint16 kFormatPcm = 1;
    static constexpr quint16 kFormatFloat = 3;
    static constexpr quint16 kFormatExtensible = 0xFFFE;
    static constexpr qint64 kHeaderBytes = 262144;
    static constexpr qint64 kBlockBytes = 65536;
    static constexpr int kInitialOutFrames = 4096;
    static constexpr qint64 kPositionStepMs = 50;
    static constexpr int kPausePollMs = 10;

    struct WavHeaderInfo
    {
        qint32 sampleRate = 0;
        qint32 channels = 0;
        qint32 bitsPerSample = 0;
        quint16 audioFormat = 0;
        // For the extensible layout: the tag its SubFormat GUID carries (1 PCM,
        // 3 float); for the other layouts the format tag itself.
        quint16 sampleFormat = 0;
        qint64 dataOffset = -1;
        qint64 dataSize = 0;
    };

    bool canHandle(const QString &filePath) const override;
    bool decodeToRing(const QString &filePath, MCsAudioRingBufferDevice *ring, const QAudioFormat &outFormat,
                      const std::atomic<bool> &abort, const std::atomic<bool> &paused,
                      std::atomic<qint64> &pendingSeekMs, qint64 &lastPositionMs,
                      const std::function<void(qint64)> &onPosition, QString &errorOut) override;

    static bool parseWavHeader(const QByteArray &header, WavHeaderInfo &out, QString &errorOut);
};
