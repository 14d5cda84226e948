#pragma once

#include "app/ExplorerState.h"
#include "history/DirectionFilter.h"
#include "history/FileSort.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace tallyro::ui {

// The activity page's fixed option lists, in the order they are shown, with their titles
// translated when asked for.
struct ActivityOptions {
    static std::vector<std::pair<app::ExplorerMode, QString>> groupings();
    static std::vector<std::pair<history::FileSort, QString>> sorts();
    static std::vector<std::pair<history::DirectionFilter, QString>> directions();

    // The position of a value in its list; 0 when it is missing.
    template<typename Value>
    static int indexOf(const std::vector<std::pair<Value, QString>> &options, Value value)
    {
        const auto found = std::find_if(options.begin(), options.end(),
                                        [&](const auto &option) { return option.first == value; });
        return found == options.end() ? 0 : int(found - options.begin());
    }

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(ActivityOptions)
};

} // namespace tallyro::ui
