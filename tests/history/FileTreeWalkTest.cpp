/*
 * Tests walkTree and walkForCheck by walking a temporary tree built with WalkTestTree and
 * recording what each walk delivers through RecordingSink: batches of entries, their sizes, the
 * order of paths and the progress reports. walkAsText turns a walk into text so that a child
 * process running as another user can hand its result back. scanErrorOf turns a thrown ScanError
 * into its kind. The tests cover sizes and shared blocks, rules for skipped and uncounted paths,
 * batch size, path order, thread priorities, folders that cannot be read, mounts, very deep paths,
 * cancellation, a failing sink and a root that is replaced during the walk. Tests that need to
 * mount, bind or change user skip themselves when they cannot.
 */
#include "history/CancellationError.h"
#include "history/FileIdentity.h"
#include "history/FileTreeWalk.h"
#include "history/IoPriority.h"
#include "history/ScanError.h"

#include "BindMount.h"
#include "LockedFolders.h"
#include "NestedFolders.h"
#include "UnprivilegedChild.h"
#include "WalkTestTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tallyro::history {
namespace {

// Records every call the walk makes to the sink. sizes is keyed by relative path, so it shows
// which files were counted, while order keeps each delivery in sequence. onFlush runs after the
// batch has been recorded, so batchSizes already counts the current flush when a test acts at that
// point, for example by raising a flag, unmounting or throwing.
class RecordingSink : public ScanSink {
public:
    void flush(const std::vector<ScanEntry> &batch) override
    {
        // One element per flush, so batchSizes.size() is the number of flushes made so far.
        batchSizes.push_back(batch.size());
        for (const ScanEntry &entry : batch) {
            sizes[entry.relativePath] = entry.size;
            order.push_back(entry.relativePath);
        }
        // An empty std::function is false, so sinks without a hook only record.
        if (onFlush)
            onFlush();
    }
    void progress(const ScanProgress &progress) override { reports.push_back(progress); }

    std::vector<std::size_t> batchSizes;
    std::map<QByteArray, std::int64_t> sizes;
    std::vector<QByteArray> order; // as delivered
    std::vector<ScanProgress> reports;
    std::function<void()> onFlush;
};

// st_blocks counts 512-byte units whatever the file system's block size, so 8 blocks means 4096
// bytes on disk. lstat measures a symbolic link itself rather than its target.
std::int64_t allocatedSize(const QByteArray &path)
{
    struct stat status {};
    ::lstat(path.constData(), &status);
    return static_cast<std::int64_t>(status.st_blocks) * 512;
}

// Uses the default rules and an unraised flag, which covers most tests in one call.
ScanReport walk(const WalkTestTree &tree, RecordingSink &sink, const ScanRules &rules = {},
                const CancellationFlag &flag = CancellationFlag())
{
    return walkTree(tree.root(), rules, flag, sink, {});
}

// What a walk reports, as text a forked walk can hand back: the counted files with their
// sizes, then the unreadable paths, or the walk's error.
QByteArray walkAsText(const QString &root)
{
    RecordingSink sink;
    QByteArray text;
    try {
        const ScanReport report = walkTree(root, {}, CancellationFlag(), sink, {});
        // sinks.sizes is a std::map, so lines come out sorted by path bytes whatever order the
        // walk delivered them in, e.g. "open/seen.txt 1".
        for (const auto &[path, size] : sink.sizes)
            text += path + ' ' + QByteArray::number(size) + '\n';
        for (const UnreadableFolder &folder : report.unreadable)
            text += "unreadable " + folder.relativePath
                + (folder.isPermission ? " (permission)\n" : "\n");
    } catch (const ScanError &error) {
        // Any kind other than accessDenied is written as "missing".
        text += error.kind() == ScanError::Kind::accessDenied ? "access denied\n" : "missing\n";
    }
    return text;
}

// Returns the kind of the ScanError that body throws; other exceptions pass straight through. When
// nothing is thrown, ADD_FAILURE has already failed the test, and missing is returned only so that
// the function has a value.
ScanError::Kind scanErrorOf(const std::function<void()> &body)
{
    try {
        body();
    } catch (const ScanError &error) {
        return error.kind();
    }
    ADD_FAILURE() << "no ScanError";
    return ScanError::Kind::missing;
}

// Both an absent path and a path naming a regular file must be reported as missing, not as an
// empty walk. The same sink is reused because no walk gets far enough to fill it.
TEST(FileTreeWalkTest, RootThatIsAbsentOrAFileIsMissing)
{
    WalkTestTree tree;
    tree.write("file", 3);
    RecordingSink sink;
    for (const char *root : {"absent", "file"}) {
        const QString path = QDir(tree.root()).filePath(QLatin1String(root));
        EXPECT_EQ(scanErrorOf([&] { walkTree(path, {}, CancellationFlag(), sink, {}); }),
                  ScanError::Kind::missing)
            << root;
    }
}

// An empty root gives a report equal to a default ScanReport, never calls flush, and sends exactly
// one progress report, which says zero files.
TEST(FileTreeWalkTest, EmptyFolderReportsZerosAndOneProgress)
{
    WalkTestTree tree;
    RecordingSink sink;
    EXPECT_EQ(walk(tree, sink), ScanReport());
    EXPECT_TRUE(sink.batchSizes.empty());
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports.front().filesSeen, 0);
}

