#pragma once

#include "history/FileChange.h"
#include "history/LocationID.h"

#include <QString>

#include <cstdint>
#include <set>
#include <vector>

namespace tallyro::example::ExampleHistory {

// One kind of change that an ordinary example day draws from: where it happens, how its file
// may be named, how large it may be and what may happen to it.
struct Template {
    struct SizeRange {
        std::int64_t lower;
        std::int64_t upper;
    };

    history::LocationID location;
    // Path components below the location; a component may be "{pkg}" or hold "{day}".
    std::vector<QString> folder;
    // File-name patterns with placeholders such as "{n}" and "{hex}".
    std::vector<QString> names;
    SizeRange sizes;
    // Drawn by index, so a repeated action is more likely.
    std::vector<history::ChangeAction> actions;
    // How many copies of the template stand in a day's pool.
    int weight;
};

// The 18 templates, home folder first, then the external drive.
const std::vector<Template> &templates();
// The 40 node package folders, one or two components each.
const std::vector<std::vector<QString>> &packagePaths();
// Day offsets whose changes lean towards freeing space.
const std::set<int> &cleanUpOffsets();

} // namespace tallyro::example::ExampleHistory
