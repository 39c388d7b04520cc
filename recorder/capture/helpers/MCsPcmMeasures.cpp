/*
 * Converts PCM blocks between formats, measures their loudness and formats durations and sizes as
 * text. convertPcmFormat works in stages: decode to float, map channels, change the rate, encode;
 * its failing checks all come before out is touched. The loudness functions share one principle,
 * the root of the mean squared sample, but differ in full-scale divisor, in how they treat a
 * trailing partial frame and in output scale, so their results are not interchangeable. No state
 * is kept between calls: the caller of smoothMicDbfs holds the previous reading and passes it in
 * again.
 */
#include "recorder/capture/helpers/MCsPcmMeasures.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr double kLevelFloorDbfs = 96.0;     // -96 dBFS and below is level 0
constexpr double kLevelExponent = 2.5;
// An rms of 1e-9 is -180 dBFS. The floor keeps zero away from log10, which would give minus
// infinity.
constexpr double kRmsSilenceFloor = 1e-9;
constexpr double kNoSignalDbfs = -120.0;

bool isValidFormat(const QAudioFormat &f)
{
    return f.sampleRate() > 0 && f.channelCount() > 0 && f.sampleFormat() != QAudioFormat::Unknown;
}

inline qint16 readI16(const char *p) { return qFromLittleEndian<qint16>(p); }
inline qint32 readI32(const char *p) { return qFromLittleEndian<qint32>(p); }
inline float readF32(const char *p)
{
    // The sample is fetched as an integer so that the byte order can be corrected, then its bits
    // are copied into a float; the pointer may be unaligned.
    const quint32 bits = qFromLittleEndian<quint32>(p);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Decodes a block of Int16 or Float samples into floats; false for others.
bool decodeToFloat(const QByteArray &in, QAudioFormat::SampleFormat fmt, int channels,
                   std::vector<float> &out, qint64 &frames)
{
    const char *p = in.constData();
    if (fmt == QAudioFormat::Int16) {
        // Integer division drops a trailing partial frame: 10 bytes of stereo Int16 give 2 frames
        // and 2 unused bytes. channels must be above zero, which the caller has checked.
        frames = in.size() / (2 * channels);
        out.resize(size_t(frames * channels));
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = float(readI16(p + 2 * i)) / 32768.0f;
        return true;
    }
    if (fmt == QAudioFormat::Float) {
        frames = in.size() / (4 * channels);
        out.resize(size_t(frames * channels));
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = readF32(p + 4 * i);
        return true;
    }
    return false;
}

// An rms of 0.1 is -20 dBFS, so x = 1 - 20/96 = 0.79 and the level is about 55.8. Float samples
// beyond full scale can push the rms above 1; the clamp holds the level at 100.
double levelFromRms(double rms)
{
    const double dbfs = 20.0 * std::log10(rms);
    const double x = std::clamp(1.0 + dbfs / kLevelFloorDbfs, 0.0, 1.0);
    return std::clamp(100.0 * std::pow(x, kLevelExponent), 0.0, 100.0);
}

} // namespace