// Names are raw bytes: invalid UTF-8 and the NFC and NFD spellings of the same text are three
// separate files. The symbolic link is not counted, giving six files. The hard link counts its
// full 5000 bytes in totalBytes but adds nothing more to allocatedBytes.
TEST(FileTreeWalkTest, CountsFilesByteExactAndLinkedBlocksOnce)
{
    WalkTestTree tree;
    tree.write("a/one.txt", 100);
    tree.write("a/b/two", 5000);
    tree.hardLink("a/b/two", "twin");
    tree.symbolicLink("a/one.txt", "link");
    const QByteArray latin1Name("caf\xe9.txt");           // not valid UTF-8
    const QByteArray composed("\xc3\xa9t\xc3\xa9");       // NFC
    const QByteArray decomposed("e\xcc\x81te\xcc\x81");   // NFD of the same text
    tree.write(latin1Name, 7);
    tree.write(composed, 8);
    tree.write(decomposed, 9);

    RecordingSink sink;
    const ScanReport report = walk(tree, sink);

    const std::map<QByteArray, std::int64_t> expected{
        {"a/one.txt", 100}, {"a/b/two", 5000}, {"twin", 5000},
        {latin1Name, 7},    {composed, 8},     {decomposed, 9}};
    EXPECT_EQ(sink.sizes, expected);
    EXPECT_EQ(report.filesSeen, 6);
    EXPECT_EQ(report.totalBytes, 100 + 5000 + 5000 + 7 + 8 + 9);
    // Five paths are summed here, not six; adding "twin" would count the shared blocks twice.
    std::int64_t allocated = 0; // "twin" shares the blocks of "a/b/two"
    for (const QByteArray &path : {QByteArray("a/one.txt"), QByteArray("a/b/two"), latin1Name,
                                   composed, decomposed})
        allocated += allocatedSize(tree.absolute(path));
    EXPECT_EQ(report.allocatedBytes, allocated);
    EXPECT_TRUE(report.unreadable.empty());
}

