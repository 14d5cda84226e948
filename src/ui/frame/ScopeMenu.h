#pragma once

#include "history/HistorySnapshot.h"
#include "history/LocationScope.h"

#include <QString>

#include <optional>
#include <vector>

namespace tallyro::ui {

// One line of the scope picker's menu: a scope to choose, or a divider.
struct ScopeMenuItem {
    QString title;
    // Absent for a divider.
    std::optional<history::LocationScope> scope;

    bool isDivider() const { return !scope.has_value(); }
    bool operator==(const ScopeMenuItem &) const = default;

    static ScopeMenuItem divider() { return {}; }
};

// "All locations", the locations still checked, then those no longer checked after a second
// divider, each group in the snapshot's order.
std::vector<ScopeMenuItem> scopeMenuItems(const history::HistorySnapshot &snapshot);

} // namespace tallyro::ui
