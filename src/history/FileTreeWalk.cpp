#include "history/FileTreeWalk.h"

#include "history/CancellationError.h"
#include "history/FileIdentity.h"
#include "history/OverlappedWalk.h"
#include "history/PermissionError.h"
#include "history/ScanError.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>

#include <dirent.h>
#include <fcntl.h>
#include <fts.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyro::history {
namespace {

constexpr std::size_t batchSize = 2000;
constexpr std::int64_t progressStride = 256;
constexpr std::chrono::milliseconds progressInterval{250};
constexpr std::uint64_t cancellationStride = 512;
constexpr std::int64_t blockSize = 512;

using Clock = std::chrono::steady_clock;

ScanError failure(int errorNumber)
{
    return ScanError(isPermissionError(errorNumber) ? ScanError::Kind::accessDenied
                                                    : ScanError::Kind::missing);
}

// The root must be a folder that can be listed and entered, on the device the rules
// name; its identity is checked again at the end, so a root replaced during the walk
// (a drive unmounted, even lazily) is not taken for the one that was asked for.
FileIdentity checkRoot(const QByteArray &path, const std::optional<std::uint64_t> &device)
{
    struct stat status {};
    if (::stat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        throw ScanError(ScanError::Kind::missing);
    DIR *listing = ::opendir(path.constData());
    if (!listing)
        throw failure(errno);
    ::closedir(listing);
    if (::faccessat(AT_FDCWD, path.constData(), X_OK, AT_EACCESS) != 0)
        throw failure(errno);
    const std::optional<FileIdentity> identity = fileIdentity(path);
    if (!identity || (device && identity->device != *device))
        throw ScanError(ScanError::Kind::missing);
    return *identity;
}

// Whole-path byte order, the order of the inventory's key: each folder's entries by
// their name bytes, a folder's name taken with the "/" its files' paths continue with,
// so that "a-c" and "a.b" come before the files of folder "a".
int byWholePath(const FTSENT **left, const FTSENT **right)
{
    const FTSENT &first = **left;
    const FTSENT &second = **right;
    const std::size_t common = std::min(first.fts_namelen, second.fts_namelen);
    if (const int order = std::memcmp(first.fts_name, second.fts_name, common); order != 0)
        return order;
    // The byte after the common part: the name's own, a folder's "/", or none.
    const auto next = [common](const FTSENT &entry) {
        if (entry.fts_namelen > common)
            return static_cast<int>(static_cast<unsigned char>(entry.fts_name[common]));
        return entry.fts_info == FTS_D || entry.fts_info == FTS_DC ? int{'/'} : -1;
    };
    return next(first) - next(second);
}

double birthTime(const FTSENT &entry)
{
    struct statx extended {};
    if (::statx(AT_FDCWD, entry.fts_accpath, AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC,
                STATX_BTIME, &extended) == 0
        && (extended.stx_mask & STATX_BTIME))
        return static_cast<double>(extended.stx_btime.tv_sec)
            + extended.stx_btime.tv_nsec / 1e9;
    // No birth time on this file system: the estimate skips the file rather than
    // guessing its creation from a later modification.
    return std::numeric_limits<double>::quiet_NaN();
}

class TreeWalk {
public:
    TreeWalk(const ScanRules &rules, const CancellationFlag &cancellation, ScanSink &sink,
             WalkOptions options)
        : m_rules(rules), m_cancellation(cancellation), m_sink(sink), m_options(options)
    {
        m_batch.reserve(batchSize);
    }

    ScanReport run(const QByteArray &path)
    {
        const FileIdentity rootIdentity = checkRoot(path, m_rules.rootDevice);
        QByteArray rootPath = path;
        char *const arguments[] = {rootPath.data(), nullptr};
        const int changeDirectory = m_options.changesDirectory ? 0 : FTS_NOCHDIR;
        FTS *tree = ::fts_open(arguments,
                               FTS_COMFOLLOW | FTS_PHYSICAL | FTS_XDEV | changeDirectory,
                               byWholePath);
        if (!tree)
            throw ScanError(ScanError::Kind::missing);
        const std::unique_ptr<FTS, int (*)(FTS *)> closer(tree, ::fts_close);
        m_tree = tree;
        m_prefixLength = path.size() + (path.endsWith('/') ? 0 : 1);
        m_started = m_lastReport = Clock::now();

        std::uint64_t entryNumber = 0;
        for (;;) {
            errno = 0;
            FTSENT *entry = ::fts_read(tree);
            if (!entry)
                break;
            if ((++entryNumber % cancellationStride) == 0 && m_cancellation.isRaised())
                throw CancellationError();
            handle(*entry);
        }
        if (errno != 0)
            throw failure(errno);
        if (m_cancellation.isRaised())
            throw CancellationError();
        if (fileIdentity(path) != rootIdentity)
            throw ScanError(ScanError::Kind::missing);
        if (!m_batch.empty())
            flush();
        for (const auto &[relativePath, isPermission] : m_unreadable) {
            if (!m_rules.excludedPaths.contains(relativePath)
                && !m_rules.uncountedPaths.contains(relativePath))
                m_report.unreadable.push_back({relativePath, isPermission});
        }
        m_sink.progress({m_report.filesSeen, m_report.totalBytes, secondsSince(m_started)});
        return m_report;
    }

private:
    struct UncountedSubtree {
        short level;
        bool isTrash;
    };

    QByteArray relativePath(const FTSENT &entry) const
    {
        return QByteArray(entry.fts_path + m_prefixLength,
                          static_cast<qsizetype>(entry.fts_pathlen) - m_prefixLength);
    }

    static double secondsSince(Clock::time_point start)
    {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    void handle(FTSENT &entry)
    {
        if (entry.fts_level == FTS_ROOTLEVEL) {
            if (entry.fts_info == FTS_DNR || entry.fts_info == FTS_ERR
                || entry.fts_info == FTS_NS || isUnentered(entry))
                throw failure(entry.fts_errno);
            return;
        }
        if (m_uncounted) {
            if (entry.fts_level > m_uncounted->level) {
                if (entry.fts_info == FTS_F)
                    countBlocks(entry, m_uncounted->isTrash);
                return;
            }
            const bool closesSubtree = entry.fts_level == m_uncounted->level
                && (entry.fts_info == FTS_DP || entry.fts_info == FTS_DNR
                    || entry.fts_info == FTS_ERR);
            m_uncounted.reset();
            if (closesSubtree)
                return;
        }
        switch (entry.fts_info) {
        case FTS_D:
            enterDirectory(entry);
            break;
        case FTS_DP:
            if (isUnentered(entry))
                recordUnreadable(relativePath(entry), entry.fts_errno);
            break;
        case FTS_DNR:
        case FTS_ERR:
            recordUnreadable(relativePath(entry), entry.fts_errno);
            break;
        case FTS_NS:
            recordUnreadableStatus(entry);
            break;
        case FTS_F:
            countFile(entry);
            break;
        default: // links, devices, sockets and pipes count nothing
            break;
        }
    }

    // A folder that was listed but could not be entered (no search permission, or
    // replaced in between) comes back at once as finished, with the reason and none of
    // its contents. A folder finished normally carries no error.
    static bool isUnentered(const FTSENT &entry)
    {
        return entry.fts_info == FTS_DP && entry.fts_errno != 0;
    }

    // A status refused for lack of permission means the folder holding the entry cannot
    // be searched (a folder read by full path that can be listed but not entered): that
    // folder is what cannot be read, as when the walk fails to enter it.
    void recordUnreadableStatus(const FTSENT &entry)
    {
        if (isPermissionError(entry.fts_errno)) {
            if (entry.fts_level == FTS_ROOTLEVEL + 1) // the root itself, since it was checked
                throw failure(entry.fts_errno);
            recordUnreadable(relativePath(*entry.fts_parent), entry.fts_errno);
            return;
        }
        const QByteArray path = relativePath(entry);
        if (!m_rules.excludedPaths.contains(path) && !m_rules.uncountedPaths.contains(path))
            recordUnreadable(path, entry.fts_errno);
    }

    void enterDirectory(FTSENT &entry)
    {
        if (m_rules.excludedPaths.isEmpty() && m_rules.uncountedPaths.isEmpty())
            return;
        const QByteArray path = relativePath(entry);
        if (m_rules.excludedPaths.contains(path))
            ::fts_set(m_tree, &entry, FTS_SKIP);
        else if (m_rules.uncountedPaths.contains(path))
            m_uncounted = UncountedSubtree{entry.fts_level, m_rules.trashPaths.contains(path)};
    }

    void recordUnreadable(const QByteArray &path, int errorNumber)
    {
        bool &isPermission = m_unreadable[path];
        isPermission = isPermission || isPermissionError(errorNumber);
    }

    // Hard-linked blocks count once: the walk never leaves one device, so the inode
    // number alone names a file.
    void countBlocks(const FTSENT &entry, bool isTrash)
    {
        const struct stat &status = *entry.fts_statp;
        if (status.st_nlink >= 2 && !m_linkedInodes.insert(status.st_ino).second)
            return;
        const std::int64_t allocated = static_cast<std::int64_t>(status.st_blocks) * blockSize;
        m_report.allocatedBytes += allocated;
        if (isTrash)
            m_report.trashBytes += allocated;
    }

    void countFile(const FTSENT &entry)
    {
        const bool hasRules = !m_rules.excludedPaths.isEmpty()
            || !m_rules.uncountedPaths.isEmpty();
        QByteArray path = relativePath(entry);
        if (hasRules && m_rules.excludedPaths.contains(path))
            return;
        countBlocks(entry, false);
        if (hasRules && m_rules.uncountedPaths.contains(path))
            return;
        const std::int64_t size = entry.fts_statp->st_size;
        m_report.filesSeen += 1;
        m_report.totalBytes += size;
        const double created = m_options.readsBirthTimes ? birthTime(entry) : 0.0;
        m_batch.push_back({std::move(path), size, created});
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

    void flush()
    {
        m_sink.flush(m_batch);
        m_batch.clear();
    }

    const ScanRules &m_rules;
    const CancellationFlag &m_cancellation;
    ScanSink &m_sink;
    const WalkOptions m_options;
    FTS *m_tree = nullptr;
    qsizetype m_prefixLength = 0;
    Clock::time_point m_started;
    Clock::time_point m_lastReport;
    ScanReport m_report;
    std::vector<ScanEntry> m_batch;
    std::map<QByteArray, bool> m_unreadable; // byte order, as the report lists them
    std::unordered_set<ino_t> m_linkedInodes;
    std::optional<UncountedSubtree> m_uncounted;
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

} // namespace

ScanReport walkTree(const QString &root, const ScanRules &rules,
                    const CancellationFlag &cancellation, ScanSink &sink, WalkOptions options)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(root));
    return TreeWalk(rules, cancellation, sink, options).run(path);
}

ScanReport walkForEstimates(const QString &root, const ScanRules &rules,
                            const std::function<void(const std::vector<ScanEntry> &)> &onBatch,
                            const CancellationFlag &cancellation)
{
    BatchHandlerSink sink(onBatch);
    return walkTreeOverlapped(root, rules, cancellation, sink, {.readsBirthTimes = true});
}

ScanReport walkForCheck(const QString &root, const ScanRules &rules,
                        const CancellationFlag &cancellation, ScanSink &sink)
{
    return walkTreeOverlapped(root, rules, cancellation, sink, {.runsAtIdlePriority = true});
}

} // namespace tallyro::history
