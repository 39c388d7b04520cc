/*
 * Converts blocks of interleaved PCM in three stages: decoding and channel mapping to 16-bit, rate
 * conversion through speexdsp, then encoding to the output format. configure() and setQuality() go
 * through rebuild(), which replaces the speex state; process() returns an empty array until a
 * rebuild has succeeded. The stages hand over 16-bit samples, so float and 32-bit input comes out
 * with 16-bit precision. Successive calls share the speex state and scratch vectors without a
 * lock, so configuring and processing must not overlap.
 */
#include "recorder/capture/graph/MCsResamplerNode.h"

#include <speex/speex_resampler.h>

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
const QString kConfigureFailed = QStringLiteral(
    "Configuration failed (sample rate/channels/bit depth not supported, or SpeexResampler initialization failed)");
const QString kReconfigureFailed = QStringLiteral(
    "Reconfiguration failed (quality parameters or internal state are abnormal).");
constexpr int kApmSampleRate = 48000;
constexpr int kApmChannels = 1;
constexpr int kApmBits = 16;
constexpr qint64 kOutputMarginFrames = 64; // lets speexdsp consume a whole block in one call
// 2^31, the magnitude of the lowest qint32, so that value decodes to exactly -1.0.
constexpr double kInt32Scale = 2147483648.0;

enum class SampleKind { Int16, Int32, Float32, Unsupported };

// Integer widths other than 16 and 32, and floats other than 32-bit, become Unsupported, for which
// process() returns an empty block.
SampleKind kindOf(const MCsAudioFormat &f)
{
    if (f.isFloat)
        return f.bitsPerSample == 32 ? SampleKind::Float32 : SampleKind::Unsupported;
    if (f.bitsPerSample == 16)
        return SampleKind::Int16;
    if (f.bitsPerSample == 32)
        return SampleKind::Int32;
    return SampleKind::Unsupported;
}
}

MCsResamplerNode::MCsResamplerNode(const QString &id)
    : MCsProcessNode(id)
{
}

MCsResamplerNode::~MCsResamplerNode()
{
    freeState();
}

void MCsResamplerNode::freeState()
{
    if (m_state) {
        speex_resampler_destroy(m_state);
        m_state = nullptr;
    }
    m_configured = false;
}

bool MCsResamplerNode::rebuild()
{
    // Freed first, so a failure below leaves the node unconfigured instead of running with the
    // previous formats. The filter history goes with the old state.
    freeState();
    if (m_input.sampleRate <= 0 || m_input.channels <= 0 || m_input.bitsPerSample <= 0
        || m_output.sampleRate <= 0 || m_output.channels <= 0 || m_output.bitsPerSample <= 0)
        return false;
    // Equal counts pass at any size, such as 6 to 6; otherwise process() can only map mono to
    // stereo or stereo to mono.
    const bool channelsOk = m_input.channels == m_output.channels
        || (m_input.channels == 1 && m_output.channels == 2)
        || (m_input.channels == 2 && m_output.channels == 1);
    if (!channelsOk)
        return false;
    int err = 0;
    // Uses the output's channel count because process() maps the channels before it changes the
    // rate.
    m_state = speex_resampler_init(spx_uint32_t(m_output.channels), spx_uint32_t(m_input.sampleRate),
                                   spx_uint32_t(m_output.sampleRate), m_quality, &err);
    if (!m_state || err != RESAMPLER_ERR_SUCCESS) {
        freeState();
        return false;
    }
    m_configured = true;
    return true;
}

bool MCsResamplerNode::configure(const MCsAudioFormat &input, const MCsAudioFormat &output)
{
    m_input = input;
    m_output = output;
    if (!rebuild()) {
        emit processingError(kConfigureFailed);
        return false;
    }
    return true;
}

void MCsResamplerNode::setQuality(Quality quality)
{
    m_quality = int(quality);
    // Without a state the quality is only stored, and the next configure() applies it. With one,
    // the rebuild also discards the filter history.
    if (m_state && !rebuild())
        emit processingError(kReconfigureFailed);
}

bool MCsResamplerNode::configureForApm(const MCsAudioFormat &input)
{
    // On an unconfigured node this only stores the value, so configure() then builds the resampler
    // once, at Medium.
    setQuality(Medium);
    return configure(input, MCsAudioFormat(kApmSampleRate, kApmChannels, kApmBits, false));
}

