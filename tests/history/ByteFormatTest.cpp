/*
 * Checks byte counts written as decimal units with locale number formatting, and the signed
 * phrases built on them. A parameterised table drives a US English locale through unit boundaries,
 * rounding points and both int64 extremes. Separate tests cover a German locale's separators and
 * the words for the sign.
 */
#include "history/ByteFormat.h"

#include <gtest/gtest.h>

#include <limits>

using tallyro::history::formatBytes;
using tallyro::history::signedChangePhrase;

namespace {

// One table row: a byte count and the exact English text expected for it.
struct Formatted {
    std::int64_t bytes;
    const char *text;
};

class ByteFormatEnglish : public testing::TestWithParam<Formatted> {};

TEST_P(ByteFormatEnglish, WritesDecimalUnits)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(formatBytes(GetParam().bytes, english), QString::fromUtf8(GetParam().text));
}

// Negative counts show their magnitude, and a value that rounds to 1000 moves up a unit, so
// 999'500 is 1.0 MB. 1'500 and 2'500 both give 2 KB, and 1'250'000'000 gives 1.2 GB, so halves
// round to even. From 100 up, MB drops its decimal while GB keeps one (100.0 GB), and TB always
// shows two decimals with grouping.
INSTANTIATE_TEST_SUITE_P(
    Table, ByteFormatEnglish,
    testing::Values(Formatted{0, "0 bytes"}, Formatted{1, "1 byte"}, Formatted{-1, "1 byte"},
                    Formatted{2, "2 bytes"}, Formatted{999, "999 bytes"},
                    Formatted{1'000, "1 KB"}, Formatted{1'500, "2 KB"}, Formatted{2'500, "2 KB"},
                    Formatted{999'499, "999 KB"}, Formatted{999'500, "1.0 MB"},
                    Formatted{1'500'000, "1.5 MB"}, Formatted{1'150'000, "1.2 MB"},
                    Formatted{99'949'999, "99.9 MB"}, Formatted{99'950'000, "100 MB"},
                    Formatted{512'300'000, "512 MB"}, Formatted{999'499'999, "999 MB"},
                    Formatted{999'500'000, "1.0 GB"}, Formatted{1'250'000'000, "1.2 GB"},
                    Formatted{1'350'000'000, "1.4 GB"}, Formatted{99'950'000'000, "100.0 GB"},
                    Formatted{999'500'000'000, "1.00 TB"},
                    Formatted{1'234'560'000'000, "1.23 TB"},
                    Formatted{1'234'000'000'000'000, "1,234.00 TB"},
                    Formatted{std::numeric_limits<std::int64_t>::min(), "9,223,372.04 TB"},
                    Formatted{std::numeric_limits<std::int64_t>::max(), "9,223,372.04 TB"}));

// 1'234 still rounds to a whole 1 KB under this locale.
TEST(ByteFormat, UsesTheLocaleSeparatorsButNeverTranslatesUnits)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(formatBytes(1'500'000, german), "1,5 MB");
    EXPECT_EQ(formatBytes(1'234'560'000'000'000, german), "1.234,56 TB");
    EXPECT_EQ(formatBytes(1'234, german), "1 KB");
    EXPECT_EQ(formatBytes(1, german), "1 byte");
}

TEST(ByteFormat, SignedChangePhrases)
{
    EXPECT_EQ(signedChangePhrase(0), "no change");
    EXPECT_EQ(signedChangePhrase(1'500), "plus 2 KB");
    EXPECT_EQ(signedChangePhrase(2'500), "plus 2 KB");
    EXPECT_EQ(signedChangePhrase(-1'500'000), "minus 1.5 MB");
    EXPECT_EQ(signedChangePhrase(-1), "minus 1 byte");
    // The smallest int64 has no positive int64 magnitude, yet it still gets the same text as the
    // largest value.
    EXPECT_EQ(signedChangePhrase(std::numeric_limits<std::int64_t>::min()),
              "minus 9,223,372.04 TB");
}

} // namespace
