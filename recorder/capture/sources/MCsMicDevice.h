#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QList>
#include <QString>

struct MCsCaptureEndpoint;

// One microphone (capture device) of the capture graph: its id, name and the
// formats it can deliver. Plain value, any thread. The recorder lists and
// opens microphones through the sound-server layer, not Qt Multimedia, whose
// device list never recovers once the server has gone away; a QAudioDevice
// converts for callers that hold one.
class MCsMicDevice
{
public:
    MCsMicDevice() = default;
    MCsMicDevice(const QAudioDevice &device); // implicit: Qt's devices are microphones too
    static MCsMicDevice fromEndpoint(const MCsCaptureEndpoint &endpoint);

    bool isNull() const { return m_id.isEmpty(); }
    QByteArray id() const { return m_id; }
    QString description() const { return m_description; }
    bool isDefault() const { return m_isDefault; }
    QAudioFormat preferredFormat() const { return m_preferred; }
    int minimumSampleRate() const { return m_minRate; }
    int maximumSampleRate() const { return m_maxRate; }
    int minimumChannelCount() const { return m_minChannels; }
    int maximumChannelCount() const { return m_maxChannels; }
    QList<QAudioFormat::SampleFormat> supportedSampleFormats() const { return m_formats; }
    bool isFormatSupported(const QAudioFormat &format) const;

private:
    QByteArray m_id;
    QString m_description;
    bool m_isDefault = false;
    QAudioFormat m_preferred;
    int m_minRate = 0;
    int m_maxRate = 0;
    int m_minChannels = 0;
    int m_maxChannels = 0;
    QList<QAudioFormat::SampleFormat> m_formats;
};
