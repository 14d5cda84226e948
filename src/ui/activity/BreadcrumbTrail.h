#pragma once

#include "history/FolderRef.h"
#include "history/HistorySnapshot.h"
#include "history/LocationScope.h"

#include <QCoreApplication>
#include <QString>

#include <optional>
#include <vector>

namespace tallyro::ui {

// Where a full explorer stands: the top level, the location and each open folder, and the
// level the back button returns to.
struct BreadcrumbTrail {
    Q_DECLARE_TR_FUNCTIONS(BreadcrumbTrail)

public:
    struct Crumb {
        QString title;
        // Absent for the top level.
        std::optional<history::FolderRef> target;

        bool operator==(const Crumb &) const = default;
    };

    // The last crumb stands for the open level itself.
    static std::vector<Crumb> crumbs(const history::HistorySnapshot &history,
                                     const std::optional<history::FolderRef> &folder,
                                     const history::LocationScope &scope);
    // The enclosing folder, or the top level from a first-level folder (or a location's root).
    static std::optional<history::FolderRef> enclosing(const history::FolderRef &folder);
};

} // namespace tallyro::ui
