#include "history/FolderReader.h"

#include "platform/FileDescriptor.h"

#include <QList>

#include <algorithm>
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

// Whole-path byte order, the order of the inventory's key: entries by their name bytes, a
// folder's name taken with the "/" its files' paths continue with, so that "a-c" and "a.b"
// come before the files of folder "a".
bool comesBefore(const FolderEntry &first, const FolderEntry &second)
{
    const auto common = static_cast<std::size_t>(std::min(first.name.size(), second.name.size()));
    if (const int order = std::memcmp(first.name.constData(), second.name.constData(), common);
        order != 0)
        return order < 0;
    // The byte after the common part: the name's own, a folder's "/", or none.
    const auto next = [common](const FolderEntry &entry) {
        if (static_cast<std::size_t>(entry.name.size()) > common)
            return static_cast<int>(static_cast<unsigned char>(entry.name[common]));
        return entry.kind == FolderEntry::Kind::folder ? int{'/'} : -1;
    };
    return next(first) < next(second);
}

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
    : m_root(rootDescriptor), m_options(std::move(options))
{
}

FolderReader::Reading FolderReader::read(const QByteArray &relativePath,
                                         const std::optional<FileIdentity> &expected,
                                         const std::shared_ptr<const FolderAncestry> &ancestry,
                                         const std::stop_token &stop) const
{
    Reading reading;
    FolderListing &listing = reading.listing;
    platform::FileDescriptor folder(openFolder(relativePath, ancestry.get()));
    if (folder.get() < 0) {
        listing.error = -folder.get();
        return reading;
    }
    // Looking up "." needs the search permission that reading the entries' status needs
    // too: a folder that can be listed but not entered is unreadable, even when empty.
    struct stat status {};
    if (::fstatat(folder.get(), ".", &status, AT_SYMLINK_NOFOLLOW) != 0) {
        listing.error = errno;
        return reading;
    }
    const FileIdentity self{status.st_dev, status.st_ino};
    if (expected && self != *expected) {
        listing.error = ENOENT;
        return reading;
    }
    const std::unique_ptr<DIR, int (*)(DIR *)> entries(::fdopendir(folder.get()), ::closedir);
    if (!entries) {
        listing.error = errno;
        return reading;
    }
    folder.release();

    bool holdsFolders = false;
    for (;;) {
        if (stop.stop_requested()) {
            listing.error = ECANCELED;
            listing.entries.clear();
            return reading;
        }
        errno = 0;
        const dirent *found = ::readdir(entries.get());
        if (!found) {
            if (errno != 0) { // listing failed part way: what was read is not the folder
                listing.error = errno;
                listing.entries.clear();
                return reading;
            }
            break;
        }
        const char *name = found->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (std::optional<FolderEntry> entry = readEntry(::dirfd(entries.get()), name,
                                                         relativePath, self, ancestry.get())) {
            holdsFolders = holdsFolders || entry->kind == FolderEntry::Kind::folder;
            listing.entries.push_back(std::move(*entry));
        }
    }
    std::sort(listing.entries.begin(), listing.entries.end(), comesBefore);
    if (holdsFolders)
        reading.inside =
            FolderAncestry::inside(ancestry, self, relativePath, ::dirfd(entries.get()));
    return reading;
}

std::optional<FolderEntry> FolderReader::readEntry(int folder, const char *name,
                                                   const QByteArray &folderPath,
                                                   const FileIdentity &self,
                                                   const FolderAncestry *above) const
{
    unsigned int mask = STATX_TYPE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_BLOCKS;
    if (m_options.readsBirthTimes)
        mask |= STATX_BTIME;
    struct statx status {};
    FolderEntry entry;
    entry.name = QByteArray(name);
    if (::statx(folder, name, AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC, mask, &status) != 0) {
        entry.statusError = errno;
        return entry;
    }
    entry.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    entry.inode = status.stx_ino;
    if (S_ISDIR(status.stx_mode)) {
        if (entry.device != m_options.device)
            return std::nullopt; // another drive mounted here
        // A loop, such as a drive bound below itself: its files are counted where it is.
        const FileIdentity identity{entry.device, entry.inode};
        if (identity == self || (above && above->contains(identity)))
            return std::nullopt;
        if (m_options.isSkipped
            && m_options.isSkipped(folderPath.isEmpty() ? entry.name
                                                        : folderPath + '/' + entry.name))
            return std::nullopt;
        entry.kind = FolderEntry::Kind::folder;
        return entry;
    }
    if (!S_ISREG(status.stx_mode))
        return std::nullopt; // links, devices, sockets and pipes count nothing
    entry.kind = FolderEntry::Kind::file;
    entry.size = static_cast<std::int64_t>(status.stx_size);
    entry.allocatedBytes = static_cast<std::int64_t>(status.stx_blocks) * blockSize;
    entry.linkCount = status.stx_nlink;
    if (m_options.readsBirthTimes)
        entry.created = birthTime(status);
    return entry;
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