bool convertPcmFormat(const QByteArray &in, const QAudioFormat &inFormat,
                      QByteArray &out, const QAudioFormat &outFormat)
{
    if (!isValidFormat(inFormat) || !isValidFormat(outFormat))
        return false;
    // Tested before the sample types are, so an empty block succeeds even for a type that cannot
    // be converted.
    if (in.isEmpty())
        return true;
    // Identical formats skip decoding, which lets UInt8 and Int32 through and keeps a trailing
    // partial frame.
    if (inFormat.sampleRate() == outFormat.sampleRate()
        && inFormat.channelCount() == outFormat.channelCount()
        && inFormat.sampleFormat() == outFormat.sampleFormat()) {
        out.append(in);
        return true;
    }
    const QAudioFormat::SampleFormat outSf = outFormat.sampleFormat();
    if (outSf != QAudioFormat::Int16 && outSf != QAudioFormat::Float)
        return false;

    const int cin = inFormat.channelCount();
    const int cout = outFormat.channelCount();
    std::vector<float> decoded;
    qint64 frames = 0;
    if (!decodeToFloat(in, inFormat.sampleFormat(), cin, decoded, frames))
        return false;

    std::vector<float> mapped;
    if (cin == cout) {
        // The swap hands over the samples without copying; decoded is not used after it.
        mapped.swap(decoded);
    } else {
        mapped.resize(size_t(frames * cout));
        for (qint64 f = 0; f < frames; ++f) {
            const float *src = decoded.data() + f * cin;
            float *dst = mapped.data() + f * cout;
            if (cin == 1 && cout == 2) {
                dst[0] = dst[1] = src[0];
            } else if (cin == 2 && cout == 1) {
                dst[0] = (src[0] + src[1]) * 0.5f;
            } else {
                // Surplus output channels repeat the last input channel and surplus input channels
                // are dropped: 2 to 4 gives L, R, R, R, while 6 to 2 keeps the first two.
                for (int k = 0; k < cout; ++k)
                    dst[k] = src[k < cin ? k : cin - 1];
            }
        }
    }

    std::vector<float> resampled;
    const std::vector<float> *final = &mapped;
    qint64 outFrames = frames;
    if (inFormat.sampleRate() != outFormat.sampleRate() && frames > 0) {
        const double r = double(outFormat.sampleRate()) / double(inFormat.sampleRate());
        // Rounding up keeps the tail of the block: 5 frames from 48000 to 24000 Hz give 2.5, so 3
        // frames, read at positions 0, 2 and 4.
        outFrames = qint64(std::ceil(double(frames) * r));
        resampled.resize(size_t(outFrames * cout));
        for (qint64 i = 0; i < outFrames; ++i) {
            const double pos = double(i) / r;
            const qint64 i0 = std::max<qint64>(0, qint64(std::floor(pos)));
            // The last frame has no successor within the block, so it is held. Going from 24000 to
            // 48000 Hz, 3 frames become 6, and output 5 at position 2.5 blends frame 2 with
            // itself.
            const qint64 i1 = std::min<qint64>(i0 + 1, frames - 1);
            const double t = pos - double(i0);
            for (int c = 0; c < cout; ++c) {
                const double s0 = mapped[size_t(i0 * cout + c)];
                const double s1 = mapped[size_t(i1 * cout + c)];
                resampled[size_t(i * cout + c)] = float(s0 + (s1 - s0) * t);
            }
        }
        final = &resampled;
    }

    const std::vector<float> &v = *final;
    // New samples go behind whatever out already holds, so the write offset is taken before the
    // resize.
    const qsizetype start = out.size();
    if (outSf == QAudioFormat::Float) {
        out.resize(start + qsizetype(v.size()) * 4);
        char *dst = out.data() + start;
        for (size_t i = 0; i < v.size(); ++i) {
            quint32 bits;
            std::memcpy(&bits, &v[i], sizeof bits);
            qToLittleEndian<quint32>(bits, dst + 4 * i);
        }
    } else {
        out.resize(start + qsizetype(v.size()) * 2);
        char *dst = out.data() + start;
        for (size_t i = 0; i < v.size(); ++i) {
            // Without the clamp, a float sample of 1.5 would scale to about 49150 and not fit
            // qint16. Decoding divides by 32768 but encoding multiplies by 32767, so an Int16
            // sample of 32767 comes back as 32766 after a rate or channel change.
            const float c = std::clamp(v[i], -1.0f, 1.0f);
            qToLittleEndian<qint16>(qint16(std::lrint(c * 32767.0f)), dst + 2 * i);
        }
    }
    return true;
}

double bytesToMilliseconds(qint64 bytes, const QAudioFormat &format)
{
    if (!isValidFormat(format))
        return 0.0;
    const int bpf = format.bytesPerFrame();
    if (bpf <= 0)
        return 0.0;
    // For 48000 Hz stereo Int16, 1922 bytes hold 480 whole frames of 4 bytes, which is 10 ms.
    return double(bytes / bpf) / double(format.sampleRate()) * 1000.0;
}

