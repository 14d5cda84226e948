#pragma once

#include "history/LocationID.h"

#include <QHashFunctions>
#include <QString>

#include <vector>

namespace tallyro::history {

// A folder of a location: its names below the root, outermost first, each keeping its bytes
// (textKeepingBytes); empty for the root.
struct FolderRef {
    LocationID locationID;
    std::vector<QString> components;

    bool operator==(const FolderRef &) const = default;
};

inline size_t qHash(const FolderRef &folder, size_t seed = 0)
{
    seed = qHash(folder.locationID, seed);
    for (const QString &component : folder.components)
        seed = qHashMulti(seed, component);
    return seed;
}

} // namespace tallyro::history
