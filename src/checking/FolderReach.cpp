#include "checking/FolderReach.h"

#include "platform/DrivePlace.h"
#include "platform/MountTable.h"
#include "platform/Volumes.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tallyro::checking {

namespace {

using history::FileIdentity;
using platform::DrivePlace;
using platform::MountEntry;
using platform::MountPlace;

std::optional<FileIdentity> identityOf(const QString &path)
{
    return history::fileIdentity(QFile::encodeName(path));
}

// A path at which the folder shows, and the mount point of the mount that shows it there.
struct Place {
    QString path;
    QString mountPoint;
};

// Every path at which the folder shows: its own, and where other mounts of its file system
// (bind mounts) show the same folder of it.
std::vector<Place> placesShowing(const QString &canonicalPath, std::uint64_t device,
                                 const std::vector<MountEntry> &mounts)
{
    const std::optional<MountEntry> holder =
        platform::MountTable::holding(mounts, canonicalPath, device);
    const std::optional<QString> inFileSystem = holder
        ? DrivePlace::folderShownAt(canonicalPath, MountPlace::of(*holder))
        : std::nullopt;
    if (!inFileSystem) // no mount table: only devices tell
        return {{canonicalPath, QStringLiteral("/")}};
    std::vector<Place> places{{canonicalPath, holder->mountPoint}};
    for (const MountEntry &mount : mounts) {
        if (!platform::isSameFileSystem(mount, *holder))
            continue;
        const std::optional<QString> path =
            DrivePlace::pathShowing(*inFileSystem, MountPlace::of(mount));
        if (!path || std::ranges::find(places, *path, &Place::path) != places.end())
            continue;
        // A later mount below this one may show the place instead.
        const std::optional<MountEntry> shown =
            platform::MountTable::holding(mounts, *path, device);
        places.push_back({*path, shown ? shown->mountPoint : mount.mountPoint});
    }
    return places;
}

// Adds the folders above the place that a walk comes down from to the folder: up to the
// mount point of the mount that shows it there, as a walk enters no mount point below its
// root, and not past a change of device (a btrfs subvolume made below another). A place
// that no longer shows the folder (covered by a later mount) adds nothing.
void addFoldersAbove(const Place &place, const FileIdentity &self,
                     std::vector<FileIdentity> &above)
{
    if (identityOf(place.path) != self)
        return;
    QString folder = place.path;
    while (folder != place.mountPoint && folder != QLatin1String("/")) {
        folder = QFileInfo(folder).path();
        const std::optional<FileIdentity> identity = identityOf(folder);
        if (!identity || identity->device != self.device)
            return;
        if (std::ranges::find(above, *identity) == above.end())
            above.push_back(*identity);
    }
}

std::optional<FolderReach> reachOf(const QString &path, const std::vector<MountEntry> &mounts)
{
    const QFileInfo info(path);
    // Symbolic links lead a walk nowhere: the folder is reached where it really is.
    const QString canonicalPath = info.canonicalFilePath();
    if (canonicalPath.isEmpty() || !info.isDir())
        return std::nullopt;
    const std::optional<FileIdentity> self = identityOf(canonicalPath);
    if (!self)
        return std::nullopt;
    FolderReach reach{*self, {}};
    for (const Place &place : placesShowing(canonicalPath, self->device, mounts))
        addFoldersAbove(place, *self, reach.reachedFrom);
    return reach;
}

} // namespace

bool FolderReach::isReachedFrom(const FileIdentity &root) const
{
    return root == self || std::ranges::find(reachedFrom, root) != reachedFrom.end();
}

std::optional<std::map<QString, FolderReach>> FolderReach::of(const std::vector<QString> &paths)
{
    const platform::Volumes &volumes = platform::Volumes::system();
    const std::shared_ptr<const std::vector<MountEntry>> mounts =
        platform::MountTable::current();
    // Each folder is asked of the file system it really is on: a link into a share that
    // stopped answering holds up no question about the file system the link is on.
    const std::vector<std::optional<platform::RealPath>> found = volumes.realPaths(paths);
    std::map<QString, FolderReach> reaches;
    for (std::size_t index = 0; index < paths.size(); ++index) {
        if (!found[index])
            return std::nullopt;
        if (!found[index]->exists)
            continue;
        const std::optional<std::optional<FolderReach>> reach =
            volumes.answerWithinLimit<std::optional<FolderReach>>(
                found[index]->path,
                [mounts, real = found[index]->path] { return reachOf(real, *mounts); });
        if (!reach)
            return std::nullopt;
        if (*reach)
            reaches.emplace(paths[index], **reach);
    }
    return reaches;
}

} // namespace tallyro::checking
