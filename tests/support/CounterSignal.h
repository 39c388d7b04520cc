#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <vector>

// A sample-exact test signal: interleaved s16 stereo at 48 kHz whose frame i
// holds the counter value i in both channels, so any place where a frame is
// not its predecessor + 1 is a lost, repeated or filled block. The counter
// runs through [-8192, 8191] and wraps: the mixer's 16-bit output
// (x / 32768 x 32767, rounded) gives every value of this range back unchanged.
namespace CounterSignal {
constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kLow = -8192;
constexpr int kSpan = 16384;

inline QByteArray pcm(int seconds)
{
    const qint64 frames = qint64(seconds) * kRate;
    QByteArray bytes(int(frames * kChannels * 2), Qt::Uninitialized);
    for (qint64 i = 0; i < frames; ++i) {
        const qint16 v = qint16(kLow + int(i % kSpan));
        for (int c = 0; c < kChannels; ++c)
            qToLittleEndian<qint16>(v, bytes.data() + 2 * (i * kChannels + c));
    }
    return bytes;
}

inline int next(int v)
{
    return v + 1 > kLow + kSpan - 1 ? kLow : v + 1;
}

// A recorded file decoded by FFmpeg to interleaved s16 stereo at the
// counter's rate; empty when it cannot be decoded.
inline std::vector<qint16> decodeFile(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                                       QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-ac"),
                                       QString::number(kChannels), QStringLiteral("-ar"), QString::number(kRate),
                                       QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QByteArray pcm = p.readAllStandardOutput();
    std::vector<qint16> out(size_t(pcm.size() / 2));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = qFromLittleEndian<qint16>(pcm.constData() + 2 * i);
    return out;
}
} // namespace CounterSignal
