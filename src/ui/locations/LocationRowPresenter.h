#pragma once

#include "checking/AccessState.h"
#include "history/LocationStatus.h"
#include "history/TrackedLocation.h"
#include "ui/locations/StatusBadge.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <optional>

namespace tallyro::ui {

// What the row of an included location shows.
struct LocationRowPresenter {
    history::LocationStatus shownStatus = history::LocationStatus::active;
    bool notCheckedYet = false;
    // Why its latest check failed, in place of a status that would read as checked.
    std::optional<QString> failure;
    // Why it needs access, where that is more than access: a mount covers it, or it moved.
    std::optional<QString> guidance;
    StatusBadge::Look badge = StatusBadge::look(history::LocationStatus::active, false);
    QString trackedText;
    QString lastCheckText;
    QString accessibleName;

    // `checkingName` is the name of the location the running check is on, if any: a
    // location counts as being checked by its name. `failure` is why its latest check
    // failed, until a check of it succeeds; `hindrance` why it needs access, while it does.
    static LocationRowPresenter of(const history::TrackedLocation &location,
                                   const std::optional<QString> &checkingName,
                                   const std::optional<QString> &failure = std::nullopt,
                                   checking::AccessState::Hindrance hindrance =
                                       checking::AccessState::Hindrance::unreachable,
                                   const QLocale &locale = QLocale());

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(LocationRowPresenter)
};

} // namespace tallyro::ui
