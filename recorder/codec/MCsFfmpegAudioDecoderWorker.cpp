/*
 * Decodes one audio file at a time to PCM in the set output format and feeds it to a ring.
 * startPlayFile runs a whole playback on the calling thread: it opens demuxer, decoder and
 * resampler, seeks if asked, then stays in decodeLoop until the end, an error or a stop. Other
 * threads steer it through atomics that the loop polls, and a mutex guards the ring pointer. The
 * ring sets the pace, since writing blocks while it is full. A file without audio packets goes to
 * a fallback decoder. setOutputFormat belongs before a start, because resampler and conversion
 * buffer are built from it.
 */
#include "recorder/codec/MCsFfmpegAudioDecoderWorker.h"

#include "recorder/app/MCsAppPaths.h"
#include "recorder/codec/FfmpegErrorString.h"
#include "recorder/codec/MCsAudioRingBufferDevice.h"
#include "recorder/codec/MCsWavPcmFallbackDecoder.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <cstdlib>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {
// A function-local static, so the list exists from its first use, whatever the order in which
// other statics are built.
std::vector<std::unique_ptr<IMCsAudioFallbackDecoder>> &registry()
{
    static std::vector<std::unique_ptr<IMCsAudioFallbackDecoder>> decoders;
    return decoders;
}
} // namespace

const std::vector<std::unique_ptr<IMCsAudioFallbackDecoder>> &MCsFfmpegAudioDecoderWorker::fallbackDecoders()
{
    // The initialiser of a local static runs once even when several threads arrive together, so
    // the decoder is registered a single time.
    static const bool registered = [] {
        registry().push_back(std::make_unique<MCsWavPcmFallbackDecoder>());
        return true;
    }();
    Q_UNUSED(registered);
    return registry();
}

MCsFfmpegAudioDecoderWorker::MCsFfmpegAudioDecoderWorker(MCsAudioRingBufferDevice *ring)
    : m_ring(ring)
{
    fallbackDecoders();
    // This level is global to FFmpeg in the process, not limited to this worker.
    av_log_set_level(AV_LOG_ERROR);
    av_channel_layout_default(&m_outLayout, m_outChannels);
    m_packet = av_packet_alloc();
    m_frame = av_frame_alloc();
    // Lets TrackInfo travel through queued connections, which copy their arguments by registered
    // type.
    qRegisterMetaType<MCsFfmpegAudioDecoderWorker::TrackInfo>("MCsFfmpegAudioDecoderWorker::TrackInfo");
}

MCsFfmpegAudioDecoderWorker::~MCsFfmpegAudioDecoderWorker()
{
    stop();
    closeFile();
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    av_channel_layout_uninit(&m_outLayout);
}

void MCsFfmpegAudioDecoderWorker::setOutputFormat(const QAudioFormat &format)
{
    m_outputFormat = format;
    switch (format.sampleFormat()) {
    case QAudioFormat::Int16: m_outSampleFormat = AV_SAMPLE_FMT_S16; break;
    case QAudioFormat::Int32: m_outSampleFormat = AV_SAMPLE_FMT_S32; break;
    default: m_outSampleFormat = AV_SAMPLE_FMT_FLT; break;
    }
    // A format without a usable rate or channel count falls back to 48000 Hz and stereo, so the
    // resampler does not get a zero.
    m_outRate = format.sampleRate() > 0 ? format.sampleRate() : 48000;
    m_outChannels = format.channelCount() > 0 ? format.channelCount() : 2;
    // The old layout is released before it is replaced, as a layout may own memory.
    av_channel_layout_uninit(&m_outLayout);
    av_channel_layout_default(&m_outLayout, m_outChannels);
}

void MCsFfmpegAudioDecoderWorker::setDevice(MCsAudioRingBufferDevice *ring)
{
    QMutexLocker lock(&m_mutex);
    qDebug() << "[DecoderWorker] setDevice called, old:" << m_ring << "new:" << ring;
    m_ring = ring;
}

MCsAudioRingBufferDevice *MCsFfmpegAudioDecoderWorker::ring()
{
    QMutexLocker lock(&m_mutex);
    return m_ring;
}

