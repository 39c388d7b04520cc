/*
 * Turns the recording settings into the note that tells the user how files are split and what that
 * means in time or size. fromSettings copies the settings, the format table's facts and the device
 * format into one value, and the estimator works only from that copy. noteText picks the estimate
 * by limit type: a time limit goes to estimateFileSizeText, a size limit or session total to
 * estimateDurationText. Both branch on the codec kind: uncompressed and lossless formats start
 * from the raw PCM byte rate, lossy ones from bitrateRange.
 */
#include "recorder/mainwindow/MCsSplitModeEstimator.h"

#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/capture/helpers/MCsPcmMeasures.h"
#include "recorder/widgets/MCsBidiText.h"

#include <QPair>

#include <algorithm>
#include <limits>

namespace {
constexpr int kDefaultRate = 48000;
constexpr int kDefaultChannels = 2;
constexpr int kDefaultBits = 16;
constexpr qint64 kAacFloorPerChannel = 32000;
// The expected AAC average as shares of the configured bitrate; with VBR on, the two factors below
// widen that range at both ends.
constexpr double kAacLowShare = 0.55;
constexpr double kAacHighShare = 0.75;
constexpr double kAacVbrLow = 0.85;
constexpr double kAacVbrHigh = 1.15;
// Bounds for VBR formats outside the AAC family: 192000 bits per second gives 48000 to 268800.
constexpr double kVbrLow = 0.25;
constexpr double kVbrHigh = 1.4;
constexpr qint64 kMiB = 1024 * 1024;

// Bitrate shares truncated to whole bits per second; the nudge keeps a
// product such as 96000 x 1.15 from landing one below its exact value.
qint64 share(double bitsPerSecond, double factor)
{
    return qint64(bitsPerSecond * factor + 1e-6);
}

// A number whose unit follows it in the text, and a size with its unit: they
// keep their order ("192 kbps", "5.00 MB") in right-to-left languages.
QString num(qint64 value) { return MCsBidiText::numberWithUnit(QString::number(value)); }
QString sizeText(qint64 bytes)
{
    return MCsBidiText::numberWithUnit(formatFileSize(bytes, interfaceDecimalPoint()));
}
} // namespace

MCsSplitNoteInputs MCsSplitNoteInputs::fromSettings(const MCsAppSettings &s, const QAudioFormat &capture)
{
    MCsSplitNoteInputs in;
    in.format = s.outputFormat().toUpper();
    for (const MCsAudioFileFormat &f : getSupportedAudioFileFormats()) {
        // A format missing from the table leaves muxer and encoder empty; the family tests then
        // have only the format name to go by.
        if (f.extUpper.compare(in.format, Qt::CaseInsensitive) == 0) {
            in.muxer = f.ffmpegName.toLower();
            in.encoder = f.encoderName.toLower();
            break;
        }
    }
    in.codecKind = getCodecTypeOfFormat(in.format);
    in.bitrate = s.audioBitrate();
    in.vbr = s.vbrEnabled();
    // A stored rate beyond an int is refused at the start; the note meanwhile
    // estimates at the device's rate rather than at a narrowed one.
    const qint64 rate = s.sampleRate();
    in.sampleRate = rate <= std::numeric_limits<int>::max() ? int(rate) : 0;
    in.channels = s.channels();
    in.capture = capture;
    in.limitType = s.limitType();
    in.limitTimeSeconds = s.limitTimeSeconds();
    in.limitSizeKB = s.limitSizeKB();
    in.fflMode = s.fflMode();
    in.totalLimit = s.limitOutputFolderTotalSize();
    in.totalLimitMB = s.limitOutputFolderTotalSizeMB();
    return in;
}

MCsSplitModeEstimator::MCsSplitModeEstimator(const MCsSplitNoteInputs &in)
    : m_in(in)
{
    // The family tests compare upper-case names, and inputs filled by hand may not be. Encoder and
    // muxer are not normalised here and must arrive in lower case.
    m_in.format = m_in.format.toUpper();
}

// One match is enough, so an M4A name counts whatever its encoder. Both estimates test codecKind
// first, so a format marked lossless does not get the AAC range there.
bool MCsSplitModeEstimator::aacFamily() const
{
    return m_in.encoder == QLatin1String("aac") || m_in.muxer == QLatin1String("ipod")
        || m_in.muxer == QLatin1String("adts") || m_in.format == QLatin1String("M4A")
        || m_in.format == QLatin1String("M4B") || m_in.format == QLatin1String("AAC");
}

bool MCsSplitModeEstimator::tta() const
{
    return m_in.encoder == QLatin1String("tta") || m_in.muxer == QLatin1String("tta")
        || m_in.format == QLatin1String("TTA");
}

