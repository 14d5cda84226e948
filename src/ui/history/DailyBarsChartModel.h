#pragma once

#include "history/DayRange.h"
#include "history/DayState.h"
#include "history/HistorySnapshot.h"
#include "ui/overview/ChartDomains.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <optional>
#include <vector>

namespace tallyro::ui {

// What the daily bars chart shows, computed without a window: one entry per day with its
// state, the value domain that keeps every bar and band inside, the axis values, the entry
// under a selected instant, the callout's text and the spoken summary.
class DailyBarsChartModel {
    Q_DECLARE_TR_FUNCTIONS(DailyBarsChartModel)

public:
    struct Entry {
        history::LocalDay day;
        QDateTime date; // start of the day
        history::DayState state;

        bool operator==(const Entry &) const = default;
    };

    DailyBarsChartModel(const history::HistorySnapshot &history,
                        const std::vector<history::LocalDay> &days,
                        const history::LocationScope &scope, QTimeZone zone);

    const std::vector<Entry> &entries() const { return m_entries; }
    // The first through the last day; today alone without days.
    const history::DayRange &range() const { return m_range; }
    const QTimeZone &zone() const { return m_zone; }

    // 1.1 times the largest freed below zero and the largest added above it, each at least
    // one byte, so a range without checks still has a plot.
    ValueRange yDomain() const;
    // About five round values inside the y domain.
    std::vector<double> yTicks() const;
    // The entry of the selected instant's day; none when no entry has that day.
    std::optional<Entry> selectedEntry(const std::optional<QDateTime> &date) const;
    // The entry one day before or after the selected one (direction -1 or +1); the last entry
    // when nothing is selected; none at either end or without entries.
    std::optional<Entry> neighbourEntry(const std::optional<QDateTime> &date,
                                        int direction) const;
    QString summary(const QLocale &locale = QLocale()) const;

    // The callout's value for a day in this state.
    static QString valueText(const history::DayState &state, const QLocale &locale = QLocale());
    // An axis value as signed whole bytes; empty when it is not a number.
    static QString yLabel(double value);

private:
    std::vector<Entry> m_entries;
    history::DayRange m_range;
    QTimeZone m_zone;
};

} // namespace tallyro::ui
