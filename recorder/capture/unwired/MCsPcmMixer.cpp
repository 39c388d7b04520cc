/*
 * Adds several PCM blocks value by value and rescales the sum so that it is neither too quiet nor
 * past full scale. mixPcmBuffers sums first, measures rms and peak over that sum, gets one gain
 * for the whole block from computeMixGain, then scales, clamps and writes little-endian output.
 * Int16 and float samples take separate paths with the same steps. Nothing is kept between calls,
 * so the gain of one block does not depend on the block before it.
 */
#include "recorder/capture/unwired/MCsPcmMixer.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

Q_LOGGING_CATEGORY(lcMcsPcmMixer, "mcs.audio.mixer")

namespace {
constexpr float kInt16FullScale = 32767.0f;
constexpr float kFloatFullScale = 1.0f;

}

// The peak limit can only lower the loudness gain. For Int16 with default options, rms 3000 asks
// for 0.18 * 32767 / 3000 = 1.97, but a peak of 20000 allows only 0.98 * 32767 / 20000 = 1.61, so
// 1.61 is returned. Silence skips both divisions and starts from 1.
float computeMixGain(float rms, float peak, float fullScale, const MCsPcmMixOptions &options)
{
    float g = 1.0f;
    if (options.autoGain && options.targetRms > 0.0f && rms > 0.0f)
        g = options.targetRms * fullScale / rms;
    if (peak > 0.0f)
        g = std::min(g, std::clamp(options.peakLimit, 0.0f, 1.0f) * fullScale / peak);
    // The lower bound is applied last and wins over the peak limit, so a very loud sum can still
    // exceed full scale and need the clamp in mixPcmBuffers.
    if (g < options.minGain)
        return options.minGain;
    return std::min(g, options.maxGain);
}

void mixPcmBuffers(QByteArray &out, const QList<QByteArray> &inputs, const QAudioFormat &format,
                   const MCsPcmMixOptions &options)
{
    out.clear();
    const QAudioFormat::SampleFormat sf = format.sampleFormat();
    if (sf != QAudioFormat::Int16 && sf != QAudioFormat::Float) {
        if (options.logging)
            qCWarning(lcMcsPcmMixer) << "Unsupported sample format:" << sf;
        return;
    }
    const int bps = sf == QAudioFormat::Int16 ? 2 : 4;
    if (format.channelCount() <= 0) {
        if (options.logging)
            qCWarning(lcMcsPcmMixer) << "Invalid format bps/channels:" << bps << format.channelCount();
        return;
    }
    if (inputs.isEmpty())
        return;
    qsizetype shortest = inputs.first().size();
    for (const QByteArray &in : inputs)
        shortest = std::min(shortest, in.size());
    // Counts single values across all channels, not frames; a trailing partial value is dropped,
    // so 7 bytes of Int16 give 3 values.
    const qsizetype n = shortest / bps;
    if (n <= 0)
        return;

    qint64 clamped = 0;
    if (sf == QAudioFormat::Int16) {
        // 32-bit sums keep what 16 bits cannot: two inputs at 32767 add up to 65534, which the
        // gain then brings down.
        std::vector<qint32> sum(size_t(n), 0);
        for (const QByteArray &in : inputs) {
            const char *p = in.constData();
            for (qsizetype i = 0; i < n; ++i)
                sum[size_t(i)] += qFromLittleEndian<qint16>(p + i * 2);
        }
        qint64 peak = 0;
        double squares = 0.0;
        for (qint32 s : sum) {
            peak = std::max<qint64>(peak, std::abs(qint64(s)));
            squares += double(s) * double(s);
        }
        const float rms = std::sqrt(float(squares / double(n)));
        const float gain = computeMixGain(rms, float(peak), kInt16FullScale, options);
        out.resize(n * 2);
        char *dst = out.data();
        for (qsizetype i = 0; i < n; ++i) {
            // Round half to even (the default floating-point rounding mode).
            qint64 v = qint64(std::nearbyint(double(sum[size_t(i)]) * double(gain)));
            // With clipMode 0 only the low 16 bits survive below, so 40000 is written as -25536.
            if (options.clipMode != 0) {
                if (v > 32767) {
                    v = 32767;
                    ++clamped;
                } else if (v < -32768) {
                    v = -32768;
                    ++clamped;
                }
            }
            qToLittleEndian<qint16>(qint16(quint16(quint64(v) & 0xffff)), dst + i * 2);
        }
        if (options.logging)
            qCDebug(lcMcsPcmMixer) << "Mixed Int16 inputs=" << inputs.size() << "bytes=" << out.size()
                                   << "samples=" << n << "channels=" << format.channelCount() << "rms=" << rms
                                   << "peakAbs=" << peak << "gain=" << gain << "clampCount=" << clamped;
        return;
    }

    std::vector<float> sum(size_t(n), 0.0f);
    for (const QByteArray &in : inputs) {
        const char *p = in.constData();
        for (qsizetype i = 0; i < n; ++i) {
            // Going through an integer and memcpy handles byte order and unaligned input without
            // casting the pointer to float.
            const quint32 bits = qFromLittleEndian<quint32>(p + i * 4);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            sum[size_t(i)] += v;
        }
    }
    float peak = 0.0f;
    double squares = 0.0;
    for (float s : sum) {
        peak = std::max(peak, std::fabs(s));
        squares += double(s) * double(s);
    }
    const float rms = std::sqrt(float(squares / double(n)));
    const float gain = computeMixGain(rms, peak, kFloatFullScale, options);
    out.resize(n * 4);
    char *dst = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        float v = sum[size_t(i)] * gain;
        // Unclamped floats keep their value beyond 1.0 here; they do not wrap as Int16 values do.
        if (options.clipMode != 0 && (v > 1.0f || v < -1.0f)) {
            v = std::clamp(v, -1.0f, 1.0f);
            ++clamped;
        }
        quint32 bits;
        std::memcpy(&bits, &v, sizeof bits);
        qToLittleEndian<quint32>(bits, dst + i * 4);
    }
    if (options.logging)
        qCDebug(lcMcsPcmMixer) << "Mixed Float inputs=" << inputs.size() << "bytes=" << out.size()
                               << "samples=" << n << "channels=" << format.channelCount() << "rms=" << rms
                               << "peakAbs=" << peak << "gain=" << gain << "clampCount=" << clamped;
}
