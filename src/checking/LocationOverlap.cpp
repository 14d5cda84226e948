/*
 * Relates a path about to be added to the tracked locations on its volume. lookUp gathers the new
 * path and each taking-part record's path, asks FolderReach what the file systems say of them, and
 * passes that map to compute. compute compares by reach when both paths are in the map, else by
 * whole path components. The first same or inside match ends the search, while contains matches
 * are gathered over all records.
 */
#include "checking/LocationOverlap.h"

#include "checking/PathComponents.h"

#include <algorithm>

namespace tallyro::checking {

namespace {

using Kind = LocationOverlap::Kind;

// Stopped records (removedAt set) and records on another volume are left out.
bool takesPart(const history::LocationRecord &record, const QString &volumeID)
{
    return !record.removedAt && record.volumeID == volumeID;
}

// True when the shorter list is where the longer one starts.
bool sharesStart(const QStringList &one, const QStringList &other,
                 Qt::CaseSensitivity sensitivity)
{
    // Only the shared length is compared, so ["/","a"] and ["/","a","b"] share their start; an
    // empty list shares its start with any list.
    const qsizetype shared = std::min(one.size(), other.size());
    for (qsizetype index = 0; index < shared; ++index) {
        if (one[index].compare(other[index], sensitivity) != 0)
            return false;
    }
    return true;
}

// Example: added /a/b against tracked /a gives inside, added /a against tracked /a/b gives
// contains, equal lengths give same; /ab and /a differ at a whole name, so they give none.
Kind byPath(const QStringList &added, const QStringList &tracked,
            Qt::CaseSensitivity sensitivity)
{
    if (!sharesStart(added, tracked, sensitivity))
        return Kind::none;
    if (tracked.size() == added.size())
        return Kind::same;
    return tracked.size() < added.size() ? Kind::inside : Kind::contains;
}

// The added folder reached from the tracked one lies inside it; the reverse means the added one
// contains it.
Kind byReach(const FolderReach &added, const FolderReach &tracked)
{
    if (added.self == tracked.self)
        return Kind::same;
    if (added.isReachedFrom(tracked.self))
        return Kind::inside;
    if (tracked.isReachedFrom(added.self))
        return Kind::contains;
    return Kind::none;
}

// Null when the path is not in the map, which sends the caller to the path comparison.
const FolderReach *reachOf(const std::map<QString, FolderReach> &reaches, const QString &path)
{
    const auto found = reaches.find(path);
    return found == reaches.end() ? nullptr : &found->second;
}

} // namespace

LocationOverlap LocationOverlap::compute(const QString &path, const QString &volumeID,
                                         bool caseSensitive,
                                         const std::vector<history::LocationRecord> &records,
                                         const std::map<QString, FolderReach> &reaches)
{
    const QStringList added = standardizedPathComponents(path);
    const FolderReach *addedReach = reachOf(reaches, path);
    const Qt::CaseSensitivity sensitivity =
        caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;

    std::vector<history::LocationID> contained;
    for (const history::LocationRecord &record : records) {
        if (!takesPart(record, volumeID))
            continue;
        const FolderReach *trackedReach = reachOf(reaches, record.path);
        // Both reaches are needed; with either missing, both paths are judged by their components.
        const Kind kind = addedReach && trackedReach
            ? byReach(*addedReach, *trackedReach)
            : byPath(added, standardizedPathComponents(record.path), sensitivity);
        // Returns on the first such record, so later records are not examined and any contains
        // matches gathered so far are dropped.
        if (kind == Kind::same || kind == Kind::inside)
            return LocationOverlap{kind, {record.id}};
        if (kind == Kind::contains)
            contained.push_back(record.id);
    }
    // No match at all gives the default: none with no locations.
    if (contained.empty())
        return LocationOverlap{};
    return LocationOverlap{Kind::contains, std::move(contained)};
}

std::optional<LocationOverlap>
LocationOverlap::lookUp(const QString &path, const QString &volumeID, bool caseSensitive,
                        const std::vector<history::LocationRecord> &records)
{
    // The new path goes first, then only the paths of records that take part.
    std::vector<QString> paths{path};
    for (const history::LocationRecord &record : records) {
        if (takesPart(record, volumeID))
            paths.push_back(record.path);
    }
    const std::optional<std::map<QString, FolderReach>> reaches = FolderReach::of(paths);
    // When FolderReach::of gives nothing, compute is not tried and the caller gets no answer.
    if (!reaches)
        return std::nullopt;
    return compute(path, volumeID, caseSensitive, records, *reaches);
}

} // namespace tallyro::checking
