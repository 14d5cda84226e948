#include "platform/ExitLeavingStuckThreads.h"

#include "platform/ExitDelay.h"
#include "platform/TerminationSignal.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace tallyro::platform {

void exitLeavingStuckThreads(int status, DelayedWork delayedWork)
{
    std::fflush(nullptr);
    // The caller has given up what the next launch needs: nothing is left to end well.
    TerminationSignal::endProcessOnReceipt();
    // The delayed work's files are left open too: closing one a call is stuck in would wait
    // as long as that call.
    if (delayedWork == DelayedWork::leftUndone && ExitDelay::anyAlive())
        std::_Exit(status);
    ExitDelay::waitUntilNoneAlive();
    // A commit still being written is dropped whole: the write-ahead log only counts a
    // transaction once its last frame is down.
    ::close_range(STDERR_FILENO + 1, ~0U, 0);
    std::_Exit(status);
}

} // namespace tallyro::platform
