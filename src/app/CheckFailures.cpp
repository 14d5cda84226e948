#include "app/CheckFailures.h"

namespace tallyro::app {

std::optional<QString> CheckFailures::of(const history::LocationID &id) const
{
    const auto found = m_failures.find(id);
    if (found == m_failures.end())
        return std::nullopt;
    return found->second;
}

bool CheckFailures::follow(const checking::CheckRunSummary &summary)
{
    const std::map<history::LocationID, QString> before = m_failures;
    for (const history::CheckCommit &commit : summary.committed)
        m_failures.erase(commit.locationID);
    for (const auto &[id, status] : summary.unavailable)
        m_failures.erase(id);
    for (const auto &[id, text] : summary.failures) {
        // The empty id is the run as a whole, which no location's row stands for.
        if (!id.rawValue.isEmpty())
            m_failures[id] = text;
    }
    return m_failures != before;
}

} // namespace tallyro::app
