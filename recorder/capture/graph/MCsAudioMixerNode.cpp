#include "recorder/capture/graph/MCsAudioMixerNode.h"

#include "recorder/app/RecorderVocabulary.h"

#include <QDebug>
#include <QMutexLocker>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr qint64 kNsPerSecond = 1000000000LL;
constexpr qint64 kNsPerMs = 1000000LL;
constexpr float kBackpressureShare = 0.8f;
constexpr qint64 kResyncFrames = 100;        // a grid behind by more than this many frames moves forward
constexpr int kQueueWarningLimit = 5;
constexpr int kCapWarningLimit = 10;
constexpr int kFormatWarningLimit = 5;       // per process, shared by every mixer
constexpr int kAutoGainClipStreak = 3;
constexpr float kAutoGainDown = 0.95f;
constexpr float kAutoGainUp = 1.01f;
constexpr float kAutoGainFloor = 0.1f;

std::atomic<int> g_formatWarnings{0};

bool readableFormat(const MCsAudioFormat &f)
{
    return f.isValid() && f.isSupportedSampleFormat();
}

inline float decodeSample(const char *q, const MCsAudioFormat &f)
{
    if (f.isFloat) {
        float v;
        std::memcpy(&v, q, 4);
        return v;
    }
    switch (f.bitsPerSample) {
    case 8:
        return (float(quint8(*q)) - 128.0f) / 128.0f;
    case 16:
        return std::clamp(float(qFromLittleEndian<qint16>(q)) / 32768.0f, -1.0f, 1.0f);
    case 32:
        return float(double(qFromLittleEndian<qint32>(q)) / 2147483648.0);
    default:
        return 0.0f;
    }
}

// What lrint gives in the default rounding mode, for |v| < 2^22, without a
// library call per sample: adding 1.5 x 2^23 leaves no bits below the units,
// so the sum is rounded to an integer, ties to even.
inline int roundToNearestEven(float v)
{
    constexpr float kMagic = 12582912.0f;
    return int((v + kMagic) - kMagic);
}

} // namespace

MCsAudioMixerNode::MCsAudioMixerNode(const QString &id, float micRatio)
    : MCsProcessNode(id), m_micRatio(Recorder::clampMicShare(micRatio))
{
    const float ratio = m_micRatio.load();
    qDebug() << "MCsAudioMixerNode: created with micRatio:" << ratio << "loopbackRatio:" << 1.0f - ratio;
}

void MCsAudioMixerNode::setMicRatio(float micRatio)
{
    const float ratio = Recorder::clampMicShare(micRatio);
    if (m_micRatio.exchange(ratio) != ratio)
        qDebug() << "MCsAudioMixerNode: micRatio now" << ratio << "loopbackRatio:" << 1.0f - ratio;
}

MCsAudioMixerNode::~MCsAudioMixerNode()
{
    setRunning(false);
    QMutexLocker lock(&m_mixMutex);
    m_inputs.clear();
}

MCsAudioMixerNode::Group MCsAudioMixerNode::groupOf(const QString &inputId)
{
    const QString lower = inputId.toLower();
    if (lower.startsWith(QLatin1String("mic")))
        return MicGroup;
    if (lower.startsWith(QLatin1String("loopback")))
        return LoopbackGroup;
    return UnknownGroup;
}

const char *MCsAudioMixerNode::groupName(Group g)
{
    switch (g) {
    case MicGroup: return "mic";
    case LoopbackGroup: return "loopback";
    default: return "unknown";
    }
}

void MCsAudioMixerNode::shareGains(float micRatio, float &micGain, float &loopbackGain)
{
    const float r = std::clamp(micRatio, 0.0f, 1.0f);
    micGain = std::sqrt(r);
    loopbackGain = std::sqrt(std::max(0.0f, 1.0f - micGain * micGain));
}

