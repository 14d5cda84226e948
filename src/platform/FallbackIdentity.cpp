#include "platform/FallbackIdentity.h"

#include <QSet>

namespace tallyro::platform {

namespace {

// File systems whose statfs id is made from an id kept on disk. Others (xfs, f2fs, vfat)
// make it from the device number, which changes with the order devices appear in.
bool hasPersistentStatfsId(const QString &fileSystemType)
{
    // Never destroyed: a look-up thread left waiting on a file system may read it after exit.
    static const auto *const types =
        new QSet<QString>{QStringLiteral("btrfs"), QStringLiteral("ext2"), QStringLiteral("ext3"),
                          QStringLiteral("ext4"), QStringLiteral("zfs")};
    return types->contains(fileSystemType);
}

} // namespace

std::optional<QString> FallbackIdentity::of(const QString &fileSystemType, bool isRoot,
                                            std::optional<std::uint64_t> fileSystemId,
                                            std::optional<BirthTime> rootBirth)
{
    if (fileSystemId && *fileSystemId != 0 && hasPersistentStatfsId(fileSystemType))
        return QStringLiteral("statfs:%1:%2")
            .arg(fileSystemType)
            .arg(*fileSystemId, 16, 16, QLatin1Char('0'));
    if (isRoot)
        return QStringLiteral("root:") + fileSystemType;
    if (rootBirth)
        return QStringLiteral("created:%1:%2.%3")
            .arg(fileSystemType)
            .arg(rootBirth->seconds)
            .arg(rootBirth->nanoseconds, 9, 10, QLatin1Char('0'));
    return std::nullopt;
}

bool FallbackIdentity::mayName(const QString &fileSystemType, const QString &name)
{
    return name.startsWith(QStringLiteral("statfs:%1:").arg(fileSystemType))
        || name == QStringLiteral("root:") + fileSystemType
        || name.startsWith(QStringLiteral("created:%1:").arg(fileSystemType));
}

} // namespace tallyro::platform
