/*
 * Wraps one speexdsp resampler that turns float samples of a given input rate into the fixed
 * output rate. Call initialize first; process then feeds blocks through the same state, so the
 * filter history carries over from block to block. The rate and channel fields are meaningful only
 * while the state exists, and release clears both together.
 */
#include "recorder/pipeline/MCsSpeexResampler.h"

#include <QDebug>
#include <speex/speex_resampler.h>

bool MCsSpeexResampler::initialize(int inputRate)
{
    if (inputRate < 1) {
        qWarning() << "MCsSpeexResampler::initialize: Invalid parameters" << "inputRate:" << inputRate
                   << "outputRate:" << kOutputRate << "channels:" << kChannels;
        return false;
    }
    // With the same settings the existing state is kept and only its history is cleared, which
    // saves building the filter again.
    if (m_state && m_inputRate == inputRate && m_outputRate == kOutputRate && m_channels == kChannels
        && m_quality == kQuality) {
        speex_resampler_reset_mem(m_state);
        return true;
    }
    release();
    int err = 0;
    m_state = speex_resampler_init(kChannels, inputRate, kOutputRate, kQuality, &err);
    if (!m_state) {
        qWarning() << "MCsSpeexResampler::initialize: Failed to create resampler" << "error:"
                   << speex_resampler_strerror(err);
        return false;
    }
    m_inputRate = inputRate;
    m_outputRate = kOutputRate;
    m_channels = kChannels;
    m_quality = kQuality;
    qDebug() << "MCsSpeexResampler initialized:" << inputRate << "Hz ->" << kOutputRate << "Hz" << "channels:"
             << kChannels << "quality:" << kQuality;
    return true;
}

std::vector<float> MCsSpeexResampler::process(const std::vector<float> &samples)
{
    if (!m_state || samples.empty())
        return {};
    spx_uint32_t inFrames = spx_uint32_t(samples.size() / m_channels);
    // Room for the expected output plus a tenth and 64 frames: 480 frames at 48000 Hz give 160 +
    // 16 + 64 = 240.
    const spx_uint32_t est = spx_uint32_t(double(m_outputRate) / m_inputRate * inFrames);
    spx_uint32_t outFrames = est + est / 10 + 64;
    std::vector<float> out(size_t(outFrames) * m_channels);
    const int err = speex_resampler_process_float(m_state, 0, samples.data(), &inFrames, out.data(), &outFrames);
    if (err != RESAMPLER_ERR_SUCCESS) {
        qWarning() << "MCsSpeexResampler::process:  Resampling failed" << "error:" << speex_resampler_strerror(err);
        return {};
    }
    // The library has replaced outFrames with the number of frames it wrote, so the unused room is
    // cut off here.
    out.resize(size_t(outFrames) * m_channels);
    return out;
}

void MCsSpeexResampler::release()
{
    if (m_state)
        speex_resampler_destroy(m_state);
    m_state = nullptr;
    m_inputRate = m_outputRate = m_channels = 0;
}

// Forgets earlier samples but keeps the rate, so the next process call needs no new initialize.
void MCsSpeexResampler::resetHistory()
{
    if (m_state)
        speex_resampler_reset_mem(m_state);
}
