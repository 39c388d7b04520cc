#pragma once

#include <QtGlobal>

// How much physical memory the machine has free for a new allocation, as the
// settings check for a speech model needs it. Callable from any thread.
namespace MCsSystemMemory {
// Bytes of physical memory available without swapping ("MemAvailable"), else
// free plus buffer memory from sysinfo(); 0 when neither can be read.
quint64 availablePhysicalBytes();
}
