#include "recorder/capture/sources/MCsAPMProcessor.h"

#include <QDebug>

#include <webrtc_audio_processing/webrtc/modules/audio_processing/include/audio_processing.h>
#include <webrtc_audio_processing/webrtc/modules/interface/module_common_types.h>

#include <cmath>
#include <cstring>

namespace {
constexpr int kSupportedRates[] = {8000, 16000, 32000, 48000};
constexpr int kMaxTimingWarnings = 10;
constexpr int kMaxMissingPtsWarnings = 5;
constexpr int kMaxErrorWarnings = 5;
constexpr const char *kSilentReverseId = "silent_reverse";

// False when the frame would not fit the module's fixed sample array.
bool fillFrame(webrtc::AudioFrame &f, const QByteArray &bytes, int rate, int channels, int samples)
{
    if (samples < 0 || channels < 0
        || qint64(samples) * channels > qint64(webrtc::AudioFrame::kMaxDataSizeSamples))
        return false;
    f.sample_rate_hz_ = rate;
    f.num_channels_ = channels;
    f.samples_per_channel_ = samples;
    const int need = samples * channels * 2;
    const int n = qMin(need, int(bytes.size()));
    std::memset(f.data_, 0, need);
    std::memcpy(f.data_, bytes.constData(), n);
    return true;
}
} // namespace

MCsAPMProcessor::MCsAPMProcessor() = default;

MCsAPMProcessor::~MCsAPMProcessor()
{
    release();
}

void MCsAPMProcessor::recomputeFrameSize()
{
    const int ms = m_config.frameDurationMs;
    m_frameSamples = m_format.sampleRate * ms / 1000;
    m_frameBytes = m_frameSamples * m_format.bytesPerSample() * m_format.channels;
}

MCsAudioFramePtr MCsAPMProcessor::makeSilentReverse() const
{
    auto f = std::make_shared<MCsAudioFrame>(m_format, m_frameSamples);
    f->id = QLatin1String(kSilentReverseId);
    f->durationNs = qint64(m_config.frameDurationMs) * 1000000;
    return f;
}

void MCsAPMProcessor::setFormat(const MCsAudioFormat &format)
{
    if (!format.isValid()) {
        qWarning() << "MCsAPMProcessor::setFormat:  invalid format provided";
        return;
    }
    QMutexLocker l(&m_reverseMutex);
    m_format = format;
    recomputeFrameSize();
    m_silentReverse = makeSilentReverse();
}

void MCsAPMProcessor::setConfig(const MCsAPMConfig &config)
{
    {
        QMutexLocker l(&m_configMutex);
        m_config = config;
        m_toleranceMs = config.streamDelayMs + kToleranceSlackMs;
    }
    if (m_apm)
        applyConfig();
}

MCsAPMConfig MCsAPMProcessor::config() const
{
    QMutexLocker l(&m_configMutex);
    return m_config;
}

void MCsAPMProcessor::applyConfig()
{
    const MCsAPMConfig c = config();
    using namespace webrtc;
    AudioProcessing *apm = m_apm.get();
    apm->echo_cancellation()->enable_drift_compensation(false);
    apm->echo_cancellation()->Enable(c.echoCancellation);
    if (c.echoCancellation)
        apm->echo_cancellation()->set_suppression_level(
            c.echoSuppressionLevel == 0 ? EchoCancellation::kLowSuppression
            : c.echoSuppressionLevel == 1 ? EchoCancellation::kModerateSuppression
                                          : EchoCancellation::kHighSuppression);
    apm->noise_suppression()->Enable(c.noiseSuppression);
    if (c.noiseSuppression)
        apm->noise_suppression()->set_level(c.noiseSuppressionLevel == 0 ? NoiseSuppression::kLow
                                            : c.noiseSuppressionLevel == 1 ? NoiseSuppression::kModerate
                                            : c.noiseSuppressionLevel == 2 ? NoiseSuppression::kHigh
                                                                           : NoiseSuppression::kVeryHigh);
    apm->gain_control()->Enable(c.gainControl);
    if (c.gainControl) {
        apm->gain_control()->set_mode(GainControl::kAdaptiveDigital);
        apm->gain_control()->set_target_level_dbfs(c.targetLevelDbfs);
        apm->gain_control()->enable_limiter(c.limiter);
    }
    apm->high_pass_filter()->Enable(c.highPassFilter);
    apm->voice_detection()->Enable(c.voiceDetection);
    if (c.voiceDetection)
        apm->voice_detection()->set_likelihood(c.voiceLikelihood == 0 ? VoiceDetection::kVeryLowLikelihood
                                               : c.voiceLikelihood == 1 ? VoiceDetection::kLowLikelihood
                                               : c.voiceLikelihood == 2 ? VoiceDetection::kModerateLikelihood
                                                                        : VoiceDetection::kHighLikelihood);
}

