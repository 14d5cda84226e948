#pragma once

#include <chrono>
#include <functional>

namespace tallyro::ui {

// A single-shot timer that can be restarted or stopped; tests drive a fake one by hand.
class DebounceTimer {
public:
    virtual ~DebounceTimer() = default;
    // Replaces any pending shot: `fired` runs once, `delay` after the last start.
    virtual void start(std::chrono::milliseconds delay, std::function<void()> fired) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

} // namespace tallyro::ui
