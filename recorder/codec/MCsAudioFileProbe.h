#pragma once
#include <QString>

// What an audio file holds, read from its header (and, for raw AAC, from its
// packets): duration, bitrate, rate and channels for the player's list.
// Stateless; any thread.
class MCsAudioFileProbe
{
public:
    struct Info
    {
        qint64 durationMs = 0; // all 0 when FFmpeg cannot read the file
        int bitrateKbps = 0;
        int sampleRate = 0;
        int channels = 0;
    };

    static constexpr int kAacFrameSize = 1024;
    static constexpr int kMinPlausibleKbps = 16;
    static constexpr qint64 kMinBitrateGapKbps = 64;

    static Info probe(const QString &path);
    // The duration of a raw AAC stream counted packet by packet (its container
    // duration is only a guess); fills sampleRate and channels when below 1.
    static qint64 aacDurationMs(const QString &path, int &sampleRate, int &channels);
};
