/*
 * Produces blocks of a synthetic waveform and pushes them into the capture graph, either as the
 * clock passed to tick() advances or on demand through emitBlocks(). Both ways end in emitOne(),
 * which generates float samples, encodes them to PCM, resamples them if the generating format
 * differs from the output format, and stamps the frame. Phase, ramp position and next timestamp
 * persist between blocks, so the waveform runs on without a jump. initialize() has to come before
 * emission when the formats differ, because it creates the resampler.
 */
#include "recorder/capture/graph/MCsResamplerNode.h"
#include "recorder/capture/support/MCsTestToneSourceNode.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr qint64 kNsPerSecond = 1000000000LL;
constexpr qint64 kRampPeriod = 1000; // samples per rising ramp
}

// Both formats start out equal, so no resampler is made unless m_generateFormat is changed before
// initialize().
MCsTestToneSourceNode::MCsTestToneSourceNode(const QString &id, const MCsAudioFormat &format, int frameMs)
    : MCsSourceNode(id), m_format(format), m_generateFormat(format), m_frameMs(frameMs), m_port(MCsPort::Default)
{
}

MCsTestToneSourceNode::~MCsTestToneSourceNode() = default;

void MCsTestToneSourceNode::setWaveform(Waveform waveform, double amplitude, double frequencyHz)
{
    m_waveform = waveform;
    m_amplitude = amplitude;
    m_frequency = frequencyHz;
}

bool MCsTestToneSourceNode::validate()
{
    // A frame length of zero would keep the loop in tick() from ever advancing.
    return m_format.isValid() && m_generateFormat.isValid() && m_frameMs > 0;
}

bool MCsTestToneSourceNode::initialize(MCsGraphClock *clock)
{
    MCsSourceNode::initialize(clock);
    if (!validate())
        return false;
    if (m_generateFormat != m_format) {
        m_resampler = std::make_unique<MCsResamplerNode>(id() + QStringLiteral("_to_output"));
        if (!m_resampler->configure(m_generateFormat, m_format))
            return false;
    }
    return true;
}

void MCsTestToneSourceNode::start()
{
    // Rewinds time and waveform, so the sine starts again at zero and the ramp at its lowest
    // value. m_framesEmitted keeps counting across starts.
    m_nextPtsNs = 0;
    m_cosPhase = 1.0;
    m_sinPhase = 0.0;
    m_rampIndex = 0;
    MCsSourceNode::start();
}

void MCsTestToneSourceNode::release()
{
    MCsSourceNode::release();
    m_resampler.reset();
}

void MCsTestToneSourceNode::tick(qint64 nowNs)
{
    const qint64 durNs = qint64(m_frameMs) * 1000000LL;
    // Emits a block only once its whole duration has passed, and catches up after a late tick.
    // With 20 ms blocks and nowNs at 50 ms, the blocks at 0 and 20 ms go out and the next
    // timestamp is 40 ms.
    while (m_nextPtsNs + durNs <= nowNs) {
        // While not delivering, time moves on but the waveform stands still, which leaves a gap in
        // the timestamps. emitOne() advances m_nextPtsNs itself.
        if (m_delivering)
            emitOne();
        else
            m_nextPtsNs += durNs;
    }
}

// Ignores both the clock and m_delivering. The timestamps still advance, so a later tick() emits
// nothing until its time has passed these blocks.
void MCsTestToneSourceNode::emitBlocks(int count)
{
    for (int i = 0; i < count; ++i)
        emitOne();
}

std::vector<float> MCsTestToneSourceNode::generate(const MCsAudioFormat &format, qint64 sampleFrames)
{
    std::vector<float> v(size_t(sampleFrames * format.channels), 0.0f);
    if (m_waveform == Sine) {
        // The phase advance per sample: 1000 Hz at 48000 Hz gives about 0.131 radians, or 48
        // samples per cycle.
        const double step = kTwoPi * m_frequency / format.sampleRate;
        m_cosStep = std::cos(step);
        m_sinStep = std::sin(step);
        // Renormalise once per block so rounding cannot change the amplitude.
        const double norm = std::sqrt(m_cosPhase * m_cosPhase + m_sinPhase * m_sinPhase);
        m_cosPhase /= norm;
        m_sinPhase /= norm;
    }
    for (qint64 f = 0; f < sampleFrames; ++f) {
        float value = 0.0f;
        switch (m_waveform) {
        case Sine:
            // Rotating phasor instead of sin() per sample: keeps the synthetic
            // source cheap so benchmarks measure the graph, not the generator.
            value = float(m_amplitude * m_sinPhase);
            {
                // Held in a local because the sine update on the next line still needs the old
                // cosine.
                const double c = m_cosPhase * m_cosStep - m_sinPhase * m_sinStep;
                m_sinPhase = m_sinPhase * m_cosStep + m_cosPhase * m_sinStep;
                m_cosPhase = c;
            }
            break;
        case Silence:
            break;
        case Ramp:
            // With amplitude 0.5, index 0 gives -0.5, index 500 gives 0 and index 999 gives 0.499;
            // index 1000 starts again at -0.5.
            value = float(m_amplitude * (2.0 * double(m_rampIndex % kRampPeriod) / kRampPeriod - 1.0));
            ++m_rampIndex;
            break;
        case Constant:
            value = float(m_amplitude);
            break;
        }
        for (int c = 0; c < format.channels; ++c)
            v[size_t(f * format.channels + c)] = value;
    }
    return v;
}

