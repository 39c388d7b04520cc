#pragma once

#include "recorder/capture/MCsAudioFrame.h"
#include "recorder/capture/MCsOutputNode.h"

#include <QByteArray>
#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <deque>
#include <functional>

// Sink of the capture graph: checks each mixed frame against the expected
// format, keeps a short history and hands the frame on — to the frame
// callback (callback mode, the recorder's) or into a bounded byte buffer.
// pushFrame() and the callbacks run on the graph's audio tick thread; setters
// and lifecycle calls come from the control thread before the graph starts.
class MCsAudioOutputNode : public MCsOutputNode
{
    Q_OBJECT
public:
    enum OutputMode { BufferMode = 0, CallbackMode = 1, DeviceMode = 2 };
    enum FormatPolicy { DropMismatched = 0, AcceptMismatched = 1, AdaptToFrame = 2 };
    enum OverflowPolicy { DropOldest = 0, Reject = 1, BlockWriter = 2 };

    static constexpr qint64 kDefaultCapacity = 10 * 1024 * 1024;
    static constexpr qint64 kDefaultHighWatermark = 8 * 1024 * 1024;
    static constexpr qint64 kDefaultLowWatermark = 2 * 1024 * 1024;
    static constexpr qint64 kHistoryLimit = 100;
    static constexpr int kBlockTimeoutMs = 200;

    using FrameCallback = std::function<void(MCsAudioFramePtr)>;
    using DataCallback = std::function<void(const QByteArray &samples, qint64 ptsNs)>;

    explicit MCsAudioOutputNode(const QString &id);
    ~MCsAudioOutputNode() override;

    void setExpectedFormat(const MCsAudioFormat &format);
    MCsAudioFormat expectedFormat() const;
    void setOutputMode(int mode);
    int outputMode() const { return m_outputMode; }
    void setFormatPolicy(int policy) { m_formatPolicy = policy; }
    void setOverflowPolicy(int policy) { m_overflowPolicy = policy; }
    void setBufferLimits(qint64 capacity, qint64 highWatermark, qint64 lowWatermark);
    // Called on the audio tick thread for every delivered frame: the receiver
    // must lock its own data.
    void setFrameCallback(FrameCallback callback);
    void setDataCallback(DataCallback callback);

    bool initialize(MCsGraphClock *clock) override;
    void start() override;
    void stop() override;
    void release() override;

    using MCsOutputNode::pushFrame;
    void pushFrame(const QString &port, MCsMediaFramePtr frame) override;
    void pushFrame(MCsMediaFramePtr frame) override;

    // Buffer mode: takes everything buffered so far (any thread).
    QByteArray takeBuffer();
    qint64 bufferedBytes() const;

    MCsAudioFormat currentFormat() const;
    MCsAudioFramePtr lastFrame() const;
    int historySize() const;
    qint64 framesReceived() const { return m_framesReceived.load(); }
    qint64 bytesReceived() const { return m_bytesReceived.load(); }
    qint64 framesDropped() const { return m_framesDropped.load(); }
    qint64 formatMismatches() const { return m_formatMismatches.load(); }
    qint64 firstPtsNs() const { return m_firstPts.load(); }
    qint64 lastPtsNs() const { return m_lastPts.load(); }

signals:
    void dataReady();
    void frameReceived(MCsAudioFramePtr frame);
    void formatChanged(MCsAudioFormat newFormat);
    void bufferOverflow();
    void bufferHighWatermark();
    void bufferLowWatermark();

private:
    bool makeRoomLocked(qint64 n);
    void appendToBuffer(const QByteArray &bytes);
    void deliver(const MCsAudioFramePtr &frame);

    int m_outputMode = CallbackMode;
    FrameCallback m_frameCallback;
    DataCallback m_dataCallback;

    mutable QMutex m_bufferMutex;
    QByteArray m_buffer;
    QWaitCondition m_spaceAvailable;
    QWaitCondition m_dataAvailable;
    qint64 m_capacity = kDefaultCapacity;
    qint64 m_highWatermark = kDefaultHighWatermark;
    qint64 m_lowWatermark = kDefaultLowWatermark;
    std::atomic<bool> m_highWatermarkReached{false};
    int m_overflowPolicy = DropOldest;

    mutable QMutex m_historyMutex;
    std::deque<MCsAudioFramePtr> m_history;
    MCsAudioFramePtr m_lastFrame;

    mutable QMutex m_formatMutex;
    MCsAudioFormat m_currentFormat;
    MCsAudioFormat m_expectedFormat;
    int m_formatPolicy = DropMismatched;

    std::atomic<qint64> m_framesReceived{0};
    std::atomic<qint64> m_bytesReceived{0};
    std::atomic<qint64> m_framesDropped{0};
    std::atomic<qint64> m_formatMismatches{0};
    std::atomic<qint64> m_firstPts{-1};
    std::atomic<qint64> m_lastPts{-1};
    std::atomic<int> m_active{0};
};

using MCsAudioOutputNodePtr = std::shared_ptr<MCsAudioOutputNode>;
