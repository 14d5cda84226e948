/*
 * Paints a filled turned-square marker in a theme colour. diamond() builds the path from a frame's
 * centre and a square's side, and DiamondBadge reuses it for its outline.
 */
#include "ui/foundation/DiamondDot.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tallyro::ui {

DiamondDot::DiamondDot(ThemeColor color, double size, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::decorative), m_color(color), m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

double DiamondDot::frameSide(double size)
{
    // 1.42 is just over √2, the diagonal of a unit square. With size 10 the corners reach about
    // 7.07 from the centre, and the hinted side rounds 14.2 up to 15.
    return 1.42 * size;
}

QPainterPath DiamondDot::diamond(const QRectF &frame, double size)
{
    // A square turned by 45 degrees has its corners at half its diagonal from the centre.
    const double reach = size * std::sqrt(2.0) / 2;
    const QPointF centre = frame.center();
    QPainterPath path;
    // Corners are added in the order top, right, bottom, left.
    path.moveTo(centre.x(), centre.y() - reach);
    path.lineTo(centre.x() + reach, centre.y());
    path.lineTo(centre.x(), centre.y() + reach);
    path.lineTo(centre.x() - reach, centre.y());
    path.closeSubpath();
    return path;
}

QSize DiamondDot::sizeHint() const
{
    const int side = int(std::ceil(frameSide(m_size)));
    return QSize(side, side);
}

void DiamondDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The path is built on rect(), so a widget larger than its hint keeps the diamond centred at
    // its own size.
    painter.fillPath(diamond(rect(), m_size), m_color.resolve(environment()));
}

} // namespace tallyro::ui
