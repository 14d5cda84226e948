#include "checking/ChosenFolderCover.h"

#include "checking/DriveMounts.h"
#include "checking/FileSystemFolder.h"
#include "platform/Bookmark.h"
#include "platform/MountTable.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

namespace tallyro::checking {

namespace {

using platform::MountEntry;

// Mounts made while a choice is judged make a picture stale; a few fresh ones settle it.
constexpr int pictureAttempts = 3;

// A folder as a path reaches it now.
struct SeenFolder {
    QString realPath;
    std::uint64_t mountId = 0;
};

std::optional<SeenFolder> seenFolder(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct statx status {};
    if (::statx(AT_FDCWD, encoded.constData(), AT_STATX_DONT_SYNC, STATX_TYPE | STATX_MNT_ID,
                &status)
            != 0
        || !(status.stx_mask & STATX_MNT_ID) || !S_ISDIR(status.stx_mode))
        return std::nullopt;
    const std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(encoded.constData(), nullptr), &std::free);
    if (!real)
        return std::nullopt;
    return SeenFolder{QFile::decodeName(real.get()), status.stx_mnt_id};
}

// Absent when no folder is there, or its file system did not answer in time.
std::optional<SeenFolder> askedSeenFolder(const QString &path, const platform::Volumes &volumes)
{
    return volumes
        .answerWithinLimit<std::optional<SeenFolder>>(path, [path] { return seenFolder(path); })
        .value_or(std::nullopt);
}

// Read afresh for each choice: a folder renamed above a mount point changes the table's paths
// without a word from the kernel.
std::vector<MountEntry> freshPicture()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    return platform::MountTable::parse(table.readAll());
}

const MountEntry *mountWithId(const std::vector<MountEntry> &picture, std::uint64_t id)
{
    for (const MountEntry &entry : picture) {
        if (std::uint64_t(entry.mountId) == id)
            return &entry;
    }
    return nullptr;
}

enum class Verdict { cover, notCover, pictureStale };

Verdict judged(const SeenFolder &chosen, const SeenFolder &atLocation,
               const platform::Bookmark::MountPlace &savedMount,
               const history::LocationRecord &location, const std::vector<MountEntry> &picture,
               const platform::Volumes &volumes)
{
    const MountEntry *shownThrough = mountWithId(picture, atLocation.mountId);
    const MountEntry *chosenThrough = mountWithId(picture, chosen.mountId);
    if (!shownThrough || !chosenThrough)
        return Verdict::pictureStale; // a mount newer than the picture
    const std::optional<FileSystemFolder> shown =
        FileSystemFolder::shownBy(*shownThrough, atLocation.realPath);
    if (!shown)
        return Verdict::pictureStale; // a folder above the mount point renamed since
    bool isSavedMountThere = false;
    const DriveMounts driveMounts = DriveMounts::of(location.volumeID, picture, volumes);
    for (const MountEntry &mount : driveMounts.entries()) {
        if (mount.mountPoint != savedMount.mountPoint || mount.root != savedMount.root)
            continue;
        // The location's own folder, seen through a mount of it onto itself, say.
        if (FileSystemFolder::shownBy(mount, atLocation.realPath) == shown)
            return Verdict::notCover;
        isSavedMountThere = true;
    }
    if (!isSavedMountThere)
        return Verdict::notCover;
    return FileSystemFolder::shownBy(*chosenThrough, chosen.realPath) == shown ? Verdict::cover
                                                                             : Verdict::notCover;
}

} // namespace

bool isCoverOfLocation(const QString &chosen, const history::LocationRecord &location,
                       const platform::Volumes &volumes)
{
    if (!location.bookmark)
        return false;
    const std::optional<platform::Bookmark::Saved> saved =
        platform::Bookmark::read(*location.bookmark);
    if (!saved || !saved->mount)
        return false;
    for (int attempt = 0; attempt < pictureAttempts; ++attempt) {
        // Asked after the picture is taken: a mount the picture lacks is newer, and the next
        // picture has it.
        const std::vector<MountEntry> picture = freshPicture();
        const std::optional<SeenFolder> atLocation = askedSeenFolder(location.path, volumes);
        const std::optional<SeenFolder> atChoice = askedSeenFolder(chosen, volumes);
        if (!atLocation || !atChoice)
            return false;
        switch (judged(*atChoice, *atLocation, *saved->mount, location, picture, volumes)) {
        case Verdict::cover:
            return true;
        case Verdict::notCover:
            return false;
        case Verdict::pictureStale:
            break;
        }
    }
    return false;
}

} // namespace tallyro::checking