void MCsFfmpegAudioDecoderWorker::stop()
{
    qDebug() << "[DecoderWorker] stop() called, m_abort was:" << m_abort.load() << "m_idle:" << m_idle.load();
    // The flag is raised before the ring is stopped: a writer blocked on the full ring then
    // returns into a loop that already sees the abort.
    m_abort = true;
    m_paused = false;
    m_pendingSeekMs = -1;
    // Starts queued before this stop are dropped when they come up.
    m_cancelledStarts = m_queuedStarts.load();
    {
        QMutexLocker lock(&m_mutex);
        if (m_ring)
            m_ring->stop();
    }
    emit playbackStateChanged(false, false);
    qDebug() << "[DecoderWorker] stop() finished";
}

void MCsFfmpegAudioDecoderWorker::pause(bool paused)
{
    m_paused = paused;
    emit playbackStateChanged(!paused, paused);
}

// Only stores the target; decodeLoop carries it out between two packets, on the thread that owns
// the demuxer. A later request replaces one not yet taken.
void MCsFfmpegAudioDecoderWorker::seekTo(qint64 positionMs) { m_pendingSeekMs = positionMs; }

// openCodec reads the speed when it sets up the resampler, so a change does not touch a resampler
// that is already running.
void MCsFfmpegAudioDecoderWorker::setPlaybackSpeed(double speed)
{
    m_speed = speed;
    qDebug() << "[DecoderWorker] setPlaybackSpeed:" << speed;
}

// FFmpeg polls this during blocking calls; a nonzero return makes the call give up with an error.
int MCsFfmpegAudioDecoderWorker::interruptCallback(void *opaque)
{
    return static_cast<MCsFfmpegAudioDecoderWorker *>(opaque)->m_abort.load() ? 1 : 0;
}

void MCsFfmpegAudioDecoderWorker::startPlayFile(const QString &filePath, qint64 startPosMs)
{
    qDebug() << "[DecoderWorker] startPlayFile:" << filePath << "startMs:" << startPosMs
             << "currentThread:" << QThread::currentThread();
    // A run still active here can only be one started by a direct call from
    // another thread; a queued start comes up only after the previous run has
    // returned, so it must not wait for itself to become idle.
    const bool wasIdle = m_idle.load();
    // Each queued start uses up one count. If a stop came while two starts were queued,
    // m_cancelledStarts is 2, and both return here with stopped and without opening a file.
    if (m_queuedStarts.load() > 0) {
        m_idle = false;
        --m_queuedStarts;
        if (m_cancelledStarts.load() > 0) {
            --m_cancelledStarts;
            qDebug() << "[DecoderWorker] startPlayFile: cancelled by a stop while queued";
            m_idle = true;
            emit stopped();
            return;
        }
    }
    if (!wasIdle) {
        qDebug() << "[DecoderWorker] startPlayFile: aborting previous task";
        m_abort = true;
        // Polls in steps of 10 ms, for at most kPreviousRunWaitSlices steps, until the aborted run
        // reports itself idle.
        for (int i = 0; i < kPreviousRunWaitSlices && !m_idle.load(); ++i)
            QThread::msleep(10);
        if (!m_idle.load())
            qWarning() << "[DecoderWorker] previous task did not finish in time!";
    }
    m_idle = false;
    // Has to be cleared before the file is opened, because the interrupt callback would otherwise
    // abandon the open at once.
    m_abort = false;
    m_paused = false;
    m_pendingSeekMs = -1;
    closeFile();

    QString reason;
    if (!openFileInternal(filePath, reason)) {
        qDebug() << "[DecoderWorker] openFileInternal failed:" << reason;
        // An open abandoned because the player stopped is no playback error.
        if (!m_abort.load())
            emit errorOccurred(filePath, reason);
        // Idle is set before stopped is emitted, so a receiver that reacts directly finds the
        // worker free. What a failed open left allocated is released by the next closeFile.
        m_idle = true;
        emit stopped();
        return;
    }
    TrackInfo info;
    info.filePath = filePath;
    // FFmpeg gives the duration in microseconds: 12345678 becomes 12345 ms. An unknown duration is
    // reported as 0.
    info.durationMs = m_format->duration > 0 ? m_format->duration / 1000 : 0;
    const QString subtitle = subtitlePathForAudio(filePath);
    info.subtitlePath = QFileInfo::exists(subtitle) ? subtitle : QString();
    emit opened(info);

    if (MCsAudioRingBufferDevice *r = ring()) {
        // A stopped ring drops all writes; clear sets it running again and removes what an earlier
        // file left.
        r->clear();
        r->setEof(false);
    }
    if (startPosMs > 0) {
        QString seekReason;
        // When the seek fails, playback goes on from where the demuxer stands instead of being
        // given up.
        if (!doSeekInternal(startPosMs, seekReason))
            qDebug() << "[DecoderWorker] seek failed (non-fatal):" << seekReason;
    }
    emit playbackStateChanged(true, false);
    if (!decodeLoop(reason) && !m_abort.load()) {
        qDebug() << "[DecoderWorker] decodeLoop failed:" << reason;
        emit errorOccurred(filePath, reason);
    }
    qDebug() << "[DecoderWorker] startPlayFile finished, setting idle=true";
    m_idle = true;
    emit stopped();
}

