/*
 * Finds the audio format, or the set of values, that a group of devices can share. Device ids are
 * looked up among the microphones and outputs, and each match is flattened into a
 * NegotiationDevice. The rate ranges, channel ranges and sample formats of those records are then
 * intersected. From the result one path picks a single format near a preference and puts it to
 * each device's own acceptance test, while the other lists the shared values without that test.
 * Failure shows as a default-constructed format or as empty lists, and only the format path logs
 * the reason.
 */
#include "recorder/capture/sources/MCsRecordingFormatNegotiation.h"

#include <QDebug>
#include <QMediaDevices>

#include <algorithm>

namespace {

// The order is a ranking: without a preference, the first entry inside the common range wins.
// Sorting the list would change that choice.
const QList<int> &preferredRates()
{
    static const QList<int> rates{48000, 44100, 32000, 16000, 96000, 192000};
    return rates;
}

// Kept ascending because valuesInRange preserves the order, so callers receive the rates sorted.
const QList<int> &candidateRates()
{
    static const QList<int> rates{8000, 11025, 12000, 16000, 22050, 24000, 32000,
                                  44100, 48000, 64000, 88200, 96000, 192000};
    return rates;
}

const QList<int> &candidateChannels()
{
    static const QList<int> channels{1, 2, 4, 6, 8};
    return channels;
}

constexpr int kNoPreferenceRate = 48000;
constexpr int kNoPreferenceChannels = 2;
const char *const kTag = "[GetTheClosestAudioFormatOrDefault]";

// What remains after intersecting the devices. Once intersect has succeeded, each minimum is at
// most its maximum and formats holds at least one entry.
struct Common
{
    int minRate = 0;
    int maxRate = 0;
    int minChannels = 0;
    int maxChannels = 0;
    QList<QAudioFormat::SampleFormat> formats;
};

// One quantity each device gives as a range: where it is kept, and how the
// log names it ("sample rate" range, commonMinRate).
struct RangeField
{
    // Pointers to members let commonRange run the same code for rates and for channels.
    bool NegotiationDevice::*has;
    int NegotiationDevice::*min;
    int NegotiationDevice::*max;
    const char *name;
    const char *boundName;
};

const RangeField kRateField{&NegotiationDevice::hasRateRange, &NegotiationDevice::minRate,
                            &NegotiationDevice::maxRate, "sample rate", "Rate"};
const RangeField kChannelField{&NegotiationDevice::hasChannelRange, &NegotiationDevice::minChannels,
                               &NegotiationDevice::maxChannels, "channel", "Channels"};

// The part of the field's range every device covers (in *low, *high), or why
// there is none.
QString commonRange(const QList<NegotiationDevice> &devices, const RangeField &field, int *low, int *high,
                    QStringList *log)
{
    const QLatin1String name(field.name);
    // The first device sets the bounds and later ones can only narrow them: 44100-96000 followed
    // by 8000-48000 leaves 44100-48000. A device without a range ends the negotiation, since
    // nothing can be assumed about it.
    for (int i = 0; i < devices.size(); ++i) {
        const NegotiationDevice &d = devices.at(i);
        if (!(d.*field.has))
            return i == 0 ? QStringLiteral("Failed to get %1 range from first device.").arg(name)
                          : QStringLiteral("Failed to get %1 range from device index %2").arg(name).arg(i);
        *low = i == 0 ? d.*field.min : qMax(*low, d.*field.min);
        *high = i == 0 ? d.*field.max : qMin(*high, d.*field.max);
    }
    // Equal bounds still count as an overlap, so devices that share just 48000 pass.
    if (*high < *low)
        return QStringLiteral("No overlapping %1 range. commonMin%2 = %3 commonMax%2 = %4")
            .arg(name, QLatin1String(field.boundName))
            .arg(*low)
            .arg(*high);
    log->append(QStringLiteral("Common %1 range: %2 - %3").arg(name).arg(*low).arg(*high));
    // An empty string means success; any other text is the reason for the failure.
    return {};
}

// Why the devices share nothing, or empty when they do share (result in *out).
QString intersect(const QList<NegotiationDevice> &devices, Common *out, QStringList *log)
{
    // Built in a local, so the caller's record stays untouched when any step fails.
    Common c;
    QString why = commonRange(devices, kRateField, &c.minRate, &c.maxRate, log);
    if (!why.isEmpty())
        return why;
    why = commonRange(devices, kChannelField, &c.minChannels, &c.maxChannels, log);
    if (!why.isEmpty())
        return why;
    for (int i = 0; i < devices.size(); ++i) {
        const QList<QAudioFormat::SampleFormat> &f = devices.at(i).formats;
        // The first device's list seeds the set without duplicates and in its own order; later
        // devices only remove entries, so that order survives.
        if (i == 0) {
            for (QAudioFormat::SampleFormat s : f)
                if (!c.formats.contains(s))
                    c.formats.append(s);
        } else {
            c.formats.erase(std::remove_if(c.formats.begin(), c.formats.end(),
                                           [&](QAudioFormat::SampleFormat s) { return !f.contains(s); }),
                            c.formats.end());
        }
    }
    if (c.formats.isEmpty())
        return QStringLiteral("No common sample formats among devices.");
    log->append(QStringLiteral("Common sample formats count = %1").arg(c.formats.size()));
    *out = c;
    return {};
}

// The candidates within [low, high]; the range's own ends when none is.
QList<int> valuesInRange(const QList<int> &candidates, int low, int high)
{
    QList<int> values;
    for (int v : candidates)
        if (v >= low && v <= high)
            values.append(v);
    // A narrow range can miss each candidate. Channels 3-3 give {3}, and rates 50000-60000 give
    // both ends.
    if (values.isEmpty()) {
        values.append(low);
        if (high != low)
            values.append(high);
    }
    return values;
}

// The smallest and largest of a device's listed values; false when it lists none.
bool listedRange(const QList<int> &values, int *low, int *high)
{
    if (values.isEmpty())
        return false;
    // The empty check above must come first, because dereferencing the result for an empty list is
    // undefined. Reducing a list to its ends hides gaps: {44100, 96000} becomes 44100-96000, so
    // 48000 looks shared until the acceptance test.
    const auto [smallest, largest] = std::minmax_element(values.begin(), values.end());
    *low = *smallest;
    *high = *largest;
    return true;
}

// Logs the reason and returns a format whose isValid() is false, which is how callers recognise a
// failure.
QAudioFormat failed(const QString &why)
{
    qDebug().noquote() << kTag << why;
    return QAudioFormat();
}

void flush(QStringList *log)
{
    for (const QString &line : *log)
        qDebug().noquote() << kTag << line;
    log->clear();
}

} // namespace

