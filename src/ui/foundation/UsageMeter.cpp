/*
 * Draws a drive's usage as a bar of three parts and turns byte counts into part widths. widths is
 * static and needs no widget, so it can be checked alone. paintEvent feeds it the band width and
 * fills used, purgeable and free in that order, with the free part set off by the gap. setValues
 * stores the three counts and schedules a repaint.
 */
#include "ui/foundation/UsageMeter.h"

#include "ui/foundation/ThemeColor.h"

#include <QPainter>

#include <algorithm>

namespace tallyro::ui {

UsageMeter::UsageMeter(std::int64_t used, std::int64_t total, std::int64_t purgeable,
                       double height, QWidget *parent)
    : BarView(height, parent), m_used(used), m_total(total), m_purgeable(purgeable)
{
}

void UsageMeter::setValues(std::int64_t used, std::int64_t total, std::int64_t purgeable)
{
    m_used = used;
    m_total = total;
    m_purgeable = purgeable;
    update();
}

UsageMeter::Widths UsageMeter::widths(std::int64_t used, std::int64_t total,
                                      std::int64_t purgeable, double width)
{
    // The gap is taken off first; a band narrower than the gap leaves nothing to split.
    const double available = std::max(width - gap, 0.0);
    double usedFraction = 0;
    double purgeableFraction = 0;
    // A total under 1 leaves both fractions at 0, so the whole width is free and no division by
    // zero happens.
    if (total >= 1) {
        usedFraction = std::clamp(double(used) / double(total), 0.0, 1.0);
        // Purgeable is capped at the used fraction, since it is part of used space. Example: used
        // 60, purgeable 80, total 100, width 102 gives available 100 and both fractions 0.6, so
        // used 0, purgeable 60, free 40.
        purgeableFraction = std::min(std::max(double(purgeable) / double(total), 0.0),
                                     usedFraction);
    }
    Widths result;
    result.used = available * (usedFraction - purgeableFraction);
    result.purgeable = available * purgeableFraction;
    result.free = std::max(width - gap - result.used - result.purgeable, 0.0);
    return result;
}

void UsageMeter::paintEvent(QPaintEvent *)
{
    const Widths parts = widths(m_used, m_total, m_purgeable, band().width());
    const ViewEnvironment &look = environment();
    QPainter painter(this);
    fillSegments(painter, {{parts.used, ThemeColor::inkSecondary().resolve(look)},
                           {parts.purgeable, ThemeColor::inkSecondary().resolve(look, 0.4)},
                           {parts.free, ThemeColor::reductionFill().resolve(look, 0.7), gap}});
}

} // namespace tallyro::ui
