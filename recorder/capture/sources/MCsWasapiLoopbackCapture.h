#pragma once

#include <QAudioFormat>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

// Records what one render endpoint plays (the platform loopback stream) and
// hands the raw bytes, in the negotiated format, to one callback on its sender
// thread. Owner thread: constructor, setters, startCapture, stopCapture,
// destructor. actualFormat, lastError and the counters (live while capturing)
// may be read from any thread; captureFailed is emitted on the capture thread.
class MCsWasapiLoopbackCapture : public QThread
{
    Q_OBJECT
public:
    using DataCallback = std::function<void(const char *data, qint64 size)>;
    // Called on the capture thread once the format is negotiated, before any
    // data is delivered.
    using FormatCallback = std::function<void(const QAudioFormat &actual)>;

    static constexpr int kWaitPeriodMs = 500;
    // The ring holds 2 s: the sender thread (and the graph behind it) can be
    // held up that long on a loaded machine without a captured block being lost.
    static constexpr quint64 kRingMs = 2000;  // ring holds 2 s ...
    static constexpr quint64 kRingMinFrames = 4; // ... and never less than 4 frames
    static constexpr quint64 kChunkDivisor = 50; // sender moves 20 ms per wake-up
    static constexpr int kFallbackChunk = 4096;
    static constexpr int kDropWarningLimit = 10;
    // A stream that has delivered nothing this long after its start is
    // reported in the log (and again when its first block finally comes). An
    // idle PulseAudio null sink takes up to about 2 s for its first block;
    // PipeWire delivers within some 50 ms even on a loaded machine.
    static constexpr int kNoDataWarningMs = 4000;

    explicit MCsWasapiLoopbackCapture(const QAudioFormat &requested, QObject *parent = nullptr);
    ~MCsWasapiLoopbackCapture() override;

    // Set before startCapture; the sender thread reads them without a lock.
    void setDataCallback(DataCallback cb);
    void setFormatCallback(FormatCallback cb);

    void startCapture(const QString &targetDeviceId);
    void stopCapture();

    // True from startCapture until stopCapture or until the capture ends on its own.
    bool isCapturing() const { return m_running.load(); }
    QAudioFormat requestedFormat() const { return m_requested; }
    QAudioFormat actualFormat() const;
    // Why the last capture ended on its own; empty while it runs or after a stop.
    QString lastError() const;
    quint64 totalSentBytes() const { return m_sentBytes.load(); }
    quint64 droppedBytes() const { return m_droppedBytes.load(); }
    quint64 droppedBlocks() const { return m_droppedBlocks.load(); }

signals:
    // The capture ended without stopCapture (endpoint removed, server gone,
    // stream could not be opened). Emitted on the capture thread.
    void captureFailed(const QString &reason);

protected:
    void run() override;

private:
    void failAndEnd(const QString &reason);
    void wakeLoop();

    std::atomic<bool> m_running{false};
    DataCallback m_dataCallback;
    FormatCallback m_formatCallback;
    const QAudioFormat m_requested;
    QString m_targetDeviceId; // owner thread; copied by run() at its start

    mutable QMutex m_stateMutex; // guards m_actualFormat, m_lastError, m_runTarget
    QAudioFormat m_actualFormat;
    QString m_lastError;
    QString m_runTarget;

    std::atomic<quint64> m_sentBytes{0};
    std::atomic<quint64> m_droppedBytes{0};
    std::atomic<quint64> m_droppedBlocks{0};

    std::mutex m_loopMutex;
    std::condition_variable m_loopEvent;
    bool m_loopSignalled = false;
};
