#pragma once

#include <QAudioFormat>
#include <QMetaType>
#include <QString>

// PCM format value passed through the capture graph: rate, interleaved
// channel count, bits per sample and whether samples are IEEE float.
// A plain copyable value; safe to copy between any threads.
struct MCsAudioFormat
{
    static constexpr int kDefaultSampleRate = 48000;
    static constexpr int kDefaultChannels = 2;
    static constexpr int kDefaultBitsPerSample = 16;

    int sampleRate = kDefaultSampleRate;
    int channels = kDefaultChannels;
    int bitsPerSample = kDefaultBitsPerSample;
    bool isFloat = false;

    MCsAudioFormat() = default;
    MCsAudioFormat(int rate, int channelCount, int bits, bool floatSamples = false)
        : sampleRate(rate), channels(channelCount), bitsPerSample(bits), isFloat(floatSamples) {}

    bool isValid() const { return sampleRate > 0 && channels > 0 && bitsPerSample > 0; }
    int bytesPerSample() const { return bitsPerSample / 8; }
    int bytesPerFrame() const { return channels * (bitsPerSample / 8); }

    // "48000Hz/2ch/16bit", with "/float" appended for float samples.
    QString toString() const;

    // Sample formats the graph's own stages can read and write: unsigned 8-bit,
    // signed 16-bit, signed 32-bit and 32-bit float.
    bool isSupportedSampleFormat() const;

    static MCsAudioFormat fromQAudioFormat(const QAudioFormat &format);
    QAudioFormat toQAudioFormat() const;

    bool operator==(const MCsAudioFormat &o) const
    {
        return sampleRate == o.sampleRate && channels == o.channels
            && bitsPerSample == o.bitsPerSample && isFloat == o.isFloat;
    }
    bool operator!=(const MCsAudioFormat &o) const { return !(*this == o); }
};

Q_DECLARE_METATYPE(MCsAudioFormat)
