#pragma once

#include "history/CancellationFlag.h"
#include "history/FileIdentity.h"
#include "history/FolderAncestry.h"
#include "history/FolderListing.h"
#include "history/FolderReader.h"

#include <QByteArray>

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <stop_token>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace tallyro::history {

// Reads a tree's folders on several threads ahead of a walk that takes them one by one in
// whole-path byte order: the root first, then each folder its listings name, depth first.
// Threads always read the earliest folder not yet read, so the one the walk waits for is
// never behind the others, and stop reading ahead once the listings held back reach a
// bound: memory follows the tree's width, not its size. A wide folder's entries are read
// in parts by every thread free, so that its files cost no more than as many spread over
// folders. A raised cancellation flag ends every wait at once: the walk's in take, and the
// threads' between two entries.
class FolderReadAhead {
public:
    struct Options {
        int threads = 4;
        bool runsInBackground = false; // the threads at background priority
        // Entries read and not yet taken (a folder counts one more) past which only the
        // folder the walk waits for is read. Enough to keep every thread busy on trees of
        // small folders; a wider folder is still read whole.
        std::size_t heldEntriesBound = 64 * 1024;
        // Entries of a folder whose status one thread reads in one go; a wider folder's are
        // shared out in parts of this many.
        std::size_t entriesPerPart = 4096;
    };

    // cancellation must outlive the read-ahead.
    FolderReadAhead(const FolderReader &reader, const CancellationFlag &cancellation,
                    Options options);
    ~FolderReadAhead(); // stops reading and waits for the threads

    FolderReadAhead(const FolderReadAhead &) = delete;
    FolderReadAhead &operator=(const FolderReadAhead &) = delete;

    // The listing of the folder at relativePath, waiting for it if need be; throws
    // CancellationError when the flag is raised first. Folders must be taken in walk order,
    // every folder entry of every listing taken, each once.
    FolderListing take(const QByteArray &relativePath);

private:
    // A wide folder listed, whose parts are being read.
    struct WideFolder {
        FolderReader::Listed listed;
        std::size_t partsLeft;
    };

    // A folder to read, or a part of a wide one, ordered by the folder's path with "/"
    // appended (the walk's own order), then by part.
    struct Pending {
        std::string key;
        std::optional<FileIdentity> identity = {};
        std::shared_ptr<const FolderAncestry> ancestry = {};
        std::shared_ptr<WideFolder> wide = {}; // set for a part
        std::size_t part = 0;
        bool operator>(const Pending &other) const
        {
            return std::tie(key, part) > std::tie(other.key, other.part);
        }
    };

    void read();
    // Both called with the lock held, and return with it held.
    void readFolder(std::unique_lock<std::mutex> &lock, Pending folder,
                    const std::stop_token &stopping);
    void readPart(std::unique_lock<std::mutex> &lock, const Pending &part,
                  const std::stop_token &stopping);
    // Hands a folder read to the walk, its folders to the threads. Called without the lock,
    // returns with it held.
    void publish(std::unique_lock<std::mutex> &lock, std::string key,
                 FolderReader::Reading reading, const std::stop_token &stopping);
    bool canStart() const;
    void stop();

    const FolderReader &m_reader;
    const Options m_options;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> m_pending;
    std::unordered_map<std::string, FolderListing> m_read;
    std::size_t m_heldEntries = 0; // entries read and not taken yet, plus one per folder
    std::optional<std::string> m_wanted;
    std::exception_ptr m_failure;
    // Requested, under the mutex, when the flag is raised or the read-ahead ends.
    std::stop_source m_stopping;
    std::optional<std::stop_callback<std::function<void()>>> m_onCancel;
    std::vector<std::thread> m_threads;
};

} // namespace tallyro::history
