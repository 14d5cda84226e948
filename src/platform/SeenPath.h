#pragma once

#include "platform/FolderIdentity.h"
#include "platform/MountEntry.h"
#include "platform/MountPicture.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tallyro::platform {

// What a path shows now, asked of its file system in one go (a mount can come or go between
// two questions), and the mount it is seen through as a picture of the mount table names it.
struct SeenPath {
    QString path;
    // The errno of the question; 0 when it was answered.
    int error = 0;
    bool isDirectory = false;
    // What is there.
    FolderIdentity folder;
    // The mount the path is seen through, as the picture names it. Absent where the kernel
    // doesn't tell (before 5.8) or the picture is no reading of the kernel's table, and where
    // the picture contradicts what the path shows.
    std::optional<MountEntry> mount;
    // The path is seen through a mount that the picture holds nowhere, or at a place that
    // isn't the path or above it, or of another file system than the picture's mount with
    // that number (a mount gone, and its number given to the next one): the picture is older
    // than what the path shows.
    bool contradictsPicture = false;

    bool exists() const { return error == 0; }
    // Nothing is there, or no folder.
    bool isNoFolder() const;

    // How much is asked: all, or for each entry of a listing, what tells it from the folder
    // looked for in one question, without the handle (a question more).
    enum class Depth { whole, listing };

    static SeenPath of(const QString &path, const MountPicture &picture);
    // The entry `name` of the open folder `parent`, as it is: a symbolic link there is not
    // followed. `path` is where the entry is.
    static SeenPath entryOf(int parent, const QByteArray &name, const QString &path,
                            const MountPicture &picture, Depth depth);
};

} // namespace tallyro::platform
