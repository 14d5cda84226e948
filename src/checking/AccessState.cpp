/*
 * Builds each kind of access state; only ready carries paths, bookmark, folder identity, subvolume
 * and drive name, the others leave them empty.
 */
#include "checking/AccessState.h"

namespace tallyro::checking {

AccessState AccessState::ready(QString path, QString scanPath,
                               std::optional<QByteArray> refreshedBookmark,
                               std::optional<history::FileIdentity> folder,
                               std::optional<QString> subvolume,
                               std::optional<QString> driveName)
{
    return AccessState{Kind::ready, std::move(path), std::move(scanPath),
                       std::move(refreshedBookmark), folder, std::move(subvolume),
                       std::move(driveName)};
}

AccessState AccessState::disconnected()
{
    return AccessState{Kind::disconnected, {}, {}, std::nullopt, std::nullopt, std::nullopt,
                       std::nullopt};
}

AccessState AccessState::needsAccess(Hindrance hindrance)
{
    // The hindrance follows the drive name and is set only for needsAccess.
    return AccessState{Kind::needsAccess, {}, {}, std::nullopt, std::nullopt, std::nullopt,
                       std::nullopt, hindrance};
}

AccessState AccessState::undecided()
{
    // Reuses disconnected's empty fields and changes only the kind.
    AccessState state = disconnected();
    state.kind = Kind::undecided;
    return state;
}

} // namespace tallyro::checking
