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
    const double available = std::max(width - gap, 0.0);
    double usedFraction = 0;
    double purgeableFraction = 0;
    if (total >= 1) {
        usedFraction = std::clamp(double(used) / double(total), 0.0, 1.0);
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
    const QRectF area = band();
    const Widths parts = widths(m_used, m_total, m_purgeable, area.width());
    const ViewEnvironment &look = environment();
    QPainter painter(this);
    QRectF segment(area.left(), area.top(), parts.used, area.height());
    painter.fillRect(segment, ThemeColor::inkSecondary().resolve(look));
    segment.moveLeft(segment.right());
    segment.setWidth(parts.purgeable);
    painter.fillRect(segment, ThemeColor::inkSecondary().resolve(look, 0.4));
    segment.moveLeft(segment.right() + gap);
    segment.setWidth(parts.free);
    painter.fillRect(segment, ThemeColor::reductionFill().resolve(look, 0.7));
}

} // namespace tallyro::ui
