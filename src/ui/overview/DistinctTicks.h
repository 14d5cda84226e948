#pragma once

#include "ui/overview/ChartDomains.h"

#include <QString>

#include <functional>
#include <vector>

namespace tallyro::ui {

// Axis values whose labels all read differently. Labels round their values (a size shows one
// decimal), so round ticks finer than that precision would repeat one label; the step grows
// tenfold until no two labels read alike. A range too narrow for two distinct labels keeps
// one tick near its middle. An empty or inverted range has none.
std::vector<double> distinctlyLabelledTicks(ValueRange range, int desiredCount,
                                            const std::function<QString(double)> &label);

} // namespace tallyro::ui
