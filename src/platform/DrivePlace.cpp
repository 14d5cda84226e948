#include "platform/DrivePlace.h"

#include "platform/MountTable.h"
#include "platform/VolumeIdentifier.h"

#include <utility>

namespace tallyro::platform {
namespace {

// `path` at or below `from`, placed at the same place below `to`.
std::optional<QString> moved(const QString &path, const QString &from, const QString &to)
{
    if (!MountTable::isAtOrBelow(path, from))
        return std::nullopt;
    const auto withoutEndSlash = [](const QString &folder) {
        return folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
    };
    const QString base = withoutEndSlash(from);
    // The folder itself, "/" included; else the rest starts with its separator.
    if (path.size() <= base.size() + 1)
        return to;
    return withoutEndSlash(to) + path.mid(base.size());
}

// A volume without its root listed shows the whole file system.
MountPlace mountPlaceOf(const Volume &volume)
{
    return {volume.mountPath, volume.mountRoot.value_or(QStringLiteral("/"))};
}

} // namespace

std::optional<QString> DrivePlace::folderShownAt(const QString &path, const MountPlace &mount)
{
    return moved(path, mount.mountPoint, mount.root);
}

std::optional<QString> DrivePlace::pathShowing(const QString &folder, const MountPlace &mount)
{
    return moved(folder, mount.root, mount.mountPoint);
}

std::optional<DrivePlace> DrivePlace::seenThrough(const QString &path, const MountPlace &mount,
                                                  QString volume)
{
    std::optional<QString> inFileSystem = folderShownAt(path, mount);
    if (!inFileSystem)
        return std::nullopt;
    return DrivePlace{std::move(volume), std::move(*inFileSystem)};
}

std::optional<DrivePlace> DrivePlace::holding(const QString &path, const Volumes &volumes)
{
    const std::optional<Volume> volume = volumes.holding(path);
    // One that didn't answer may not even have read its UUID.
    std::optional<QString> identifier =
        volume && volume->isAnswering ? volumeIdentifier(*volume) : std::nullopt;
    if (!identifier)
        return std::nullopt;
    return seenThrough(path, mountPlaceOf(*volume), std::move(*identifier));
}

DrivePlace DrivePlace::entry(const QString &name) const
{
    return {volume, path.endsWith(QLatin1Char('/')) ? path + name : path + '/' + name};
}

std::optional<QString> DrivePlace::shownThrough(const MountPlace &mount) const
{
    return pathShowing(path, mount);
}

std::optional<QString> DrivePlace::shownOn(const Volume &volume) const
{
    return shownThrough(mountPlaceOf(volume));
}

} // namespace tallyro::platform
