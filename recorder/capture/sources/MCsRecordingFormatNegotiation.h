#pragma once

#include "recorder/capture/sources/MCsAudioDeviceList.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Works out the one PCM format a set of devices (outputs captured by
// loopback, microphones) can all record in, and what they share. Free
// functions, GUI thread; no state apart from constant tables.

// The negotiation's view of one device id.
struct ResolvedAudioDevice
{
    bool isInput = false;
    MCsMicDevice device; // the input; null for an output or an unknown id
    DeviceInfo info;     // the output's record; empty for an input or an unknown id
};

// What the negotiation reads from one resolved device: its rate and channel
// ranges (valid flags false when the device gives none), its sample formats in
// its own order, and the final acceptance test of a chosen format.
struct NegotiationDevice
{
    QString id;
    bool found = true;
    bool isInput = false;
    bool hasRateRange = false;
    int minRate = 0;
    int maxRate = 0;
    bool hasChannelRange = false;
    int minChannels = 0;
    int maxChannels = 0;
    QList<QAudioFormat::SampleFormat> formats;
    QList<int> supportedRates;    // an output's own lists, for the log
    QList<int> supportedChannels;
    std::function<bool(const QAudioFormat &)> accepts;

    static NegotiationDevice fromResolved(const QString &id, const ResolvedAudioDevice &device);
};

// Looks the id up in the given inputs (by id bytes), then outputs (by id).
ResolvedAudioDevice resolveAudioDevice(const QString &id, const QList<MCsMicDevice> &inputs,
                                       const QList<DeviceInfo> &outputs);

// The recording format for these device ids, as close as possible to the
// preferred one; a default-constructed format when they share none.
QAudioFormat GetTheClosestAudioFormatOrDefault(const QStringList &deviceIds, const QAudioFormat &preferred);
// The rates, channel counts and sample formats all these devices share; all
// three lists empty when they share none or an id is unknown.
void getCommonDeviceCapabilities(const QStringList &deviceIds, QList<int> &rates, QList<int> &channels,
                                 QList<QAudioFormat::SampleFormat> &formats);

// The same two operations on devices already resolved.
QAudioFormat closestAudioFormatFor(const QList<NegotiationDevice> &devices, const QAudioFormat &preferred);
void commonCapabilitiesFor(const QList<NegotiationDevice> &devices, QList<int> &rates, QList<int> &channels,
                           QList<QAudioFormat::SampleFormat> &formats);
