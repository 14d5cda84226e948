/*
 * Keeps each widget with its frame so a later text scale can be reapplied to all of them; add
 * applies the frame at once.
 */
#include "ui/foundation/ScaledWidths.h"

namespace tallyro::ui {

void ScaledWidths::add(QWidget &widget, ScaledFrame frame, double scale)
{
    frame.apply(widget, scale);
    // Only the pointer is kept; the list neither owns nor watches the widget.
    m_frames.emplace_back(&widget, frame);
}

void ScaledWidths::apply(double scale) const
{
    for (const auto &[widget, frame] : m_frames)
        frame.apply(*widget, scale);
}

} // namespace tallyro::ui