bool MCsSplitModeEstimator::wavPack() const
{
    return m_in.encoder == QLatin1String("wavpack") || m_in.muxer == QLatin1String("wv")
        || m_in.format == QLatin1String("WV");
}

bool MCsSplitModeEstimator::caf() const
{
    return m_in.muxer == QLatin1String("caf") || m_in.format == QLatin1String("CAF");
}

int MCsSplitModeEstimator::rate() const
{
    if (m_in.sampleRate > 0)
        return m_in.sampleRate;
    return m_in.capture.sampleRate() > 0 ? m_in.capture.sampleRate() : kDefaultRate;
}

int MCsSplitModeEstimator::channels() const
{
    if (m_in.channels > 0)
        return m_in.channels;
    return m_in.capture.channelCount() > 0 ? m_in.capture.channelCount() : kDefaultChannels;
}

// The sample size the estimates assume. The order matters: an explicit pcm_ name decides first, so
// CAF with pcm_s24le counts as 24 bits, and the CAF value of 16 applies only to other encoders.
int MCsSplitModeEstimator::bits() const
{
    // Without an encoder name the muxer stands in. Prefixes are compared so that pcm_s16le and
    // pcm_s16be both match.
    const QString name = m_in.encoder.isEmpty() ? m_in.muxer : m_in.encoder;
    if (name.startsWith(QLatin1String("pcm_u8")) || name.startsWith(QLatin1String("pcm_s8")))
        return 8;
    if (name.startsWith(QLatin1String("pcm_s16")))
        return 16;
    if (name.startsWith(QLatin1String("pcm_s24")))
        return 24;
    if (name.startsWith(QLatin1String("pcm_s32")) || name.startsWith(QLatin1String("pcm_f32")))
        return 32;
    if (name.startsWith(QLatin1String("pcm_f64")))
        return 64;
    if (caf())
        return 16;
    // The shares in losslessRatios apply to a byte rate built on this value, so the two have to
    // change together: TTA at 48000 Hz stereo gives 96000 bytes per second, of which 0.15 to 0.28
    // is 14400 to 26880.
    if (tta() || wavPack())
        return 8;
    if (m_in.codecKind == Recorder::CodecLossless && (name == QLatin1String("flac") || name == QLatin1String("alac")))
        return 16;
    return m_in.capture.bytesPerSample() > 0 ? m_in.capture.bytesPerSample() * 8 : kDefaultBits;
}

double MCsSplitModeEstimator::pcmBytesPerSecond() const
{
    const int c = channels(), r = rate(), b = bits();
    if (c <= 0 || r <= 0 || b <= 0)
        return 0.0;
    return double(c) * double(r) * double(b) / 8.0;
}

qint64 MCsSplitModeEstimator::pcmKbps() const
{
    // Widening the first factor makes the whole product 64-bit. The division drops the remainder:
    // 2 x 16 x 44100 = 1411200 shows as 1411.
    const qint64 product = qint64(channels()) * bits() * rate();
    return product < 1 ? 0 : product / 1000;
}

// Compressed size as a share of the raw PCM size, smallest first. The larger share fills a file
// sooner, so the duration texts use it for the shortest time.
QPair<double, double> MCsSplitModeEstimator::losslessRatios() const
{
    if (tta())
        return {0.15, 0.28};
    if (wavPack())
        return {0.16, 0.26};
    return {0.28, 0.6};
}

// The average bitrates a lossy recording is expected to fall between. AAC stereo at 192000 gives
// 105600 to 144000, and with VBR 89760 to 165600.
QPair<qint64, qint64> MCsSplitModeEstimator::bitrateRange() const
{
    const qint64 b = m_in.bitrate;
    if (b <= 0)
        return {-1, -1};
    if (aacFamily()) {
        const qint64 floor = std::max(1, channels()) * kAacFloorPerChannel;
        qint64 a = share(double(b), kAacLowShare);
        qint64 h = share(double(b), kAacHighShare);
        if (m_in.vbr) {
            a = share(double(a), kAacVbrLow);
            h = share(double(h), kAacVbrHigh);
        }
        const qint64 lo = std::max(floor, a);
        // The upper end is capped at the configured bitrate but may not fall below the lower end.
        // Stereo at 48000 shows why: the floor lifts lo to 64000, the cap gives 48000, and the
        // outer max returns 64000 for both.
        return {lo, std::max(lo, std::min(std::max(lo, h), b))};
    }
    // Equal ends tell the callers to print one figure instead of a range.
    if (!m_in.vbr)
        return {b, b};
    return {share(double(b), kVbrLow), share(double(b), kVbrHigh)};
}

