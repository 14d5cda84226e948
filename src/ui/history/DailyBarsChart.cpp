/*
 * Paints a day-by-day chart of space added and freed from a DailyBarsChartModel, and lets the user
 * pick one day by pointer or keys. Each paint builds the axes once and derives the mapping from
 * the widget size and the model's day range and value domain. It then draws the grid, bars, zero
 * line, day labels and the selection. `m_selectedDate` holds the only selection state; pointer,
 * leave and key events all change it through `setSelectedDate`.
 */
#include "ui/history/DailyBarsChart.h"

#include "ui/foundation/ThemeColor.h"
#include "ui/overview/ChartCallout.h"
#include "ui/overview/DayChartAxes.h"
#include "ui/overview/StorageChartModel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tallyro::ui {

namespace {

constexpr double calloutSpacing = 4;

} // namespace

DailyBarsChart::DailyBarsChart(DailyBarsChartModel model, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::image), m_model(std::move(model))
{
    setObjectName(u"dailyBarsChart"_qs);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Daily space added and freed"));
    // The accessible description is the model's summary. `setModel` sets it again whenever the
    // model is replaced.
    setAccessibleDescription(m_model.summary());
}

void DailyBarsChart::setModel(DailyBarsChartModel model)
{
    m_model = std::move(model);
    setAccessibleDescription(m_model.summary());
    update();
}

void DailyBarsChart::setSelectedDate(std::optional<QDateTime> date)
{
    // Setting the same date again neither repaints nor emits `selectedDateChanged`.
    if (date == m_selectedDate)
        return;
    m_selectedDate = std::move(date);
    update();
    emit selectedDateChanged();
}

QSize DailyBarsChart::sizeHint() const
{
    // The height is always `chartHeight`, under the Fixed vertical policy. Only the width varies:
    // 480 preferred and 160 at least.
    return QSize(480, chartHeight);
}

QSize DailyBarsChart::minimumSizeHint() const
{
    return QSize(160, chartHeight);
}

DayChartAxes DailyBarsChart::axes() const
{
    return DayChartAxes(m_model.yTicks(), &DailyBarsChartModel::yLabel, environment(),
                        layoutDirection());
}

ChartMapping DailyBarsChart::mapping() const
{
    return mappingFor(axes());
}

// The mapping depends on the current size, the model's day range in its zone and its y domain. It
// is rebuilt on each use and not cached.
ChartMapping DailyBarsChart::mappingFor(const DayChartAxes &chartAxes) const
{
    return chartAxes.mapping(size(),
                             StorageChartModel::xDomain(m_model.range(), m_model.zone()),
                             m_model.yDomain());
}

void DailyBarsChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The axes measure every value label: once per paint, for the mapping and the grid.
    const DayChartAxes chartAxes = axes();
    const ChartMapping chartMapping = mappingFor(chartAxes);
    chartAxes.paintValueGrid(painter, chartMapping);
    paintEntries(painter, chartMapping);
    // The zero line is drawn after the bars, so it lies over the seam between added and freed.
    const double zero = chartMapping.yFor(0);
    painter.setPen(QPen(ThemeColor::inkSecondary().resolve(environment(), 0.6), 1));
    painter.drawLine(QPointF(chartMapping.plot().left(), zero),
                     QPointF(chartMapping.plot().right(), zero));
    chartAxes.paintDayLabels(painter, chartMapping, m_model.range(), m_model.zone(), width());
    paintSelection(painter, chartMapping);
}

void DailyBarsChart::paintEntries(QPainter &painter, const ChartMapping &chartMapping) const
{
    const ValueRange domain = m_model.yDomain();
    const double zero = chartMapping.yFor(0);
    for (const auto &entry : m_model.entries()) {
        const auto [left, barWidth] = DayChartAxes::barSpan(chartMapping, entry.day,
                                                             m_model.zone());
        switch (entry.state.kind()) {
        case history::DayState::Kind::recorded: {
            // Added grows upward from zero, and freed is negated so it grows downward. For
            // example, 3 added and 2 freed give a growth bar from yFor(3) to zero and a reduction
            // bar from zero to yFor(-2).
            const double top = chartMapping.yFor(double(entry.state.totals().added));
            const double bottom = chartMapping.yFor(-double(entry.state.totals().freed));
            painter.fillRect(QRectF(left, top, barWidth, zero - top),
                             ThemeColor::growthFill().resolve(environment()));
            painter.fillRect(QRectF(left, zero, barWidth, bottom - zero),
                             ThemeColor::reductionFill().resolve(environment()));
            break;
        }
        case history::DayState::Kind::estimated:
        // Days without recorded totals get a faint band over the whole value domain instead of a
        // bar. Future days draw nothing.
        case history::DayState::Kind::noCheck: {
            const double top = chartMapping.yFor(domain.upper);
            painter.fillRect(QRectF(left, top, barWidth, chartMapping.yFor(domain.lower) - top),
                             ThemeColor::rule().resolve(environment(), 0.35));
            break;
        }
        case history::DayState::Kind::future:
            break;
        }
    }
}

void DailyBarsChart::paintSelection(QPainter &painter, const ChartMapping &chartMapping) const
{
    const auto selected = m_model.selectedEntry(m_selectedDate);
    if (!selected)
        return;
    const QRectF plot = chartMapping.plot();
    const double x = chartMapping.xForDay(selected->day, m_model.zone());
    QPen rulePen(ThemeColor::inkSecondary().resolve(environment(), 0.5), 1);
    rulePen.setDashPattern({3, 3});
    rulePen.setCapStyle(Qt::FlatCap);
    painter.setPen(rulePen);
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    const ChartCallout callout(selected->day.shortLabel(),
                               DailyBarsChartModel::valueText(selected->state));
    // The callout is fitted around `x` just below the plot's top, within the span from 0 to the
    // widget's width.
    const QRectF box = ChartCallout::fittedBox(callout.size(environment()), x,
                                               plot.top() + calloutSpacing, 0, width());
    callout.paint(painter, box, environment());
}

void DailyBarsChart::mouseMoveEvent(QMouseEvent *event)
{
    const ChartMapping chartMapping = mapping();
    // A pointer outside the plot, such as over the labels, clears the selection.
    if (chartMapping.plot().contains(event->position()))
        setSelectedDate(chartMapping.instantAt(event->position().x()));
    else
        setSelectedDate(std::nullopt);
}

void DailyBarsChart::mousePressEvent(QMouseEvent *event)
{
    // A press takes focus first so the step keys can move the selection afterwards, then selects
    // as a move would.
    setFocus(Qt::MouseFocusReason);
    mouseMoveEvent(event);
}

void DailyBarsChart::leaveEvent(QEvent *)
{
    setSelectedDate(std::nullopt);
}

void DailyBarsChart::keyPressEvent(QKeyEvent *event)
{
    // Escape only clears an existing selection. With nothing selected, it goes on to the step
    // handling below.
    if (event->key() == Qt::Key_Escape && m_selectedDate) {
        setSelectedDate(std::nullopt);
        return;
    }
    const int direction = DayChartAxes::dayStep(event->key(), layoutDirection());
    // Keys that are not day steps are passed to the base class unhandled here.
    if (direction == 0) {
        ThemedWidget::keyPressEvent(event);
        return;
    }
    // When `neighbourEntry` gives nothing, the selection stays as it is.
    if (const auto next = m_model.neighbourEntry(m_selectedDate, direction))
        setSelectedDate(next->date);
}

} // namespace tallyro::ui
