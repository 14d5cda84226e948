/*
 * Draws one bar whose width is the net change's magnitude over the largest shown, never under
 * minimumWidth, coloured by sign.
 */
#include "ui/foundation/NetBar.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tallyro::ui {

NetBar::NetBar(std::int64_t net, std::int64_t maxMagnitude, double height, QWidget *parent)
    : BarView(height, parent), m_net(net), m_maxMagnitude(maxMagnitude)
{
}

void NetBar::setValues(std::int64_t net, std::int64_t maxMagnitude)
{
    m_net = net;
    m_maxMagnitude = maxMagnitude;
    update();
}

double NetBar::barWidth(std::int64_t net, std::int64_t maxMagnitude, double width)
{
    // No change draws no bar, so the minimum width never applies.
    if (net == 0)
        return 0;
    // The magnitude is taken in floating point: the smallest 64-bit value has no positive
    // counterpart.
    const double fraction =
        maxMagnitude >= 1 ? std::fabs(double(net)) / double(maxMagnitude) : 0.0;
    // Net -30 of 120 on a 200-wide band gives 50; net 1 of 1000 gives 0.2, raised to 2. A maximum
    // below 1 leaves only the minimum.
    return std::max(fraction * width, minimumWidth);
}

ThemeColor NetBar::barColor(std::int64_t net)
{
    if (net > 0)
        return ThemeColor::growthFill();
    if (net < 0)
        return ThemeColor::reductionFill();
    return ThemeColor::rule();
}

void NetBar::paintEvent(QPaintEvent *)
{
    const double width = barWidth(m_net, m_maxMagnitude, band().width());
    QPainter painter(this);
    fillSegments(painter, {{width, barColor(m_net).resolve(environment())}});
}

} // namespace tallyro::ui