QString MCsSplitModeEstimator::kbpsText(qint64 lo, qint64 hi)
{
    // Compared in whole kbps, the precision shown, so 64000 and 64900 print as one 64 while 105600
    // and 144000 print as 105~144.
    if (lo / 1000 == hi / 1000)
        return tr("%1 kbps").arg(num(lo / 1000));
    return tr("%1~%2 kbps").arg(num(lo / 1000), num(hi / 1000));
}

// The total flag only switches the wording between each file and the whole session; the arithmetic
// is the same.
QString MCsSplitModeEstimator::estimateDurationText(qint64 bytes, bool total) const
{
    if (bytes <= 0)
        return tr("Unable to estimate the recording duration.");
    const QString &f = m_in.format;
    const double p = pcmBytesPerSecond();
    if (m_in.codecKind == Recorder::CodecUncompressedPcm) {
        if (p > 0) {
            const QString d = formatDuration(double(bytes) / p);
            if (!total)
                return tr("With the current settings (%1 %2 Hz / %3 ch, %4 kbps), each file records about %5.")
                    .arg(f, num(rate()), num(channels()), num(pcmKbps()), d);
            return tr("Estimated total duration is about %1 (%2 %3 Hz / %4 ch, %5 kbps).")
                .arg(d, f, num(rate()), num(channels()), num(pcmKbps()));
        }
        if (!total)
            return tr("With the current settings (%1 uncompressed), the per-file recording time depends on the device "
                      "sample rate and channels.").arg(f);
        return tr("Total duration depends on device sample rate and channels (%1 uncompressed).").arg(f);
    }
    if (m_in.codecKind == Recorder::CodecLossless) {
        if (p > 0) {
            const auto r = losslessRatios();
            // For 100 MB of FLAC at 48000 Hz stereo, 192000 raw bytes per second: 104857600 /
            // 115200 is about 910 s, and 104857600 / 53760 about 1950 s.
            const QString shortest = formatDuration(double(bytes) / (r.second * p));
            const QString longest = formatDuration(double(bytes) / (r.first * p));
            if (!total)
                return tr("With the current settings (%1 lossless, %2 Hz / %3 ch), each file records approximately %4 "
                          "to %5 (depending on audio content).")
                    .arg(f, num(rate()), num(channels()), shortest, longest);
            return tr("Estimated total duration is approximately %1 to %2 (%3 lossless, depends on audio content).")
                .arg(shortest, longest, f);
        }
        if (!total)
            return tr("With the current settings (%1 lossless), the per-file recording time depends on the audio "
                      "content and device parameters.").arg(f);
        return tr("Total duration depends on audio content and device parameters (%1 lossless).").arg(f);
    }
    const auto range = bitrateRange();
    const qint64 lo = range.first, hi = range.second;
    // Also keeps zero out of the divisions below: a tiny VBR bitrate such as 3 has a low end that
    // truncates to 0, and it gets the general text instead.
    if (m_in.bitrate >= 1 && lo >= 1 && hi >= 1) {
        const QString shortest = formatDuration(double(bytes) * 8.0 / double(hi));
        const QString longest = formatDuration(double(bytes) * 8.0 / double(lo));
        if (aacFamily()) {
            if (!total)
                return tr("With the current settings (%1 average bitrate about %2, depends on audio content), each "
                          "file records approximately %3 to %4.")
                    .arg(f, kbpsText(lo, hi), shortest, longest);
            return tr("Estimated total duration is approximately %1 to %2 (%3 average bitrate, depends on audio "
                      "content).").arg(shortest, longest, kbpsText(lo, hi));
        }
        if (lo == hi) {
            if (!total)
                return tr("With the current settings (%1 kbps), each file records about %2.").arg(num(lo / 1000), longest);
            return tr("Estimated total duration is about %1.").arg(longest);
        }
        if (!total)
            return tr("With the current settings (VBR ~%1 kbps), each file records approximately %2 to %3.")
                .arg(num(m_in.bitrate / 1000), shortest, longest);
        return tr("Estimated total duration is approximately %1 to %2 (VBR %3 kbps).")
            .arg(shortest, longest, num(m_in.bitrate / 1000));
    }
    if (!total)
        return tr("With the current settings (%1 format), the per-file recording time depends on the actual encoded "
                  "bitrate.").arg(f);
    return tr("Total duration depends on the actual encoded bitrate.");
}

