/*
 * Builds the scope picker's lines from a history snapshot. First comes "All locations" and a
 * divider, which are always present. Next is one item per location from
 * locationsAwaitingFirstCheck. Last is one item per location that has a tracking end.
 */
#include "ui/frame/ScopeMenu.h"

#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"

#include <QCoreApplication>

namespace tallyro::ui {

std::vector<ScopeMenuItem> scopeMenuItems(const history::HistorySnapshot &snapshot)
{
    std::vector<ScopeMenuItem> items{
        {QCoreApplication::translate("ScopePicker", "All locations"),
         history::LocationScope::all()},
        ScopeMenuItem::divider(),
    };
    for (const history::TrackedLocation &location : snapshot.locationsAwaitingFirstCheck())
        items.push_back(
            {isolatedName(oneLineName(location.name)),
             history::LocationScope::location(location.id)});
    // The second divider is added only before the first ended location. A snapshot with no ended
    // locations therefore ends with the still-checked group and has no trailing divider.
    bool dividerShown = false;
    for (const history::TrackedLocation &location : snapshot.locations) {
        if (!location.trackingEnd)
            continue;
        if (!dividerShown)
            items.push_back(ScopeMenuItem::divider());
        dividerShown = true;
        items.push_back(
            {QCoreApplication::translate("ScopePicker", "%1 (no longer checked)")
                 .arg(isolatedName(oneLineName(location.name))),
             history::LocationScope::location(location.id)});
    }
    return items;
}

} // namespace tallyro::ui
