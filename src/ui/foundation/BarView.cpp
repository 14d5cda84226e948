/*
 * Gives a bar a fixed height and any width, and lets subclasses fill coloured segments across a
 * band centred in whatever height the widget gets.
 */
#include "ui/foundation/BarView.h"

#include <QPainter>

#include <cmath>

namespace tallyro::ui {

BarView::BarView(double height, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::decorative), m_height(height)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize BarView::sizeHint() const
{
    return QSize(100, int(std::ceil(m_height)));
}

QSize BarView::minimumSizeHint() const
{
    return QSize(0, int(std::ceil(m_height)));
}

QRectF BarView::band() const
{
    // The band sits midway down the widget: a widget 20 high with a 6-high bar gives a band from 7
    // to 13.
    return QRectF(0, (height() - m_height) / 2, width(), m_height);
}

void BarView::fillSegments(QPainter &painter, std::initializer_list<Segment> segments) const
{
    const QRectF area = band();
    double left = area.left();
    for (const Segment &segment : segments) {
        // Each segment begins where the last one ended plus its own gap: widths 30 and 20, the
        // second with a gap of 4, start at 0 and 34.
        left += segment.gapBefore;
        painter.fillRect(QRectF(left, area.top(), segment.width, area.height()), segment.color);
        left += segment.width;
    }
}

} // namespace tallyro::ui