bool MCsAPMProcessor::initialize()
{
    if (m_initialized.load()) {
        qWarning() << "MCsAPMProcessor:  already initialized";
        return true;
    }
    {
        QMutexLocker l(&m_reverseMutex);
        recomputeFrameSize();
        m_reverseBuffer.clear();
    }
    {
        QMutexLocker l(&m_nearMutex);
        m_nearBuffer.clear();
    }
    qDebug() << "[APMProcessor] frameBytes:" << m_frameBytes << "frameSamples:" << m_frameSamples;
    QString reason;
    bool rateOk = false;
    for (int r : kSupportedRates)
        rateOk = rateOk || r == m_format.sampleRate;
    if (!m_format.isValid())
        reason = QStringLiteral("invalid format");
    else if (!rateOk)
        reason = QStringLiteral("unsupported sampleRate");
    else if (m_format.isFloat)
        reason = QStringLiteral("APM requires integer PCM (not float)");
    else if (m_format.bitsPerSample != 16)
        reason = QStringLiteral("APM requires 16-bit PCM");
    else if (config().frameDurationMs <= 0)
        reason = QStringLiteral("invalid frameDurationMs");
    else if (m_frameBytes > kMaxFrameBytes)
        reason = QStringLiteral("frame too large");
    if (!reason.isEmpty()) {
        qWarning() << "MCsAPMProcessor: format validation failed:" << reason;
        return false;
    }
    // The far end reaches us through a different capture path than the
    // microphone, so their delay is unknown and drifts: let the canceller
    // estimate it and use its longer filter. The longer filter also makes the
    // echo suppressor stricter (it lowers the near end by about 6 dB while
    // both ends talk at a similar level, against about 5.5 dB with the short
    // filter), but the short one loses the echo when the delay strays past
    // its reach (PipeWire, echo paths over 100 ms): about 10 dB removed there.
    webrtc::Config apmConfig;
    apmConfig.Set<webrtc::ExtendedFilter>(new webrtc::ExtendedFilter(true));
    apmConfig.Set<webrtc::DelayAgnostic>(new webrtc::DelayAgnostic(true));
    m_apm.reset(webrtc::AudioProcessing::Create(apmConfig));
    if (!m_apm) {
        qWarning() << "MCsAPMProcessor: failed to create WebRTC APM";
        return false;
    }
    // The module starts at 16 kHz; without this, the first 48 kHz frame fails.
    const webrtc::StreamConfig stream(m_format.sampleRate, m_format.channels, false);
    const webrtc::ProcessingConfig pc = {{stream, stream, stream, stream}};
    const int rc = m_apm->Initialize(pc);
    if (rc != 0) {
        qWarning() << "MCsAPMProcessor: Initialize failed with error:" << rc << "sampleRate:" << m_format.sampleRate
                   << "channels:" << m_format.channels;
        m_apm.reset();
        return false;
    }
    applyConfig();
    m_apm->echo_cancellation()->enable_delay_logging(true);
    m_farSamplesAnalysed = m_nearSamplesProcessed = 0;
    m_farLoudness.assign(kDelayWindowFrames + kMaxMeasuredDelayFrames + kReverseQueueLimit, -100.0f);
    m_farFramesAnalysed = 0;
    m_nearLoudness.clear();
    m_framesSinceMeasure = 0;
    m_measuredDelayMs = -1;
    m_farHoldFrames = 0;
    m_leadSeen = false;
    m_streamsAligned = false;
    m_settleNoted = false;
    m_leadStart = m_leadMin = m_leadMax = 0;
    qDebug() << "MCsAPMProcessor: initialized successfully" << "sampleRate=" << m_format.sampleRate
             << "channels=" << m_format.channels << "frameDuration=" << config().frameDurationMs << "ms"
             << "samplesPerFrame=" << m_frameSamples;
    {
        QMutexLocker l(&m_reverseMutex);
        m_silentReverse = makeSilentReverse();
        m_lastReversePtsMs = -1;
    }
    {
        QMutexLocker l(&m_configMutex);
        m_toleranceMs = m_config.streamDelayMs + kToleranceSlackMs;
    }
    m_initialized = true;
    m_bypassed = false;
    return true;
}

