#include "checking/InodeNumbers.h"

#include <QSet>

namespace tallyro::checking {

bool keepsInodeNumbers(const platform::MountEntry &mount)
{
    static const auto *const madeUp = new QSet<QString>{
        QStringLiteral("exfat"), QStringLiteral("fuseblk"), QStringLiteral("msdos"),
        QStringLiteral("ntfs"),  QStringLiteral("ntfs3"),   QStringLiteral("vfat")};
    return !madeUp->contains(mount.fileSystemType);
}

} // namespace tallyro::checking
