#pragma once

#include <QString>

// A PCM stream format as the platform audio layer negotiates it: plain value,
// usable on any thread. Sample kinds are the ones the recorder can read.
struct MCsPcmStreamFormat
{
    enum class Sample { Unknown = 0, UInt8, Int16, Int32, Float32 };

    int sampleRate = 0;
    int channels = 0;
    Sample sample = Sample::Unknown;

    bool isValid() const { return sampleRate > 0 && channels > 0 && sample != Sample::Unknown; }
    int bytesPerSample() const
    {
        switch (sample) {
        case Sample::UInt8: return 1;
        case Sample::Int16: return 2;
        case Sample::Int32:
        case Sample::Float32: return 4;
        default: return 0;
        }
    }
    int bytesPerFrame() const { return bytesPerSample() * channels; }
    bool operator==(const MCsPcmStreamFormat &o) const
    {
        return sampleRate == o.sampleRate && channels == o.channels && sample == o.sample;
    }
    bool operator!=(const MCsPcmStreamFormat &o) const { return !(*this == o); }
    QString toString() const
    {
        static const char *names[] = {"unknown", "u8", "s16", "s32", "f32"};
        return QStringLiteral("%1Hz/%2ch/%3").arg(sampleRate).arg(channels)
            .arg(QLatin1String(names[static_cast<int>(sample)]));
    }
};