void MCsAudioMixerNode::addInput(const MCsMixerInputConfig &config)
{
    QMutexLocker lock(&m_mixMutex);
    if (config.inputId.isEmpty()) {
        qWarning() << "MCsAudioMixerNode::addInput:  inputId is empty, ignoring";
        return;
    }
    float weight = config.weight;
    if (weight < 0.0f) {
        qWarning() << "MCsAudioMixerNode::addInput: negative weight for" << config.inputId << ", clamping to 0";
        weight = 0.0f;
    }
    if (m_inputs.contains(config.inputId)) {
        qWarning() << "MCsAudioMixerNode:: addInput: input already exists:" << config.inputId;
        return;
    }
    Input in;
    in.inputId = config.inputId;
    in.weight = weight;
    in.required = config.required;
    in.enabled = config.enabled;
    in.group = groupOf(config.inputId);
    m_inputs.insert(config.inputId, std::move(in));
    qDebug() << "MCsAudioMixerNode:  added input" << config.inputId << "type:" << groupName(groupOf(config.inputId))
             << "weight:" << weight << "required:" << config.required;
}

void MCsAudioMixerNode::setInputEnabled(const QString &inputId, bool enabled)
{
    QMutexLocker lock(&m_mixMutex);
    auto it = m_inputs.find(inputId);
    if (it != m_inputs.end())
        it->enabled = enabled;
}

void MCsAudioMixerNode::setOutputFormat(const MCsAudioFormat &format)
{
    QMutexLocker lock(&m_mixMutex);
    m_outputFormat = format;
}

MCsAudioFormat MCsAudioMixerNode::outputFormat() const
{
    QMutexLocker lock(&m_mixMutex);
    return m_outputFormat;
}

MCsAudioMixerNode::InputStats MCsAudioMixerNode::inputStats(const QString &inputId) const
{
    QMutexLocker lock(&m_mixMutex);
    InputStats s;
    const auto it = m_inputs.constFind(inputId);
    if (it == m_inputs.constEnd())
        return s;
    s.received = it->received;
    s.consumed = it->consumed;
    s.dropped = it->dropped;
    s.filled = it->filled;
    s.queued = int(it->queue.size());
    return s;
}

bool MCsAudioMixerNode::initialize(MCsGraphClock *clock)
{
    setClock(clock);
    const MCsAudioFormat f = outputFormat();
    if (f.sampleRate <= 0 || f.channels <= 0 || f.bitsPerSample <= 0) {
        m_lastError = QStringLiteral("invalid output format %1").arg(f.toString());
        qWarning() << "MCsAudioMixerNode:: initialize: invalid output format";
        return false;
    }
    // Mixing needs to know how to read and write each sample; a width it
    // cannot handle is refused here rather than mixed as the wrong numbers.
    if (!f.isSupportedSampleFormat()) {
        m_lastError = QStringLiteral("unsupported output sample format %1 "
                                     "(8-bit unsigned, 16/32-bit signed or 32-bit float only)")
                          .arg(f.toString());
        qWarning() << "MCsAudioMixerNode::initialize: unsupported output sample format" << f.toString();
        return false;
    }
    if (!clock) {
        m_lastError = QStringLiteral("clock is null");
        qWarning() << "MCsAudioMixerNode::initialize: clock is null";
        return false;
    }
    m_lastError.clear();
    qDebug() << "MCsAudioMixerNode::initialize:  format" << f.sampleRate << "Hz" << f.channels << "ch"
             << f.bitsPerSample << "bit" << "micRatio:" << m_micRatio.load();
    return true;
}

void MCsAudioMixerNode::start()
{
    {
        QMutexLocker lock(&m_mixMutex);
        for (Input &in : m_inputs) {
            in.queue.clear();
            in.accumulator.clear();
            in.received = in.consumed = in.dropped = in.filled = 0;
            in.queuedValues = 0;
            in.live = false;
        }
        m_nextPts = 0;
        m_ptsInitialized = false;
        m_producedFrames = 0;
        m_normalizedFrames = 0;
        m_droppedFrames = 0;
        m_filledFrames = 0;
        m_warningCount = 0;
        m_caughtUp = false;
        m_lastTickNs = -1;
        m_resumedNs = -1;
        m_startCatchUpNoted = false;
        m_startWaiting = m_startWaitMs > 0;
        m_startPts = 0;
        m_startHeldFrames = 0;
        m_clipStreak = 0;
        m_gain = 1.0f;
    }
    MCsProcessNode::start();
    qDebug() << "MCsAudioMixerNode:: start";
}

