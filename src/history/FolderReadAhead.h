#pragma once

#include "history/CancellationFlag.h"
#include "history/FolderListing.h"
#include "history/FolderReader.h"
#include "history/SilentDevices.h"

#include <QByteArray>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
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
        // How long the file system may give no answer before it counts as stopped.
        std::chrono::milliseconds silenceLimit = SilentDevices::silenceLimit;
    };

    // The threads share the reader: one that its file system never answers is left behind
    // with what it uses. cancellation must outlive the read-ahead.
    FolderReadAhead(std::shared_ptr<const FolderReader> reader,
                    const CancellationFlag &cancellation, Options options);
    // Stops reading and waits for the threads while the file system answers, and joins
    // them. Those still inside a call after the silence limit are left behind, and the
    // reader's device stays marked silent (SilentDevices) until they come back.
    ~FolderReadAhead();

    FolderReadAhead(const FolderReadAhead &) = delete;
    FolderReadAhead &operator=(const FolderReadAhead &) = delete;

    // The listing of the folder at relativePath, waiting for it if need be; throws
    // CancellationError when the flag is raised first, SilentFileSystemError when the file
    // system gives no answer for the silence limit. Folders must be taken in walk order,
    // every folder entry of every listing taken, each once.
    FolderListing take(const QByteArray &relativePath);

private:
    // What the reading threads share; it outlives the read-ahead while one of them runs.
    class Readers;

    std::shared_ptr<Readers> m_readers;
    std::optional<std::stop_callback<std::function<void()>>> m_onCancel;
    std::vector<std::thread> m_threads;
};

} // namespace tallyro::history
