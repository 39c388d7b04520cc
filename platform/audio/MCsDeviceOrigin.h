#pragma once

#include <QString>

// What the sound server says about the device behind a sink or a source, so
// that a sound card can be told from a filter, a remap, a null sink or a
// network device. Plain value, filled from the server's property list.
struct MCsDeviceOrigin
{
    QString deviceClass;            // device.class: "sound" for a card; "filter", "abstract", ... otherwise
    QString bus;                    // device.bus: pci, usb, bluetooth, ...; empty for software devices
    QString deviceApi;              // device.api: "alsa", "bluez5", ... for a driver's device; empty otherwise
    bool markedVirtual = false;     // the server marks the node as not backed by hardware (node.virtual)
    bool network = false;           // the sound goes over the network (the server's network flag, a tunnel,
                                    // node.network, bus "network")
};
