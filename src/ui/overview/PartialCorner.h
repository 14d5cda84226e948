#pragma once

#include <QPainterPath>
#include <QRectF>

namespace tallyro::ui {

// The triangle above the diagonal from the top-left to the bottom-right corner: the mark of
// a day that was only partly checked.
QPainterPath partialCornerPath(const QRectF &rect);

} // namespace tallyro::ui
