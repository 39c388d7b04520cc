/*
 * Flushes the stdio streams, then ends the process without exit handlers or static destructors.
 */
#include "platform/audio/AudioProcessExit.h"

#include <cstdio>
#include <cstdlib>

namespace AudioProcessExit {

void leave(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace AudioProcessExit
