#pragma once

#include "recorder/capture/graph/MCsAudioFrame.h"
#include "recorder/capture/graph/MCsOutputNode.h"

#include <QByteArray>
#include <QIODevice>
#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <deque>
#include <functional>

// Writes device-mode chunks to a QIODevice. Lives on its own thread (the
// owner moves it there and keeps it and the thread alive while the node
// may write); chunks reach it only through queued writeDataSlot calls and
// it alone touches the device. The counters and lastError may be read
// from any thread.
class MCsAudioOutputNodeIODeviceWriter : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWriteTimeoutMs = 500;
    static constexpr int kZeroWriteRetryMs = 2;

    explicit MCsAudioOutputNodeIODeviceWriter(QIODevice *device, QObject *parent = nullptr);

    QString lastError() const;
    qint64 errorCount() const { return m_errors.load(); }
    qint64 partialWrites() const { return m_partialWrites.load(); }
    qint64 bytesWritten() const { return m_bytesWritten.load(); }

public slots:
    // Writes all of data, opening the device write-only when it is closed;
    // the bytes written, or -1 when none could be.
    qint64 writeDataSlot(QByteArray data);

private:
    void fail(const QString &error);

    QIODevice *m_device;
    mutable QMutex m_errorMutex;
    QString m_lastError;
    std::atomic<qint64> m_errors{0};
    std::atomic<qint64> m_partialWrites{0};
    std::atomic<qint64> m_bytesWritten{0};
};

// Sink of the capture graph: checks each mixed frame against the expected
// format, keeps a short history and hands the frame on — to the frame
// callback (callback mode, the recorder's), into a bounded byte buffer, or to
// a QIODevice through a writer on its own thread (device mode).
// pushFrame() and the callbacks run on the graph's audio tick thread; setters
// and lifecycle calls come from the control thread before the graph starts.
class MCsAudioOutputNode : public MCsOutputNode
{
    Q_OBJECT
public:
    // Device-mode writer (moc cannot declare a QObject class nested here).
    using IODeviceWriter = MCsAudioOutputNodeIODeviceWriter;

    enum OutputMode { BufferMode = 0, CallbackMode = 1, DeviceMode = 2 };
    enum FormatPolicy { DropMismatched = 0, AcceptMismatched = 1, AdaptToFrame = 2 };
    enum OverflowPolicy { DropOldest = 0, Reject = 1, BlockWriter = 2 };

    static constexpr qint64 kDefaultCapacity = 10 * 1024 * 1024;
    static constexpr qint64 kDefaultHighWatermark = 8 * 1024 * 1024;
    static constexpr qint64 kDefaultLowWatermark = 2 * 1024 * 1024;
    static constexpr qint64 kHistoryLimit = 100;
    static constexpr int kBlockTimeoutMs = 200;
    static constexpr qint64 kDeviceChunkBytes = 64 * 1024;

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
    // How long a blocked writer waits for room (kBlockTimeoutMs unless set).
    void setBlockTimeoutMs(int ms) { m_blockTimeoutMs = ms; }
    // Called on the audio tick thread for every delivered frame: the receiver
    // must lock its own data.
    void setFrameCallback(FrameCallback callback);
    void setDataCallback(DataCallback callback);
    // Device mode: the target device (not owned) and the writer that writes
    // to it on its own thread. Without either, device mode buffers instead.
    void setDevice(QIODevice *device) { m_device = device; }
    void setWriter(std::shared_ptr<IODeviceWriter> writer);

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
    qint64 deviceCallFailures() const { return m_deviceCallFailures.load(); }
    // Writers waiting for room under the block policy right now.
    int blockedWriters() const { return m_blockedWriters.load(); }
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
    void deliverToDevice(const QByteArray &bytes);

    int m_outputMode = CallbackMode;
    FrameCallback m_frameCallback;
    DataCallback m_dataCallback;
    QIODevice *m_device = nullptr;
    std::shared_ptr<IODeviceWriter> m_writer;

    mutable QMutex m_bufferMutex;
    QByteArray m_buffer;
    QWaitCondition m_spaceAvailable;
    QWaitCondition m_dataAvailable;
    qint64 m_capacity = kDefaultCapacity;
    qint64 m_highWatermark = kDefaultHighWatermark;
    qint64 m_lowWatermark = kDefaultLowWatermark;
    std::atomic<bool> m_highWatermarkReached{false};
    int m_overflowPolicy = DropOldest;
    int m_blockTimeoutMs = kBlockTimeoutMs;
    std::atomic<int> m_blockedWriters{0};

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
    std::atomic<qint64> m_deviceCallFailures{0};
    std::atomic<qint64> m_firstPts{-1};
    std::atomic<qint64> m_lastPts{-1};
    std::atomic<int> m_active{0};
};

using MCsAudioOutputNodePtr = std::shared_ptr<MCsAudioOutputNode>;
