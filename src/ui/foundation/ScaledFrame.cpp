/*
 * Turns the frame's optional widths into pixel limits for a text scale and sets them on a widget.
 */
#include "ui/foundation/ScaledFrame.h"

#include <QWidget>

#include <cmath>

namespace tallyro::ui {

ScaledFrame::Widths ScaledFrame::widths(double scale) const
{
    // Example: width 80 at scale 1.25 gives a fixed 100, and minWidth is ignored.
    if (width)
        return {*width * scale, std::nullopt};
    if (minWidth)
        return {std::nullopt, *minWidth * scale};
    return {};
}

void ScaledFrame::apply(QWidget &widget, double scale) const
{
    const Widths limits = widths(scale);
    if (limits.fixed) {
        widget.setFixedWidth(int(std::ceil(*limits.fixed)));
        return;
    }
    // The maximum is reset so that a widget fixed earlier can grow again; with no minimum the
    // limit is 0.
    widget.setMinimumWidth(limits.minimum ? int(std::ceil(*limits.minimum)) : 0);
    widget.setMaximumWidth(QWIDGETSIZE_MAX);
}

} // namespace tallyro::ui
