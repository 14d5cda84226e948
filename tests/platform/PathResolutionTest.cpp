/*
 * Checks a resolver that walks a path one step at a time, following every symbolic link, and
 * reports the real path, whether it exists, and its device and inode. The helper drives each
 * resolution to the end. The first test checks fixed layouts of links, and the second resolves
 * paths while another thread swaps a folder with a link to it.
 */
#include "platform/PathResolution.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace tallyro::platform {
namespace {

// Calls advance until isDone, so each test sees only the final result of the step-wise resolution.
RealPath resolved(const QString &path)
{
    PathResolution resolution(path);
    while (!resolution.isDone())
        resolution.advance();
    return resolution.result();
}

TEST(PathResolutionTest, FollowsEveryLinkAndNamesWhatIsMissingAsWritten)
{
    QTemporaryDir temporary;
    // The root is made canonical so that a link in the temporary folder's own path cannot change
    // the expected paths.
    const QString root = QFileInfo(temporary.path()).canonicalFilePath();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/a/b")));
    QFile file(root + QStringLiteral("/a/b/f"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The link "up" holds a relative target, taken from the folder that holds the link, so it
    // reaches root/a.
    ASSERT_TRUE(QFile::link(QStringLiteral("a/b/.."), root + QStringLiteral("/up")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/a/b"), root + QStringLiteral("/abs")));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop"), root + QStringLiteral("/loop")));
    ASSERT_TRUE(QFile::link(QStringLiteral("nowhere/x"), root + QStringLiteral("/dangling")));

    // "/abs/.." gives "/a" and not the root, because ".." is applied after the link is followed
    // rather than to the text. When a step is missing, the rest is appended as written:
    // "/dangling/y" ends at "/nowhere/x/y", the loop keeps "/loop/z", and "g" under the file "f"
    // stays.
    const struct {
        const char *path;
        const char *leadsTo;
        bool exists;
    } cases[] = {
        {"/a/./b/../b/f", "/a/b/f", true},
        {"/up/b/f", "/a/b/f", true},
        {"/abs/f", "/a/b/f", true},
        {"/abs/..", "/a", true},
        {"/dangling/y", "/nowhere/x/y", false},
        {"/loop/z", "/loop/z", false},
        {"/a/b/f/g", "/a/b/f/g", false},
    };
    for (const auto &each : cases) {
        const RealPath real = resolved(root + QLatin1String(each.path));
        EXPECT_EQ(real.path, root + QLatin1String(each.leadsTo)) << each.path;
        EXPECT_EQ(real.exists, each.exists) << each.path;
    }

    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(root + QStringLiteral("/a/b/f")).constData(), &status), 0);
    // Reached through the "up" link, the file must still carry the device and inode that stat
    // reports for it directly.
    const RealPath found = resolved(root + QStringLiteral("/up/b/f"));
    EXPECT_EQ(found.device, status.st_dev);
    EXPECT_EQ(found.inode, status.st_ino);
    // The root has no parts to follow and resolves to itself.
    EXPECT_EQ(resolved(QStringLiteral("/")).path, QStringLiteral("/"));
    EXPECT_TRUE(resolved(QStringLiteral("/")).exists);
}

// A folder on the way turns into a link to itself, and back, while paths through it are
// followed: each ends where the folder is, or as missing.
TEST(PathResolutionTest, AFolderThatTurnsIntoALinkWhileFollowedEndsWhereItIsOrAsMissing)
{
    QTemporaryDir temporary;
    const QString root = QFileInfo(temporary.path()).canonicalFilePath();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/p/q")));
    ASSERT_TRUE(QFile::link(QStringLiteral(".."), root + QStringLiteral("/p/q/up")));
    ASSERT_TRUE(QFile::link(QStringLiteral("moved"), root + QStringLiteral("/link")));
    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(root + QStringLiteral("/p")).constData(), &folder), 0);

    const QByteArray p = QFile::encodeName(root + QStringLiteral("/p"));
    const QByteArray moved = QFile::encodeName(root + QStringLiteral("/moved"));
    const QByteArray link = QFile::encodeName(root + QStringLiteral("/link"));
    // These are shared with the swapper thread, hence atomic.
    std::atomic<bool> stop = false;
    std::atomic<int> swaps = 0;
    std::atomic<bool> swapFailed = false;
    std::thread swapper([&] {
        const auto move = [&swapFailed](const QByteArray &from, const QByteArray &to) {
            if (std::rename(from.constData(), to.constData()) != 0)
                swapFailed = true;
        };
        // Each cycle leaves the folder at "moved" with "p" a link to it, then puts it back at "p".
        // Since "p/q/up" is "..", it leads to whichever of the two holds the folder at that
        // moment.
        while (!stop) {
            move(p, moved); // "p" becomes a link to the folder
            move(link, p);
            move(p, link); // and the folder again
            move(moved, p);
            ++swaps;
        }
    });
    const QString leadsToFolder[] = {root + QStringLiteral("/p"), root + QStringLiteral("/moved")};
    for (int round = 0; round < 20'000; ++round) {
        const RealPath real = resolved(root + QStringLiteral("/p/q/up"));
        // A resolution that lands mid-swap may find a step missing, and such rounds check nothing.
        if (!real.exists)
            continue;
        EXPECT_TRUE(real.path == leadsToFolder[0] || real.path == leadsToFolder[1])
            << qPrintable(real.path);
        EXPECT_EQ(real.inode, folder.st_ino) << qPrintable(real.path);
    }
    stop = true;
    swapper.join();
    // A failed rename would have stopped the swaps matching their names, and a count above zero
    // shows at least one full cycle ran.
    EXPECT_FALSE(swapFailed);
    EXPECT_GT(swaps, 0);
}

} // namespace
} // namespace tallyro::platform
