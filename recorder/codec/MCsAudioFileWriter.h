#pragma once
#include <QAudioFormat>
#include <QCryptographicHash>
#include <QString>

struct AVFormatContext;
struct AVStream;
struct AVCodecContext;
struct SwrContext;
struct AVAudioFifo;
struct AVFrame;
struct AVCodec;

// How a file is encoded: the FFmpeg format (tried as encoder and as muxer
// name) and the stream it is given.
struct MCsAudioEncodeSettings
{
    QString formatName;
    int bitrateKbps = 64;
    int sampleRate = 16000;
    int channels = 1;
    bool variableBitrate = false;
};

// Writes one audio file through FFmpeg: converts incoming PCM to the
// encoder's rate, channels and sample format, encodes it in the encoder's
// frame size and muxes it. Used on one thread at a time (the owner guards it).
// Where the file goes and when a new one starts is the caller's business.
class MCsAudioFileWriter
{
public:
    MCsAudioFileWriter() = default;
    ~MCsAudioFileWriter();
    MCsAudioFileWriter(const MCsAudioFileWriter &) = delete;
    MCsAudioFileWriter &operator=(const MCsAudioFileWriter &) = delete;

    // Whether the encoder of settings opens with its values, exactly as
    // prepare() opens it (no file); error: FFmpeg's reason when it does not.
    static bool canEncode(const MCsAudioEncodeSettings &settings, QString *error = nullptr);
    // The sample format (an AVSampleFormat) the writer gives codec: its first
    // listed one of at least 16 bits, so a lossless encoder that also takes
    // 8-bit samples (WavPack, TTA) keeps a 16-bit recording whole; an encoder
    // that takes only 8 bits gets them.
    static int encoderSampleFormat(const AVCodec *codec);
    // Opens the encoder and the converter for PCM of `input`; no file yet.
    bool prepare(const MCsAudioEncodeSettings &settings, const QAudioFormat &input);
    // Creates `path` and writes its header; after prepare(). A file whose
    // header could not be written is removed again.
    bool openFile(const QString &path);
    // Encodes PCM of the prepared input format and pushes what was written to
    // the kernel, so finished data survive a crash.
    bool write(const QByteArray &pcm);
    // Encodes what is still buffered (the last frame zero-padded where the
    // encoder needs whole frames) and writes the trailer; the counters keep
    // their values until discard() or the next prepare(). After a failed
    // write (a full disk) it writes nothing more: the file is cut to what
    // reached the disk whole and its header made to say so, and the counters
    // then count that.
    void finish();
    // Frees everything without writing more.
    void discard();

    bool isOpen() const { return m_headerWritten; }
    QString path() const { return m_path; }
    qint64 bytesWritten() const { return m_bytesWritten; }
    double secondsWritten() const { return m_secondsWritten; }
    QString lastError() const { return m_lastError; }
    // The encoder's priming (its delay before the first input sample comes
    // out) as far as it adds to the file's length, and the encoder's sample
    // rate, once prepared; 0 before.
    int primingSamples() const;
    int encoderSampleRate() const;

private:
    // The opened encoder of settings; null with error set when it cannot open.
    static AVCodecContext *openEncoder(const MCsAudioEncodeSettings &settings, QString *error);
    bool encodeAvailableFrames();
    bool encodeFrame(AVFrame *frame);
    // The resampler's and the FIFO's rest and the encoder's last packets.
    void encodeRemainder();
    // After a successful flush: everything so far is on disk.
    void markIntact();
    // Closes a file whose writing failed and mends it.
    void closeDamagedFile();

    QAudioFormat m_input;
    QByteArray m_muxerName;
    AVFormatContext *m_fmt = nullptr;
    AVStream *m_stream = nullptr;
    AVCodecContext *m_enc = nullptr;
    SwrContext *m_swr = nullptr;
    AVAudioFifo *m_fifo = nullptr;
    bool m_headerWritten = false;
    qint64 m_samplesSent = 0;
    QString m_path;
    qint64 m_bytesWritten = 0;
    double m_secondsWritten = 0.0;
    QString m_lastError;

    // What reached the disk whole at the last flush, kept for a failure.
    bool m_writeFailed = false;
    qint64 m_muxedEnd = 0; // end of the last packet handed to the muxer, in samples
    qint64 m_intactBytes = 0;
    qint64 m_intactSamples = 0;
    qint64 m_intactPacketBytes = 0;
    double m_intactSeconds = 0.0;
    // FLAC sums its samples for its header; the writer does too, up to the
    // last flush, so that a cut file's header can carry the sum.
    bool m_sumSamples = false;
    QByteArray m_unflushedSamples;
    qint64 m_intactSummedBytes = 0;
    QCryptographicHash m_intactMd5{QCryptographicHash::Md5};
};