// An input supplies its limits directly, while an output's ranges are derived from its lists. An
// unknown id arrives with isInput false and an empty record, so it takes the output path and ends
// with found false.
NegotiationDevice NegotiationDevice::fromResolved(const QString &id, const ResolvedAudioDevice &r)
{
    NegotiationDevice d;
    d.id = id;
    d.isInput = r.isInput;
    if (r.isInput) {
        d.found = !r.device.isNull();
        const MCsMicDevice dev = r.device;
        d.minRate = dev.minimumSampleRate();
        d.maxRate = dev.maximumSampleRate();
        // Zero, negative or reversed limits count as no range, which makes commonRange fail and
        // name the device's position.
        d.hasRateRange = d.minRate > 0 && d.maxRate > 0 && d.maxRate >= d.minRate;
        d.minChannels = dev.minimumChannelCount();
        d.maxChannels = dev.maximumChannelCount();
        d.hasChannelRange = d.minChannels > 0 && d.maxChannels > 0 && d.maxChannels >= d.minChannels;
        d.formats = dev.supportedSampleFormats();
        // The device is captured by value, so the test stays usable after the resolved record is
        // gone.
        d.accepts = [dev](const QAudioFormat &f) { return dev.isFormatSupported(f); };
        return d;
    }
    const DeviceInfo info = r.info;
    d.found = !info.id.isEmpty();
    d.hasRateRange = listedRange(info.supportedRates, &d.minRate, &d.maxRate);
    d.hasChannelRange = listedRange(info.supportedChannels, &d.minChannels, &d.maxChannels);
    d.formats = info.supportedFormats;
    d.supportedRates = info.supportedRates;
    d.supportedChannels = info.supportedChannels;
    // Tests each part of the format against its own list, again on a captured copy.
    d.accepts = [info](const QAudioFormat &f) {
        return info.supportedRates.contains(f.sampleRate()) && info.supportedChannels.contains(f.channelCount())
               && info.supportedFormats.contains(f.sampleFormat());
    };
    return d;
}

ResolvedAudioDevice resolveAudioDevice(const QString &id, const QList<MCsMicDevice> &inputs,
                                       const QList<DeviceInfo> &outputs)
{
    // Microphone ids are byte arrays, so the text id is converted once for comparison. Inputs are
    // searched first, so an id present in both lists resolves to the microphone.
    const QByteArray bytes = id.toUtf8();
    for (const MCsMicDevice &in : inputs)
        if (in.id() == bytes)
            return {true, in, DeviceInfo()};
    for (const DeviceInfo &out : outputs)
        if (out.id == id)
            return {false, MCsMicDevice(), out};
    return {};
}

