#pragma once

#include "platform/DrivePlace.h"
#include "platform/FolderIdentity.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tallyro::history {

// What a note says of one hidden file this program makes in a user's folder: the folder
// (its real path and what it is) and the file's name in it. Bytes, as the file system has
// them.
struct NotedFile {
    QByteArray folder;
    QByteArray name;
    // What the folder is and on which drive, to know it again wherever it is now and never
    // take another for it.
    platform::FolderIdentity folderIdentity;
    // Notes of the earliest format hold the folder's inode number alone.
    bool isDeviceNoted = true;
    // The folder's path below the root of its drive's file system, where the drive has a
    // volume identifier; empty where it isn't known.
    QString folderPlace = {};

    QByteArray path() const { return (folder.endsWith('/') ? folder : folder + '/') + name; }
    // Whether the folder seen now is the one noted: on the noted drive (see
    // FolderIdentity::isOnSameDrive), the very folder of its file system, or the folder with
    // its number where the note or the file system keeps no birth time to tell more.
    bool isFolderSeenAs(const platform::FolderIdentity &seen) const;
    // The same for a folder a walk meets anywhere on its drive, known by its numbers alone:
    // never for a note that tells no drive, as a folder on any drive may have the number.
    bool isFolderMetAs(const platform::FolderIdentity &met) const;
    // Where the folder and the file are on the noted drive, wherever it is mounted; absent
    // where the note doesn't tell.
    std::optional<platform::DrivePlace> folderOnDrive() const;
    std::optional<platform::DrivePlace> fileOnDrive() const;

    // One field a line, the last one an end mark: a note cut short by a power cut, or filled
    // with what the disk held before, doesn't end with it.
    QByteArray text() const;
    // The file a note names, or absent when the note is not whole. Notes of the earlier
    // formats are read too: one without the folder's place on its drive, one without the
    // drive's volume identifier either, and the earliest one
    // (the folder's inode, then the file's path), which had no end mark: it is taken only
    // when its path ends in a name this program gives its hidden files, which a note cut in
    // its path doesn't.
    static std::optional<NotedFile> read(const QByteArray &text);
};

} // namespace tallyro::history
