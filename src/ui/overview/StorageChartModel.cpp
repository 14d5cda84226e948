/*
 * Turns a series of daily tracked totals into chart points and derives from them and the day range
 * everything the chart draws, without any widget. The constructor numbers runs of consecutive days
 * into segments once; every other method only reads m_points, m_series, m_range and m_zone.
 * Domains, ticks and labels serve painting, selectedPoint and neighbourPoint serve selection, and
 * accessibilitySummary gives the caption and accessible description.
 */
#include "ui/overview/StorageChartModel.h"

#include "history/ByteFormat.h"
#include "history/FullStops.h"
#include "history/SaturatingArithmetic.h"
#include "ui/overview/DistinctTicks.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace tallyro::ui {

using history::LocalDay;

namespace {

// The y axis asks for about this many values.
constexpr int desiredYTickCount = 4;

} // namespace

StorageChartModel::StorageChartModel(Series series, history::DayRange range, QTimeZone zone)
    : m_series(std::move(series)), m_range(range), m_zone(std::move(zone))
{
    // Any gap bumps the segment by one: days 1, 2, 4, 5 become segments 0, 0, 1, 1, and any step
    // that is not exactly the next day starts a new segment.
    int segment = 0;
    for (std::size_t index = 0; index < m_series.size(); ++index) {
        const LocalDay day = m_series[index].day;
        if (index > 0 && m_series[index - 1].day.addingDays(1, m_zone) != day)
            ++segment;
        // date is the start of the day in the model's zone, the instant the chart places the point
        // at and selection measures from.
        m_points.push_back({day, day.startDate(m_zone), double(m_series[index].bytes), segment});
    }
}

QSet<LocalDay> StorageChartModel::isolatedDays() const
{
    // Points are counted per segment first, so a day is isolated exactly when its segment holds
    // one point.
    QHash<int, int> pointsPerSegment;
    for (const StorageChartPoint &point : m_points)
        ++pointsPerSegment[point.segment];
    QSet<LocalDay> days;
    for (const StorageChartPoint &point : m_points) {
        if (pointsPerSegment.value(point.segment) == 1)
            days.insert(point.day);
    }
    return days;
}

ValueRange StorageChartModel::yDomain() const
{
    // No points give the range 0 to 1, so the axis still has a domain.
    if (m_points.empty())
        return {0, 1};
    const auto [lowest, highest] = std::minmax_element(
        m_points.begin(), m_points.end(),
        [](const StorageChartPoint &a, const StorageChartPoint &b) { return a.bytes < b.bytes; });
    const double min = lowest->bytes;
    const double max = highest->bytes;
    // The magnitude keeps a padding around a negative total too; for totals of 0 and more it
    // is the total itself.
    const double pad = std::max({(max - min) * 0.15, std::abs(max) * 0.004, 1.0});
    // The floor of 0 keeps the area grounded; a stored negative total must stay in view,
    // so it lowers the floor instead of inverting the range.
    const double lower = min >= 0 ? std::max(min - pad, 0.0) : min - pad;
    return {lower, max + pad};
}

std::vector<double> StorageChartModel::yTicks() const
{
    return distinctlyLabelledTicks(yDomain(), desiredYTickCount,
                                   [](double value) { return yLabel(value); });
}

QString StorageChartModel::yLabel(double value, const QLocale &locale)
{
    // Rounds to whole bytes before formatting, so 0.4 becomes 0 and shows no minus sign.
    const std::int64_t bytes = std::llround(value);
    // The size alone drops the sign, and a negative total must not read as a positive one.
    const QString size = history::formatBytes(bytes, locale);
    return bytes < 0 ? QChar(0x2212) + size : size;
}

std::optional<StorageChartPoint>
StorageChartModel::selectedPoint(const std::optional<QDateTime> &date) const
{
    if (!date || m_points.empty())
        return std::nullopt;
    const StorageChartPoint *best = nullptr;
    qint64 bestDistance = 0;
    for (const StorageChartPoint &point : m_points) {
        // The sign of msecsTo is dropped, so an instant before or after a day start counts alike.
        const qint64 distance = std::llabs(point.date.msecsTo(*date));
        // Strict less-than keeps the first point found on equal distances, so an instant midway
        // between two day starts selects the earlier one when the series ascends.
        if (!best || distance < bestDistance) {
            best = &point;
            bestDistance = distance;
        }
    }
    // best is never null here: the empty case returned above and the first point always sets it.
    return *best;
}