TEST(FileTreeWalkTest, RulesSkipAndUncountFolders)
{
    WalkTestTree tree;
    tree.write("kept.txt", 10);
    tree.write("skipped/inside.txt", 5000);
    tree.write("Trash/files/old.bin", 9000);
    tree.write("Data/History.sqlite", 4000);
    tree.write("export.csv", 3000);
    ScanRules rules;
    rules.excludedPaths = {"skipped"};
    rules.uncountedPaths = {"Trash", "Data", "export.csv"};
    rules.trashPaths = {"Trash"};

    RecordingSink sink;
    const ScanReport report = walk(tree, sink, rules);

    EXPECT_EQ(sink.sizes, (std::map<QByteArray, std::int64_t>{{"kept.txt", 10}}));
    const std::int64_t trash = allocatedSize(tree.absolute("Trash/files/old.bin"));
    EXPECT_EQ(report.trashBytes, trash);
    EXPECT_EQ(report.allocatedBytes,
              allocatedSize(tree.absolute("kept.txt")) + trash
                  + allocatedSize(tree.absolute("Data/History.sqlite"))
                  + allocatedSize(tree.absolute("export.csv")));
}

// 2001 one-byte files must arrive as one full batch of 2000 followed by a batch of 1.
TEST(FileTreeWalkTest, BatchesHoldTwoThousandEntries)
{
    WalkTestTree tree;
    for (int index = 0; index < 2001; ++index)
        tree.write("f" + QByteArray::number(index), 1);
    RecordingSink sink;
    walk(tree, sink);
    EXPECT_EQ(sink.batchSizes, (std::vector<std::size_t>{2000, 1}));
}

// The expected order compares whole relative paths byte by byte. char_traits<char> compares bytes
// as unsigned, so bytes from 0x80 up sort after ASCII. "a.b" therefore comes before "a/b", because
// '.' is 0x2E and '/' is 0x2F, although listing folder by folder would give "a/b" first.
TEST(FileTreeWalkTest, FilesComeInWholePathByteOrder)
{
    WalkTestTree tree;
    std::vector<QByteArray> expected = pathOrderNames();
    for (const QByteArray &name : expected)
        tree.write(name, 1);
    std::sort(expected.begin(), expected.end(),
              [](const QByteArray &left, const QByteArray &right) {
                  return std::string_view(left.constData(), left.size())
                      < std::string_view(right.constData(), right.size());
              });
    RecordingSink sink;
    walk(tree, sink);
    EXPECT_EQ(sink.order, expected);
}

// How the scheduler treats one thread; nothing for a thread that has ended.
struct ThreadPriority {
    // The value getpriority reports, from -20 to 19.
    int niceness = 0;
    // The value ioClassOf returns; a negative value means it failed.
    int ioClass = 0;
    // A scheduling policy such as SCHED_OTHER or SCHED_IDLE.
    int policy = 0;
    bool operator==(const ThreadPriority &) const = default;
};

// errno is cleared first because getpriority can legitimately return -1, so errno is the only sign
// that it failed. Any failure, such as a thread that has already ended, gives nullopt.
std::optional<ThreadPriority> priorityOf(pid_t thread)
{
    errno = 0;
    const int niceness = ::getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    const int ioClass = history::ioClassOf(thread);
    const int policy = ::sched_getscheduler(thread);
    if (errno != 0 || ioClass < 0 || policy < 0)
        return std::nullopt;
    return ThreadPriority{niceness, ioClass, policy};
}

// Reads the thread ids in /proc/self/task. "." and ".." fail toInt and are skipped. A thread that
// ends between the listing and the query is dropped, not recorded with zeros.
std::map<pid_t, ThreadPriority> threadPriorities()
{
    std::map<pid_t, ThreadPriority> threads;
    for (const QString &name : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs)) {
        bool isNumber = false;
        const pid_t thread = name.toInt(&isNumber);
        if (isNumber) {
            if (const std::optional<ThreadPriority> priority = priorityOf(thread))
                threads[thread] = *priority;
        }
    }
    return threads;
}

// Niceness 19 is the lowest CPU priority and the idle I/O class the lowest disk priority, while
// the scheduling policy stays the normal SCHED_OTHER.
constexpr ThreadPriority backgroundPriority{19, static_cast<int>(history::IoClass::idle),
                                           SCHED_OTHER};

