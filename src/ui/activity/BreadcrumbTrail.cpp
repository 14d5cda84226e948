/*
 * Builds the crumb trail for an explorer level and finds the level its back button leads to. The
 * trail starts with the top level, or with the scoped location when no folder is open, then the
 * folder's location, then one crumb per path component, each aiming at the path up to it.
 */
#include "ui/activity/BreadcrumbTrail.h"

#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"

namespace tallyro::ui {

std::vector<BreadcrumbTrail::Crumb>
BreadcrumbTrail::crumbs(const history::HistorySnapshot &history,
                        const std::optional<history::FolderRef> &folder,
                        const history::LocationScope &scope)
{
    std::vector<Crumb> crumbs;
    if (scope.isAll()) {
        crumbs.push_back({tr("All locations"), std::nullopt});
    } else if (!folder) {
        if (const auto location = history.location(*scope.locationID))
            crumbs.push_back({isolatedName(oneLineName(location->name)), std::nullopt});
    }
    if (!folder)
        return crumbs;

    const auto location = history.location(folder->locationID);
    std::optional<history::FolderRef> locationTarget;
    // Only under all locations does the location crumb lead to its root; in a single location's
    // scope it is the top and has no target.
    if (scope.isAll())
        locationTarget = history::FolderRef{folder->locationID, {}};
    crumbs.push_back({location ? isolatedName(oneLineName(location->name)) : tr("Location"),
                      locationTarget});
    history::FolderRef target{folder->locationID, {}};
    // Each target is the path so far: components a, b give targets [a] and [a, b].
    for (const QString &component : folder->components) {
        target.components.push_back(component);
        crumbs.push_back({isolatedName(oneLineFolderName(component)), target});
    }
    return crumbs;
}

std::optional<history::FolderRef> BreadcrumbTrail::enclosing(const history::FolderRef &folder)
{
    if (folder.components.size() < 2)
        return std::nullopt;
    history::FolderRef parent = folder;
    parent.components.pop_back();
    return parent;
}

} // namespace tallyro::ui