void MCsAudioMixerNode::stop()
{
    MCsProcessNode::stop();
    qDebug() << "MCsAudioMixerNode::stop, produced frames:" << m_producedFrames << "clipping:"
             << m_normalizedFrames.load() << "dropped:" << m_droppedFrames.load() << "filled:"
             << m_filledFrames.load();
}

void MCsAudioMixerNode::release()
{
    MCsProcessNode::release();
    QMutexLocker lock(&m_mixMutex);
    m_inputs.clear();
}

void MCsAudioMixerNode::pushFrame(MCsMediaFramePtr frame)
{
    if (!frame)
        return;
    const QString inputId = frame->id;
    pushFrame(inputId, std::move(frame));
}

void MCsAudioMixerNode::pushFrame(const QString &inputId, MCsMediaFramePtr frame)
{
    if (!frame || frame->type() != MCsMediaFrame::AudioKind)
        return;
    auto audio = std::static_pointer_cast<MCsAudioFrame>(frame);

    QMutexLocker lock(&m_mixMutex);
    auto it = m_inputs.find(inputId);
    if (it == m_inputs.end()) {
        qWarning() << "MCsAudioMixerNode::pushFrame: unknown input" << inputId << ", ignoring";
        return;
    }
    if (!it->enabled)
        return;

    if (m_queueLimit > 0 && float(it->queue.size()) / float(m_queueLimit) >= kBackpressureShare) {
        lock.unlock();
        emit backpressureRaised(inputId);
        lock.relock();
        it = m_inputs.find(inputId);
        if (it == m_inputs.end())
            return;
    }

    if (qint64(it->queue.size()) >= m_queueLimit) {
        switch (m_overflowPolicy) {
        case DropOldest:
            if (!it->queue.empty()) {
                if (it->queue.front())
                    it->queuedValues -= decodedValues(*it->queue.front());
                it->queue.pop_front();
            }
            ++it->dropped;
            ++m_droppedFrames;
            if (m_warningCount.load() < kQueueWarningLimit) {
                qWarning() << "MCsAudioMixerNode: input queue overflow for" << inputId;
                ++m_warningCount;
            }
            lock.unlock();
            emit inputQueueOverflow(inputId, 1);
            lock.relock();
            it = m_inputs.find(inputId);
            if (it == m_inputs.end())
                return;
            break;
        case DropNewest:
            ++it->dropped;
            ++m_droppedFrames;
            if (m_warningCount.load() < kQueueWarningLimit) {
                qWarning() << "MCsAudioMixerNode:  dropping newest frame for" << inputId << "(DropNewest policy)";
                ++m_warningCount;
            }
            return;
        case Block:
            if (m_warningCount.load() < kQueueWarningLimit) {
                qWarning() << "MCsAudioMixerNode: queue full for" << inputId << "(Block policy), frame rejected";
                ++m_warningCount;
            }
            return;
        default:
            if (m_warningCount.load() < kQueueWarningLimit) {
                qWarning() << "MCsAudioMixerNode: input queue overflow for" << inputId;
                ++m_warningCount;
            }
            break;
        }
    }
    const qint64 values = decodedValues(*audio);
    it->queuedValues += values;
    if (values > 0)
        it->live = true;
    it->queue.push_back(std::move(audio));
    ++it->received;
}

qint64 MCsAudioMixerNode::decodedValues(const MCsAudioFrame &frame) const
{
    const MCsAudioFormat &f = frame.format;
    const int outChannels = m_outputFormat.channels;
    const bool channelsOk = f.channels == outChannels || (f.channels == 1 && outChannels == 2)
        || (f.channels == 2 && outChannels == 1);
    if (!readableFormat(f) || !channelsOk)
        return 0;
    return frame.samples.size() / (qint64(f.bytesPerSample()) * f.channels) * outChannels;
}