// Each failure returns with reason set and leaves the members as they are; closeFile, run by the
// next start or the destructor, releases what was already opened.
bool MCsFfmpegAudioDecoderWorker::openFileInternal(const QString &path, QString &reason)
{
    closeFile();
    m_filePath = path;
    m_format = avformat_alloc_context();
    if (!m_format) {
        reason = QStringLiteral("avformat_alloc_context failed");
        return false;
    }
    // A blocking open or read is abandoned once the player stops.
    m_format->interrupt_callback.callback = &MCsFfmpegAudioDecoderWorker::interruptCallback;
    // Both fields are set on a context allocated beforehand, so that the open itself can be
    // interrupted too.
    m_format->interrupt_callback.opaque = this;
    int ret = avformat_open_input(&m_format, path.toUtf8().constData(), nullptr, nullptr);
    if (ret < 0) {
        m_format = nullptr; // freed by avformat_open_input on failure
        reason = QStringLiteral("avformat_open_input failed: ") + FfmpegErrorString(ret);
        return false;
    }
    ret = avformat_find_stream_info(m_format, nullptr);
    if (ret < 0) {
        reason = QStringLiteral("avformat_find_stream_info failed: ") + FfmpegErrorString(ret);
        return false;
    }
    m_streamIndex = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (m_streamIndex < 0) {
        m_streamIndex = -1;
        reason = QStringLiteral("No audio stream found");
        return false;
    }
    m_stream = m_format->streams[m_streamIndex];
    return openCodec(reason);
}

