#include "ui/foundation/CutCornerShape.h"

#include <algorithm>

namespace tallyro::ui {

QPainterPath CutCornerShape::pathIn(const QRectF &rectangle) const
{
    // The cut never exceeds half of either side, so the outline never crosses itself.
    const double c = std::min({cut, rectangle.height() / 2, rectangle.width() / 2});
    QPainterPath path;
    path.moveTo(rectangle.left() + c, rectangle.top());
    path.lineTo(rectangle.right(), rectangle.top());
    path.lineTo(rectangle.right(), rectangle.bottom() - c);
    path.lineTo(rectangle.right() - c, rectangle.bottom());
    path.lineTo(rectangle.left(), rectangle.bottom());
    path.lineTo(rectangle.left(), rectangle.top() + c);
    path.closeSubpath();
    return path;
}

} // namespace tallyro::ui
