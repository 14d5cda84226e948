#include "checking/LocationOverlap.h"

#include "checking/PathComponents.h"

#include <algorithm>
#include <iterator>

namespace tallyro::checking {

namespace {

// True when the shorter list is where the longer one starts.
bool sharesStart(const QStringList &one, const QStringList &other,
                 Qt::CaseSensitivity sensitivity)
{
    const qsizetype shared = std::min(one.size(), other.size());
    for (qsizetype index = 0; index < shared; ++index) {
        if (one[index].compare(other[index], sensitivity) != 0)
            return false;
    }
    return true;
}

// True when a mount point lies below `outer` and at or above `inner`, which starts with
// `outer`: a walk of `outer` stops there and never reaches `inner`.
bool mountBetween(const QStringList &outer, const QStringList &inner,
                  const std::vector<QStringList> &mountPoints, Qt::CaseSensitivity sensitivity)
{
    return std::ranges::any_of(mountPoints, [&](const QStringList &mountPoint) {
        return mountPoint.size() > outer.size() && mountPoint.size() <= inner.size()
            && sharesStart(mountPoint, inner, sensitivity);
    });
}

} // namespace

LocationOverlap LocationOverlap::compute(const QString &path, const QString &volumeID,
                                         bool caseSensitive,
                                         const std::vector<history::LocationRecord> &records,
                                         const std::vector<QString> &mountPoints)
{
    const QStringList added = standardizedPathComponents(path);
    const Qt::CaseSensitivity sensitivity =
        caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    std::vector<QStringList> mounts;
    std::ranges::transform(mountPoints, std::back_inserter(mounts), standardizedPathComponents);

    std::vector<history::LocationID> contained;
    for (const history::LocationRecord &record : records) {
        if (record.removedAt || record.volumeID != volumeID)
            continue;
        const QStringList tracked = standardizedPathComponents(record.path);
        if (!sharesStart(added, tracked, sensitivity))
            continue;
        if (tracked.size() == added.size())
            return LocationOverlap{Kind::same, {record.id}};
        if (tracked.size() < added.size()) {
            if (!mountBetween(tracked, added, mounts, sensitivity))
                return LocationOverlap{Kind::inside, {record.id}};
            continue;
        }
        if (!mountBetween(added, tracked, mounts, sensitivity))
            contained.push_back(record.id);
    }
    if (contained.empty())
        return LocationOverlap{};
    return LocationOverlap{Kind::contains, std::move(contained)};
}

} // namespace tallyro::checking
