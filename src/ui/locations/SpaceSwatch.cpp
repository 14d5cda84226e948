/*
 * Draws a small square in a part's fill beside its legend row, using the same painting as the bar.
 */
#include "ui/locations/SpaceSwatch.h"

#include "ui/locations/SpaceFillShape.h"

#include <QPainter>

namespace tallyro::ui {

SpaceSwatch::SpaceSwatch(SpaceBreakdown::Part part, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::decorative), m_part(std::move(part))
{
    // The fixed size keeps the swatch square whatever room the layout offers.
    setFixedSize(side, side);
}

void SpaceSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintSpaceFill(painter, QRectF(rect()), m_part, environment());
}

} // namespace tallyro::ui
