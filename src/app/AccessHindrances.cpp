/*
 * Keeps, for each location, why it needs access, updated from finished runs, status refreshes, a
 * folder chosen again and reloaded records. Each updater answers whether the map changed, so the
 * caller can signal only then.
 */
#include "app/AccessHindrances.h"

#include <algorithm>

namespace tallyro::app {

AccessHindrances::Hindrance AccessHindrances::of(const history::LocationID &id) const
{
    const auto found = m_hindrances.find(id);
    return found == m_hindrances.end() ? Hindrance::unreachable : found->second;
}

bool AccessHindrances::follow(const checking::CheckRunSummary &summary)
{
    // The copy lets the method answer whether anything changed: a run that records the same
    // hindrances again returns false.
    const std::map<history::LocationID, Hindrance> before = m_hindrances;
    for (const history::CheckCommit &commit : summary.committed)
        m_hindrances.erase(commit.locationID);
    for (const auto &[id, status] : summary.unavailable) {
        const auto hindrance = summary.hindrances.find(id);
        // An unavailable location keeps a hindrance only when its status is needsAccess and the
        // run named one for it; any other status drops it.
        if (status == history::LocationStatus::needsAccess
            && hindrance != summary.hindrances.end())
            m_hindrances[id] = hindrance->second;
        else
            m_hindrances.erase(id);
    }
    return m_hindrances != before;
}

bool AccessHindrances::take(const history::LocationID &id, Hindrance hindrance)
{
    const auto [known, isNew] = m_hindrances.try_emplace(id, hindrance);
    if (!isNew && known->second == hindrance)
        return false;
    known->second = hindrance;
    return true;
}

bool AccessHindrances::forget(const history::LocationID &id)
{
    return m_hindrances.erase(id) > 0;
}

bool AccessHindrances::keepNeedingAccess(const std::vector<history::LocationRecord> &records)
{
    // An entry survives only while some record with its id still needs access, so an empty list of
    // records clears every entry.
    return std::erase_if(m_hindrances, [&](const auto &entry) {
               return std::ranges::none_of(records, [&](const history::LocationRecord &record) {
                   return record.id == entry.first
                       && record.status == history::LocationStatus::needsAccess;
               });
           })
        > 0;
}

} // namespace tallyro::app
