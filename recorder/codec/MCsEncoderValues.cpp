#include "recorder/codec/MCsEncoderValues.h"

#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/codec/MCsAudioFileFormat.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {
constexpr int kBitsPerKbit = 1000;

struct OpenResult
{
    bool opens = false;
    QString error;
};

// Opening an encoder costs up to a few milliseconds and a format change may
// try dozens of combinations; the answer for one set of values never changes
// while the process runs.
OpenResult cachedOpen(const MCsAudioEncodeSettings &e)
{
    static QMutex mutex;
    static QHash<QString, OpenResult> answers;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(e.formatName)
                            .arg(e.bitrateKbps)
                            .arg(e.sampleRate)
                            .arg(e.channels)
                            .arg(e.variableBitrate ? 1 : 0);
    {
        QMutexLocker lock(&mutex);
        const auto it = answers.constFind(key);
        if (it != answers.constEnd())
            return *it;
    }
    OpenResult r;
    r.opens = MCsAudioFileWriter::canEncode(e, &r.error);
    QMutexLocker lock(&mutex);
    answers.insert(key, r);
    return r;
}

int largest(const QList<int> &values, int otherwise)
{
    return values.isEmpty() ? otherwise : *std::max_element(values.cbegin(), values.cend());
}

int keptOrLargest(const QList<int> &offered, int stored)
{
    return offered.isEmpty() || offered.contains(stored) ? stored : largest(offered, stored);
}

// Sets v's bit rate to the offered one nearest to its own (the first of
// equally near ones in list order) with which the encoder opens at v's rate
// and channels; false when none does.
bool takeNearestOpeningBitrate(MCsEncoderValues &v, const QList<int> &offered)
{
    QList<int> candidates;
    for (int b : offered) {
        if (b > 0)
            candidates << b;
    }
    const int wanted = v.bitrate;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [wanted](int a, int b) { return std::abs(a - wanted) < std::abs(b - wanted); });
    for (int b : std::as_const(candidates)) {
        MCsEncoderValues trial = v;
        trial.bitrate = b;
        if (trial.opens()) {
            v = trial;
            return true;
        }
    }
    return false;
}

// v itself, or v with the nearest opening bit rate; false when neither opens.
bool opensWithSomeBitrate(MCsEncoderValues &v, const QList<int> &offered)
{
    return v.opens() || (v.bitrate > 0 && takeNearestOpeningBitrate(v, offered));
}

QList<int> descending(QList<int> values)
{
    std::sort(values.begin(), values.end(), std::greater<int>());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}
} // namespace

MCsEncoderValues MCsEncoderValues::fromSettings(const MCsAppSettings &s)
{
    MCsEncoderValues v;
    v.format = s.outputFormat();
    v.bitrate = s.audioBitrate();
    // A stored rate beyond an int is no rate an encoder takes; narrowed it
    // could become one (2^32 + 48000 would read as 48000).
    const qint64 rate = s.sampleRate();
    v.sampleRate = rate > 0 && rate <= std::numeric_limits<int>::max() ? int(rate) : 0;
    v.channels = s.channels();
    v.variableBitrate = s.vbrEnabled();
    return v;
}

void MCsEncoderValues::toSettings(MCsAppSettings &s) const
{
    s.setOutputFormat(format);
    s.setAudioBitrate(bitrate);
    s.setSampleRate(sampleRate);
    s.setChannels(channels);
    s.setVbrEnabled(variableBitrate);
}

MCsAudioEncodeSettings MCsEncoderValues::encodeSettings() const
{
    MCsAudioEncodeSettings e;
    // The muxer's name; a format FFmpeg lists under no muxer is tried by its own name.
    e.formatName = getFfmpegFormatName(format);
    if (e.formatName.isEmpty())
        e.formatName = format.toLower();
    e.bitrateKbps = bitrate / kBitsPerKbit;
    e.sampleRate = sampleRate;
    e.channels = channels;
    e.variableBitrate = variableBitrate;
    return e;
}

bool MCsEncoderValues::opens(QString *error) const
{
    const OpenResult r = cachedOpen(encodeSettings());
    if (error)
        *error = r.error;
    return r.opens;
}

MCsEncoderValues::Fault MCsEncoderValues::fault(QString *error) const
{
    // No rate (none stored, or one no int holds) is the rate's fault even
    // where an encoder would open without one; the error still says why.
    const bool opened = opens(error);
    if (sampleRate <= 0) {
        if (error && error->isEmpty())
            *error = QStringLiteral("No sample rate");
        return Fault::SampleRate;
    }
    if (opened)
        return Fault::None;
    const QList<int> rates = getSupportedSampleRates(format);
    if (sampleRate <= 0 || (!rates.isEmpty() && !rates.contains(sampleRate)))
        return Fault::SampleRate;
    const QList<int> counts = getSupportedChannelCounts(format);
    if (channels <= 0 || (!counts.isEmpty() && !counts.contains(channels)))
        return Fault::Channels;
    if (bitrate > 0 && !getSupportedBitrates(format).isEmpty())
        return Fault::Bitrate;
    return Fault::Other;
}

MCsEncoderValues MCsEncoderValues::pick(const QString &format, const MCsEncoderValues &stored, const Offer &offer,
                                        BitratePick how)
{
    MCsEncoderValues v;
    v.format = format;
    v.bitrate = how == BitratePick::KeepOrLargest ? Recorder::outputBitrate(offer.bitrates, stored.bitrate)
                                                  : Recorder::nearestBitrate(offer.bitrates, stored.bitrate);
    v.variableBitrate = stored.variableBitrate && isVbrSupported(format);
    v.channels = keptOrLargest(offer.channelCounts, stored.channels);
    v.sampleRate = stored.sampleRate > 0 ? keptOrLargest(offer.sampleRates, stored.sampleRate)
                                         : largest(offer.sampleRates, stored.sampleRate);
    return v;
}

MCsEncoderValues MCsEncoderValues::forFormatChange(const QString &format, const MCsEncoderValues &stored,
                                                   const Offer &offer, BitratePick how)
{
    const MCsEncoderValues picked = pick(format, stored, offer, how);
    MCsEncoderValues v = picked;
    if (opensWithSomeBitrate(v, offer.bitrates))
        return v;
    // Some encoders take no bit rate at some rates or channel counts
    // (libvorbis: none at 8000 Hz mono, none above 48000 Hz): the format's own
    // values then, its largest rate and channel count that it encodes.
    const QList<int> counts = offer.channelCounts.isEmpty() ? QList<int>{picked.channels}
                                                            : descending(offer.channelCounts);
    const QList<int> rates = offer.sampleRates.isEmpty() ? QList<int>{picked.sampleRate}
                                                         : descending(offer.sampleRates);
    for (int channels : counts) {
        for (int rate : rates) {
            v = picked;
            v.channels = channels;
            v.sampleRate = rate;
            if (opensWithSomeBitrate(v, offer.bitrates))
                return v;
        }
    }
    return picked;
}