TEST(FileTreeWalkTest, CheckWalkRunsAtBackgroundPriorityAndLeavesItsCallerAsItWas)
{
    const pid_t caller = ::gettid();
    const std::optional<ThreadPriority> callerPriority = priorityOf(caller);
    ASSERT_TRUE(callerPriority);
    // With the caller already at niceness 19, a walk thread could not be told apart from it by
    // priority.
    if (callerPriority->niceness == backgroundPriority.niceness)
        GTEST_SKIP() << "the tests already run at the lowest priority";
    // More batches than the walk may hold back: it is still reading at the first.
    WalkTestTree tree;
    // 10001 files make six flushes (five of 2000 and one of 1), so at the first flush the walk is
    // still reading.
    for (int index = 0; index < 10001; ++index)
        tree.write("f" + QByteArray::number(index), 1);
    RecordingSink sink;
    std::map<pid_t, ThreadPriority> duringWalk;
    pid_t walkThread = 0;
    // The snapshot is taken only at the first flush. The id recorded is that of the thread that
    // calls the sink, which the test treats as the walk thread.
    sink.onFlush = [&] {
        if (sink.batchSizes.size() == 1) {
            duringWalk = threadPriorities();
            walkThread = ::gettid();
        }
    };
    walkForCheck(tree.root(), {}, CancellationFlag(), sink);

    EXPECT_NE(walkThread, caller);
    // operator[] inserts a default ThreadPriority of zeros for an id missing from the snapshot, so
    // a thread that was not found fails this comparison instead of passing.
    EXPECT_EQ(duringWalk[walkThread], backgroundPriority);
    EXPECT_EQ(duringWalk[caller], *callerPriority);
    const auto inBackground = [](const auto &thread) {
        return thread.second == backgroundPriority;
    };
    // Requires at least two threads at backgroundPriority.
    EXPECT_GE(std::count_if(duringWalk.begin(), duringWalk.end(), inBackground), 2)
        << "the walk and at least one reading thread";
    const auto idleScheduled = [](const auto &thread) {
        return thread.second.policy == SCHED_IDLE;
    };
    // Background here means niceness plus idle I/O class; no thread may use the SCHED_IDLE policy.
    EXPECT_EQ(std::count_if(duringWalk.begin(), duringWalk.end(), idleScheduled), 0);
    EXPECT_EQ(priorityOf(caller), callerPriority);
    // The threads that put the walk's questions to the file system end on their own after
    // it, late on a busy machine; none of its threads stays.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::map<pid_t, ThreadPriority> afterWalk = threadPriorities();
            return std::none_of(afterWalk.begin(), afterWalk.end(), inBackground);
        },
        60'000));
}

// A process that only computes, pinned with the calling thread (and the threads it starts)
// to one processor, which the two then share.
class BusyNeighbour {
public:
    // Saves the current affinity mask, pins the calling thread to the lowest-numbered processor it
    // may use, and only then forks. The child inherits the one-processor mask and spins forever;
    // volatile stops the compiler from removing the loop.
    BusyNeighbour()
    {
        ::sched_getaffinity(0, sizeof m_allowed, &m_allowed);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &m_allowed)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        ::sched_setaffinity(0, sizeof one, &one);
        // In the child fork returns 0 and the child enters the endless loop; the parent keeps the
        // pid so that it can kill it later.
        m_process = ::fork();
        if (m_process == 0) {
            volatile std::uint64_t counter = 0;
            for (;;)
                counter = counter + 1;
        }
    }
    // Kills and reaps the child before restoring the saved mask, so the test thread goes back to
    // all its processors only once the spinning process is gone.
    ~BusyNeighbour()
    {
        ::kill(m_process, SIGKILL);
        ::waitpid(m_process, nullptr, 0);
        ::sched_setaffinity(0, sizeof m_allowed, &m_allowed);
    }
    // Copies are deleted because each copy would kill the same pid again and restore the mask
    // again.
    BusyNeighbour(const BusyNeighbour &) = delete;
    BusyNeighbour &operator=(const BusyNeighbour &) = delete;

