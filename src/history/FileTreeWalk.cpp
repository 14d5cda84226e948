#include "history/FileTreeWalk.h"

#include "history/BackgroundPriority.h"
#include "history/CancellationError.h"
#include "history/FileIdentity.h"
#include "history/FolderReadAhead.h"
#include "history/FolderReader.h"
#include "history/PermissionError.h"
#include "history/RootMount.h"
#include "history/ScanError.h"
#include "history/SilentDevices.h"
#include "history/SilentFileSystemError.h"
#include "platform/FileDescriptor.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_set>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyro::history {
namespace {

constexpr std::size_t batchSize = 2000;
constexpr std::int64_t progressStride = 256;
constexpr std::chrono::milliseconds progressInterval{250};
constexpr std::uint64_t cancellationStride = 512;

using Clock = std::chrono::steady_clock;

ScanError failure(int errorNumber)
{
    return ScanError(isPermissionError(errorNumber) ? ScanError::Kind::accessDenied
                                                    : ScanError::Kind::missing);
}

// The root open, or why it can't be walked.
struct OpenedRoot {
    std::shared_ptr<const platform::FileDescriptor> descriptor;
    FileIdentity identity;
    RootMount mount;
    int error = 0;
};

// Opens the root, which must be the folder the rules name. Its identity is checked again at
// the end, so a root replaced during the walk (a drive unmounted, even lazily) is not taken
// for the one that was asked for.
OpenedRoot openRoot(const QByteArray &path, const std::optional<FileIdentity> &folder)
{
    const int root = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0)
        return {nullptr, {}, {}, errno};
    auto descriptor = std::make_shared<const platform::FileDescriptor>(root);
    struct stat status {};
    if (::fstat(descriptor->get(), &status) != 0)
        return {nullptr, {}, {}, ENOENT};
    const FileIdentity identity{status.st_dev, status.st_ino};
    if (folder && identity != *folder)
        return {nullptr, {}, {}, ENOENT};
    RootMount mount = RootMount::of(descriptor->get());
    return {std::move(descriptor), identity, std::move(mount), 0};
}

// The open root and the reader of the folders below it, shared with the reading threads:
// one that its file system never answers outlives the walk.
struct OpenTree {
    OpenTree(std::shared_ptr<const platform::FileDescriptor> descriptor,
             FolderReader::Options options)
        : root(std::move(descriptor)), reader(root->get(), std::move(options))
    {
    }

    const std::shared_ptr<const platform::FileDescriptor> root;
    const FolderReader reader;
};

class TreeWalk {
public:
    TreeWalk(const ScanRules &rules, const CancellationFlag &cancellation, ScanSink &sink,
             WalkOptions options)
        : m_rules(rules),
          m_inFlight(rules.filesInFlight, rules.rootPaths, rules.volume),
          m_cancellation(cancellation),
          m_sink(sink),
          m_options(options)
    {
        m_batch.reserve(batchSize);
    }

