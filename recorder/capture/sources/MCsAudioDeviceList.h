#pragma once

#include "recorder/capture/sources/MCsMicDevice.h"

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
// The microphones (sources that are not a sink's monitor) as the sound server
// lists them now; empty while no server answers. Unlike Qt Multimedia's list,
// this one follows the server across its restarts.
QList<MCsMicDevice> listMicrophones();
// Qt's audio inputs without the monitors of output devices: a monitor records
// what a sink plays and is not a microphone.
QList<QAudioDevice> listMicrophoneInputs();
