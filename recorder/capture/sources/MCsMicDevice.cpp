#include "recorder/capture/sources/MCsMicDevice.h"

#include "platform/audio/MCsCaptureEndpoint.h"

#include <algorithm>

namespace {
// The sound server converts any stream format to and from a source's own, so
// a source delivers every rate, channel count and sample kind in these bounds.
constexpr int kServerMinRate = 8000;
constexpr int kServerMaxRate = 192000;
constexpr int kServerMaxChannels = 8;
constexpr int kFallbackRate = 48000;
} // namespace

MCsMicDevice::MCsMicDevice(const QAudioDevice &device)
    : m_id(device.id())
    , m_description(device.description())
    , m_isDefault(device.isDefault())
    , m_preferred(device.preferredFormat())
    , m_minRate(device.minimumSampleRate())
    , m_maxRate(device.maximumSampleRate())
    , m_minChannels(device.minimumChannelCount())
    , m_maxChannels(device.maximumChannelCount())
    , m_formats(device.supportedSampleFormats())
{
}

MCsMicDevice MCsMicDevice::fromEndpoint(const MCsCaptureEndpoint &e)
{
    MCsMicDevice d;
    d.m_id = e.id.toUtf8();
    d.m_description = e.name;
    d.m_isDefault = e.isDefault;
    d.m_minRate = kServerMinRate;
    d.m_maxRate = kServerMaxRate;
    d.m_minChannels = 1;
    d.m_maxChannels = kServerMaxChannels;
    d.m_formats = {QAudioFormat::UInt8, QAudioFormat::Int16, QAudioFormat::Int32, QAudioFormat::Float};
    // The source's own rate and channels spare the server a conversion; the
    // microphone's processing works on 16-bit samples.
    d.m_preferred.setSampleRate(e.nativeFormat.sampleRate > 0
                                    ? std::clamp(e.nativeFormat.sampleRate, kServerMinRate, kServerMaxRate)
                                    : kFallbackRate);
    d.m_preferred.setChannelCount(e.nativeFormat.channels > 0 ? std::min(e.nativeFormat.channels, kServerMaxChannels)
                                                              : 2);
    d.m_preferred.setSampleFormat(QAudioFormat::Int16);
    return d;
}

bool MCsMicDevice::isFormatSupported(const QAudioFormat &f) const
{
    return !isNull() && f.sampleRate() >= m_minRate && f.sampleRate() <= m_maxRate
           && f.channelCount() >= m_minChannels && f.channelCount() <= m_maxChannels
           && m_formats.contains(f.sampleFormat());
}
