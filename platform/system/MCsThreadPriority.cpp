#include "platform/system/MCsThreadPriority.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace MCsThreadPriority {

namespace {
// On Linux a thread's nice value is addressed by its kernel thread id.
id_t threadId()
{
    return id_t(::syscall(SYS_gettid));
}
}

int currentNice()
{
    errno = 0;
    return ::getpriority(PRIO_PROCESS, threadId());
}

bool raiseCurrentThread(QString *error)
{
    const int target = std::max(-20, currentNice() - kAboveNormalSteps);
    if (::setpriority(PRIO_PROCESS, threadId(), target) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace MCsThreadPriority
