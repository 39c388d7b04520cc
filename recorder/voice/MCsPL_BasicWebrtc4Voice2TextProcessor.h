#pragma once
#include "recorder/pipeline/MCsPLIAudioProcessor.h"

#include <memory>

class MCsAudioWebtrcProcessEngine4OneThread;

// First stage of the "transcribe" pipeline: chunks the pre-processor flagged
// as silent become zeros of the same length; everything passes on. Runs on
// that pipeline's worker thread.
class MCsPL_BasicWebrtc4Voice2TextProcessor : public MCsPLAudioProcessorBase
{
public:
    // Takes ownership of the engine (may be null: then every chunk is ignored).
    explicit MCsPL_BasicWebrtc4Voice2TextProcessor(MCsAudioWebtrcProcessEngine4OneThread *engine,
                                                   bool enabled = true, bool voiceOnly = true,
                                                   double thresholdDb = -40.0);
    ~MCsPL_BasicWebrtc4Voice2TextProcessor() override;

    bool accepts(const MCsPcmBuffer &item) const override;
    MCsPLIAudioProcessorResultPack process(qint64 frameIdx, int frameCount, void *context, int command, bool silent,
                                           const QByteArray &data, const QAudioFormat &format) override;
    void reset() override {}
    void onStart() override {}
    void onStop() override {}

private:
    std::unique_ptr<MCsAudioWebtrcProcessEngine4OneThread> m_engine;
    bool m_enabled;
    bool m_voiceOnly;
    double m_thresholdDb;
};
