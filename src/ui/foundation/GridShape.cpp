#include "ui/foundation/GridShape.h"

#include <algorithm>

namespace tallyro::ui {

QPainterPath GridShape::pathIn(const QRectF &rectangle) const
{
    return fit(grid, rectangle).map(path);
}

QTransform GridShape::fit(const QSizeF &grid, const QRectF &rectangle)
{
    // A degenerate grid would divide by zero; nothing sensible can be drawn from it.
    if (grid.width() <= 0 || grid.height() <= 0)
        return QTransform(0, 0, 0, 0, rectangle.left(), rectangle.top());
    const double scale = std::min(rectangle.width() / grid.width(),
                                  rectangle.height() / grid.height());
    const double offsetX = rectangle.left() + (rectangle.width() - grid.width() * scale) / 2;
    const double offsetY = rectangle.top() + (rectangle.height() - grid.height() * scale) / 2;
    return QTransform(scale, 0, 0, scale, offsetX, offsetY);
}

} // namespace tallyro::ui
