/*
 * Works out what one contributor row shows from a FolderSummary and the history. The name is the
 * last path component, or the location's name when the folder is the location root. The place is
 * the enclosing path, shortened against `home`. The row also carries the net change and a spoken
 * sentence that combines these. maxMagnitude gives the whole list one bar scale.
 */
#include "ui/activity/ContributorRowContent.h"

#include "history/ByteFormat.h"
#include "history/SaturatingArithmetic.h"
#include "ui/activity/PathDisplay.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"

#include <algorithm>

namespace tallyro::ui {

ContributorRowContent ContributorRowContent::make(const history::FolderSummary &contributor,
                                                  const history::HistorySnapshot &history,
                                                  const QString &home)
{
    const std::vector<QString> &components = contributor.ref.components;
    const auto location = history.location(contributor.ref.locationID);
    ContributorRowContent content;
    // Without components the folder is the location root, so the location's name is used; when
    // neither exists, the name stays empty.
    if (!components.empty())
        content.name = isolatedName(oneLineFolderName(components.back()));
    else if (location)
        content.name = isolatedName(oneLineName(location->name));
    if (location) {
        // The parent is every component but the last: {a, b, c} gives {a, b}, and an empty list
        // stays empty. Without a location, the place stays empty.
        const std::vector<QString> parent(components.begin(),
                                          components.end() - (components.empty() ? 0 : 1));
        content.place = isolatedPath(abbreviatedPath(location->joinedPath(parent), home));
    }
    content.net = contributor.totals.net();
    content.spoken = tr("%1, in %2. %3.")
                         .arg(content.name, content.place,
                              history::signedChangePhrase(content.net));
    content.hint = tr("Opens this folder's activity");
    return content;
}

std::int64_t
ContributorRowContent::maxMagnitude(const std::vector<history::FolderSummary> &contributors)
{
    // Starting from 0 means an empty list returns 0, and the result is never below 0.
    std::int64_t largest = 0;
    for (const history::FolderSummary &contributor : contributors)
        largest = std::max(largest, history::clampedMagnitude(contributor.totals.net()));
    return largest;
}

} // namespace tallyro::ui
