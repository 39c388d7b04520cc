/*
 * Encodes blocks of PCM into an audio file through FFmpeg and, when a write fails, cuts the file
 * back to what reached the disk. The calls go prepare(), openFile(), write() as often as needed,
 * then finish(). Samples pass through a resampler if the formats differ, then a FIFO that cuts
 * them into encoder frames, then the encoder and the muxer. After each flush without an error
 * markIntact() notes the file position, sample count and checksum, and closeDamagedFile() falls
 * back to those marks. discard() returns the object to its empty state from any point.
 */
#include "recorder/codec/MCsAudioFileWriter.h"

#include "recorder/app/RecorderVocabulary.h"
#include "recorder/codec/FfmpegErrorString.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/codec/MCsAudioFileMender.h"
#include "recorder/codec/MCsAudioFileProbe.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <algorithm>
#include <cerrno>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

// The texts below are the recording encoder's: they reach the user as its
// errors and keep its translation context (written out for lupdate).
namespace {
// Room per channel for the resampler's tail, which encodeRemainder() fetches with one call.
constexpr int kSwrDrainSamples = 4096;

// What a failed file operation means to a user who can free space or choose
// a shorter name; empty for the failures only a developer can act on.
QString fileSystemText(int averror)
{
    // A used-up quota counts as a full disk: the user cures both by freeing space.
    if (averror == AVERROR(ENOSPC) || averror == AVERROR(EDQUOT))
        return QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "The disk is full");
    if (averror == AVERROR(ENAMETOOLONG))
        return QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "The file name is too long");
    return QString();
}

// The failure text of an FFmpeg error while writing `path`: a file-system
// reason when the user can act on it, else `generic`.
QString writeFailure(int averror, const QString &path, const QString &generic)
{
    const QString text = fileSystemText(averror);
    if (text.isEmpty())
        return generic;
    return Recorder::fileSystemReason(text + QStringLiteral(": ") + path);
}
// Floor for the FIFO's first size; prepare() otherwise asks for one second, 44,100 samples at
// 44,100 Hz. The FIFO grows when a write needs more.
constexpr int kMinFifoSamples = 4096;
// FLAC sums 16-bit samples as they are stored: two bytes, little-endian.
constexpr int kSummedBytesPerSample = int(sizeof(int16_t));
// MP4-family files keep their index at the end unless written as fragments
// behind an empty header: then what was written before a crash still plays.
// Audio packets are all key frames, so fragments are cut by duration (1 s),
// which bounds what a killed recorder loses from its current file.
constexpr const char *kFragmentedMp4Flags = "frag_keyframe+empty_moov+default_base_moof";
constexpr const char *kFragmentMicroseconds = "1000000";

// True for the muxers of the MP4 family (mp4, ipod/m4a, mov, 3gp, ...): the
// ones that take movflags.
bool takesMovFlags(AVFormatContext *fmt)
{
    // Asked of the muxer's class: a muxer without options has no class, and
    // its private data is then no object the option search may read.
    if (!fmt || !fmt->oformat || !fmt->oformat->priv_class)
        return false;
    // The option search expects an object whose first field points to its class. The address of
    // this local pointer serves as one, and the fake-object flag keeps the search to the class's
    // option table.
    const AVClass *muxerClass = fmt->oformat->priv_class;
    return av_opt_find(&muxerClass, "movflags", nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ) != nullptr;
}

// Gives packed formats only, since Qt's samples are interleaved. An encoder that wants planar
// samples therefore never matches the input in prepare() and gets a resampler, even at equal rate
// and depth. Formats not listed become NONE, which prepare() refuses.
AVSampleFormat toAvSampleFormat(QAudioFormat::SampleFormat f)
{
    switch (f) {
    case QAudioFormat::UInt8: return AV_SAMPLE_FMT_U8;
    case QAudioFormat::Int16: return AV_SAMPLE_FMT_S16;
    case QAudioFormat::Int32: return AV_SAMPLE_FMT_S32;
    case QAudioFormat::Float: return AV_SAMPLE_FMT_FLT;
    default: return AV_SAMPLE_FMT_NONE;
    }
}
} // namespace

