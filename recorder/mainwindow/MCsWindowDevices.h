#pragma once

#include "recorder/app/RecorderVocabulary.h"
#include "recorder/capture/sources/MCsAudioDeviceList.h"
#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The device questions the main window asks when it chooses its capture
// sources, over the capture library's device lists: microphones, output
// endpoints that can be captured now, defaults, presence, the virtual-device
// test and the capture format every chosen device can deliver. Stateless;
// interface thread.
namespace MCsWindowDevices {

// The sound server's inputs without the monitors of output devices: a
// monitor records what a sink plays and is not a microphone.
QList<MCsMicDevice> microphones();
// Output endpoints that can be captured now. Disabled or unplugged ones are
// left out so that a fall-back never lands on a device that cannot deliver.
QList<DeviceInfo> activeOutputs();
QString defaultInputId();
QString defaultOutputId();
// True when a microphone or an active output endpoint has this id.
bool isAvailable(const QString &id);
bool isOutputId(const QString &id);
// True for loopback drivers, virtual cables, "stereo mix" style inputs, null
// sinks and every input the server does not put on a sound card or hardware
// bus (filters, remaps, network sources, monitors); the description is
// matched case-insensitively.
bool isVirtual(bool isInput, const QString &id, const QString &description);
// Description of a device id (microphone or output), empty when unknown.
QString describe(const QString &id);
// A format all listed devices can deliver, closest to 48 kHz stereo float;
// all-zero when an id is unknown or the list is empty.
QAudioFormat closestCommonFormat(const QStringList &ids);

// The one boundary between the stored "record from" setting
// (Recorder::RecordFrom) and the collector's capture modes: the stored value
// of a mode (-1 for None) and back (None for an unknown value).
int recordFromType(MCsAudioInputSourceDataCollector::Mode mode);
MCsAudioInputSourceDataCollector::Mode modeForRecordFromType(int type);

// The fall-back choices when the stored device cannot be used. isVirtual
// answers for one entry (id, name); by default isVirtual() above.
using VirtualTest = std::function<bool(const DeviceInfo &)>;
// Index in mics of the microphone to record: the stored one when listed, else
// the first real one, else the default one (all virtual), else the first;
// -1 for an empty list.
int chooseMicrophone(const QList<DeviceInfo> &mics, const QString &storedId, const QString &defaultId,
                     const VirtualTest &isVirtual = {});
// Id of the output endpoint to capture, among the active ones: the stored one
// when active, else the first real one, else defaultId (all virtual). The
// stored id (maybe empty) stays when no endpoint is active.
QString chooseOutput(const QList<DeviceInfo> &outputs, const QString &storedId, const QString &defaultId,
                     const VirtualTest &isVirtual = {});

} // namespace MCsWindowDevices
