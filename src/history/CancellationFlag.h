#pragma once

#include <atomic>

namespace tallyro::history {

// A Boolean made per check run: raised by the coordinator, read by the walk on the
// writer thread and by a check just before it commits.
class CancellationFlag {
public:
    void raise() noexcept { m_raised.store(true, std::memory_order_relaxed); }
    bool isRaised() const noexcept { return m_raised.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_raised{false};
};

} // namespace tallyro::history
