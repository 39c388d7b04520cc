#include "recorder/codec/MCsAudioFileMender.h"

#include <QFile>
#include <QtEndian>
#include <array>
#include <functional>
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

// A header field's bytes, big- or little-endian as the format stores it.
template <typename T> QByteArray bigEndian(T v)
{
    QByteArray b(int(sizeof(T)), '\0');
    qToBigEndian(v, b.data());
    return b;
}

template <typename T> QByteArray littleEndian(T v)
{
    QByteArray b(int(sizeof(T)), '\0');
    qToLittleEndian(v, b.data());
    return b;
}

quint16 crc16(const char *data, qint64 n, quint16 crc = 0)
{
    return quint16(av_crc(av_crc_get_table(AV_CRC_16_ANSI_LE), crc, reinterpret_cast<const uint8_t *>(data),
                          size_t(n)));
}

// The offset of the first chunk whose header starts with `id`, walking the
// chunks from `pos` within the first `limit` bytes; -1 when there is none.
// `after` gives the offset that follows a chunk from its offset and header
// (-1 when the header is unusable), and may look at the chunk on the way.
qint64 findChunk(QFile &f, qint64 pos, qint64 limit, qint64 headerBytes, const char *id,
                 const std::function<qint64(qint64, const QByteArray &)> &after)
{
    while (pos >= 0 && pos + headerBytes <= limit) {
        const QByteArray head = readAt(f, pos, headerBytes);
        if (head.size() < headerBytes)
            return -1;
        if (head.startsWith(id))
            return pos;
        pos = after(pos, head);
    }
    return -1;
}

// The most of `bytes` that is whole sample frames and of even length, as
// RIFF and IFF chunks are.
qint64 wholeEvenBytes(qint64 bytes, int frameBytes)
{
    bytes = std::max<qint64>(0, bytes);
    bytes -= bytes % frameBytes;
    while (bytes & 1)
        bytes -= frameBytes;
    return std::max<qint64>(0, bytes);
}