MCsAudioFileWriter::~MCsAudioFileWriter()
{
    discard();
}

// Works on a half-built state too, because each pointer is either checked first or released by a
// call that accepts null. m_lastError is left alone, so the text set just before a failing call
// discards everything can still be read. No trailer is written here.
void MCsAudioFileWriter::discard()
{
    if (m_fmt) {
        // The I/O context has to be closed before the format context that points to it is freed.
        // Muxers flagged NOFILE do their own I/O and have none to close.
        if (m_fmt->pb && !(m_fmt->oformat->flags & AVFMT_NOFILE))
            avio_closep(&m_fmt->pb);
        avformat_free_context(m_fmt);
        m_fmt = nullptr;
    }
    m_stream = nullptr;
    if (m_fifo) {
        av_audio_fifo_free(m_fifo);
        m_fifo = nullptr;
    }
    swr_free(&m_swr);
    avcodec_free_context(&m_enc);
    m_headerWritten = false;
    m_samplesSent = 0;
    m_path.clear();
    m_bytesWritten = 0;
    m_secondsWritten = 0.0;
    m_writeFailed = false;
    m_muxedEnd = 0;
    m_intactBytes = 0;
    m_intactSamples = 0;
    m_intactPacketBytes = 0;
    m_intactSeconds = 0.0;
    m_sumSamples = false;
    m_unflushedSamples.clear();
    m_intactSummedBytes = 0;
    m_intactMd5.reset();
}

// The caller owns the returned context. `error` must not be null and is written only when the
// result is null.
AVCodecContext *MCsAudioFileWriter::openEncoder(const MCsAudioEncodeSettings &settings, QString *error)
{
    const AVCodec *codec = findEncoderForFormat(settings.formatName);
    if (!codec) {
        *error = QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "No encoder found for format %1")
                     .arg(settings.formatName);
        return nullptr;
    }
    AVCodecContext *enc = avcodec_alloc_context3(codec);
    if (!enc) {
        *error = QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "Failed to allocate codec context");
        return nullptr;
    }
    // Opus takes only the five rates tested here; anything else, such as 44,100, becomes 48,000.
    // prepare() reads the rate back from the context and resamples to it.
    int rate = settings.sampleRate;
    if (codec->id == AV_CODEC_ID_OPUS && rate != 8000 && rate != 12000 && rate != 16000 && rate != 24000
        && rate != 48000)
        rate = 48000;
    enc->sample_rate = rate;
    enc->bit_rate = qint64(settings.bitrateKbps) * 1000;
    enc->time_base = AVRational{1, rate};
    // Puts the codec's setup data into the context instead of the packets; openFile() copies it to
    // the stream before the header is written.
    enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_channel_layout_default(&enc->ch_layout, settings.channels);
    enc->sample_fmt = AVSampleFormat(encoderSampleFormat(codec));
    // PCM has no free choice of bitrate, so the requested one is replaced by the real one: 2 bytes
    // * 8 * 48,000 Hz * 2 channels = 1,536,000 bit/s.
    if (QByteArray(codec->name).startsWith("pcm_")) {
        const int bps = av_get_bytes_per_sample(av_get_packed_sample_fmt(enc->sample_fmt));
        if (bps > 0 && rate > 0 && settings.channels > 0)
            enc->bit_rate = qint64(bps) * 8 * rate * settings.channels;
    }
    // Asks for quality level 2, scaled to FFmpeg's lambda units, in place of a target bitrate; the
    // bit_rate set above stays in the context.
    if (settings.variableBitrate) {
        enc->flags |= AV_CODEC_FLAG_QSCALE;
        enc->global_quality = 2 * FF_QP2LAMBDA;
    }
    const int ret = avcodec_open2(enc, codec, nullptr);
    if (ret < 0) {
        *error = QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "Failed to open codec: %1")
                     .arg(FfmpegErrorString(ret));
        avcodec_free_context(&enc);
        return nullptr;
    }
    return enc;
}

