/*
 * Follows the excluded places to where they really are for each walk, and lists the places kept by
 * drive. A cache of followed places is kept in the same order as the named places and rebuilt
 * whenever the mount table's change count differs from the one last taken. Each entry records
 * whether it is a trash at the top of a mount. Only walks whose root lies on that mount's device
 * ask for such a trash, so one answer per place serves every later walk. Places kept by drive are
 * matched by volume, and their shown paths come from the current mount table on each call.
 */
#include "history/ExcludedPlaces.h"

#include "history/RelativePath.h"
#include "platform/MountIdentity.h"
#include "platform/MountTable.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <memory>
#include <utility>

#include <unistd.h>

namespace tallyro::history {
namespace {

using platform::deviceOf;

// The device of the mount that `path` is a trash at the top of, found in the table alone.
std::optional<std::uint64_t> trashDrive(const QString &path,
                                        const std::vector<platform::MountEntry> &mounts)
{
    // No device is passed, so the mount is chosen from its mount point and the path alone.
    const std::optional<platform::MountEntry> mount =
        platform::MountTable::holding(mounts, path, std::nullopt);
    if (!mount)
        return std::nullopt;
    // The path relative to the mount's top: for a mount at "/media/d", "/media/d/.Trash-1000"
    // gives ".Trash-1000".
    const QByteArray below =
        pathBelow(QFile::encodeName(mount->mountPoint), QFile::encodeName(path));
    const std::array<QByteArray, 2> trashes = topTrashNames();
    // Only the trash folder itself matches: a folder below it, such as ".Trash-1000/files", gets
    // no drive and may be met by any walk.
    if (std::find(trashes.begin(), trashes.end(), below) == trashes.end())
        return std::nullopt;
    return deviceOf(*mount);
}

} // namespace

std::array<QByteArray, 2> topTrashNames()
{
    const QByteArray userID = QByteArray::number(static_cast<qulonglong>(::getuid()));
    return {".Trash-" + userID, ".Trash/" + userID};
}

// The cache starts empty with no change count, so the first call to foundFor always judges the
// places.
ExcludedPlaces::ExcludedPlaces(std::vector<QString> places, std::vector<OnDrive> onDrives)
    : m_named(std::move(places)), m_onDrives(std::move(onDrives))
{
}

std::vector<std::optional<platform::RealPath>>
ExcludedPlaces::foundFor(const platform::RealPath &root, const platform::Volumes &volumes) const
{
    // Counted before the table is read: a change meanwhile is seen by the next walk.
    const std::uint64_t tableChange = platform::MountTable::changeCount();
    const std::shared_ptr<const std::vector<platform::MountEntry>> mounts =
        platform::MountTable::current();
    // An absent m_tableChange never equals a count, so this also covers the first call.
    if (tableChange != m_tableChange)
        takeTable(*mounts, tableChange);
    const std::optional<platform::MountEntry> rootMount =
        platform::MountTable::holding(*mounts, root.path, root.device);
    // Where the root's drive is unknown, any place may lie on it.
    const auto mayMeet = [&rootMount](const Place &place) {
        // A place with no known drive, or a root whose mount is unknown, may always be met.
        return !place.drive || !rootMount || *place.drive == deviceOf(*rootMount);
    };
    // The pointers stay valid because m_places is not resized until this call returns.
    std::vector<Place *> unfollowed;
    std::vector<QString> asked;
    for (Place &place : m_places) {
        if (mayMeet(place) && !place.found) {
            unfollowed.push_back(&place);
            asked.push_back(place.asked);
        }
    }
    if (!asked.empty()) {
        // A single call asks every unfollowed place; each answer fills the place asked at the same
        // index.
        std::vector<std::optional<platform::RealPath>> answers = volumes.realPaths(asked);
        for (std::size_t index = 0; index < answers.size(); ++index)
            unfollowed[index]->found = std::move(answers[index]);
    }
    std::vector<std::optional<platform::RealPath>> found;
    found.reserve(m_places.size());
    for (const Place &place : m_places)
        found.push_back(mayMeet(place) ? *place.found : std::nullopt);
    return found;
}

std::optional<std::vector<QString>> ExcludedPlaces::shownFor(const platform::RealPath &root,
                                                             const QString &volume) const
{
    std::vector<QString> shown;
    // With no places kept by drive there is nothing to show, even when the volume is unknown.
    if (m_onDrives.empty())
        return shown;
    if (volume.isEmpty())
        return std::nullopt;
    const std::optional<platform::MountEntry> rootMount =
        platform::MountTable::holding(*platform::MountTable::current(), root.path, root.device);
    if (!rootMount)
        return std::nullopt;
    const platform::MountPlace rootPlace = platform::MountPlace::of(*rootMount);
    for (const OnDrive &onDrive : m_onDrives) {
        if (onDrive.place.volume != volume)
            continue;
        // A place that this mount does not show is left out of the list.
        if (std::optional<QString> path = onDrive.place.shownThrough(rootPlace))
            shown.push_back(std::move(*path));
    }
    return shown;
}

std::vector<QString> ExcludedPlaces::savedFor(const QString &volume) const
{
    std::vector<QString> saved;
    for (const OnDrive &onDrive : m_onDrives) {
        // With an empty volume, the saved paths of every drive are listed. Places that were never
        // saved are skipped.
        if (!onDrive.saved.isEmpty() && (volume.isEmpty() || onDrive.place.volume == volume))
            saved.push_back(onDrive.saved);
    }
    return saved;
}

void ExcludedPlaces::takeTable(const std::vector<platform::MountEntry> &mounts,
                               std::uint64_t tableChange) const
{
    m_tableChange = tableChange;
    m_places.clear();
    for (const QString &named : m_named) {
        // For example, "/a//b/" becomes "/a/b".
        const QString asked = QDir::cleanPath(named);
        // Every place starts unfollowed, so any answer found through the old table is dropped.
        m_places.push_back({asked, trashDrive(asked, mounts), std::nullopt});
    }
}

} // namespace tallyro::history
