#pragma once

#include "recorder/app/RecorderVocabulary.h"
#include "recorder/capture/graph/MCsAudioFrame.h"
#include "recorder/capture/graph/MCsProcessNode.h"

#include <QMap>
#include <QMutex>

#include <atomic>
#include <deque>
#include <vector>

// One input of the mixer as the graph builder declares it.
struct MCsMixerInputConfig
{
    QString inputId;
    float weight = 1.0f;
    bool required = true;
    bool enabled = true;
};

// Joins microphone and PC-sound streams into one PCM stream: queues frames per
// input from the sources' threads (pushFrame, any thread) and, on each tick of
// the graph's audio thread, mixes whole frames on a fixed pts grid with the
// equal-power microphone share, emitting them on "default". A frame waits for a
// late input up to the late-input wait before that input is padded with
// silence; with a start wait, frames are handed on only once some input has
// delivered its first block (or the wait is over). When the tick thread was
// held up, the grid catches up through what the inputs queued meanwhile and
// skips only the time none of them can fill. Lifecycle and configuration
// calls come from the control thread, before the graph starts, except setMicRatio (any thread, also while running:
// each mix step reads the share once).
class MCsAudioMixerNode : public MCsProcessNode
{
    Q_OBJECT
public:
    enum OverflowPolicy { DropOldest = 0, DropNewest = 1, Block = 2 };
    enum ClipMode { HardClip = 0, SoftClip = 1, Normalize = 2 };

    static constexpr int kDefaultFrameMs = 20;
    // Frames each input may queue while the tick thread is held up. Sources
    // hand over 10–20 ms blocks, so this holds 15 s or more of audio: a loaded
    // machine can hold the tick thread up for seconds while the sources go on
    // delivering, and what they delivered must still be mixed afterwards.
    static constexpr qint64 kDefaultQueueLimit = 1500;
    static constexpr int kMaxFramesPerTick = 10;
    // How long a frame whose interval has elapsed waits for an input that has
    // delivered before but whose samples for that interval have not arrived
    // yet. Sound servers hand captured audio over in bursts, and a loaded
    // machine delays the hand-over; padding a late input with silence at once
    // would cut a gap into the recording and push its samples one frame later.
    static constexpr int kDefaultLateInputWaitMs = 300;

    struct InputStats
    {
        qint64 received = 0;
        qint64 consumed = 0;
        qint64 dropped = 0;
        qint64 filled = 0;
        int queued = 0;
    };

    MCsAudioMixerNode(const QString &id, float micRatio);
    ~MCsAudioMixerNode() override;

    void addInput(const MCsMixerInputConfig &config);
    void setInputEnabled(const QString &inputId, bool enabled);

    // Set by the builder before initialize(). The mixer reads and writes
    // unsigned 8-bit, signed 16/32-bit and 32-bit float PCM; initialize()
    // refuses any other output sample format.
    void setOutputFormat(const MCsAudioFormat &format);
    MCsAudioFormat outputFormat() const;
    void setFrameLengthMs(int ms) { m_frameMs = ms; }
    int frameLengthMs() const { return m_frameMs; }

    void setOverflowPolicy(int policy) { m_overflowPolicy = policy; }
    void setClipMode(int mode) { m_clipMode = mode; }
    void setAutomaticGain(bool on) { m_autoGain = on; }
    void setQueueLimit(qint64 limit) { m_queueLimit = limit; }
    // 0 pads a late input at once, when the frame's interval has elapsed.
    void setLateInputWaitMs(int ms) { m_lateInputWaitMs = qMax(0, ms); }
    int lateInputWaitMs() const { return m_lateInputWaitMs; }
    // How long after its start the mixer keeps its frames to itself while no
    // input has delivered its first block yet. Such frames would hold only
    // filler silence, and a recording started together with the capture
    // would begin with them. The grid runs on in time while it waits, so the
    // first frame handed on holds the first samples delivered; an input that
    // delivers later is padded until it does (what the others delivered is
    // never held back for it), and after the wait a mixer that got nothing
    // at all pads every input as usual. 0 (the default) hands on every frame
    // from the start.
    void setStartWaitMs(int ms) { m_startWaitMs = qMax(0, ms); }
    int startWaitMs() const { return m_startWaitMs; }

    // The microphone share, kept within the settings' bounds. Any thread; a
    // running mixer applies a new share from its next mix step on, so the
    // user's choice reaches the recording without rebuilding the graph.
    void setMicRatio(float micRatio);
    float micRatio() const { return m_micRatio.load(); }
    // Equal-power gains for the microphone and PC-sound groups at micRatio.
    static void shareGains(float micRatio, float &micGain, float &loopbackGain);