// Picks the encoder's first listed format of at least 16 bits, so a list of U8, S16 gives S16. An
// encoder with only 8-bit formats gets its first one, and one without a list gets S16.
int MCsAudioFileWriter::encoderSampleFormat(const AVCodec *codec)
{
    constexpr int kMinBytesPerSample = 2;
    if (!codec || !codec->sample_fmts || codec->sample_fmts[0] == AV_SAMPLE_FMT_NONE)
        return AV_SAMPLE_FMT_S16;
    for (const AVSampleFormat *f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f) {
        if (av_get_bytes_per_sample(*f) >= kMinBytesPerSample)
            return *f;
    }
    return codec->sample_fmts[0];
}

// Finds out by really opening an encoder and closing it again; the object's own state is not
// touched. On success `error` is set to an empty text.
bool MCsAudioFileWriter::canEncode(const MCsAudioEncodeSettings &settings, QString *error)
{
    QString text;
    AVCodecContext *enc = openEncoder(settings, &text);
    if (error)
        *error = text;
    if (!enc)
        return false;
    avcodec_free_context(&enc);
    return true;
}

// Samples the encoder puts ahead of the first real one. The value is known once the encoder is
// open, so it is 0 before prepare().
int MCsAudioFileWriter::primingSamples() const
{
    if (!m_enc)
        return 0;
    // A WMA decoder swallows its first frame itself, so the file's length
    // does not count the priming.
    if (m_enc->codec_id == AV_CODEC_ID_WMAV1 || m_enc->codec_id == AV_CODEC_ID_WMAV2)
        return 0;
    return std::max(0, m_enc->initial_padding);
}

// Can differ from the requested rate, as openEncoder() may change it for Opus; 0 while no encoder
// is open.
int MCsAudioFileWriter::encoderSampleRate() const
{
    return m_enc ? m_enc->sample_rate : 0;
}

// Starts by discarding the previous state, so a file still open is closed without a trailer: call
// finish() first. `input` describes the layout of the blocks later passed to write(). On failure
// everything built so far is released and m_lastError holds the reason.
bool MCsAudioFileWriter::prepare(const MCsAudioEncodeSettings &settings, const QAudioFormat &input)
{
    discard();
    m_input = input;
    m_muxerName = settings.formatName.toUtf8();
    auto fail = [this](const QString &text) {
        m_lastError = text;
        discard();
        return false;
    };

    QString error;
    m_enc = openEncoder(settings, &error);
    if (!m_enc)
        return fail(error);
    const int rate = m_enc->sample_rate;

    const AVSampleFormat inFmt = toAvSampleFormat(input.sampleFormat());
    if (inFmt == AV_SAMPLE_FMT_NONE || input.channelCount() <= 0 || input.sampleRate() <= 0)
        return fail(QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "Unsupported input sample format"));
    // A null m_swr tells write() that the PCM can go into the FIFO as it is. 16-bit stereo at
    // 48,000 Hz for an encoder set to the same takes that path; a difference in rate, channels or
    // format alone brings in the resampler.
    if (input.channelCount() != m_enc->ch_layout.nb_channels || input.sampleRate() != rate
        || inFmt != m_enc->sample_fmt) {
        AVChannelLayout inLayout;
        av_channel_layout_default(&inLayout, input.channelCount());
        const int ret = swr_alloc_set_opts2(&m_swr, &m_enc->ch_layout, m_enc->sample_fmt, rate, &inLayout, inFmt,
                                  input.sampleRate(), 0, nullptr);
        av_channel_layout_uninit(&inLayout);
        if (ret < 0 || !m_swr || swr_init(m_swr) < 0)
            return fail(QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "swr init failed"));
    }
    m_fifo = av_audio_fifo_alloc(m_enc->sample_fmt, settings.channels, std::max(rate, kMinFifoSamples));
    if (!m_fifo)
        return fail(QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "av_audio_fifo_alloc failed"));
    return true;
}

