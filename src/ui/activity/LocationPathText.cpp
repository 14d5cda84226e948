/*
 * Resolves the location in the snapshot, joins its path with the components, abbreviates it
 * against home and isolates it for display; a location missing from the snapshot gives an empty
 * string.
 */
#include "ui/activity/LocationPathText.h"

#include "ui/activity/PathDisplay.h"
#include "ui/foundation/IsolatedText.h"

namespace tallyro::ui {

QString locationPathText(const history::HistorySnapshot &history,
                         const history::LocationID &locationID,
                         const std::vector<QString> &components, const QString &home)
{
    const auto location = history.location(locationID);
    if (!location)
        return {};
    return isolatedPath(abbreviatedPath(location->joinedPath(components), home));
}

} // namespace tallyro::ui
