#pragma once

#include "history/FileIdentity.h"
#include "history/FolderListing.h"

#include <QByteArray>

#include <atomic>
#include <functional>
#include <optional>

namespace tallyro::history {

// Reads folders below an open root folder, metadata only: no symbolic link is followed on
// the way and no file is opened. Safe to use from several threads at once.
class FolderReader {
public:
    struct Options {
        std::uint64_t device = 0;        // the root's drive: folders on others are left out
        bool readsBirthTimes = false;    // fill FolderEntry::created for files
        // Folders left out with all they hold, by their path below the root.
        std::function<bool(const QByteArray &)> isSkipped;
    };

    // rootDescriptor must stay open as long as the reader is used.
    FolderReader(int rootDescriptor, Options options);

    // The folder at relativePath ("" for the root itself), its entries sorted. expected: the
    // identity the folder was listed with in its parent; a folder replaced since reads as
    // missing. Never throws for what the file system refuses: that is in the listing.
    FolderListing read(const QByteArray &relativePath,
                       const std::optional<FileIdentity> &expected) const;

private:
    // The entry `name` of the open folder at folderPath; none for what a walk leaves out.
    std::optional<FolderEntry> readEntry(int folder, const char *name,
                                         const QByteArray &folderPath) const;
    int openFolder(const QByteArray &relativePath) const;
    int openByComponents(const QByteArray &relativePath) const;

    const int m_root;
    const Options m_options;
    // Cleared once the system refuses openat2 (old kernels, some container profiles).
    mutable std::atomic<bool> m_resolvesBeneath{true};
};

} // namespace tallyro::history
