#include "platform/system/MCsThreadId.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace MCsThreadId {

quint64 current()
{
    // glibc 2.36 (Debian 12) has gettid(), but the raw call keeps this
    // independent of the C library version.
    return static_cast<quint64>(::syscall(SYS_gettid));
}

void setCurrentName(const char *name)
{
    if (!name)
        return;
    // The kernel refuses names longer than 15 characters rather than cutting them.
    const std::string kept(name, std::min<size_t>(std::strlen(name), 15));
    pthread_setname_np(pthread_self(), kept.c_str());
}

} // namespace MCsThreadId
