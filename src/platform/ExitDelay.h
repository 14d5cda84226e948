#pragma once

namespace tallyro::platform {

// Work that must still end when the process ends without waiting for its threads: a hidden
// file left to a call stuck in its file system is removed once that answers, a statement
// that lands late is recorded. Such an end gives up what the next launch needs first, then
// waits while any ExitDelay lives (see exitLeavingStuckThreads).
class ExitDelay {
public:
    ExitDelay();
    ~ExitDelay();
    ExitDelay(const ExitDelay &) = delete;
    ExitDelay &operator=(const ExitDelay &) = delete;

    static bool anyAlive();
    // Returns once no ExitDelay lives.
    static void waitUntilNoneAlive();
};

} // namespace tallyro::platform
