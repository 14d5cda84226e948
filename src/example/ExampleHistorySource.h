#pragma once

#include "history/DayRange.h"
#include "history/FileChange.h"
#include "history/FolderSummary.h"
#include "history/HistorySnapshot.h"
#include "history/HistorySource.h"
#include "history/LocalDay.h"
#include "history/LocationID.h"

#include <QFuture>

#include <map>
#include <optional>
#include <vector>

namespace tallyro::example {

// A whole generated history held in memory and served like the store serves the user's own.
// Never changed after construction, so copies may be read from any thread. Every answer is
// ready at once and nothing fails: days, ranges and locations without data give empty lists.
class ExampleHistorySource final : public history::HistorySource {
public:
    using ChangesByDay = std::map<history::LocalDay, std::vector<history::FileChange>>;

    ExampleHistorySource(history::HistorySnapshot snapshot, ChangesByDay changesByDay,
                         ChangesByDay estimatesByDay);

    const history::HistorySnapshot &storedSnapshot() const { return m_snapshot; }

    // Synchronous queries for callers that need no future.
    std::vector<history::FileChange> changesOn(history::LocalDay day,
                                               const std::optional<history::LocationID> &location)
        const;
    // Grouped by day in ascending order, each day in generation order.
    std::vector<history::FileChange>
    periodChanges(const history::DayRange &days,
                  const std::optional<history::LocationID> &location) const;
    std::vector<history::FileChange>
    estimatedChangesIn(const history::DayRange &days,
                       const std::optional<history::LocationID> &location) const;
    std::vector<history::FolderSummary>
    estimateFoldersSince(const std::optional<history::LocationID> &location,
                         history::LocalDay since, int limit) const;

    bool isExample() const override { return true; }
    // The example keeps the today it was generated for, whatever day is asked.
    QFuture<history::HistorySnapshot> snapshot(history::LocalDay today) override;
    QFuture<std::vector<history::FileChange>>
    changes(history::LocalDay day, std::optional<history::LocationID> location) override;
    QFuture<std::vector<history::FolderSummary>>
    periodContributors(history::DayRange days, std::optional<history::LocationID> location,
                       int limit) override;
    QFuture<std::vector<history::FileChange>>
    estimatedChanges(history::DayRange days,
                     std::optional<history::LocationID> location) override;
    QFuture<std::vector<history::FolderSummary>>
    estimateFolders(std::optional<history::LocationID> location, history::LocalDay firstDay,
                    int limit) override;

private:
    history::HistorySnapshot m_snapshot;
    ChangesByDay m_changesByDay;
    ChangesByDay m_estimatesByDay;
};

} // namespace tallyro::example
