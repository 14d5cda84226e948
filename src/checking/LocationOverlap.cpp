#include "checking/LocationOverlap.h"

#include "checking/PathComponents.h"

#include <algorithm>

namespace tallyro::checking {

LocationOverlap LocationOverlap::compute(const QString &path, const QString &volumeID,
                                         bool caseSensitive,
                                         const std::vector<history::LocationRecord> &records)
{
    const QStringList added = standardizedPathComponents(path);
    const Qt::CaseSensitivity sensitivity =
        caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // True when the shorter list is where the longer one starts.
    const auto sharesStart = [&](const QStringList &tracked) {
        const qsizetype shared = std::min(added.size(), tracked.size());
        for (qsizetype index = 0; index < shared; ++index) {
            if (added[index].compare(tracked[index], sensitivity) != 0)
                return false;
        }
        return true;
    };

    std::vector<history::LocationID> contained;
    for (const history::LocationRecord &record : records) {
        if (record.removedAt || record.volumeID != volumeID)
            continue;
        const QStringList tracked = standardizedPathComponents(record.path);
        if (!sharesStart(tracked))
            continue;
        if (tracked.size() == added.size())
            return LocationOverlap{Kind::same, {record.id}};
        if (tracked.size() < added.size())
            return LocationOverlap{Kind::inside, {record.id}};
        contained.push_back(record.id);
    }
    if (contained.empty())
        return LocationOverlap{};
    return LocationOverlap{Kind::contains, std::move(contained)};
}

} // namespace tallyro::checking
