#pragma once

#include "checking/AccessState.h"
#include "checking/CheckRunSummary.h"
#include "history/LocationID.h"
#include "history/LocationRecord.h"

#include <map>
#include <vector>

namespace tallyro::app {

// Why each location that needs access does, as the latest run or status refresh that reached
// it found: the window says a mount covers it or it moved rather than only that access is
// needed. Kept until a run checks it or finds it otherwise, its folder is chosen again, or its
// record no longer needs access.
class AccessHindrances {
public:
    using Hindrance = checking::AccessState::Hindrance;

    // Unreachable for a location no run found hindered otherwise.
    Hindrance of(const history::LocationID &id) const;

    // Takes what a finished run learnt; false when nothing changed.
    bool follow(const checking::CheckRunSummary &summary);
    // Takes why a status refresh found the location needing access; false when it was known.
    bool take(const history::LocationID &id, Hindrance hindrance);
    // Forgets why the location needed access (its folder was chosen again); false when
    // nothing was known.
    bool forget(const history::LocationID &id);
    // Forgets the locations whose records no longer need access; false when nothing changed.
    bool keepNeedingAccess(const std::vector<history::LocationRecord> &records);

private:
    std::map<history::LocationID, Hindrance> m_hindrances;
};

} // namespace tallyro::app
