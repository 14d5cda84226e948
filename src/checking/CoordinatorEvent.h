#pragma once

#include "checking/AccessState.h"
#include "checking/CheckRunSummary.h"
#include "history/LocationID.h"
#include "history/ScanProgress.h"

#include <QString>

#include <variant>

namespace tallyro::checking {

// What a check run reports while it goes. For each location checked: `Started`, then any
// number of `Progress`; then one `Estimating` per location estimated; last, one `Finished`.
// A status refresh reports each location it finds needing access: `NeedsAccess`.
struct CoordinatorEvent {
    struct Started {
        history::LocationID locationID;
        QString name;
        bool operator==(const Started &) const = default;
    };
    struct Progress {
        history::LocationID locationID;
        QString name;
        history::ScanProgress progress;
        bool operator==(const Progress &) const = default;
    };
    struct Estimating {
        history::LocationID locationID;
        QString name;
        bool operator==(const Estimating &) const = default;
    };
    struct Finished {
        CheckRunSummary summary;
        bool operator==(const Finished &) const = default;
    };

    struct NeedsAccess {
        history::LocationID locationID;
        AccessState::Hindrance hindrance = AccessState::Hindrance::unreachable;
        bool operator==(const NeedsAccess &) const = default;
    };

    std::variant<Started, Progress, Estimating, Finished, NeedsAccess> value;

    bool operator==(const CoordinatorEvent &) const = default;
};

} // namespace tallyro::checking