// Needs a prepared encoder and no muxer yet, hence a new prepare() for each file. A failure
// discards the encoder as well, so prepare() must run again before another attempt.
bool MCsAudioFileWriter::openFile(const QString &path)
{
    auto fail = [this](const QString &text) {
        m_lastError = text;
        discard();
        return false;
    };
    if (!m_enc || m_fmt)
        return fail(QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "Failed to allocate output context"));

    const QByteArray pathUtf8 = path.toUtf8();
    avformat_alloc_output_context2(&m_fmt, nullptr, m_muxerName.isEmpty() ? nullptr : m_muxerName.constData(),
                                   pathUtf8.constData());
    // When FFmpeg has no muxer of the given name, it chooses one by the file's extension.
    if (!m_fmt)
        avformat_alloc_output_context2(&m_fmt, nullptr, nullptr, pathUtf8.constData());
    if (!m_fmt)
        return fail(QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "Failed to allocate output context"));
    m_stream = avformat_new_stream(m_fmt, nullptr);
    if (!m_stream)
        return fail(QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "Failed to create stream"));
    // Only a proposal: the muxer may set another time base while writing the header, which is why
    // encodeFrame() rescales each packet.
    m_stream->time_base = m_enc->time_base;
    if (avcodec_parameters_from_context(m_stream->codecpar, m_enc) < 0)
        return fail(QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "Failed to create stream"));
    if (!(m_fmt->oformat->flags & AVFMT_NOFILE)) {
        const int opened = avio_open(&m_fmt->pb, pathUtf8.constData(), AVIO_FLAG_WRITE);
        if (opened < 0)
            return fail(writeFailure(
                opened, path,
                QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "Failed to open output file: %1").arg(path)));
    }
    AVDictionary *muxOptions = nullptr;
    if (takesMovFlags(m_fmt)) {
        av_dict_set(&muxOptions, "movflags", kFragmentedMp4Flags, 0);
        av_dict_set(&muxOptions, "frag_duration", kFragmentMicroseconds, 0);
    }
    int headerResult = avformat_write_header(m_fmt, &muxOptions);
    // The header call leaves options it did not use in the dictionary, so it is freed on success
    // and failure alike.
    av_dict_free(&muxOptions);
    if (headerResult >= 0 && m_fmt->pb) {
        // A header that does not reach the disk whole leaves nothing to mend.
        avio_flush(m_fmt->pb);
        // The flush returns nothing; a refused write shows only in pb->error.
        if (m_fmt->pb->error < 0)
            headerResult = m_fmt->pb->error;
    }
    if (headerResult < 0) {
        // Both values are read before fail(), which frees m_fmt. fail() also closes the file,
        // which has to happen before the removal below, as Windows does not delete a file opened
        // this way.
        const bool created = !(m_fmt->oformat->flags & AVFMT_NOFILE);
        const int ioError = m_fmt->pb && m_fmt->pb->error < 0 ? m_fmt->pb->error : headerResult;
        fail(writeFailure(ioError, path, QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "Failed to write header")));
        if (created)
            QFile::remove(path); // nothing playable was written
        return false;
    }
    m_headerWritten = true;
    m_path = path;
    m_samplesSent = 0;
    m_bytesWritten = 0;
    m_secondsWritten = 0.0;
    // The sum runs over the frames' raw memory, which matches what FLAC sums only for 16-bit
    // samples. In other cases the MD5 stays empty, meaning unknown.
    m_sumSamples = m_enc->codec_id == AV_CODEC_ID_FLAC && m_enc->sample_fmt == AV_SAMPLE_FMT_S16;
    // The first mark is the bare header with 0 samples, so a failure in the very first packet
    // already has a point to fall back to.
    markIntact();
    qDebug() << "Opened file:" << path << "codec=" << m_enc->codec->name << "frame_size=" << m_enc->frame_size
             << "sample_fmt=" << av_get_sample_fmt_name(m_enc->sample_fmt) << "bit_rate=" << m_enc->bit_rate;
    return true;
}

