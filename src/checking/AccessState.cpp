#include "checking/AccessState.h"

namespace tallyro::checking {

AccessState AccessState::ready(QString path, QString scanPath,
                               std::optional<QByteArray> refreshedBookmark)
{
    return AccessState{Kind::ready, std::move(path), std::move(scanPath),
                       std::move(refreshedBookmark)};
}

AccessState AccessState::disconnected()
{
    return AccessState{Kind::disconnected, {}, {}, std::nullopt};
}

AccessState AccessState::needsAccess()
{
    return AccessState{Kind::needsAccess, {}, {}, std::nullopt};
}

} // namespace tallyro::checking
