#include "ui/activity/DashedBorder.h"

#include <QPainter>

namespace tallyro::ui {

void drawDashedBorder(QPainter &painter, const QRectF &bounds, const QColor &color,
                      const QList<qreal> &dashes, double width)
{
    // Dash lengths are in pen widths.
    QList<qreal> inWidths;
    for (const qreal length : dashes)
        inWidths.append(length / width);
    QPen border(color, width);
    border.setDashPattern(inWidths);
    border.setCapStyle(Qt::FlatCap);
    border.setJoinStyle(Qt::MiterJoin);
    painter.setPen(border);
    const double inset = width / 2;
    painter.drawRect(bounds.adjusted(inset, inset, -inset, -inset));
}

} // namespace tallyro::ui
