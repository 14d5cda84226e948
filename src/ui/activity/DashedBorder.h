#pragma once

#include <QColor>
#include <QList>
#include <QRectF>

class QPainter;

namespace tallyro::ui {

// A dashed outline of `width` points just inside `bounds`, butt caps and miter joins;
// `dashes` are on and off lengths in points.
void drawDashedBorder(QPainter &painter, const QRectF &bounds, const QColor &color,
                      const QList<qreal> &dashes, double width = 1);

} // namespace tallyro::ui
