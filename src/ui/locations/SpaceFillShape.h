#pragma once

#include "ui/foundation/ViewEnvironment.h"
#include "ui/locations/SpaceBreakdown.h"

#include <QRectF>

class QPainter;

namespace tallyro::ui {

// Fills a rectangle with a part's fill: its colour, or for the hidden part the rule colour
// under diagonal lines 3 points apart.
void paintSpaceFill(QPainter &painter, const QRectF &rect, const SpaceBreakdown::Part &part,
                    const ViewEnvironment &environment);

} // namespace tallyro::ui
