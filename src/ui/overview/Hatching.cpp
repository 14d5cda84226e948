#include "ui/overview/Hatching.h"

#include <stdexcept>

namespace tallyro::ui {

Hatching::Hatching(double spacing) : m_spacing(spacing)
{
    if (!(spacing > 0))
        throw std::invalid_argument("Hatching needs a positive spacing");
}

QPainterPath Hatching::path(const QRectF &rect) const
{
    const double height = rect.height();
    QPainterPath path;
    // The first line starts one height to the left, so the lower-left corner is covered.
    for (double x = rect.left() - height; x < rect.right(); x += m_spacing) {
        path.moveTo(x, rect.bottom());
        path.lineTo(x + height, rect.top());
    }
    return path;
}

} // namespace tallyro::ui
