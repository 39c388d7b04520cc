#pragma once
#include <vector>

struct SpeexResamplerState_;

// speexdsp resampler fixed to 16000 Hz mono at quality 6. Used from one
// thread at a time (its owner's worker thread).
class MCsSpeexResampler
{
public:
    static constexpr int kOutputRate = 16000;
    static constexpr int kChannels = 1;
    static constexpr int kQuality = 6;

    ~MCsSpeexResampler() { release(); }
    bool initialize(int inputRate);
    std::vector<float> process(const std::vector<float> &samples);
    void release();
    void resetHistory();
    bool hasState() const { return m_state != nullptr; }
    int inputRate() const { return m_inputRate; }

private:
    SpeexResamplerState_ *m_state = nullptr;
    int m_inputRate = 0;
    int m_outputRate = 0;
    int m_channels = 0;
    int m_quality = 0;
};