private:
    cpu_set_t m_allowed{};
    pid_t m_process = -1;
};

// 1000 files spread over folders d0 to d9, 100 each. The walk runs at niceness 19 on a processor
// shared with a process that always computes, and it must still finish and count every file.
TEST(FileTreeWalkTest, CheckWalkBesideABusyProcessEnds)
{
    WalkTestTree tree;
    for (int index = 0; index < 1000; ++index)
        tree.write("d" + QByteArray::number(index / 100) + "/f" + QByteArray::number(index), 1);
    RecordingSink sink;
    const BusyNeighbour busy;
    EXPECT_EQ(walkForCheck(tree.root(), {}, CancellationFlag(), sink).filesSeen, 1000);
    EXPECT_EQ(sink.sizes.size(), 1000u);
}

// Run as an unprivileged user, "closed" (mode 0700) cannot be listed. It is reported as unreadable
// because of a permission, and the walk goes on to "open". "Trash/closed" lies below the uncounted
// Trash, so it is not reported.
TEST(FileTreeWalkTest, UnreadableFoldersAreRecordedAndTheWalkGoesOn)
{
    WalkTestTree tree;
    tree.write("open/visible.txt", 1);
    tree.write("closed/hidden.txt", 1);
    tree.write("Trash/closed/gone.txt", 1);
    tree.makeFolder("closed", 0700);
    tree.makeFolder("Trash/closed", 0700);
    ScanRules rules;
    rules.uncountedPaths = {"Trash"};
    ScanReport report;
    RecordingSink sink;
    // runAsUnprivilegedUser returns false when it cannot switch user, and the test then skips.
    if (!runAsUnprivilegedUser([&] { report = walk(tree, sink, rules); }))
        GTEST_SKIP() << "needs root to walk as an unprivileged user";
    EXPECT_EQ(sink.sizes, (std::map<QByteArray, std::int64_t>{{"open/visible.txt", 1}}));
    EXPECT_EQ(report.unreadable, (std::vector<UnreadableFolder>{{"closed", true}}));
}

// When the root itself cannot be listed, the walk throws accessDenied instead of reporting it as
// unreadable. kind starts as missing, so a body that never runs fails the check as well.
TEST(FileTreeWalkTest, UnlistableRootIsAccessDenied)
{
    WalkTestTree tree;
    tree.makeFolder("closed", 0700);
    ScanError::Kind kind = ScanError::Kind::missing;
    RecordingSink sink;
    const QString root = QDir(tree.root()).filePath(QStringLiteral("closed"));
    if (!runAsUnprivilegedUser([&] {
            kind = scanErrorOf([&] { walkTree(root, {}, CancellationFlag(), sink, {}); });
        }))
        GTEST_SKIP() << "needs root to walk as an unprivileged user";
    EXPECT_EQ(kind, ScanError::Kind::accessDenied);
}

