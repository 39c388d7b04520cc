/*
 * Derives the audio file formats this FFmpeg build can write from its muxer table, and answers
 * which bitrates, sample rates, channel counts and VBR setting each one offers. ensureList builds
 * the list on first use; the name lookups fill their own maps from it once. The option functions
 * normalise the name, settle lossless and PCM formats by codec type, then choose by the listed
 * encoder's name. findEncoderForFormat works from FFmpeg alone and also resolves names the list
 * leaves out.
 */
#include "recorder/codec/MCsAudioFileFormat.h"

#include "recorder/app/RecorderVocabulary.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// Names are compared with these sets after upper-casing and removal of punctuation, so an entry
// must be written in that form to match.
const QSet<QString> kExcludedVideoContainers = {
    "MPEG", "MPG", "VCD", "DVD", "VOB", "TS", "M2T", "M2TS", "MTS", "302", "MP4", "M4V",
    "MOV", "ISMV", "ISMA", "MKV", "MXF", "MXFD10", "FLV", "F4V", "WEBM", "SWF", "ASF",
    "WMV", "WTV", "3GP", "3G2", "AMV", "RM", "ROQ", "SMJPEG", "GXF", "AVM2", "VIDC"};
const QSet<QString> kExcludedStreamingFormats = {
    "RTP", "RTPMPEGTS", "RTSP", "SAP", "HDS", "M3U8", "SMOOTHSTREAMING"};
// A DASH manifest keeps its audio in segment files beside it, with names that
// every slice of a recording reuses: later slices would overwrite earlier ones.
const QSet<QString> kExcludedSegmentedFormats = {"MPD"};
const QSet<QString> kExcludedTestMuxers = {
    "NULL", "NUT", "CRC", "MD5", "HASH", "FRAMECRC", "FRAMEHASH", "FRAMEMD5",
    "STREAMHASH", "UNCODEDFRAMECRC", "CHROMAPRINT"};
const QSet<QString> kExcludedRawSampleFormats = {
    "F32BE", "F32LE", "F64BE", "F64LE", "S16BE", "S16LE", "S24BE", "S24LE", "S32BE",
    "S32LE", "U16BE", "U16LE", "U24BE", "U24LE", "U32BE", "U32LE", "SW", "SB", "UW",
    "UB", "AL", "UL"};
const QSet<QString> kExcludedSpecialAudioFormats = {
    "ADX", "AFC", "APM", "APTX", "APTXHD", "ARGOASF", "CVG", "BIT", "C2", "CODEC2RAW",
    "DFPWM", "IRCAM", "LATM", "LOAS", "MMF", "PSP", "RSO", "CPK", "SOX", "SPDIF", "AUD",
    "TUN", "SF", "AL", "UL"};
// Compared with the lower-cased encoder name, unlike the upper-case sets above.
const QSet<QString> kPcmEncoderNames = {
    "pcm_s16le", "pcm_s16be", "pcm_s24le", "pcm_s24be", "pcm_s32le", "pcm_s32be",
    "pcm_u8", "pcm_f32le", "pcm_f32be", "pcm_f64le", "pcm_f64be", "pcm_s16be_planar",
    "pcm_s16le_planar", "pcm_s32be_planar", "pcm_s32le_planar", "pcm_alaw", "pcm_mulaw"};
const QSet<QString> kLosslessEncoderNames = {"flac", "alac", "wavpack", "tta", "mlp", "truehd"};
// Extensions that FFmpeg attaches to muxers that are no use as a recording target.
const QSet<QString> kExcludedExtensions = {
    "LBC", "AVI", "DV", "G722", "G726", "G726LE", "MSBC", "OGV", "OPUS", "RCO", "SBC",
    "PCM", "TCO"};

int codecTypeOfEncoder(const QString &encoderName)
{
    const QString lower = encoderName.toLower();
    if (kPcmEncoderNames.contains(lower))
        return Recorder::CodecUncompressedPcm;
    if (kLosslessEncoderNames.contains(lower))
        return Recorder::CodecLossless;
    // A name in neither set counts as lossy, so a further lossless or PCM encoder has to be added
    // above to be treated as one.
    return Recorder::CodecLossy;
}

// Turns " mp3 " into "MP3" but keeps a leading dot. isSupportedAudioFileFormat strips dots itself;
// map lookups such as getFfmpegFormatName expect the name without one.
QString normalised(const QString &format) { return format.trimmed().toUpper(); }

// findListed hands out pointers into this list, so it must not change once ensureList has filled
// it.
QList<MCsAudioFileFormat> &cachedList()
{
    static QList<MCsAudioFileFormat> list;
    return list;
}

