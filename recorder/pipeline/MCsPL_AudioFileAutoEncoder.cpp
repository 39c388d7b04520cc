#include "recorder/pipeline/MCsPL_AudioFileAutoEncoder.h"

#include "recorder/app/MCsAppPaths.h"
#include "recorder/capture/MCsAudioFileFormat.h"
#include "recorder/pipeline/FfmpegErrorString.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {
constexpr int kMaxCollisionSuffix = 9999;
constexpr int kSwrDrainSamples = 4096;
constexpr int kMinFifoSamples = 4096;
constexpr qint64 kBytesPerMiB = 1048576;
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
    const AVClass *muxerClass = fmt->oformat->priv_class;
    return av_opt_find(&muxerClass, "movflags", nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ) != nullptr;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", text);
}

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

bool sameShape(const QAudioFormat &a, const QAudioFormat &b)
{
    return a.sampleRate() == b.sampleRate() && a.channelCount() == b.channelCount()
        && a.sampleFormat() == b.sampleFormat();
}
} // namespace

MCsPL_AudioFileAutoEncoder::MCsPL_AudioFileAutoEncoder(
    const MCsPLEncoderConfig &config, const QString &outputDir, const QString &filePrefix,
    const QString &namingTemplate, int sliceMode, qint64 sliceBytes, double sliceSeconds,
    int newFileAfterSlice, qint64 sessionLimitMB, QSharedPointer<MCsPL_Frame2FileSearchTool> frameMap,
    const QString &)
    : m_config(config), m_outputDir(outputDir), m_prefix(filePrefix), m_template(namingTemplate),
      m_sliceMode(sliceMode), m_sliceBytes(sliceBytes), m_sliceSeconds(sliceSeconds),
      m_newFileAfterSlice(newFileAfterSlice), m_sessionLimitMB(sessionLimitMB), m_map(std::move(frameMap))
{
    if (m_outputDir.isEmpty())
        m_outputDir = defaultOutputDir();
    if (m_outputDir.isEmpty())
        m_outputDir = QDir::currentPath();
    m_outputDir = QDir::cleanPath(QDir(m_outputDir).absolutePath());
    QDir().mkpath(m_outputDir);
    m_sessionStart = QDateTime::currentDateTime();
}

MCsPL_AudioFileAutoEncoder::MCsPL_AudioFileAutoEncoder(const MCsPLEncoderParams &p)
    : MCsPL_AudioFileAutoEncoder(p.config, p.outputDir, p.filePrefix, p.namingTemplate, p.sliceMode, p.sliceBytes,
                                 p.sliceSeconds, p.newFileAfterSlice ? 1 : 0, p.sessionLimitMB, p.frameMap, p.language)
{
}

MCsPL_AudioFileAutoEncoder::~MCsPL_AudioFileAutoEncoder()
{
    QMutexLocker lock(&m_mutex);
    closeCurrentFile();
}

QString MCsPL_AudioFileAutoEncoder::lastError() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastError;
}

QStringList MCsPL_AudioFileAutoEncoder::sessionFiles() const
{
    QMutexLocker lock(&m_mutex);
    return m_sessionFiles;
}

qint64 MCsPL_AudioFileAutoEncoder::sessionTotalBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_totalBytes;
}

double MCsPL_AudioFileAutoEncoder::sessionTotalSeconds() const
{
    QMutexLocker lock(&m_mutex);
    return m_totalSeconds;
}

void MCsPL_AudioFileAutoEncoder::reset()
{
    QMutexLocker lock(&m_mutex);
    closeCurrentFile();
    m_fileIndex = 0;
    m_limitReached = false;
    m_inputFormat = QAudioFormat();
    m_lastError.clear();
    m_sessionFiles.clear();
    m_totalBytes = 0;
    m_totalSeconds = 0.0;
}

