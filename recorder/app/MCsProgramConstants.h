#pragma once

#include <QString>

// Program-wide constants that exist before main runs: the port names of the
// capture graph and the device advice text. Read-only; any thread.
namespace MCsProgramConstants {
// The default port of the graph's nodes and connections.
extern const QString kDefaultPortName;
// The loopback source's output carrying the PC sound to the mixer.
extern const QString kContentPortName;
// The loopback source's output carrying the PC sound to the echo canceller.
extern const QString kReversePortName;
// Appended to device-change messages; translate it in the context "QObject" where it is shown.
extern const char *const kDeviceAdviceText;
} // namespace MCsProgramConstants
