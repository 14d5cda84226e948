/*
 * Builds the full paths of folders below a tracked location and tests whether a day lies in its
 * tracking span.
 */
#include "history/TrackedLocation.h"

#include <QStringList>

namespace tallyro::history {

QString TrackedLocation::joinedPath(const std::vector<QString> &components) const
{
    if (components.empty())
        return path;
    QString joined = path;
    // A root path "/" with components {"a","b"} gives "/a/b", not "//a/b".
    if (!joined.endsWith(u'/'))
        joined += u'/';
    joined += QStringList(components.begin(), components.end()).join(u'/');
    return joined;
}

bool TrackedLocation::countsFor(LocalDay day) const
{
    // A location with no trackingStart never counts.
    return trackingStart && *trackingStart <= day && (!trackingEnd || day <= *trackingEnd);
}

} // namespace tallyro::history