void MCsAPMProcessor::pushReverse(const MCsAudioFramePtr &reverse)
{
    if (!reverse)
        return;
    QMutexLocker l(&m_reverseMutex);
    m_reverseBuffer.append(reverse->samples);
    while (m_frameBytes > 0 && m_reverseBuffer.size() >= m_frameBytes) {
        auto f = std::make_shared<MCsAudioFrame>(m_format, 0);
        f->id = QStringLiteral("reverse_cached");
        f->samples = m_reverseBuffer.left(m_frameBytes);
        f->sampleCount = m_frameSamples;
        m_reverseBuffer.remove(0, m_frameBytes);
        f->ptsNs = m_lastReversePtsMs > 0 ? m_lastReversePtsMs * 1000000 : 0;
        f->durationNs = qint64(m_config.frameDurationMs) * 1000000;
        std::atomic_store(&m_latestReverse, f);
        m_reverseQueue.push_back(f);
        if (int(m_reverseQueue.size()) > kReverseQueueLimit)
            m_reverseQueue.pop_front();
        m_reverseReceived.fetch_add(1);
    }
    if (reverse->ptsNs > 0)
        m_lastReversePtsMs = reverse->ptsNs / 1000000;
}

MCsAudioFramePtr MCsAPMProcessor::process(const MCsAudioFramePtr &near)
{
    if (!near)
        return nullptr;
    if (!m_initialized.load()) {
        qWarning() << "MCsAPMProcessor: process called before initialize, passing through";
        return near;
    }
    if (m_bypassed.load())
        return near;
    {
        QMutexLocker l(&m_nearMutex);
        m_nearBuffer.append(near->samples);
    }
    const int preGain = qBound(-20, config().preGainDb, 30);
    const double gain = std::pow(10.0, preGain / 20.0);
    QByteArray out;
    bool voice = false;
    const qint64 bytesPerSecond = qMax<qint64>(1, qint64(m_format.sampleRate) * m_format.bytesPerFrame());
    qint64 remainingBytes = 0;
    for (;;) {
        if (m_bypassed.load())
            break;
        QByteArray chunk;
        {
            QMutexLocker l(&m_nearMutex);
            if (m_nearBuffer.size() < m_frameBytes)
                break;
            chunk = m_nearBuffer.left(m_frameBytes);
            m_nearBuffer.remove(0, m_frameBytes);
            remainingBytes = m_nearBuffer.size();
        }
        if (preGain != 0) {
            auto *s = reinterpret_cast<qint16 *>(chunk.data());
            for (int i = 0; i < chunk.size() / 2; ++i)
                s[i] = qint16(qBound(-32768.0, std::trunc(s[i] * gain), 32767.0));
        }
        MCsAudioFramePtr far = std::atomic_load(&m_latestReverse);
        if (!far) {
            QMutexLocker l(&m_reverseMutex);
            far = m_silentReverse;
        }
        auto nearFrame = std::make_shared<MCsAudioFrame>(m_format, 0);
        nearFrame->id = near->id;
        nearFrame->samples = chunk;
        nearFrame->sampleCount = m_frameSamples;
        // The device hands over its buffer in bursts stamped on arrival; each
        // chunk was recorded as long before that as the bytes behind it last.
        nearFrame->ptsNs = near->ptsNs > 0 ? qMax<qint64>(1, near->ptsNs - remainingBytes * 1000000000LL / bytesPerSecond)
                                           : near->ptsNs;
        nearFrame->durationNs = qint64(config().frameDurationMs) * 1000000;
        MCsAudioFramePtr result = pair(nearFrame, far);
        out.append(result && !result->samples.isEmpty() ? result->samples : chunk);
        voice = voice || (result && result->hasVoice);
        m_framesProcessed.fetch_add(1);
    }
    if (out.isEmpty())
        return nullptr;
    auto clean = std::make_shared<MCsAudioFrame>(m_format, 0);
    clean->id = near->id + QStringLiteral("_clean");
    clean->samples = out;
    clean->sampleCount = out.size() / qMax(1, m_format.bytesPerFrame());
    clean->ptsNs = near->ptsNs;
    clean->durationNs = m_format.sampleRate > 0 ? clean->sampleCount * 1000000000LL / m_format.sampleRate : 0;
    clean->hasVoice = voice;
    return clean;
}

