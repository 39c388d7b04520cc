#pragma once

#include "recorder/capture/unwired/MCsPcmMixer.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMetaObject>
#include <QMutex>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class QAudioSource;
class MCsWasapiLoopbackCapture;

// Read-only device delivering one PCM stream mixed from a microphone and a
// PC-sound capture, paced in real time: a late or missing input contributes
// silence so the stream keeps its real-time length. Owner thread: construction,
// startCapture, stopCapture, reads. The inputs' append functions and
// mixFrames may be called from any thread; readyRead arrives on the owner's
// event loop.
class MCsMixedCaptureDevice : public QIODevice
{
    Q_OBJECT
public:
    static constexpr int kDefaultChunkMs = 20;

    // Either input may be null. An invalid outputFormat means the loopback's
    // negotiated format (nothing is mixed while a running loopback capture
    // has not negotiated yet), failing that the microphone's.
    MCsMixedCaptureDevice(QAudioSource *microphone, MCsWasapiLoopbackCapture *loopback,
                          const QAudioFormat &outputFormat = QAudioFormat(), int chunkMs = kDefaultChunkMs,
                          QObject *parent = nullptr);
    ~MCsMixedCaptureDevice() override;

    // Opens the device, starts both inputs (the loopback on this render
    // endpoint) and the pacing thread. False when already capturing.
    bool startCapture(const QString &loopbackDeviceId);
    // Mixes what is due, stops the pacing thread and both inputs, closes the device.
    void stopCapture();
    void disconnectMicSource();
    bool isCapturing() const { return m_capturing.load(); }

    // Captured bytes in the input's own format (the inputs' delivery paths).
    void appendMicrophoneData(const QByteArray &bytes);
    void appendLoopbackData(const char *data, qint64 size);

    // One mixing step of frames output frames; false when nothing can be mixed.
    bool mixFrames(qint64 frames);
    // The format of the delivered stream; invalid while none is known.
    QAudioFormat effectiveOutputFormat() const;
    qint64 producedFrames() const;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    static bool usable(const QAudioFormat &format);
    bool mixFramesLocked(qint64 frames);
    // Mixes every frame due by the elapsed time; returns the frames produced.
    qint64 mixDueLocked();
    static bool prepareBlock(const QByteArray &taken, const QAudioFormat &inFormat, const QAudioFormat &outFormat,
                             qint64 neededBytes, QByteArray &leftover, QByteArray &block);
    void stopPump(bool flush);
    void pumpLoop();
    void postReadyRead();

    QAudioSource *m_microphone = nullptr;
    QPointer<QIODevice> m_micDevice;
    QMetaObject::Connection m_micConnection;
    MCsWasapiLoopbackCapture *m_loopback = nullptr;

    mutable QMutex m_mutex; // the byte buffers and counters below
    QByteArray m_micPending, m_loopbackPending;
    QByteArray m_micLeftover, m_loopbackLeftover;
    QByteArray m_output;
    qint64 m_micFramesTaken = 0;
    qint64 m_loopbackFramesTaken = 0;
    qint64 m_producedFrames = 0;
    QElapsedTimer m_elapsed;

    const int m_chunkMs;
    const QAudioFormat m_outputFormat;
    MCsPcmMixOptions m_options;
    std::atomic<bool> m_capturing{false};
    std::atomic<bool> m_pumpRunning{false};
    std::thread m_pump;
    std::mutex m_pumpWaitMutex;
    std::condition_variable m_pumpWake;
};
