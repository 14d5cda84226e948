#include "ui/locations/SetupResult.h"

#include <algorithm>

namespace tallyro::ui {

namespace {

// The texts are the check's own words, shown as they stand.
QString textWithoutCommit(const history::LocationRecord &record,
                          const checking::CheckRunSummary &summary)
{
    const auto unavailable = summary.unavailable.find(record.id);
    if (unavailable != summary.unavailable.end()) {
        if (unavailable->second == history::LocationStatus::needsAccess)
            return QStringLiteral("Tallyro needs access to this folder.");
        if (unavailable->second == history::LocationStatus::disconnected)
            return QStringLiteral("Reconnect this drive to continue checking.");
    }
    // The empty id is the run's own failure and belongs to no row.
    const auto failure = record.id.rawValue.isEmpty() ? summary.failures.end()
                                                      : summary.failures.find(record.id);
    if (failure != summary.failures.end())
        return QStringLiteral("This location couldn't be checked. ") + failure->second;
    return QStringLiteral("Not checked yet.");
}

} // namespace

SetupResult SetupResult::of(const history::LocationRecord &record,
                            const checking::CheckRunSummary &summary)
{
    const auto commit = std::ranges::find(summary.committed, record.id,
                                          &history::CheckCommit::locationID);
    if (commit == summary.committed.end())
        return {textWithoutCommit(record, summary), true, std::nullopt};
    const std::int64_t unreadable = commit->unreadableCount;
    if (unreadable < 1)
        return {QStringLiteral("Every file was read."), false, commit->trackedBytes};
    const QString text = QString::number(unreadable)
        + (unreadable == 1 ? QStringLiteral(" folder") : QStringLiteral(" folders"))
        + QStringLiteral(" couldn't be checked. Everything else is included.");
    return {text, true, commit->trackedBytes};
}

} // namespace tallyro::ui