MCsAudioFramePtr MCsAPMProcessor::pair(const MCsAudioFramePtr &near, const MCsAudioFramePtr &far)
{
    if (!m_apm || m_bypassed.load())
        return near;
    const MCsAPMConfig c = config();
    const qint64 nearMs = near->ptsNs > 0 ? near->ptsNs / 1000000 : -1;
    const qint64 farMs = far && far->ptsNs > 0 ? far->ptsNs / 1000000 : -1;
    bool usable = true;
    // Until the two streams first line up after a start, they are expected to
    // disagree (one device opens before the other): that is said once, and
    // only what comes after it is warned about.
    const bool settling = !m_streamsAligned
                          && m_nearSamplesProcessed < qint64(m_format.sampleRate) * kStartSettleMs / 1000;
    auto noteSettling = [&] {
        if (m_settleNoted)
            return;
        m_settleNoted = true;
        qInfo() << "MCsAPMProcessor: near and reverse streams not aligned yet after start (expected)."
                << " nearPts=" << near->ptsNs << " reversePts=" << (far ? far->ptsNs : 0);
    };
    if (nearMs == -1 || farMs == -1) {
        if (settling) {
            noteSettling();
        } else {
            if (m_timingProblems.load() <= kMaxMissingPtsWarnings - 1)
                qWarning() << "MCsAPMProcessor: missing pts in near or reverse frame.  nearPts=" << near->ptsNs
                           << " reversePts=" << (far ? far->ptsNs : 0);
            if (m_timingProblems.load() <= kMaxMissingPtsWarnings - 1)
                m_timingProblems.fetch_add(1);
        }
    } else {
        const qint64 deviation = nearMs - c.streamDelayMs - farMs;
        // The far end arrives in bursts (up to the backlog the queue holds):
        // a far frame ahead of the near one by less than that only means the
        // near side is catching up, which is normal operation.
        const qint64 burstLeadMs = qint64(kReverseBacklogFrames) * c.frameDurationMs;
        usable = deviation <= m_toleranceMs && deviation >= -(m_toleranceMs + burstLeadMs);
        if (usable) {
            m_streamsAligned = true;
        } else if (settling) {
            noteSettling();
        } else {
            const qint64 before = m_timingProblems.fetch_add(1);
            if (before < kMaxTimingWarnings)
                qWarning() << "MCsAPMProcessor: PTS mismatch detected.  near(ms)=" << nearMs << " reverse(ms)=" << farMs
                           << " tolerance(ms)=" << m_toleranceMs;
        }
    }
    // Every far frame goes to the canceller once and in order, before the
    // first near frame recorded after it arrived: the canceller models the
    // echo path from a continuous far stream whose lead over the near stream
    // stays what it is in real time. Skipping far frames, slipping silence
    // between live ones, or analysing a whole burst of far frames ahead of
    // near frames recorded earlier would leave the echo in. A backlog beyond
    // the limit (the near side lost time) is caught up at once.
    QList<QByteArray> farInputs;
    // When the echo was measured to come much later than the delay the
    // canceller is told, the far frames wait that much longer, so that what
    // it is told holds (its own search covers only a short range around it).
    {
        const qint64 holdNs = qint64(m_farHoldFrames) * c.frameDurationMs * 1000000;
        const int backlog = kReverseBacklogFrames + m_farHoldFrames;
        QMutexLocker l(&m_reverseMutex);
        while (!m_reverseQueue.empty()
               && (nearMs == -1 || m_reverseQueue.front()->ptsNs + holdNs <= near->ptsNs
                   || int(m_reverseQueue.size()) > backlog)) {
            farInputs.append(m_reverseQueue.front()->samples);
            m_reverseQueue.pop_front();
        }
    }
    // Silence stands in only while the far end is silent itself: nothing has
    // arrived, or the latest frame is older than the echo path allows. A far
    // frame newer than the near one only means the near side is catching up.
    const bool farMissing = !far || far->id == QLatin1String(kSilentReverseId);
    const bool farStale = farMissing
                          || (nearMs != -1 && farMs != -1 && nearMs - c.streamDelayMs - farMs > m_toleranceMs);
    if (farInputs.isEmpty() && farStale) {
        QMutexLocker l(&m_reverseMutex);
        if (m_silentReverse)
            farInputs.append(m_silentReverse->samples);
        m_silentUsed.fetch_add(1);
    }
    webrtc::AudioFrame frame;
    for (const QByteArray &farBytes : farInputs) {
        if (!fillFrame(frame, farBytes, m_format.sampleRate, m_format.channels, m_frameSamples)
            || m_apm->AnalyzeReverseStream(&frame) != 0) {
            if (m_farErrors.fetch_add(1) < kMaxErrorWarnings)
                qWarning() << "MCsAPMProcessor:  AnalyzeReverseStream returned error";
            if (escalate("AnalyzeReverseStream"))
                return near;
        }
        m_farSamplesAnalysed += m_frameSamples;
        if (!m_farLoudness.empty())
            m_farLoudness[size_t(m_farFramesAnalysed % qint64(m_farLoudness.size()))] = frameLoudness(farBytes);
        ++m_farFramesAnalysed;
    }
    m_apm->set_stream_delay_ms(c.streamDelayMs);
    const float nearLoudness = frameLoudness(near->samples);
    if (!fillFrame(frame, near->samples, m_format.sampleRate, m_format.channels, m_frameSamples)
        || m_apm->ProcessStream(&frame) != 0) {
        if (m_nearErrors.fetch_add(1) < kMaxErrorWarnings)
            qWarning() << "MCsAPMProcessor: ProcessStream failed, returning original near frame";
        escalate("ProcessStream");
        return near;
    }
    noteLead();
    noteLoudness(nearLoudness);
    auto result = std::make_shared<MCsAudioFrame>(near->format, 0);
    result->id = near->id + QStringLiteral("_clean");
    result->samples = QByteArray(reinterpret_cast<const char *>(frame.data_), m_frameBytes);
    result->sampleCount = near->sampleCount;
    result->ptsNs = near->ptsNs;
    result->durationNs = near->durationNs;
    result->hasVoice = c.voiceDetection && m_apm->voice_detection()->stream_has_voice();
    return result;
}

