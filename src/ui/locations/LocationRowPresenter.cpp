/*
 * Works out everything a location's row shows from the tracked location, the name of the location
 * the running check is on, its latest failure and its access hindrance. When the names match, the
 * row shows the checking status, hides any failure and isn't marked as not checked yet. A failure
 * replaces the status badge and suppresses the guidance. Guidance appears only for a shown
 * needs-access status whose hindrance is something other than unreachable. The accessible name
 * joins name, path, tracked size and a status word, then the failure and guidance.
 */
#include "ui/locations/LocationRowPresenter.h"

#include "history/ByteFormat.h"
#include "history/DayLabelFormatter.h"
#include "ui/foundation/OneLineName.h"
#include "ui/locations/NeedsAccessGuidance.h"
#include "ui/locations/StatusBadge.h"

namespace tallyro::ui {

LocationRowPresenter LocationRowPresenter::of(const history::TrackedLocation &location,
                                              const std::optional<QString> &checkingName,
                                              const std::optional<QString> &failure,
                                              checking::AccessState::Hindrance hindrance,
                                              const QLocale &locale)
{
    // A match by name: two locations with the same name both show as being checked.
    const bool beingChecked = checkingName && *checkingName == location.name;
    LocationRowPresenter row;
    row.shownStatus = beingChecked ? history::LocationStatus::checking : location.status;
    // Not checked yet means tracking has never started, unless the running check is on it now.
    row.notCheckedYet = !location.trackingStart && !beingChecked;
    // The failure names a drive by its label, which may hold any character.
    if (!beingChecked && failure)
        row.failure = oneLineName(*failure);
    // Example: needs access, no failure and hindrance unreachable gives no guidance, so only the
    // badge says it needs access.
    if (row.shownStatus == history::LocationStatus::needsAccess && !row.failure
        && hindrance != checking::AccessState::Hindrance::unreachable)
        row.guidance = NeedsAccessGuidance::of(hindrance, location.kind);
    row.badge = row.failure ? StatusBadge::failedLook()
                            : StatusBadge::look(row.shownStatus, row.notCheckedYet);
    // Before tracking starts an em dash shows, whatever `trackedBytes` holds.
    row.trackedText = location.trackingStart ? history::formatBytes(location.trackedBytes, locale)
                                             : QStringLiteral("\u2014");
    if (location.lastCheck) {
        row.lastCheckText = history::DayLabelFormatter::formatMoment(*location.lastCheck, locale);
    } else {
        row.lastCheckText = tr("Not checked yet");
    }
    // A failed check is read as the badge shows it, never as the status it stands in for.
    row.accessibleName = tr("%1, %2. %3 tracked. Status: %4.")
                             .arg(oneLineName(location.name), oneLineName(location.path),
                                  history::formatBytes(location.trackedBytes, locale),
                                  row.failure ? row.badge.word
                                              : StatusBadge::word(location.status));
    // Each text present is added after a space, failure first, so a screen reader hears the same
    // order the row shows.
    for (const std::optional<QString> &said : {row.failure, row.guidance}) {
        if (said)
            row.accessibleName += QLatin1Char(' ') + *said;
    }
    return row;
}

} // namespace tallyro::ui
