#include "history/FolderReadAhead.h"

#include "history/CancellationError.h"

#include "OpenTestTree.h"
#include "WalkTestTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <string_view>
#include <thread>

#include <unistd.h>

namespace tallyro::history {
namespace {

// Takes folders as a walk does, depth first in listing order, and lists the files met.
void takeFiles(FolderReadAhead &readAhead, const QByteArray &folder,
               std::vector<QByteArray> &files)
{
    const FolderListing listing = readAhead.take(folder);
    for (const FolderEntry &entry : listing.entries) {
        const QByteArray path = folder.isEmpty() ? entry.name : folder + '/' + entry.name;
        if (entry.kind == FolderEntry::Kind::folder)
            takeFiles(readAhead, path, files);
        else
            files.push_back(path);
    }
}

std::vector<QByteArray> byteOrdered(std::vector<QByteArray> paths)
{
    std::sort(paths.begin(), paths.end(), [](const QByteArray &left, const QByteArray &right) {
        return std::string_view(left.constData(), left.size())
            < std::string_view(right.constData(), right.size());
    });
    return paths;
}

TEST(FolderReadAheadTest, HandsOutEveryFolderInWalkOrderWhateverTheBound)
{
    WalkTestTree tree;
    std::vector<QByteArray> expected = pathOrderNames();
    for (int top = 0; top < 12; ++top) {
        for (int inner = 0; inner < 6; ++inner) {
            for (int file = 0; file < 3; ++file)
                expected.push_back("d" + QByteArray::number(top) + "/e"
                                   + QByteArray::number(inner) + "/f" + QByteArray::number(file));
        }
    }
    for (const QByteArray &path : expected)
        tree.write(path, 1);
    expected = byteOrdered(expected);
    const OpenTestTree open(tree);

    struct Case {
        int threads;
        std::size_t bound;
        std::size_t entriesPerPart;
    };
    // Past a bound of nothing only the folder waited for is read; folders of more entries
    // than a part holds are read in parts.
    for (const Case &test : {Case{1, 0, 4096}, Case{8, 1, 4096}, Case{4, 64 * 1024, 4096},
                             Case{1, 0, 1}, Case{8, 1, 2}, Case{4, 64 * 1024, 5}}) {
        const CancellationFlag flag;
        FolderReadAhead readAhead(open.sharedReader(), flag,
                                  {.threads = test.threads,
                                   .heldEntriesBound = test.bound,
                                   .entriesPerPart = test.entriesPerPart});
        std::vector<QByteArray> files;
        takeFiles(readAhead, QByteArray(), files);
        EXPECT_EQ(files, expected) << test.threads << " threads, bound " << test.bound
                                   << ", parts of " << test.entriesPerPart;
    }
}

TEST(FolderReadAheadTest, StopsWithFoldersNeverTaken)
{
    WalkTestTree tree;
    for (int folder = 0; folder < 200; ++folder)
        tree.write("d" + QByteArray::number(folder) + "/f", 1);
    const OpenTestTree open(tree);
    const CancellationFlag flag;
    // Leaving scope with folders, or parts of one, pending or read must neither hang nor
    // crash.
    for (const std::size_t entriesPerPart : {std::size_t{4096}, std::size_t{3}}) {
        FolderReadAhead readAhead(
            open.sharedReader(), flag,
            {.threads = 4, .heldEntriesBound = 16, .entriesPerPart = entriesPerPart});
        EXPECT_EQ(readAhead.take(QByteArray()).entries.size(), 200u);
        const FolderReadAhead untaken(open.sharedReader(), flag,
                                      {.threads = 4, .entriesPerPart = entriesPerPart});
    }
}

// Whether the thread sleeps, as in a wait on a condition.
bool isSleeping(pid_t thread)
{
    QFile stat(QDir(QStringLiteral("/proc/self/task")).filePath(QString::number(thread))
               + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The state follows the name, which is in parentheses and may hold spaces.
    return text.mid(text.lastIndexOf(')') + 2, 1) == "S";
}

TEST(FolderReadAheadTest, RaisedFlagEndsTheWaitForAFolder)
{
    WalkTestTree tree;
    const OpenTestTree open(tree);
    CancellationFlag flag;
    // No thread reads: the walk waits for the root until the flag is raised.
    FolderReadAhead readAhead(open.sharedReader(), flag, {.threads = 0});
    std::atomic<pid_t> walkThread = 0;
    bool cancelled = false;
    std::thread walk([&] {
        walkThread = ::gettid();
        try {
            readAhead.take(QByteArray());
        } catch (const CancellationError &) {
            cancelled = true;
        }
    });
    while (walkThread == 0 || !isSleeping(walkThread))
        std::this_thread::yield();
    flag.raise();
    walk.join(); // a take that overlooks the flag never returns
    EXPECT_TRUE(cancelled);
}

} // namespace
} // namespace tallyro::history
