#include "recorder/capture/sources/MCsAudioDeviceList.h"

#include "platform/audio/MCsAudioEndpoints.h"

#include <QCoreApplication>
#include <QMediaDevices>
#include <QSet>

#include <algorithm>

namespace {
const int kProbeRates[] = {8000, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000};
const int kQtCandidateRates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000};
const char *const kVirtualKeywords[] = {"cable input", "cable output", "cable-a", "cable-b", "vb-audio",
                                        "voicemeeter", "virtual audio", "virtual cable", "blackhole",
                                        "soundflower", "loopback audio", "jack audio", "vac ", "hi-fi cable",
                                        "virtual input", "virtual output", "stereo mix"};

// The class PulseAudio and PipeWire give a sound card's sources, the buses
// real audio hardware sits on (as udev names them) and the driver interfaces
// of sound cards and Bluetooth headsets.
const char *const kSoundCardClass = "sound";
const char *const kHardwareBuses[] = {"pci", "usb", "bluetooth", "firewire", "ieee1394", "isa",
                                      "pcmcia", "platform", "sdio", "thunderbolt"};
const char *const kHardwareApis[] = {"alsa", "bluez", "bluez5"};

// A marked virtual or network node is virtual whatever class it copies
// from the device it stands in front of; otherwise a card, a hardware bus
// or a hardware driver makes the sink or source real. A card without a bus
// (a SoC's or a virtual machine's sound device) is still a card.
bool isHardwareDevice(const MCsDeviceOrigin &e)
{
    if (e.markedVirtual || e.network)
        return false;
    if (e.deviceClass == QLatin1String(kSoundCardClass))
        return true;
    for (const char *bus : kHardwareBuses)
        if (e.bus == QLatin1String(bus))
            return true;
    for (const char *api : kHardwareApis)
        if (e.deviceApi == QLatin1String(api))
            return true;
    return false;
}

QAudioFormat::SampleFormat toQtSample(MCsPcmStreamFormat::Sample s)
{
    switch (s) {
    case MCsPcmStreamFormat::Sample::UInt8: return QAudioFormat::UInt8;
    case MCsPcmStreamFormat::Sample::Int16: return QAudioFormat::Int16;
    case MCsPcmStreamFormat::Sample::Int32: return QAudioFormat::Int32;
    case MCsPcmStreamFormat::Sample::Float32: return QAudioFormat::Float;
    default: return QAudioFormat::Unknown;
    }
}
} // namespace

QList<DeviceInfo> listRenderEndpoints()
{
    QList<DeviceInfo> out;
    for (const MCsRenderEndpoint &e : MCsAudioEndpoints::listRenderEndpoints()) {
        DeviceInfo d;
        d.id = e.id;
        d.name = e.name;
        d.description = e.description;
        d.state = e.state;
        d.isDefault = e.isDefault;
        QSet<int> channels, rates;
        if (e.mixFormat.channels > 0)
            channels.insert(e.mixFormat.channels);
        if (e.mixFormat.sampleRate > 0)
            rates.insert(e.mixFormat.sampleRate);
        const QAudioFormat::SampleFormat sf = toQtSample(e.mixFormat.sample);
        if (sf != QAudioFormat::Unknown)
            d.supportedFormats.append(sf);
        // The sound server converts, so probing a candidate is asking whether
        // the server accepts it as a stream format in the sink's sample kind.
        for (int rate : kProbeRates) {
            for (int ch : {1, 2}) {
                MCsPcmStreamFormat f = e.mixFormat;
                f.sampleRate = rate;
                f.channels = ch;
                if (MCsAudioEndpoints::isStreamFormatSupported(f)) {
                    rates.insert(rate);
                    channels.insert(ch);
                }
            }
        }
        d.supportedChannels = channels.values();
        d.supportedRates = rates.values();
        std::sort(d.supportedChannels.begin(), d.supportedChannels.end());
        std::sort(d.supportedRates.begin(), d.supportedRates.end());
        if (d.supportedChannels.isEmpty() && d.supportedRates.isEmpty() && d.supportedFormats.isEmpty()) {
            d.supportedChannels = {2};
            d.supportedRates = {48000};
            d.supportedFormats = {QAudioFormat::Int16};
        }
        out.append(d);
    }
    return out;
}