    ScanReport run(const QByteArray &path)
    {
        const std::chrono::milliseconds limit = m_rules.silenceLimit;
        const std::optional<FileIdentity> &folder = m_rules.rootFolder;
        const std::optional<std::uint64_t> device =
            folder ? std::optional(folder->device) : std::nullopt;
        // A thread of an earlier walk still waits inside that file system.
        if (device && SilentDevices::contains(*device))
            throw SilentFileSystemError();
        const std::optional<OpenedRoot> opened = SilentDevices::ask<OpenedRoot>(
            device, limit, [path, folder] { return openRoot(path, folder); });
        if (!opened)
            throw SilentFileSystemError();
        if (opened->error != 0)
            throw failure(opened->error);
        const FileIdentity rootIdentity = opened->identity;
        if (SilentDevices::contains(rootIdentity.device))
            throw SilentFileSystemError();
        FolderReader::Options reading{.device = rootIdentity.device,
                                      .rootMount = opened->mount,
                                      .readsBirthTimes = m_options.readsBirthTimes,
                                      .isSkipped = {}};
        // Without exclusions no folder's path needs to be made to be looked up.
        if (!m_rules.excludedPaths.isEmpty())
            reading.isSkipped = [skipped = m_rules.excludedPaths](const QByteArray &folder) {
                return skipped.contains(folder);
            };
        const auto tree = std::make_shared<const OpenTree>(opened->descriptor, reading);
        FolderReadAhead readAhead(std::shared_ptr<const FolderReader>(tree, &tree->reader),
                                  m_cancellation,
                                  {.threads = readerThreads(),
                                   .runsInBackground = m_options.runsInBackground,
                                   .silenceLimit = limit});
        m_started = m_lastReport = Clock::now();

        // Listed and entered, or the walk cannot start.
        FolderListing top = readAhead.take(QByteArray());
        if (top.error != 0)
            throw failure(top.error);
        walkFolders(readAhead, std::move(top), rootIdentity);
        if (m_cancellation.isRaised())
            throw CancellationError();
        const std::optional<std::optional<FileIdentity>> rootNow =
            SilentDevices::ask<std::optional<FileIdentity>>(
                rootIdentity.device, limit, [path] { return fileIdentity(path); });
        if (!rootNow)
            throw SilentFileSystemError();
        if (*rootNow != rootIdentity)
            throw ScanError(ScanError::Kind::missing);
        removeLeftoversMet(opened->descriptor, rootIdentity.device);
        if (!m_batch.empty())
            flush();
        for (const auto &[relativePath, isPermission] : m_unreadable) {
            if (isTracked(relativePath))
                m_report.unreadable.push_back({relativePath, isPermission});
        }
        std::sort(m_report.coveredPaths.begin(), m_report.coveredPaths.end());
        m_sink.progress({m_report.filesSeen, m_report.totalBytes, secondsSince(m_started)});
        return m_report;
    }

private:
    // A subtree whose files count only as allocated space (trash, the history's own
    // folder): nothing in it is tracked or reported unreadable.
    enum class Counting { tracked, uncounted, trash };

    static int readerThreads()
    {
        return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    }

