#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace tallyro::history {

// One entry of a folder that a walk has something to do with: a regular file, a folder it
// goes on into, or an entry whose status could not be read. Links, devices, mount points,
// folders on other drives and skipped folders are left out of the entries when the folder
// is read.
struct FolderEntry {
    enum class Kind : std::uint8_t { file, folder, unreadable };

    QByteArray name;
    Kind kind = Kind::unreadable;
    int statusError = 0; // the reason, for an unreadable entry
    std::int64_t size = 0;
    std::int64_t allocatedBytes = 0;
    std::uint64_t linkCount = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    // Birth time in seconds since 1970, NaN where the file system keeps none; read only
    // when asked for.
    double created = 0;
};

// What reading one folder gave: its entries in whole-path byte order, or why the folder
// could not be listed or entered.
struct FolderListing {
    int error = 0;
    std::vector<FolderEntry> entries;
    // Names of the folder's mount points (folders or files): not entered or counted, and what
    // they cover is hidden rather than gone.
    std::vector<QByteArray> mountPoints;
};

} // namespace tallyro::history
