#pragma once

#include <QColor>
#include <QList>
#include <QRectF>

class QPainter;

namespace tallyro::ui {

// A one-point dashed outline just inside `bounds`, butt caps and miter joins; `dashes` are
// on and off lengths in points.
void drawDashedBorder(QPainter &painter, const QRectF &bounds, const QColor &color,
                      const QList<qreal> &dashes);

} // namespace tallyro::ui
