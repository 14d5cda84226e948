#pragma once

#include "history/DayRange.h"
#include "history/FileChange.h"
#include "history/FolderSummary.h"
#include "history/HistorySnapshot.h"
#include "history/LocalDay.h"
#include "history/LocationID.h"

#include <QFuture>

#include <optional>
#include <vector>

namespace tallyro::history {

// How the model reads history: the store answers from the database, the example history
// from memory. Each future either delivers the value or carries the source's error.
// An absent location means every location; limits are 0 or more.
class HistorySource {
public:
    virtual ~HistorySource() = default;

    virtual bool isExample() const = 0;

    virtual QFuture<HistorySnapshot> snapshot(LocalDay today) = 0;

    virtual QFuture<std::vector<FileChange>> changes(LocalDay day,
                                                     std::optional<LocationID> location) = 0;

    // Measured changes of the days grouped by contributor folder, ranked, cut to `limit`.
    virtual QFuture<std::vector<FolderSummary>>
    periodContributors(DayRange days, std::optional<LocationID> location, int limit) = 0;

    virtual QFuture<std::vector<FileChange>>
    estimatedChanges(DayRange days, std::optional<LocationID> location) = 0;

    // Estimated changes on or after `firstDay` grouped by contributor folder; note that the
    // location comes before the day.
    virtual QFuture<std::vector<FolderSummary>>
    estimateFolders(std::optional<LocationID> location, LocalDay firstDay, int limit) = 0;
};

} // namespace tallyro::history
