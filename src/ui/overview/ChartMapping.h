#pragma once

#include "history/LocalDay.h"
#include "ui/overview/ChartDomains.h"

#include <QRectF>
#include <QTimeZone>

namespace tallyro::ui {

// Places instants and values of a day chart in its plot rectangle, and reads a pointer
// position back as an instant. Time runs in the reading direction: from the right in a
// right-to-left interface.
class ChartMapping {
public:
    ChartMapping(QRectF plot, InstantRange x, ValueRange y,
                 Qt::LayoutDirection direction = Qt::LeftToRight);

    const QRectF &plot() const { return m_plot; }

    double xFor(const QDateTime &instant) const;
    double yFor(double value) const;
    // The centre of the day's band, where a day's value is drawn.
    double xForDay(history::LocalDay day, const QTimeZone &zone) const;
    // The instant under a horizontal position, clamped to the x domain.
    QDateTime instantAt(double x) const;

private:
    QRectF m_plot;
    InstantRange m_x;
    ValueRange m_y;
    Qt::LayoutDirection m_direction;
};

} // namespace tallyro::ui
