#include "recorder/mainwindow/MCsWindowDevices.h"

#include "platform/AudioEndpoints.h"

#include <QMediaDevices>

#include <algorithm>
#include <climits>

namespace {
constexpr int kPreferredRate = 48000;
constexpr int kPreferredChannels = 2;
const char *const kActiveState = "Active";
const char *const kVirtualKeywords[] = {"virtual", "cable", "stereo mix", "loopback", "voicemeeter",
                                        "vb-audio", "null output", "monitor of"};
} // namespace

namespace MCsWindowDevices {

QList<QAudioDevice> microphones()
{
    const QStringList monitors = AudioEndpoints::monitorSourceNames();
    QList<QAudioDevice> out;
    for (const QAudioDevice &d : QMediaDevices::audioInputs()) {
        const QString id = QString::fromUtf8(d.id());
        if (!monitors.contains(id) && !id.endsWith(QLatin1String(".monitor")))
            out.append(d);
    }
    return out;
}

QList<RenderEndpoint> activeOutputs()
{
    QList<RenderEndpoint> out;
    for (const RenderEndpoint &e : AudioEndpoints::listRenderEndpoints())
        if (e.state == QLatin1String(kActiveState) && !e.id.isEmpty())
            out.append(e);
    return out;
}

QString defaultInputId()
{
    const QAudioDevice d = QMediaDevices::defaultAudioInput();
    const QString id = QString::fromUtf8(d.id());
    for (const QAudioDevice &m : microphones())
        if (QString::fromUtf8(m.id()) == id)
            return id;
    const QList<QAudioDevice> mics = microphones();
    return mics.isEmpty() ? QString() : QString::fromUtf8(mics.first().id());
}

QString defaultOutputId()
{
    const QList<RenderEndpoint> outputs = activeOutputs();
    for (const RenderEndpoint &e : outputs)
        if (e.isDefault)
            return e.id;
    return outputs.isEmpty() ? QString() : outputs.first().id;
}

bool isOutputId(const QString &id)
{
    if (id.isEmpty())
        return false;
    const QList<RenderEndpoint> outputs = activeOutputs();
    return std::any_of(outputs.begin(), outputs.end(), [&](const RenderEndpoint &e) { return e.id == id; });
}

bool isAvailable(const QString &id)
{
    if (id.isEmpty())
        return false;
    for (const QAudioDevice &d : microphones())
        if (QString::fromUtf8(d.id()) == id)
            return true;
    return isOutputId(id);
}

bool isVirtual(bool isInput, const QString &id, const QString &description)
{
    Q_UNUSED(isInput);
    const QString text = description.toLower() + QLatin1Char(' ') + id.toLower();
    for (const char *k : kVirtualKeywords)
        if (text.contains(QLatin1String(k)))
            return true;
    return false;
}

QString describe(const QString &id)
{
    for (const QAudioDevice &d : QMediaDevices::audioInputs())
        if (QString::fromUtf8(d.id()) == id)
            return d.description();
    for (const RenderEndpoint &e : activeOutputs())
        if (e.id == id)
            return e.name;
    return QString();
}

QAudioFormat closestCommonFormat(const QStringList &ids)
{
    if (ids.isEmpty())
        return {};
    int minRate = 0, maxRate = INT_MAX, minCh = 1, maxCh = INT_MAX;
    QList<QAudioFormat::SampleFormat> formats = {QAudioFormat::Float, QAudioFormat::Int32, QAudioFormat::Int16,
                                                 QAudioFormat::UInt8};
    const QList<QAudioDevice> mics = microphones();
    for (const QString &id : ids) {
        auto mic = std::find_if(mics.begin(), mics.end(),
                                [&](const QAudioDevice &d) { return QString::fromUtf8(d.id()) == id; });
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
            return {};
        }
        // The sound server converts any stream format to an output's own, so
        // an output endpoint narrows nothing.
    }
    if (formats.isEmpty() || minRate > maxRate || minCh > maxCh)
        return {};
    QAudioFormat f;
    f.setSampleRate(std::clamp(kPreferredRate, minRate, maxRate));
    f.setChannelCount(kPreferredChannels >= minCh && kPreferredChannels <= maxCh ? kPreferredChannels : minCh);
    f.setSampleFormat(formats.first());
    return f;
}

} // namespace MCsWindowDevices
