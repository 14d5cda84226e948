#include "history/FolderReader.h"

#include "history/WalkOrder.h"
#include "platform/FileDescriptor.h"

#include <QList>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tallyro::history {
namespace {

constexpr std::int64_t blockSize = 512;

double birthTime(const struct statx &status)
{
    // No birth time on this file system: estimates skip the file rather than guess its
    // creation from a later modification.
    if (!(status.stx_mask & STATX_BTIME))
        return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(status.stx_btime.tv_sec) + status.stx_btime.tv_nsec / 1e9;
}

} // namespace

FolderReader::FolderReader(int rootDescriptor, Options options)
    : m_root(rootDescriptor)
    , m_options(std::move(options))
    , m_lastAnswer(std::chrono::steady_clock::now().time_since_epoch().count())
{
}

std::chrono::steady_clock::time_point FolderReader::lastAnswer() const noexcept
{
    using Clock = std::chrono::steady_clock;
    return Clock::time_point(Clock::duration(m_lastAnswer.load(std::memory_order_relaxed)));
}

void FolderReader::noteAnswer() const noexcept
{
    m_lastAnswer.store(std::chrono::steady_clock::now().time_since_epoch().count(),
                       std::memory_order_relaxed);
}

FolderReader::Reading FolderReader::read(const QByteArray &relativePath,
                                         const std::optional<FileIdentity> &expected,
                                         const std::shared_ptr<const FolderAncestry> &ancestry,
                                         const std::stop_token &stop) const
{
    Listed folder = list(relativePath, expected, ancestry, stop);
    readStatus(folder, 0, folder.size(), stop);
    return finish(std::move(folder), stop);
}

FolderReader::Listed FolderReader::list(const QByteArray &relativePath,
                                        const std::optional<FileIdentity> &expected,
                                        const std::shared_ptr<const FolderAncestry> &ancestry,
                                        const std::stop_token &stop) const
{
    Listed listed;
    listed.m_path = relativePath;
    listed.m_ancestry = ancestry;
    platform::FileDescriptor folder(openFolder(relativePath, ancestry.get()));
    noteAnswer();
    if (folder.get() < 0) {
        listed.m_error = -folder.get();
        return listed;
    }
    // Looking up "." needs the search permission that reading the entries' status needs
    // too: a folder that can be listed but not entered is unreadable, even when empty.
    struct stat status {};
    if (::fstatat(folder.get(), ".", &status, AT_SYMLINK_NOFOLLOW) != 0) {
        listed.m_error = errno;
        return listed;
    }
    listed.m_self = {status.st_dev, status.st_ino};
    if (expected && listed.m_self != *expected) {
        listed.m_error = ENOENT;
        return listed;
    }
    listed.m_directory.reset(::fdopendir(folder.get()));
    if (!listed.m_directory) {
        listed.m_error = errno;
        return listed;
    }
    folder.release();

    for (;;) {
        if (stop.stop_requested()) {
            listed.m_error = ECANCELED;
            listed.m_entries.clear();
            return listed;
        }
        errno = 0;
        const dirent *found = ::readdir(listed.m_directory.get());
        noteAnswer();
        if (!found) {
            if (errno != 0) { // listing failed part way: what was read is not the folder
                listed.m_error = errno;
                listed.m_entries.clear();
                return listed;
            }
            break;
        }
        const char *name = found->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        listed.m_entries.push_back({.name = QByteArray(name)});
    }
    listed.m_found.resize(listed.m_entries.size());
    return listed;
}

void FolderReader::readStatus(Listed &folder, std::size_t begin, std::size_t end,
                              const std::stop_token &stop) const
{
    if (begin >= end)
        return; // a folder that could not be listed is not open
    const int descriptor = ::dirfd(folder.m_directory.get());
    for (std::size_t index = begin; index < end; ++index) {
        if (stop.stop_requested())
            return; // finish gives the folder up
        folder.m_found[index] = readEntry(descriptor, folder.m_entries[index], folder.m_path,
                                          folder.m_self, folder.m_ancestry.get());
    }
}

FolderReader::Reading FolderReader::finish(Listed folder, const std::stop_token &stop)
{
    Reading reading;
    FolderListing &listing = reading.listing;
    listing.error = folder.m_error;
    if (listing.error == 0 && stop.stop_requested())
        listing.error = ECANCELED;
    if (listing.error != 0)
        return reading;
    std::vector<FolderEntry> &entries = folder.m_entries;
    std::size_t kept = 0;
    bool holdsFolders = false;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (folder.m_found[index] == Listed::Found::mountPoint)
            listing.mountPoints.push_back(std::move(entries[index].name));
        if (folder.m_found[index] != Listed::Found::entry)
            continue;
        holdsFolders = holdsFolders || entries[index].kind == FolderEntry::Kind::folder;
        if (kept != index)
            entries[kept] = std::move(entries[index]);
        ++kept;
    }
    entries.resize(kept);
    sortInWalkOrder(entries);
    listing.entries = std::move(entries);
    if (holdsFolders)
        reading.inside = FolderAncestry::inside(std::move(folder.m_ancestry), folder.m_self,
                                                folder.m_path,
                                                ::dirfd(folder.m_directory.get()));
    return reading;
}