bool MCsAudioMixerNode::lateInputLocked(size_t values) const
{
    for (const Input &in : m_inputs) {
        if (in.enabled && in.live && in.accumulator.size() + size_t(std::max<qint64>(0, in.queuedValues)) < values)
            return true;
    }
    return false;
}

// Whole frames the fullest enabled input holds, queued and decoded.
qint64 MCsAudioMixerNode::queuedFramesLocked(size_t values) const
{
    qint64 most = 0;
    for (const Input &in : m_inputs) {
        if (in.enabled && values > 0)
            most = std::max(most, qint64((in.accumulator.size() + size_t(std::max<qint64>(0, in.queuedValues))) / values));
    }
    return most;
}

// The grid is far behind the clock: the tick thread (or the whole process)
// was held up. What the inputs delivered meanwhile is still to be mixed, so
// the grid moves forward only over the time that lies before the fullest
// input's queue; moving it to the clock would leave that audio queued behind
// the grid for the rest of the recording and lose it at the stop. Returns
// false while inputs may still be handing over what they held back.
bool MCsAudioMixerNode::resyncLocked(qint64 now, qint64 dur, size_t values)
{
    const qint64 waitNs = qint64(m_lateInputWaitMs) * kNsPerMs;
    if (waitNs > 0 && m_resumedNs >= 0 && now < m_resumedNs + waitNs && lateInputLocked(values))
        return false;
    const qint64 queued = queuedFramesLocked(values);
    const qint64 aligned = now - (now % dur);
    const qint64 resynced = std::max(m_nextPts, aligned - queued * dur);
    if (resynced > m_nextPts) {
        qWarning().noquote() << "MCsAudioMixerNode: clock jump detected, resyncing PTS from" << m_nextPts << "to"
                             << resynced << "(" << queued * dur / kNsPerMs << "ms of queued input kept)";
        m_nextPts = resynced;
    }
    return true;
}

// Whether frames may be handed on from the one at m_nextPts: some enabled
// input has delivered since the start (those still silent are padded from
// here on, as a late input always is, so nothing delivered is kept back), or
// the start wait is over.
bool MCsAudioMixerNode::startWaitOverLocked()
{
    QStringList delivered;
    QStringList waitingFor;
    for (const Input &in : m_inputs) {
        if (!in.enabled)
            continue;
        (in.live ? delivered : waitingFor) << in.inputId;
    }
    const qint64 heldMs = (m_nextPts - m_startPts) / kNsPerMs;
    if (!delivered.isEmpty()) {
        if (m_startHeldFrames > 0 || !waitingFor.isEmpty())
            qInfo().noquote() << "MCsAudioMixerNode: first block from" << delivered.join(QLatin1String(", ")) << heldMs
                              << "ms after the start; frames handed on from pts" << m_nextPts << "("
                              << m_startHeldFrames << "frames of filler kept back"
                              << (waitingFor.isEmpty() ? QString()
                                                       : QStringLiteral("; padding %1 until it delivers")
                                                             .arg(waitingFor.join(QLatin1String(", "))))
                              << ")";
        return true;
    }
    if (m_nextPts - m_startPts >= qint64(m_startWaitMs) * kNsPerMs) {
        qWarning().noquote() << "MCsAudioMixerNode: no first block from" << waitingFor.join(QLatin1String(", "))
                             << "within" << heldMs << "ms of the start; padded with silence from pts" << m_nextPts;
        return true;
    }
    return false;
}

