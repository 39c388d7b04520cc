/*
 * Keeps audio chunks in step with the recording's frame count while blanking the silent ones, so
 * that a pause stays in the stream as zeros instead of leaving a gap. accepts() admits only
 * buffers without a control command, and process(), given an engine, returns each chunk under its
 * incoming frame index, frame count and format.
 */
#include "recorder/voice/MCsPL_BasicWebrtc4Voice2TextProcessor.h"

#include "recorder/capture/helpers/MCsPcmBuffer.h"
#include "recorder/capture/helpers/MCsPcmMeasures.h"
#include "recorder/pipeline/MCsAudioWebtrcProcessEngine4OneThread.h"

#include <QDebug>

MCsPL_BasicWebrtc4Voice2TextProcessor::MCsPL_BasicWebrtc4Voice2TextProcessor(
    MCsAudioWebtrcProcessEngine4OneThread *engine, bool enabled, bool voiceOnly, double thresholdDb)
    : m_engine(engine), m_enabled(enabled), m_voiceOnly(voiceOnly), m_thresholdDb(thresholdDb)
{
}

MCsPL_BasicWebrtc4Voice2TextProcessor::~MCsPL_BasicWebrtc4Voice2TextProcessor() = default;

bool MCsPL_BasicWebrtc4Voice2TextProcessor::accepts(const MCsPcmBuffer &item) const
{
    return item.controlCommand == NoCommand;
}

MCsPLIAudioProcessorResultPack MCsPL_BasicWebrtc4Voice2TextProcessor::process(qint64 frameIdx, int frameCount, void *,
                                                                              int, bool silent,
                                                                              const QByteArray &data,
                                                                              const QAudioFormat &format)
{
    if (!m_engine) {
        MCsPLIAudioProcessorResultPack r;
        r.resultType = ResultIgnore;
        r.silent = false;
        return r;
    }
    qDebug() << "[WebRTC4V2T] Received bytes =" << data.size() << ", approx"
             << bytesToMilliseconds(data.size(), format) << "ms";
    // The copy shares its bytes with data until fill() detaches it, so zeroing a silent chunk
    // leaves the caller's buffer unchanged.
    QByteArray copy = data;
    if (silent)
        copy.fill('\0');
    return makeDataResult(copy, frameIdx, frameCount, silent, format);
}
