/*
 * Decodes WAV files without FFmpeg's demuxer: the chunk headers are parsed by hand and the raw
 * samples are pushed through swresample into the ring. decodeToRing reads the start of the file,
 * lets parseWavHeader find the format and the sample data, sets up the resampler, then loops over
 * blocks until the data ends or abort is set. The loop shares the abort, pause and seek atomics
 * with its caller and looks at them once per round, before it reads a block. Positions are counted
 * in source bytes, so they do not depend on the output rate.
 */
#include "recorder/codec/MCsWavPcmFallbackDecoder.h"

#include "recorder/codec/FfmpegErrorString.h"
#include "recorder/codec/MCsAudioRingBufferDevice.h"
#include "recorder/codec/MCsFfmpegAudioDecoderWorker.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace {
constexpr int kMinHeaderBytes = 44;
constexpr int kMinFmtBytes = 16;
// WAVEFORMATEXTENSIBLE: cbSize at 16, valid bits 18, channel mask 20, then the
// SubFormat GUID at 24 whose first two bytes are the real format tag.
constexpr int kExtensibleFmtBytes = 40;
constexpr int kSubFormatOffset = 24;
constexpr int kMaxChannels = 8;

// The caller must have checked that the bytes exist. The pointer may be unaligned, since
// qFromLittleEndian copes with that.
quint16 u16(const char *p) { return qFromLittleEndian<quint16>(p); }
quint32 u32(const char *p) { return qFromLittleEndian<quint32>(p); }

// The three results are interleaved formats, which is why decodeToRing passes swr_convert a single
// output plane.
AVSampleFormat outputSampleFormat(const QAudioFormat &f)
{
    switch (f.sampleFormat()) {
    case QAudioFormat::Int16: return AV_SAMPLE_FMT_S16;
    case QAudioFormat::Int32: return AV_SAMPLE_FMT_S32;
    default: return AV_SAMPLE_FMT_FLT;
    }
}
} // namespace

bool MCsWavPcmFallbackDecoder::canHandle(const QString &filePath) const
{
    // Only the name is checked, with case ignored, so "A.WAV" matches too. The content is judged
    // later by parseWavHeader.
    const QString suffix = QFileInfo(filePath).suffix().toLower();
    const bool ok = suffix == QLatin1String("wav");
    qDebug() << "[WavFallback] canHandle? suffix=" << suffix << "ok=" << ok << "path=" << filePath;
    return ok;
}

