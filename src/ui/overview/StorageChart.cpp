/*
 * Draws the tracked-size line chart, lets pointer and keys pick a day, and lays a wrapped summary
 * caption under the plot. All figures come from StorageChartModel, which setSeries rebuilds whole
 * in the system time zone; the widget itself holds only that model, the fixed plot height and the
 * selected instant. Each paint derives a fresh ChartMapping from the current width and draws grid,
 * series, selection and caption in that order, so the callout lands over the line. Mouse, leave
 * and key handlers all end in setSelectedDate, which repaints and emits selectedDateChanged only
 * when the instant differs.
 */
#include "ui/overview/StorageChart.h"

#include "history/ByteFormat.h"
#include "platform/SystemTimeZone.h"
#include "ui/foundation/DiamondDot.h"
#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/overview/ChartCallout.h"
#include "ui/overview/DayChartAxes.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tallyro::ui {

namespace {

// Gap in pixels between the plot's bottom and the caption's top; heightForWidth counts it.
constexpr double captionGap = 8;
// isolatedDiamond and selectedDiamond are half the side of the square frame each diamond is drawn
// in; calloutSpacing is how far below the plot top the callout sits.
constexpr double isolatedDiamond = 6;
constexpr double selectedDiamond = 7;
constexpr double calloutSpacing = 4;

// Open polyline through the points in order; the caller must pass at least one point because
// front() is read unchecked.
QPainterPath segmentLine(const std::vector<QPointF> &points)
{
    QPainterPath path(points.front());
    for (std::size_t index = 1; index < points.size(); ++index)
        path.lineTo(points[index]);
    return path;
}

} // namespace

StorageChart::StorageChart(StorageChartModel::Series series, history::DayRange range,
                           double chartHeight, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::image),
      m_model(std::move(series), range, platform::SystemTimeZone::current()),
      m_chartHeight(chartHeight)
{
    setObjectName(QStringLiteral("storageChart"));
    // Strong focus lets a click or Tab bring the arrow keys here; mouse tracking delivers moves
    // with no button pressed, so hovering alone selects.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(tr("Tracked files over time"));
    // The accessible description is the caption sentence, set here and again after every
    // setSeries.
    describe();
}

void StorageChart::setSeries(StorageChartModel::Series series, history::DayRange range)
{
    m_model = StorageChartModel(std::move(series), range, platform::SystemTimeZone::current());
    describe();
    // updateGeometry is needed because a new summary can wrap to a different height, which changes
    // heightForWidth.
    updateGeometry();
    update();
}

void StorageChart::setSelectedDate(std::optional<QDateTime> date)
{
    // Returning early on an equal value means only real changes repaint and reach listeners of
    // selectedDateChanged.
    if (date == m_selectedDate)
        return;
    m_selectedDate = std::move(date);
    update();
    emit selectedDateChanged();
}

DayChartAxes StorageChart::axes() const
{
    return DayChartAxes(
        m_model.yTicks(), [](double value) { return StorageChartModel::yLabel(value); },
        environment(), layoutDirection());
}

ChartMapping StorageChart::mapping() const
{
    // The plot takes the full width and m_chartHeight; the x domain ends at the start of the day
    // after the range, so the last day's point sits one day short of the right edge.
    return axes().mapping(QSizeF(width(), m_chartHeight),
                          StorageChartModel::xDomain(m_model.range(), m_model.zone()),
                          m_model.yDomain());
}

QSize StorageChart::sizeHint() const
{
    // 480 is the preferred width; the height follows from the caption wrapped at that width.
    return QSize(480, heightForWidth(480));
}

int StorageChart::heightForWidth(int width) const
{
    // The widget ends where the caption ends: with a 220-pixel chart and a caption wrapping to 32
    // pixels that is 220 + 8 + 32 = 260.
    return int(std::ceil(captionRect(width).bottom()));
}

QString StorageChart::caption() const
{
    return m_model.accessibilitySummary();
}

QRectF StorageChart::captionRect(int width) const
{
    const QFontMetricsF metrics(textFont(TLText::caption, environment().textScale));
    // The width is clamped to 1 so a zero width still measures; the 10,000-pixel height only gives
    // the wrapping room to be measured unclipped.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::max(width, 1), 10'000),
                                               Qt::TextWordWrap, caption());
    return QRectF(0, m_chartHeight + captionGap, width, std::ceil(bounds.height()));
}

void StorageChart::describe()
{
    setAccessibleDescription(caption());
}

void StorageChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One mapping is computed per paint and shared by all passes, so grid, line and selection
    // agree on the plot.
    const ChartMapping chartMapping = mapping();
    paintGrid(painter, chartMapping);
    paintSeries(painter, chartMapping);
    paintSelection(painter, chartMapping);

    painter.setFont(textFont(TLText::caption, environment().textScale));
    painter.setPen(ThemeColor::inkSecondary().resolve(environment()));
    painter.drawText(captionRect(width()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                     caption());
}

