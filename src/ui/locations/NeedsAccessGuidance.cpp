/*
 * Chooses the text a needs-access row shows from the hindrance. For a covering mount, the text
 * also depends on whether the location is a whole drive or a folder.
 */
#include "ui/locations/NeedsAccessGuidance.h"

namespace tallyro::ui {

QString NeedsAccessGuidance::of(checking::AccessState::Hindrance hindrance,
                                history::LocationKind kind)
{
    using Hindrance = checking::AccessState::Hindrance;
    switch (hindrance) {
    case Hindrance::coveredByMount:
        if (kind == history::LocationKind::volume)
            return tr("A mount covers this drive. Tallyro checks it again once the mount "
                      "goes.");
        return tr("A mount covers this folder. Tallyro checks it again once the mount goes.");
    case Hindrance::notAtPath:
        return tr("This folder is no longer at its path. Choose it again to continue checking.");
    case Hindrance::unreachable:
        // Unreachable locations fall through to the general access message, as does any hindrance
        // value outside the listed cases.
        break;
    }
    return tr("Tallyro needs access to this folder.");
}

} // namespace tallyro::ui
