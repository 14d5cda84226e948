#include "checking/FolderReach.h"

#include "platform/DeadlineCalls.h"
#include "platform/LinuxVolumes.h"
#include "platform/MountTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tallyro::checking {

namespace {

using history::FileIdentity;
using platform::MountEntry;

std::optional<FileIdentity> identityOf(const QString &path)
{
    return history::fileIdentity(QFile::encodeName(path));
}

// The path below `folder` relative to it ("" for the folder itself); absent when the path
// is not at or below it.
std::optional<QString> relativeTo(const QString &path, const QString &folder)
{
    if (path == folder)
        return QString();
    const QString start = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (!path.startsWith(start))
        return std::nullopt;
    return path.mid(start.size());
}

QString joined(const QString &folder, const QString &relative)
{
    if (relative.isEmpty())
        return folder;
    return folder.endsWith(QLatin1Char('/')) ? folder + relative
                                             : folder + QLatin1Char('/') + relative;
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
    const std::optional<QString> inside =
        holder ? relativeTo(canonicalPath, holder->mountPoint) : std::nullopt;
    if (!inside) // no mount table: only devices tell
        return {{canonicalPath, QStringLiteral("/")}};
    std::vector<Place> places{{canonicalPath, holder->mountPoint}};
    const QString inFileSystem = joined(holder->root, *inside);
    for (const MountEntry &mount : mounts) {
        if (mount.deviceMajor != holder->deviceMajor || mount.deviceMinor != holder->deviceMinor)
            continue;
        const std::optional<QString> rest = relativeTo(inFileSystem, mount.root);
        if (!rest)
            continue;
        const QString path = joined(mount.mountPoint, *rest);
        if (std::ranges::find(places, path, &Place::path) != places.end())
            continue;
        // A later mount below this one may show the place instead.
        const std::optional<MountEntry> shown =
            platform::MountTable::holding(mounts, path, device);
        places.push_back({path, shown ? shown->mountPoint : mount.mountPoint});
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

using Reaches = std::vector<std::optional<FolderReach>>;

} // namespace

bool FolderReach::isReachedFrom(const FileIdentity &root) const
{
    return root == self || std::ranges::find(reachedFrom, root) != reachedFrom.end();
}

std::optional<std::map<QString, FolderReach>> FolderReach::of(const std::vector<QString> &paths)
{
    // One hung file system keeps one thread, however often folders are related.
    static const platform::DeadlineCalls deadlineCalls(
        platform::LinuxVolumes::defaultAnswerLimit);
    const std::vector<MountEntry> mounts =
        platform::MountTable::parse(platform::MountTable::readCurrent());
    // One call per mount the paths lie in, named by it: calls with one name can't run together.
    std::map<QString, std::vector<QString>> byMount;
    for (const QString &path : paths) {
        const std::optional<MountEntry> named =
            platform::MountTable::holding(mounts, QDir::cleanPath(path), std::nullopt);
        byMount[named ? named->mountPoint : path].push_back(path);
    }
    std::vector<platform::DeadlineCalls::Call<Reaches>> calls;
    for (const auto &[mountPoint, inMount] : byMount) {
        calls.push_back({mountPoint, [mounts, inMount = inMount] {
                             Reaches reaches;
                             for (const QString &path : inMount)
                                 reaches.push_back(reachOf(path, mounts));
                             return reaches;
                         }});
    }
    const std::vector<std::optional<Reaches>> answers = deadlineCalls.ask(std::move(calls));
    std::map<QString, FolderReach> found;
    auto answer = answers.begin();
    for (const auto &[mountPoint, inMount] : byMount) {
        if (!*answer)
            return std::nullopt;
        for (std::size_t index = 0; index < inMount.size(); ++index) {
            if (const std::optional<FolderReach> &reach = (**answer)[index])
                found.emplace(inMount[index], *reach);
        }
        ++answer;
    }
    return found;
}

} // namespace tallyro::checking
