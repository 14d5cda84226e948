#pragma once

#include <cstdint>

namespace tallyro::example {

// The small seeded generator behind every example figure. Its outputs and the way each draw
// consumes them are fixed, so the same seed gives the same example history on every machine.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) noexcept : m_state(seed) {}

    // One raw output.
    std::uint64_t next() noexcept;
    // A number in 0 ..< upperBound (upperBound > 0), without modulo bias.
    std::uint64_t next(std::uint64_t upperBound) noexcept;
    // A number in lower ... upper, both included.
    std::int64_t next(std::int64_t lower, std::int64_t upper) noexcept;
    // A number in [0, 1) with 53 random bits.
    double nextUnit() noexcept;

private:
    std::uint64_t m_state;
};

} // namespace tallyro::example
