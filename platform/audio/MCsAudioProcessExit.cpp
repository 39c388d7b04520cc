/*
 * Flushes the C output streams, then exits without running global destructors.
 */
#include "platform/audio/MCsAudioProcessExit.h"

#include <cstdio>
#include <cstdlib>

namespace MCsAudioProcessExit {

void leave(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace MCsAudioProcessExit
