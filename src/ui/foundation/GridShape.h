#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace tallyro::ui {

// A path designed on a fixed grid, fitted into any rectangle: one scale for both axes so the
// drawing keeps its proportions, centred in the rectangle.
struct GridShape
{
    QPainterPath path;
    QSizeF grid;

    QPainterPath pathIn(const QRectF &rectangle) const;

    // Grid coordinates to rectangle coordinates: scale first, then translate. A grid without
    // area maps everything onto the rectangle's origin.
    static QTransform fit(const QSizeF &grid, const QRectF &rectangle);
};

} // namespace tallyro::ui