void MCsTestToneSourceNode::emitOne()
{
    const qint64 genFrames = qint64(m_generateFormat.sampleRate) * m_frameMs / 1000;
    QByteArray bytes = encode(generate(m_generateFormat, genFrames), m_generateFormat);
    if (m_resampler)
        bytes = m_resampler->process(bytes);
    const int bpf = m_format.bytesPerFrame();
    const qint64 frames = bpf > 0 ? bytes.size() / bpf : 0;
    const qint64 durNs = qint64(m_frameMs) * 1000000LL;
    // An empty result sends no frame, yet the timestamp below still moves by one block.
    if (frames > 0) {
        auto frame = std::make_shared<MCsAudioFrame>(m_format, frames);
        frame->samples = bytes.left(int(frames * bpf));
        frame->id = id();
        frame->ptsNs = m_nextPtsNs;
        // Taken from the real sample count, which may differ from the nominal block length after
        // resampling.
        frame->durationNs = frames * kNsPerSecond / m_format.sampleRate;
        ++m_framesEmitted;
        emitFrame(m_port, frame);
    }
    m_nextPtsNs += durNs;
}

QByteArray MCsTestToneSourceNode::encode(const std::vector<float> &values, const MCsAudioFormat &format)
{
    const int bps = format.bytesPerSample();
    QByteArray out(int(values.size()) * bps, '\0');
    char *p = out.data();
    for (size_t i = 0; i < values.size(); ++i) {
        // Clamped first, so values beyond full scale cannot overflow the integer conversions
        // below.
        const float v = std::clamp(values[i], -1.0f, 1.0f);
        char *q = p + i * size_t(bps);
        if (format.isFloat && format.bitsPerSample == 32) {
            std::memcpy(q, &v, 4);
        } else if (format.bitsPerSample == 16) {
            qToLittleEndian<qint16>(qint16(std::lrint(v * 32767.0f)), q);
        } else if (format.bitsPerSample == 32) {
            // Scaled in double, because a float cannot hold 2147483647 and would round it up to
            // 2147483648, one past the qint32 maximum.
            qToLittleEndian<qint32>(qint32(std::llrint(double(v) * 2147483647.0)), q);
        } else if (format.bitsPerSample == 8) {
            *q = char(quint8(std::clamp<long>(std::lrint(v * 127.0f) + 128, 0, 255)));
        }
    }
    return out;
}

std::vector<float> MCsTestToneSourceNode::decode(const QByteArray &bytes, const MCsAudioFormat &format)
{
    std::vector<float> v;
    const int bps = format.bytesPerSample();
    if (bps <= 0)
        return v;
    // Whole samples only; trailing bytes of a partial sample are ignored.
    const int n = int(bytes.size()) / bps;
    v.resize(size_t(n));
    const char *p = bytes.constData();
    for (int i = 0; i < n; ++i) {
        const char *q = p + i * bps;
        if (format.isFloat && format.bitsPerSample == 32) {
            std::memcpy(&v[size_t(i)], q, 4);
        } else if (format.bitsPerSample == 16) {
            // Divides by 32768 where encode() multiplies by 32767, so full scale comes back as
            // about 0.99997 and -32768 maps to exactly -1.
            v[size_t(i)] = float(qFromLittleEndian<qint16>(q)) / 32768.0f;
        } else if (format.bitsPerSample == 32) {
            v[size_t(i)] = float(double(qFromLittleEndian<qint32>(q)) / 2147483648.0);
        } else if (format.bitsPerSample == 8) {
            v[size_t(i)] = (float(quint8(*q)) - 128.0f) / 128.0f;
        } else {
            // A sample width without a branch here, such as 24 bits, gives an empty vector.
            return {};
        }
    }
    return v;
}