FolderReader::Listed::Found FolderReader::readEntry(int folder, FolderEntry &entry,
                                                    const QByteArray &folderPath,
                                                    const FileIdentity &self,
                                                    const FolderAncestry *above) const
{
    using Found = Listed::Found;
    unsigned int mask = STATX_TYPE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_BLOCKS;
    if (m_options.readsBirthTimes)
        mask |= STATX_BTIME;
    if (m_options.rootMount.id)
        mask |= STATX_MNT_ID;
    struct statx status {};
    const char *name = entry.name.constData();
    // An automount point is not mounted for the walk: it is left out as a mount point.
    const int answer = ::statx(folder, name,
                               AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC, mask,
                               &status);
    noteAnswer();
    if (answer != 0) {
        entry.statusError = errno;
        return Found::entry;
    }
    // Another drive, or a folder or file of any file system bound here: what it shows is
    // counted where a walk reaches it without crossing a mount.
    if (m_options.rootMount.isMountPoint(status, folderPath, entry.name))
        return Found::mountPoint;
    entry.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    entry.inode = status.stx_ino;
    if (S_ISDIR(status.stx_mode)) {
        // A btrfs subvolume made below the root, a drive mounted where no mount shows it.
        if (entry.device != m_options.device)
            return Found::leftOut;
        // A loop no mount shows (a file system that lists a folder below itself): its files
        // are counted where it is.
        const FileIdentity identity{entry.device, entry.inode};
        if (identity == self || (above && above->contains(identity)))
            return Found::leftOut;
        if (m_options.isSkipped
            && m_options.isSkipped(folderPath.isEmpty() ? entry.name
                                                        : folderPath + '/' + entry.name))
            return Found::leftOut;
        entry.kind = FolderEntry::Kind::folder;
        return Found::entry;
    }
    if (!S_ISREG(status.stx_mode))
        return Found::leftOut; // links, devices, sockets and pipes count nothing
    entry.kind = FolderEntry::Kind::file;
    entry.size = static_cast<std::int64_t>(status.stx_size);
    entry.allocatedBytes = static_cast<std::int64_t>(status.stx_blocks) * blockSize;
    entry.linkCount = status.stx_nlink;
    if (m_options.readsBirthTimes)
        entry.created = birthTime(status);
    return Found::entry;
}

// Opens the folder for listing without following a symbolic link anywhere below the root,
// so a folder swapped for a link during the walk cannot lead it elsewhere, and by a path
// from the nearest open folder above it. Returns the descriptor, or the negated reason.
int FolderReader::openFolder(const QByteArray &relativePath,
                             const FolderAncestry *ancestry) const
{
    if (relativePath.isEmpty()) {
        const int descriptor = ::openat(m_root, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return descriptor >= 0 ? descriptor : -errno;
    }
    const int base = ancestry ? ancestry->baseDescriptor(m_root) : m_root;
    const QByteArray path = ancestry ? ancestry->pathFromBase(relativePath) : relativePath;
    if (m_resolvesBeneath.load(std::memory_order_relaxed)) {
        open_how how{};
        how.flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const long descriptor = ::syscall(SYS_openat2, base, path.constData(), &how, sizeof how);
        if (descriptor >= 0)
            return static_cast<int>(descriptor);
        if (errno != ENOSYS && errno != EPERM)
            return -errno;
        m_resolvesBeneath.store(false, std::memory_order_relaxed);
    }
    return openByComponents(base, path);
}

// The same, one name at a time, where openat2 is not available.
int FolderReader::openByComponents(int base, const QByteArray &path)
{
    const QList<QByteArray> names = path.split('/');
    int parent = base;
    for (qsizetype index = 0; index < names.size(); ++index) {
        const bool isLast = index + 1 == names.size();
        const int flags = (isLast ? O_RDONLY : O_PATH) | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        const int descriptor = ::openat(parent, names[index].constData(), flags);
        const int reason = errno;
        if (parent != base)
            ::close(parent);
        if (descriptor < 0)
            return -reason;
        parent = descriptor;
    }
    return parent;
}

} // namespace tallyro::history