void MCsAPMProcessor::noteLead()
{
    m_nearSamplesProcessed += m_frameSamples;
    // Both captures take a moment to settle after they start.
    if (m_nearSamplesProcessed < qint64(m_format.sampleRate) * kLeadSettleMs / 1000)
        return;
    const qint64 lead = m_farSamplesAnalysed - m_nearSamplesProcessed;
    if (!m_leadSeen) {
        m_leadSeen = true;
        m_leadStart = m_leadMin = m_leadMax = lead;
        return;
    }
    m_leadMin = qMin(m_leadMin, lead);
    m_leadMax = qMax(m_leadMax, lead);
}

float MCsAPMProcessor::frameLoudness(const QByteArray &bytes)
{
    const int n = int(bytes.size() / 2);
    const auto *s = reinterpret_cast<const qint16 *>(bytes.constData());
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += double(s[i]) * double(s[i]);
    return float(10.0 * std::log10(sum / qMax(1, n) / (32768.0 * 32768.0) + 1e-10));
}

void MCsAPMProcessor::noteLoudness(float nearLoudness)
{
    if (!config().echoCancellation || m_farLoudness.empty())
        return;
    m_nearLoudness.push_back({nearLoudness, m_farFramesAnalysed});
    if (int(m_nearLoudness.size()) > kDelayWindowFrames)
        m_nearLoudness.pop_front();
    if (++m_framesSinceMeasure >= kDelayUpdateFrames && int(m_nearLoudness.size()) == kDelayWindowFrames) {
        m_framesSinceMeasure = 0;
        measureDelay();
    }
}

