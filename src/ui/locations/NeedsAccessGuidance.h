#pragma once

#include "checking/AccessState.h"
#include "history/LocationKind.h"

#include <QCoreApplication>
#include <QString>

namespace tallyro::ui {

// What the row of a location that needs access says, by why it does.
struct NeedsAccessGuidance {
    static QString of(checking::AccessState::Hindrance hindrance, history::LocationKind kind);

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(NeedsAccessGuidance)
};

} // namespace tallyro::ui
