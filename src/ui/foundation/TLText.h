#pragma once

#include <QFont>

#include <array>

namespace tallyro::ui {

// The type scale: every text of the application takes one of these styles.
enum class TLText {
    wordmark,
    nav,
    pageTitle,
    section,
    label,
    body,
    bodyEmphasis,
    secondary,
    caption,
    figureLarge,
    figure,
    figureSmall,
    figureInline,
};

inline constexpr std::array<TLText, 13> allTextStyles{
    TLText::wordmark,    TLText::nav,         TLText::pageTitle,    TLText::section,
    TLText::label,       TLText::body,        TLText::bodyEmphasis, TLText::secondary,
    TLText::caption,     TLText::figureLarge, TLText::figure,       TLText::figureSmall,
    TLText::figureInline,
};

enum class TextWidth { standard, condensed, monospacedDigits };

struct TextStyleMetrics
{
    double baseSize = 0; // in logical pixels before the text scale
    QFont::Weight weight = QFont::Normal;
    TextWidth width = TextWidth::standard;

    bool operator==(const TextStyleMetrics &) const = default;
};

TextStyleMetrics textStyleMetrics(TLText style);

// Base size times the text scale, unrounded and unbounded.
double textStyleSize(TLText style, double scale);

// The application's font: a family whose digits all have the same advance, so that figures
// line up in columns and do not jitter while they change. `size` is in logical pixels.
QFont applicationFont(double size, QFont::Weight weight, TextWidth width = TextWidth::standard);

// The font of a style at a text scale.
QFont textFont(TLText style, double scale);

// The logical-pixel size of a font made by applicationFont().
double logicalSize(const QFont &font);

} // namespace tallyro::ui
