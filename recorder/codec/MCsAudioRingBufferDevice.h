#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QMutex>
#include <QWaitCondition>

#include <atomic>

// Bounded PCM queue between the player's decoder worker (writes through
// writePcm, blocking while full) and the sound output (pulls through readData
// or readAvailable).
// Every member is safe from any thread; the owner (GUI thread) opens, stops and
// configures it. drained and waveformDataReady are emitted on the reading thread;
// readyRead on the writing thread once a reader that found the ring empty can go on.
class MCsAudioRingBufferDevice : public QIODevice
{
    Q_OBJECT
public:
    static constexpr qint64 kDefaultCapacity = 2 * 1024 * 1024;
    static constexpr qint64 kPlayerCapacity = 6 * 1024 * 1024;
    static constexpr qint64 kMaxReadBytes = 65536;
    static constexpr int kWriterWaitMs = 10;
    static constexpr int kReaderWaitMs = 5;
    static constexpr int kMinTapThreshold = 1024;

    explicit MCsAudioRingBufferDevice(QObject *parent = nullptr);
    ~MCsAudioRingBufferDevice() override;

    bool isSequential() const override { return true; }
    bool open(OpenMode mode) override;
    void close() override;
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

    void stop();
    void clear();
    void setEof(bool eof);
    void setCapacity();
    void setWaveformChunkBytes(int bytes);
    void setWaveformTapEnabled(bool enabled);
    void writePcm(const char *data, qint64 len);
    // What readData gives, but never waits: for a reader that runs on the sound
    // server's event thread, which must not block (0 when the ring is empty).
    // The end of the stream is reported (drained) as by readData.
    qint64 readAvailable(char *data, qint64 maxSize);

    qint64 capacity() const;
    qint64 totalRead() const { return m_totalRead.load(); }
    int waveformTapThreshold() const;
    bool isRunning() const;

signals:
    void bufferUnderrun();
    void drained();
    void waveformDataReady(const QByteArray &pcmData);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 readPcm(char *data, qint64 maxSize, bool mayWait);
    void resetPositionsLocked();
    bool takeStarvedLocked();

    mutable QMutex m_mutex;
    QWaitCondition m_dataAvailable;
    QWaitCondition m_spaceAvailable;
    QByteArray m_buffer;
    qint64 m_capacity = kDefaultCapacity;
    qint64 m_readPos = 0;
    qint64 m_writePos = 0;
    qint64 m_size = 0;
    bool m_eof = false;
    bool m_running = false;
    std::atomic<qint64> m_totalRead{0};
    bool m_drainedEmitted = false;
    // A read came back empty: the sound output then stops pulling until
    // readyRead, so the next write or the end of the stream must emit it.
    bool m_readerStarved = false;
    bool m_tapEnabled = false;
    int m_tapChunkBytes = 4096;
    int m_tapThreshold = kMinTapThreshold;
    qint64 m_tapCount = 0;
};