bool MCsAudioMixerNode::appendDecodedLocked(Input &in, const MCsAudioFrame &frame)
{
    const MCsAudioFormat &f = frame.format;
    const MCsAudioFormat &out = m_outputFormat;
    const bool mismatch = f.bitsPerSample != out.bitsPerSample || f.channels != out.channels
        || f.sampleRate != out.sampleRate || f.isFloat != out.isFloat;
    if (mismatch && g_formatWarnings.fetch_add(1) < kFormatWarningLimit) {
        qWarning() << "MCsAudioMixerNode: input format mismatch for" << in.inputId << "input:" << f.sampleRate
                   << "Hz" << f.channels << "ch" << f.bitsPerSample << "bit" << "expected:" << out.sampleRate
                   << "Hz" << out.channels << "ch" << out.bitsPerSample << "bit";
    }
    // Samples are read by the format the frame declares; a frame whose samples
    // or channel layout cannot be read is dropped rather than mixed as noise.
    const bool channelsOk = f.channels == out.channels || (f.channels == 1 && out.channels == 2)
        || (f.channels == 2 && out.channels == 1);
    if (!readableFormat(f) || !channelsOk) {
        ++in.dropped;
        ++m_droppedFrames;
        return false;
    }
    const int bps = f.bytesPerSample();
    const qint64 frames = frame.samples.size() / (qint64(bps) * f.channels);
    const size_t base = in.accumulator.size();
    in.accumulator.resize(base + size_t(frames * out.channels));
    float *dst = in.accumulator.data() + base;
    const char *p = frame.samples.constData();
    if (f.channels == out.channels && !f.isFloat && f.bitsPerSample == 16) {
        // The common case in a loop of its own: x / 32768 lies in [-1, 1) already.
        const qint64 n = frames * f.channels;
        for (qint64 i = 0; i < n; ++i)
            dst[i] = float(qFromLittleEndian<qint16>(p + 2 * i)) / 32768.0f;
    } else if (f.channels == out.channels) {
        const qint64 n = frames * f.channels;
        for (qint64 i = 0; i < n; ++i)
            dst[i] = decodeSample(p + i * bps, f);
    } else if (f.channels == 1) {
        for (qint64 i = 0; i < frames; ++i)
            dst[2 * i] = dst[2 * i + 1] = decodeSample(p + i * bps, f);
    } else {
        for (qint64 i = 0; i < frames; ++i)
            dst[i] = 0.5f * (decodeSample(p + (2 * i) * bps, f) + decodeSample(p + (2 * i + 1) * bps, f));
    }
    return true;
}

bool MCsAudioMixerNode::takeInputLocked(Input &in, size_t values)
{
    while (in.accumulator.size() < values && !in.queue.empty()) {
        MCsAudioFramePtr f = std::move(in.queue.front());
        in.queue.pop_front();
        ++in.consumed;
        if (f) {
            in.queuedValues -= decodedValues(*f);
            appendDecodedLocked(in, *f);
        }
    }
    return in.accumulator.size() >= values;
}

MCsAudioFramePtr MCsAudioMixerNode::silenceFrame(qint64 pts, qint64 dur, qint64 fs) const
{
    MCsAudioFramePtr f = MCsAudioFrame::createSilence(m_outputFormat, fs);
    if (f) {
        f->ptsNs = pts;
        f->durationNs = dur;
    }
    return f;
}

void MCsAudioMixerNode::encodeInto(MCsAudioFrame &frame, const std::vector<float> &mix) const
{
    const MCsAudioFormat &f = m_outputFormat;
    char *p = frame.samples.data();
    const size_t n = std::min(mix.size(), size_t(frame.samples.size() / std::max(1, f.bytesPerSample())));
    if (f.isFloat) {
        std::memcpy(p, mix.data(), n * 4);
        return;
    }
    switch (f.bitsPerSample) {
    case 16:
        for (size_t i = 0; i < n; ++i)
            qToLittleEndian<qint16>(qint16(roundToNearestEven(std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f)), p + 2 * i);
        break;
    case 32:
        for (size_t i = 0; i < n; ++i) {
            const double v = std::clamp(double(mix[i]), -1.0, 1.0);
            qToLittleEndian<qint32>(qint32(std::llrint(v * 2147483647.0)), p + 4 * i);
        }
        break;
    case 8:
        for (size_t i = 0; i < n; ++i)
            p[i] = char(quint8(std::lrint(std::clamp(mix[i], -1.0f, 1.0f) * 127.0f) + 128));
        break;
    default:
        break;
    }
}

