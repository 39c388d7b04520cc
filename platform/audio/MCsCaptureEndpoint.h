#pragma once

#include "platform/audio/MCsPcmStreamFormat.h"

#include <QString>

// One capture endpoint (a sound-server source that is not the monitor of a
// sink: a microphone, line input or virtual source) as the audio layer lists
// it. Plain value; the lists are snapshots taken on the calling thread.
struct MCsCaptureEndpoint
{
    QString id;                     // the source name, stable across restarts of the sound server
    QString name;                   // friendly name (the source's description)
    bool isDefault = false;         // the server's default source
    MCsPcmStreamFormat nativeFormat; // the source's own sample format, rate and channels
    // What the server says about the device behind the source, so that a
    // sound card can be told from a filter, a remap or a network source.
    QString deviceClass;            // device.class: "sound" for a card; "filter", "abstract", ... otherwise
    QString bus;                    // device.bus: pci, usb, bluetooth, ...; empty for software sources
    QString deviceApi;              // device.api: "alsa", "bluez5", ... for a driver's device; empty otherwise
    bool markedVirtual = false;     // the server marks the node as not backed by hardware (node.virtual)
    bool network = false;           // the sound comes over the network (a tunnel, node.network, bus "network")
};
