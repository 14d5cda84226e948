/*
 * Finds the default data folder and makes folders and files that only their owner may read.
 * preparePrivateFolder creates the folder through makeFolder and opens it once. It narrows the
 * folder's mode through that descriptor, then passes the same descriptor to narrowOwnFiles, which
 * changes entries only by name relative to it. createPrivateFile makes a new file exclusively and
 * sets its mode to 0600.
 */
#include "platform/DataFolder.h"

#include "platform/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>

namespace tallyro::platform {

namespace {

constexpr mode_t privateFolderMode = S_IRWXU;
constexpr mode_t privateFileMode = S_IRUSR | S_IWUSR;
// The group and other bits together: 0077.
constexpr mode_t othersPermissions = S_IRWXG | S_IRWXO;

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

bool isMine(const struct stat &status)
{
    return status.st_uid == ::geteuid();
}

bool isWide(mode_t mode)
{
    return (mode & othersPermissions) != 0;
}

mode_t narrowed(mode_t mode)
{
    // Keeps the permission and special bits but drops the group and other bits: 0755 becomes 0700,
    // and 0644 becomes 0600.
    return mode & 07777 & ~othersPermissions;
}

// Creates the folder if it is missing; isNew tells whether it was made here.
std::error_code makeFolder(const QByteArray &folder, bool &isNew)
{
    // mkdir applies the umask, so a new folder may get fewer bits than 0700; preparePrivateFolder
    // sets them afterwards.
    isNew = ::mkdir(folder.constData(), privateFolderMode) == 0;
    // An existing folder counts as success, and isNew stays false.
    if (isNew || errno == EEXIST)
        return {};
    // Only a missing parent is retried; any other error is returned at once.
    if (errno != ENOENT)
        return lastError();
    std::error_code error;
    // Parents get the usual modes. The folder itself is then made again with 0700, and EEXIST from
    // a concurrent creation still counts as success.
    std::filesystem::create_directories(std::filesystem::path(folder.toStdString()).parent_path(),
                                        error);
    if (error)
        return error;
    isNew = ::mkdir(folder.constData(), privateFolderMode) == 0;
    return isNew || errno == EEXIST ? std::error_code() : lastError();
}

// Narrows the regular files of this user that isOwnFile picks. A name may be replaced by a
// link between the look and the change, so the change never follows one.
std::error_code narrowOwnFiles(int folder, const std::function<bool(const QString &)> &isOwnFile)
{
    // fdopendir takes over the descriptor it is given and closedir closes it, so a second one is
    // opened; the caller's descriptor must stay open for fstatat and fchmodat.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return lastError();
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(::fdopendir(listed), &::closedir);
    // When fdopendir fails, it has not taken over the descriptor, so it is closed here, after
    // errno has been saved.
    if (!listing) {
        const std::error_code error = lastError();
        ::close(listed);
        return error;
    }
    for (;;) {
        // Reset so that a null from readdir can tell the end of the listing, with errno still 0,
        // from a failure.
        errno = 0;
        const dirent *entry = ::readdir(listing.get());
        if (entry == nullptr)
            return errno == 0 ? std::error_code() : lastError();
        if (!isOwnFile(QFile::decodeName(entry->d_name)))
            continue;
        struct stat status {};
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            // An entry removed since it was listed is skipped.
            if (errno == ENOENT)
                continue;
            return lastError();
        }
        // Links, folders, other users' files and files already without group or other bits are
        // left alone.
        if (!S_ISREG(status.st_mode) || !isMine(status) || !isWide(status.st_mode))
            continue;
        // A name removed between fstatat and fchmodat is skipped as well.
        if (::fchmodat(folder, entry->d_name, narrowed(status.st_mode), AT_SYMLINK_NOFOLLOW) != 0
            && errno != ENOENT)
            return lastError();
    }
}

} // namespace

QString defaultDataFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Falls back to the usual XDG location when Qt reports none.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(base).filePath(QStringLiteral("Tallyro"));
}

bool isDefaultDataFolder(const QString &path)
{
    const QString defaultFolder = defaultDataFolder();
    struct stat named {};
    struct stat standard {};
    // Compares device and inode, so links and other spellings of the same folder match; when
    // either path can't be stat'd, the cleaned strings are compared instead.
    if (::stat(QFile::encodeName(path).constData(), &named) == 0
        && ::stat(QFile::encodeName(defaultFolder).constData(), &standard) == 0)
        return named.st_dev == standard.st_dev && named.st_ino == standard.st_ino;
    return QDir::cleanPath(path) == QDir::cleanPath(defaultFolder);
}

std::error_code preparePrivateFolder(const QString &path, bool narrowsExisting,
                                     const std::function<bool(const QString &)> &isOwnFile)
{
    QByteArray folder = QFile::encodeName(path);
    // Trailing slashes are dropped so that mkdir and parent_path see the folder's own name; a lone
    // "/" is kept.
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    bool isNew = false;
    if (const std::error_code error = makeFolder(folder, isNew))
        return error;
    const FileDescriptor descriptor(
        ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.get() < 0)
        return lastError();
    struct stat status {};
    if (::fstat(descriptor.get(), &status) != 0)
        return lastError();
    // A new folder is set outright, since the umask may have taken the owner's bits too.
    if (isMine(status) && (isNew || (narrowsExisting && isWide(status.st_mode)))
        && ::fchmod(descriptor.get(), isNew ? privateFolderMode : narrowed(status.st_mode)) != 0)
        return lastError();
    // Files are narrowed whatever narrowsExisting says, through the descriptor of the folder that
    // was just checked.
    return narrowOwnFiles(descriptor.get(), isOwnFile);
}

std::error_code createPrivateFile(const QString &path)
{
    const FileDescriptor descriptor(::open(QFile::encodeName(path).constData(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, privateFileMode));
    // With O_EXCL, an existing file fails with EEXIST; that counts as success, and the file's mode
    // is left unchanged.
    if (descriptor.get() < 0)
        return errno == EEXIST ? std::error_code() : lastError();
    // The umask may have taken the owner's own bits.
    if (::fchmod(descriptor.get(), privateFileMode) != 0)
        return lastError();
    return {};
}

} // namespace tallyro::platform
