/*
 * Paints a plus or minus badge: a turned-square outline stroked in the growth or reduction fill
 * colour, with a bold symbol in the matching ink centred on it. Both sizeHint and paintEvent get
 * the square's side from side() with the environment's text scale, so the hinted size and the
 * drawing agree.
 */
#include "ui/foundation/DiamondBadge.h"

#include "ui/foundation/DiamondDot.h"
#include "ui/foundation/SystemSymbol.h"
#include "ui/foundation/ThemeColor.h"

#include <QPainter>

#include <cmath>

namespace tallyro::ui {

DiamondBadge::DiamondBadge(Kind kind, double size, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::decorative), m_kind(kind), m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

double DiamondBadge::side(double size, double scale)
{
    return size * scale;
}

QSize DiamondBadge::sizeHint() const
{
    const int pixels = int(std::ceil(side(m_size, environment().textScale)));
    return QSize(pixels, pixels);
}

void DiamondBadge::paintEvent(QPaintEvent *)
{
    const double s = side(m_size, environment().textScale);
    const QRectF frame(QPointF(0, 0), QSizeF(s, s));
    // Centres the s-by-s square in whatever rect the layout gives. With size 16 and scale 1.5, s
    // is 24 and the hint is 24 by 24.
    const QRectF square = frame.translated(QRectF(rect()).center() - frame.center());
    const bool plus = m_kind == Kind::plus;
    const ThemeColor outline = plus ? ThemeColor::growthFill() : ThemeColor::reductionFill();
    const ThemeColor glyph = plus ? ThemeColor::growthInk() : ThemeColor::reductionInk();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Stroked inside its edge: the line's centre runs half a line width within the outline.
    const double outlineSide = 0.72 * s - outlineWidth;
    // With s at 24 the turned square's side is 17.28 − 1.25 = 16.03, so its corners lie about
    // 11.33 from the centre. Half the 1.25 stroke adds 0.625, about 11.96, just within the
    // half-side of 12.
    painter.setPen(QPen(outline.resolve(environment()), outlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(DiamondDot::diamond(square, outlineSide));
    // The symbol is sized at 0.42 of the side, 10.08 when s is 24.
    SystemSymbol::paint(painter, plus ? QStringLiteral("plus") : QStringLiteral("minus"), square,
                        0.42 * s, QFont::Bold, glyph.resolve(environment()));
}

} // namespace tallyro::ui
