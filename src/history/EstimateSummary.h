#pragma once

#include "history/DayRange.h"
#include "history/EstimateTotals.h"
#include "history/HistorySnapshot.h"
#include "history/LocalDay.h"
#include "history/LocationScope.h"

#include <QHashFunctions>
#include <QLocale>
#include <QTimeZone>

#include <optional>

namespace tallyro::history {

// The estimated period of one scope: its sum, its first through last day and the
// calendar week that holds the most estimated bytes.
struct EstimateSummary {
    struct Week {
        LocalDay start;
        EstimateTotals totals;

        bool operator==(const Week &) const = default;
    };

    EstimateTotals totals;
    DayRange days;
    std::optional<Week> largestWeek;

    bool operator==(const EstimateSummary &) const = default;

    // Nothing when the scope has no estimated day inside the snapshot's window. Weeks start
    // on `firstDayOfWeek`, which follows the user's region.
    static std::optional<EstimateSummary>
    make(const HistorySnapshot &snapshot, const LocationScope &scope, const QTimeZone &zone,
         Qt::DayOfWeek firstDayOfWeek = QLocale().firstDayOfWeek());
};

// Leaves the largest week out, as equality of the period does not hinge on it.
inline size_t qHash(const EstimateSummary &summary, size_t seed = 0)
{
    return qHashMulti(seed, summary.totals, summary.days.lowerBound, summary.days.upperBound);
}

} // namespace tallyro::history
