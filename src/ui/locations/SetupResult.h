#pragma once

#include "checking/CheckRunSummary.h"
#include "history/LocationRecord.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <optional>

namespace tallyro::ui {

// What the first check found for one location, as its row after the check tells it.
struct SetupResult {
    QString text;
    // The location was not checked, or some of its folders could not be read.
    bool needsAttention = false;
    // The size the check found; absent without a commit.
    std::optional<std::int64_t> trackedBytes;

    bool operator==(const SetupResult &) const = default;

    static SetupResult of(const history::LocationRecord &record,
                          const checking::CheckRunSummary &summary);

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(SetupResult)
};

} // namespace tallyro::ui
