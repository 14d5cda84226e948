#pragma once

#include <stop_token>

namespace tallyro::history {

// A Boolean made per check run: raised by the coordinator, read by the walk and by a
// check just before it commits. Waits that must end at the raise watch its token.
class CancellationFlag {
public:
    CancellationFlag() = default;
    CancellationFlag(const CancellationFlag &) = delete;
    CancellationFlag &operator=(const CancellationFlag &) = delete;

    void raise() noexcept { m_source.request_stop(); }
    bool isRaised() const noexcept { return m_source.stop_requested(); }
    // Raised with the flag: a std::stop_callback on it runs at the raise.
    std::stop_token token() const noexcept { return m_source.get_token(); }

private:
    std::stop_source m_source;
};

} // namespace tallyro::history