    bool initialize(MCsGraphClock *clock) override;
    void start() override;
    void stop() override;
    void release() override;
    void tick(qint64 nowNs) override;

    using MCsProcessNode::pushFrame;
    void pushFrame(const QString &inputId, MCsMediaFramePtr frame) override;
    void pushFrame(MCsMediaFramePtr frame) override;

    qint64 producedFrames() const { return m_producedFrames; }
    // Frames mixed at the start while an input had not delivered yet, and
    // not handed on. Tick thread (or once the mixer is stopped).
    qint64 startHeldFrames() const { return m_startHeldFrames; }
    qint64 nextPtsNs() const { return m_nextPts; }
    qint64 droppedFrames() const { return m_droppedFrames.load(); }
    qint64 filledFrames() const { return m_filledFrames.load(); }
    qint64 normalizedFrames() const { return m_normalizedFrames.load(); }
    InputStats inputStats(const QString &inputId) const;
    QString lastError() const { return m_lastError; }

signals:
    void frameReady(MCsMediaFramePtr frame);
    void inputQueueOverflow(const QString &inputId, int droppedCount);
    void backpressureRaised(const QString &inputId);

private:
    enum Group { MicGroup = 0, LoopbackGroup = 1, UnknownGroup = 2 };

    struct Input
    {
        QString inputId;
        float weight = 1.0f;
        bool required = true;
        bool enabled = true;
        std::deque<MCsAudioFramePtr> queue;
        std::vector<float> accumulator; // decoded values in the output channel layout
        qint64 received = 0, consumed = 0, dropped = 0, filled = 0;
        qint64 queuedValues = 0; // values the queued frames decode to
        bool live = false;       // has queued readable audio since start: worth waiting for
        Group group = UnknownGroup; // from the id, once (not at every mix step)
    };

    struct Member
    {
        Input *input;
        Group group;
        bool hasData;
    };

    static Group groupOf(const QString &inputId);
    static const char *groupName(Group g);
    MCsAudioFramePtr mixOneLocked(qint64 pts, qint64 dur, qint64 fs);
    bool takeInputLocked(Input &in, size_t values);
    bool lateInputLocked(size_t values) const;
    qint64 queuedFramesLocked(size_t values) const;
    bool resyncLocked(qint64 now, qint64 dur, size_t values);
    bool startWaitOverLocked();
    qint64 decodedValues(const MCsAudioFrame &frame) const;
    bool appendDecodedLocked(Input &in, const MCsAudioFrame &frame);
    MCsAudioFramePtr silenceFrame(qint64 pts, qint64 dur, qint64 fs) const;
    void encodeInto(MCsAudioFrame &frame, const std::vector<float> &mix) const;

    mutable QMutex m_mixMutex;
    QMap<QString, Input> m_inputs;
    MCsAudioFormat m_outputFormat;
    int m_frameMs = kDefaultFrameMs;
    qint64 m_nextPts = 0;
    bool m_ptsInitialized = false;
    bool m_caughtUp = false;          // tick thread: the grid reached the clock once since start
    qint64 m_lastTickNs = -1;         // tick thread: the clock at the previous tick (-1: none yet)
    qint64 m_resumedNs = -1;          // tick thread: the clock when ticks came again after a hold-up
    bool m_startCatchUpNoted = false; // tick thread: the start's catch-up was logged
    qint64 m_producedFrames = 0;
    qint64 m_queueLimit = kDefaultQueueLimit;
    int m_lateInputWaitMs = kDefaultLateInputWaitMs;
    int m_startWaitMs = 0;
    bool m_startWaiting = false;      // tick thread: frames are kept until some input delivered
    qint64 m_startPts = 0;            // tick thread: the grid's first pts since start
    qint64 m_startHeldFrames = 0;     // tick thread
    std::atomic<float> m_micRatio;
    int m_overflowPolicy = DropOldest;
    int m_clipMode = HardClip;
    bool m_autoGain = false;
    float m_gain = 1.0f;
    int m_clipStreak = 0;
    std::atomic<qint64> m_normalizedFrames{0};
    std::atomic<qint64> m_droppedFrames{0};
    std::atomic<qint64> m_filledFrames{0};
    std::atomic<int> m_warningCount{0};
    QString m_lastError;
    std::vector<float> m_mix;     // reused between frames (tick thread, under the mix mutex)
    std::vector<Member> m_members;
};

using MCsAudioMixerNodePtr = std::shared_ptr<MCsAudioMixerNode>;
