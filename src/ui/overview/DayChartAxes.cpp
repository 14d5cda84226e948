/*
 * Lays out and paints the axes of a day chart. plotRect sizes the plot from the widest tick label
 * and the text height, and mapping passes that plot to ChartMapping. The paint methods then place
 * value labels and day labels around the mapping's plot. Ticks and their label function are fixed
 * at construction, so other ticks need a new object. Every horizontal position goes through the
 * layout direction, so a right-to-left chart mirrors each position.
 */
#include "ui/overview/DayChartAxes.h"

#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/overview/StorageChartModel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tallyro::ui {

namespace {

constexpr double axisFontSize = 11;
constexpr double labelGap = 6;
// The share of a day's column a bar leaves empty on either side.
constexpr double columnInset = 0.15;

} // namespace

DayChartAxes::DayChartAxes(std::vector<double> ticks, Label label,
                           const ViewEnvironment &environment, Qt::LayoutDirection direction)
    : m_ticks(std::move(ticks)), m_label(std::move(label)), m_environment(environment),
      m_direction(direction)
{
}

QFont DayChartAxes::font() const
{
    return applicationFont(axisFontSize * m_environment.textScale, QFont::Normal);
}

QRectF DayChartAxes::plotRect(QSizeF chart) const
{
    const QFontMetricsF metrics(font());
    double labelWidth = 0;
    for (const double value : m_ticks)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(m_label(value)));
    const double labels = std::ceil(labelWidth + labelGap);
    // Half a text line is kept above, so a label centred on the highest grid line stays inside the
    // chart. Below, room is kept for one line of day labels plus a gap.
    const double top = std::ceil(metrics.height() / 2);
    const double bottom = chart.height() - std::ceil(metrics.height() + labelGap);
    const QRectF leftToRight(QPointF(labels, top), QPointF(std::max(labels, chart.width() - 1),
                                                           std::max(top, bottom)));
    if (m_direction != Qt::RightToLeft)
        return leftToRight;
    // Mirrors the plot across the chart. In a 300-wide chart with 40 pixels of labels, the plot
    // spans 40 to 299 left to right and 1 to 260 right to left, with the labels now on the right.
    return QRectF(chart.width() - leftToRight.right(), leftToRight.top(), leftToRight.width(),
                  leftToRight.height());
}

ChartMapping DayChartAxes::mapping(QSizeF chart, InstantRange x, ValueRange y) const
{
    return ChartMapping(plotRect(chart), std::move(x), y, m_direction);
}

std::pair<double, double> DayChartAxes::barSpan(const ChartMapping &mapping,
                                                history::LocalDay day, const QTimeZone &zone)
{
    const double from = mapping.xFor(day.startDate(zone));
    const double to = mapping.xFor(day.addingDays(1, zone).startDate(zone));
    // In a right-to-left mapping the next day lies to the left, so the span is normalised. The
    // column runs to the next day's start, so it covers the whole day however many hours it has.
    const double left = std::min(from, to);
    const double width = std::abs(to - from);
    const double inset = width * columnInset;
    // A 20-pixel column gives an inset of 3 and a bar 14 wide starting at left + 3. The bar is at
    // least 1 pixel wide, so a very narrow column still shows it.
    return {left + inset, std::max(1.0, width - 2 * inset)};
}

int DayChartAxes::dayStep(int key, Qt::LayoutDirection direction)
{
    const bool rightToLeft = direction == Qt::RightToLeft;
    if (key == (rightToLeft ? Qt::Key_Left : Qt::Key_Right))
        return 1;
    if (key == (rightToLeft ? Qt::Key_Right : Qt::Key_Left))
        return -1;
    return 0;
}

void DayChartAxes::paintValueGrid(QPainter &painter, const ChartMapping &mapping) const
{
    const QRectF plot = mapping.plot();
    const QFontMetricsF metrics(font());
    painter.setFont(font());
    for (const double value : m_ticks) {
        const double y = mapping.yFor(value);
        painter.setPen(QPen(ThemeColor::rule().resolve(m_environment, 0.5), 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(ThemeColor::inkSecondary().resolve(m_environment));
        // Set against the plot, on whichever side it leads.
        const QString label = m_label(value);
        const double labelWidth = std::ceil(metrics.horizontalAdvance(label)) + 1;
        const bool rightToLeft = m_direction == Qt::RightToLeft;
        const double left =
            rightToLeft ? plot.right() + labelGap : plot.left() - labelGap - labelWidth;
        painter.drawText(QRectF(left, y - metrics.height() / 2, labelWidth, metrics.height()),
                         (rightToLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute
                             | Qt::AlignVCenter,
                         label);
    }
}

void DayChartAxes::paintDayLabels(QPainter &painter, const ChartMapping &mapping,
                                  const history::DayRange &range, const QTimeZone &zone,
                                  double chartWidth) const
{
    const QFontMetricsF metrics(font());
    painter.setFont(font());
    painter.setPen(ThemeColor::inkSecondary().resolve(m_environment));
    const auto ticks = StorageChartModel::axisDays(range, zone);
    const bool lastTrails = StorageChartModel::lastAxisLabelTrails(range, zone);
    for (std::size_t index = 0; index < ticks.size(); ++index) {
        const auto day = history::LocalDay::fromDate(ticks[index], zone);
        const QString label = day.shortLabel();
        const double labelWidth = metrics.horizontalAdvance(label);
        const bool trails = lastTrails && index + 1 == ticks.size();
        // A trailing label is anchored at the end of its day, which is the next day's start,
        // rather than at the day's centre.
        const double x = trails ? mapping.xFor(day.addingDays(1, zone).startDate(zone))
                                : mapping.xForDay(day, zone);
        // A trailing label ends at its day: on its left in a right-to-left chart.
        double left = !trails                           ? x - labelWidth / 2
                      : m_direction == Qt::RightToLeft ? x
                                                       : x - labelWidth;
        // Keeps the label inside the chart. In a 300-wide chart, a 40-wide label centred at 290
        // would start at 270 and is moved to 260. A label wider than the chart starts at 0.
        left = std::clamp(left, 0.0, std::max(0.0, chartWidth - labelWidth));
        painter.drawText(QRectF(left, mapping.plot().bottom() + labelGap / 2, labelWidth,
                                metrics.height()),
                         Qt::AlignCenter, label);
    }
}

} // namespace tallyro::ui