MCsAudioFramePtr MCsAudioMixerNode::mixOneLocked(qint64 pts, qint64 dur, qint64 fs)
{
    if (m_inputs.isEmpty())
        return silenceFrame(pts, dur, fs);

    const size_t n = size_t(fs * m_outputFormat.channels);
    m_members.clear();
    int groupCount[3] = {0, 0, 0};
    float groupWeight[3] = {0.0f, 0.0f, 0.0f};
    for (Input &in : m_inputs) {
        if (!in.enabled)
            continue;
        if (!takeInputLocked(in, n)) {
            // What did arrive is mixed; only the missing rest is silence, so
            // the input's later samples stay on the grid.
            in.accumulator.resize(n, 0.0f);
            ++in.filled;
            ++m_filledFrames;
            if (in.live && m_warningCount.load() < kQueueWarningLimit) {
                qWarning() << "MCsAudioMixerNode: input" << in.inputId << "late beyond" << m_lateInputWaitMs
                           << "ms, padded with silence at pts" << pts;
                ++m_warningCount;
            }
        }
        const bool has = true;
        const Group g = in.group;
        m_members.push_back({&in, g, has});
        ++groupCount[g];
        groupWeight[g] += in.weight;
    }
    if (m_members.empty())
        return silenceFrame(pts, dur, fs);

    float gains[3] = {1.0f, 1.0f, 1.0f};
    if (groupCount[MicGroup] > 0 && groupCount[LoopbackGroup] > 0)
        shareGains(m_micRatio.load(), gains[MicGroup], gains[LoopbackGroup]); // once per mix step

    m_mix.assign(n, 0.0f);
    for (int g = MicGroup; g <= UnknownGroup; ++g) {
        for (const Member &m : m_members) {
            if (m.group != g)
                continue;
            const float share = groupWeight[g] > 0.0f ? m.input->weight / groupWeight[g] : 1.0f / float(groupCount[g]);
            const float factor = share * gains[g];
            if (m.hasData && factor != 0.0f) {
                const float *src = m.input->accumulator.data();
                for (size_t i = 0; i < n; ++i)
                    m_mix[i] += factor * src[i];
            }
        }
    }
    for (const Member &m : m_members) {
        if (m.hasData)
            m.input->accumulator.erase(m.input->accumulator.begin(), m.input->accumulator.begin() + qptrdiff(n));
    }

    float peak = 0.0f;
    for (float v : m_mix)
        peak = std::max(peak, std::fabs(v));
    m_clipStreak = peak > 1.0f ? m_clipStreak + 1 : 0;

    if (m_autoGain) {
        if (m_clipStreak > kAutoGainClipStreak)
            m_gain = std::max(m_gain * kAutoGainDown, kAutoGainFloor);
        else if (m_clipStreak == 0 && m_gain < 1.0f)
            m_gain = std::min(m_gain * kAutoGainUp, 1.0f);
        for (float &v : m_mix)
            v *= m_gain;
    }
    switch (m_clipMode) {
    case Normalize:
        if (peak > 1.0f) {
            const float k = 1.0f / peak;
            for (float &v : m_mix)
                v *= k;
            ++m_normalizedFrames;
        }
        break;
    case SoftClip:
        for (float &v : m_mix)
            v = std::tanh(v);
        break;
    default:
        for (float &v : m_mix)
            v = std::clamp(v, -1.0f, 1.0f);
        break;
    }

    auto out = std::make_shared<MCsAudioFrame>(m_outputFormat, fs);
    out->id = id();
    out->ptsNs = pts;
    out->durationNs = dur;
    encodeInto(*out, m_mix);
    return out;
}