// Each locked folder must show up as an unreadable permission entry when walked from above, and as
// access denied when given as the root. Both cases run once plainly and once after refuseOpenat2
// has been called in the child.
TEST(FileTreeWalkTest, FoldersThatCannotBeReadAreReportedWhateverOpensThem)
{
    if (!canRunAsUnusedUser())
        GTEST_SKIP() << "needs root to walk as an unprivileged user";
    WalkTestTree tree;
    tree.write("open/seen.txt", 1);
    writeLockedFolders(tree);
    lockFolders(tree);
    // The expected text follows the order of lockedFolders(), and walkAsText writes unreadable
    // folders in the order of report.unreadable, so the two orders have to agree.
    QByteArray expected = "open/seen.txt 1\n";
    QByteArray expectedAsRoots;
    for (const LockedFolder &folder : lockedFolders()) {
        expected += "unreadable " + folder.name + " (permission)\n";
        expectedAsRoots += folder.name + ": access denied\n";
    }
    for (const bool refusesOpenat2 : {false, true}) {
        const QByteArray seen = runAsUnusedUser([&] {
            if (refusesOpenat2)
                refuseOpenat2();
            return walkAsText(tree.root());
        });
        EXPECT_EQ(seen.toStdString(), expected.toStdString())
            << "refuses openat2: " << refusesOpenat2;
        const QByteArray seenAsRoots = runAsUnusedUser([&] {
            if (refusesOpenat2)
                refuseOpenat2();
            QByteArray text;
            for (const LockedFolder &folder : lockedFolders())
                text += folder.name + ": "
                    + walkAsText(QFile::decodeName(tree.absolute(folder.name)));
            return text;
        });
        EXPECT_EQ(seenAsRoots.toStdString(), expectedAsRoots.toStdString())
            << "refuses openat2: " << refusesOpenat2;
    }
}

// Mode 0744 lets other users list "listable" but gives them no search bit, so the walk cannot
// enter it. Even though it is empty, it must be reported as unreadable because of a permission.
TEST(FileTreeWalkTest, EmptyFolderThatCannotBeEnteredIsUnreadable)
{
    if (!canRunAsUnusedUser())
        GTEST_SKIP() << "needs root to walk as an unprivileged user";
    WalkTestTree tree;
    tree.write("seen.txt", 1);
    tree.makeFolder("listable");
    tree.setAccess("listable", 0744, 0);
    EXPECT_EQ(runAsUnusedUser([&] { return walkAsText(tree.root()); }).toStdString(),
              "seen.txt 1\nunreadable listable (permission)\n");
}

// rootFolder pins the identity of the folder the root was found as. First the original folder is
// moved away and a new one is made at its path, which must be missing. Then a tmpfs is mounted: a
// whole walk of its 2001 files succeeds, which gives at least two flushes.
TEST(FileTreeWalkTest, RootOtherThanTheFolderItWasFoundAsIsMissing)
{
    WalkTestTree tree;
    // Another folder of the same drive at its path, as a mount made over it shows.
    tree.write("found/f", 1);
    const QByteArray found = tree.absolute("found");
    ScanRules foundRules;
    foundRules.rootFolder = fileIdentity(found);
    ASSERT_EQ(::rename(found.constData(), tree.absolute("moved").constData()), 0);
    tree.makeFolder("found");
    RecordingSink foundSink;
    EXPECT_EQ(scanErrorOf([&] {
                  walkTree(QFile::decodeName(found), foundRules, CancellationFlag(), foundSink,
                           {});
              }),
              ScanError::Kind::missing);

    tree.makeFolder("drive");
    const QByteArray mountPoint = tree.absolute("drive");
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=16m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    for (int index = 0; index < 2001; ++index)
        tree.write("drive/f" + QByteArray::number(index), 1);
    ScanRules rules;
    rules.rootFolder = fileIdentity(mountPoint);
    const QString root = QFile::decodeName(mountPoint);
    RecordingSink sink;
    EXPECT_EQ(walkTree(root, rules, CancellationFlag(), sink, {}).filesSeen, 2001);

    // Unmounted lazily during the walk: at its end the root is another folder.
    sink.onFlush = [&] { ::umount2(mountPoint.constData(), MNT_DETACH); };
    EXPECT_EQ(scanErrorOf([&] { walkTree(root, rules, CancellationFlag(), sink, {}); }),
              ScanError::Kind::missing);
    // The mount point left behind is on another device from the start.
    EXPECT_EQ(scanErrorOf([&] { walkTree(root, rules, CancellationFlag(), sink, {}); }),
              ScanError::Kind::missing);
}