std::optional<StorageChartPoint>
StorageChartModel::neighbourPoint(const std::optional<QDateTime> &date, int direction) const
{
    const std::optional<StorageChartPoint> selected = selectedPoint(date);
    if (!selected)
        return m_points.empty() ? std::nullopt : std::optional(m_points.back());
    // selectedPoint returns a copy, so its position is found again by comparing every field.
    const auto at = std::find(m_points.begin(), m_points.end(), *selected);
    // Clamping makes the ends sticky: from index 0 a step of -1 stays at 0, and with 5 points a
    // step of +1 from index 4 stays at 4.
    const auto index = std::clamp<std::ptrdiff_t>(at - m_points.begin() + direction, 0,
                                                  std::ssize(m_points) - 1);
    return m_points[std::size_t(index)];
}

QString StorageChartModel::accessibilitySummary(const QLocale &locale) const
{
    // Reads the raw series; a range with no recorded day gives the no-checks sentence.
    if (m_series.empty())
        return tr("No checks recorded in this range.");
    const auto &first = m_series.front();
    const auto &last = m_series.back();
    const QString lastSize = history::formatBytes(last.bytes, locale);
    const QString lastDay = last.day.shortLabel(locale);
    if (first.day == last.day)
        return history::withoutDoubledFullStops(
            tr("Tracked files total %1 on %2.").arg(lastSize, lastDay));
    const QString firstDay = first.day.shortLabel(locale);
    // Saturating subtraction keeps a difference between extreme totals from overflowing int64.
    const std::int64_t difference = history::saturatingSubtract(last.bytes, first.bytes);
    // The wording carries the direction, since the formatted size of the signed difference drops
    // its sign.
    const QString change = history::formatBytes(difference, locale);
    QString sentence;
    if (difference > 0)
        sentence = tr("Tracked files grew by %1, to %2 between %3 and %4.")
                       .arg(change, lastSize, firstDay, lastDay);
    else if (difference < 0)
        sentence = tr("Tracked files shrank by %1, to %2 between %3 and %4.")
                       .arg(change, lastSize, firstDay, lastDay);
    else
        sentence = tr("Tracked files stayed at %1 between %2 and %3.")
                       .arg(lastSize, firstDay, lastDay);
    return history::withoutDoubledFullStops(sentence);
}

InstantRange StorageChartModel::xDomain(const history::DayRange &range, const QTimeZone &zone)
{
    // Ending at the start of the day after the last gives the last day a full day's width: a 7-day
    // range spans seven days of instants.
    const LocalDay dayAfter = range.upperBound.addingDays(1, zone);
    return {range.lowerBound.startDate(zone), dayAfter.startDate(zone)};
}

std::vector<QDateTime> StorageChartModel::axisDays(const history::DayRange &range,
                                                   const QTimeZone &zone)
{
    const std::int64_t count = dayCount(range, zone);
    // Up to 7 days ticks every day, 8 to 31 every week, longer ranges every 30 days.
    const std::int64_t step = count < 8 ? 1 : count < 32 ? 7 : 30;
    std::vector<QDateTime> ticks;
    // Counted back from the last day, so the last day always carries a tick.
    const std::int64_t largestOffset = count < 1 ? 0 : (count - 1) / step * step;
    for (std::int64_t offset = largestOffset; offset >= 0; offset -= step) {
        if (offset < count)
            ticks.push_back(range.upperBound.addingDays(-offset, zone).startDate(zone));
    }
    return ticks;
}

bool StorageChartModel::lastAxisLabelTrails(const history::DayRange &range,
                                            const QTimeZone &zone)
{
    return dayCount(range, zone) > 7;
}

std::int64_t StorageChartModel::dayCount(const history::DayRange &range, const QTimeZone &zone)
{
    // daysBetween gives the gap, so adding 1 counts both ends: a range from a day to itself has
    // one day.
    return LocalDay::daysBetween(range.lowerBound, range.upperBound, zone) + 1;
}

} // namespace tallyro::ui
