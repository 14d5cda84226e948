/*
 * Implements the seeded generator: next advances the state by a fixed constant and mixes a copy of
 * it. Every bounded draw is built on that call, so how many steps each draw takes keeps sequences
 * reproducible.
 */
#include "example/SplitMix64.h"

#include <limits>

namespace tallyro::example {

namespace {

struct WideProduct {
    std::uint64_t high;
    std::uint64_t low;
};

// The full 128-bit product, from 32-bit halves so that no compiler extension is needed.
WideProduct multiplyFullWidth(std::uint64_t left, std::uint64_t right) noexcept
{
    constexpr std::uint64_t lowMask = 0xFFFFFFFFu;
    const std::uint64_t leftLow = left & lowMask;
    const std::uint64_t leftHigh = left >> 32;
    const std::uint64_t rightLow = right & lowMask;
    const std::uint64_t rightHigh = right >> 32;

    const std::uint64_t lowLow = leftLow * rightLow;
    const std::uint64_t highLow = leftHigh * rightLow;
    const std::uint64_t lowHigh = leftLow * rightHigh;
    const std::uint64_t highHigh = leftHigh * rightHigh;

    // Each term is below 2^32, so middle stays under 2^34, and its upper bits carry into the high
    // word.
    const std::uint64_t middle = (lowLow >> 32) + (highLow & lowMask) + (lowHigh & lowMask);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & lowMask)};
}

} // namespace

std::uint64_t SplitMix64::next() noexcept
{
    m_state += 0x9E3779B97F4A7C15u;
    std::uint64_t mixed = m_state;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9u;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBu;
    return mixed ^ (mixed >> 31);
}

std::uint64_t SplitMix64::next(std::uint64_t upperBound) noexcept
{
    // Multiply-high with rejection: the low half tells when a product falls in the biased
    // remainder, which is then drawn again.
    WideProduct product = multiplyFullWidth(next(), upperBound);
    // Only a low half below the bound can fall in the biased remainder, so the modulo is usually
    // skipped.
    if (product.low < upperBound) {
        // Unsigned wrap makes this 2^64 mod upperBound. For 3 it is 1, so only a zero low half is
        // redrawn.
        const std::uint64_t threshold = (0 - upperBound) % upperBound;
        while (product.low < threshold)
            product = multiplyFullWidth(next(), upperBound);
    }
    return product.high;
}

std::int64_t SplitMix64::next(std::int64_t lower, std::int64_t upper) noexcept
{
    const std::uint64_t span =
        static_cast<std::uint64_t>(upper) - static_cast<std::uint64_t>(lower);
    // span + 1 would wrap to 0 here, so a raw output is used. Example: -2 to 2 gives span 4, a
    // draw in 0 to 4, then -2 to 2.
    if (span == std::numeric_limits<std::uint64_t>::max())
        return static_cast<std::int64_t>(next());
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lower) + next(span + 1));
}

double SplitMix64::nextUnit() noexcept
{
    // A double holds 53 significant bits exactly, so the result is at most 1 - 2^-53.
    constexpr std::uint64_t lowBits = (std::uint64_t{1} << 53) - 1;
    constexpr double scale = 1.0 / static_cast<double>(std::uint64_t{1} << 53);
    return static_cast<double>(next() & lowBits) * scale;
}

} // namespace tallyro::example
