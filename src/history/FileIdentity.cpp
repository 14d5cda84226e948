/*
 * Reads a path's device and inode with stat, which follows a final symbolic link. Any stat failure
 * gives no identity.
 */
#include "history/FileIdentity.h"

#include <sys/stat.h>

namespace tallyro::history {

std::optional<FileIdentity> fileIdentity(const QByteArray &path)
{
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace tallyro::history
