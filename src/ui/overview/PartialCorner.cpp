/*
 * Draws the triangle from the top-left to the top-right to the bottom-right corner, then closes it
 * back to the top-left.
 */
#include "ui/overview/PartialCorner.h"

namespace tallyro::ui {

QPainterPath partialCornerPath(const QRectF &rect)
{
    QPainterPath path(rect.topLeft());
    path.lineTo(rect.topRight());
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

} // namespace tallyro::ui