// Walks the chunks from offset 12 and validates the fields only after the walk, so a chunk missing
// from the buffer is reported before any bad value. On failure errorOut holds the reason and out
// may be partly filled.
bool MCsWavPcmFallbackDecoder::parseWavHeader(const QByteArray &header, WavHeaderInfo &out, QString &errorOut)
{
    out = WavHeaderInfo{};
    const qint64 n = header.size();
    const char *b = header.constData();
    if (n < kMinHeaderBytes) {
        errorOut = QStringLiteral("WAV header too small");
        return false;
    }
    // Every field is read little-endian, so a big-endian RIFX file is refused here.
    if (header.left(4) != "RIFF") {
        errorOut = QStringLiteral("Not a RIFF WAV (RIFF/RIFX missing)");
        return false;
    }
    if (header.mid(8, 4) != "WAVE") {
        errorOut = QStringLiteral("Not a WAVE file (WAVE missing)");
        return false;
    }
    bool haveFmt = false;
    bool haveData = false;
    qint64 pos = 12;
    while (pos + 8 <= n) {
        const QByteArray id = header.mid(int(pos), 4);
        // Widening to 64 bits keeps body + size from overflowing even for the largest 32-bit size.
        const qint64 size = u32(b + pos + 4);
        const qint64 body = pos + 8;
        if (id == "fmt ") {
            // A fmt chunk that runs past the buffer ends the walk before any field is read, and
            // the missing-fmt error below reports it.
            if (body + size > n)
                break;
            if (size < kMinFmtBytes) {
                errorOut = QStringLiteral("fmt chunk too small");
                return false;
            }
            out.audioFormat = u16(b + body);
            out.channels = u16(b + body + 2);
            // A rate above the signed 32-bit range turns negative here and is refused by the
            // sample rate check below.
            out.sampleRate = qint32(u32(b + body + 4));
            out.bitsPerSample = u16(b + body + 14);
            // If an extensible chunk is shorter than 40 bytes, the extensible tag stays in
            // sampleFormat and the check below refuses the file.
            out.sampleFormat = out.audioFormat;
            if (out.audioFormat == kFormatExtensible && size >= kExtensibleFmtBytes)
                out.sampleFormat = u16(b + body + kSubFormatOffset);
            haveFmt = true;
        } else if (id == "data") {
            out.dataOffset = body;
            out.dataSize = size;
            haveData = true;
            // The samples follow, so the walk stops and a fmt chunk has to come before the data
            // chunk. With a 16-byte fmt chunk at 12, its body starts at 20, the data chunk at 36
            // and the samples at 44.
            break;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a body at 44 with size
        // 27 ends at 71, so the next chunk is at 72.
        pos = body + size;
        if (pos & 1)
            ++pos;
    }
    if (!haveFmt) {
        errorOut = QStringLiteral("WAV missing fmt chunk");
        return false;
    }
    if (!haveData) {
        errorOut = QStringLiteral("WAV missing data chunk");
        return false;
    }
    if (out.channels < 1 || out.channels > kMaxChannels) {
        errorOut = QStringLiteral("Invalid channel count");
        return false;
    }
    if (out.sampleRate <= 0) {
        errorOut = QStringLiteral("Invalid sample rate");
        return false;
    }
    if (out.audioFormat != kFormatPcm && out.audioFormat != kFormatFloat && out.audioFormat != kFormatExtensible) {
        errorOut = QStringLiteral("Unsupported WAV audioFormat=%1").arg(out.audioFormat);
        return false;
    }
    if (out.audioFormat == kFormatExtensible && out.sampleFormat != kFormatPcm && out.sampleFormat != kFormatFloat) {
        errorOut = QStringLiteral("Unsupported WAV audioFormat=%1").arg(out.sampleFormat);
        return false;
    }
    if (out.bitsPerSample != 16 && out.bitsPerSample != 32) {
        errorOut = QStringLiteral("Unsupported bitsPerSample (fallback supports 16/32)");
        return false;
    }
    return true;
}

// Blocks the calling thread until the data ends, abort is set or a step fails. errorOut is set
// only when it returns false.
bool MCsWavPcmFallbackDecoder::decodeToRing(const QString &filePath, MCsAudioRingBufferDevice *ring,
                                            const QAudioFormat &outFormat, const std::atomic<bool> &abort,
                                            const std::atomic<bool> &paused, std::atomic<qint64> &pendingSeekMs,
                                            qint64 &lastPositionMs, const std::function<void(qint64)> &onPosition,
                                            QString &errorOut)
{
    qDebug() << "[WavFallback] decodeToRing called for:" << filePath;
    if (!ring) {
        errorOut = QStringLiteral("ring is null");
        return false;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        errorOut = QStringLiteral("QFile open failed");
        return false;
    }
    const QByteArray header = file.read(kHeaderBytes);
    if (header.isEmpty()) {
        errorOut = QStringLiteral("read header failed");
        return false;
    }
    WavHeaderInfo info;
    QString parseError;
    if (!parseWavHeader(header, info, parseError)) {
        errorOut = QStringLiteral("parseWavHeader failed: ") + parseError;
        return false;
    }
    // Reading the header moved the file position past the start of the samples, so it has to go
    // back.
    if (!file.seek(info.dataOffset)) {
        errorOut = QStringLiteral("seek to dataOffset failed");
        return false;
    }

    const bool isFloat = info.sampleFormat == kFormatFloat && info.bitsPerSample == 32;
    const AVSampleFormat inFmt = isFloat ? AV_SAMPLE_FMT_FLT
                                         : (info.bitsPerSample == 16 ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_S32);
    const AVSampleFormat outFmt = outputSampleFormat(outFormat);
    const int outRate = outFormat.sampleRate() > 0 ? outFormat.sampleRate() : 48000;
    const int outChannels = outFormat.channelCount() > 0 ? outFormat.channelCount() : 2;

    SwrContext *swr = swr_alloc();
    if (!swr) {
        errorOut = QStringLiteral("swr_alloc failed");
        return false;
    }
    AVChannelLayout inLayout{};
    AVChannelLayout outLayout{};
    // The layout follows from the channel count alone, for example stereo for 2.
    av_channel_layout_default(&inLayout, info.channels);
    av_channel_layout_default(&outLayout, outChannels);
    // Needed on each way out from here on, since neither the context nor the layouts free
    // themselves.
    auto release = [&] {
        swr_free(&swr);
        av_channel_layout_uninit(&inLayout);
        av_channel_layout_uninit(&outLayout);
    };
    // The options take effect in swr_init, so they must all be set before it.
    av_opt_set_chlayout(swr, "in_chlayout", &inLayout, 0);
    av_opt_set_int(swr, "in_sample_rate", info.sampleRate, 0);
    av_opt_set_sample_fmt(swr, "in_sample_fmt", inFmt, 0);
    av_opt_set_chlayout(swr, "out_chlayout", &outLayout, 0);
    av_opt_set_int(swr, "out_sample_rate", outRate, 0);
    av_opt_set_sample_fmt(swr, "out_sample_fmt", outFmt, 0);
    av_opt_set_double(swr, "rematrix_maxval", MCsFfmpegAudioDecoderWorker::kDownmixMaxGain, 0);
    int ret = swr_init(swr);
    if (ret < 0) {
        release();
        errorOut = QStringLiteral("swr_init failed: ") + FfmpegErrorString(ret);
        return false;
    }

    // A negative value makes the first block report its position whatever the step.
    lastPositionMs = -1;
    const qint64 frameBytes = qint64(info.channels) * info.bitsPerSample / 8;
    const int outBytesPerSample = av_get_bytes_per_sample(outFmt);
    qint64 remaining = info.dataSize;
    qint64 bytesRead = 0;
    std::vector<uint8_t> outBuf(size_t(kInitialOutFrames) * outChannels * outBytesPerSample);
    QByteArray block;

    while (!abort.load()) {
        // A seek requested during a pause stays pending until playback resumes, while abort is
        // still noticed at each poll.
        if (paused.load()) {
            QThread::msleep(kPausePollMs);
            continue;
        }
        // Taking and clearing the request in one atomic step keeps a newer seek from another
        // thread from being lost. Of several requests made between two rounds, the last one wins.
        const qint64 seekMs = pendingSeekMs.exchange(-1);
        if (seekMs >= 0) {
            qint64 target = qint64(std::llround(double(seekMs) / 1000.0 * info.sampleRate * frameBytes));
            // Starting inside a frame would swap channels or split samples. At 44100 Hz, 16-bit
            // stereo, 3 ms gives 529 bytes, cut to 528, a multiple of the 4-byte frame.
            target -= target % frameBytes;
            target = std::clamp<qint64>(target, 0, info.dataSize);
            // If the file cannot seek, the request is dropped and decoding goes on from the old
            // place.
            if (file.seek(info.dataOffset + target)) {
                remaining = info.dataSize - target;
                ring->clear();
                ring->setEof(false);
                lastPositionMs = -1;
                onPosition(seekMs);
                bytesRead = target;
            }
        }
        if (remaining <= 0)
            break;
        qint64 want = std::min(kBlockBytes, remaining);
        // Keeps blocks to whole frames: with 6 channels of 16 bits a frame is 12 bytes, so 65536
        // becomes 65532. A tail shorter than one frame gives 0 and ends the loop.
        want -= want % frameBytes;
        if (want <= 0)
            break;
        block = file.read(want);
        const qint64 got = block.size() - block.size() % frameBytes;
        // The size in the header may exceed what the file holds, so an empty read also counts as
        // the end of the data.
        if (got <= 0)
            break;
        remaining -= got;
        bytesRead += got;

        const int inFrames = int(got / frameBytes);
        // Counts the input still held in the resampler and rounds up, so the output has room for
        // it all. With no delay, 16384 frames from 44100 to 48000 Hz need 17833.
        const int outFrames = int(av_rescale_rnd(swr_get_delay(swr, info.sampleRate) + inFrames, outRate,
                                                 info.sampleRate, AV_ROUND_UP));
        const size_t needed = size_t(outFrames) * outChannels * outBytesPerSample;
        if (outBuf.size() < needed)
            outBuf.resize(needed);
        uint8_t *outPlanes[1] = {outBuf.data()};
        const uint8_t *inPlanes[1] = {reinterpret_cast<const uint8_t *>(block.constData())};
        const int converted = swr_convert(swr, outPlanes, outFrames, inPlanes, inFrames);
        if (converted < 0) {
            release();
            errorOut = QStringLiteral("swr_convert failed: ") + FfmpegErrorString(converted);
            return false;
        }
        // The resampler may keep all its input for the next call and return 0 frames.
        if (converted > 0)
            ring->writePcm(reinterpret_cast<const char *>(outBuf.data()),
                           qint64(converted) * outChannels * outBytesPerSample);

        // The time at the end of the block just converted: 65536 bytes of 16-bit stereo at 44100
        // Hz are 16384 frames, or 372 ms.
        const qint64 ms = qint64(std::llround(double(bytesRead) / frameBytes / info.sampleRate * 1000.0));
        if (lastPositionMs < 0 || std::llabs(ms - lastPositionMs) >= kPositionStepMs) {
            lastPositionMs = ms;
            onPosition(ms);
        }
    }
    // Reached at the end of the data and on abort alike, so true does not mean the whole file was
    // decoded.
    release();
    return true;
}
