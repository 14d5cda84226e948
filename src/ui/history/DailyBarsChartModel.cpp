/*
 * Builds the daily bars chart's data from a history snapshot. The constructor fixes one entry per
 * requested day with that day's state in the given scope, and every other method only reads those
 * entries. yDomain feeds yTicks. Selection goes through selectedEntry, which maps an instant to a
 * local day in the model's zone, and neighbourEntry steps from that entry for Left and Right.
 * summary and valueText turn the entries into the spoken text and the callout text.
 */
#include "ui/history/DailyBarsChartModel.h"

#include "history/ByteFormat.h"
#include "history/FullStops.h"
#include "ui/foundation/SignedBytes.h"
#include "ui/overview/NiceTicks.h"


#include <algorithm>
#include <cmath>

namespace tallyro::ui {

// The range is the first and last element of days as given. With no days it is today alone, while
// the entries stay empty.
DailyBarsChartModel::DailyBarsChartModel(const history::HistorySnapshot &history,
                                         const std::vector<history::LocalDay> &days,
                                         const history::LocationScope &scope, QTimeZone zone)
    : m_range(days.empty() ? history::DayRange{history.today, history.today}
                           : history::DayRange{days.front(), days.back()}),
      m_zone(std::move(zone))
{
    m_entries.reserve(days.size());
    // Each entry's date is the start of its day in m_zone, and its state is read once here for the
    // given scope, so later history changes need a new model.
    for (const history::LocalDay day : days)
        m_entries.push_back({day, day.startDate(m_zone), history.dayState(day, scope)});
}

ValueRange DailyBarsChartModel::yDomain() const
{
    // Both maxima start at one byte so the domain never collapses. With no recorded days it is
    // {-1.1, 1.1}; with largest added 1000 and largest freed 400 it is {-440, 1100}.
    std::int64_t added = 1;
    std::int64_t freed = 1;
    for (const Entry &entry : m_entries) {
        // Estimated, future and unchecked days never stretch the domain.
        if (!entry.state.isRecorded())
            continue;
        added = std::max(added, entry.state.totals().added);
        freed = std::max(freed, entry.state.totals().freed);
    }
    return {-1.1 * double(freed), 1.1 * double(added)};
}

std::vector<double> DailyBarsChartModel::yTicks() const
{
    return niceTicks(yDomain(), 5, 1);
}

std::optional<DailyBarsChartModel::Entry>
DailyBarsChartModel::selectedEntry(const std::optional<QDateTime> &date) const
{
    if (!date)
        return std::nullopt;
    // The instant is compared by its local day in m_zone, so any moment during a day selects that
    // day's entry.
    const history::LocalDay day = history::LocalDay::fromDate(*date, m_zone);
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry &entry) { return entry.day == day; });
    if (found == m_entries.end())
        return std::nullopt;
    return *found;
}

std::optional<DailyBarsChartModel::Entry>
DailyBarsChartModel::neighbourEntry(const std::optional<QDateTime> &date, int direction) const
{
    if (m_entries.empty())
        return std::nullopt;
    const auto selected = selectedEntry(date);
    // With nothing selected, both directions start from the last entry.
    if (!selected)
        return m_entries.back();
    // The defaulted equality finds the stored entry that selectedEntry copied. With 7 entries and
    // the selection at index 6, +1 gives index 7 and so no entry.
    const auto at = std::find(m_entries.begin(), m_entries.end(), *selected);
    const auto index = std::distance(m_entries.begin(), at) + direction;
    if (index < 0 || index >= std::ssize(m_entries))
        return std::nullopt;
    return m_entries[std::size_t(index)];
}

QString DailyBarsChartModel::summary(const QLocale &locale) const
{
    // Points into m_entries. The strict comparison keeps the earliest day when two days add the
    // same amount.
    const Entry *largest = nullptr;
    std::int64_t recorded = 0;
    for (const Entry &entry : m_entries) {
        if (!entry.state.isRecorded())
            continue;
        ++recorded;
        if (!largest || entry.state.totals().added > largest->state.totals().added)
            largest = &entry;
    }
    if (!largest)
        return tr("No checks recorded in this range.");
    return history::withoutDoubledFullStops(
        tr("Largest addition was %1 on %2. %3 of %4 days have checks.")
            .arg(history::formatBytes(largest->state.totals().added, locale),
                 largest->day.shortLabel(locale), locale.toString(qlonglong(recorded)),
                 locale.toString(qlonglong(m_entries.size()))));
}

// A recorded day shows both amounts, even when one of them is zero, for example "+2 MB · −0 B".
QString DailyBarsChartModel::valueText(const history::DayState &state, const QLocale &locale)
{
    switch (state.kind()) {
    case history::DayState::Kind::recorded:
        return u"+"_qs + history::formatBytes(state.totals().added, locale) + u" · \u2212"_qs
               + history::formatBytes(state.totals().freed, locale);
    case history::DayState::Kind::estimated:
        return tr("Before Tallyro · see the estimate below");
    case history::DayState::Kind::future:
        return tr("Future date");
    case history::DayState::Kind::noCheck:
        break;
    }
    return tr("No check recorded");
}

QString DailyBarsChartModel::yLabel(double value)
{
    if (!std::isfinite(value))
        return {};
    // Truncates toward zero, so 1099.7 gives 1099 and -439.9 gives -439.
    return SignedBytes::signedText(std::int64_t(std::trunc(value)));
}

} // namespace tallyro::ui
