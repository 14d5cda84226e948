#pragma once

#include "ui/overview/ChartDomains.h"

#include <vector>

namespace tallyro::ui {

// Axis values at round steps (1, 2 or 5 times a power of ten, at least `minimumStep`) inside
// a range, about `desiredCount` of them, ascending. An empty or inverted range has none.
std::vector<double> niceTicks(ValueRange range, int desiredCount, double minimumStep = 0);

} // namespace tallyro::ui
