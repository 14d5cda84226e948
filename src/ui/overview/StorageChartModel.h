#pragma once

#include "history/DayRange.h"
#include "history/HistorySnapshot.h"
#include "ui/overview/ChartDomains.h"
#include "ui/overview/StorageChartPoint.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSet>
#include <QTimeZone>

#include <optional>
#include <vector>

namespace tallyro::ui {

// Everything the storage chart shows, computed from its inputs without a window: the plotted
// points and their runs, the domains, the axis days, the selected point and the sentence
// that summarises the range.
class StorageChartModel {
    Q_DECLARE_TR_FUNCTIONS(StorageChartModel)

public:
    using Series = std::vector<history::HistorySnapshot::TrackedPoint>;

    StorageChartModel(Series series, history::DayRange range, QTimeZone zone);

    const Series &series() const { return m_series; }
    const history::DayRange &range() const { return m_range; }
    const QTimeZone &zone() const { return m_zone; }

    // One point per pair of the series; a new segment starts after every missing day.
    const std::vector<StorageChartPoint> &points() const { return m_points; }
    // The days whose segment holds no other point.
    QSet<history::LocalDay> isolatedDays() const;
    // Padded around the totals; never below 0 unless a total is, never inverted.
    ValueRange yDomain() const;
    // The y-axis values: about four round values inside the y domain whose labels all differ.
    std::vector<double> yTicks() const;
    // A y-axis label: the size of the value in whole bytes, with a minus sign below zero.
    static QString yLabel(double value, const QLocale &locale = QLocale());
    // The point whose start of day is nearest to the instant; the earlier one on a tie.
    std::optional<StorageChartPoint> selectedPoint(const std::optional<QDateTime> &date) const;
    // The point next to the selected one in the given direction (-1 or +1), or the last
    // point when nothing is selected; none without points.
    std::optional<StorageChartPoint> neighbourPoint(const std::optional<QDateTime> &date,
                                                    int direction) const;
    // One sentence about the first and the last total of the range.
    QString accessibilitySummary(const QLocale &locale = QLocale()) const;

    // From the start of the range's first day to the start of the day after its last.
    static InstantRange xDomain(const history::DayRange &range, const QTimeZone &zone);
    // The starts of the tick days, counted back from the range's last day, ascending.
    static std::vector<QDateTime> axisDays(const history::DayRange &range,
                                           const QTimeZone &zone);
    // Whether the last x label hangs from its trailing corner: only on ranges over 7 days.
    static bool lastAxisLabelTrails(const history::DayRange &range, const QTimeZone &zone);

private:
    static std::int64_t dayCount(const history::DayRange &range, const QTimeZone &zone);

    Series m_series;
    history::DayRange m_range;
    QTimeZone m_zone;
    std::vector<StorageChartPoint> m_points;
};

} // namespace tallyro::ui
