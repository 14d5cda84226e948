#include "ui/locations/LocationRowPresenter.h"

#include "history/ByteFormat.h"
#include "ui/locations/StatusBadge.h"

#include <QCoreApplication>

namespace tallyro::ui {

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("LocationRow", text);
}

} // namespace

LocationRowPresenter LocationRowPresenter::of(const history::TrackedLocation &location,
                                              const std::optional<QString> &checkingName,
                                              const QLocale &locale)
{
    const bool beingChecked = checkingName && *checkingName == location.name;
    LocationRowPresenter row;
    row.shownStatus = beingChecked ? history::LocationStatus::checking : location.status;
    row.notCheckedYet = !location.trackingStart && !beingChecked;
    row.trackedText = location.trackingStart ? history::formatBytes(location.trackedBytes, locale)
                                             : QStringLiteral("\u2014");
    if (location.lastCheck) {
        // The abbreviated date and the short time: "Mar 7, 2025, 3:41 PM".
        const QDateTime local = location.lastCheck->toLocalTime();
        row.lastCheckText = locale.toString(local.date(), QStringLiteral("MMM d, yyyy"))
            + QStringLiteral(", ") + locale.toString(local.time(), QLocale::ShortFormat);
    } else {
        row.lastCheckText = translated("Not checked yet");
    }
    row.accessibleName = location.name + QStringLiteral(", ") + location.path
        + QStringLiteral(". ") + history::formatBytes(location.trackedBytes, locale)
        + translated(" tracked. Status: ") + StatusBadge::word(location.status)
        + QStringLiteral(".");
    return row;
}

} // namespace tallyro::ui
