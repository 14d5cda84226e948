#pragma once

#include "platform/Volume.h"
#include "platform/Volumes.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tallyro::checking {

// One mounted volume as the user sees it: a drive. The look-ups ask the system each time
// and wait for file systems (each only up to a time limit), so they must never run on the
// GUI thread: the check coordinator calls them on its own thread, views from a background
// task. A look-up that needs a drive that does not answer throws DriveNotAnsweringError.
struct DriveInfo {
    // Where a location's drive was seen last (the location's path), and the name it had.
    struct LastSeen {
        LastSeen(QString path, QString name = {}) : path(std::move(path)), name(std::move(name))
        {
        }

        QString path;
        QString name;
    };

    QString id;
    QString name;
    QString mountPath;
    // Where a check of the whole drive walks: the mount path (Linux keeps no separate data
    // volume under the startup drive).
    QString scanPath;
    bool isInternal = false;
    // The root file system.
    bool isStartup = false;
    bool caseSensitive = false;
    std::int64_t totalBytes = 0;
    // Not in use, the file system's reserve included.
    std::int64_t freeBytes = 0;
    // What the user may still write.
    std::int64_t availableBytes = 0;
    // The btrfs subvolume mounted here; absent on other file systems.
    std::optional<QString> subvolume;
    // The mount shows the drive's root: the file system's, or a btrfs subvolume's own. A bind
    // mount of a folder inside shows that folder only: no whole drive is at its mount path.
    bool mountsDriveRoot = true;

    bool operator==(const DriveInfo &) const = default;

    // Absent when the volume has no identifier.
    static std::optional<DriveInfo> fromVolume(const platform::Volume &volume);
    // The volume's name, else the last component of its mount path.
    static QString nameOf(const platform::Volume &volume);
    // A volume that did not answer named as the drive list named it: as nameOf does, but by
    // the name it was known by (when given) where its device could not be read.
    static QString silentNameOf(const platform::Volume &silent, const QString &knownName);

    // The volume's label, absent when it has none. A btrfs subvolume other than the file
    // system's top level adds its own name, since every subvolume carries the label.
    static std::optional<QString> labelOf(const platform::Volume &volume);

    // The space not in use; the available capacity where the system tells only that.
    static std::int64_t freeBytesOf(const platform::Volume &volume);
    // The larger of the available capacity and the capacity for important use.
    static std::int64_t availableBytesOf(const platform::Volume &volume);

    // The drives that may be offered to the user, the startup drive first, then by name.
    // A volume mounted at several places is offered once, at its first mount of its root;
    // each mounted btrfs subvolume is offered. A drive that does not answer is left out, and
    // so is one covered by another mount: neither its files nor its space can be read.
    static std::vector<DriveInfo>
    availableDrives(const platform::Volumes &volumes = platform::Volumes::system());

    // The drive that holds an existing path.
    static std::optional<DriveInfo>
    containing(const QString &path,
               const platform::Volumes &volumes = platform::Volumes::system());

    // The first mounted drive, hidden ones included, that carries the identifier; the one
    // where it was `seen` (when given) before any other. Only the volumes that may carry it
    // are asked. A volume whose device did not answer may carry any: it is taken for the
    // drive, which then does not answer, only where the path it was seen at lies on it.
    static std::optional<DriveInfo>
    withVolumeID(const QString &id,
                 const platform::Volumes &volumes = platform::Volumes::system(),
                 const std::optional<LastSeen> &seen = std::nullopt);

    // The mounted drive a whole-drive location stands for: the first mount of a root that
    // carries the identifier, never a bind mount of a folder inside. A btrfs subvolume counts
    // only where it is the location's own: the stored subvolume wherever it is mounted, else
    // (a location that kept none) only at the location's mount path, so one subvolume is
    // never checked in place of another. A volume whose device did not answer is taken for
    // it only where the mount path it was `seen` at lies on it.
    static std::optional<DriveInfo>
    wholeDrive(const QString &id, const LastSeen &seen,
               const std::optional<QString> &subvolume,
               const platform::Volumes &volumes = platform::Volumes::system());
};

size_t qHash(const DriveInfo &drive, size_t seed = 0);

} // namespace tallyro::checking
