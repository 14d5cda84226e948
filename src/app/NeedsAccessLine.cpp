/*
 * Picks the sentence for a location by the reason it can't be reached. Unreachable, and any value
 * the switch doesn't list, fall through to the general needs-access line.
 */
#include "app/NeedsAccessLine.h"

namespace tallyro::app {

QString NeedsAccessLine::of(const QString &name, checking::AccessState::Hindrance hindrance)
{
    using Hindrance = checking::AccessState::Hindrance;
    switch (hindrance) {
    case Hindrance::coveredByMount:
        return tr("A mount covers %1. Tallyro checks it again once the mount goes.").arg(name);
    case Hindrance::notAtPath:
        return tr("%1 is no longer at its path. Choose it again to continue checking.")
            .arg(name);
    case Hindrance::unreachable:
        break;
    }
    return tr("Tallyro needs access to %1.").arg(name);
}

} // namespace tallyro::app
