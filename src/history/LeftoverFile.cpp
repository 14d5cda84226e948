#include "history/LeftoverFile.h"

#include "history/InFlightNotes.h"
#include "platform/DrivePlace.h"
#include "platform/FileDescriptor.h"
#include "platform/FolderIdentity.h"
#include "platform/VolumeIdentifier.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyro::history {
namespace {

constexpr int folderOnly = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The folder at the relative path, each step taken without following a link; -1 when a
// step is no folder.
int openWithoutLinks(int base, const QByteArray &relativeFolder)
{
    int folder = ::openat(base, ".", folderOnly);
    for (const QByteArray &name : relativeFolder.split('/')) {
        if (folder < 0 || name.isEmpty())
            continue;
        const platform::FileDescriptor parent(folder);
        folder = name == ".." ? -1 : ::openat(parent.get(), name.constData(), folderOnly);
    }
    return folder;
}

// Whether the file is gone from the open folder: removed now, never there, or what has its
// name is not a file this program makes.
bool removedFrom(int folder, const QByteArray &name)
{
    struct stat status {};
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISREG(status.st_mode))
        return true;
    return ::unlinkat(folder, name.constData(), 0) == 0 || errno == ENOENT;
}

// Whether the open folder is seen through the mount with that number.
bool isSeenThrough(int folder, platform::MountNumber mount)
{
    struct statx answer {};
    return ::statx(folder, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MNT_ID, &answer) == 0
        && platform::MountNumber::of(answer) == mount;
}

} // namespace

bool LeftoverFile::removeFrom(int base, const QByteArray &relativeFolder,
                              const QString &volume) const
{
    const platform::FileDescriptor folder(openWithoutLinks(base, relativeFolder));
    if (folder.get() < 0)
        return false;
    std::optional<platform::FolderIdentity> seen = platform::FolderIdentity::ofOpen(folder.get());
    if (seen)
        seen->volume = volume;
    if (!seen || !noted.isFolderSeenAs(*seen) || !removedFrom(folder.get(), noted.name))
        return false;
    InFlightNotes::Note(noteFile).clear();
    return true;
}

bool LeftoverFile::removeWhereNoted(const platform::Volumes &volumes) const
{
    const QString volume =
        platform::volumeIdentifierHolding(QFile::decodeName(noted.folder), volumes)
            .value_or(QString());
    const platform::FileDescriptor root(::open("/", folderOnly));
    return root.get() >= 0
        && (removeFrom(root.get(), noted.folder, volume) || removeAtPlace(root.get(), volumes));
}

bool LeftoverFile::removeAtPlace(int root, const platform::Volumes &volumes) const
{
    const std::optional<platform::DrivePlace> place = noted.folderOnDrive();
    if (!place)
        return false;
    for (const platform::Volume &mounted :
         platform::mountedWithIdentifier(place->volume, volumes)) {
        const std::optional<QString> path = place->shownOn(mounted);
        if (!path || mounted.isCovered || !mounted.mountNumber
            || platform::FolderIdentity::numbersOf(mounted.fileSystemType)
                != platform::FolderIdentity::InodeNumbers::madeUpAtMount)
            continue;
        const platform::FileDescriptor folder(openWithoutLinks(root, QFile::encodeName(*path)));
        // Reached through that very mount: no other file system mounted on the way.
        if (folder.get() >= 0 && isSeenThrough(folder.get(), *mounted.mountNumber)
            && removedFrom(folder.get(), noted.name)) {
            InFlightNotes::Note(noteFile).clear();
            return true;
        }
    }
    return false;
}

} // namespace tallyro::history