bool IsSilent(const QByteArray &pcm, const QAudioFormat &format, double &levelOut, double threshold)
{
    if (pcm.isEmpty())
        return true;
    if (!isValidFormat(format)) {
        qWarning() << "IsSilent: invalid QAudioFormat";
        return true;
    }
    const int bpf = format.bytesPerFrame();
    const qint64 frames = bpf > 0 ? pcm.size() / bpf : 0;
    if (frames <= 0)
        return true;

    // Counting samples from whole frames keeps the loops below off a trailing partial frame.
    const qint64 n = frames * format.channelCount();
    const char *p = pcm.constData();
    double sum = 0.0;
    // Each sample is read by the format the block declares: a 32-bit integer
    // block is never taken for floats, nor the other way round.
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8:
        for (qint64 i = 0; i < n; ++i) {
            const double v = (double(quint8(p[i])) - 128.0) / 128.0;
            sum += v * v;
        }
        break;
    case QAudioFormat::Int16:
        for (qint64 i = 0; i < n; ++i) {
            const double v = double(readI16(p + 2 * i)) / 32768.0;
            sum += v * v;
        }
        break;
    case QAudioFormat::Int32:
        for (qint64 i = 0; i < n; ++i) {
            const double v = double(readI32(p + 4 * i)) / 2147483648.0;
            sum += v * v;
        }
        break;
    case QAudioFormat::Float:
        for (qint64 i = 0; i < n; ++i) {
            const double v = readF32(p + 4 * i);
            if (std::isfinite(v)) // a corrupt sample must not turn the whole block into NaN
                sum += v * v;
        }
        break;
    default:
        return true;
    }
    // Skipped non-finite floats still count in n, so they weigh like zeros.
    const double rms = std::sqrt(sum / double(n));
    // Digital silence is reported as silent whatever the threshold, so even a threshold of 0
    // returns true here.
    if (rms < kRmsSilenceFloor) {
        levelOut = 0.0;
        return true;
    }
    const double level = levelFromRms(rms);
    levelOut = level;
    // The threshold is on the 0..100 level scale, not in dBFS. A level equal to it is not silent.
    return level < threshold;
}

RmsDbfsResult measureRmsDbfs(const QByteArray &pcm, QAudioFormat::SampleFormat sampleFormat,
                             double thresholdDbfs)
{
    RmsDbfsResult r;
    if (pcm.isEmpty())
        return r;
    int bytesPerSample = 0;
    if (sampleFormat == QAudioFormat::Int16)
        bytesPerSample = 2;
    else if (sampleFormat == QAudioFormat::Float)
        bytesPerSample = 4;
    else
        return r;
    // No channel count is needed because samples are averaged without regard to frames; only an
    // incomplete last sample is dropped.
    const qint64 n = pcm.size() / bytesPerSample;
    if (n <= 0)
        return r;
    const char *p = pcm.constData();
    double sum = 0.0;
    if (sampleFormat == QAudioFormat::Int16) {
        for (qint64 i = 0; i < n; ++i) {
            const double v = double(readI16(p + 2 * i)) / 32768.0;
            sum += v * v;
        }
    } else {
        for (qint64 i = 0; i < n; ++i) {
            const double v = readF32(p + 4 * i);
            sum += v * v;
        }
    }
    r.rms = std::sqrt(sum / double(n));
    r.dbfs = r.rms > kRmsSilenceFloor ? 20.0 * std::log10(r.rms) : kNoSignalDbfs;
    // With samples of 0.1 in magnitude the reading is about -20 dBFS, which is not below a
    // threshold of -40.
    r.belowThreshold = r.dbfs < thresholdDbfs;
    return r;
}

RmsDbfsResult measureRmsDbfs(const QByteArray &pcm, const QAudioFormat &format, double thresholdDbfs)
{
    return measureRmsDbfs(pcm, format.sampleFormat(), thresholdDbfs);
}