    static double secondsSince(Clock::time_point start)
    {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    static QByteArray joined(const QByteArray &folder, const QByteArray &name)
    {
        return folder.isEmpty() ? name : folder + '/' + name;
    }

    // A folder being walked: its listing and the next entry to handle.
    struct OpenFolder {
        QByteArray path;
        FolderListing listing;
        std::size_t next = 0;
        Counting counting = Counting::tracked;
        FileIdentity identity;
        bool holdsLeftovers = false;
    };

    // A file an earlier process left in flight, met in the folder at `folder`.
    struct LeftoverMet {
        QByteArray folder;
        LeftoverFile leftover;
    };

    // Whether a path that names no folder the walk entered is one its rules track: a file
    // this process is writing may be gone by the time it is looked at.
    bool isTracked(const QByteArray &path) const
    {
        return !m_rules.excludedPaths.contains(path) && !m_rules.uncountedPaths.contains(path)
            && !m_inFlight.contains(path);
    }

    // Depth first in listing order, with the folders entered on a stack of their own: a
    // tree of any depth takes memory, not call stack.
    void walkFolders(FolderReadAhead &readAhead, FolderListing top, const FileIdentity &root)
    {
        std::vector<OpenFolder> open;
        openFolder(QByteArray(), std::move(top), root, Counting::tracked, open);
        while (!open.empty()) {
            OpenFolder &folder = open.back();
            if (folder.next == folder.listing.entries.size()) {
                open.pop_back();
                continue;
            }
            const FolderEntry &entry = folder.listing.entries[folder.next++];
            if ((++m_entryNumber % cancellationStride) == 0 && m_cancellation.isRaised())
                throw CancellationError();
            // What an earlier process left in flight, known by its folder wherever that is.
            if (folder.holdsLeftovers && entry.kind != FolderEntry::Kind::folder) {
                if (const LeftoverFile *left = m_inFlight.leftoverIn(folder.identity, entry.name)) {
                    m_leftoversMet.push_back({folder.path, *left});
                    continue;
                }
            }
            QByteArray path = joined(folder.path, entry.name);
            switch (entry.kind) {
            case FolderEntry::Kind::folder: {
                const FileIdentity identity{entry.device, entry.inode};
                // May grow the stack, so last: folder and entry are not used after it.
                enterFolder(readAhead, std::move(path), identity, folder.counting, open);
                break;
            }
            case FolderEntry::Kind::file:
                if (folder.counting == Counting::tracked)
                    countFile(entry, std::move(path));
                else
                    countBlocks(entry, folder.counting == Counting::trash);
                break;
            case FolderEntry::Kind::unreadable:
                if (folder.counting == Counting::tracked)
                    recordUnreadableStatus(folder.path, path, entry.statusError);
                break;
            }
        }
    }

    void enterFolder(FolderReadAhead &readAhead, QByteArray path, const FileIdentity &identity,
                     Counting counting, std::vector<OpenFolder> &open)
    {
        FolderListing listing = readAhead.take(path);
        if (counting == Counting::tracked)
            counting = countingOf(path, identity);
        if (listing.error != 0) {
            if (counting == Counting::tracked)
                recordUnreadable(path, listing.error);
            return;
        }
        openFolder(std::move(path), std::move(listing), identity, counting, open);
    }

    // A mount point hides what the inventory holds below it: the report names each one in
    // a tracked folder, so that nothing there is taken for removed.
    void openFolder(QByteArray path, FolderListing listing, const FileIdentity &identity,
                    Counting counting, std::vector<OpenFolder> &open)
    {
        if (counting == Counting::tracked) {
            for (const QByteArray &name : listing.mountPoints) {
                QByteArray covered = joined(path, name);
                if (isTracked(covered))
                    m_report.coveredPaths.push_back(std::move(covered));
            }
        }
        open.push_back({std::move(path), std::move(listing), 0, counting, identity,
                        m_inFlight.holdsLeftovers(identity)});
    }

    // An excluded place is met by its path, or by what it is on disk wherever it is bound.
    Counting countingOf(const QByteArray &path, const FileIdentity &identity) const
    {
        if (m_rules.trashPaths.contains(path) || m_rules.trashPlaces.contains(identity))
            return Counting::trash;
        if (m_rules.uncountedPaths.contains(path) || m_rules.uncountedPlaces.contains(identity))
            return Counting::uncounted;
        return Counting::tracked;
    }

    // A status refused for lack of permission means the folder holding the entry cannot
    // be searched: that folder is what cannot be read, as when it cannot be entered.
    void recordUnreadableStatus(const QByteArray &folder, const QByteArray &path,
                                int errorNumber)
    {
        if (isPermissionError(errorNumber)) {
            if (folder.isEmpty()) // the root itself, though it was checked
                throw failure(errorNumber);
            recordUnreadable(folder, errorNumber);
            return;
        }
        if (isTracked(path))
            recordUnreadable(path, errorNumber);
    }

    void recordUnreadable(const QByteArray &path, int errorNumber)
    {
        bool &isPermission = m_unreadable[path];
        isPermission = isPermission || isPermissionError(errorNumber);
    }

    // Hard-linked blocks count once: the walk never leaves one device, so the inode
    // number alone names a file. Files are counted in walk order on one thread, so the
    // path charged with shared blocks is the same on every check.
    void countBlocks(const FolderEntry &entry, bool isTrash)
    {
        if (entry.linkCount >= 2 && !m_linkedInodes.insert(entry.inode).second)
            return;
        m_report.allocatedBytes += entry.allocatedBytes;
        if (isTrash)
            m_report.trashBytes += entry.allocatedBytes;
    }

    void countFile(const FolderEntry &entry, QByteArray path)
    {
        const bool hasRules = !m_rules.excludedPaths.isEmpty()
            || !m_rules.uncountedPaths.isEmpty();
        if (hasRules && m_rules.excludedPaths.contains(path))
            return;
        countBlocks(entry, false);
        if (hasRules && m_rules.uncountedPaths.contains(path))
            return;
        if (!m_rules.uncountedPlaces.isEmpty()
            && m_rules.uncountedPlaces.contains({entry.device, entry.inode}))
            return;
        if (m_inFlight.contains(path))
            return;
        m_report.filesSeen += 1;
        m_report.totalBytes += entry.size;
        m_batch.push_back({std::move(path), entry.size, entry.created});
        if (m_batch.size() == batchSize)
            flush();
        if (m_report.filesSeen % progressStride == 0) {
            const Clock::time_point now = Clock::now();
            if (now - m_lastReport >= progressInterval) {
                m_lastReport = now;
                m_sink.progress({m_report.filesSeen, m_report.totalBytes,
                                 std::chrono::duration<double>(now - m_started).count()});
            }
        }
    }

    // Where the walk met them, which may not be where they were noted (their folder was
    // renamed since), so no launch finds them. Best effort: a file system that gives no answer
    // keeps them for a later walk, left out meanwhile.
    void removeLeftoversMet(std::shared_ptr<const platform::FileDescriptor> root,
                            std::uint64_t device)
    {
        if (m_leftoversMet.empty())
            return;
        SilentDevices::ask<bool>(
            device, m_rules.silenceLimit,
            [root, met = std::move(m_leftoversMet), volume = m_rules.volume] {
                for (const LeftoverMet &left : met)
                    left.leftover.removeFrom(root->get(), left.folder, volume);
                return true;
            });
    }

    void flush()
    {
        m_sink.flush(m_batch);
        m_batch.clear();
    }

    const ScanRules &m_rules;
    const FilesInFlight::InTree m_inFlight;
    const CancellationFlag &m_cancellation;
    ScanSink &m_sink;
    const WalkOptions m_options;
    Clock::time_point m_started;
    Clock::time_point m_lastReport;
    ScanReport m_report;
    std::vector<ScanEntry> m_batch;
    std::map<QByteArray, bool> m_unreadable; // byte order, as the report lists them
    std::unordered_set<std::uint64_t> m_linkedInodes;
    std::uint64_t m_entryNumber = 0;
    std::vector<LeftoverMet> m_leftoversMet;
};

class BatchHandlerSink : public ScanSink {
public:
    explicit BatchHandlerSink(const std::function<void(const std::vector<ScanEntry> &)> &onBatch)
        : m_onBatch(onBatch)
    {
    }
    void flush(const std::vector<ScanEntry> &batch) override { m_onBatch(batch); }
    void progress(const ScanProgress &) override {}

private:
    const std::function<void(const std::vector<ScanEntry> &)> &m_onBatch;
};

// Runs the walk on a thread of its own at background priority while the caller waits: the
// priority ends with that thread, and the caller's (a database queue's) stays as it was,
// which an unprivileged process could not restore once lowered. The caller is blocked
// throughout, so the sink may use what only the caller may use, such as its connection.
ScanReport walkInBackground(const std::function<ScanReport()> &walk)
{
    std::optional<ScanReport> report;
    std::exception_ptr failure;
    std::thread walking([&] {
        lowerToBackgroundPriority();
        try {
            report = walk();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    walking.join();
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*report);
}

} // namespace

ScanReport walkTree(const QString &root, const ScanRules &rules,
                    const CancellationFlag &cancellation, ScanSink &sink, WalkOptions options)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(root));
    const auto walk = [&] { return TreeWalk(rules, cancellation, sink, options).run(path); };
    return options.runsInBackground ? walkInBackground(walk) : walk();
}

ScanReport walkForEstimates(const QString &root, const ScanRules &rules,
                            const std::function<void(const std::vector<ScanEntry> &)> &onBatch,
                            const CancellationFlag &cancellation)
{
    BatchHandlerSink sink(onBatch);
    return walkTree(root, rules, cancellation, sink, {.readsBirthTimes = true});
}

ScanReport walkForCheck(const QString &root, const ScanRules &rules,
                        const CancellationFlag &cancellation, ScanSink &sink)
{
    return walkTree(root, rules, cancellation, sink, {.runsInBackground = true});
}

} // namespace tallyro::history
