#pragma once

#include "recorder/capture/sources/MCsAPMConfig.h"
#include "recorder/capture/helpers/MCsAudioFormat.h"
#include "recorder/capture/graph/MCsAudioFrame.h"

#include <QByteArray>
#include <QMutex>

#include <atomic>
#include <deque>
#include <memory>
#include <vector>

namespace webrtc {
class AudioProcessing;
}

// Cleans one microphone with the WebRTC audio processing module: every 10 ms
// far-end (PC sound) frame is analysed once, in order, one before each near
// frame, held back when the echo was measured to come much later than the
// canceller is told. Owner/near thread: setFormat, setConfig, initialize,
// process, alignment, release. Far-end thread: pushReverse only.
class MCsAPMProcessor
{
public:
    static constexpr int kErrorThreshold = 100;
    static constexpr int kToleranceSlackMs = 30;
    static constexpr int kMaxFrameBytes = 7680;
    // Far-end frames waiting for the near side (1.5 s of 10 ms frames). The near
    // side arrives in bursts; analysing only the latest far frame would skip
    // most of the PC sound and leave the echo in.
    static constexpr int kReverseQueueLimit = 150;
    // Far frames allowed to wait for their near frames (three 100 ms bursts of
    // the microphone); more are analysed at once.
    static constexpr int kReverseBacklogFrames = 30;
    // Microphone audio after which the far end's lead is first noted.
    static constexpr int kLeadSettleMs = 1000;
    // Microphone audio after a start during which the streams may still be
    // out of line without a warning (until they first line up).
    static constexpr int kStartSettleMs = 3000;
    // Echo delay measured from the two streams' loudness (10 ms frames): a
    // window of near frames, compared with the far frames analysed up to
    // kMaxMeasuredDelayFrames before each, re-measured every second. When a
    // clear match is kDelayChangeMinMs or more off the delay the canceller is
    // told (plus kHeldLagSlackMs), the far frames are held back by the
    // difference (at most kMaxFarHoldFrames).
    static constexpr int kDelayWindowFrames = 300;
    static constexpr int kMaxMeasuredDelayFrames = 50;
    static constexpr int kDelayUpdateFrames = 100;
    static constexpr double kDelayMinCorrelation = 0.6;
    static constexpr int kDelayChangeMinMs = 50;
    static constexpr int kHeldLagSlackMs = 30;
    static constexpr int kMaxFarHoldFrames = 50;

    MCsAPMProcessor();
    ~MCsAPMProcessor();

    void setFormat(const MCsAudioFormat &format);
    void setConfig(const MCsAPMConfig &config);
    MCsAPMConfig config() const;
    MCsAudioFormat format() const { return m_format; }
    bool initialize();
    bool isInitialized() const { return m_initialized.load(); }
    bool isBypassed() const { return m_bypassed.load(); }
    MCsAudioFramePtr process(const MCsAudioFramePtr &near);
    void pushReverse(const MCsAudioFramePtr &reverse);
    void release();

    qint64 framesProcessed() const { return m_framesProcessed.load(); }
    qint64 reverseFramesReceived() const { return m_reverseReceived.load(); }
    qint64 silentReverseUsed() const { return m_silentUsed.load(); }
    qint64 timingProblems() const { return m_timingProblems.load(); }

    // How the far end and the microphone met in the canceller: the far-end
    // audio analysed ahead of the microphone audio processed (its first value
    // once both flow, and its range, whose width is the drift between the two
    // captures), the delay reported with every near frame and the canceller's
    // own estimate of the echo delay (-1 while it has none).
    struct Alignment
    {
        int toldDelayMs = 0;
        double farLeadStartMs = 0;
        double farLeadMinMs = 0;
        double farLeadMaxMs = 0;
        int estimatedDelayMs = -1;
        int estimatedDelayStdMs = -1;
        int measuredDelayMs = -1; // from the loudness match, -1 while there is none
        int farHoldMs = 0;        // far frames held back to make the told delay true
    };
    // Near thread.
    Alignment alignment();

private:
    void applyConfig();
    void recomputeFrameSize();
    MCsAudioFramePtr makeSilentReverse() const;
    MCsAudioFramePtr pair(const MCsAudioFramePtr &near, const MCsAudioFramePtr &far);
    bool escalate(const char *context);
    void noteLead();
    static float frameLoudness(const QByteArray &bytes);
    void noteLoudness(float nearLoudness);
    void measureDelay();

    mutable QMutex m_configMutex;
    MCsAPMConfig m_config;
    MCsAudioFormat m_format{48000, 1, 16, false};
    int m_frameSamples = 480;
    int m_frameBytes = 960;
    int m_toleranceMs = 80;
    std::atomic<bool> m_initialized{false};
    std::atomic<bool> m_bypassed{false};
    std::unique_ptr<webrtc::AudioProcessing> m_apm;

    QMutex m_nearMutex;
    QByteArray m_nearBuffer;

    QMutex m_reverseMutex;
    QByteArray m_reverseBuffer;
    MCsAudioFramePtr m_silentReverse;
    qint64 m_lastReversePtsMs = -1;
    std::shared_ptr<MCsAudioFrame> m_latestReverse; // atomic load/store only
    std::deque<MCsAudioFramePtr> m_reverseQueue;      // guarded by m_reverseMutex

    std::atomic<qint64> m_framesProcessed{0};
    std::atomic<qint64> m_reverseReceived{0};
    std::atomic<qint64> m_silentUsed{0};
    std::atomic<qint64> m_timingProblems{0};
    std::atomic<int> m_farErrors{0};
    std::atomic<int> m_nearErrors{0};

    // Near thread only: samples handed to the module on each side.
    qint64 m_farSamplesAnalysed = 0;
    qint64 m_nearSamplesProcessed = 0;
    bool m_leadSeen = false;
    bool m_streamsAligned = false; // a usable near/far pair was seen since initialize
    bool m_settleNoted = false;    // the start's misalignment was logged
    qint64 m_leadStart = 0;
    qint64 m_leadMin = 0;
    qint64 m_leadMax = 0;
    // Near thread only: loudness of the far frames analysed (ring indexed by
    // far frame count) and of the near frames with the far count at their time.
    struct NearLoudness
    {
        float loudness;
        qint64 farFrames;
    };
    std::vector<float> m_farLoudness;
    qint64 m_farFramesAnalysed = 0;
    std::deque<NearLoudness> m_nearLoudness;
    int m_framesSinceMeasure = 0;
    int m_measuredDelayMs = -1;
    int m_farHoldFrames = 0;
};
