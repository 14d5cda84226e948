#include "ui/activity/DashedBorder.h"

#include <QPainter>

namespace tallyro::ui {

void drawDashedBorder(QPainter &painter, const QRectF &bounds, const QColor &color,
                      const QList<qreal> &dashes)
{
    // Dash lengths are in pen widths; the pen is 1 wide, so they are points.
    QPen border(color, 1);
    border.setDashPattern(dashes);
    border.setCapStyle(Qt::FlatCap);
    border.setJoinStyle(Qt::MiterJoin);
    painter.setPen(border);
    painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace tallyro::ui
