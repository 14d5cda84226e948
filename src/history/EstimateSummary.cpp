/*
 * Totals the estimated bytes and files of the scope's locations over the retention window,
 * reporting the span of estimated days, their sum and the calendar week with the most bytes.
 */
#include "history/EstimateSummary.h"

#include <map>

namespace tallyro::history {

namespace {

// The first day of the calendar week that holds the day, reached through the day's noon.
LocalDay weekStart(LocalDay day, const QTimeZone &zone, Qt::DayOfWeek firstDayOfWeek)
{
    const QDate date = day.noonDate(zone).toTimeZone(zone).date();
    if (!date.isValid())
        return day;
    // Counts back to the week's first day: a Wednesday (3) with Monday (1) first gives (3 - 1 + 7)
    // % 7 = 2 days back; with Sunday (7) first it gives 3.
    const int daysIntoWeek = (date.dayOfWeek() - firstDayOfWeek + 7) % 7;
    return day.addingDays(-daysIntoWeek, zone);
}

} // namespace

std::optional<EstimateSummary> EstimateSummary::make(const HistorySnapshot &snapshot,
                                                     const LocationScope &scope,
                                                     const QTimeZone &zone,
                                                     Qt::DayOfWeek firstDayOfWeek)
{
    // With a retention of 30 days, the window starts 29 days before today so today is the 30th
    // day.
    const LocalDay windowStart = snapshot.today.addingDays(-(snapshot.retentionDays - 1), zone);
    std::map<LocalDay, EstimateTotals> perDay;
    for (const TrackedLocation &location : snapshot.locationsInScope(scope)) {
        const auto days = snapshot.estimates.find(location.id);
        if (days == snapshot.estimates.end())
            continue;
        // Days of each location are merged, so one day estimated for several locations sums their
        // totals.
        for (auto entry = days->second.lower_bound(windowStart); entry != days->second.end();
             ++entry)
            perDay[entry->first] += entry->second;
    }
    if (perDay.empty())
        return std::nullopt;

    EstimateSummary summary;
    summary.days = {perDay.begin()->first, perDay.rbegin()->first};
    std::map<LocalDay, EstimateTotals> perWeek;
    for (const auto &[day, totals] : perDay) {
        summary.totals += totals;
        perWeek[weekStart(day, zone, firstDayOfWeek)] += totals;
    }
    // Weeks are visited from the earliest, so a later week must have strictly more bytes.
    for (const auto &[start, totals] : perWeek) {
        if (!summary.largestWeek || totals.bytes > summary.largestWeek->totals.bytes)
            summary.largestWeek = Week{start, totals};
    }
    return summary;
}

} // namespace tallyro::history
