// Signals of a known level for the level-meter tests: constant 16-bit blocks
// of a given dBFS and the dBFS that gives a volume-bar level. Header-only.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QtEndian>

#include <cmath>

namespace LevelSignals {

inline QAudioFormat s16(int rate, int channels)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

// A block whose every sample has the given RMS (a constant), in dBFS.
inline QByteArray constantBlock(double dbfs, int frames, int channels)
{
    const qint16 v = qint16(std::lround(std::pow(10.0, dbfs / 20.0) * 32768.0));
    QByteArray out(frames * channels * 2, Qt::Uninitialized);
    for (int i = 0; i < frames * channels; ++i)
        qToLittleEndian<qint16>(v, out.data() + 2 * i);
    return out;
}

// dBFS whose volume-bar level (100 * (1 + dB/96)^2.5) is the given level.
inline double dbForLevel(double level)
{
    return (std::pow(level / 100.0, 1.0 / 2.5) - 1.0) * 96.0;
}

} // namespace LevelSignals
