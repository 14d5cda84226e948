#pragma once

#include "ui/foundation/ScaledFrame.h"

#include <utility>
#include <vector>

class QWidget;

namespace tallyro::ui {

// Widgets whose widths are given at the standard text size and follow the text scale of the
// view that holds them, which may learn its scale only after it was built.
class ScaledWidths
{
public:
    // Keeps `frame` for `widget`, which must outlive this, and applies it at `scale`.
    void add(QWidget &widget, ScaledFrame frame, double scale);
    void apply(double scale) const;

private:
    std::vector<std::pair<QWidget *, ScaledFrame>> m_frames;
};

} // namespace tallyro::ui
