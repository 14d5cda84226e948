#include "ui/foundation/TLText.h"

namespace tallyro::ui {

namespace {

// Qt measures font sizes in points at 96 logical dots per inch; the type scale is designed
// in logical pixels.
constexpr double pointsPerLogicalPixel = 72.0 / 96.0;

} // namespace

TextStyleMetrics textStyleMetrics(TLText style)
{
    switch (style) {
    case TLText::wordmark:
        return {19, QFont::Bold, TextWidth::condensed};
    case TLText::nav:
        return {14, QFont::DemiBold, TextWidth::condensed};
    case TLText::pageTitle:
        return {34, QFont::DemiBold, TextWidth::condensed};
    case TLText::section:
        return {18, QFont::DemiBold, TextWidth::condensed};
    case TLText::label:
        return {12.5, QFont::DemiBold, TextWidth::condensed};
    case TLText::body:
        return {13, QFont::Normal, TextWidth::standard};
    case TLText::bodyEmphasis:
        return {13, QFont::DemiBold, TextWidth::standard};
    case TLText::secondary:
        return {12, QFont::Normal, TextWidth::standard};
    case TLText::caption:
        return {11, QFont::Normal, TextWidth::standard};
    case TLText::figureLarge:
        return {44, QFont::Bold, TextWidth::monospacedDigits};
    case TLText::figure:
        return {28, QFont::DemiBold, TextWidth::monospacedDigits};
    case TLText::figureSmall:
        return {17, QFont::DemiBold, TextWidth::monospacedDigits};
    case TLText::figureInline:
        return {13, QFont::DemiBold, TextWidth::monospacedDigits};
    }
    return {13, QFont::Normal, TextWidth::standard};
}

double textStyleSize(TLText style, double scale)
{
    return textStyleMetrics(style).baseSize * scale;
}

QFont applicationFont(double size, QFont::Weight weight, TextWidth width)
{
    // DejaVu Sans draws every digit at one advance, which is what monospaced digits ask for;
    // its condensed faces (or Qt's synthesized stretch where they are missing) give the
    // condensed width.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(size * pointsPerLogicalPixel);
    font.setWeight(weight);
    if (width == TextWidth::condensed)
        font.setStretch(QFont::SemiCondensed);
    return font;
}

QFont textFont(TLText style, double scale)
{
    TextStyleMetrics metrics = textStyleMetrics(style);
    return applicationFont(metrics.baseSize * scale, metrics.weight, metrics.width);
}

double logicalSize(const QFont &font)
{
    return font.pointSizeF() / pointsPerLogicalPixel;
}

} // namespace tallyro::ui