void StorageChart::paintGrid(QPainter &painter, const ChartMapping &chartMapping) const
{
    const DayChartAxes chartAxes = axes();
    chartAxes.paintValueGrid(painter, chartMapping);
    const QRectF plot = chartMapping.plot();
    painter.setPen(QPen(ThemeColor::rule().resolve(environment(), 0.5), 1));
    for (const QDateTime &tick : StorageChartModel::axisDays(m_model.range(), m_model.zone())) {
        // Each tick instant is turned back into a local day so its x comes from the same xForDay
        // the points use, and the line sits exactly under them.
        const double x = chartMapping.xForDay(history::LocalDay::fromDate(tick, m_model.zone()),
                                              m_model.zone());
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    chartAxes.paintDayLabels(painter, chartMapping, m_model.range(), m_model.zone(), width());

    // The hairline along the plot's bottom edge.
    painter.fillRect(QRectF(plot.left(), plot.bottom() - 1, plot.width(), 1),
                     ThemeColor::rule().resolve(environment()));
}

void StorageChart::paintSeries(QPainter &painter, const ChartMapping &chartMapping) const
{
    const auto &points = m_model.points();
    if (points.empty())
        return;
    const QRectF plot = chartMapping.plot();
    const QColor brand = ThemeColor::brand().resolve(environment());
    QLinearGradient gradient(plot.topLeft(), plot.bottomLeft());
    gradient.setColorAt(0, ThemeColor::brand().resolve(environment(), 0.22));
    gradient.setColorAt(1, ThemeColor::brand().resolve(environment(), 0.02));
    // Areas close down to the y domain's lower bound, the bottom of the plotted value range, which
    // is above 0 when all totals are large.
    const double base = chartMapping.yFor(m_model.yDomain().lower);

    QPen linePen(brand, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    // Walks the points in runs of equal segment number; each pass consumes one run and moves start
    // past it, so the loop ends after the last run.
    std::size_t start = 0;
    while (start < points.size()) {
        std::vector<QPointF> run;
        std::size_t end = start;
        for (; end < points.size() && points[end].segment == points[start].segment; ++end)
            run.emplace_back(chartMapping.xForDay(points[end].day, m_model.zone()),
                             chartMapping.yFor(points[end].bytes));
        // A run of two or more points gets a gradient area closed down to the base, then its line
        // stroked on top so the fill never covers it.
        if (run.size() > 1) {
            QPainterPath area = segmentLine(run);
            area.lineTo(run.back().x(), base);
            area.lineTo(run.front().x(), base);
            area.closeSubpath();
            painter.fillPath(area, gradient);
            painter.strokePath(segmentLine(run), linePen);
        } else {
            // A lone day cannot form a line, so it is marked by a diamond centred on its point, 12
            // pixels across.
            const QRectF frame(run.front() - QPointF(isolatedDiamond, isolatedDiamond),
                               QSizeF(2 * isolatedDiamond, 2 * isolatedDiamond));
            painter.fillPath(DiamondDot::diamond(frame, isolatedDiamond), brand);
        }
        start = end;
    }
}

void StorageChart::paintSelection(QPainter &painter, const ChartMapping &chartMapping) const
{
    // selectedPoint snaps the instant to the nearest day, so the rule and diamond sit on a plotted
    // point even when the pointer is between days.
    const auto selected = m_model.selectedPoint(m_selectedDate);
    if (!selected)
        return;
    const QRectF plot = chartMapping.plot();
    const QPointF at(chartMapping.xForDay(selected->day, m_model.zone()),
                     chartMapping.yFor(selected->bytes));
    QPen rulePen(ThemeColor::inkSecondary().resolve(environment(), 0.6), 1);
    // Three pixels on, three off, with flat caps so the dashes keep their length.
    rulePen.setDashPattern({3, 3});
    rulePen.setCapStyle(Qt::FlatCap);
    painter.setPen(rulePen);
    painter.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
    const QRectF frame(at - QPointF(selectedDiamond, selectedDiamond),
                       QSizeF(2 * selectedDiamond, 2 * selectedDiamond));
    painter.fillPath(DiamondDot::diamond(frame, selectedDiamond),
                     ThemeColor::brand().resolve(environment()));

    const ChartCallout callout(selected->day.shortLabel(),
                               history::formatBytes(std::llround(selected->bytes)));
    // fittedBox gets the point's x, a top 4 pixels below the plot's top and the plot's left and
    // right edges to place the callout box.
    const QRectF box = ChartCallout::fittedBox(callout.size(environment()), at.x(),
                                               plot.top() + calloutSpacing, plot.left(),
                                               plot.right());
    callout.paint(painter, box, environment());
}

void StorageChart::selectAt(double x)
{
    // instantAt turns the pixel into an instant; the nearest point is only chosen at paint time.
    setSelectedDate(mapping().instantAt(x));
}

void StorageChart::mouseMoveEvent(QMouseEvent *event)
{
    const QRectF plot = mapping().plot();
    // Only x is tested, so moving over the caption below the plot still selects the day above the
    // pointer.
    if (event->position().x() >= plot.left() && event->position().x() <= plot.right())
        selectAt(event->position().x());
    else
        setSelectedDate(std::nullopt);
}

void StorageChart::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    // Reusing the move handler makes a click select exactly what hovering there would.
    mouseMoveEvent(event);
}

void StorageChart::leaveEvent(QEvent *event)
{
    // Leaving clears the selection so the callout does not linger once the pointer is gone.
    setSelectedDate(std::nullopt);
    ThemedWidget::leaveEvent(event);
}

void StorageChart::keyPressEvent(QKeyEvent *event)
{
    // Escape is consumed only while something is selected; otherwise it goes on to dayStep and,
    // with no step, to the base handler.
    if (event->key() == Qt::Key_Escape && m_selectedDate) {
        setSelectedDate(std::nullopt);
        return;
    }
    // A direction of 0 marks a key that moves no day; any other value goes to neighbourPoint.
    const int direction = DayChartAxes::dayStep(event->key(), layoutDirection());
    if (direction == 0) {
        ThemedWidget::keyPressEvent(event);
        return;
    }
    // With nothing selected the first arrow press picks the last point; at either end the index is
    // clamped, so the same point comes back and setSelectedDate returns early.
    const auto point = m_model.neighbourPoint(m_selectedDate, direction);
    if (!point) {
        // Only reached with no points, leaving the key to the parent.
        event->ignore();
        return;
    }
    setSelectedDate(point->date);
}

} // namespace tallyro::ui
