#pragma once

#include "history/FileIdentity.h"
#include "history/FolderAncestry.h"
#include "history/FolderListing.h"
#include "history/RootMount.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

#include <dirent.h>

namespace tallyro::history {

// Reads folders below an open root folder, metadata only: no symbolic link is followed on
// the way, no file is opened and no folder is named by a path longer than the system takes.
// Safe to use from several threads at once.
class FolderReader {
public:
    struct Options {
        std::uint64_t device = 0;        // the root's drive: folders on others are left out
        RootMount rootMount = {};        // mount points below it are named apart
        bool readsBirthTimes = false;    // fill FolderEntry::created for files
        // Folders left out with all they hold, by their path below the root.
        std::function<bool(const QByteArray &)> isSkipped;
    };

    // What reading a folder gave: its listing, and what the folders it lists are read with.
    struct Reading {
        FolderListing listing;
        std::shared_ptr<const FolderAncestry> inside; // only when the listing holds folders
    };

    // A folder open and its names listed, their status not read yet: a wide folder's
    // entries are read in parts, on several threads at once.
    class Listed {
    public:
        // Names listed; none when the folder could not be listed.
        std::size_t size() const { return m_entries.size(); }

    private:
        friend class FolderReader;

        // What the walk makes of an entry, once its status is read.
        enum class Found : std::uint8_t { entry, leftOut, mountPoint };

        int m_error = 0;
        QByteArray m_path;
        FileIdentity m_self;
        std::shared_ptr<const FolderAncestry> m_ancestry;
        std::unique_ptr<DIR, int (*)(DIR *)> m_directory{nullptr, ::closedir};
        std::vector<FolderEntry> m_entries; // names first, the rest as each status is read
        std::vector<Found> m_found;
    };

    // rootDescriptor must stay open as long as the reader is used.
    FolderReader(int rootDescriptor, Options options);

    std::uint64_t device() const noexcept { return m_options.device; }
    // When the file system last answered one of this reader's calls (or the reader was
    // made): tells a slow file system from one that stopped answering.
    std::chrono::steady_clock::time_point lastAnswer() const noexcept;

    // The folder at relativePath ("" for the root itself), its entries sorted. expected: the
    // identity the folder was listed with in its parent; a folder replaced since reads as
    // missing. ancestry: the folders above it as the walk read them (without one the folder
    // is opened by its path from the root); a folder that is the one read or one of these
    // is left out. Once stop is requested the reading is given up: the listing is empty,
    // with ECANCELED. Never throws for what the file system refuses: that is in the listing.
    Reading read(const QByteArray &relativePath, const std::optional<FileIdentity> &expected,
                 const std::shared_ptr<const FolderAncestry> &ancestry = {},
                 const std::stop_token &stop = {}) const;

    // read in three steps: list the names, read the status of every one of them, in one
    // range or several disjoint ones that may be read at the same time, then finish.
    Listed list(const QByteArray &relativePath, const std::optional<FileIdentity> &expected,
                const std::shared_ptr<const FolderAncestry> &ancestry,
                const std::stop_token &stop) const;
    void readStatus(Listed &folder, std::size_t begin, std::size_t end,
                    const std::stop_token &stop) const;
    static Reading finish(Listed folder, const std::stop_token &stop);

private:
    // Reads the status of the entry of the open folder at folderPath, which is `self`
    // below `above`, that holds its name.
    Listed::Found readEntry(int folder, FolderEntry &entry, const QByteArray &folderPath,
                            const FileIdentity &self, const FolderAncestry *above) const;
    int openFolder(const QByteArray &relativePath, const FolderAncestry *ancestry) const;
    static int openByComponents(int base, const QByteArray &path);

    void noteAnswer() const noexcept;

    const int m_root;
    const Options m_options;
    mutable std::atomic<std::chrono::steady_clock::rep> m_lastAnswer;
    // Cleared once the system refuses openat2 (old kernels, some container profiles).
    mutable std::atomic<bool> m_resolvesBeneath{true};
};

} // namespace tallyro::history
