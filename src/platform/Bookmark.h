#pragma once

#include "platform/MountEntry.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace tallyro::platform {

// A saved reference to a folder: its path together with the device and inode it had, so a
// folder that was deleted and made again under the same name is told apart from the original,
// and the mount it was seen through, so a folder hidden by a mount is told apart from one
// that was deleted. Every question takes the mount table already read by the caller, so one
// decision answers from one picture of it.
class Bookmark {
public:
    // A mount as the mount table names it: where it is and which folder of its file system
    // it shows there.
    struct MountPlace {
        QString mountPoint;
        QString root;

        bool operator==(const MountPlace &) const = default;
    };

    // What the data says.
    struct Saved {
        QString path;
        quint64 device = 0;
        quint64 inode = 0;
        // Absent in data made by an earlier version.
        std::optional<MountPlace> mount;
    };

    struct Resolution {
        QString path;
        // The folder is still there but its file system now sits on another device number
        // (a drive plugged in again), or the data names no mount yet: it should be made again.
        bool isStale = false;

        bool operator==(const Resolution &) const = default;
    };

    // Absent when the path can't be reached.
    static std::optional<QByteArray> make(const QString &path,
                                          const std::vector<MountEntry> &mounts);
    // The same with the mount table as it is now.
    static std::optional<QByteArray> make(const QString &path);

    // Absent for data that isn't a bookmark of this format.
    static std::optional<Saved> read(const QByteArray &data);

    // The folder the data names, when its path still leads to the same inode through the
    // same mount. A btrfs snapshot or subvolume keeps inode numbers, so a mount of one over
    // the folder or above it shows a folder with the saved number: only the mount tells it
    // apart. Data without a mount resolves only to the very device and inode it saved.
    static std::optional<Resolution> resolve(const QByteArray &data,
                                             const std::vector<MountEntry> &mounts);

    // Whether the data's path is now seen through another mount than when the data was made:
    // a mount now covers the folder or a folder above it, or one that did is gone. What the
    // path shows then is another folder, while the saved one may be there as it was. False
    // for data that doesn't tell (made by an earlier version) and for a path that can't be
    // reached.
    static bool isSeenThroughAnotherMount(const QByteArray &data,
                                          const std::vector<MountEntry> &mounts);
};

} // namespace tallyro::platform
