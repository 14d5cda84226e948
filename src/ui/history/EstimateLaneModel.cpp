/*
 * Builds the estimate lane's data. Only days that have an estimate in the scope become entries,
 * while the totals come separately from estimateTotals over the whole range. The sentence and the
 * accessible text therefore count over the range rather than over the entries. isShown lets a
 * caller decide whether the lane appears before building a model.
 */
#include "ui/history/EstimateLaneModel.h"

#include "history/ByteFormat.h"
#include "ui/foundation/SignedBytes.h"
#include "ui/overview/NiceTicks.h"


#include <algorithm>
#include <cmath>

namespace tallyro::ui {

EstimateLaneModel::EstimateLaneModel(const history::HistorySnapshot &history,
                                     const std::vector<history::LocalDay> &days,
                                     const history::LocationScope &scope, QTimeZone zone)
    : m_range(days.empty() ? history::DayRange{history.today, history.today}
                           : history::DayRange{days.front(), days.back()}),
      m_zone(std::move(zone))
{
    for (const history::LocalDay day : days) {
        if (const auto estimate = history.estimate(day, scope))
            m_entries.push_back({day, day.startDate(m_zone), *estimate});
    }
    // Totals cover the first through the last day of the range, not only the listed days.
    m_totals = history.estimateTotals(m_range, scope, m_zone);
}

bool EstimateLaneModel::isShown(const history::HistorySnapshot &history,
                                const history::DayRange &range,
                                const history::LocationScope &scope, const QTimeZone &zone)
{
    // Shown when at least one day in the range has an estimate.
    return history.estimateTotals(range, scope, zone).dayCount >= 1;
}

ValueRange EstimateLaneModel::yDomain() const
{
    std::int64_t largest = 0;
    for (const Entry &entry : m_entries)
        largest = std::max(largest, entry.totals.bytes);
    // With no entries, or a largest estimate under 2 bytes, the domain is {0, 1.1}. A largest
    // estimate of 1000 gives {0, 1100}.
    if (m_entries.empty() || largest < 2)
        return {0, 1.1};
    return {0, 1.1 * double(largest)};
}

std::vector<double> EstimateLaneModel::yTicks() const
{
    // Three ticks, where the daily bars chart asks for five.
    return niceTicks(yDomain(), 3, 1);
}

QString EstimateLaneModel::sentence(const QLocale &locale) const
{
    // The singular words are used only for exactly one file or one day.
    const QString files = m_totals.files == 1 ? tr("file") : tr("files");
    const QString days = m_totals.dayCount == 1 ? tr("day") : tr("days");
    return tr("About %1 in %2 %3 on %4 %5 before Tallyro started checking. Estimated from file "
              "dates. Earlier deletions aren't included, and these figures aren't part of the "
              "totals above.")
        .arg(SignedBytes::signedText(m_totals.bytes), locale.toString(qlonglong(m_totals.files)),
             files, locale.toString(qlonglong(m_totals.dayCount)), days);
}

QString EstimateLaneModel::accessibilityValue(const QLocale &locale) const
{
    // Always uses the plural words, even for a single file or day.
    return tr("About %1 in %2 files on %3 days.")
        .arg(history::formatBytes(m_totals.bytes, locale),
             locale.toString(qlonglong(m_totals.files)),
             locale.toString(qlonglong(m_totals.dayCount)));
}

QString EstimateLaneModel::barValue(const history::EstimateTotals &totals, const QLocale &locale)
{
    return tr("Estimated %1 in %2 files")
        .arg(history::formatBytes(totals.bytes, locale), locale.toString(qlonglong(totals.files)));
}

QString EstimateLaneModel::yLabel(double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return {};
    // Unsigned text, unlike DailyBarsChartModel's signed axis values, because this domain never
    // goes below zero.
    return history::formatBytes(std::int64_t(std::trunc(value)), locale);
}

} // namespace tallyro::ui