// Settles rate, channel count and sample format one after another, then has the devices judge the
// combination. A refusal ends the call; no second combination is tried.
QAudioFormat closestAudioFormatFor(const QList<NegotiationDevice> &devices, const QAudioFormat &preferred)
{
    for (const NegotiationDevice &d : devices) {
        if (!d.found)
            return failed(QStringLiteral("Device id not found: %1 , aborting.").arg(d.id));
        if (d.isInput)
            qDebug() << "[Device] Input id=" << d.id << "minRate=" << d.minRate << "maxRate=" << d.maxRate
                     << "minCh=" << d.minChannels << "maxCh=" << d.maxChannels;
        else
            qDebug() << "[Device] Output id=" << d.id << "supportedRates=" << d.supportedRates
                     << "supportedChannels=" << d.supportedChannels << "supportedFormats count=" << d.formats.size();
    }
    if (devices.isEmpty())
        return failed(QStringLiteral("No target devices after lookup."));
    Common c;
    QStringList log;
    const QString why = intersect(devices, &c, &log);
    // Printed before the result is checked, so ranges that did match appear in the log ahead of
    // the failure.
    flush(&log);
    if (!why.isEmpty())
        return failed(why);

    // The preference counts only as a whole. With 48000 Hz and 2 channels but an Unknown sample
    // format, its rate and channels are ignored too.
    const bool preferredIsValid = preferred.sampleRate() > 0 && preferred.channelCount() > 0
                                  && preferred.sampleFormat() != QAudioFormat::Unknown;
    qDebug() << kTag << "preferredIsValid =" << preferredIsValid;
    if (preferredIsValid)
        qDebug() << kTag << "preferredFormat: rate=" << preferred.sampleRate()
                 << "channels=" << preferred.channelCount() << "format=" << int(preferred.sampleFormat());
    const bool hasOutputDevice = std::any_of(devices.begin(), devices.end(),
                                             [](const NegotiationDevice &d) { return !d.isInput; });
    qDebug() << kTag << "hasOutputDevice =" << hasOutputDevice;
    auto inRateRange = [&](int r) { return r >= c.minRate && r <= c.maxRate; };

    int rate = 0;
    int channels = 0;
    QAudioFormat::SampleFormat sample = QAudioFormat::Unknown;
    if (preferredIsValid) {
        const int want = preferred.sampleRate();
        if (inRateRange(want)) {
            rate = want;
            qDebug() << kTag << "Using preferred sample rate within range:" << rate;
        } else {
            // -1 marks that no listed rate has fitted yet. With a common range of 32000-48000 and
            // 96000 wanted, the distances are 48000 for 48000, 51900 for 44100 and 64000 for
            // 32000, so 48000 is taken.
            int bestDiff = -1;
            for (int r : preferredRates()) {
                if (!inRateRange(r))
                    continue;
                const int diff = qAbs(r - want);
                if (bestDiff < 0 || diff < bestDiff) {
                    bestDiff = diff;
                    rate = r;
                }
            }
            // No listed rate lies in the range, as with 20000-24000; the upper end, 24000, is
            // used.
            if (bestDiff < 0)
                rate = c.maxRate;
            qDebug() << kTag << "Preferred rate out of range, chosenRate from preferred list:" << rate
                     << "(preferred was" << want << ")";
        }
        const int wantChannels = preferred.channelCount();
        if (wantChannels >= c.minChannels && wantChannels <= c.maxChannels) {
            channels = wantChannels;
            qDebug() << kTag << "Using preferred channel count:" << channels;
        } else {
            // Takes the nearer end: 6 wanted from 1-2 gives 2, and 1 wanted from 2-8 gives 2.
            channels = wantChannels < c.minChannels ? c.minChannels : c.maxChannels;
            qDebug() << kTag << "Preferred channels out of range, clamped to:" << channels;
        }
        // If the preferred sample format is not shared, sample stays Unknown and the ranking
        // further down decides.
        if (c.formats.contains(preferred.sampleFormat())) {
            sample = preferred.sampleFormat();
            qDebug() << kTag << "Using preferred sample format:" << int(sample);
        }
    } else {
        if (hasOutputDevice && inRateRange(kNoPreferenceRate)) {
            rate = kNoPreferenceRate;
            qDebug() << kTag << "No preferred; has output device -> choose 48000";
        } else {
            // The list also starts with 48000, so microphones alone get that rate too whenever
            // they share it.
            for (int r : preferredRates()) {
                if (inRateRange(r)) {
                    rate = r;
                    break;
                }
            }
            if (rate > 0) {
                qDebug() << kTag << "No preferred; choose common preferred rate:" << rate;
            } else {
                rate = c.maxRate;
                qDebug() << kTag << "No preferred and no common preferred rate in range; fallback to commonMaxRate:"
                         << rate;
            }
        }
        // Stereo when the range includes it, otherwise the lowest shared count: 1 for 1-1, 4 for
        // 4-8.
        if (kNoPreferenceChannels >= c.minChannels && kNoPreferenceChannels <= c.maxChannels) {
            channels = kNoPreferenceChannels;
            qDebug() << kTag << "No preferred; choose stereo (2)";
        } else {
            channels = c.minChannels;
            qDebug() << kTag << "No preferred; choose commonMinChannels:" << channels;
        }
    }
    // Reached without a preference or when its sample format is not shared. The first match in
    // this order wins, so a shared set of Int16 and UInt8 yields Int16.
    if (sample == QAudioFormat::Unknown) {
        for (QAudioFormat::SampleFormat s :
             {QAudioFormat::Float, QAudioFormat::Int32, QAudioFormat::Int16, QAudioFormat::UInt8}) {
            if (c.formats.contains(s)) {
                sample = s;
                break;
            }
        }
        // Calling first() relies on intersect having rejected an empty set.
        if (sample == QAudioFormat::Unknown)
            sample = c.formats.first();
        qDebug() << kTag << "Chosen sample format from common set:" << int(sample);
    }

    QAudioFormat chosen;
    chosen.setSampleRate(rate);
    chosen.setChannelCount(channels);
    chosen.setSampleFormat(sample);
    // Needed because the ranges hide gaps between a device's listed values. A device with no
    // acceptance function counts as refusing.
    for (const NegotiationDevice &d : devices) {
        if (d.accepts && d.accepts(chosen))
            continue;
        return failed(d.isInput ? QStringLiteral("Final format not supported by input device. Aborting.")
                                : QStringLiteral("Final format not supported by output device (DeviceInfo). Aborting."));
    }
    qDebug() << kTag << "FinalFormat: rate=" << rate << "channels=" << channels << "sampleFormat=" << int(sample);
    return chosen;
}

