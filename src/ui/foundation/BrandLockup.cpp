/*
 * Draws the brand mark beside a wordmark split into an ink half and an accent half, with every
 * size taken from the environment's text scale. sizeHint measures with the same font, mark side
 * and spacing that paintEvent draws with, so the two must change together.
 */
#include "ui/foundation/BrandLockup.h"

#include "ui/foundation/BrandMark.h"
#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tallyro::ui {

namespace {

// The split between the two strings is where the colour changes from ink to accent.
const QString firstHalf = QStringLiteral("TALL");
const QString secondHalf = QStringLiteral("YRO");

} // namespace

BrandLockup::BrandLockup(QWidget *parent) : ThemedWidget(parent, AccessibleKind::image)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Tallyro"));
}

QFont BrandLockup::wordmarkFont(double scale)
{
    QFont font = textFont(TLText::wordmark, scale);
    // The tracking is a fixed 0.6 at every text size.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

QSize BrandLockup::sizeHint() const
{
    const double scale = environment().textScale;
    const QFontMetricsF metrics(wordmarkFont(scale));
    // The halves are drawn apart, so the pair across them is not kerned as in one word.
    const double width = markSide(scale) + spacing + metrics.horizontalAdvance(firstHalf)
        + metrics.horizontalAdvance(secondHalf);
    // The lockup is as tall as the taller of the mark and the text line.
    const double height = std::max(markSide(scale), metrics.height());
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void BrandLockup::paintEvent(QPaintEvent *)
{
    const double scale = environment().textScale;
    const double side = markSide(scale);
    const double middle = height() / 2.0;
    QPainter painter(this);
    BrandMark::paint(painter, QRectF(0, middle - side / 2, side, side), environment());

    const QFont font = wordmarkFont(scale);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    // Centres the glyphs' ascent-to-descent box on the middle: with a middle of 11, ascent 10 and
    // descent 3, the baseline is 14.5.
    const double baseline = middle + (metrics.ascent() - metrics.descent()) / 2;
    const QPointF start(side + spacing, baseline);
    painter.setPen(ThemeColor::ink().resolve(environment()));
    painter.drawText(start, firstHalf);
    painter.setPen(ThemeColor::accent().resolve(environment()));
    // The second half starts at the first half's advance, the same advance sizeHint adds to the
    // width.
    painter.drawText(start + QPointF(metrics.horizontalAdvance(firstHalf), 0), secondHalf);
}

} // namespace tallyro::ui
