/*
 * Maps instants and values linearly to plot coordinates and back, mirrored for right-to-left. An
 * empty or reversed domain maps every input to the plot's centre.
 */
#include "ui/overview/ChartMapping.h"

#include <algorithm>

namespace tallyro::ui {

ChartMapping::ChartMapping(QRectF plot, InstantRange x, ValueRange y,
                           Qt::LayoutDirection direction)
    : m_plot(plot), m_x(std::move(x)), m_y(y), m_direction(direction)
{
}

double ChartMapping::xFor(const QDateTime &instant) const
{
    const qint64 span = m_x.start.msecsTo(m_x.end);
    if (span <= 0)
        return m_plot.center().x();
    // Instants outside the domain are not clamped, so they fall outside the plot.
    const double offset = m_plot.width() * double(m_x.start.msecsTo(instant)) / double(span);
    return m_direction == Qt::RightToLeft ? m_plot.right() - offset : m_plot.left() + offset;
}

double ChartMapping::yFor(double value) const
{
    const double span = m_y.upper - m_y.lower;
    // The negated test also sends a NaN span to the centre.
    if (!(span > 0))
        return m_plot.center().y();
    // Y grows downward, so the lower bound sits at the plot bottom. Example: range 0 to 100 on a
    // plot from y 10 to 110 maps 25 to 110 − 25 = 85.
    return m_plot.bottom() - m_plot.height() * (value - m_y.lower) / span;
}

double ChartMapping::xForDay(history::LocalDay day, const QTimeZone &zone) const
{
    const double start = xFor(day.startDate(zone));
    // The day ends at the next day's start, so a 23- or 25-hour day gets its true band width.
    const double end = xFor(day.addingDays(1, zone).startDate(zone));
    return (start + end) / 2;
}

QDateTime ChartMapping::instantAt(double x) const
{
    const qint64 span = m_x.start.msecsTo(m_x.end);
    if (span <= 0 || m_plot.width() <= 0)
        return m_x.start;
    const double offset = m_direction == Qt::RightToLeft ? m_plot.right() - x : x - m_plot.left();
    const double fraction = std::clamp(offset / m_plot.width(), 0.0, 1.0);
    return m_x.start.addMSecs(qint64(fraction * double(span)));
}

} // namespace tallyro::ui
