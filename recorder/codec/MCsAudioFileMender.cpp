#include "recorder/codec/MCsAudioFileMender.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>
#include <array>
#include <vector>

extern "C" {
#include <libavutil/crc.h>
}

namespace {
// RIFF/WAVE
constexpr qint64 kRiffHeaderBytes = 12;
constexpr qint64 kChunkHeaderBytes = 8;
constexpr qint64 kRiffSizeOffset = 4;
constexpr qint64 kFmtBlockAlignOffset = 12;
constexpr quint32 kUnsetChunkSize = 0xffffffffu;

// FLAC: "fLaC", a metadata block header, then STREAMINFO, whose bytes 10-17
// hold rate, channels and bits per sample above the 36-bit sample total.
constexpr qint64 kFlacStreamInfoOffset = 8;
constexpr qint64 kFlacTotalWordOffset = kFlacStreamInfoOffset + 10;
constexpr qint64 kFlacMd5Offset = kFlacStreamInfoOffset + 18;
constexpr int kFlacMd5Bytes = 16;
constexpr quint64 kFlacTotalMask = (quint64(1) << 36) - 1;

// MP3: an ID3v2 tag, then the Xing/Info frame with a LAME tag, as FFmpeg's
// muxer writes it. Offsets from the "Xing"/"Info" magic.
constexpr qint64 kId3HeaderBytes = 10;
constexpr qint64 kXingFramesOffset = 8;
constexpr qint64 kXingBytesOffset = 12;
constexpr qint64 kXingTocOffset = 16;
constexpr int kXingTocEntries = 100;
constexpr qint64 kLameDelayOffset = 141;
constexpr qint64 kLameMusicLengthOffset = 148;
constexpr qint64 kLameMusicCrcOffset = 152;
constexpr qint64 kLameTagCrcOffset = 154;
constexpr int kLameTagCrcCovers = 190; // bytes of the frame the tag's checksum covers
constexpr quint32 kEndPaddingMask = 0xfff;

QString tr(const char *text)
{
    return QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", text);
}

QByteArray readAt(QFile &f, qint64 pos, qint64 n)
{
    if (!f.seek(pos))
        return {};
    return f.read(n);
}

bool writeAt(QFile &f, qint64 pos, const QByteArray &bytes)
{
    return f.seek(pos) && f.write(bytes) == bytes.size();
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray be16(quint16 v)
{
    QByteArray b(2, '\0');
    qToBigEndian(v, b.data());
    return b;
}

quint16 crc16(const char *data, qint64 n, quint16 crc = 0)
{
    return quint16(av_crc(av_crc_get_table(AV_CRC_16_ANSI_LE), crc, reinterpret_cast<const uint8_t *>(data),
                          size_t(n)));
}

// The RIFF size and the data size: what the file holds from the data chunk to
// its end, in whole sample blocks and of even length, as RIFF chunks are.
bool mendWav(QFile &f, const MCsDamagedAudioFile &d)
{
    const QByteArray riff = readAt(f, 0, kRiffHeaderBytes);
    if (riff.size() < kRiffHeaderBytes || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return false;
    qint64 pos = kRiffHeaderBytes;
    int blockAlign = 1;
    qint64 factPos = -1;
    qint64 dataStart = -1;
    while (pos + kChunkHeaderBytes <= d.intactBytes) {
        const QByteArray head = readAt(f, pos, kChunkHeaderBytes);
        if (head.size() < kChunkHeaderBytes)
            return false;
        const QByteArray id = head.left(4);
        const quint32 size = qFromLittleEndian<quint32>(head.constData() + 4);
        if (id == "data") {
            dataStart = pos + kChunkHeaderBytes;
            break;
        }
        if (size == kUnsetChunkSize)
            return false;
        if (id == "fmt ") {
            const QByteArray align = readAt(f, pos + kChunkHeaderBytes + kFmtBlockAlignOffset, 2);
            if (align.size() == 2)
                blockAlign = std::max<int>(1, qFromLittleEndian<quint16>(align.constData()));
        } else if (id == "fact") {
            factPos = pos + kChunkHeaderBytes;
        }
        pos += kChunkHeaderBytes + size + (size & 1);
    }
    if (dataStart < 0)
        return false;
    qint64 dataBytes = std::max<qint64>(0, d.intactBytes - dataStart);
    dataBytes -= dataBytes % blockAlign;
    while (dataBytes & 1)
        dataBytes -= blockAlign;
    const qint64 end = dataStart + std::max<qint64>(0, dataBytes);
    if (!f.resize(end))
        return false;
    bool ok = writeAt(f, kRiffSizeOffset, le32(quint32(end - kChunkHeaderBytes)))
              && writeAt(f, dataStart - 4, le32(quint32(end - dataStart)));
    // Compressed WAV counts its samples in a fact chunk.
    if (ok && factPos >= 0)
        ok = writeAt(f, factPos, le32(quint32(d.intactSamples)));
    return ok;
}

QByteArray be64(quint64 v)
{
    QByteArray b(8, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray le64(quint64 v)
{
    QByteArray b(8, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// AIFF/AIFC: FORM size, the COMM chunk's frame count and the SSND size for
// the whole sample frames there.
bool mendAiff(QFile &f, const MCsDamagedAudioFile &d)
{
    const QByteArray form = readAt(f, 0, kRiffHeaderBytes);
    if (form.size() < kRiffHeaderBytes || !form.startsWith("FORM"))
        return false;
    qint64 pos = kRiffHeaderBytes;
    qint64 commData = -1;
    int frameBytes = 0;
    qint64 soundStart = -1; // the SSND chunk's data: offset, block size, then samples
    while (pos + kChunkHeaderBytes <= d.intactBytes) {
        const QByteArray head = readAt(f, pos, kChunkHeaderBytes);
        if (head.size() < kChunkHeaderBytes)
            return false;
        const quint32 size = qFromBigEndian<quint32>(head.constData() + 4);
        if (head.startsWith("SSND")) {
            soundStart = pos + kChunkHeaderBytes;
            break;
        }
        if (head.startsWith("COMM")) {
            commData = pos + kChunkHeaderBytes;
            const QByteArray comm = readAt(f, commData, 8);
            if (comm.size() < 8)
                return false;
            const int channels = qFromBigEndian<quint16>(comm.constData());
            const int bits = qFromBigEndian<quint16>(comm.constData() + 6);
            frameBytes = channels * ((bits + 7) / 8);
        }
        pos += kChunkHeaderBytes + size + (size & 1);
    }
    constexpr qint64 kSsndPrefixBytes = 8;
    if (commData < 0 || soundStart < 0 || frameBytes <= 0 || d.intactBytes < soundStart + kSsndPrefixBytes)
        return false;
    qint64 soundBytes = d.intactBytes - soundStart - kSsndPrefixBytes;
    soundBytes -= soundBytes % frameBytes;
    while (soundBytes & 1)
        soundBytes -= frameBytes;
    const qint64 end = soundStart + kSsndPrefixBytes + std::max<qint64>(0, soundBytes);
    return f.resize(end) && writeAt(f, 4, be32(quint32(end - kChunkHeaderBytes)))
           && writeAt(f, commData + 2, be32(quint32(std::max<qint64>(0, soundBytes) / frameBytes)))
           && writeAt(f, soundStart - 4, be32(quint32(end - soundStart)));
}

// Sony Wave64: the riff and data sizes (64-bit, headers included).
bool mendW64(QFile &f, const MCsDamagedAudioFile &d)
{
    constexpr qint64 kGuidBytes = 16;
    constexpr qint64 kW64ChunkHeaderBytes = kGuidBytes + 8;
    constexpr qint64 kW64FirstChunk = kW64ChunkHeaderBytes + kGuidBytes;
    const QByteArray riff = readAt(f, 0, kW64FirstChunk);
    if (riff.size() < kW64FirstChunk || !riff.startsWith("riff"))
        return false;
    qint64 pos = kW64FirstChunk;
    while (pos + kW64ChunkHeaderBytes <= d.intactBytes) {
        const QByteArray head = readAt(f, pos, kW64ChunkHeaderBytes);
        if (head.size() < kW64ChunkHeaderBytes)
            return false;
        if (head.startsWith("data")) {
            if (!f.resize(d.intactBytes))
                return false;
            return writeAt(f, kGuidBytes, le64(quint64(d.intactBytes)))
                   && writeAt(f, pos + kGuidBytes, le64(quint64(d.intactBytes - pos)));
        }
        const qint64 size = qint64(qFromLittleEndian<quint64>(head.constData() + kGuidBytes));
        if (size < kW64ChunkHeaderBytes)
            return false;
        pos += (size + 7) & ~qint64(7);
    }
    return false;
}

// Sun AU: the data size after the header.
bool mendAu(QFile &f, const MCsDamagedAudioFile &d)
{
    const QByteArray head = readAt(f, 0, 8);
    if (head.size() < 8 || !head.startsWith(".snd"))
        return false;
    const qint64 dataStart = qFromBigEndian<quint32>(head.constData() + 4);
    if (dataStart > d.intactBytes)
        return false;
    return f.resize(d.intactBytes) && writeAt(f, 8, be32(quint32(d.intactBytes - dataStart)));
}

// Core Audio Format: the data chunk's size, which the muxer leaves "unknown".
bool mendCaf(QFile &f, const MCsDamagedAudioFile &d)
{
    constexpr qint64 kCafHeaderBytes = 8;
    constexpr qint64 kCafChunkHeaderBytes = 12;
    const QByteArray head = readAt(f, 0, kCafHeaderBytes);
    if (head.size() < kCafHeaderBytes || !head.startsWith("caff"))
        return false;
    qint64 pos = kCafHeaderBytes;
    while (pos + kCafChunkHeaderBytes <= d.intactBytes) {
        const QByteArray chunk = readAt(f, pos, kCafChunkHeaderBytes);
        if (chunk.size() < kCafChunkHeaderBytes)
            return false;
        if (chunk.startsWith("data"))
            return f.resize(d.intactBytes)
                   && writeAt(f, pos + 4, be64(quint64(d.intactBytes - pos - kCafChunkHeaderBytes)));
        const qint64 size = qint64(qFromBigEndian<quint64>(chunk.constData() + 4));
        if (size < 0)
            return false;
        pos += kCafChunkHeaderBytes + size;
    }
    return false;
}

// STREAMINFO's total and MD5 for the frames that are there; MD5 zero (not
// known) when the samples were not summed.
bool mendFlac(QFile &f, const MCsDamagedAudioFile &d)
{
    if (!f.resize(d.intactBytes))
        return false;
    const QByteArray magic = readAt(f, 0, 5);
    if (magic.size() < 5 || !magic.startsWith("fLaC") || (quint8(magic[4]) & 0x7f) != 0)
        return false;
    const QByteArray word = readAt(f, kFlacTotalWordOffset, 8);
    if (word.size() < 8)
        return false;
    quint64 v = qFromBigEndian<quint64>(word.constData());
    v = (v & ~kFlacTotalMask) | (quint64(d.intactSamples) & kFlacTotalMask);
    QByteArray out(8, '\0');
    qToBigEndian(v, out.data());
    const QByteArray md5 = d.pcmMd5.size() == kFlacMd5Bytes ? d.pcmMd5 : QByteArray(kFlacMd5Bytes, '\0');
    return writeAt(f, kFlacTotalWordOffset, out) && writeAt(f, kFlacMd5Offset, md5);
}

// One MPEG audio layer III frame header.
struct MpegFrame
{
    int bytes = 0;
    int bitrateIndex = 0;
    int sideInfoBytes = 0;
};

bool parseMpegHeader(const QByteArray &h, MpegFrame *out)
{
    static constexpr std::array<int, 15> kMpeg1Rates = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static constexpr std::array<int, 15> kMpeg2Rates = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static constexpr std::array<int, 3> kMpeg1SampleRates = {44100, 48000, 32000};
    if (h.size() < 4)
        return false;
    const quint32 v = qFromBigEndian<quint32>(h.constData());
    if ((v & 0xffe00000u) != 0xffe00000u)
        return false;
    const int version = (v >> 19) & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const int layer = (v >> 17) & 3;   // 1 layer III
    const int bitrateIndex = (v >> 12) & 15;
    const int rateIndex = (v >> 10) & 3;
    const int padding = (v >> 9) & 1;
    const bool mono = ((v >> 6) & 3) == 3;
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return false;
    const bool mpeg1 = version == 3;
    const int sampleRate = kMpeg1SampleRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int kbps = (mpeg1 ? kMpeg1Rates : kMpeg2Rates)[bitrateIndex];
    out->bytes = (mpeg1 ? 144000 : 72000) * kbps / sampleRate + padding;
    out->bitrateIndex = bitrateIndex;
    out->sideInfoBytes = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return out->bytes > 4;
}

// Frame count, size, TOC and checksums of the Xing/Info frame for the whole
// frames that are there; without such a frame only the cut.
bool mendMp3(QFile &f, const MCsDamagedAudioFile &d)
{
    qint64 frameStart = 0;
    const QByteArray id3 = readAt(f, 0, kId3HeaderBytes);
    if (id3.size() == kId3HeaderBytes && id3.startsWith("ID3")) {
        const auto b = [&](int i) { return qint64(quint8(id3[i]) & 0x7f); };
        frameStart = kId3HeaderBytes + (b(6) << 21 | b(7) << 14 | b(8) << 7 | b(9));
        if (quint8(id3[5]) & 0x10)
            frameStart += kId3HeaderBytes; // footer
    }
    MpegFrame first;
    if (!parseMpegHeader(readAt(f, frameStart, 4), &first) || frameStart + first.bytes > d.intactBytes)
        return f.resize(std::min(d.intactBytes, frameStart));
    QByteArray xingFrame = readAt(f, frameStart, first.bytes);
    const qint64 magic = 4 + first.sideInfoBytes;
    const QByteArray tag = xingFrame.mid(magic, 4);
    if (tag != "Xing" && tag != "Info")
        return f.resize(d.intactBytes);

    // Walk the audio frames: a frame cut by the failure ends the file.
    std::vector<qint64> frameOffsets; // from the Xing frame's start
    qint64 pos = frameStart + first.bytes;
    quint16 musicCrc = 0;
    bool constantBitrate = true;
    int bitrateIndex = -1;
    while (pos + 4 <= d.intactBytes) {
        MpegFrame fr;
        const QByteArray head = readAt(f, pos, 4);
        if (!parseMpegHeader(head, &fr) || pos + fr.bytes > d.intactBytes)
            break;
        const QByteArray body = readAt(f, pos, fr.bytes);
        if (body.size() < fr.bytes)
            break;
        musicCrc = crc16(body.constData(), body.size(), musicCrc);
        if (bitrateIndex >= 0 && fr.bitrateIndex != bitrateIndex)
            constantBitrate = false;
        bitrateIndex = fr.bitrateIndex;
        frameOffsets.push_back(pos - frameStart);
        pos += fr.bytes;
    }
    if (!f.resize(pos))
        return false;
    const quint32 size = quint32(pos - frameStart);
    const int frames = int(frameOffsets.size());

    xingFrame.replace(magic, 4, constantBitrate ? "Info" : "Xing");
    xingFrame.replace(magic + kXingFramesOffset, 4, be32(quint32(frames)));
    xingFrame.replace(magic + kXingBytesOffset, 4, be32(size));
    for (int i = 0; i < kXingTocEntries && magic + kXingTocOffset + i < xingFrame.size(); ++i) {
        const qint64 at = (i == 0 || frames == 0) ? 0 : frameOffsets[size_t(qint64(i) * frames / kXingTocEntries)];
        xingFrame[int(magic + kXingTocOffset + i)] = char(std::min<qint64>(255, 256 * at / std::max<quint32>(1, size)));
    }
    if (magic + kLameTagCrcOffset + 2 <= xingFrame.size() && xingFrame.size() >= kLameTagCrcCovers) {
        // The whole frames end where the encoder was still running: no end
        // padding to drop.
        const quint32 delays = (quint32(quint8(xingFrame[int(magic + kLameDelayOffset)])) << 16)
                               | (quint32(quint8(xingFrame[int(magic + kLameDelayOffset + 1)])) << 8)
                               | quint8(xingFrame[int(magic + kLameDelayOffset + 2)]);
        const quint32 noPadding = delays & ~kEndPaddingMask;
        xingFrame[int(magic + kLameDelayOffset)] = char(noPadding >> 16);
        xingFrame[int(magic + kLameDelayOffset + 1)] = char(noPadding >> 8);
        xingFrame[int(magic + kLameDelayOffset + 2)] = char(noPadding);
        xingFrame.replace(magic + kLameMusicLengthOffset, 4, be32(size));
        xingFrame.replace(magic + kLameMusicCrcOffset, 2, be16(musicCrc));
        xingFrame.replace(magic + kLameTagCrcOffset, 2, be16(0));
        xingFrame.replace(magic + kLameTagCrcOffset, 2, be16(crc16(xingFrame.constData(), kLameTagCrcCovers)));
    }
    return writeAt(f, frameStart, xingFrame);
}
} // namespace

bool MCsAudioFileMender::mend(const MCsDamagedAudioFile &d, QString *error)
{
    QFile f(d.path);
    auto fail = [&]() {
        if (error)
            *error = tr("Could not complete the damaged file %1: %2").arg(d.path, f.errorString());
        return false;
    };
    if (!f.open(QIODevice::ReadWrite))
        return fail();
    if (f.size() < d.intactBytes)
        return fail();
    bool ok;
    if (d.muxerName == "wav")
        ok = mendWav(f, d);
    else if (d.muxerName == "flac")
        ok = mendFlac(f, d);
    else if (d.muxerName == "mp3")
        ok = mendMp3(f, d);
    else if (d.muxerName == "aiff")
        ok = mendAiff(f, d);
    else if (d.muxerName == "w64")
        ok = mendW64(f, d);
    else if (d.muxerName == "au")
        ok = mendAu(f, d);
    else if (d.muxerName == "caf")
        ok = mendCaf(f, d);
    else
        ok = f.resize(d.intactBytes); // fragments and pages before the cut stand on their own
    if (!ok || !f.flush())
        return fail();
    return true;
}
