#include "history/ScanRules.h"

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

// Mount points as the kernel lists them, with its octal escapes ("\040") undone.
std::vector<QString> mountPoints()
{
    std::vector<QString> points;
    QFile mountInfo(QStringLiteral("/proc/self/mountinfo"));
    if (!mountInfo.open(QIODevice::ReadOnly))
        return points;
    for (const QByteArray &line : mountInfo.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5)
            continue;
        const QByteArray &escaped = fields.at(4);
        QByteArray point;
        for (qsizetype index = 0; index < escaped.size(); ++index) {
            if (escaped.at(index) == '\\' && index + 3 < escaped.size()) {
                point.append(static_cast<char>(escaped.mid(index + 1, 3).toInt(nullptr, 8)));
                index += 3;
            } else {
                point.append(escaped.at(index));
            }
        }
        points.push_back(QFile::decodeName(point));
    }
    return points;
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
                     const std::vector<QString> &excluded)
{
    if (systemFolders)
        excludedPaths = systemFolderNames();
    if (excluded.empty())
        return;
    const QByteArray namedRoot = standardizedPath(root);
    const QByteArray realRoot = realPath(namedRoot);
    const std::optional<FileIdentity> rootIdentity =
        realRoot.isEmpty() ? std::nullopt : fileIdentity(realRoot);
    for (const QString &place : excluded) {
        const QByteArray path = standardizedPath(place);
        const bool isTrash = isTrashFolder(path);
        const auto leaveUncounted = [&](const QByteArray &relative) {
            if (relative.isEmpty())
                return;
            uncountedPaths.insert(relative);
            if (isTrash)
                trashPaths.insert(relative);
        };
        leaveUncounted(pathBelow(namedRoot, path));
        // A place named through a link is met by the walk at its real path. The trash at the
        // top of a file system is named from the mount table, which has no links; following
        // it would ask that file system, which may not answer.
        const bool isFileSystemTrash = isTrash && !path.endsWith("/Trash");
        const QByteArray real =
            realRoot.isEmpty() || isFileSystemTrash ? QByteArray() : realPath(path);
        if (real.isEmpty())
            continue;
        leaveUncounted(pathBelow(realRoot, real));
        // The walk never leaves the root's device, and never meets the root as an entry.
        const std::optional<FileIdentity> identity = fileIdentity(real);
        if (!identity || !rootIdentity || identity->device != rootIdentity->device
            || identity == rootIdentity)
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
    for (const QString &point : mountPoints()) {
        places.push_back(joined(point, QStringLiteral(".Trash-") + userID));
        places.push_back(joined(point, QStringLiteral(".Trash/") + userID));
    }
    places.push_back(dataFolder);
    places.push_back(QCoreApplication::applicationFilePath());
    places.insert(places.end(), exportedPaths.begin(), exportedPaths.end());
    return places;
}

} // namespace tallyro::history
