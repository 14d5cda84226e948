/*
 * Answers questions about one mountinfo line's options.
 */
#include "platform/MountEntry.h"

namespace tallyro::platform {

bool MountEntry::isReadOnly() const
{
    // contains matches whole list items, so "errors=remount-ro" does not count as read-only.
    const QString readOnly = QStringLiteral("ro");
    return mountOptions.contains(readOnly) || superOptions.contains(readOnly);
}

std::optional<QString> MountEntry::superOption(QLatin1String name) const
{
    // The '=' in the prefix keeps "subvol" from matching "subvolid=5". The first matching option
    // wins.
    const QString prefix = name + QLatin1Char('=');
    for (const QString &option : superOptions) {
        if (option.startsWith(prefix))
            return option.mid(prefix.size());
    }
    return std::nullopt;
}

} // namespace tallyro::platform