// The echo in a near frame comes from the far frames analysed some time
// before it: find the lag at which the far loudness best follows the near
// loudness (normalised correlation). When the match is clear and the lag is
// far off the delay the canceller is told, the far frames are held back (or
// held less) so that the lag comes near it. A quiet far end or near speech
// over it gives no clear match and changes nothing.
void MCsAPMProcessor::measureDelay()
{
    const qint64 ring = qint64(m_farLoudness.size());
    const int frameMs = qMax(1, config().frameDurationMs);
    double best = -2;
    int bestLag = -1;
    for (int lag = 0; lag <= kMaxMeasuredDelayFrames; ++lag) {
        double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
        int n = 0;
        for (const NearLoudness &e : m_nearLoudness) {
            const qint64 farIndex = e.farFrames - 1 - lag;
            if (farIndex < 0 || m_farFramesAnalysed - farIndex > ring)
                continue;
            const double x = m_farLoudness[size_t(farIndex % ring)];
            const double y = e.loudness;
            sx += x;
            sy += y;
            sxx += x * x;
            syy += y * y;
            sxy += x * y;
            ++n;
        }
        if (n < kDelayWindowFrames / 2)
            continue;
        const double cov = sxy - sx * sy / n;
        const double vx = sxx - sx * sx / n;
        const double vy = syy - sy * sy / n;
        const double c = vx > 0 && vy > 0 ? cov / std::sqrt(vx * vy) : 0;
        if (c > best) {
            best = c;
            bestLag = lag;
        }
    }
    if (bestLag < 0 || best < kDelayMinCorrelation)
        return;
    // The lag seen now already excludes what the far end is held back.
    const int delayMs = (bestLag + m_farHoldFrames) * frameMs;
    m_measuredDelayMs = delayMs;
    // The canceller does best with the echo a little later than it is told;
    // a lag near that is left alone, so that it need not adapt again.
    const int target = config().streamDelayMs + kHeldLagSlackMs;
    if (qAbs(bestLag * frameMs - target) < kDelayChangeMinMs)
        return;
    const int hold = qBound(0, (delayMs - target) / frameMs, kMaxFarHoldFrames);
    if (hold == m_farHoldFrames)
        return;
    qDebug() << "MCsAPMProcessor: echo delay measured:" << delayMs << "ms (match" << best << "), told"
             << config().streamDelayMs << "ms; far end held back" << hold * frameMs << "ms";
    m_farHoldFrames = hold;
    // The far frames that were analysed are gone; clear the history so that the
    // next measurement sees only frames paired under the new hold.
    m_nearLoudness.clear();
}

MCsAPMProcessor::Alignment MCsAPMProcessor::alignment()
{
    Alignment a;
    a.toldDelayMs = config().streamDelayMs;
    a.measuredDelayMs = m_measuredDelayMs;
    a.farHoldMs = m_farHoldFrames * config().frameDurationMs;
    const double msPerSample = m_format.sampleRate > 0 ? 1000.0 / m_format.sampleRate : 0;
    a.farLeadStartMs = m_leadStart * msPerSample;
    a.farLeadMinMs = m_leadMin * msPerSample;
    a.farLeadMaxMs = m_leadMax * msPerSample;
    int median = -1;
    int std = -1;
    if (m_apm && m_apm->echo_cancellation()->is_enabled()
        && m_apm->echo_cancellation()->GetDelayMetrics(&median, &std) == 0) {
        a.estimatedDelayMs = median;
        a.estimatedDelayStdMs = std;
    }
    return a;
}

bool MCsAPMProcessor::escalate(const char *context)
{
    const int total = m_farErrors.load() + m_nearErrors.load();
    if (total <= kErrorThreshold)
        return false;
    bool expected = false;
    if (m_bypassed.compare_exchange_strong(expected, true)) {
        qCritical() << "MCsAPMProcessor:"
                    << QStringLiteral("Error escalated to fatal in context: %1. Total errors: %2 (threshold: %3)")
                           .arg(QLatin1String(context)).arg(total).arg(kErrorThreshold);
        m_apm.reset();
        m_initialized = false;
        qCritical() << "MCsAPMProcessor: APM released due to fatal error.  "
                    << "Call resetErrorCounters() and initialize() to recover.";
    }
    return true;
}

void MCsAPMProcessor::release()
{
    if (m_initialized.load()) {
        m_apm.reset();
        {
            QMutexLocker l(&m_nearMutex);
            m_nearBuffer.clear();
        }
        m_initialized = false;
        qDebug() << "MCsAPMProcessor: released" << "processed=" << m_framesProcessed.load()
                 << "reverseReceived=" << m_reverseReceived.load() << "silentUsed=" << m_silentUsed.load();
    }
    QMutexLocker l(&m_reverseMutex);
    std::atomic_store(&m_latestReverse, std::shared_ptr<MCsAudioFrame>());
    m_silentReverse.reset();
    m_reverseBuffer.clear();
    m_reverseQueue.clear();
    m_lastReversePtsMs = -1;
}
