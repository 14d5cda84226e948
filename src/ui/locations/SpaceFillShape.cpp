/*
 * Paints one part's fill into a rectangle. Both the bar's segments and the legend's swatches are
 * drawn with this function, so the two look alike.
 */
#include "ui/locations/SpaceFillShape.h"

#include <QPainter>

namespace tallyro::ui {

namespace {

constexpr double hatchSpacing = 3;

} // namespace

void paintSpaceFill(QPainter &painter, const QRectF &rect, const SpaceBreakdown::Part &part,
                    const ViewEnvironment &environment)
{
    // The colour at the part's opacity is drawn for every fill. The hatched fill only adds lines
    // on top of it.
    painter.fillRect(rect, part.color.resolve(environment, part.opacity));
    if (part.fill != SpaceBreakdown::Fill::hatched)
        return;
    // Saving and restoring keeps the clip and pen from leaking into the next segment drawn with
    // the same painter.
    painter.save();
    painter.setClipRect(rect);
    painter.setPen(QPen(ThemeColor::inkSecondary().resolve(environment), 1));
    const double height = rect.height();
    // Starting one rectangle-height to the left lets the first diagonals cover the bottom-left
    // corner. The clip trims each line where it leaves the rectangle.
    for (double x = rect.left() - height; x < rect.right(); x += hatchSpacing)
        painter.drawLine(QPointF(x, rect.bottom()), QPointF(x + height, rect.top()));
    painter.restore();
}

} // namespace tallyro::ui