// Samples that do not fill an encoder frame wait in the FIFO for the next call or for finish(). An
// empty block succeeds even with no file open.
bool MCsAudioFileWriter::write(const QByteArray &pcm)
{
    if (pcm.isEmpty())
        return true;
    if (!m_headerWritten) {
        m_lastError = QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "Failed to allocate output context");
        return false;
    }
    const int bytesPerSample = m_input.bytesPerSample();
    const int inChannels = m_input.channelCount();
    if (bytesPerSample <= 0 || inChannels <= 0) {
        m_lastError = QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "Unsupported input sample format");
        return false;
    }
    // Samples per channel, whole ones only: 10 bytes of 16-bit stereo count as 2.
    const int inSamples = int(pcm.size() / (inChannels * bytesPerSample));
    if (m_swr) {
        // The output must hold what the resampler still keeps plus the new block, rounded up, or
        // the surplus would stay inside it. With 10 samples pending and 441 new ones from 44,100
        // to 48,000 Hz, 451 * 48,000 / 44,100 gives 491.
        const qint64 delay = swr_get_delay(m_swr, m_input.sampleRate());
        const int capacity = int(av_rescale_rnd(delay + inSamples, m_enc->sample_rate, m_input.sampleRate(),
                                                AV_ROUND_UP));
        uint8_t **out = nullptr;
        if (av_samples_alloc_array_and_samples(&out, nullptr, m_enc->ch_layout.nb_channels, capacity,
                                               m_enc->sample_fmt, 0) < 0) {
            m_lastError = QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "av_samples_alloc failed");
            return false;
        }
        const uint8_t *in[1] = {reinterpret_cast<const uint8_t *>(pcm.constData())};
        const int converted = swr_convert(m_swr, out, capacity, in, inSamples);
        bool ok = converted >= 0;
        if (!ok)
            m_lastError = QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "swr_convert failed");
        else if (converted > 0 && av_audio_fifo_write(m_fifo, reinterpret_cast<void **>(out), converted) < converted) {
            m_lastError = QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "av_audio_fifo_write failed");
            ok = false;
        }
        // Two allocations: out[0] is the sample memory of all planes, out the array of pointers.
        // Both go before the error return.
        av_freep(&out[0]);
        av_freep(&out);
        if (!ok)
            return false;
    } else {
        // One pointer is enough: without a resampler the encoder's format equals the input's,
        // which is interleaved.
        void *in[1] = {const_cast<char *>(pcm.constData())};
        if (av_audio_fifo_write(m_fifo, in, inSamples) < inSamples) {
            m_lastError = QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "av_audio_fifo_write failed");
            return false;
        }
    }
    if (!encodeAvailableFrames())
        return false;
    if (m_fmt && m_fmt->pb) {
        avio_flush(m_fmt->pb);
        // The kernel's refusal (a full disk) shows only here, after the flush.
        if (m_fmt->pb->error < 0) {
            m_writeFailed = true;
            m_lastError = writeFailure(m_fmt->pb->error, m_path,
                                       QCoreApplication::translate("MCsPL_AudioFileAutoEncoder",
                                                                   "Failed to write audio packet: %1")
                                           .arg(FfmpegErrorString(m_fmt->pb->error)));
            return false;
        }
        markIntact();
    }
    return true;
}

