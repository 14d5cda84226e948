#include "ui/overview/NiceTicks.h"

#include <algorithm>
#include <cmath>

namespace tallyro::ui {

namespace {

// The smallest round step at least as large as `rough`.
double roundStep(double rough)
{
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * magnitude >= rough * (1 - 1e-9))
            return factor * magnitude;
    }
    return 10 * magnitude;
}

} // namespace

std::vector<double> niceTicks(ValueRange range, int desiredCount, double minimumStep)
{
    const double span = range.upper - range.lower;
    if (!(span > 0) || desiredCount < 1 || !std::isfinite(span))
        return {};
    const double step = roundStep(std::max(span / desiredCount, minimumStep));
    // A little slack so that a bound that is itself a round value keeps its tick.
    const double slack = step * 1e-9;
    std::vector<double> ticks;
    for (double index = std::ceil((range.lower - slack) / step);
         index * step <= range.upper + slack; ++index)
        ticks.push_back(index * step);
    return ticks;
}

} // namespace tallyro::ui