void MCsPL_AudioFileAutoEncoder::onStart()
{
    QMutexLocker lock(&m_mutex);
    m_sessionFiles.clear();
    m_sessionStart = QDateTime::currentDateTime();
    m_fileIndex = 0;
    m_totalBytes = 0;
    m_totalSeconds = 0.0;
    m_limitReached = false;
    m_inputFormat = QAudioFormat();
    m_lastError.clear();
    qDebug() << "MCsPL_AudioFileAutoEncoder: session started at:" << m_sessionStart.toString(Qt::ISODate);
}

void MCsPL_AudioFileAutoEncoder::onStop()
{
    QMutexLocker lock(&m_mutex);
    qDebug() << "MCsPL_AudioFileAutoEncoder::onStop";
    closeCurrentFile();
}

MCsPLIAudioProcessorResultPack MCsPL_AudioFileAutoEncoder::process(qint64 frameIdx, int frameCount, void *,
                                                                   int command, bool, const QByteArray &data,
                                                                   const QAudioFormat &format)
{
    QMutexLocker lock(&m_mutex);
    if (command == StopAndCloseCurrentFile) {
        closeCurrentFile();
        return makeDataResult({}, frameIdx, frameCount, false, format);
    }
    if (command == StartWithNewFile) {
        closeCurrentFile();
        if (openNewFile(format))
            return makeDataResult({}, frameIdx, frameCount, false, format);
        return makeTypedResult(ResultDataFailed, m_lastError, frameIdx, frameCount, format);
    }
    if (m_limitReached) {
        const QString msg = Recorder::isLimitReason(m_lastError) ? m_lastError : Recorder::limitReason(m_lastError);
        return makeTypedResult(ResultMeetLimitationAndStop, msg, frameIdx, frameCount, format);
    }
    if (data.isEmpty())
        return makeTypedResult(ResultPassThrough, m_lastError, frameIdx, frameCount, format);
    if (m_sessionLimitMB > 0) {
        qint64 sum = 0;
        for (const QString &path : std::as_const(m_sessionFiles)) {
            const QFileInfo fi(path);
            if (fi.exists() && fi.isFile())
                sum += fi.size();
        }
        if (sum >= m_sessionLimitMB * kBytesPerMiB) {
            m_limitReached = true;
            m_lastError = Recorder::limitReason(tr("Session size limit reached.")
                                                + QStringLiteral(" > %1 MB").arg(m_sessionLimitMB));
            return makeTypedResult(ResultMeetLimitationAndStop, m_lastError, frameIdx, frameCount, format);
        }
    }
    if (writeSamples(data, format, frameIdx, frameCount)) {
        MCsPLIAudioProcessorResultPack r = makeDataResult(data, frameIdx, frameCount, false, format);
        return r;
    }
    return makeTypedResult(ResultFailed, m_lastError, frameIdx, frameCount, format);
}

QString MCsPL_AudioFileAutoEncoder::baseFileName(const QString &prefix, const QString &namingTemplate,
                                                 const QDateTime &start, int index)
{
    const QString number = QStringLiteral("%1").arg(index, 4, 10, QLatin1Char('0'));
    QString base;
    if (namingTemplate.isEmpty()) {
        base = QStringLiteral("%1_%2").arg(start.toString(QStringLiteral("yyyyMMdd_hhmmss")), number);
    } else {
        const QDate d = start.date();
        const QTime t = start.time();
        auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        base = namingTemplate;
        base.replace(QStringLiteral("YYYY"), QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')));
        base.replace(QStringLiteral("MM"), two(d.month()));
        base.replace(QStringLiteral("DD"), two(d.day()));
        base.replace(QStringLiteral("hh"), two(t.hour()));
        base.replace(QStringLiteral("mm"), two(t.minute()));
        base.replace(QStringLiteral("ss"), two(t.second()));
        base += QStringLiteral("_%1").arg(number);
    }
    // Prefix and template may come from a scheduled task: a separator in them
    // must never move the file into another folder, a leading dot would hide
    // the file, and the other characters that file systems and file managers
    // refuse or treat as wildcards become "_" as well (the settings say so).
    QString name = prefix + base;
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, QLatin1Char('_'));
    name.remove(QChar(0));
    int dots = 0;
    while (dots < name.size() && name.at(dots) == QLatin1Char('.'))
        ++dots;
    name.remove(0, dots);
    return name;
}