// Sets up the decoder from the stream's parameters, then the resampler from what the opened
// decoder reports. The order matters, since sample format and rate may only be settled once the
// decoder is open.
bool MCsFfmpegAudioDecoderWorker::openCodec(QString &reason)
{
    if (!m_stream) {
        reason = QStringLiteral("stream is null");
        return false;
    }
    const AVCodec *codec = avcodec_find_decoder(m_stream->codecpar->codec_id);
    if (!codec) {
        reason = QStringLiteral("avcodec_find_decoder failed");
        return false;
    }
    m_codec = avcodec_alloc_context3(codec);
    if (!m_codec) {
        reason = QStringLiteral("avcodec_alloc_context3 failed");
        return false;
    }
    int ret = avcodec_parameters_to_context(m_codec, m_stream->codecpar);
    if (ret < 0) {
        reason = QStringLiteral("avcodec_parameters_to_context failed: ") + FfmpegErrorString(ret);
        return false;
    }
    ret = avcodec_open2(m_codec, codec, nullptr);
    if (ret < 0) {
        reason = QStringLiteral("avcodec_open2 failed: ") + FfmpegErrorString(ret);
        return false;
    }
    m_swr = swr_alloc();
    if (!m_swr) {
        reason = QStringLiteral("swr_alloc failed");
        return false;
    }
    AVChannelLayout inLayout{};
    // Takes the decoder's channel layout, else the container's, else assumes stereo, because the
    // resampler cannot be set up without one.
    if (m_codec->ch_layout.nb_channels >= 1)
        av_channel_layout_copy(&inLayout, &m_codec->ch_layout);
    else if (m_stream->codecpar->ch_layout.nb_channels >= 1)
        av_channel_layout_copy(&inLayout, &m_stream->codecpar->ch_layout);
    else
        av_channel_layout_default(&inLayout, 2);
    // Declaring the input rate as rate x speed plays faster or slower with the
    // pitch shifted accordingly; there is no time stretching.
    const double speed = m_speed.load();
    // At 44100 Hz and speed 1.5 the input is declared as 66150 Hz; with 44100 Hz output, one
    // second of input (44100 frames) becomes 29400 frames, two thirds of a second.
    const int adjustedRate = int(m_codec->sample_rate * speed);
    av_opt_set_chlayout(m_swr, "in_chlayout", &inLayout, 0);
    av_opt_set_int(m_swr, "in_sample_rate", adjustedRate, 0);
    av_opt_set_sample_fmt(m_swr, "in_sample_fmt", m_codec->sample_fmt, 0);
    av_opt_set_chlayout(m_swr, "out_chlayout", &m_outLayout, 0);
    av_opt_set_int(m_swr, "out_sample_rate", m_outRate, 0);
    av_opt_set_sample_fmt(m_swr, "out_sample_fmt", m_outSampleFormat, 0);
    // Limits the gain of the channel mix, so that summing several channels into fewer does not
    // grow beyond kDownmixMaxGain. Like the other options it has to be set before swr_init.
    av_opt_set_double(m_swr, "rematrix_maxval", kDownmixMaxGain, 0);
    av_channel_layout_uninit(&inLayout);
    ret = swr_init(m_swr);
    if (ret < 0) {
        reason = QStringLiteral("swr_init failed: ") + FfmpegErrorString(ret);
        return false;
    }
    qDebug() << "[DecoderWorker] resampler initialized with speed:" << speed
             << "adjustedInputSampleRate:" << adjustedRate << "outputSampleRate:" << m_outRate;
    return true;
}

bool MCsFfmpegAudioDecoderWorker::doSeekInternal(qint64 ms, QString &reason)
{
    if (!m_format || !m_stream)
        return false;
    qint64 target = ms;
    const qint64 durationMs = m_format->duration > 0 ? m_format->duration / 1000 : 0;
    // A target past the end is pulled back to the duration, and a negative one to 0; with an
    // unknown duration only the lower bound applies.
    if (durationMs > 0 && target > durationMs)
        target = durationMs;
    target = std::max<qint64>(0, target);
    qDebug() << "[DecoderWorker] doSeekInternal to" << target << "ms";
    const int64_t ts = av_rescale_q(target, AVRational{1, 1000}, AVRational{1, AV_TIME_BASE});
    // Stream index -1 means the timestamp is in AV_TIME_BASE units: 1500 ms is 1500000. If the
    // demuxer refuses, the second attempt uses the audio stream's own time base and goes to a
    // point at or before the target.
    int ret = avformat_seek_file(m_format, -1, INT64_MIN, ts, INT64_MAX, 0);
    if (ret < 0) {
        const int64_t streamTs = av_rescale_q(target, AVRational{1, 1000}, m_stream->time_base);
        ret = av_seek_frame(m_format, m_streamIndex, streamTs, AVSEEK_FLAG_BACKWARD);
        if (ret < 0) {
            reason = QStringLiteral("seek failed: ") + FfmpegErrorString(ret);
            return false;
        }
    }
    // Drops what the decoder still holds from the old position, so that it does not mix into the
    // first frames after the jump.
    if (m_codec)
        avcodec_flush_buffers(m_codec);
    // Forgetting the last position makes the next frame with a timestamp report its own, however
    // close it is to the old one.
    m_lastPositionMs = -1;
    emit positionChanged(target);
    return true;
}

