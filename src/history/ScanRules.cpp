#include "history/ScanRules.h"

#include "history/RelativePath.h"
#include "platform/MountTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <optional>

#include <unistd.h>

namespace tallyro::history {
namespace {

QByteArray standardizedPath(const QString &path)
{
    return QFile::encodeName(QDir::cleanPath(path));
}

QByteArray lastComponent(const QByteArray &path, qsizetype *start = nullptr)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (start)
        *start = slash;
    return path.mid(slash + 1);
}

const QByteArray &ownUserID()
{
    static const QByteArray id = QByteArray::number(static_cast<qulonglong>(getuid()));
    return id;
}

// The desktop trash of the home folder ends in "Trash"; the trash at the top of
// another drive is ".Trash-<uid>", or "<uid>" inside a shared ".Trash".
bool isTrashFolder(const QByteArray &path)
{
    qsizetype slash = 0;
    const QByteArray last = lastComponent(path, &slash);
    if (last == "Trash" || last == ".Trash-" + ownUserID())
        return true;
    return last == ownUserID() && slash > 0 && lastComponent(path.left(slash)) == ".Trash";
}

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

const QSet<QByteArray> &systemFolderNames()
{
    static const QSet<QByteArray> names{
        ".Spotlight-V100", ".fseventsd", ".DocumentRevisions-V100", ".TemporaryItems",
        ".Trashes", ".MobileBackups", ".PKInstallSandboxManager",
        ".PKInstallSandboxManager-SystemSoftware", ".PreviousSystemInformation", ".exclave",
        ".vol", "lost+found"};
    return names;
}

ScanRules::ScanRules(const QString &root, bool systemFolders,
                     const std::vector<QString> &excluded,
                     std::optional<FileIdentity> rootFolder, const platform::Volumes &volumes)
    : ScanRules(root, systemFolders, ExcludedPlaces(excluded), rootFolder, volumes)
{
}

ScanRules::ScanRules(const QString &root, bool systemFolders, const ExcludedPlaces &excluded,
                     std::optional<FileIdentity> rootFolder, const platform::Volumes &volumes,
                     QString rootVolume)
    : rootFolder(rootFolder), volume(std::move(rootVolume))
{
    if (systemFolders)
        excludedPaths = systemFolderNames();
    const QByteArray namedRoot = standardizedPath(root);
    rootPaths.push_back(namedRoot);
    if (excluded.named().empty())
        return;
    const auto leaveUncounted = [this](const QByteArray &relative, bool isTrash) {
        if (relative.isEmpty())
            return;
        uncountedPaths.insert(relative);
        if (isTrash)
            trashPaths.insert(relative);
    };
    for (const QString &place : excluded.named()) {
        const QByteArray path = standardizedPath(place);
        leaveUncounted(pathBelow(namedRoot, path), isTrashFolder(path));
    }
    // Where the walk can't tell where its mount shows the places on its drive, one of them may
    // still be met where it was saved: left out there, as a place named by its path is.
    const auto leaveSavedUncounted = [&] {
        for (const QString &saved : excluded.savedFor(volume))
            leaveUncounted(pathBelow(namedRoot, standardizedPath(saved)), false);
    };
    const std::optional<platform::RealPath> realRoot =
        volumes.realPaths({QFile::decodeName(namedRoot)}).front();
    if (!realRoot || !realRoot->exists) {
        leaveSavedUncounted();
        return;
    }
    const std::vector<std::optional<platform::RealPath>> found =
        excluded.foundFor(*realRoot, volumes);
    const QByteArray rootPath = QFile::encodeName(realRoot->path);
    if (rootPath != namedRoot)
        rootPaths.push_back(rootPath);
    if (const std::optional<std::vector<QString>> shown = excluded.shownFor(*realRoot, volume)) {
        for (const QString &place : *shown)
            leaveUncounted(pathBelow(rootPath, QFile::encodeName(place)), false);
    } else {
        leaveSavedUncounted();
    }
    const FileIdentity rootIdentity{realRoot->device, realRoot->inode};
    for (std::size_t index = 0; index < found.size(); ++index) {
        const std::optional<platform::RealPath> &place = found[index];
        if (!place)
            continue;
        const bool isTrash = isTrashFolder(standardizedPath(excluded.named()[index]));
        // A place named through a link is met by the walk at its real path.
        leaveUncounted(pathBelow(rootPath, QFile::encodeName(place->path)), isTrash);
        // The walk never leaves the root's device, and never meets the root as an entry.
        const FileIdentity identity{place->device, place->inode};
        if (!place->exists || identity.device != rootIdentity.device
            || identity == rootIdentity)
            continue;
        uncountedPlaces.insert(identity);
        if (isTrash)
            trashPlaces.insert(identity);
    }
}

std::vector<QString> defaultExclusionURLs(const QString &dataFolder,
                                          const std::vector<QString> &exportedPaths,
                                          const QString &homeFolder)
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(dataHome))
        dataHome = joined(homeFolder, QStringLiteral(".local/share"));
    std::vector<QString> places{joined(dataHome, QStringLiteral("Trash"))};
    for (const platform::MountEntry &mount : *platform::MountTable::current()) {
        // Looking inside an automount point mounts what it stands for (a network share); once
        // mounted, that file system is listed at the same place.
        if (mount.fileSystemType == QLatin1String("autofs"))
            continue;
        for (const QByteArray &trash : topTrashNames())
            places.push_back(joined(mount.mountPoint, QFile::decodeName(trash)));
    }
    places.push_back(dataFolder);
    places.push_back(QCoreApplication::applicationFilePath());
    places.insert(places.end(), exportedPaths.begin(), exportedPaths.end());
    return places;
}

} // namespace tallyro::history
