#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cmath>

// The amplitude (full scale 1.0) of one frequency in mono 16 kHz s16 samples,
// averaged over the recording's 100 ms blocks, each measured on its own.
// Measured over the whole file at once, the tone's phase must run on without
// a break: a moment of silence where a source was late (or where the tone
// player itself was starved) moves everything after it out of phase, and the
// parts cancel each other, so a file holding the tone nearly throughout can
// measure a tenth of its level. Block by block, a gap lowers the result only
// by its own share of the file.
inline double toneAmplitude(const QByteArray &pcm, int hz)
{
    constexpr int kRate = 16000;
    constexpr int kBlock = kRate / 10;
    const int n = int(pcm.size() / 2);
    const double w = 2 * M_PI * hz / kRate;
    double sum = 0;
    int blocks = 0;
    for (int start = 0; start + kBlock <= n; start += kBlock) {
        double re = 0;
        double im = 0;
        for (int i = 0; i < kBlock; ++i) {
            const double v = qFromLittleEndian<qint16>(pcm.constData() + 2 * (start + i)) / 32768.0;
            re += v * std::cos(w * i);
            im -= v * std::sin(w * i);
        }
        sum += 2 * std::hypot(re, im) / kBlock;
        ++blocks;
    }
    return blocks ? sum / blocks : 0.0;
}
