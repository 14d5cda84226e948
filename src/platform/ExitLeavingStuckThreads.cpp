#include "platform/ExitLeavingStuckThreads.h"

#include "platform/ExitDelay.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace tallyro::platform {

void exitLeavingStuckThreads(int status)
{
    std::fflush(nullptr);
    ExitDelay::waitUntilNoneAlive();
    // A commit still being written is dropped whole: the write-ahead log only counts a
    // transaction once its last frame is down.
    ::close_range(STDERR_FILENO + 1, ~0U, 0);
    std::_Exit(status);
}

} // namespace tallyro::platform
