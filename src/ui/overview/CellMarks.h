#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace tallyro::ui {

// The marks that day cells and the calendar key's swatches share, so the key always shows
// exactly what a cell draws.

// A border drawn inside `rect`, inset by half its width; dashed 2 on, 2 off.
void strokeCellBorder(QPainter &painter, const QRectF &rect, const QColor &color, double width,
                      bool dashed);

// Hatching of `spacing` in one-point lines, clipped to `rect`.
void strokeHatching(QPainter &painter, const QRectF &rect, double spacing, const QColor &color);

} // namespace tallyro::ui
