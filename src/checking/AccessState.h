#pragma once

#include "history/FileIdentity.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tallyro::checking {

// Whether and where a location can be checked now.
struct AccessState {
    enum class Kind {
        ready,
        // The location's drive is not mounted.
        disconnected,
        // The drive is mounted but the folder can't be found or reached.
        needsAccess,
        // The mounts changed while they were asked about, again and again: nothing can be
        // told for now. The location is left as it was: not checked, nothing stored.
        undecided,
    };

    // Why a location that needs access can't be checked where it was: what the window says.
    enum class Hindrance {
        // The folder is there but can't be reached or read.
        unreachable,
        // A mount covers the folder or a folder above it (for a whole drive, its mount point):
        // the folder shown there is another one. It is checked again once the mount goes.
        coveredByMount,
        // The folder is no longer at its path on its drive: moved, renamed or deleted.
        notAtPath,
    };

    Kind kind = Kind::needsAccess;
    // For ready only: where the location is now and where its walk starts.
    QString path;
    QString scanPath;
    // For ready only: bookmark data made during this decision, to be stored with the record.
    std::optional<QByteArray> refreshedBookmark;
    // For ready only: the folder that scanPath showed at this decision. The walk must start
    // there: a drive unmounted since, or a mount made since over the folder or above it,
    // leaves another folder at that path.
    std::optional<history::FileIdentity> folder;
    // For a ready whole drive: the btrfs subvolume mounted where it was found.
    std::optional<QString> subvolume;
    // For a ready whole drive: its name as the drive list gives it.
    std::optional<QString> driveName;
    // For needsAccess only.
    Hindrance hindrance = Hindrance::unreachable;

    bool operator==(const AccessState &) const = default;

    static AccessState ready(QString path, QString scanPath,
                             std::optional<QByteArray> refreshedBookmark,
                             std::optional<history::FileIdentity> folder,
                             std::optional<QString> subvolume = std::nullopt,
                             std::optional<QString> driveName = std::nullopt);
    static AccessState disconnected();
    static AccessState needsAccess(Hindrance hindrance = Hindrance::unreachable);
    static AccessState undecided();
};

} // namespace tallyro::checking