// The RIFF size and the data size: what the file holds from the data chunk to
// its end; compressed WAV also counts its samples in a fact chunk.
bool mendWav(QFile &f, const MCsDamagedAudioFile &d)
{
    const QByteArray riff = readAt(f, 0, kRiffHeaderBytes);
    if (riff.size() < kRiffHeaderBytes || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return false;
    int blockAlign = 1;
    qint64 factPos = -1;
    const qint64 data = findChunk(f, kRiffHeaderBytes, d.intactBytes, kChunkHeaderBytes, "data",
                                  [&](qint64 pos, const QByteArray &head) -> qint64 {
        const quint32 size = qFromLittleEndian<quint32>(head.constData() + 4);
        if (size == kUnsetChunkSize)
            return -1;
        if (head.startsWith("fmt ")) {
            const QByteArray align = readAt(f, pos + kChunkHeaderBytes + kFmtBlockAlignOffset, 2);
            if (align.size() == 2)
                blockAlign = std::max<int>(1, qFromLittleEndian<quint16>(align.constData()));
        } else if (head.startsWith("fact")) {
            factPos = pos + kChunkHeaderBytes;
        }
        return pos + kChunkHeaderBytes + size + (size & 1);
    });
    if (data < 0)
        return false;
    const qint64 dataStart = data + kChunkHeaderBytes;
    const qint64 end = dataStart + wholeEvenBytes(d.intactBytes - dataStart, blockAlign);
    if (!f.resize(end))
        return false;
    bool ok = writeAt(f, kRiffSizeOffset, littleEndian<quint32>(quint32(end - kChunkHeaderBytes)))
              && writeAt(f, dataStart - 4, littleEndian<quint32>(quint32(end - dataStart)));
    if (ok && factPos >= 0)
        ok = writeAt(f, factPos, littleEndian<quint32>(quint32(d.intactSamples)));
    return ok;
}

// AIFF/AIFC: FORM size, the COMM chunk's frame count and the SSND size for
// the whole sample frames there.
bool mendAiff(QFile &f, const MCsDamagedAudioFile &d)
{
    constexpr qint64 kSsndPrefixBytes = 8; // offset and block size before the samples
    const QByteArray form = readAt(f, 0, kRiffHeaderBytes);
    if (form.size() < kRiffHeaderBytes || !form.startsWith("FORM"))
        return false;
    qint64 commData = -1;
    int frameBytes = 0;
    const qint64 ssnd = findChunk(f, kRiffHeaderBytes, d.intactBytes, kChunkHeaderBytes, "SSND",
                                  [&](qint64 pos, const QByteArray &head) -> qint64 {
        const quint32 size = qFromBigEndian<quint32>(head.constData() + 4);
        if (head.startsWith("COMM")) {
            commData = pos + kChunkHeaderBytes;
            const QByteArray comm = readAt(f, commData, 8);
            if (comm.size() < 8)
                return -1;
            const int channels = qFromBigEndian<quint16>(comm.constData());
            const int bits = qFromBigEndian<quint16>(comm.constData() + 6);
            frameBytes = channels * ((bits + 7) / 8);
        }
        return pos + kChunkHeaderBytes + size + (size & 1);
    });
    const qint64 soundStart = ssnd + kChunkHeaderBytes;
    if (commData < 0 || ssnd < 0 || frameBytes <= 0 || d.intactBytes < soundStart + kSsndPrefixBytes)
        return false;
    const qint64 soundBytes = wholeEvenBytes(d.intactBytes - soundStart - kSsndPrefixBytes, frameBytes);
    const qint64 end = soundStart + kSsndPrefixBytes + soundBytes;
    return f.resize(end) && writeAt(f, 4, bigEndian<quint32>(quint32(end - kChunkHeaderBytes)))
           && writeAt(f, commData + 2, bigEndian<quint32>(quint32(soundBytes / frameBytes)))
           && writeAt(f, soundStart - 4, bigEndian<quint32>(quint32(end - soundStart)));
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
    const qint64 data = findChunk(f, kW64FirstChunk, d.intactBytes, kW64ChunkHeaderBytes, "data",
                                  [](qint64 pos, const QByteArray &head) -> qint64 {
        const qint64 size = qint64(qFromLittleEndian<quint64>(head.constData() + kGuidBytes));
        return size < kW64ChunkHeaderBytes ? -1 : pos + ((size + 7) & ~qint64(7));
    });
    return data >= 0 && f.resize(d.intactBytes)
           && writeAt(f, kGuidBytes, littleEndian<quint64>(quint64(d.intactBytes)))
           && writeAt(f, data + kGuidBytes, littleEndian<quint64>(quint64(d.intactBytes - data)));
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
    return f.resize(d.intactBytes) && writeAt(f, 8, bigEndian<quint32>(quint32(d.intactBytes - dataStart)));
}

// Core Audio Format: the data chunk's size, which the muxer leaves "unknown".
bool mendCaf(QFile &f, const MCsDamagedAudioFile &d)
{
    constexpr qint64 kCafHeaderBytes = 8;
    constexpr qint64 kCafChunkHeaderBytes = 12;
    const QByteArray head = readAt(f, 0, kCafHeaderBytes);
    if (head.size() < kCafHeaderBytes || !head.startsWith("caff"))
        return false;
    const qint64 data = findChunk(f, kCafHeaderBytes, d.intactBytes, kCafChunkHeaderBytes, "data",
                                  [](qint64 pos, const QByteArray &chunk) -> qint64 {
        const qint64 size = qint64(qFromBigEndian<quint64>(chunk.constData() + 4));
        return size < 0 ? -1 : pos + kCafChunkHeaderBytes + size;
    });
    return data >= 0 && f.resize(d.intactBytes)
           && writeAt(f, data + 4, bigEndian<quint64>(quint64(d.intactBytes - data - kCafChunkHeaderBytes)));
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
    const QByteArray md5 = d.pcmMd5.size() == kFlacMd5Bytes ? d.pcmMd5 : QByteArray(kFlacMd5Bytes, '\0');
    return writeAt(f, kFlacTotalWordOffset, bigEndian<quint64>(v)) && writeAt(f, kFlacMd5Offset, md5);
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
    xingFrame.replace(magic + kXingFramesOffset, 4, bigEndian<quint32>(quint32(frames)));
    xingFrame.replace(magic + kXingBytesOffset, 4, bigEndian<quint32>(size));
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
        xingFrame.replace(magic + kLameMusicLengthOffset, 4, bigEndian<quint32>(size));
        xingFrame.replace(magic + kLameMusicCrcOffset, 2, bigEndian<quint16>(musicCrc));
        xingFrame.replace(magic + kLameTagCrcOffset, 2, bigEndian<quint16>(0));
        xingFrame.replace(magic + kLameTagCrcOffset, 2, bigEndian<quint16>(crc16(xingFrame.constData(), kLameTagCrcCovers)));
    }
    return writeAt(f, frameStart, xingFrame);
}
} // namespace

bool MCsAudioFileMender::mend(const MCsDamagedAudioFile &d, QString *error)
{
    using MendHeader = bool (*)(QFile &, const MCsDamagedAudioFile &);
    struct Mender
    {
        const char *muxer;
        MendHeader mendHeader;
    };
    static constexpr std::array<Mender, 7> kMenders = {{{"wav", mendWav},
                                                        {"w64", mendW64},
                                                        {"aiff", mendAiff},
                                                        {"au", mendAu},
                                                        {"caf", mendCaf},
                                                        {"flac", mendFlac},
                                                        {"mp3", mendMp3}}};
    QFile f(d.path);
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("Could not complete the damaged file %1: %2").arg(d.path, why);
        return false;
    };
    if (!f.open(QIODevice::ReadWrite))
        return fail(f.errorString());
    if (f.size() < d.intactBytes)
        return fail(QStringLiteral("it is shorter than what was written"));
    // Fragments, pages and raw frames before the cut stand on their own.
    MendHeader mendHeader = nullptr;
    for (const Mender &m : kMenders)
        if (d.muxerName == m.muxer)
            mendHeader = m.mendHeader;
    if (mendHeader && !mendHeader(f, d)) {
        f.resize(d.intactBytes);
        return fail(QStringLiteral("its header is not the one written"));
    }
    if (!mendHeader && !f.resize(d.intactBytes))
        return fail(f.errorString());
    if (!f.flush())
        return fail(f.errorString());
    return true;
}
