/*
 * Turns a first check's summary into what one location's row shows afterwards: a sentence, whether
 * it needs attention, and the size found. SetupResult::of looks for the location's commit first.
 * Only when there is none does textWithoutCommit explain why, checking in this order: unavailable
 * with needs access, unavailable and disconnected, a recorded failure, and otherwise not checked
 * yet.
 */
#include "ui/locations/SetupResult.h"

#include "ui/locations/NeedsAccessGuidance.h"

#include <QLocale>

#include <algorithm>

namespace tallyro::ui {

namespace {

QString textWithoutCommit(const history::LocationRecord &record,
                          const checking::CheckRunSummary &summary)
{
    const auto unavailable = summary.unavailable.find(record.id);
    if (unavailable != summary.unavailable.end()) {
        // A needs-access location with no recorded hindrance is described as unreachable.
        if (unavailable->second == history::LocationStatus::needsAccess) {
            const auto hindrance = summary.hindrances.find(record.id);
            return NeedsAccessGuidance::of(hindrance == summary.hindrances.end()
                                               ? checking::AccessState::Hindrance::unreachable
                                               : hindrance->second,
                                           record.kind);
        }
        // Any other unavailable status falls through to the failure lookup below.
        if (unavailable->second == history::LocationStatus::disconnected)
            return SetupResult::tr("Reconnect this drive to continue checking.");
    }
    // The empty id is the run's own failure and belongs to no row.
    const auto failure = record.id.rawValue.isEmpty() ? summary.failures.end()
                                                      : summary.failures.find(record.id);
    if (failure != summary.failures.end())
        return SetupResult::tr("This location couldn't be checked. %1").arg(failure->second);
    return SetupResult::tr("Not checked yet.");
}

} // namespace

SetupResult SetupResult::of(const history::LocationRecord &record,
                            const checking::CheckRunSummary &summary)
{
    const auto commit = std::ranges::find(summary.committed, record.id,
                                          &history::CheckCommit::locationID);
    // Without a commit there is no size, so trackedBytes is empty and the row always needs
    // attention.
    if (commit == summary.committed.end())
        return {textWithoutCommit(record, summary), true, std::nullopt};
    const std::int64_t unreadable = commit->unreadableCount;
    // A count of 0, or a negative one, reads as every file read, and the row keeps its size but
    // needs no attention.
    if (unreadable < 1)
        return {tr("Every file was read."), false, commit->trackedBytes};
    // Counts of 2 or more are formatted by the default locale, so 1234 can show with a group
    // separator, such as "1,234 folders".
    const QString text = unreadable == 1
        ? tr("1 folder couldn't be checked. Everything else is included.")
        : tr("%1 folders couldn't be checked. Everything else is included.")
              .arg(QLocale().toString(qlonglong(unreadable)));
    return {text, true, commit->trackedBytes};
}

} // namespace tallyro::ui
