#pragma once

#include "history/DayRange.h"
#include "history/EstimateTotals.h"
#include "history/HistorySnapshot.h"
#include "ui/overview/ChartDomains.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <vector>

namespace tallyro::ui {

// What the estimate lane shows, computed without a window: one bar per day that has an
// estimate (days without one leave gaps), the totals over the range, the value domain and
// the sentences.
class EstimateLaneModel {
    Q_DECLARE_TR_FUNCTIONS(EstimateLaneModel)

public:
    struct Entry {
        history::LocalDay day;
        QDateTime date; // start of the day
        history::EstimateTotals totals;

        bool operator==(const Entry &) const = default;
    };

    EstimateLaneModel(const history::HistorySnapshot &history,
                      const std::vector<history::LocalDay> &days,
                      const history::LocationScope &scope, QTimeZone zone);

    // Whether a period shows the lane at all: some day of it carries an estimate.
    static bool isShown(const history::HistorySnapshot &history, const history::DayRange &range,
                        const history::LocationScope &scope, const QTimeZone &zone);

    const std::vector<Entry> &entries() const { return m_entries; }
    const history::DayRange &range() const { return m_range; }
    const history::HistorySnapshot::EstimateRangeTotals &totals() const { return m_totals; }
    const QTimeZone &zone() const { return m_zone; }

    // From 0 to 1.1 times the largest day; to 1.1 when no day reaches 2 bytes.
    ValueRange yDomain() const;
    // About three round values inside the y domain.
    std::vector<double> yTicks() const;
    QString sentence(const QLocale &locale = QLocale()) const;
    QString accessibilityValue(const QLocale &locale = QLocale()) const;
    static QString barValue(const history::EstimateTotals &totals,
                            const QLocale &locale = QLocale());
    // An axis value as whole bytes, cut toward zero; empty when it is not a number.
    static QString yLabel(double value, const QLocale &locale = QLocale());

private:
    std::vector<Entry> m_entries;
    history::DayRange m_range;
    history::HistorySnapshot::EstimateRangeTotals m_totals;
    QTimeZone m_zone;
};

} // namespace tallyro::ui