bool MCsFfmpegAudioDecoderWorker::convertAndWrite(AVFrame *frame, MCsAudioRingBufferDevice *ring,
                                                  std::vector<uint8_t> &buffer, bool reportPosition)
{
    if (m_abort.load())
        return false;
    // Counts what the resampler still holds as well as the new samples, and rounds up so that a
    // fraction does not cost a frame. The buffer has room for kConvertFrames, so the call below is
    // capped at that; output that does not fit stays in the resampler for a later call.
    const int outFrames = int(av_rescale_rnd(swr_get_delay(m_swr, m_codec->sample_rate) + frame->nb_samples,
                                             m_outRate, m_codec->sample_rate, AV_ROUND_UP));
    if (outFrames <= 0)
        return true;
    uint8_t *out[1] = {buffer.data()};
    const int n = swr_convert(m_swr, out, std::min(outFrames, kConvertFrames),
                              const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
    if (n > 0 && !m_abort.load()) {
        // Blocks while the ring is full, which keeps decoding in step with playback. The output is
        // interleaved, so frames times channels times sample size is the byte count.
        ring->writePcm(reinterpret_cast<const char *>(buffer.data()),
                       qint64(n) * m_outChannels * av_get_bytes_per_sample(m_outSampleFormat));
        if (reportPosition && frame->best_effort_timestamp != AV_NOPTS_VALUE) {
            const qint64 ms = av_rescale_q(frame->best_effort_timestamp, m_stream->time_base, AVRational{1, 1000});
            // Reports the first position after a start or seek at once, later ones only when they
            // differ by at least kPositionStepMs in either direction, so receivers are not called
            // for every frame.
            if (m_lastPositionMs < 0 || std::llabs(ms - m_lastPositionMs) > kPositionStepMs - 1) {
                m_lastPositionMs = ms;
                emit positionChanged(ms);
            }
        }
    }
    return true;
}

// The first decoder that accepts the file decides the outcome; if it fails, no further one is
// tried. Pause, seek and abort reach it as references to the same atomics. Every way out closes
// the file, so decodeLoop can return the result directly.
bool MCsFfmpegAudioDecoderWorker::runFallback(MCsAudioRingBufferDevice *ring, QString &reason)
{
    const auto &decoders = fallbackDecoders();
    qDebug() << "[FallbackRegistry] find for:" << m_filePath << "decoders count=" << decoders.size();
    for (const auto &decoder : decoders) {
        const bool can = decoder->canHandle(m_filePath);
        qDebug() << "[FallbackRegistry] decoder=" << decoder.get() << "canHandle=" << can;
        if (!can)
            continue;
        if (m_abort.load())
            break;
        ring->clear();
        ring->setEof(false);
        QString error;
        const bool ok = decoder->decodeToRing(
            m_filePath, ring, m_outputFormat, m_abort, m_paused, m_pendingSeekMs, m_lastPositionMs,
            [this](qint64 ms) { emit positionChanged(ms); }, error);
        // A copy, because closeFile clears m_filePath.
        const QString path = m_filePath;
        if (ok) {
            ring->setEof(true);
            emit decodingFinished(path);
            emit playbackStateChanged(false, false);
            closeFile();
            return true;
        }
        reason = QStringLiteral("fallback failed: ") + error;
        closeFile();
        return false;
    }
    reason = QStringLiteral("No packets and no fallback");
    closeFile();
    return false;
}

bool MCsFfmpegAudioDecoderWorker::decodeLoop(QString &reason)
{
    qDebug() << "[DecoderWorker] decodeLoop entered";
    MCsAudioRingBufferDevice *r = ring();
    if (!m_format || !m_codec || !m_swr || !r) {
        reason = QStringLiteral("decodeLoop: not initialized");
        return false;
    }
    // Room for kConvertFrames interleaved frames, reused for every conversion of this run.
    std::vector<uint8_t> buffer(size_t(kConvertFrames) * m_outChannels * av_get_bytes_per_sample(m_outSampleFormat));
    bool packetSeen = false;
    bool result = true;

    while (!m_abort.load()) {
        r = ring();
        if (!r) {
            qDebug() << "[DecoderWorker] device is null, exiting";
            reason = QStringLiteral("device became null");
            result = false;
            break;
        }
        // Comes before the seek is taken, so a seek made during a pause stays pending until
        // playback resumes.
        if (m_paused.load()) {
            QThread::msleep(kPausePollMs);
            continue;
        }
        // Reads and clears the request in one step, so a seek arriving at the same moment is
        // either taken now or kept for the next pass.
        const qint64 seek = m_pendingSeekMs.exchange(-1);
        if (seek >= 0) {
            QString ignored;
            doSeekInternal(seek, ignored);
        }
        if (m_abort.load())
            break;

        const int readRet = av_read_frame(m_format, m_packet);
        if (readRet < 0) {
            // The file opened but gave no packet of the chosen stream, so FFmpeg cannot play it
            // and a fallback decoder gets its chance.
            if (!packetSeen)
                return runFallback(r, reason);
            // Drain the decoder, then the resampler.
            avcodec_send_packet(m_codec, nullptr);
            while (!m_abort.load() && avcodec_receive_frame(m_codec, m_frame) >= 0) {
                if (!ring())
                    break;
                convertAndWrite(m_frame, r, buffer, false);
                av_frame_unref(m_frame);
            }
            if (ring() && !m_abort.load()) {
                uint8_t *out[1] = {buffer.data()};
                int n;
                // Without input, swr_convert returns the samples the resampler kept for filtering;
                // skipping this would cut the last moments of sound.
                while ((n = swr_convert(m_swr, out, kConvertFrames, nullptr, 0)) >= 1)
                    r->writePcm(reinterpret_cast<const char *>(buffer.data()),
                                qint64(n) * m_outChannels * av_get_bytes_per_sample(m_outSampleFormat));
            }
            qDebug() << "[DecoderWorker] decoding finished normally";
            r->setEof(true);
            emit decodingFinished(m_filePath);
            emit playbackStateChanged(false, false);
            break;
        }
        // Packets of other streams, such as cover art, are released unread and do not count as
        // seen.
        if (m_packet->stream_index != m_streamIndex) {
            av_packet_unref(m_packet);
            continue;
        }
        packetSeen = true;
        int ret = avcodec_send_packet(m_codec, m_packet);
        // The packet object is reused, so its data are released whether or not the decoder
        // accepted them.
        av_packet_unref(m_packet);
        if (ret < 0) {
            reason = QStringLiteral("avcodec_send_packet failed: ") + FfmpegErrorString(ret);
            result = false;
            break;
        }
        while (true) {
            ret = avcodec_receive_frame(m_codec, m_frame);
            // A packet may give no frame or several. EAGAIN means the decoder wants more input, so
            // the outer loop reads on.
            if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
                break;
            if (ret < 0) {
                // Reported when the file ends, so one bad frame does not stop playback.
                reason = QStringLiteral("avcodec_receive_frame failed: ") + FfmpegErrorString(ret);
                result = false;
                break;
            }
            convertAndWrite(m_frame, r, buffer, true);
            av_frame_unref(m_frame);
        }
    }

    qDebug() << "[DecoderWorker] decodeLoop exiting, abort=" << m_abort.load();
    {
        QMutexLocker lock(&m_mutex);
        // Uses the current ring under the lock instead of r, which setDevice may have replaced.
        // The end is marked on errors too, so that a reader can drain the ring and finish.
        if (m_ring)
            m_ring->setEof(true);
    }
    emit playbackStateChanged(false, false);
    closeFile();
    return result;
}

// May be called repeatedly: the free functions accept null and reset the pointers. m_stream
// belongs to the format context, so it is only cleared.
void MCsFfmpegAudioDecoderWorker::closeFile()
{
    swr_free(&m_swr);
    avcodec_free_context(&m_codec);
    if (m_format)
        avformat_close_input(&m_format);
    m_stream = nullptr;
    m_streamIndex = -1;
    m_filePath.clear();
    m_lastPositionMs = -1;
}
