/*
 * Supplies both ends of a pipeline test: PCM blocks to push in, and measurements of the files that
 * come out. toneBlock and silenceBlock fill buffers laid out by a format such as pcmFormat
 * returns, while decodeAudioFile and streamFrameSize open a finished file through FFmpeg. Errors
 * come back in the return value, as an error text or a 0.
 */
#include "PipelineTestSupport.h"

#include <QHash>
#include <QVector>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

DecodedAudio decodeAudioFile(const QString &path)
{
    DecodedAudio out;
    AVFormatContext *fmt = nullptr;
    const QByteArray p = path.toUtf8();
    if (avformat_open_input(&fmt, p.constData(), nullptr, nullptr) < 0) {
        out.error = QStringLiteral("cannot open");
        return out;
    }
    if (avformat_find_stream_info(fmt, nullptr) < 0) {
        out.error = QStringLiteral("no stream info");
        avformat_close_input(&fmt);
        return out;
    }
    // A negative index means the file opened but holds no audio stream.
    const int idx = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (idx < 0) {
        out.error = QStringLiteral("no audio stream");
        avformat_close_input(&fmt);
        return out;
    }
    const AVCodec *codec = avcodec_find_decoder(fmt->streams[idx]->codecpar->codec_id);
    AVCodecContext *dec = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(dec, fmt->streams[idx]->codecpar);
    if (!codec || avcodec_open2(dec, codec, nullptr) < 0) {
        out.error = QStringLiteral("cannot open decoder");
        avcodec_free_context(&dec);
        avformat_close_input(&fmt);
        return out;
    }
    out.codec = QString::fromUtf8(codec->name);
    AVPacket *pkt = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    // One packet may yield no frame or several, so this reads until the decoder wants more input
    // or has ended. Rate and channels come from the decoded frames, the last one winning, not from
    // the container's header.
    auto drain = [&] {
        while (avcodec_receive_frame(dec, frame) >= 0) {
            out.samples += frame->nb_samples;
            out.sampleRate = frame->sample_rate;
            out.channels = frame->ch_layout.nb_channels;
        }
    };
    while (av_read_frame(fmt, pkt) >= 0) {
        // Packets of other streams, such as cover art, are passed over, and one the decoder
        // refuses adds no samples but does not end the count.
        if (pkt->stream_index == idx && avcodec_send_packet(dec, pkt) >= 0)
            drain();
        av_packet_unref(pkt);
    }
    // A null packet marks the end of input and makes the decoder release frames it still holds
    // back; without it the sample count could fall short.
    avcodec_send_packet(dec, nullptr);
    drain();
    // A file that opens properly but decodes to nothing counts as a failure.
    out.ok = out.samples > 0;
    if (!out.ok)
        out.error = QStringLiteral("no samples decoded");
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&dec);
    avformat_close_input(&fmt);
    return out;
}

int streamFrameSize(const QString &path)
{
    AVFormatContext *fmt = nullptr;
    const QByteArray p = path.toUtf8();
    if (avformat_open_input(&fmt, p.constData(), nullptr, nullptr) < 0)
        return 0;
    avformat_find_stream_info(fmt, nullptr);
    int size = 0;
    const int idx = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (idx >= 0)
        size = fmt->streams[idx]->codecpar->frame_size;
    avformat_close_input(&fmt);
    return size;
}

QAudioFormat pcmFormat(int rate, int channels)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    // toneBlock writes its samples as qint16, so it depends on this sample format.
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

QByteArray toneBlock(qint64 firstFrame, int frames, const QAudioFormat &format, double amplitude)
{
    // One second of the tone, computed once: 440 Hz repeats exactly every second.
    static QHash<QPair<int, int>, QVector<qint16>> tables;
    const int rate = format.sampleRate();
    // The amplitude is keyed in thousandths, so 0.5 becomes 500 and amplitudes equal to three
    // decimals share a table.
    QVector<qint16> &table = tables[{rate, int(amplitude * 1000)}];
    if (table.isEmpty()) {
        table.resize(rate);
        for (int i = 0; i < rate; ++i)
            table[i] = qint16(amplitude * 32767 * std::sin(2 * M_PI * 440 * double(i) / rate));
    }
    QByteArray out(qsizetype(frames) * format.bytesPerFrame(), Qt::Uninitialized);
    qint16 *s = reinterpret_cast<qint16 *>(out.data());
    const int ch = format.channelCount();
    for (int i = 0; i < frames; ++i) {
        // The table wraps after one second: at 48000 Hz, frame 48100 reads entry 100. Blocks
        // pushed one after another therefore join without a jump in phase.
        const qint16 v = table[int((firstFrame + i) % rate)];
        for (int c = 0; c < ch; ++c)
            s[i * ch + c] = v;
    }
    return out;
}

QByteArray silenceBlock(int frames, const QAudioFormat &format)
{
    // Zero bytes are silence for signed samples such as Int16; unsigned 8-bit audio has its
    // midpoint at 128.
    return QByteArray(qsizetype(frames) * format.bytesPerFrame(), '\0');
}