// The tmpfs mounted at "mounted" is not entered, so foreign.txt is not counted; only its path is
// listed in coveredPaths. The unmount runs before the checks, so a failed expectation cannot leave
// the mount behind.
TEST(FileTreeWalkTest, AnotherDriveMountedInsideIsNotEntered)
{
    WalkTestTree tree;
    tree.write("own.txt", 1);
    tree.makeFolder("mounted");
    const QByteArray mountPoint = tree.absolute("mounted");
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    tree.write("mounted/foreign.txt", 1);
    RecordingSink sink;
    const ScanReport report = walk(tree, sink);
    ::umount(mountPoint.constData());
    EXPECT_EQ(sink.sizes, (std::map<QByteArray, std::int64_t>{{"own.txt", 1}}));
    EXPECT_EQ(report.coveredPaths, std::vector<QByteArray>{"mounted"});
}

// Bind mounts of the root's own file system are mounts too: each file is counted once, where
// the walk reaches it without crossing one.
TEST(FileTreeWalkTest, BindMountsBelowTheRootAreNotEntered)
{
    WalkTestTree tree;
    tree.write("own.txt", 1);
    tree.write("a/inner.txt", 2);
    tree.makeFolder("a/b/loop");
    tree.makeFolder("a/b/self");
    tree.write("x/shared.txt", 3);
    tree.makeFolder("y/again");
    tree.write("y/covered.txt", 4);
    // The whole tree below itself, a folder inside itself, with no loop a folder seen in two
    // places, and a file bound over another.
    const BindMount root(tree.rootBytes(), tree.absolute("a/b/loop"));
    const BindMount self(tree.absolute("a/b"), tree.absolute("a/b/self"));
    const BindMount again(tree.absolute("x"), tree.absolute("y/again"));
    // Binds a file over a file, so y/covered.txt is covered by a mount as well and its 4 bytes are
    // not counted.
    const BindMount file(tree.absolute("own.txt"), tree.absolute("y/covered.txt"));
    if (!root.isMounted() || !self.isMounted() || !again.isMounted() || !file.isMounted())
        GTEST_SKIP() << "needs root to bind folders";
    RecordingSink sink;
    const ScanReport report = walk(tree, sink);
    EXPECT_EQ(sink.sizes, (std::map<QByteArray, std::int64_t>{{"a/inner.txt", 2},
                                                               {"own.txt", 1},
                                                               {"x/shared.txt", 3}}));
    EXPECT_TRUE(report.unreadable.empty());
    // Every mount point, the file included, is listed in coveredPaths in byte order. No file is
    // counted twice through a bind.
    EXPECT_EQ(report.coveredPaths,
              (std::vector<QByteArray>{"a/b/loop", "a/b/self", "y/again", "y/covered.txt"}));
}

// 3000 nested levels give a deepest file path longer than PATH_MAX, which the assertion confirms.
// Every level's file must still come out in whole-path byte order, with nothing unreadable.
TEST(FileTreeWalkTest, PathsLongerThanTheSystemTakesWholeAreWalked)
{
    constexpr int levels = 3000;
    WalkTestTree tree;
    const NestedFolders nested(tree.rootBytes(), levels);
    ASSERT_GT(NestedFolders::filePath(levels).size(), PATH_MAX);
    std::vector<QByteArray> paths;
    for (int level = 1; level <= levels; ++level)
        paths.push_back(NestedFolders::filePath(level));
    std::sort(paths.begin(), paths.end(), [](const QByteArray &left, const QByteArray &right) {
        return std::string_view(left.constData(), left.size())
            < std::string_view(right.constData(), right.size());
    });

    RecordingSink sink;
    const ScanReport report = walk(tree, sink);
    EXPECT_EQ(sink.order, paths);
    EXPECT_TRUE(report.unreadable.empty());

    if (!canRunAsUnusedUser())
        GTEST_SKIP() << "needs root to walk in a child with few descriptors";
    QByteArray expected;
    for (const QByteArray &path : paths)
        expected += path + " 1\n";
    // A descriptor kept per folder on the way down would run out long before the bottom.
    constexpr rlimit fewDescriptors{64, 64};
    for (const bool refusesOpenat2 : {false, true}) {
        const QByteArray seen = runAsUnusedUser([&] {
            ::setrlimit(RLIMIT_NOFILE, &fewDescriptors);
            if (refusesOpenat2)
                refuseOpenat2();
            return walkAsText(tree.root());
        });
        // On a mismatch, prints the line count and the first 200 bytes, because the full text is
        // too long to show.
        EXPECT_TRUE(seen == expected) << "refuses openat2: " << refusesOpenat2 << ", "
                                      << seen.count('\n') << " lines, from "
                                      << seen.left(200).constData();
    }
}