// Call only after a flush that left no error; the position then counts bytes the system has
// accepted. Without an I/O context nothing is marked.
void MCsAudioFileWriter::markIntact()
{
    if (!m_fmt || !m_fmt->pb)
        return;
    m_intactBytes = avio_tell(m_fmt->pb);
    m_intactSamples = m_muxedEnd;
    m_intactPacketBytes = m_bytesWritten;
    // What the packets on disk decode to, which lags what the encoder was
    // given by the frames it still holds.
    m_intactSeconds = m_secondsWritten;
    // If the encoder was given 480,000 samples at 48,000 Hz but its last packet ends at 478,976,
    // this gives 9.979 s instead of 10.
    if (m_muxedEnd > 0 && m_enc)
        m_intactSeconds = std::min(m_intactSeconds, double(m_muxedEnd) / m_enc->sample_rate);
    // MD5 cannot take data back, so samples wait in m_unflushedSamples until their flush succeeds.
    // Those of a failed write never enter the sum.
    if (m_sumSamples) {
        m_intactMd5.addData(m_unflushedSamples);
        m_intactSummedBytes += m_unflushedSamples.size();
        m_unflushedSamples.clear();
    }
}

// Needs a live m_fmt and m_enc, which finish() has checked. The marks are copied first, then the
// muxer is freed, the counters go back to the last mark, and the file is mended by its path.
void MCsAudioFileWriter::closeDamagedFile()
{
    const bool hasFile = m_fmt->pb && !(m_fmt->oformat->flags & AVFMT_NOFILE);
    MCsDamagedAudioFile damaged;
    damaged.path = m_path;
    damaged.muxerName = m_fmt->oformat->name;
    damaged.intactBytes = m_intactBytes;
    damaged.intactSamples = m_intactSamples;
    // The sum counts only when it covers exactly the samples on disk.
    const qint64 summedSamples = m_intactSummedBytes / (qint64(m_enc->ch_layout.nb_channels) * kSummedBytesPerSample);
    // 16,384 summed bytes of stereo are 16,384 / (2 * 2) = 4096 samples. If that differs from the
    // intact count, the MD5 is left empty.
    if (m_sumSamples && summedSamples == m_intactSamples)
        damaged.pcmMd5 = m_intactMd5.result();
    // What the muxer and the I/O buffer still hold lies past the failure and
    // is dropped with them; no trailer, it would describe packets that are
    // not on disk.
    if (hasFile)
        avio_closep(&m_fmt->pb);
    avformat_free_context(m_fmt);
    m_fmt = nullptr;
    m_stream = nullptr;
    m_bytesWritten = m_intactPacketBytes;
    m_secondsWritten = m_intactSeconds;
    if (!hasFile)
        return;
    QString error;
    // The mender opens the file itself, so the writer's handle had to be closed above.
    if (!MCsAudioFileMender::mend(damaged, &error)) {
        qWarning() << error;
        return;
    }
    // Muxers that gather packets into pages or fragments had more in hand
    // than reached the disk: the file itself says how long it plays.
    const qint64 playsMs = MCsAudioFileProbe::probe(m_path).durationMs;
    // A probe that finds no duration leaves the estimate from the last mark.
    if (playsMs > 0)
        m_secondsWritten = double(playsMs) / 1000.0;
    qDebug() << "Closed the file cut short by a failed write:" << m_path << "bytes=" << m_intactBytes
             << "sec=" << m_secondsWritten;
}

