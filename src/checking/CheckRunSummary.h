#pragma once

#include "checking/AccessState.h"
#include "history/CheckCommit.h"
#include "history/EstimateTotals.h"
#include "history/LocationID.h"
#include "history/LocationStatus.h"

#include <QString>

#include <map>
#include <vector>

namespace tallyro::checking {

// What one check run did. A run never fails as a whole: each location's trouble ends up
// here as a status or a message.
struct CheckRunSummary {
    // In the order the checks were committed.
    std::vector<history::CheckCommit> committed;
    // Only needsAccess or disconnected.
    std::map<history::LocationID, history::LocationStatus> unavailable;
    // Why each location of `unavailable` that needs access does.
    std::map<history::LocationID, AccessState::Hindrance> hindrances;
    // The empty id stands for the run as a whole.
    std::map<history::LocationID, QString> failures;
    std::map<history::LocationID, history::EstimateTotals> estimated;
    bool cancelled = false;

    bool operator==(const CheckRunSummary &) const = default;
};

} // namespace tallyro::checking