// Walks FFmpeg's muxers and turns each usable extension into a row of its own. An extension string
// such as "aif,aiff,afc" yields AIF and AIFF, while AFC is dropped by an exclusion set.
const QList<MCsAudioFileFormat> &ensureList()
{
    static bool built = false;
    if (built)
        return cachedList();
    built = true;
    qDebug() << "get supported audio file formats (extended)";
    QList<MCsAudioFileFormat> result;
    QSet<QString> added;
    static const QRegularExpression splitter(QStringLiteral("[/;]"));
    static const QRegularExpression nonAlnum(QStringLiteral("[^A-Za-z0-9]"));
    void *it = nullptr;
    while (const AVOutputFormat *mux = av_muxer_iterate(&it)) {
        if (mux->audio_codec == AV_CODEC_ID_NONE)
            continue;
        const AVCodec *enc = avcodec_find_encoder(mux->audio_codec);
        const AVCodec *dec = avcodec_find_decoder(mux->audio_codec);
        // Requires a decoder as well as an encoder for the muxer's default audio codec, and skips
        // encoders FFmpeg marks as experimental.
        if (!enc || !dec || (enc->capabilities & AV_CODEC_CAP_EXPERIMENTAL))
            continue;
        QString description = QString::fromUtf8(mux->long_name ? mux->long_name : "");
        const QString muxName = QString::fromUtf8(mux->name ? mux->name : "");
        if (description.isEmpty())
            description = muxName;
        if (description.isEmpty())
            description = QStringLiteral("Unknown");
        const QString encName = QString::fromUtf8(enc->name);
        const QString extensions = QString::fromUtf8(mux->extensions ? mux->extensions : "");
        qDebug() << "Checking muxer:" << muxName << "  encoder:" << encName << "  extensions:" << extensions;
        const int type = codecTypeOfEncoder(encName);
        QStringList candidates = extensions.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // A muxer without file extensions is listed under its own name.
        if (extensions.isEmpty())
            candidates = {muxName};
        for (const QString &cand : std::as_const(candidates)) {
            const QStringList parts = cand.split(splitter, Qt::SkipEmptyParts);
            if (parts.isEmpty())
                continue;
            // Only the part before the first slash or semicolon counts, and punctuation goes, so
            // "x_y/z" becomes XY.
            QString name = parts.first().trimmed();
            name.remove(nonAlnum);
            if (name.isEmpty())
                continue;
            name = name.toUpper();
            if (kExcludedExtensions.contains(name))
                continue;
            // Aliases are folded before the checks below; otherwise MPEG4 and MATROSKA would slip
            // past the sets that hold MP4 and MKV, and WAVE could stand beside WAV.
            if (name == QLatin1String("WAVE"))
                name = QStringLiteral("WAV");
            else if (name == QLatin1String("MPEG4"))
                name = QStringLiteral("MP4");
            else if (name == QLatin1String("MATROSKA"))
                name = QStringLiteral("MKV");
            // When several muxers share an extension, the first one FFmpeg iterates keeps it,
            // along with its description and encoder.
            if (kExcludedVideoContainers.contains(name) || kExcludedStreamingFormats.contains(name)
                || kExcludedTestMuxers.contains(name) || kExcludedRawSampleFormats.contains(name)
                || kExcludedSpecialAudioFormats.contains(name) || kExcludedSegmentedFormats.contains(name)
                || added.contains(name))
                continue;
            added.insert(name);
            result.append({name, description, muxName, encName, type});
            qDebug() << "  Added format (extUpper):" << name << "  description:" << description
                     << "  ffmpegName:" << muxName << "  encoderName:" << encName
                     << "  codecType:" << type;
        }
    }
    qDebug() << "get supported audio file formats (extended) finished!";
    // FFmpeg's iteration order decides who owns a name; sorting by name comes afterwards and
    // affects only the order callers see.
    std::sort(result.begin(), result.end(),
              [](const MCsAudioFileFormat &a, const MCsAudioFileFormat &b) { return a.extUpper < b.extUpper; });
    cachedList() = result;
    return cachedList();
}