QByteArray MCsResamplerNode::process(const QByteArray &input)
{
    if (!m_configured || !m_state || input.isEmpty())
        return {};
    const int outCh = m_output.channels;
    const int inCh = m_input.channels;
    const SampleKind inKind = kindOf(m_input);
    const SampleKind outKind = kindOf(m_output);
    // Refuse before any work a format the stages cannot read or write: its
    // bytes are never reinterpreted as another sample format.
    if (outKind == SampleKind::Unsupported)
        return {};

    // Input stage: to 16-bit interleaved with the output's channel count.
    const qint16 *pcm16 = nullptr;
    qint64 frames = 0;
    if (inKind == SampleKind::Int16 && inCh == outCh) {
        // Counts whole frames only: 10 bytes of 16-bit stereo give 2 frames, and the last 2 bytes
        // are ignored.
        frames = input.size() / 2 / outCh;
        m_converted.resize(size_t(frames * outCh));
        std::memcpy(m_converted.data(), input.constData(), size_t(frames * outCh) * 2);
        pcm16 = m_converted.data();
    } else {
        if (inKind == SampleKind::Unsupported)
            return {};
        const int bps = m_input.bitsPerSample / 8;
        frames = input.size() / (bps * inCh);
        const size_t n = size_t(frames * inCh);
        m_decoded.resize(n);
        const char *p = input.constData();
        for (size_t i = 0; i < n; ++i) {
            const char *q = p + i * size_t(bps);
            switch (inKind) {
            case SampleKind::Float32: {
                float v;
                // memcpy reads the sample without requiring the byte pointer to be aligned for a
                // float.
                std::memcpy(&v, q, 4);
                m_decoded[i] = v;
                break;
            }
            case SampleKind::Int16:
                m_decoded[i] = float(qFromLittleEndian<qint16>(q)) / 32768.0f;
                break;
            case SampleKind::Int32:
                m_decoded[i] = float(double(qFromLittleEndian<qint32>(q)) / kInt32Scale);
                break;
            case SampleKind::Unsupported:
                return {};
            }
        }
        m_converted.resize(size_t(frames * outCh));
        for (qint64 f = 0; f < frames; ++f) {
            const float *src = m_decoded.data() + f * inCh;
            qint16 *dst = m_converted.data() + f * outCh;
            // Two slots are enough: equal channel counts are handled separately, and the remaining
            // mappings produce one or two channels.
            float vals[2];
            if (inCh == outCh) {
                for (int c = 0; c < outCh; ++c) {
                    // Clamping first keeps the cast within qint16: 1.5 becomes 1.0 and then 32767,
                    // while -1.0 becomes -32767.
                    const float v = std::clamp(src[c], -1.0f, 1.0f);
                    dst[c] = qint16(v * 32767.0f);
                }
                continue;
            }
            if (inCh == 2 && outCh == 1) {
                // Averaging keeps two full-scale channels in range: 0.8 and 0.6 give 0.7, stored
                // as 22936.
                vals[0] = (src[0] + src[1]) * 0.5f;
            } else if (inCh == 1 && outCh == 2) {
                vals[0] = vals[1] = src[0];
            } else {
                return {};
            }
            for (int c = 0; c < outCh; ++c)
                dst[c] = qint16(std::clamp(vals[c], -1.0f, 1.0f) * 32767.0f);
        }
        pcm16 = m_converted.data();
    }
    if (frames <= 0)
        return {};

    // Rate stage on 16-bit samples; the resampler keeps its history between
    // blocks. At equal rates it is skipped: its filter would cost time and
    // delay the signal by a few samples for nothing.
    const qint16 *samples = pcm16;
    size_t produced = size_t(frames) * size_t(outCh);
    if (m_input.sampleRate != m_output.sampleRate) {
        // Room is counted in frames: 441 frames from 44100 to 48000 Hz give 480, plus the margin
        // of 64, so 544. The 64-bit product keeps the multiplication from overflowing an int.
        const qint64 room = frames * m_output.sampleRate / m_input.sampleRate + kOutputMarginFrames;
        m_resampled.resize(size_t(room * outCh));
        // Speex counts both lengths in samples per channel, not in total samples. On return outLen
        // holds the frames actually written, usually fewer than room, so the output size must come
        // from it.
        spx_uint32_t inLen = spx_uint32_t(frames);
        spx_uint32_t outLen = spx_uint32_t(room);
        const int err = speex_resampler_process_interleaved_int(m_state, pcm16, &inLen, m_resampled.data(), &outLen);
        if (err != RESAMPLER_ERR_SUCCESS)
            return {};
        samples = m_resampled.data();
        produced = size_t(outLen) * size_t(outCh);
    }

    // Output stage.
    switch (outKind) {
    case SampleKind::Int16: {
        QByteArray out(int(produced * 2), Qt::Uninitialized);
        std::memcpy(out.data(), samples, produced * 2);
        return out;
    }
    case SampleKind::Float32: {
        QByteArray out(int(produced * 4), Qt::Uninitialized);
        char *dst = out.data();
        for (size_t i = 0; i < produced; ++i) {
            const float v = float(samples[i]) / 32768.0f;
            std::memcpy(dst + 4 * i, &v, 4);
        }
        return out;
    }
    case SampleKind::Int32: {
        QByteArray out(int(produced * 4), Qt::Uninitialized);
        char *dst = out.data();
        for (size_t i = 0; i < produced; ++i) {
            const double v = std::clamp(double(samples[i]) / 32768.0, -1.0, 1.0);
            const double scaled = std::trunc(v * kInt32Scale);
            // A qint32 cannot hold 2^31, so that value is capped before the cast. Sample 32767
            // scales to 2147418112 and -32768 to exactly -2147483648.
            const qint32 s = scaled >= kInt32Scale ? qint32(2147483647) : qint32(scaled);
            qToLittleEndian<qint32>(s, dst + 4 * i);
        }
        return out;
    }
    case SampleKind::Unsupported:
        break;
    }
    return {};
}
