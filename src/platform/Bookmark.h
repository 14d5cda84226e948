#pragma once

#include "platform/BirthTime.h"
#include "platform/FolderIdentity.h"
#include "platform/MountPicture.h"
#include "platform/SeenPath.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tallyro::platform {

// A saved reference to a folder: its path together with the device, inode and birth time it had,
// so a folder that was deleted and made again under the same name, or that got a deleted folder's
// inode number, is told apart from the original, and the mount it was seen through, so a folder
// hidden by a mount is told apart from one that was deleted. Every question answers from what its
// caller saw of the path against one picture of the mount table, so one decision answers from one
// picture of it.
class Bookmark {
public:
    using MountPlace = platform::MountPlace;

    // What the data says.
    struct Saved {
        QString path;
        quint64 device = 0;
        quint64 inode = 0;
        // Absent in data made by an earlier version.
        std::optional<MountPlace> mount;
        // Absent in data made by an earlier version, and where the file system keeps none.
        std::optional<BirthTime> birthTime;
        // Empty alike (see FolderIdentity).
        QByteArray handle;

        // The folder as saved, without its mount, which `mount` tells by its place.
        FolderIdentity folder() const;
    };

    struct Resolution {
        QString path;
        // The folder is still there but its file system now sits on another device number
        // (a drive plugged in again), or it is now seen through another mount that shows the
        // very same folder, or the data names no mount, birth time or handle yet while the
        // file system tells them: it should be made again.
        bool isStale = false;

        bool operator==(const Resolution &) const = default;
    };

    // Data for the folder as seen. Absent when nothing was seen there, or when the mount it
    // is seen through couldn't be told: data never records a mount it doesn't know.
    static std::optional<QByteArray> make(const SeenPath &seen);
    // The same for the path as a picture of the mounts taken now shows it; taken again a few
    // times while the path contradicts it (a mount made or gone meanwhile).
    static std::optional<QByteArray> make(const QString &path);

    // Absent for data that isn't a bookmark of this format.
    static std::optional<Saved> read(const QByteArray &data);

    // The folder the data names, when `seen` (its path, as seen now) is the same inode born at the
    // same moment (where both tell one), through the same mount or through one that shows the same
    // folder of the same file system (a folder bound onto itself). A btrfs snapshot or subvolume
    // keeps inode numbers, so a mount of one over the folder or above it shows a folder with the
    // saved number: only the mount tells it apart. Data without a mount resolves only to the very
    // device and inode it saved.
    static std::optional<Resolution> resolve(const Saved &saved, const SeenPath &seen);
    // The same for data and its path as the picture shows it.
    static std::optional<Resolution> resolve(const QByteArray &data,
                                             const MountPicture &picture);

    // Whether the data's path, as `seen` now, shows through another mount than when the data
    // was made another folder than the saved one: a mount now covers the folder or a folder
    // above it, or one that did is gone. The saved one may then be there as it was. False for
    // data that doesn't tell (made by an earlier version), for a path that can't be reached
    // and where the mount can't be told.
    static bool isSeenThroughAnotherMount(const Saved &saved, const SeenPath &seen);
    static bool isSeenThroughAnotherMount(const QByteArray &data, const MountPicture &picture);
};

} // namespace tallyro::platform
