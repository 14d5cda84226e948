/*
 * Picks axis ticks whose labels never repeat. It retries niceTicks with a minimum step that grows
 * tenfold until the label function gives each tick its own text.
 */
#include "ui/overview/DistinctTicks.h"

#include "ui/overview/NiceTicks.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace tallyro::ui {

namespace {

bool labelsDiffer(const std::vector<double> &ticks, const std::function<QString(double)> &label)
{
    QSet<QString> seen;
    for (const double value : ticks) {
        const QString text = label(value);
        if (seen.contains(text))
            return false;
        seen.insert(text);
    }
    return true;
}

double nearestToMiddle(const std::vector<double> &ticks, ValueRange range)
{
    const double middle = (range.lower + range.upper) / 2;
    // On a tie, the earlier tick is kept.
    return *std::min_element(ticks.begin(), ticks.end(), [middle](double left, double right) {
        return std::abs(left - middle) < std::abs(right - middle);
    });
}

} // namespace

std::vector<double> distinctlyLabelledTicks(ValueRange range, int desiredCount,
                                            const std::function<QString(double)> &label)
{
    // Labels show whole units at least, so ticks start one unit apart.
    std::vector<double> ticks = niceTicks(range, desiredCount, 1);
    // An empty first set, as for an empty range, has no repeated labels, so the loop never runs
    // and no ticks are returned.
    for (double minimumStep = 10; !labelsDiffer(ticks, label); minimumStep *= 10) {
        std::vector<double> coarser = niceTicks(range, desiredCount, minimumStep);
        if (coarser.empty())
            return {nearestToMiddle(ticks, range)};
        ticks = std::move(coarser);
    }
    return ticks;
}

} // namespace tallyro::ui