void commonCapabilitiesFor(const QList<NegotiationDevice> &devices, QList<int> &rates, QList<int> &channels,
                           QList<QAudioFormat::SampleFormat> &formats)
{
    // Cleared before any check, so each early return leaves all three lists empty.
    rates.clear();
    channels.clear();
    formats.clear();
    if (devices.isEmpty())
        return;
    for (const NegotiationDevice &d : devices)
        if (!d.found)
            return;
    Common c;
    QStringList unused;
    if (!intersect(devices, &c, &unused).isEmpty())
        return;
    // These values come from the candidate tables and the common range, not from the devices' own
    // lists, and are not put to the acceptance test. A listed combination can therefore still be
    // refused by closestAudioFormatFor.
    rates = valuesInRange(candidateRates(), c.minRate, c.maxRate);
    channels = valuesInRange(candidateChannels(), c.minChannels, c.maxChannels);
    formats = c.formats;
    // Sorted by enum value so that the result does not depend on which device came first.
    std::sort(formats.begin(), formats.end(),
              [](QAudioFormat::SampleFormat a, QAudioFormat::SampleFormat b) { return int(a) < int(b); });
}

namespace {
// Both device lists are read once per call, so all ids are matched against the same snapshot. The
// result has one entry per id in the given order, including unknown ids, which carry found false.
QList<NegotiationDevice> resolveAll(const QStringList &ids, bool logCounts)
{
    const QList<MCsMicDevice> inputs = listMicrophones();
    const QList<DeviceInfo> outputs = listOutputDevices();
    if (logCounts) {
        qDebug() << kTag << "allInputs count =" << inputs.size() << "allOutputs count =" << outputs.size();
        qDebug() << kTag << "Requested deviceIdList:" << ids;
    }
    QList<NegotiationDevice> devices;
    for (const QString &id : ids)
        devices.append(NegotiationDevice::fromResolved(id, resolveAudioDevice(id, inputs, outputs)));
    return devices;
}
} // namespace

QAudioFormat GetTheClosestAudioFormatOrDefault(const QStringList &deviceIds, const QAudioFormat &preferred)
{
    return closestAudioFormatFor(resolveAll(deviceIds, true), preferred);
}

void getCommonDeviceCapabilities(const QStringList &deviceIds, QList<int> &rates, QList<int> &channels,
                                 QList<QAudioFormat::SampleFormat> &formats)
{
    rates.clear();
    channels.clear();
    formats.clear();
    // Returns before the devices are enumerated, which is why the lists are already cleared above.
    if (deviceIds.isEmpty())
        return;
    commonCapabilitiesFor(resolveAll(deviceIds, false), rates, channels, formats);
}
