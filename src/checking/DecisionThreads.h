#pragma once

#include <functional>

namespace tallyro::checking {

// The threads access decisions run on. A decision takes a thread that is free or starts one,
// so it never waits behind another that a drive holds; a thread that decided is kept a while
// for the next one, so a decision that gets its answers costs no thread of its own.
class DecisionThreads {
public:
    // Runs `decide` on a free thread, or here when no thread can be made.
    static void run(std::function<void()> decide);
};

} // namespace tallyro::checking
