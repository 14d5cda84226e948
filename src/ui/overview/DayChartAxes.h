#pragma once

#include "history/DayRange.h"
#include "ui/foundation/ViewEnvironment.h"
#include "ui/overview/ChartMapping.h"

#include <QFont>
#include <QRectF>
#include <QTimeZone>

#include <functional>
#include <utility>
#include <vector>

class QPainter;

namespace tallyro::ui {

// The axes the day charts share (the storage chart and the trends page's charts): value labels
// with grid lines on the leading side and date labels under the plot at the storage chart's
// tick days. In a right-to-left
// interface the leading side is the right one and days run from the right.
class DayChartAxes {
public:
    using Label = std::function<QString(double)>;

    DayChartAxes(std::vector<double> ticks, Label label, const ViewEnvironment &environment,
                 Qt::LayoutDirection direction);

    QFont font() const;
    // The plot inside a chart of the given size, leaving room for the labels; a mirror image
    // of itself from one direction to the other.
    QRectF plotRect(QSizeF chart) const;
    // Where the chart's instants and values go in a chart of the given size.
    ChartMapping mapping(QSizeF chart, InstantRange x, ValueRange y) const;
    void paintValueGrid(QPainter &painter, const ChartMapping &mapping) const;
    // Centred under their days; on ranges over 7 days the last one ends at its day.
    void paintDayLabels(QPainter &painter, const ChartMapping &mapping,
                        const history::DayRange &range, const QTimeZone &zone,
                        double chartWidth) const;

    // The left edge and the width of a day's bar: its column less a margin either side,
    // whichever way the days run.
    static std::pair<double, double> barSpan(const ChartMapping &mapping, history::LocalDay day,
                                             const QTimeZone &zone);
    // The days an arrow key moves a chart's selection by: the arrow pointing the way the days
    // run goes to later days (+1), the other to earlier ones (-1); any other key 0.
    static int dayStep(int key, Qt::LayoutDirection direction);

private:
    std::vector<double> m_ticks;
    Label m_label;
    ViewEnvironment m_environment;
    Qt::LayoutDirection m_direction;
};

} // namespace tallyro::ui
