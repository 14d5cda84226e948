#pragma once

#include "history/FileIdentity.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace tallyro::history {

// What a note keeps of the folder its file is made in, to know that folder again wherever it
// is now and never take another for it: its device and inode numbers and, where the file
// system keeps one, its birth time, which a folder made later under a freed inode number
// doesn't share.
struct NotedFolder {
    struct BirthTime {
        std::int64_t seconds = 0;
        std::uint32_t nanoseconds = 0;

        bool operator==(const BirthTime &) const = default;
    };

    // Unknown in notes written before the device was kept.
    std::optional<std::uint64_t> device;
    std::uint64_t inode = 0;
    std::optional<BirthTime> birth;

    // The folder open at the descriptor (a path-only one will do); absent, errno set, when
    // it can't be read or is no folder.
    static std::optional<NotedFolder> of(int descriptor);
    // The folder at the path, following links, as of().
    static std::optional<NotedFolder> at(const QByteArray &path);

    // Device and inode, once the device is known.
    std::optional<FileIdentity> identity() const;
    // Whether `seen`, read afresh, is this folder: every number this one holds agrees.
    bool isSeenAs(const NotedFolder &seen) const;

    bool operator==(const NotedFolder &) const = default;
};

} // namespace tallyro::history
