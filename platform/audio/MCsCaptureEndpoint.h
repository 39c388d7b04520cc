#pragma once

#include "platform/audio/MCsDeviceOrigin.h"
#include "platform/audio/MCsPcmStreamFormat.h"

#include <QString>

// One capture endpoint (a sound-server source that is not the monitor of a
// sink: a microphone, line input or virtual source) as the audio layer lists
// it. Plain value; the lists are snapshots taken on the calling thread.
struct MCsCaptureEndpoint : MCsDeviceOrigin
{
    QString id;                     // the source name, stable across restarts of the sound server
    QString name;                   // friendly name (the source's description)
    bool isDefault = false;         // the server's default source
    MCsPcmStreamFormat nativeFormat; // the source's own sample format, rate and channels
};
