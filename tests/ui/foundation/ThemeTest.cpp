/*
 * Pins the numbers of the design system: the names and factors of the text sizes, and the size,
 * weight and width of each text style and the font built from it. It also pins the palette for
 * each scheme and contrast setting, and how ScaledFrame widths grow with the text scale. The
 * expected tables are read in the order of allTextSizes and allTextStyles, so reordering either
 * list breaks the comparison.
 */
#include "ui/foundation/ScaledFrame.h"
#include "ui/foundation/TLText.h"
#include "ui/foundation/TextSize.h"
#include "ui/foundation/ThemeColor.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>

using namespace tallyro::ui;

TEST(TextSize, FactorsAndRawValuesRoundTrip)
{
    // For each size, the raw value and factor must match, and the raw value must map back to the
    // same size.
    const std::vector<std::pair<QString, double>> expected{
        {"standard", 1.0}, {"large", 1.12}, {"extraLarge", 1.25}};
    ASSERT_EQ(allTextSizes.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const TextSize size = allTextSizes[index];
        EXPECT_EQ(textSizeRawValue(size), expected[index].first);
        EXPECT_DOUBLE_EQ(textSizeFactor(size), expected[index].second);
        EXPECT_EQ(textSizeFromRawValue(expected[index].first), size);
    }
    // The lookup is case-sensitive: "Large" is not "large", and empty text matches no size.
    EXPECT_EQ(textSizeFromRawValue("Large"), std::nullopt);
    EXPECT_EQ(textSizeFromRawValue(""), std::nullopt);
}

TEST(TLText, StylesHaveTheirSizeWeightAndWidth)
{
    // Rows follow allTextStyles, giving base size, weight and width. Condensed styles come first,
    // then standard ones, then those with monospaced digits.
    const std::vector<TextStyleMetrics> expected{
        {19, QFont::Bold, TextWidth::condensed},
        {14, QFont::DemiBold, TextWidth::condensed},
        {34, QFont::DemiBold, TextWidth::condensed},
        {18, QFont::DemiBold, TextWidth::condensed},
        {12.5, QFont::DemiBold, TextWidth::condensed},
        {13, QFont::Normal, TextWidth::standard},
        {13, QFont::DemiBold, TextWidth::standard},
        {12, QFont::Normal, TextWidth::standard},
        {11, QFont::Normal, TextWidth::standard},
        {44, QFont::Bold, TextWidth::monospacedDigits},
        {28, QFont::DemiBold, TextWidth::monospacedDigits},
        {17, QFont::DemiBold, TextWidth::monospacedDigits},
        {13, QFont::DemiBold, TextWidth::monospacedDigits},
    };
    ASSERT_EQ(allTextStyles.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const TLText style = allTextStyles[index];
        EXPECT_EQ(textStyleMetrics(style), expected[index]) << index;
        // With the large factor 1.12, a style's font size is its base size times the factor; for
        // example, 19 × 1.12 = 21.28.
        const QFont font = textFont(style, 1.12);
        EXPECT_NEAR(logicalSize(font), expected[index].baseSize * 1.12, 1e-9) << index;
        EXPECT_EQ(font.weight(), expected[index].weight) << index;
        // A stretch that is set and below 100 counts as condensed. Every other width must leave
        // stretch unset or at 100 or more.
        EXPECT_EQ(font.stretch() != QFont::AnyStretch && font.stretch() < 100,
                  expected[index].width == TextWidth::condensed)
            << index;
    }
}

TEST(TLText, ExtraLargeSizesAreNotRounded)
{
    // 34 × 1.25 = 42.5 and 12.5 × 1.25 = 15.625 keep their fractions, and the built font keeps the
    // fraction too.
    EXPECT_DOUBLE_EQ(textStyleSize(TLText::pageTitle, 1.25), 42.5);
    EXPECT_DOUBLE_EQ(textStyleSize(TLText::label, 1.25), 15.625);
    EXPECT_NEAR(logicalSize(textFont(TLText::label, 1.25)), 15.625, 1e-9);
}

TEST(TLText, FigureDigitsShareOneAdvance)
{
    // Figures must not jitter while they change: the font's digits are tabular.
    for (TLText style : {TLText::figureLarge, TLText::figureInline, TLText::body}) {
        const QFontMetricsF metrics(textFont(style, 1.0));
        const double zero = metrics.horizontalAdvance(QLatin1Char('0'));
        for (char digit = '1'; digit <= '9'; ++digit)
            EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QLatin1Char(digit)), zero) << digit;
    }
    // The body font must resolve to exactly the named family rather than to a fallback.
    EXPECT_EQ(QFontInfo(textFont(TLText::body, 1.0)).family(), "DejaVu Sans");
}