QList<DeviceInfo> listAudioOutputDevices()
{
    QList<DeviceInfo> out;
    const QAudioDevice def = QMediaDevices::defaultAudioOutput();
    for (const QAudioDevice &dev : QMediaDevices::audioOutputs()) {
        if (dev.id() != def.id())
            continue;
        DeviceInfo d;
        d.id = QString::fromUtf8(dev.id());
        d.name = d.description = dev.description();
        d.isDefault = true;
        d.state = QStringLiteral("Unknown");
        for (auto f : dev.supportedSampleFormats())
            if (!d.supportedFormats.contains(f))
                d.supportedFormats.append(f);
        const int minCh = dev.minimumChannelCount() > 0 ? dev.minimumChannelCount() : 1;
        const int maxCh = qMax(minCh, dev.maximumChannelCount());
        for (int c = minCh; c <= maxCh; ++c)
            d.supportedChannels.append(c);
        int lo = dev.minimumSampleRate() > 0 ? dev.minimumSampleRate() : 0;
        int hi = dev.maximumSampleRate() > 0 ? dev.maximumSampleRate() : 0;
        const int preferred = dev.preferredFormat().sampleRate();
        if (preferred > 0) {
            d.supportedRates.append(preferred);
            if (lo == 0)
                lo = preferred;
            if (hi == 0)
                hi = preferred;
        }
        for (int r : kQtCandidateRates)
            if ((lo == 0 || r >= lo) && (hi == 0 || r <= hi) && !d.supportedRates.contains(r))
                d.supportedRates.append(r);
        if (d.supportedRates.isEmpty())
            d.supportedRates = {48000};
        std::sort(d.supportedChannels.begin(), d.supportedChannels.end());
        std::sort(d.supportedRates.begin(), d.supportedRates.end());
        out.append(d);
    }
    return out;
}

QList<DeviceInfo> listOutputDevices()
{
    QList<DeviceInfo> list = listRenderEndpoints();
    return list.isEmpty() ? listAudioOutputDevices() : list;
}

QString defaultAudioOutputId()
{
    for (const DeviceInfo &d : listOutputDevices())
        if (d.isDefault)
            return d.id;
    return {};
}

QString defaultAudioInputId()
{
    // The server's default source, unless that is a monitor (then no
    // microphone is the default).
    const QList<MCsMicDevice> mics = listMicrophones();
    for (const MCsMicDevice &m : mics)
        if (m.isDefault())
            return QString::fromUtf8(m.id());
    return {};
}

bool isAudioDeviceAvailable(const QString &id)
{
    for (const MCsMicDevice &d : listMicrophones())
        if (QString::fromUtf8(d.id()) == id)
            return true;
    for (const DeviceInfo &d : listOutputDevices())
        if (d.id == id)
            return true;
    return false;
}

QString localizeDeviceDescription(const QString &text)
{
    QString out = text;
    out.replace(QString::fromUtf8("麦克风"), QCoreApplication::translate("QObject", "Mic"));
    out.replace(QString::fromUtf8("扬声器"), QCoreApplication::translate("QObject", "Speaker"));
    return out;
}

bool isVirtualAudioDevice(bool isInput, const QString &deviceId, const QString &description)
{
    if (description.isEmpty())
        return false;
    const QString lower = description.toLower();
    for (const char *k : kVirtualKeywords)
        if (lower.contains(QLatin1String(k)))
            return true;
    return isVirtualEndpointById(isInput, deviceId);
}

// Endpoint properties: a sink or source is real only when the server says a
// card, a hardware bus or a card driver stands behind it; null sinks,
// filters (noise filters, echo cancellers, remaps), abstract devices, network
// devices, nodes marked virtual and monitors offered as inputs are virtual. An id the
// server does not list is not judged virtual.
bool isVirtualEndpointById(bool isInput, const QString &deviceId)
{
    if (deviceId.isEmpty())
        return false;
    if (isInput) {
        for (const MCsCaptureEndpoint &e : MCsAudioEndpoints::listCaptureEndpoints())
            if (e.id == deviceId)
                return !isHardwareDevice(e);
        return MCsAudioEndpoints::monitorSourceNames().contains(deviceId);
    }
    for (const MCsRenderEndpoint &e : MCsAudioEndpoints::listRenderEndpoints())
        if (e.id == deviceId)
            return !isHardwareDevice(e);
    return false;
}

QList<MCsMicDevice> listMicrophones()
{
    QList<MCsMicDevice> out;
    for (const MCsCaptureEndpoint &e : MCsAudioEndpoints::listCaptureEndpoints())
        out.append(MCsMicDevice::fromEndpoint(e));
    return out;
}

QList<QAudioDevice> listMicrophoneInputs()
{
    const QStringList monitors = MCsAudioEndpoints::monitorSourceNames();
    QList<QAudioDevice> out;
    for (const QAudioDevice &d : QMediaDevices::audioInputs())
        if (!monitors.contains(QString::fromUtf8(d.id())) && !d.id().endsWith(".monitor"))
            out.append(d);
    return out;
}
