#pragma once

#include "platform/audio/MCsDeviceOrigin.h"
#include "platform/audio/MCsPcmStreamFormat.h"

#include <QString>

// One render endpoint (a PulseAudio sink) as the audio layer lists it. Plain
// value; the lists are snapshots taken on the calling thread.
struct MCsRenderEndpoint : MCsDeviceOrigin
{
    QString id;             // the sink name, stable across restarts of the sound server
    QString name;           // friendly name (the sink's description)
    QString description;    // names the adapter (card or driver behind the sink)
    QString state;          // "Active" for every listed sink
    bool isDefault = false; // the server's default sink
    MCsPcmStreamFormat mixFormat; // the sink's own sample format, rate and channels
    QString monitorSource;  // name of the source that records what the sink plays
    QString formFactor;     // device.form_factor property, empty when not set
};
