/*
 * Reads the RLIMIT_NOFILE pair and, where the soft value differs from the hard one, writes it back
 * with both equal, which needs no privilege.
 */
#include "platform/system/MCsDescriptorLimit.h"

#include <cerrno>
#include <cstring>
#include <sys/resource.h>

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

bool MCsDescriptorLimit::raiseToHardLimit(quint64 *previous, quint64 *current, QString *error)
{
    struct rlimit limits;
    if (::getrlimit(RLIMIT_NOFILE, &limits) != 0) {
        if (error)
            *error = systemError(errno);
        return false;
    }
    if (previous)
        *previous = quint64(limits.rlim_cur);
    // Filled in before the change, so it already tells the limit in force when nothing needs
    // raising or setrlimit() fails: with 1024 of 4096 it holds 1024 here and 4096 after success.
    if (current)
        *current = quint64(limits.rlim_cur);
    if (limits.rlim_cur == limits.rlim_max)
        return true;
    limits.rlim_cur = limits.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &limits) != 0) {
        if (error)
            *error = systemError(errno);
        return false;
    }
    if (current)
        *current = quint64(limits.rlim_cur);
    return true;
}

quint64 MCsDescriptorLimit::softLimit()
{
    struct rlimit limits;
    if (::getrlimit(RLIMIT_NOFILE, &limits) != 0)
        return 0;
    return quint64(limits.rlim_cur);
}
