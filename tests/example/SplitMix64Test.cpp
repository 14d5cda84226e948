/*
 * Pins a seeded SplitMix64 generator to fixed outputs, so any change to its raw stream, its
 * bounded draws, its range draws or its unit draws shows up as a mismatch. Each test builds a
 * fresh generator from the same seed, so every expected value counts from the first output of that
 * seed. Calls on one generator advance a shared state, so the order of calls within a test
 * matters.
 */
#include "example/SplitMix64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using tallyro::example::SplitMix64;

namespace {

// Every test starts from this seed, so the first raw output is 6457827717110365317 in each one.
constexpr std::uint64_t publishedSeed = 1234567;

} // namespace

TEST(SplitMix64Test, RawOutputsMatchThePublishedSequence)
{
    SplitMix64 generator(publishedSeed);
    const std::vector<std::uint64_t> expected{6457827717110365317u, 3203168211198807973u,
                                              9817491932198370423u, 4593380528125082431u,
                                              16408922859458223821u};
    for (const std::uint64_t value : expected)
        EXPECT_EQ(generator.next(), value);
}

TEST(SplitMix64Test, BoundedDrawsTakeTheHighHalfOfTheProduct)
{
    SplitMix64 generator(publishedSeed);
    // The first raw output times 60, divided by 2^64, is about 0.35 × 60 = 21.0, so the high half
    // of the product is 21; the draw maps by multiplication, not by remainder.
    EXPECT_EQ(generator.next(60), 21u);
    EXPECT_EQ(generator.next(7'700'000'001), 1'337'059'544u);
    // A bound of one still consumes an output.
    SplitMix64 single(publishedSeed);
    // With a bound of one the high half of the product is always zero, yet the raw read after it
    // returns the second output of the sequence.
    EXPECT_EQ(single.next(1), 0u);
    EXPECT_EQ(single.next(), 3203168211198807973u);
}

TEST(SplitMix64Test, BoundedDrawsRejectTheBiasedRemainder)
{
    // Just above 2^63 about half of all products fall in the remainder and are drawn again:
    // these six draws consume thirteen outputs.
    SplitMix64 generator(publishedSeed);
    const std::uint64_t bound = (std::uint64_t{1} << 63) + 12345;
    const std::vector<std::uint64_t> expected{4908745966099191781u, 8204461429729122891u,
                                              2539079024163923486u, 4037932687950424756u,
                                              5540126681945930988u, 2226757724868831132u};
    for (const std::uint64_t value : expected)
        EXPECT_EQ(generator.next(bound), value);
    // This raw read shows where the stream stands after the rejected products, so a change in how
    // many are redrawn changes it.
    EXPECT_EQ(generator.next(), 6868010977894686036u);
}

TEST(SplitMix64Test, RangeDrawsOffsetFromTheLowerBound)
{
    SplitMix64 generator(publishedSeed);
    // 100 to 159 spans 60 values, so this is the bounded draw of 60 (21) plus the lower bound: 100
    // + 21 = 121.
    EXPECT_EQ(generator.next(std::int64_t{100}, std::int64_t{159}), 121);
    SplitMix64 negative(publishedSeed);
    // The same offset applies from a negative lower bound: -60 + 21 = -39.
    EXPECT_EQ(negative.next(std::int64_t{-60}, std::int64_t{-1}), -39);
    // The full range takes one raw output as it is.
    SplitMix64 full(publishedSeed);
    // A span of 2^64 values cannot be written as a 64-bit bound, so the expected value is the
    // first raw output read as signed.
    EXPECT_EQ(full.next(std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::int64_t>::max()),
              static_cast<std::int64_t>(6457827717110365317u));
}

TEST(SplitMix64Test, UnitDrawsUseTheLow53Bits)
{
    SplitMix64 generator(publishedSeed);
    // Exact double equality is meant here: any change in which bits are kept or how they are
    // scaled breaks these values.
    EXPECT_EQ(generator.nextUnit(), 0.9629020598439558);
    EXPECT_EQ(generator.nextUnit(), 0.623109982029281);
}
