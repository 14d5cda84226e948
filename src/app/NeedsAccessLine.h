#pragma once

#include "checking/AccessState.h"

#include <QCoreApplication>
#include <QString>

namespace tallyro::app {

// The line that tells why a location needs access, naming it as given.
struct NeedsAccessLine {
    static QString of(const QString &name, checking::AccessState::Hindrance hindrance);

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(NeedsAccessLine)
};

} // namespace tallyro::app
