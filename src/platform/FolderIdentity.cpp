/*
 * Reads a folder's identity from the kernel and compares two identities. folderAt asks statx first
 * and then, with matching flags, name_to_handle_at, and turns the answers into a FolderIdentity.
 * likeness, isOnSameDrive and isToldApartByDevice then compare a known identity with one seen now.
 * A file system that makes inode numbers up at mount can match only by birth time.
 */
#include "platform/FolderIdentity.h"

#include <QSet>

#include <array>
#include <cerrno>
#include <cstddef>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace tallyro::platform {
namespace {

std::optional<FolderIdentity> folderAt(int parent, const char *name, int flags)
{
    struct statx answer {};
    if (FolderIdentity::ask(parent, name, flags, answer) != 0)
        return std::nullopt;
    // A failed statx has already left its errno; a non-folder sets ENOTDIR so callers can tell why
    // nothing came back.
    if (!S_ISDIR(answer.stx_mode)) {
        errno = ENOTDIR;
        return std::nullopt;
    }
    return FolderIdentity::of(answer, FolderIdentity::handleOf(parent, name, flags));
}

} // namespace

FolderIdentity FolderIdentity::of(const struct statx &answer, QByteArray handle)
{
    FolderIdentity identity;
    // makedev packs the major and minor numbers into the single dev_t form that device comparisons
    // use.
    identity.device = makedev(answer.stx_dev_major, answer.stx_dev_minor);
    identity.inode = answer.stx_ino;
    // The kernel may answer fewer fields than asked; stx_mask tells whether the birth time came,
    // and it stays absent otherwise.
    if (answer.stx_mask & STATX_BTIME)
        identity.birthTime = BirthTime{answer.stx_btime.tv_sec, answer.stx_btime.tv_nsec};
    identity.handle = std::move(handle);
    return identity;
}

std::optional<FolderIdentity> FolderIdentity::ofOpen(int descriptor)
{
    // An empty name with AT_EMPTY_PATH makes statx describe the descriptor itself.
    return folderAt(descriptor, "", AT_EMPTY_PATH);
}

std::optional<FolderIdentity> FolderIdentity::ofPath(const QByteArray &path)
{
    return folderAt(AT_FDCWD, path.constData(), 0);
}

int FolderIdentity::ask(int parent, const char *name, int flags, struct statx &answer)
{
    const unsigned mask = STATX_TYPE | STATX_INO | STATX_BTIME | STATX_MNT_ID;
    return ::statx(parent, name, flags | AT_STATX_DONT_SYNC, mask, &answer) == 0 ? 0 : errno;
}

QByteArray FolderIdentity::handleOf(int parent, const char *name, int flags)
{
    // Room for the header plus the largest handle, aligned so the cast below is valid;
    // handle_bytes tells the kernel that capacity.
    alignas(file_handle) std::array<unsigned char, sizeof(file_handle) + MAX_HANDLE_SZ> room{};
    auto *const handle = reinterpret_cast<file_handle *>(room.data());
    handle->handle_bytes = MAX_HANDLE_SZ;
    int mountId = 0;
    // name_to_handle_at does not follow links unless told to, while statx does, so this maps one
    // convention onto the other; only AT_EMPTY_PATH is passed on from the statx flags.
    const int follows = flags & AT_SYMLINK_NOFOLLOW ? 0 : AT_SYMLINK_FOLLOW;
    if (::name_to_handle_at(parent, name, handle, &mountId, follows | (flags & AT_EMPTY_PATH))
        != 0)
        return {};
    // The handle's type, then its bytes.
    const std::size_t start = offsetof(file_handle, handle_type);
    // The kernel rewrites handle_bytes to the real length, so with the usual layout an 8-byte
    // handle yields 4 + 8 = 12 bytes; handle_bytes itself is left out.
    return QByteArray(reinterpret_cast<const char *>(room.data()) + start,
                      qsizetype(offsetof(file_handle, f_handle) - start + handle->handle_bytes));
}

FolderIdentity::InodeNumbers FolderIdentity::numbersOf(const QString &fileSystemType)
{
    // Never freed, so the set stays readable from any thread until the process ends.
    static const auto *const madeUp = new QSet<QString>{
        QStringLiteral("exfat"), QStringLiteral("fuseblk"), QStringLiteral("msdos"),
        QStringLiteral("ntfs"),  QStringLiteral("ntfs3"),   QStringLiteral("vfat")};
    return madeUp->contains(fileSystemType) ? InodeNumbers::madeUpAtMount : InodeNumbers::kept;
}

FolderIdentity::Likeness FolderIdentity::likeness(const FolderIdentity &known,
                                                  const FolderIdentity &seen,
                                                  InodeNumbers numbers)
{
    const bool isSameNumber = numbers == InodeNumbers::madeUpAtMount || known.inode == seen.inode;
    // A handle holds the number too: one made up at mount is no handle for good.
    const bool isOtherHandle = numbers == InodeNumbers::kept && !known.handle.isEmpty()
        && !seen.handle.isEmpty() && known.handle != seen.handle;
    // With kept numbers, the same inode and no birth time on either side, this falls through to
    // sameNumber; with made-up numbers and no birth times it ends as other.
    if (!isSameNumber || isOtherHandle)
        return Likeness::other;
    if (known.birthTime && seen.birthTime)
        return *known.birthTime == *seen.birthTime ? Likeness::same : Likeness::other;
    // A number made up at mount tells nothing at all.
    return numbers == InodeNumbers::kept ? Likeness::sameNumber : Likeness::other;
}

bool FolderIdentity::isOnSameDrive(const FolderIdentity &known, const FolderIdentity &seen)
{
    // The volume decides only when both sides have one; otherwise the device numbers do.
    if (!known.volume.isEmpty() && !seen.volume.isEmpty())
        return known.volume == seen.volume;
    return known.device == seen.device;
}

bool FolderIdentity::isToldApartByDevice(const FolderIdentity &known, const FolderIdentity &seen)
{
    // A known handle means a differing device number alone never tells the folders apart.
    return known.device != seen.device && known.handle.isEmpty();
}

} // namespace tallyro::platform
