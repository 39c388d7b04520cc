#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QList>
#include <QString>

// One output (render) device as the device lists give it. Plain value.
struct DeviceInfo
{
    QString id;
    QString name;
    QString description;
    QString state;
    bool isDefault = false;
    QList<int> supportedChannels;
    QList<int> supportedRates;
    QList<QAudioFormat::SampleFormat> supportedFormats;
};

// Device lists of the audio utilities. Each call asks the system afresh; call
// them on demand (GUI thread), never periodically.
QList<DeviceInfo> listRenderEndpoints();
QList<DeviceInfo> listAudioOutputDevices();
QList<DeviceInfo> listOutputDevices();
QString defaultAudioOutputId();
QString defaultAudioInputId();
bool isAudioDeviceAvailable(const QString &id);
QString localizeDeviceDescription(const QString &text);
bool isVirtualAudioDevice(bool isInput, const QString &deviceId, const QString &description);
bool isVirtualEndpointById(bool isInput, const QString &deviceId);
// Qt's audio inputs without the monitors of output devices: a monitor records
// what a sink plays and is not a microphone.
QList<QAudioDevice> listMicrophoneInputs();
