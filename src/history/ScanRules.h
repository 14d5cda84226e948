#pragma once

#include "history/ExcludedPlaces.h"
#include "history/FileIdentity.h"
#include "history/FilesInFlight.h"
#include "history/SilentDevices.h"
#include "platform/Volumes.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace tallyro::history {

// Which root-relative paths one walk skips, counts only as allocated space, or also
// counts as trash, and which device its root must be on. Paths are the bytes of the file
// names joined with "/", compared byte for byte: two different names never match one rule.
struct ScanRules {
    ScanRules() = default;
    // root: the folder that will be walked. systemFolders: the location is a whole
    // drive, so the drive's own housekeeping folders at its top are skipped.
    // excluded: places whose files are never tracked, found inside the root as named and,
    // for those that can lie on the root's drive, where they really are: by their real paths
    // and by what they are on disk. The root's way is asked as theirs is; a root whose way
    // does not answer finds them as named only. rootFolder, rootVolume: see the fields
    // `rootFolder` and `volume`; the places known on the root's drive are found where the
    // root's mount shows them, and where the walk can't tell that, where they were saved.
    ScanRules(const QString &root, bool systemFolders, const ExcludedPlaces &excluded,
              std::optional<FileIdentity> rootFolder = std::nullopt,
              const platform::Volumes &volumes = platform::Volumes::system(),
              QString rootVolume = {});
    // The same, with the places followed for these rules alone.
    ScanRules(const QString &root, bool systemFolders, const std::vector<QString> &excluded,
              std::optional<FileIdentity> rootFolder = std::nullopt,
              const platform::Volumes &volumes = platform::Volumes::system());

    QSet<QByteArray> excludedPaths;
    QSet<QByteArray> uncountedPaths;
    QSet<QByteArray> trashPaths; // always a subset of uncountedPaths
    // The excluded places that exist on the root's device, by device and inode, for where
    // no path names them: a root that is a bind mount meets a place below the bound folder at
    // a path of its own. The paths above still cover places made after the rules.
    QSet<FileIdentity> uncountedPlaces;
    QSet<FileIdentity> trashPlaces; // always a subset of uncountedPlaces
    // The folder the root must be: the one found at its path when the location's access was
    // decided. Another folder at that path (the mount point of a drive unmounted since, or a
    // folder a mount made since shows there) is not the location. Unset, any folder will do.
    std::optional<FileIdentity> rootFolder;
    // The root's path as named and, where it was found, as it really is.
    std::vector<QByteArray> rootPaths;
    // The volume identifier of the root's drive, which knows what earlier processes left in
    // flight on it whatever device number the drive has come back on. Empty: the device
    // number alone tells.
    QString volume;
    // Files this process writes meanwhile (a statement on its way), left out wherever the
    // walk meets them below either root path, whenever they appear. Unset, none are.
    std::shared_ptr<const FilesInFlight::Watch> filesInFlight;
    // How long the root's file system may give the walk no answer before the walk ends as
    // not answering (SilentFileSystemError).
    std::chrono::milliseconds silenceLimit = SilentDevices::silenceLimit;

    bool operator==(const ScanRules &) const = default;
};

// Folders at the top of a drive that belong to the file system or to other systems,
// never to the user.
const QSet<QByteArray> &systemFolderNames();

// The places no check counts as changes: the user's trash folders, the history data
// folder, the application's own executable and the given exported statements.
std::vector<QString> defaultExclusionURLs(const QString &dataFolder,
                                          const std::vector<QString> &exportedPaths,
                                          const QString &homeFolder);

} // namespace tallyro::history
