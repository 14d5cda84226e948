#pragma once

#include "history/LocalDay.h"

#include <QByteArray>

#include <cstdint>

namespace tallyro::history {

// One row of estimated history as it is stored: a file of its own, or a roll-up of the
// smaller files created on one day in one top folder (then without a name). Folder,
// name and contributor are the file-name bytes joined with "/".
struct EstimateRow {
    LocalDay day;
    QByteArray folder;
    QByteArray name;
    std::int64_t bytes = 0;
    std::int64_t fileCount = 0;
    QByteArray contributor;

    bool operator==(const EstimateRow &) const = default;
};

} // namespace tallyro::history
