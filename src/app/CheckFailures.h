#pragma once

#include "checking/CheckRunSummary.h"
#include "history/LocationID.h"

#include <QString>

#include <map>
#include <optional>

namespace tallyro::app {

// Why each location's latest check failed (such as a drive that isn't answering). A failure
// stays until a check of that location is committed, or a run finds its drive gone or its
// folder locked, which its status then says: runs that skip or fail it again keep it shown.
class CheckFailures {
public:
    // The failure of that location; none when its latest check did not fail.
    std::optional<QString> of(const history::LocationID &id) const;

    // Takes what a finished run learnt; false when nothing changed.
    bool follow(const checking::CheckRunSummary &summary);

private:
    std::map<history::LocationID, QString> m_failures;
};

} // namespace tallyro::app