// The reverse of estimateDurationText, with the same three codec branches. Adding 0.5 before each
// conversion rounds to the nearest byte.
QString MCsSplitModeEstimator::estimateFileSizeText(double seconds) const
{
    if (seconds <= 0)
        return tr("Unable to estimate the file size.");
    const double p = pcmBytesPerSecond();
    if (m_in.codecKind == Recorder::CodecUncompressedPcm) {
        if (p > 0)
            return tr("The estimated size of each file is about %1.").arg(sizeText(qint64(p * seconds + 0.5)));
        return tr("The file size depends on device sample rate and channels.");
    }
    if (m_in.codecKind == Recorder::CodecLossless) {
        if (p > 0) {
            const auto r = losslessRatios();
            return tr("The estimated size of each file is approximately %1 to %2 (depending on audio content).")
                .arg(sizeText(qint64(p * seconds * r.first + 0.5)), sizeText(qint64(p * seconds * r.second + 0.5)));
        }
        return tr("The file size depends on audio content and device parameters.");
    }
    const auto range = bitrateRange();
    const qint64 lo = range.first, hi = range.second;
    if (m_in.bitrate > 0 && lo > 0 && hi > 0) {
        // Bitrates count bits, hence the division by 8: 60 s at 192000 gives 1440000 bytes.
        const QString small = sizeText(qint64(double(lo) * seconds / 8.0 + 0.5));
        const QString large = sizeText(qint64(double(hi) * seconds / 8.0 + 0.5));
        if (aacFamily())
            return tr("The estimated size of each file is approximately %1 to %2 (%3 average bitrate depends on audio "
                      "content).").arg(small, large, m_in.format);
        if (lo != hi)
            return tr("The estimated size of each file is approximately %1 to %2.").arg(small, large);
        return tr("The estimated size of each file is about %1.").arg(small);
    }
    return tr("The file size depends on the actual encoded bitrate.");
}

// Joins the limit, its estimate and the optional stop and total sentences. The result holds bold
// and line-break tags, so it has to be shown as rich text.
QString MCsSplitModeEstimator::noteText() const
{
    QString limit, estimate;
    if (m_in.limitType == Recorder::SliceByTime) {
        limit = tr("%n second(s)", nullptr, m_in.limitTimeSeconds);
        estimate = tr("With the current settings, each file records up to %1.")
                       .arg(formatDuration(m_in.limitTimeSeconds))
            + QLatin1Char(' ') + estimateFileSizeText(m_in.limitTimeSeconds);
    } else if (m_in.limitType == Recorder::SliceBySize) {
        limit = tr("%1 MB").arg(MCsBidiText::numberWithUnit(interfaceDecimal(double(m_in.limitSizeKB) / 1024.0, 2)));
        // Widened before multiplying: 2097152 KB, which is 2 GB, times 1024 would just exceed a
        // 32-bit int.
        estimate = estimateDurationText(qint64(m_in.limitSizeKB) * 1024, false);
    }
    // Any other stored type records without slices (the encoder splits only
    // by time or size), so there is no per-file limit to name or stop at.
    const bool sliced = m_in.limitType == Recorder::SliceByTime || m_in.limitType == Recorder::SliceBySize;
    QString extra;
    // Needs a slice limit as well as the mode: without one, limit is empty and the sentence below
    // would name nothing.
    const bool stopAtLimit = sliced && m_in.fflMode == Recorder::StopAtFullSlice;
    if (stopAtLimit)
        extra += tr("Recording will stop when a single file reaches <b>%1</b>.").arg(limit);
    if (m_in.totalLimit) {
        // A total of 0 or less counts as 1 MB, so the estimate has a positive size to work from.
        const qint64 mb = std::max(1, m_in.totalLimitMB);
        if (!extra.isEmpty())
            extra += QStringLiteral("<br>");
        extra += tr("Total output for this session is limited to <b>%1 MB</b>. %2")
                     .arg(num(mb), estimateDurationText(mb * kMiB, true));
    }
    if (stopAtLimit && m_in.totalLimit)
        extra += QStringLiteral("<br>") + tr("The recording stops when either limit is reached first.");
    QString note = sliced
        ? tr("Note: The current splitting mode is that each file cannot exceed <b>%1</b>. <b>%2</b> To "
             "modify this, please click \"Settings\" -> \"File Length Limitation\" -> \"Limitation type\" to "
             "make changes.").arg(limit, estimate)
        : tr("Note: The current splitting mode does not split recordings: each recording is written to one file. To "
             "modify this, please click \"Settings\" -> \"File Length Limitation\" -> \"Limitation type\" to "
             "make changes.");
    if (stopAtLimit || m_in.totalLimit)
        note += tr("<br>%1").arg(extra);
    return note;
}
