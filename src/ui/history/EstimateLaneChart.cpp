/*
 * Paints the estimate bars: the value grid first, then one bar per entry rising from zero, then
 * the day labels on top. The x domain comes from StorageChartModel::xDomain over the model's range
 * and zone, so the bars line up with other charts built on the same range. setModel refreshes the
 * accessible description and repaints.
 */
#include "ui/history/EstimateLaneChart.h"

#include "ui/foundation/ThemeColor.h"
#include "ui/overview/ChartMapping.h"
#include "ui/overview/DayChartAxes.h"
#include "ui/overview/StorageChartModel.h"

#include <QPainter>

namespace tallyro::ui {

namespace {

// A one-argument function for the axes, since yLabel's defaulted locale cannot be left out when it
// is passed as a function.
QString laneLabel(double value)
{
    return EstimateLaneModel::yLabel(value);
}

} // namespace

EstimateLaneChart::EstimateLaneChart(EstimateLaneModel model, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::image), m_model(std::move(model))
{
    setObjectName(u"estimateLaneChart"_qs);
    // Fixed vertical policy keeps the lane at chartHeight.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Storage estimated from file dates before Tallyro started"));
    setAccessibleDescription(m_model.accessibilityValue());
}

void EstimateLaneChart::setModel(EstimateLaneModel model)
{
    m_model = std::move(model);
    setAccessibleDescription(m_model.accessibilityValue());
    update();
}

QSize EstimateLaneChart::sizeHint() const
{
    return QSize(480, chartHeight);
}

QSize EstimateLaneChart::minimumSizeHint() const
{
    return QSize(160, chartHeight);
}

void EstimateLaneChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const DayChartAxes axes(m_model.yTicks(), laneLabel, environment(), layoutDirection());
    const ChartMapping mapping = axes.mapping(
        size(), StorageChartModel::xDomain(m_model.range(), m_model.zone()), m_model.yDomain());
    axes.paintValueGrid(painter, mapping);
    // The y domain starts at zero, so the base is the plot's bottom edge.
    const double base = mapping.yFor(0);
    for (const auto &entry : m_model.entries()) {
        const auto [left, barWidth] = DayChartAxes::barSpan(mapping, entry.day, m_model.zone());
        // A day with zero bytes gives a bar of zero height.
        const double top = mapping.yFor(double(entry.totals.bytes));
        painter.fillRect(QRectF(left, top, barWidth, base - top),
                         ThemeColor::growthFill().resolve(environment(), 0.4));
    }
    axes.paintDayLabels(painter, mapping, m_model.range(), m_model.zone(), width());
}

} // namespace tallyro::ui
