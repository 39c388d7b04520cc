#pragma once

#include <QAudioFormat>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVPacket;
struct AVFrame;
struct SwrContext;
class MCsAudioRingBufferDevice;
class IMCsAudioFallbackDecoder;

// Decodes one audio file at a time through FFmpeg into the player's ring, in
// the player's output format and at its speed. Lives on the player's worker
// thread; stop, pause, seekTo, setPlaybackSpeed, setDevice and setOutputFormat
// may be called directly from the GUI thread.
class MCsFfmpegAudioDecoderWorker : public QObject
{
    Q_OBJECT
public:
    struct TrackInfo
    {
        QString filePath;
        qint64 durationMs = 0;
        QString subtitlePath;
    };

    static constexpr int kConvertFrames = 4096;
    static constexpr qint64 kPositionStepMs = 50;
    static constexpr int kPausePollMs = 10;
    static constexpr int kPreviousRunWaitSlices = 200;
    // Largest gain sum a down-mix matrix row may have (FFmpeg's rematrix_maxval).
    // FFmpeg leaves a mix into float samples unscaled, so a loud 5.1 file would
    // sum past full scale and clip at the output; 1.0 scales the matrix the way
    // `ffmpeg -ac 2` does for integer output. Mono and stereo rows stay below
    // it, so those files keep their level.
    static constexpr double kDownmixMaxGain = 1.0;

    explicit MCsFfmpegAudioDecoderWorker(MCsAudioRingBufferDevice *ring);
    ~MCsFfmpegAudioDecoderWorker() override;

    void setOutputFormat(const QAudioFormat &format);
    void setDevice(MCsAudioRingBufferDevice *ring);
    // Idle: no run active and none queued. The player calls noteQueuedStart
    // right before it queues startPlayFile, so a start still in the queue is
    // not mistaken for idleness (and a stop cancels it).
    bool isIdle() const { return m_idle.load() && m_queuedStarts.load() == 0; }
    void noteQueuedStart() { ++m_queuedStarts; }

    // The process-wide fallback decoders, in the order they are asked.
    static const std::vector<std::unique_ptr<IMCsAudioFallbackDecoder>> &fallbackDecoders();

signals:
    void opened(const MCsFfmpegAudioDecoderWorker::TrackInfo &info);
    void playbackStateChanged(bool playing, bool paused);
    void positionChanged(qint64 positionMs);
    void decodingFinished(const QString &filePath);
    void errorOccurred(const QString &filePath, const QString &reason);
    void stopped();

public slots:
    void startPlayFile(const QString &filePath, qint64 startPosMs = 0);
    void stop();
    void pause(bool paused);
    void seekTo(qint64 positionMs);
    void setPlaybackSpeed(double speed);

private:
    bool openFileInternal(const QString &path, QString &reason);
    bool openCodec(QString &reason);
    bool doSeekInternal(qint64 ms, QString &reason);
    bool decodeLoop(QString &reason);
    bool convertAndWrite(AVFrame *frame, MCsAudioRingBufferDevice *ring, std::vector<uint8_t> &buffer,
                         bool reportPosition);
    bool runFallback(MCsAudioRingBufferDevice *ring, QString &reason);
    MCsAudioRingBufferDevice *ring();
    void closeFile();
    static int interruptCallback(void *opaque);

    MCsAudioRingBufferDevice *m_ring = nullptr;
    QMutex m_mutex;
    QAudioFormat m_outputFormat;
    AVSampleFormat m_outSampleFormat = AV_SAMPLE_FMT_FLT;
    int m_outRate = 48000;
    int m_outChannels = 2;
    AVChannelLayout m_outLayout{};
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_idle{true};
    std::atomic<int> m_queuedStarts{0};
    std::atomic<int> m_cancelledStarts{0};
    std::atomic<qint64> m_pendingSeekMs{-1};
    QString m_filePath;
    AVFormatContext *m_format = nullptr;
    AVCodecContext *m_codec = nullptr;
    AVStream *m_stream = nullptr;
    int m_streamIndex = -1;
    SwrContext *m_swr = nullptr;
    AVPacket *m_packet = nullptr;
    AVFrame *m_frame = nullptr;
    qint64 m_lastPositionMs = -1;
    std::atomic<double> m_speed{1.0};
};

Q_DECLARE_METATYPE(MCsFfmpegAudioDecoderWorker::TrackInfo)
