/*
 * Builds a HistorySnapshot with a fixed today and one location tracked from 200 days earlier.
 * Chainable setters add recorded totals, partial days and estimates, all under that location's id,
 * in the system time zone.
 */
#pragma once

#include "history/HistorySnapshot.h"

#include <QTimeZone>

namespace tallyro::ui {

// A small snapshot of one location checked since long before the days a test looks at.
class SnapshotBuilder {
public:
    // A fixed today keeps day arithmetic and expected labels the same on every run.
    static constexpr history::LocalDay today{2025, 3, 20};

    SnapshotBuilder()
    {
        m_snapshot.today = today;
        history::TrackedLocation location;
        location.id = id();
        location.name = QStringLiteral("Documents");
        // Tracking starts 200 days back, before every range the tests build; the longest reaches
        // 89 days back.
        location.trackingStart = today.addingDays(-200, zone());
        m_snapshot.locations.push_back(location);
    }

    static history::LocationID id() { return {QStringLiteral("documents")}; }
    static const QTimeZone &zone()
    {
        // Built on the first call and shared afterwards.
        static const QTimeZone systemZone = QTimeZone::systemTimeZone();
        return systemZone;
    }
    static history::LocalDay daysAgo(int count) { return today.addingDays(-count, zone()); }

    SnapshotBuilder &recorded(history::LocalDay day, std::int64_t added, std::int64_t freed,
                              std::int64_t count = 1)
    {
        // checkedDays is a set, so recording a day twice counts it once, and the day's totals are
        // replaced.
        m_snapshot.checkedDays[id()].insert(day);
        m_snapshot.dayTotals[id()][day] = {added, freed, count};
        return *this;
    }
    SnapshotBuilder &partial(history::LocalDay day)
    {
        m_snapshot.partialDays[id()].insert(day);
        return *this;
    }
    SnapshotBuilder &estimated(history::LocalDay day, std::int64_t bytes, std::int64_t files)
    {
        // A second estimate for the same day replaces the first.
        m_snapshot.estimates[id()][day] = {bytes, files};
        return *this;
    }

    const history::HistorySnapshot &snapshot() const { return m_snapshot; }

private:
    history::HistorySnapshot m_snapshot;
};

} // namespace tallyro::ui
