#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tallyro::platform {

// A saved reference to a folder: its path together with the device and inode it had, so a
// folder that was deleted and made again under the same name is told apart from the original,
// and the mount it was seen through, so a folder hidden by a mount is told apart from one
// that was deleted.
class Bookmark {
public:
    struct Resolution {
        QString path;
        // The folder is still there but its file system now sits on another device number
        // (a drive plugged in elsewhere) or is seen through another mount; the data should be
        // made again.
        bool isStale = false;

        bool operator==(const Resolution &) const = default;
    };

    // Absent when the path can't be reached.
    static std::optional<QByteArray> make(const QString &path);

    // The folder the data names, when its path still leads to the same inode; absent for
    // data that isn't a bookmark of this format or whose folder is gone or replaced.
    static std::optional<Resolution> resolve(const QByteArray &data);

    // Whether the data's path is now seen through another mount than when the data was made:
    // a mount now covers the folder or a folder above it, or one that did is gone. What the
    // path shows then is another folder, while the saved one may be there as it was. False
    // for data that doesn't tell (made by an earlier version) and for a path that can't be
    // reached.
    static bool isSeenThroughAnotherMount(const QByteArray &data);
};

} // namespace tallyro::platform
