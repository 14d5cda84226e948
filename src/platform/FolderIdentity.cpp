#include "platform/FolderIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace tallyro::platform {

FolderIdentity FolderIdentity::of(const struct statx &answer, QByteArray handle,
                                  std::optional<MountIdentity> mount)
{
    FolderIdentity identity;
    identity.device = makedev(answer.stx_dev_major, answer.stx_dev_minor);
    identity.inode = answer.stx_ino;
    if (answer.stx_mask & STATX_BTIME)
        identity.birthTime = BirthTime{answer.stx_btime.tv_sec, answer.stx_btime.tv_nsec};
    identity.handle = std::move(handle);
    identity.mount = std::move(mount);
    return identity;
}

FolderIdentity::Likeness FolderIdentity::likeness(const FolderIdentity &known,
                                                  const FolderIdentity &seen,
                                                  InodeNumbers numbers)
{
    const bool isSameNumber = numbers == InodeNumbers::madeUpAtMount || known.inode == seen.inode;
    // A handle holds the number too: one made up at mount is no handle for good.
    const bool isOtherHandle = numbers == InodeNumbers::kept && !known.handle.isEmpty()
        && !seen.handle.isEmpty() && known.handle != seen.handle;
    if (!isSameNumber || isOtherHandle)
        return Likeness::other;
    if (known.birthTime && seen.birthTime)
        return *known.birthTime == *seen.birthTime ? Likeness::same : Likeness::other;
    // A number made up at mount tells nothing at all.
    return numbers == InodeNumbers::kept ? Likeness::sameNumber : Likeness::other;
}

} // namespace tallyro::platform