QString MCsPL_AudioFileAutoEncoder::fileExtension(const QString &extension, const QString &formatName)
{
    static const QRegularExpression nonAlnum(QStringLiteral("[^A-Za-z0-9]"));
    QString ext = extension.isEmpty() ? formatName : extension;
    ext.remove(nonAlnum);
    if (ext.isEmpty())
        return QStringLiteral("bin");
    if (ext.compare(QLatin1String("pcm"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("wav");
    return ext;
}

QString MCsPL_AudioFileAutoEncoder::choosePath()
{
    const QString name = baseFileName(m_prefix, m_template, m_sessionStart, m_fileIndex);
    const QString ext = fileExtension(m_config.extension, m_config.formatName);
    const QDir dir(m_outputDir);
    QString path = dir.filePath(QStringLiteral("%1.%2").arg(name, ext));
    for (int n = 1; QFileInfo::exists(path); ++n) {
        if (n > kMaxCollisionSuffix)
            return {}; // never overwrite an existing recording
        path = dir.filePath(QStringLiteral("%1_%2.%3").arg(name).arg(n).arg(ext));
    }
    // Refuse anything that would not land directly inside the output folder.
    const QString clean = QDir::cleanPath(path);
    if (QFileInfo(clean).absolutePath() != m_outputDir)
        return {};
    return clean;
}

void MCsPL_AudioFileAutoEncoder::freeFileState()
{
    if (m_fmt) {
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
    m_firstFrame = -1;
    m_endFrame = -1;
}

bool MCsPL_AudioFileAutoEncoder::openNewFile(const QAudioFormat &inputFormat)
{
    closeCurrentFile();
    m_inputFormat = inputFormat;
    freeFileState();

    auto fail = [this](const QString &text) {
        m_lastError = text;
        freeFileState();
        return false;
    };

    const AVCodec *codec = findEncoderForFormat(m_config.formatName);
    if (!codec)
        return fail(tr("No encoder found for format %1").arg(m_config.formatName));
    m_enc = avcodec_alloc_context3(codec);
    if (!m_enc)
        return fail(tr("Failed to allocate codec context"));

    int rate = m_config.sampleRate;
    if (codec->id == AV_CODEC_ID_OPUS && rate != 8000 && rate != 12000 && rate != 16000 && rate != 24000
        && rate != 48000)
        rate = 48000;
    m_enc->sample_rate = rate;
    m_enc->bit_rate = qint64(m_config.bitrateKbps) * 1000;
    m_enc->time_base = AVRational{1, rate};
    m_enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_channel_layout_default(&m_enc->ch_layout, m_config.channels);
    m_enc->sample_fmt = (codec->sample_fmts && codec->sample_fmts[0] != AV_SAMPLE_FMT_NONE)
                            ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    if (QByteArray(codec->name).startsWith("pcm_")) {
        const int bps = av_get_bytes_per_sample(av_get_packed_sample_fmt(m_enc->sample_fmt));
        if (bps > 0 && rate > 0 && m_config.channels > 0)
            m_enc->bit_rate = qint64(bps) * 8 * rate * m_config.channels;
    }
    if (m_config.variableBitrate) {
        m_enc->flags |= AV_CODEC_FLAG_QSCALE;
        m_enc->global_quality = 2 * FF_QP2LAMBDA;
    }
    int ret = avcodec_open2(m_enc, codec, nullptr);
    if (ret < 0)
        return fail(tr("Failed to open codec: %1").arg(FfmpegErrorString(ret)));

    const AVSampleFormat inFmt = toAvSampleFormat(inputFormat.sampleFormat());
    if (inFmt == AV_SAMPLE_FMT_NONE || inputFormat.channelCount() <= 0 || inputFormat.sampleRate() <= 0)
        return fail(tr("Unsupported input sample format"));
    if (inputFormat.channelCount() != m_enc->ch_layout.nb_channels || inputFormat.sampleRate() != rate
        || inFmt != m_enc->sample_fmt) {
        AVChannelLayout inLayout;
        av_channel_layout_default(&inLayout, inputFormat.channelCount());
        ret = swr_alloc_set_opts2(&m_swr, &m_enc->ch_layout, m_enc->sample_fmt, rate, &inLayout, inFmt,
                                  inputFormat.sampleRate(), 0, nullptr);
        av_channel_layout_uninit(&inLayout);
        if (ret < 0 || !m_swr || swr_init(m_swr) < 0)
            return fail(tr("swr init failed"));
    }
    m_fifo = av_audio_fifo_alloc(m_enc->sample_fmt, m_config.channels, std::max(rate, kMinFifoSamples));
    if (!m_fifo)
        return fail(tr("av_audio_fifo_alloc failed"));

    const QString path = choosePath();
    if (path.isEmpty())
        return fail(tr("Failed to open output file: %1")
                        .arg(QDir(m_outputDir).filePath(baseFileName(m_prefix, m_template, m_sessionStart,
                                                                     m_fileIndex))));
    const QByteArray pathUtf8 = path.toUtf8();
    const QByteArray muxName = m_config.formatName.toUtf8();
    avformat_alloc_output_context2(&m_fmt, nullptr, muxName.isEmpty() ? nullptr : muxName.constData(),
                                   pathUtf8.constData());
    if (!m_fmt)
        avformat_alloc_output_context2(&m_fmt, nullptr, nullptr, pathUtf8.constData());
    if (!m_fmt)
        return fail(tr("Failed to allocate output context"));
    m_stream = avformat_new_stream(m_fmt, nullptr);
    if (!m_stream)
        return fail(tr("Failed to create stream"));
    m_stream->time_base = m_enc->time_base;
    if (avcodec_parameters_from_context(m_stream->codecpar, m_enc) < 0)
        return fail(tr("Failed to create stream"));
    if (!(m_fmt->oformat->flags & AVFMT_NOFILE)) {
        if (avio_open(&m_fmt->pb, pathUtf8.constData(), AVIO_FLAG_WRITE) < 0)
            return fail(tr("Failed to open output file: %1").arg(path));
    }
    AVDictionary *muxOptions = nullptr;
    if (takesMovFlags(m_fmt)) {
        av_dict_set(&muxOptions, "movflags", kFragmentedMp4Flags, 0);
        av_dict_set(&muxOptions, "frag_duration", kFragmentMicroseconds, 0);
    }
    const int headerResult = avformat_write_header(m_fmt, &muxOptions);
    av_dict_free(&muxOptions);
    if (headerResult < 0) {
        const bool created = !(m_fmt->oformat->flags & AVFMT_NOFILE);
        fail(tr("Failed to write header"));
        if (created)
            QFile::remove(path); // nothing playable was written
        return false;
    }
    m_headerWritten = true;
    // Only a file that really exists joins the session's list.
    m_sessionFiles.append(path);
    m_path = path;
    m_samplesSent = 0;
    m_bytesWritten = 0;
    m_secondsWritten = 0.0;
    m_firstFrame = -1;
    m_endFrame = -1;
    ++m_fileIndex;
    qDebug() << "Opened file:" << path << "codec=" << codec->name << "frame_size=" << m_enc->frame_size
             << "sample_fmt=" << av_get_sample_fmt_name(m_enc->sample_fmt) << "bit_rate=" << m_enc->bit_rate
             << "session file #" << m_sessionFiles.size();
    return true;
}

bool MCsPL_AudioFileAutoEncoder::writeSamples(const QByteArray &pcm, const QAudioFormat &format,
                                              qint64 frameIdx, qint64 frameCount)
{
    if (pcm.isEmpty())
        return true;
    if (!m_fmt) {
        if (!openNewFile(format))
            return false;
    } else if (!sameShape(format, m_inputFormat)) {
        if (!openNewFile(format))
            return false;
    }
    if (m_firstFrame == -1)
        m_firstFrame = frameIdx;
    m_endFrame = frameIdx + frameCount;

    const int bytesPerSample = format.bytesPerSample();
    const int inChannels = format.channelCount();
    if (bytesPerSample <= 0 || inChannels <= 0) {
        m_lastError = tr("Unsupported input sample format");
        return false;
    }
    const int inSamples = int(pcm.size() / (inChannels * bytesPerSample));
    if (m_swr) {
        const qint64 delay = swr_get_delay(m_swr, format.sampleRate());
        const int capacity = int(av_rescale_rnd(delay + inSamples, m_enc->sample_rate, format.sampleRate(),
                                                AV_ROUND_UP));
        uint8_t **out = nullptr;
        if (av_samples_alloc_array_and_samples(&out, nullptr, m_enc->ch_layout.nb_channels, capacity,
                                               m_enc->sample_fmt, 0) < 0) {
            m_lastError = tr("av_samples_alloc failed");
            return false;
        }
        const uint8_t *in[1] = {reinterpret_cast<const uint8_t *>(pcm.constData())};
        const int converted = swr_convert(m_swr, out, capacity, in, inSamples);
        bool ok = converted >= 0;
        if (!ok)
            m_lastError = tr("swr_convert failed");
        else if (converted > 0 && av_audio_fifo_write(m_fifo, reinterpret_cast<void **>(out), converted) < converted) {
            m_lastError = tr("av_audio_fifo_write failed");
            ok = false;
        }
        av_freep(&out[0]);
        av_freep(&out);
        if (!ok)
            return false;
    } else {
        void *in[1] = {const_cast<char *>(pcm.constData())};
        if (av_audio_fifo_write(m_fifo, in, inSamples) < inSamples) {
            m_lastError = tr("av_audio_fifo_write failed");
            return false;
        }
    }
    if (!encodeAvailableFrames())
        return false;
    // Push what was written to the kernel, so finished data survive a crash.
    if (m_fmt && m_fmt->pb)
        avio_flush(m_fmt->pb);
    return sliceCheck();
}

bool MCsPL_AudioFileAutoEncoder::encodeAvailableFrames()
{
    const int frameSize = m_enc->frame_size > 0 ? m_enc->frame_size : av_audio_fifo_size(m_fifo);
    while (frameSize > 0 && av_audio_fifo_size(m_fifo) >= frameSize) {
        AVFrame *frame = av_frame_alloc();
        if (!frame) {
            m_lastError = tr("Failed to allocate audio frame");
            return false;
        }
        frame->nb_samples = frameSize;
        frame->format = m_enc->sample_fmt;
        frame->sample_rate = m_enc->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &m_enc->ch_layout);
        if (av_frame_get_buffer(frame, 0) < 0
            || av_audio_fifo_read(m_fifo, reinterpret_cast<void **>(frame->data), frameSize) < frameSize) {
            m_lastError = tr("Failed to allocate audio frame");
            av_frame_free(&frame);
            return false;
        }
        frame->pts = m_samplesSent;
        m_samplesSent += frameSize;
        const bool ok = encodeFrame(frame);
        av_frame_free(&frame);
        if (!ok)
            return false;
    }
    return true;
}

bool MCsPL_AudioFileAutoEncoder::encodeFrame(AVFrame *frame)
{
    int ret = avcodec_send_frame(m_enc, frame);
    if (ret < 0) {
        // The failure ends the recording, so its text must say why.
        m_lastError = tr("Failed to send audio frame to the encoder: %1").arg(FfmpegErrorString(ret));
        qWarning() << "avcodec_send_frame failed:" << FfmpegErrorString(ret);
        return false;
    }
    AVPacket *pkt = av_packet_alloc();
    if (!pkt) {
        m_lastError = tr("Failed to allocate audio packet");
        return false;
    }
    while (true) {
        ret = avcodec_receive_packet(m_enc, pkt);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            break;
        if (ret < 0) {
            m_lastError = tr("Failed to receive encoded packet: %1").arg(FfmpegErrorString(ret));
            av_packet_free(&pkt);
            return false;
        }
        pkt->stream_index = m_stream->index;
        av_packet_rescale_ts(pkt, m_enc->time_base, m_stream->time_base);
        m_bytesWritten += pkt->size;
        ret = av_interleaved_write_frame(m_fmt, pkt);
        if (ret < 0) {
            m_lastError = tr("Failed to write audio packet: %1").arg(FfmpegErrorString(ret));
            av_packet_free(&pkt);
            return false;
        }
    }
    av_packet_free(&pkt);
    if (frame && frame->nb_samples > 0)
        m_secondsWritten = double(m_samplesSent) / m_enc->sample_rate;
    return true;
}

bool MCsPL_AudioFileAutoEncoder::sliceCheck()
{
    const bool due = (m_sliceMode == Recorder::SliceByTime && m_secondsWritten >= m_sliceSeconds)
                     || (m_sliceMode == Recorder::SliceBySize && m_bytesWritten >= m_sliceBytes);
    if (!due)
        return true;
    qDebug() << "Slice triggered: mode=" << m_sliceMode << "bytes=" << m_bytesWritten << "sec=" << m_secondsWritten;
    if (m_newFileAfterSlice != 0) {
        const QAudioFormat format = m_inputFormat;
        closeCurrentFile();
        if (!openNewFile(format))
            qWarning() << "Failed to open new file after slice:" << m_lastError;
        return true;
    }
    closeCurrentFile();
    m_limitReached = true;
    m_lastError = Recorder::limitReason(tr("Slice limit reached."));
    return false;
}

void MCsPL_AudioFileAutoEncoder::closeCurrentFile()
{
    if (m_fifo && m_enc && m_fmt && m_headerWritten) {
        if (m_swr) {
            uint8_t **out = nullptr;
            if (av_samples_alloc_array_and_samples(&out, nullptr, m_enc->ch_layout.nb_channels, kSwrDrainSamples,
                                                   m_enc->sample_fmt, 0) >= 0) {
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
                    av_samples_set_silence(frame->data, 0, frame->nb_samples, m_enc->ch_layout.nb_channels,
                                           m_enc->sample_fmt);
                    av_audio_fifo_read(m_fifo, reinterpret_cast<void **>(frame->data), remaining);
                    frame->pts = m_samplesSent;
                    m_samplesSent += remaining;
                    encodeFrame(frame);
                }
                av_frame_free(&frame);
            }
        }
        encodeFrame(nullptr);
        m_secondsWritten = double(m_samplesSent) / m_enc->sample_rate;
    }
    if (m_fmt) {
        if (m_headerWritten)
            av_write_trailer(m_fmt);
        m_totalBytes += m_bytesWritten;
        m_totalSeconds += m_secondsWritten;
        if (m_map && m_firstFrame >= 0 && m_firstFrame < m_endFrame) {
            m_map->addFileRange(m_firstFrame, m_endFrame, m_path);
            qDebug() << "File mapping:" << m_path << "[" << m_firstFrame << "," << m_endFrame << ")"
                     << "bytes=" << m_bytesWritten << "sec=" << m_secondsWritten;
        }
    }
    freeFileState();
}
