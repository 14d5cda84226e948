/*
 * Serves a fixed in-memory example history through the history source interface. The const
 * synchronous queries do the work, and each override wraps one of them in an already finished
 * future, so callers never wait on another thread. Two day-keyed maps, one of recorded changes and
 * one of estimates, share the same filtering and range-walking helpers. Range results are day
 * lists joined in ascending day order, and folder rankings are built from those joined changes.
 */
#include "example/ExampleHistorySource.h"

#include "history/FolderGrouping.h"
#include "platform/SystemTimeZone.h"

#include <QFuture>
#include <QTimeZone>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace tallyro::example {

namespace {

using history::FileChange;
using history::LocalDay;
using history::LocationID;

// Contributors are ranked by the second folder level below a location.
constexpr std::size_t contributorDepth = 2;

// Appends rather than replaces, so range callers can gather several days into one vector. Without
// a location, every change of the list is kept; otherwise only those whose location equals it are
// kept, in their original order.
void appendFiltered(std::vector<FileChange> &result, const std::vector<FileChange> &changes,
                    const std::optional<LocationID> &location)
{
    if (!location) {
        result.insert(result.end(), changes.begin(), changes.end());
        return;
    }
    std::copy_if(changes.begin(), changes.end(), std::back_inserter(result),
                 [&location](const FileChange &change) { return change.locationID == *location; });
}

// The lists of the range's days in ascending order, each filtered to the location.
std::vector<FileChange> rangeChanges(const ExampleHistorySource::ChangesByDay &byDay,
                                     const history::DayRange &days,
                                     const std::optional<LocationID> &location)
{
    std::vector<FileChange> result;
    // The zone is read once per call, so every day of the range is enumerated against the same
    // zone.
    const QTimeZone zone = platform::SystemTimeZone::current();
    for (const LocalDay &day : days.lowerBound.daysThrough(days.upperBound, zone)) {
        // Days of the range without a map entry add nothing, so a range wholly without data gives
        // an empty vector.
        if (const auto entry = byDay.find(day); entry != byDay.end())
            appendFiltered(result, entry->second, location);
    }
    return result;
}

std::vector<history::FolderSummary> contributors(const std::vector<FileChange> &changes,
                                                 int limit)
{
    // A negative limit is clamped to 0 before the unsigned cast, because casting -1 directly would
    // give the largest size_t.
    return history::folderSummaries(changes, contributorDepth,
                                     static_cast<std::size_t>(std::max(limit, 0)));
}

} // namespace

ExampleHistorySource::ExampleHistorySource(history::HistorySnapshot snapshot,
                                           ChangesByDay changesByDay, ChangesByDay estimatesByDay)
    : m_snapshot(std::move(snapshot)),
      m_changesByDay(std::move(changesByDay)),
      m_estimatesByDay(std::move(estimatesByDay))
{
}

std::vector<FileChange> ExampleHistorySource::changesOn(
    LocalDay day, const std::optional<LocationID> &location) const
{
    std::vector<FileChange> result;
    if (const auto entry = m_changesByDay.find(day); entry != m_changesByDay.end())
        appendFiltered(result, entry->second, location);
    return result;
}

std::vector<FileChange> ExampleHistorySource::periodChanges(
    const history::DayRange &days, const std::optional<LocationID> &location) const
{
    return rangeChanges(m_changesByDay, days, location);
}

std::vector<FileChange> ExampleHistorySource::estimatedChangesIn(
    const history::DayRange &days, const std::optional<LocationID> &location) const
{
    return rangeChanges(m_estimatesByDay, days, location);
}

std::vector<history::FolderSummary> ExampleHistorySource::estimateFoldersSince(
    const std::optional<LocationID> &location, LocalDay since, int limit) const
{
    std::vector<FileChange> estimates;
    // lower_bound starts at the first stored day not before since, and the loop runs to the end of
    // the map. Every later estimate therefore counts, with no upper day.
    for (auto entry = m_estimatesByDay.lower_bound(since); entry != m_estimatesByDay.end();
         ++entry)
        appendFiltered(estimates, entry->second, location);
    return contributors(estimates, limit);
}

QFuture<history::HistorySnapshot> ExampleHistorySource::snapshot(LocalDay)
{
    // The requested day is ignored: every call yields the snapshot stored at construction.
    return QtFuture::makeReadyFuture(m_snapshot);
}

QFuture<std::vector<FileChange>> ExampleHistorySource::changes(LocalDay day,
                                                               std::optional<LocationID> location)
{
    return QtFuture::makeReadyFuture(changesOn(day, location));
}

QFuture<std::vector<history::FolderSummary>> ExampleHistorySource::periodContributors(
    history::DayRange days, std::optional<LocationID> location, int limit)
{
    // Contributors are ranked from the same joined list that periodChanges returns for the range,
    // at the fixed second folder level.
    return QtFuture::makeReadyFuture(contributors(periodChanges(days, location), limit));
}

QFuture<std::vector<FileChange>> ExampleHistorySource::estimatedChanges(
    history::DayRange days, std::optional<LocationID> location)
{
    return QtFuture::makeReadyFuture(estimatedChangesIn(days, location));
}

QFuture<std::vector<history::FolderSummary>> ExampleHistorySource::estimateFolders(
    std::optional<LocationID> location, LocalDay firstDay, int limit)
{
    return QtFuture::makeReadyFuture(estimateFoldersSince(location, firstDay, limit));
}

} // namespace tallyro::example
