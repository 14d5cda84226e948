#pragma once

#include <QPainterPath>
#include <QRectF>

namespace tallyro::ui {

// A rectangle with its top-left and bottom-right corners cut at 45 degrees.
struct CutCornerShape
{
    double cut = 0;

    QPainterPath pathIn(const QRectF &rectangle) const;
};

} // namespace tallyro::ui
