#pragma once

#include <cstdint>
#include <limits>

namespace tallyro::history {

// Byte sums clamp at the ends of the 64-bit range instead of wrapping: a corrupt or
// hostile row must never turn a huge gain into a loss.

inline std::int64_t saturatingAdd(std::int64_t left, std::int64_t right)
{
    std::int64_t result = 0;
    if (!__builtin_add_overflow(left, right, &result))
        return result;
    return right > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
}

inline std::int64_t saturatingSubtract(std::int64_t left, std::int64_t right)
{
    std::int64_t result = 0;
    if (!__builtin_sub_overflow(left, right, &result))
        return result;
    return right < 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
}

// The size of a signed amount; the most negative value has a magnitude of 2^63.
inline std::uint64_t magnitude(std::int64_t value)
{
    const auto bits = static_cast<std::uint64_t>(value);
    return value < 0 ? ~bits + 1 : bits;
}

// The magnitude clamped into the signed range, for sums kept as signed bytes.
inline std::int64_t clampedMagnitude(std::int64_t value)
{
    const std::uint64_t size = magnitude(value);
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(size > largest ? largest : size);
}

} // namespace tallyro::history
