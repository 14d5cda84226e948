#pragma once

#include "history/NotedFolder.h"

#include <QByteArray>

#include <optional>

namespace tallyro::history {

// What a note says of one hidden file this program makes in a user's folder: the folder
// (its real path and what it is) and the file's name in it. Bytes, as the file system has
// them.
struct NotedFile {
    QByteArray folder;
    QByteArray name;
    NotedFolder folderIdentity;

    QByteArray path() const { return (folder.endsWith('/') ? folder : folder + '/') + name; }

    // One field a line, the last one an end mark: a note cut short by a power cut, or filled
    // with what the disk held before, doesn't end with it.
    QByteArray text() const;
    // The file a note names, or absent when the note is not whole. A note of the earlier
    // format (the folder's inode, then the file's path) had no end mark: it is taken only
    // when its path ends in a name this program gives its hidden files, which a note cut in
    // its path doesn't.
    static std::optional<NotedFile> read(const QByteArray &text);

    bool operator==(const NotedFile &) const = default;
};

} // namespace tallyro::history
