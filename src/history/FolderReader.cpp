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

FolderListing FolderReader::read(const QByteArray &relativePath,
                                 const std::optional<FileIdentity> &expected) const
{
    FolderListing listing;
    platform::FileDescriptor folder(openFolder(relativePath));
    if (folder.get() < 0) {
        listing.error = -folder.get();
        return listing;
    }
    // Looking up "." needs the search permission that reading the entries' status needs
    // too: a folder that can be listed but not entered is unreadable, even when empty.
    struct stat self {};
    if (::fstatat(folder.get(), ".", &self, AT_SYMLINK_NOFOLLOW) != 0) {
        listing.error = errno;
        return listing;
    }
    if (expected && (self.st_dev != expected->device || self.st_ino != expected->inode)) {
        listing.error = ENOENT;
        return listing;
    }
    const std::unique_ptr<DIR, int (*)(DIR *)> entries(::fdopendir(folder.get()), ::closedir);
    if (!entries) {
        listing.error = errno;
        return listing;
    }
    folder.release();

    for (;;) {
        errno = 0;
        const dirent *found = ::readdir(entries.get());
        if (!found) {
            if (errno != 0) { // listing failed part way: what was read is not the folder
                listing.error = errno;
                listing.entries.clear();
            }
            break;
        }
        const char *name = found->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (std::optional<FolderEntry> entry = readEntry(::dirfd(entries.get()), name,
                                                         relativePath))
            listing.entries.push_back(std::move(*entry));
    }
    std::sort(listing.entries.begin(), listing.entries.end(), comesBefore);
    return listing;
}

std::optional<FolderEntry> FolderReader::readEntry(int folder, const char *name,
                                                   const QByteArray &folderPath) const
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
// so a folder swapped for a link during the walk cannot lead it elsewhere. Returns the
// descriptor, or the negated reason.
int FolderReader::openFolder(const QByteArray &relativePath) const
{
    if (relativePath.isEmpty()) {
        const int descriptor = ::openat(m_root, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return descriptor >= 0 ? descriptor : -errno;
    }
    if (m_resolvesBeneath.load(std::memory_order_relaxed)) {
        open_how how{};
        how.flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const long descriptor =
            ::syscall(SYS_openat2, m_root, relativePath.constData(), &how, sizeof how);
        if (descriptor >= 0)
            return static_cast<int>(descriptor);
        if (errno != ENOSYS && errno != EPERM)
            return -errno;
        m_resolvesBeneath.store(false, std::memory_order_relaxed);
    }
    return openByComponents(relativePath);
}

// The same, one name at a time, where openat2 is not available.
int FolderReader::openByComponents(const QByteArray &relativePath) const
{
    const QList<QByteArray> names = relativePath.split('/');
    int parent = m_root;
    for (qsizetype index = 0; index < names.size(); ++index) {
        const bool isLast = index + 1 == names.size();
        const int flags = (isLast ? O_RDONLY : O_PATH) | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        const int descriptor = ::openat(parent, names[index].constData(), flags);
        const int reason = errno;
        if (parent != m_root)
            ::close(parent);
        if (descriptor < 0)
            return -reason;
        parent = descriptor;
    }
    return parent;
}

} // namespace tallyro::history
