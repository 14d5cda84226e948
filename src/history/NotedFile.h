#pragma once

#include "history/FileIdentity.h"
#include "platform/FolderIdentity.h"

#include <QByteArray>

#include <optional>

namespace tallyro::history {

// What a note says of one hidden file this program makes in a user's folder: the folder
// (its real path and what it is) and the file's name in it. Bytes, as the file system has
// them.
struct NotedFile {
    QByteArray folder;
    QByteArray name;
    // What the folder is, to know it again wherever it is now and never take another for it.
    platform::FolderIdentity folderIdentity;
    // Notes of the earlier format hold the folder's inode number alone.
    bool isDeviceNoted = true;

    QByteArray path() const { return (folder.endsWith('/') ? folder : folder + '/') + name; }
    // The folder's device and inode numbers; absent where the note doesn't hold the device.
    std::optional<FileIdentity> folderNumbers() const;
    // Whether the folder seen now is the one noted: on the noted device, the very folder of
    // its file system, or the folder with its number where the note or the file system keeps
    // no birth time to tell more.
    bool isFolderSeenAs(const platform::FolderIdentity &seen) const;

    // One field a line, the last one an end mark: a note cut short by a power cut, or filled
    // with what the disk held before, doesn't end with it.
    QByteArray text() const;
    // The file a note names, or absent when the note is not whole. A note of the earlier
    // format (the folder's inode, then the file's path) had no end mark: it is taken only
    // when its path ends in a name this program gives its hidden files, which a note cut in
    // its path doesn't.
    static std::optional<NotedFile> read(const QByteArray &text);
};

} // namespace tallyro::history
