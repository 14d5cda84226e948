#include "history/ScanRules.h"

#include "platform/MountTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <memory>
#include <optional>

#include <unistd.h>

namespace tallyro::history {
namespace {

QByteArray standardizedPath(const QString &path)
{
    return QFile::encodeName(QDir::cleanPath(path));
}

// The path with every link resolved, or empty when it cannot be (a missing place).
QByteArray realPath(const QByteArray &path)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(path.constData(), nullptr), &std::free);
    return resolved ? QByteArray(resolved.get()) : QByteArray();
}

// The place's path relative to the root, or empty when it is not inside it.
QByteArray pathBelow(const QByteArray &root, const QByteArray &place)
{
    QByteArray prefix = root;
    if (!prefix.endsWith('/'))
        prefix.append('/');
    if (place.size() <= prefix.size() || !place.startsWith(prefix))
        return {};
    return place.mid(prefix.size());
}

QByteArray lastComponent(const QByteArray &path, qsizetype *start = nullptr)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (start)
        *start = slash;
    return path.mid(slash + 1);
}

QByteArray ownUserID()
{
    return QByteArray::number(static_cast<qulonglong>(getuid()));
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

// A place as its file system tells it: its real path, and what it is on disk.
struct ResolvedPlace {
    QByteArray real; // empty when the place is missing
    std::optional<FileIdentity> identity;
};

ResolvedPlace resolved(const QByteArray &path)
{
    ResolvedPlace place{realPath(path), std::nullopt};
    if (!place.real.isEmpty())
        place.identity = fileIdentity(place.real);
    return place;
}

// The root and the places, in order, resolved by the one file system that holds them all.
struct ResolvedRoot {
    ResolvedPlace root;
    std::vector<ResolvedPlace> places;
};

// Whether the mount table, read without asking any file system, shows the path on the same
// file system as `mount` (through any of its mounts: a root that is a bind mount meets what
// lies below the bound folder).
bool isOnFileSystem(const std::vector<platform::MountEntry> &table, const QByteArray &path,
                    const std::optional<platform::MountEntry> &mount)
{
    const std::optional<platform::MountEntry> holding =
        platform::MountTable::holding(table, QFile::decodeName(path), std::nullopt);
    return mount && holding && holding->deviceMajor == mount->deviceMajor
        && holding->deviceMinor == mount->deviceMinor;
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
                     std::optional<std::uint64_t> rootDevice, const platform::Volumes &volumes)
    : rootDevice(rootDevice)
{
    if (systemFolders)
        excludedPaths = systemFolderNames();
    if (excluded.empty())
        return;
    const QByteArray namedRoot = standardizedPath(root);
    const std::vector<platform::MountEntry> table =
        platform::MountTable::parse(platform::MountTable::readCurrent());
    const std::optional<platform::MountEntry> rootMount =
        platform::MountTable::holding(table, QFile::decodeName(namedRoot), rootDevice);
    std::vector<QByteArray> asked;
    const auto leaveUncounted = [this](const QByteArray &relative, bool isTrash) {
        if (relative.isEmpty())
            return;
        uncountedPaths.insert(relative);
        if (isTrash)
            trashPaths.insert(relative);
    };
    for (const QString &place : excluded) {
        const QByteArray path = standardizedPath(place);
        leaveUncounted(pathBelow(namedRoot, path), isTrashFolder(path));
        // Another file system may have stopped answering (an exported statement on a share
        // that hangs); the walk never enters one, so it is not asked.
        if (isOnFileSystem(table, path, rootMount))
            asked.push_back(path);
    }
    if (asked.empty())
        return;
    const std::optional<ResolvedRoot> answer = volumes.answerWithinLimit<ResolvedRoot>(
        root, [namedRoot, asked] {
            ResolvedRoot found{resolved(namedRoot), {}};
            if (!found.root.real.isEmpty()) {
                for (const QByteArray &path : asked)
                    found.places.push_back(resolved(path));
            }
            return found;
        });
    if (!answer || answer->root.real.isEmpty())
        return;
    const ResolvedPlace &realRoot = answer->root;
    for (std::size_t index = 0; index < asked.size(); ++index) {
        const ResolvedPlace &place = answer->places[index];
        const bool isTrash = isTrashFolder(asked[index]);
        // A place named through a link is met by the walk at its real path.
        if (place.real.isEmpty())
            continue;
        leaveUncounted(pathBelow(realRoot.real, place.real), isTrash);
        // The walk never leaves the root's device, and never meets the root as an entry.
        const std::optional<FileIdentity> &identity = place.identity;
        if (!identity || !realRoot.identity || identity->device != realRoot.identity->device
            || identity == realRoot.identity)
            continue;
        uncountedPlaces.insert(*identity);
        if (isTrash)
            trashPlaces.insert(*identity);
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
    const QString userID = QString::fromLatin1(ownUserID());
    for (const platform::MountEntry &mount :
         platform::MountTable::parse(platform::MountTable::readCurrent())) {
        places.push_back(joined(mount.mountPoint, QStringLiteral(".Trash-") + userID));
        places.push_back(joined(mount.mountPoint, QStringLiteral(".Trash/") + userID));
    }
    places.push_back(dataFolder);
    places.push_back(QCoreApplication::applicationFilePath());
    places.insert(places.end(), exportedPaths.begin(), exportedPaths.end());
    return places;
}

} // namespace tallyro::history