// Sends whole frames only: with a frame size of 1024, a FIFO of 2500 samples gives two frames and
// keeps 452. An encoder without a fixed size reports 0 and gets the FIFO's whole content as one
// frame.
bool MCsAudioFileWriter::encodeAvailableFrames()
{
    const int frameSize = m_enc->frame_size > 0 ? m_enc->frame_size : av_audio_fifo_size(m_fifo);
    while (frameSize > 0 && av_audio_fifo_size(m_fifo) >= frameSize) {
        AVFrame *frame = av_frame_alloc();
        if (!frame) {
            m_lastError = QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "Failed to allocate audio frame");
            return false;
        }
        frame->nb_samples = frameSize;
        frame->format = m_enc->sample_fmt;
        frame->sample_rate = m_enc->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &m_enc->ch_layout);
        // The buffer is sized from the sample count, format and layout, so these must be set
        // before this call.
        if (av_frame_get_buffer(frame, 0) < 0
            || av_audio_fifo_read(m_fifo, reinterpret_cast<void **>(frame->data), frameSize) < frameSize) {
            m_lastError = QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "Failed to allocate audio frame");
            av_frame_free(&frame);
            return false;
        }
        // The encoder's time base is one sample, so the running sample count is the timestamp: 0,
        // 1024, 2048 and so on.
        frame->pts = m_samplesSent;
        m_samplesSent += frameSize;
        if (m_sumSamples)
            m_unflushedSamples.append(reinterpret_cast<const char *>(frame->data[0]),
                                      frameSize * m_enc->ch_layout.nb_channels * kSummedBytesPerSample);
        const bool ok = encodeFrame(frame);
        av_frame_free(&frame);
        if (!ok)
            return false;
    }
    return true;
}

// Sends one frame and muxes each packet that is ready, which may be none or several. A null frame
// puts the encoder into draining, after which it accepts no more frames.
bool MCsAudioFileWriter::encodeFrame(AVFrame *frame)
{
    int ret = avcodec_send_frame(m_enc, frame);
    if (ret < 0) {
        // The failure ends the recording, so its text must say why.
        m_lastError = QCoreApplication::translate("MCsPL_AudioFileAutoEncoder",
                                                  "Failed to send audio frame to the encoder: %1")
                          .arg(FfmpegErrorString(ret));
        qWarning() << "avcodec_send_frame failed:" << FfmpegErrorString(ret);
        return false;
    }
    AVPacket *pkt = av_packet_alloc();
    if (!pkt) {
        m_lastError = QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "Failed to allocate audio packet");
        return false;
    }
    while (true) {
        ret = avcodec_receive_packet(m_enc, pkt);
        // Neither is a failure: EAGAIN means the encoder wants more input, EOF that it is drained.
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            break;
        if (ret < 0) {
            m_lastError = QCoreApplication::translate("MCsPL_AudioFileAutoEncoder",
                                                      "Failed to receive encoded packet: %1")
                              .arg(FfmpegErrorString(ret));
            av_packet_free(&pkt);
            return false;
        }
        pkt->stream_index = m_stream->index;
        // Must come before the rescaling, while timestamps still count encoder samples: a packet
        // at 9216 lasting 1024 ends at 10,240. Priming with negative timestamps does not add to
        // the count.
        if (pkt->pts != AV_NOPTS_VALUE)
            m_muxedEnd = std::max<qint64>(m_muxedEnd, pkt->pts + pkt->duration);
        av_packet_rescale_ts(pkt, m_enc->time_base, m_stream->time_base);
        // Counted before the write, so a failed packet is included until closeDamagedFile()
        // restores the last mark.
        m_bytesWritten += pkt->size;
        // Takes over the packet's data and leaves pkt blank, so the loop can use it again.
        ret = av_interleaved_write_frame(m_fmt, pkt);
        if (ret < 0) {
            // Set for muxing and disk errors, not for encoder errors. After an encoder error
            // finish() therefore still tries to end the file with a normal trailer.
            m_writeFailed = true;
            m_lastError = writeFailure(ret, m_path,
                                       QCoreApplication::translate("MCsPL_AudioFileAutoEncoder",
                                                                   "Failed to write audio packet: %1")
                                           .arg(FfmpegErrorString(ret)));
            av_packet_free(&pkt);
            return false;
        }
    }
    av_packet_free(&pkt);
    if (frame && frame->nb_samples > 0)
        m_secondsWritten = double(m_samplesSent) / m_enc->sample_rate;
    return true;
}

