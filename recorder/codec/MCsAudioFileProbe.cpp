/*
 * Reads an audio file's duration, bitrate, rate and channel count with libavformat. The first pass
 * takes what the demuxer reports; for demuxers with "aac" in their name a second pass counts
 * packets and replaces the duration, and with it an implausible bitrate. The second pass opens the
 * file again by itself, so the two share no demuxer state. What cannot be read stays 0; there is
 * no error text.
 */
#include "recorder/codec/MCsAudioFileProbe.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

MCsAudioFileProbe::Info MCsAudioFileProbe::probe(const QString &path)
{
    Info info;
    AVFormatContext *fmt = nullptr;
    if (avformat_open_input(&fmt, path.toUtf8().constData(), nullptr, nullptr) >= 0) {
        if (avformat_find_stream_info(fmt, nullptr) >= 0) {
            // FFmpeg gives this duration in microseconds; an unknown one is negative and becomes
            // 0.
            info.durationMs = fmt->duration > 0 ? fmt->duration / 1000 : 0;
            info.bitrateKbps = fmt->bit_rate > 0 ? int(fmt->bit_rate / 1000) : 0;
            const int idx = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
            if (idx >= 0) {
                const AVCodecParameters *par = fmt->streams[idx]->codecpar;
                info.sampleRate = par->sample_rate;
                info.channels = par->ch_layout.nb_channels;
                if (info.bitrateKbps == 0 && par->bit_rate > 0)
                    info.bitrateKbps = int(par->bit_rate / 1000);
            }
            // A raw AAC stream has no index: its container duration is a guess.
            if (fmt->iformat && QString::fromLatin1(fmt->iformat->name).contains(QLatin1String("aac"),
                                                                                 Qt::CaseInsensitive)) {
                // The rate and channels go in by reference, so the count can fill those still at
                // 0. A result of 0 keeps the container's duration.
                const qint64 d = aacDurationMs(path, info.sampleRate, info.channels);
                if (d > 0) {
                    info.durationMs = d;
                    const QFileInfo fi(path);
                    if (fi.exists()) {
                        // Bits per millisecond equal kbit/s: 1,920,000 bytes over 120,000 ms give
                        // 128.
                        const qint64 e = fi.size() * 8 / d;
                        // With e = 128 the allowed gap is max(64, 64): a reported 200 is replaced,
                        // 190 stays.
                        if (e > 0
                            && (info.bitrateKbps < kMinPlausibleKbps
                                || (info.bitrateKbps > 0
                                    && std::llabs(info.bitrateKbps - e) > std::max(kMinBitrateGapKbps, e / 2))))
                            info.bitrateKbps = int(e);
                    }
                }
            }
        }
        avformat_close_input(&fmt);
    }
    return info;
}

qint64 MCsAudioFileProbe::aacDurationMs(const QString &path, int &sampleRate, int &channels)
{
    AVFormatContext *fmt = nullptr;
    if (avformat_open_input(&fmt, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return 0;
    qint64 result = 0;
    if (avformat_find_stream_info(fmt, nullptr) >= 0) {
        const int idx = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (idx >= 0) {
            const AVStream *st = fmt->streams[idx];
            if (sampleRate < 1)
                sampleRate = st->codecpar->sample_rate;
            if (channels < 1)
                channels = st->codecpar->ch_layout.nb_channels;
            qint64 d = 0;
            qint64 s = 0;
            bool anyDuration = false;
            AVPacket *pkt = av_packet_alloc();
            // Packets are read but not decoded, so the time this takes grows with the file's
            // length.
            while (pkt && av_read_frame(fmt, pkt) >= 0) {
                if (pkt->stream_index == idx) {
                    if (pkt->duration > 0) {
                        d += pkt->duration;
                        anyDuration = true;
                    } else if (st->codecpar->frame_size > 0) {
                        s += st->codecpar->frame_size;
                    } else if (st->codecpar->codec_id == AV_CODEC_ID_AAC) {
                        s += kAacFrameSize;
                    }
                }
                av_packet_unref(pkt);
            }
            av_packet_free(&pkt);
            // Once one packet carries a duration, the samples counted for packets without one are
            // ignored. At a time base of 1/44100, 441,000 ticks give 10,000 ms. Otherwise 100
            // frames of 1024 samples at 48,000 Hz give 2133 ms.
            if (anyDuration && st->time_base.den > 0)
                result = std::max<qint64>(0, qint64(double(st->time_base.num) / st->time_base.den * d * 1000 + 0.5));
            else if (s >= 1 && sampleRate > 0)
                result = std::max<qint64>(0, s * 1000 / sampleRate);
        }
    }
    avformat_close_input(&fmt);
    return result;
}