TEST(FileTreeWalkTest, RaisedFlagStopsTheWalk)
{
    // Raised before the walk: it throws without flushing.
    WalkTestTree small;
    // The flag is raised before the walk starts, so it must throw CancellationError before the
    // first flush.
    for (int index = 0; index < 10; ++index)
        small.write("f" + QByteArray::number(index), 1);
    CancellationFlag raised;
    raised.raise();
    RecordingSink early;
    EXPECT_THROW(walk(small, early, {}, raised), CancellationError);
    EXPECT_TRUE(early.batchSizes.empty());

    // Raised during the walk: seen within 512 entries, long before the end.
    WalkTestTree large;
    // 6000 files would make three full flushes. The flag is raised at the first one, so exactly
    // one flush shows that the walk stopped before the second batch of 2000.
    for (int index = 0; index < 6000; ++index)
        large.write("f" + QByteArray::number(index), 1);
    CancellationFlag flag;
    RecordingSink during;
    during.onFlush = [&] { flag.raise(); };
    EXPECT_THROW(walk(large, during, {}, flag), CancellationError);
    EXPECT_EQ(during.batchSizes.size(), 1u);
}

// 12000 files make six batches. The sink throws at the first flush; the exception must leave
// walkForCheck with its own type, and no further flush or progress report may follow it.
TEST(FileTreeWalkTest, WalkStopsWhenTheSinkFails)
{
    WalkTestTree tree;
    for (int index = 0; index < 12000; ++index)
        tree.write("f" + QByteArray::number(index), 1);
    RecordingSink sink;
    // A slow listing may report progress before the first batch; nothing may follow it.
    std::size_t reportsBeforeFailure = 0;
    sink.onFlush = [&] {
        // Saves the report count at the moment of failure, because progress may already have been
        // reported before the first batch.
        reportsBeforeFailure = sink.reports.size();
        throw std::runtime_error("disk full");
    };
    EXPECT_THROW(walkForCheck(tree.root(), {}, CancellationFlag(), sink), std::runtime_error);
    EXPECT_EQ(sink.batchSizes.size(), 1u);
    EXPECT_EQ(sink.reports.size(), reportsBeforeFailure);
}

// At the first flush, "sub" is renamed to "old" and a new empty "sub" is made. 2001 files ensure a
// second batch is still pending, so the walk has to notice that its root changed and throw
// missing.
TEST(FileTreeWalkTest, RootReplacedDuringTheWalkIsMissing)
{
    WalkTestTree tree;
    for (int index = 0; index < 2001; ++index)
        tree.write("sub/f" + QByteArray::number(index), 1);
    const QString root = QDir(tree.root()).filePath(QStringLiteral("sub"));
    RecordingSink sink;
    sink.onFlush = [&] {
        if (sink.batchSizes.size() == 1) {
            tree.rename("sub", "old");
            tree.makeFolder("sub");
        }
    };
    EXPECT_EQ(scanErrorOf([&] { walkTree(root, {}, CancellationFlag(), sink, {}); }),
              ScanError::Kind::missing);
}

} // namespace
} // namespace tallyro::history