// After a write failure nothing more is encoded and the file goes straight to closeDamagedFile().
// Without an open file, or on a second call, it does nothing. After a normal end the muxer and
// encoder stay allocated until discard().
void MCsAudioFileWriter::finish()
{
    if (!m_fifo || !m_enc || !m_fmt || !m_headerWritten)
        return;
    if (!m_writeFailed)
        encodeRemainder();
    if (!m_writeFailed && m_fmt->pb) {
        // The trailer rewrites the header for what was written: only once all
        // of that is known to be on disk.
        avio_flush(m_fmt->pb);
        if (m_fmt->pb->error < 0)
            m_writeFailed = true;
        else
            markIntact();
    }
    if (!m_writeFailed) {
        const int trailer = av_write_trailer(m_fmt);
        // The marks date from the flush above, so a failed trailer costs only what was written
        // after it.
        if (trailer < 0 || (m_fmt->pb && m_fmt->pb->error < 0))
            m_writeFailed = true;
    }
    if (m_writeFailed)
        closeDamagedFile();
    // Written out: only the counters stay readable.
    m_headerWritten = false;
}

// The order matters: the resampler's tail joins the FIFO, full frames go out, then the short rest,
// and last the encoder is drained. Write errors reach finish() through m_writeFailed.
void MCsAudioFileWriter::encodeRemainder()
{
    if (m_swr) {
        uint8_t **out = nullptr;
        if (av_samples_alloc_array_and_samples(&out, nullptr, m_enc->ch_layout.nb_channels, kSwrDrainSamples,
                                               m_enc->sample_fmt, 0) >= 0) {
            // Null input asks the resampler for the samples it still holds.
            const int n = swr_convert(m_swr, out, kSwrDrainSamples, nullptr, 0);
            if (n > 0)
                av_audio_fifo_write(m_fifo, reinterpret_cast<void **>(out), n);
            av_freep(&out[0]);
            av_freep(&out);
        }
    }
    encodeAvailableFrames();
    const int remaining = av_audio_fifo_size(m_fifo);
    if (remaining > 0) {
        // With 300 samples left and a frame size of 1024, the frame gets 1024 samples, 724 of them
        // silence, or just 300 if the encoder takes a short last frame.
        const int frameSize = (m_enc->frame_size > 0 && remaining < m_enc->frame_size) ? m_enc->frame_size
                                                                                      : remaining;
        // Variable-size encoders take the remainder as it is; fixed-size ones
        // get it zero-padded, unless they accept a short last frame.
        const bool shortLastOk = m_enc->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME;
        AVFrame *frame = av_frame_alloc();
        if (frame) {
            frame->nb_samples = shortLastOk ? remaining : frameSize;
            frame->format = m_enc->sample_fmt;
            frame->sample_rate = m_enc->sample_rate;
            av_channel_layout_copy(&frame->ch_layout, &m_enc->ch_layout);
            if (av_frame_get_buffer(frame, 0) >= 0) {
                // A new frame buffer is not cleared, so it is silenced whole before the read
                // overwrites its start.
                av_samples_set_silence(frame->data, 0, frame->nb_samples, m_enc->ch_layout.nb_channels,
                                       m_enc->sample_fmt);
                av_audio_fifo_read(m_fifo, reinterpret_cast<void **>(frame->data), remaining);
                if (m_sumSamples)
                    m_unflushedSamples.append(reinterpret_cast<const char *>(frame->data[0]),
                                              remaining * m_enc->ch_layout.nb_channels * kSummedBytesPerSample);
                frame->pts = m_samplesSent;
                // Padding is left out here and in the checksum, so the length counts real samples
                // only.
                m_samplesSent += remaining;
                encodeFrame(frame);
            }
            av_frame_free(&frame);
        }
    }
    encodeFrame(nullptr);
    // Covers all samples sent, the short last frame included; after a failed write
    // closeDamagedFile() replaces it.
    m_secondsWritten = double(m_samplesSent) / m_enc->sample_rate;
}
