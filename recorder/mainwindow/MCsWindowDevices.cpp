/*
 * Answers device questions by filtering the capture library's lists, which are requested again on
 * each call, so nothing is kept here and two calls in a row may see different devices. Microphone
 * ids are compared as UTF-8 text, and where an id may name either kind of device, microphones are
 * searched before outputs. The two choose functions work on the lists handed to them and turn to
 * isVirtual only when the caller passes no test of its own. The mode conversions look at no device
 * at all.
 */
#include "recorder/mainwindow/MCsWindowDevices.h"


#include <algorithm>
#include <climits>

namespace {
constexpr int kPreferredRate = 48000;
constexpr int kPreferredChannels = 2;
const char *const kActiveState = "Active";
} // namespace

namespace MCsWindowDevices {

QList<MCsMicDevice> microphones()
{
    return listMicrophones();
}

QList<DeviceInfo> activeOutputs()
{
    QList<DeviceInfo> out;
    // The state must match exactly, case included. Entries with an empty id are dropped because an
    // empty id means "no device" to the functions below.
    for (const DeviceInfo &e : listRenderEndpoints())
        if (e.state == QLatin1String(kActiveState) && !e.id.isEmpty())
            out.append(e);
    return out;
}

QString defaultInputId()
{
    // The default is returned only when microphones() lists it. That list leaves out monitors, so
    // if the default input is one, the first microphone stands in.
    const QString id = defaultAudioInputId();
    const QList<MCsMicDevice> mics = microphones();
    for (const MCsMicDevice &m : mics)
        if (QString::fromUtf8(m.id()) == id)
            return id;
    return mics.isEmpty() ? QString() : QString::fromUtf8(mics.first().id());
}

QString defaultOutputId()
{
    const QList<DeviceInfo> outputs = activeOutputs();
    // Only active endpoints are searched, so a default output that is disabled gives way to the
    // first active one.
    for (const DeviceInfo &e : outputs)
        if (e.isDefault)
            return e.id;
    return outputs.isEmpty() ? QString() : outputs.first().id;
}

bool isOutputId(const QString &id)
{
    if (id.isEmpty())
        return false;
    const QList<DeviceInfo> outputs = activeOutputs();
    return std::any_of(outputs.begin(), outputs.end(), [&](const DeviceInfo &e) { return e.id == id; });
}

bool isAvailable(const QString &id)
{
    // Stops an empty id from matching a microphone whose own id is empty, since microphones() does
    // not filter those out.
    if (id.isEmpty())
        return false;
    for (const MCsMicDevice &d : microphones())
        if (QString::fromUtf8(d.id()) == id)
            return true;
    return isOutputId(id);
}

bool isVirtual(bool isInput, const QString &id, const QString &description)
{
    return isVirtualAudioDevice(isInput, id, description);
}

QString describe(const QString &id)
{
    for (const MCsMicDevice &d : microphones())
        if (QString::fromUtf8(d.id()) == id)
            return localizeDeviceDescription(d.description());
    for (const DeviceInfo &e : activeOutputs())
        if (e.id == id)
            return localizeDeviceDescription(e.name);
    return QString();
}

QAudioFormat closestCommonFormat(const QStringList &ids)
{
    if (ids.isEmpty())
        return {};
    // Starts with the widest limits, and each microphone can only narrow them. The sample formats
    // stand in order of preference, and remove_if keeps that order, so the first one left is the
    // best one shared.
    int minRate = 0, maxRate = INT_MAX, minCh = 1, maxCh = INT_MAX;
    QList<QAudioFormat::SampleFormat> formats = {QAudioFormat::Float, QAudioFormat::Int32, QAudioFormat::Int16,
                                                 QAudioFormat::UInt8};
    const QList<MCsMicDevice> mics = microphones();
    for (const QString &id : ids) {
        auto mic = std::find_if(mics.begin(), mics.end(),
                                [&](const MCsMicDevice &d) { return QString::fromUtf8(d.id()) == id; });
        if (mic != mics.end()) {
            minRate = std::max(minRate, mic->minimumSampleRate());
            maxRate = std::min(maxRate, mic->maximumSampleRate());
            minCh = std::max(minCh, mic->minimumChannelCount());
            maxCh = std::min(maxCh, mic->maximumChannelCount());
            const QList<QAudioFormat::SampleFormat> supported = mic->supportedSampleFormats();
            formats.erase(std::remove_if(formats.begin(), formats.end(),
                                         [&](QAudioFormat::SampleFormat f) { return !supported.contains(f); }),
                          formats.end());
        } else if (!isOutputId(id)) {
            // One id that is neither a microphone nor an active output makes the whole request
            // fail; it is not skipped.
            return {};
        }
        // The sound server converts any stream format to an output's own, so
        // an output endpoint narrows nothing.
    }
    // Must come before the lines below: std::clamp is undefined when its lower limit exceeds the
    // upper, and first() needs a filled list. Microphones of 8000 to 16000 Hz and 44100 to 48000
    // Hz end up here, with minRate 44100 above maxRate 16000.
    if (formats.isEmpty() || minRate > maxRate || minCh > maxCh)
        return {};
    QAudioFormat f;
    f.setSampleRate(std::clamp(kPreferredRate, minRate, maxRate));
    // Outside the range, minCh is the count nearest to stereo: 1 to 1 gives 1, and 4 to 8 gives 4.
    // With outputs alone, nothing is narrowed and the result is 48000 Hz, 2 channels, Float.
    f.setChannelCount(kPreferredChannels >= minCh && kPreferredChannels <= maxCh ? kPreferredChannels : minCh);
    f.setSampleFormat(formats.first());
    return f;
}

int recordFromType(MCsAudioInputSourceDataCollector::Mode mode)
{
    using Recorder::RecordFrom;
    switch (mode) {
    case MCsAudioInputSourceDataCollector::MicAndPC:
        return Recorder::storedValue(RecordFrom::PCSoundsAndMicrophone);
    case MCsAudioInputSourceDataCollector::PCOnly:
        return Recorder::storedValue(RecordFrom::PCSoundsOnly);
    case MCsAudioInputSourceDataCollector::MicOnly:
        return Recorder::storedValue(RecordFrom::MicrophoneOnly);
    default:
        return -1;
    }
}

MCsAudioInputSourceDataCollector::Mode modeForRecordFromType(int type)
{
    using Recorder::RecordFrom;
    // Holds no value until recordFromStored succeeds, so it may be read only after that check.
    RecordFrom from;
    if (!Recorder::recordFromStored(type, &from))
        return MCsAudioInputSourceDataCollector::None;
    switch (from) {
    case RecordFrom::PCSoundsAndMicrophone:
        return MCsAudioInputSourceDataCollector::MicAndPC;
    case RecordFrom::PCSoundsOnly:
        return MCsAudioInputSourceDataCollector::PCOnly;
    case RecordFrom::MicrophoneOnly:
        return MCsAudioInputSourceDataCollector::MicOnly;
    }
    return MCsAudioInputSourceDataCollector::None;
}

int chooseMicrophone(const QList<DeviceInfo> &mics, const QString &storedId, const QString &defaultId,
                     const VirtualTest &isVirtualEntry)
{
    if (mics.isEmpty())
        return -1;
    // A stored id wins before the virtual test runs, so a virtual microphone the user picked is
    // kept. The search runs from the end, so of duplicate ids the last counts: for A, B, A and
    // stored A the index is 2.
    if (!storedId.isEmpty())
        for (int i = mics.size() - 1; i >= 0; --i)
            if (mics.at(i).id == storedId)
                return i;
    // An empty std::function tests as false and would throw if called, hence the substitute, which
    // judges entries as inputs.
    const VirtualTest virtualTest = isVirtualEntry
        ? isVirtualEntry : [](const DeviceInfo &d) { return isVirtual(true, d.id, d.name); };
    for (int i = 0; i < mics.size(); ++i)
        if (!virtualTest(mics.at(i)))
            return i;
    // Reached only when every entry tested as virtual. If the default id is not listed either,
    // index 0 is used.
    for (int i = mics.size() - 1; i >= 0; --i)
        if (mics.at(i).id == defaultId)
            return i;
    return 0;
}

QString chooseOutput(const QList<DeviceInfo> &outputs, const QString &storedId, const QString &defaultId,
                     const VirtualTest &isVirtualEntry)
{
    // The result may thus name an absent endpoint or be empty, so it does not prove that the
    // device is there.
    if (outputs.isEmpty())
        return storedId;
    if (!storedId.isEmpty())
        for (const DeviceInfo &e : outputs)
            if (e.id == storedId)
                return storedId;
    const VirtualTest virtualTest = isVirtualEntry
        ? isVirtualEntry : [](const DeviceInfo &d) { return isVirtual(false, d.id, d.name); };
    for (const DeviceInfo &e : outputs)
        if (!virtualTest(e))
            return e.id;
    // Unlike in chooseMicrophone, the default id is handed back without being looked up in
    // outputs.
    return defaultId;
}

} // namespace MCsWindowDevices
