#include "platform/system/MCsThreadId.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace MCsThreadId {

quint64 current()
{
    // glibc 2.36 (Debian 12) has gettid(), but the raw call keeps this
    // independent of the C library version.
    return static_cast<quint64>(::syscall(SYS_gettid));
}

} // namespace MCsThreadId
