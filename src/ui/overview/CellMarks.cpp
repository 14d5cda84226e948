/*
 * Draws the two marks shared by day cells and key swatches, each inside save and restore so the
 * caller's pen, brush and clip come back unchanged.
 */
#include "ui/overview/CellMarks.h"

#include "ui/overview/Hatching.h"

#include <QPainter>

namespace tallyro::ui {

void strokeCellBorder(QPainter &painter, const QRectF &rect, const QColor &color, double width,
                      bool dashed)
{
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // Dash lengths are in pen widths.
    if (dashed)
        pen.setDashPattern({2 / width, 2 / width});
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Moving inward by half the width keeps the whole stroke inside rect instead of letting half
    // of it spill outside.
    const double inset = width / 2;
    painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
    painter.restore();
}

void strokeHatching(QPainter &painter, const QRectF &rect, double spacing, const QColor &color)
{
    painter.save();
    // Intersecting keeps any clip the caller already set.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.strokePath(Hatching(spacing).path(rect), QPen(color, 1));
    painter.restore();
}

} // namespace tallyro::ui
