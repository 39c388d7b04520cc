#pragma once

#include <QtGlobal>

// How much physical memory the machine has free for a new allocation, as the
// settings check for a speech model needs it, and handing memory this process
// no longer uses back to the system. Callable from any thread.
namespace MCsSystemMemory {
// Bytes of physical memory available without swapping ("MemAvailable"), else
// free plus buffer memory from sysinfo(); 0 when neither can be read.
quint64 availablePhysicalBytes();
// Hands the pages the allocator keeps free (after large buffers were
// released) back to the system; true when any were returned. The C library
// keeps freed memory for reuse otherwise, and a service that once held large
// replies would go on holding that much.
bool returnFreeMemory();
}