int computePcmLevel(const QAudioFormat &format, const QByteArray &pcm, int maxLevel, float gain)
{
    if (!isValidFormat(format) || pcm.isEmpty())
        return 0;
    const int channels = std::max(format.channelCount(), 1);
    const int bps = format.bytesPerSample();
    if (bps <= 0)
        return 0;
    const int bpf = bps * channels;
    // A block that ends inside a frame is refused outright and reads as 0, where IsSilent would
    // measure its whole frames.
    if (pcm.size() % bpf != 0)
        return 0;
    const qint64 frames = pcm.size() / bpf;
    const char *p = pcm.constData();
    const QAudioFormat::SampleFormat sf = format.sampleFormat();
    double sumOfMeans = 0.0;
    for (qint64 f = 0; f < frames; ++f) {
        double s = 0.0;
        for (int c = 0; c < channels; ++c) {
            const char *q = p + (f * channels + c) * bps;
            double v = 0.0;
            switch (sf) {
            case QAudioFormat::UInt8: v = (double(quint8(*q)) - 128.0) / 128.0; break;
            // Dividing by 32767 lets a block of constant 32767 reach exactly 1.0. With 32768 the
            // truncation below would turn a level of 100 into 99. The sample -32768 lands slightly
            // above 1, which the cap absorbs.
            case QAudioFormat::Int16: v = double(readI16(q)) / 32767.0; break;
            case QAudioFormat::Int32: v = double(readI32(q)) / 2147483647.0; break;
            case QAudioFormat::Float: v = readF32(q); break;
            default: return 0;
            }
            s += v * v;
        }
        // Every frame has the same number of channels, so the mean of the frame means equals the
        // mean over all samples.
        sumOfMeans += s / channels;
    }
    const double rms = std::sqrt(sumOfMeans / double(frames));
    const double scaled = rms * double(maxLevel) * double(gain);
    // Written as a negated comparison so that NaN also ends here, along with silence and a zero
    // gain.
    if (!(scaled > 0.0))
        return 0;
    // Capping while still a double keeps a huge gain from overflowing the int. An rms of 0.25 with
    // maxLevel 100 gives 50 at gain 2; at gain 8 the 200 is cut to 100.
    const double capped = std::min(std::trunc(scaled), double(maxLevel));
    // A negative maxLevel with a negative gain passes the test above but leaves a negative cap,
    // which becomes 0.
    return capped > 0.0 ? int(capped) : 0;
}

QString formatDuration(double seconds)
{
    // Fractions of a second are cut, not rounded: 59.9 gives 00:59 and 3725.9 gives 01:02:05.
    const qint64 s = qint64(seconds);
    const qint64 h = s / 3600;
    const qint64 m = (s % 3600) / 60;
    const qint64 r = s % 60;
    const QChar pad(QLatin1Char('0'));
    if (h <= 0)
        return QStringLiteral("%1:%2").arg(m, 2, 10, pad).arg(r, 2, 10, pad);
    return QStringLiteral("%1:%2:%3").arg(h, 2, 10, pad).arg(m, 2, 10, pad).arg(r, 2, 10, pad);
}

QString formatFileSize(qint64 bytes, const QString &decimalPoint)
{
    QString text = formatFileSize(bytes);
    // The text holds at most one point, so 1536 bytes with a comma become "1,50 KB"; plain byte
    // counts have none and stay unchanged.
    if (decimalPoint != QLatin1String("."))
        text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

QString formatFileSize(qint64 bytes)
{
    constexpr double kGiB = 1073741824.0;
    constexpr double kMiB = 1048576.0;
    constexpr double kKiB = 1024.0;
    // The unit is chosen before rounding, so 1048575 bytes print as "1024.00 KB", not "1.00 MB".
    // The tests must run from the largest unit down.
    const double x = double(bytes);
    // asprintf is not locale-aware: the decimal separator is always a point.
    if (x >= kGiB)
        return QString::asprintf("%.2f GB", x / kGiB);
    if (x >= kMiB)
        return QString::asprintf("%.2f MB", x / kMiB);
    if (x >= kKiB)
        return QString::asprintf("%.2f KB", x / kKiB);
    return QStringLiteral("%1 B").arg(bytes);
}

double smoothMicDbfs(double previousDbfs, double dbfs)
{
    constexpr double kNoReadingDbfs = -100.0;
    // From -40, a reading of -20 moves the value to 0.7 * -40 + 0.3 * -20 = -34. The test is
    // strict: a previous value of exactly -100 is already blended.
    return previousDbfs < kNoReadingDbfs ? dbfs : (1.0 - kMicSmoothing) * previousDbfs + kMicSmoothing * dbfs;
}

double micMeterLevel(double smoothedDbfs)
{
    constexpr double kOffsetDb = 25.0;
    constexpr double kRangeDb = 60.0;
    // Readings of -35 dBFS or less give 0, -20 gives sqrt(15/60) = 0.5 and 0 dBFS about 0.76.
    // Clamping first keeps the square root's argument from going negative.
    const double fromBottom = std::clamp(smoothedDbfs - kOffsetDb, -kRangeDb, 0.0) + kRangeDb;
    return std::clamp(std::sqrt(fromBottom / kRangeDb), 0.0, 1.0);
}
