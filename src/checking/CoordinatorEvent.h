#pragma once

#include "checking/CheckRunSummary.h"
#include "history/LocationID.h"
#include "history/ScanProgress.h"

#include <QString>

#include <variant>

namespace tallyro::checking {

// What a check run reports while it goes. For each location checked: `Started`, then any
// number of `Progress`; then one `Estimating` per location estimated; last, one `Finished`.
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

    std::variant<Started, Progress, Estimating, Finished> value;

    bool operator==(const CoordinatorEvent &) const = default;
};

} // namespace tallyro::checking
