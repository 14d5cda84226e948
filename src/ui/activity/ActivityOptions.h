#pragma once

#include "app/ExplorerState.h"
#include "history/DirectionFilter.h"
#include "history/FileSort.h"

#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace tallyro::ui {

// The activity page's fixed option lists, in the order they are shown; the titles are shown
// as they stand.
struct ActivityOptions {
    static const std::vector<std::pair<app::ExplorerMode, QString>> &groupings();
    static const std::vector<std::pair<history::FileSort, QString>> &sorts();
    static const std::vector<std::pair<history::DirectionFilter, QString>> &directions();

    // The position of a value in its list; 0 when it is missing.
    template<typename Value>
    static int indexOf(const std::vector<std::pair<Value, QString>> &options, Value value)
    {
        const auto found = std::find_if(options.begin(), options.end(),
                                        [&](const auto &option) { return option.first == value; });
        return found == options.end() ? 0 : int(found - options.begin());
    }
};

} // namespace tallyro::ui