void MCsAudioMixerNode::tick(qint64 nowNs)
{
    if (!isRunning() || !clock())
        return;
    // The graph hands every node of one pass the same clock reading; using it
    // (rather than reading the clock again) keeps the pass consistent and lets
    // a manually ticked graph run on a given time.
    const qint64 now = nowNs;
    MCsAudioFormat fmt;
    int frameMs;
    {
        QMutexLocker lock(&m_mixMutex);
        fmt = m_outputFormat;
        frameMs = m_frameMs;
    }
    if (fmt.sampleRate <= 0)
        return;
    const qint64 fs = qint64(fmt.sampleRate) * frameMs / 1000;
    const qint64 dur = fs * kNsPerSecond / fmt.sampleRate;
    if (dur <= 0 || fs <= 0)
        return;

    if (!m_ptsInitialized) {
        m_nextPts = now - (now % dur);
        m_ptsInitialized = true;
        m_startPts = m_nextPts;
        qDebug() << "MCsAudioMixerNode: PTS initialized to" << m_nextPts << "ns (clock:" << now << "ns)";
    }
    const qint64 waitNs = qint64(m_lateInputWaitMs) * kNsPerMs;
    // Ticks that stopped for longer than the late-input wait mean this thread
    // (or the whole process) was held up, and the sources' threads may have
    // been too: the inputs get the wait again from now to hand over what
    // they captured meanwhile, instead of being padded at once.
    if (m_lastTickNs >= 0 && now - m_lastTickNs > std::max(waitNs, dur)) {
        m_resumedNs = now;
        qInfo() << "MCsAudioMixerNode: no tick for" << (now - m_lastTickNs) / kNsPerMs << "ms, grid behind by"
                << (now - m_nextPts) / kNsPerMs << "ms";
    }
    m_lastTickNs = now;

    const size_t values = size_t(fs * fmt.channels);
    if (now > m_nextPts + kResyncFrames * dur) {
        QMutexLocker lock(&m_mixMutex);
        if (!resyncLocked(now, dur, values))
            return;
    }

    int iterations = 0;
    bool heldForLateInput = false;
    while (m_nextPts + dur <= now && iterations < kMaxFramesPerTick) {
        MCsAudioFramePtr frame;
        bool handOn = true;
        {
            QMutexLocker lock(&m_mixMutex);
            // A late input holds the grid back (within the wait) so that its
            // samples are mixed when they arrive rather than replaced by silence.
            const qint64 lateSince = std::max(m_nextPts + dur, m_resumedNs);
            if (waitNs > 0 && now < lateSince + waitNs && lateInputLocked(values)) {
                heldForLateInput = true;
                break;
            }
            // Until some input has delivered, the frames are still mixed (so
            // the grid keeps time) but kept back: they would hand on nothing
            // but filler.
            if (m_startWaiting && startWaitOverLocked())
                m_startWaiting = false;
            handOn = !m_startWaiting;
            frame = mixOneLocked(m_nextPts, dur, fs);
        }
        if (frame && handOn) {
            emit frameReady(frame);
            emitFrame(MCsPort::Default, frame);
            ++m_producedFrames;
        } else if (frame) {
            ++m_startHeldFrames;
        }
        m_nextPts += dur;
        ++iterations;
    }
    const bool behind = iterations == kMaxFramesPerTick && m_nextPts + dur <= now;
    if (!behind) {
        // Waiting at the start for an input whose first block is still on its
        // way is not being level with the clock: the catch-up that follows its
        // arrival still belongs to the start.
        if (!heldForLateInput)
            m_caughtUp = true;
    } else if (!m_caughtUp) {
        // Catching up with the clock after a start is expected: said once.
        if (!m_startCatchUpNoted) {
            m_startCatchUpNoted = true;
            qInfo() << "MCsAudioMixerNode: catching up after start, behind by" << (now - m_nextPts) / kNsPerMs << "ms";
        }
    } else if (m_warningCount.load() < kCapWarningLimit) {
        qWarning() << "MCsAudioMixerNode: frame production capped at" << kMaxFramesPerTick
                   << "per tick, still behind by" << (now - m_nextPts) / kNsPerMs << "ms";
        ++m_warningCount;
    }
}