// Ignores case and returns null for a name that is not listed, which callers must check. The
// pointer belongs to the cached list.
const MCsAudioFileFormat *findListed(const QString &fmt)
{
    for (const MCsAudioFileFormat &f : ensureList())
        if (f.extUpper.compare(fmt, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// Appends the positive values not yet present, then sorts and removes repeats.
QList<int> tidy(std::initializer_list<int> values)
{
    QList<int> out;
    for (int v : values)
        if (v > 0 && !out.contains(v))
            out.append(v);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Returned by value, so a caller's changes do not reach the cached list.
QList<MCsAudioFileFormat> getSupportedAudioFileFormats() { return ensureList(); }

bool isSupportedAudioFileFormat(const QString &ext)
{
    static QSet<QString> names;
    static bool built = false;
    if (!built) {
        for (const MCsAudioFileFormat &f : ensureList())
            names.insert(f.extUpper.toUpper());
        built = true;
    }
    // " .Mp3" becomes "MP3"; input made up of dots or blanks ends up empty and is rejected.
    QString fmt = normalised(ext);
    while (fmt.startsWith(QLatin1Char('.')))
        fmt.remove(0, 1);
    return !fmt.isEmpty() && names.contains(fmt);
}

bool isWritableAudioFileFormat(const QString &format)
{
    if (isSupportedAudioFileFormat(format))
        return true;
    // Beyond the list only the containers it leaves out for being video
    // containers (MP4 and its family) are written: each holds the recording
    // in one file. Everything else the list leaves out stays out however
    // FFmpeg names it: muxers that write a manifest beside segment files
    // (MPD, HLS), several files or none (segment, tee, image2, null), a
    // network stream, a checksum or bare samples.
    const QString fmt = normalised(format);
    if (!kExcludedVideoContainers.contains(fmt))
        return false;
    // The muxer a recording opens for the name, else for its files'
    // extension (the writer's own lookups).
    const QByteArray name = fmt.toLower().toUtf8();
    // Gives av_guess_format a file name such as "file.mp4", for names that are an extension rather
    // than a muxer's name.
    const QByteArray file = QByteArrayLiteral("file.") + name;
    const AVOutputFormat *muxer = av_guess_format(name.constData(), nullptr, nullptr);
    if (!muxer)
        muxer = av_guess_format(nullptr, file.constData(), nullptr);
    // The muxer must have a default audio codec and write to an ordinary file, and this FFmpeg
    // build must have an encoder for the name.
    return muxer && muxer->audio_codec != AV_CODEC_ID_NONE && !(muxer->flags & AVFMT_NOFILE)
        && findEncoderForFormat(fmt.toLower()) != nullptr;
}

QString unsupportedAudioFileFormatText()
{
    // Translated with the main window's start checks, which show it first.
    return QCoreApplication::translate("MCsPurlwavePro", "Target output format is not supported!");
}

// Puts the name as given below the message, after an empty line; a blank name yields the message
// alone.
QString unsupportedAudioFileFormatText(const QString &name)
{
    if (name.trimmed().isEmpty())
        return unsupportedAudioFileFormatText();
    return unsupportedAudioFileFormatText() + QStringLiteral("\n\n") + name;
}

// Gives an empty string for unlisted names, including MP4, which isWritableAudioFileFormat may
// still accept.
QString getFfmpegFormatName(const QString &format)
{
    static QHash<QString, QString> map;
    static bool built = false;
    if (!built) {
        for (const MCsAudioFileFormat &f : ensureList())
            map.insert(f.extUpper.toUpper(), f.ffmpegName);
        built = true;
    }
    return map.value(normalised(format));
}

// Unlisted names give 0.
int getCodecTypeOfFormat(const QString &format)
{
    static QHash<QString, int> map;
    static bool built = false;
    if (!built) {
        for (const MCsAudioFileFormat &f : ensureList())
            map.insert(f.extUpper.toUpper(), f.codecType);
        built = true;
    }
    return map.value(normalised(format), 0);
}

// Returns bits per second in ascending order. An empty list means there is no bitrate to choose:
// blank names, lossless and PCM formats, ADPCM encoders and some muxers. The encoder is checked
// before the muxer, so muxer "oga" with encoder "libvorbis" still gets the Vorbis rates.
QList<int> getSupportedBitrates(const QString &format)
{
    const QString fmt = normalised(format);
    if (fmt.isEmpty())
        return {};
    const int kind = getCodecTypeOfFormat(fmt);
    if (kind == Recorder::CodecLossless || kind == Recorder::CodecUncompressedPcm)
        return {};
    const MCsAudioFileFormat *f = findListed(fmt);
    // For an unlisted format both strings stay empty, no encoder branch matches, and the general
    // list at the end applies.
    const QString enc = f ? f->encoderName.toLower() : QString();
    const QString mux = f ? f->ffmpegName.toLower() : QString();
    if (enc == "aac")
        return tidy({16000, 24000, 32000, 48000, 64000, 96000, 128000, 160000, 192000, 224000, 256000, 320000, 384000, 448000, 512000});
    if (enc == "libmp3lame" || enc == "mp3")
        return tidy({32000, 40000, 48000, 56000, 64000, 80000, 96000, 112000, 128000, 160000, 192000, 224000, 256000, 320000});
    if (enc == "libvorbis")
        return tidy({45000, 64000, 80000, 96000, 112000, 128000, 160000, 192000, 224000, 256000, 320000, 500000});
    if (enc == "libopus" || enc == "opus")
        return tidy({6000, 8000, 12000, 16000, 24000, 32000, 48000, 64000, 96000, 128000, 160000, 192000, 256000, 320000, 510000});
    if (enc == "ac3")
        return tidy({32000, 40000, 48000, 56000, 64000, 80000, 96000, 112000, 128000, 160000, 192000, 224000, 256000, 320000, 384000, 448000, 512000, 576000, 640000});
    if (enc == "eac3")
        return tidy({32000, 48000, 64000, 96000, 128000, 160000, 192000, 224000, 256000, 320000, 384000, 448000, 512000, 640000, 768000, 896000, 1024000});
    if (enc == "wmav2")
        return tidy({24000, 32000, 48000, 64000, 96000, 128000, 160000, 192000});
    if (enc == "libopencore_amrnb")
        return tidy({4750, 5150, 5900, 6700, 7400, 7950, 10200, 12200});
    if (enc == "mp2")
        return tidy({32000, 48000, 56000, 64000, 80000, 96000, 112000, 128000, 160000, 192000, 224000, 256000, 320000, 384000});
    if (enc == "g722")
        return tidy({64000});
    if (enc == "g723_1")
        return tidy({5300, 6300});
    if (enc == "g726" || enc == "g726le")
        return tidy({16000, 24000, 32000, 40000});
    if (enc == "libgsm")
        return tidy({13200});
    if (enc == "sbc")
        return tidy({64000, 96000, 128000, 160000, 192000, 229000, 256000, 320000, 345000});
    if (enc == "libspeex")
        return tidy({2150, 3950, 5950, 8000, 11000, 15000, 18200, 24600, 32000, 44000});
    if (enc.startsWith("adpcm_"))
        return {};
    static const QSet<QString> noBitrateMuxers = {"wav", "w64", "aiff", "au", "caf", "flac", "wv", "oga", "tta"};
    if (f && noBitrateMuxers.contains(mux))
        return {};
    // General choice for encoders without a list of their own.
    return tidy({32000, 64000, 96000, 128000, 160000, 192000, 224000, 256000, 320000, 384000, 448000});
}

// Prefers the rates the encoder itself declares; the tables by encoder name serve only when it
// declares none. Lossless and PCM formats return early with a fixed range up to 192000 Hz.
QList<int> getSupportedSampleRates(const QString &format)
{
    const QString fmt = normalised(format);
    if (fmt.isEmpty())
        return {};
    const int kind = getCodecTypeOfFormat(fmt);
    if (kind == Recorder::CodecLossless || kind == Recorder::CodecUncompressedPcm)
        return tidy({8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 64000, 88200, 96000, 176400, 192000});
    const MCsAudioFileFormat *f = findListed(fmt);
    const QString encName = f ? f->encoderName : QString();
    const QString muxName = f ? f->ffmpegName : QString();
    const QString enc = encName.toLower();
    const AVCodec *codec = nullptr;
    // Tries the muxer's name, then the listed encoder, then the format name. An unlisted name such
    // as MP4 has neither of the first two and is resolved by the last step.
    if (!muxName.isEmpty())
        codec = findEncoderForFormat(muxName);
    if (!codec && !encName.isEmpty())
        codec = avcodec_find_encoder_by_name(encName.toUtf8().constData());
    if (!codec)
        codec = findEncoderForFormat(fmt);
    QList<int> out;
    // FFmpeg ends this array with 0 and leaves the pointer null when the encoder states no
    // restriction.
    if (codec && codec->supported_samplerates) {
        for (const int *r = codec->supported_samplerates; *r; ++r)
            if (*r > 0 && !out.contains(*r))
                out.append(*r);
        std::sort(out.begin(), out.end());
    }
    if (!out.isEmpty())
        return out;
    if (enc == "libopus" || enc == "opus")
        return tidy({8000, 12000, 16000, 24000, 48000});
    if (enc == "libopencore_amrnb")
        return tidy({8000});
    if (enc == "g722")
        return tidy({16000});
    if (enc == "g723_1" || enc == "g726" || enc == "g726le" || enc == "libgsm")
        return tidy({8000});
    if (enc == "libspeex")
        return tidy({8000, 16000, 32000});
    if (enc == "ac3" || enc == "eac3")
        return tidy({32000, 44100, 48000});
    // Reached when neither the encoder nor the tables above settle the rates; it stops at 96000
    // Hz.
    return tidy({8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 64000, 88200, 96000});
}

// Chooses by encoder name from fixed sets, without asking FFmpeg for channel layouts. An unlisted
// format has an empty encoder name and so ends at mono and stereo.
QList<int> getSupportedChannelCounts(const QString &format)
{
    const QString fmt = normalised(format);
    if (fmt.isEmpty())
        return {};
    const int kind = getCodecTypeOfFormat(fmt);
    if (kind == Recorder::CodecLossless || kind == Recorder::CodecUncompressedPcm)
        return tidy({1, 2, 4, 6, 8});
    const MCsAudioFileFormat *f = findListed(fmt);
    const QString enc = f ? f->encoderName.toLower() : QString();
    const QString mux = f ? f->ffmpegName.toLower() : QString();
    static const QSet<QString> mono = {"libopencore_amrnb", "g722", "g723_1", "g726", "g726le", "libgsm"};
    static const QSet<QString> stereo = {"libopus", "opus", "libmp3lame", "mp3", "mp2", "libvorbis", "wmav2", "sbc", "libspeex"};
    if (mono.contains(enc))
        return {1};
    if (stereo.contains(enc))
        return {1, 2};
    if (enc == "aac")
        return {1, 2, 4, 6, 8};
    if (enc == "ac3")
        return {1, 2, 6};
    if (enc == "eac3")
        return {1, 2, 6, 8};
    if (enc.startsWith("adpcm_"))
        return {1, 2};
    return mux == "rm" ? QList<int>{1, 2, 6} : QList<int>{1, 2};
}

// Decided by encoder name alone, so an unlisted format such as MP4 gives false even if its encoder
// could do VBR.
bool isVbrSupported(const QString &format)
{
    const QString fmt = normalised(format);
    if (fmt.isEmpty())
        return false;
    const int kind = getCodecTypeOfFormat(fmt);
    if (kind == Recorder::CodecLossless || kind == Recorder::CodecUncompressedPcm)
        return false;
    const MCsAudioFileFormat *f = findListed(fmt);
    const QString enc = f ? f->encoderName.toLower() : QString();
    static const QSet<QString> vbr = {"aac", "libmp3lame", "mp3", "libvorbis", "libopus", "opus", "libspeex"};
    return vbr.contains(enc);
}

// Tries the name as an encoder, in the table, as a muxer and finally as a file extension. The
// result may be null; otherwise it is FFmpeg's own static data and must not be freed.
const AVCodec *findEncoderForFormat(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    const QByteArray utf8 = name.toUtf8();
    // This lookup is case-sensitive: "AAC" misses here and is found through the table, which
    // ignores case.
    if (const AVCodec *c = avcodec_find_encoder_by_name(utf8.constData()))
        return c;
    static const QList<QPair<QString, AVCodecID>> table = {
        {"mp3", AV_CODEC_ID_MP3},   {"aac", AV_CODEC_ID_AAC},          {"opus", AV_CODEC_ID_OPUS},
        {"flac", AV_CODEC_ID_FLAC}, {"wav", AV_CODEC_ID_PCM_S16LE},    {"ogg", AV_CODEC_ID_VORBIS},
        {"m4a", AV_CODEC_ID_AAC},   {"wma", AV_CODEC_ID_WMAV2}};
    // A table match is final: if FFmpeg lacks an encoder for that codec, null is returned and the
    // muxer lookups are not tried.
    for (const auto &entry : table)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return avcodec_find_encoder(entry.second);
    if (const AVOutputFormat *of = av_guess_format(utf8.constData(), nullptr, nullptr)) {
        // A muxer without a default audio codec, or whose codec has no encoder here, falls through
        // to the extension lookup.
        if (of->audio_codec != AV_CODEC_ID_NONE)
            if (const AVCodec *c = avcodec_find_encoder(of->audio_codec))
                return c;
    }
    // Catches names that exist only as extensions: "mka" names no muxer, but "output.mka" leads to
    // the Matroska audio muxer and its default codec.
    const QByteArray fileName = QStringLiteral("output.%1").arg(name.toLower()).toUtf8();
    if (const AVOutputFormat *of = av_guess_format(nullptr, fileName.constData(), nullptr))
        if (of->audio_codec != AV_CODEC_ID_NONE)
            return avcodec_find_encoder(of->audio_codec);
    return nullptr;
}