TEST(ThemeColor, PaletteResolvesPerSchemeAndContrast)
{
    struct Row
    {
        ThemeColor color;
        // Each row holds the expected RGB without alpha, first for dark and light, then for each
        // with increased contrast.
        std::uint32_t dark, light, darkIncreased, lightIncreased;
    };
    const std::vector<Row> palette{
        {ThemeColor::ink(), 0xECEEE8, 0x172C35, 0xECEEE8, 0x172C35},
        {ThemeColor::inkSecondary(), 0x9AAEB7, 0x4C5E63, 0xC3D1D7, 0x3E5156},
        {ThemeColor::rule(), 0x2A404A, 0xBECAC8, 0x4A6672, 0x8EA3A1},
        {ThemeColor::surfaceRaised(), 0x11232D, 0xF4F3ED, 0x11232D, 0xF4F3ED},
        {ThemeColor::surfaceHover(), 0x1B323C, 0xDFE3DF, 0x1B323C, 0xDFE3DF},
        {ThemeColor::groundWindow(), 0x0C1821, 0xE9E9E2, 0x0C1821, 0xE9E9E2},
        {ThemeColor::groundBar(), 0x0B161F, 0xEDEEE7, 0x0B161F, 0xEDEEE7},
        {ThemeColor::growthFill(), 0xFF6270, 0xFF6270, 0xFF6270, 0xFF6270},
        {ThemeColor::reductionFill(), 0x83D4C5, 0x83D4C5, 0x83D4C5, 0x83D4C5},
        {ThemeColor::growthInk(), 0xFF7D87, 0xB52C3C, 0xFF7D87, 0xB52C3C},
        {ThemeColor::reductionInk(), 0x95DCCF, 0x246F63, 0x95DCCF, 0x246F63},
        {ThemeColor::attention(), 0xFFB882, 0x9C4819, 0xFFB882, 0x9C4819},
        {ThemeColor::estimate(), 0xFFAE70, 0xFFAE70, 0xFFAE70, 0xFFAE70},
        {ThemeColor::brand(), 0xFF4655, 0xFF4655, 0xFF4655, 0xFF4655},
        {ThemeColor::accent(), 0xFF6875, 0xBD2334, 0xFF6875, 0xBD2334},
        {ThemeColor::slate(), 0x44626B, 0x789A95, 0x44626B, 0x789A95},
        {ThemeColor::illustrationTop(), 0x1C3945, 0xDBE4DF, 0x1C3945, 0xDBE4DF},
        {ThemeColor::illustrationSide(), 0x10232E, 0xB2C5C0, 0x10232E, 0xB2C5C0},
    };
    const auto resolved = [](const ThemeColor &color, ColorScheme scheme, bool increased) {
        // resolve takes the scheme and an increased-contrast flag. Masking off the alpha byte lets
        // the result compare with the 0xRRGGBB values in the table.
        return color.resolve({scheme, increased}).rgb() & 0xFFFFFF;
    };
    // In this table only inkSecondary and rule change with increased contrast. growthFill,
    // reductionFill, estimate and brand stay the same in all four cases.
    for (const Row &row : palette) {
        EXPECT_EQ(resolved(row.color, ColorScheme::dark, false), row.dark);
        EXPECT_EQ(resolved(row.color, ColorScheme::light, false), row.light);
        EXPECT_EQ(resolved(row.color, ColorScheme::dark, true), row.darkIncreased);
        EXPECT_EQ(resolved(row.color, ColorScheme::light, true), row.lightIncreased);
    }
}

TEST(ThemeColor, OpacityAndEqualityCoverAllFields)
{
    // The opacity argument sets only alpha, to within 1e-3; the RGB stays that of the colour
    // itself.
    const QColor faded = ThemeColor::reductionFill().resolve({}, 0.7);
    EXPECT_NEAR(faded.alphaF(), 0.7, 1e-3);
    EXPECT_EQ(faded.rgb() & 0xFFFFFF, 0x83D4C5u);
    // An absent increased variant differs from one that happens to equal the plain value.
    EXPECT_NE((ThemeColor{0x111111, 0x222222}),
              (ThemeColor{0x111111, 0x222222, 0x111111, 0x222222}));
}

TEST(ScaledFrame, WidthGrowsWithTheTextScale)
{
    using Widths = ScaledFrame::Widths;
    // Each width that is given is multiplied by the factor. When both are given, the result keeps
    // only the first, scaled, and leaves the second empty. An empty frame stays empty at any
    // factor.
    EXPECT_EQ((ScaledFrame{std::nullopt, 120.0}.widths(1.12)), (Widths{std::nullopt, 120 * 1.12}));
    EXPECT_EQ((ScaledFrame{80.0, 120.0}.widths(1.12)), (Widths{80 * 1.12, std::nullopt}));
    EXPECT_EQ((ScaledFrame{}.widths(1.25)), Widths{});
}
