/*
 * Checks FolderReader against real trees built by WalkTestTree and opened through OpenTestTree. It
 * covers which entries a read keeps and in what order, and whether a folder read in parts ends in
 * the same listing as one read. It also covers how links, replaced folders, stop requests and
 * mounts below the root are handled. Each listing is reduced to one line by listingAsText, so
 * expectations are plain strings, and tests that need root or bind mounts skip themselves
 * otherwise.
 */
#include "history/FileIdentity.h"
#include "history/RootMount.h"
#include "platform/FileDescriptor.h"

#include "BindMount.h"
#include "OpenTestTree.h"
#include "UnprivilegedChild.h"
#include "WalkTestTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <stop_token>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace tallyro::history {
namespace {

// What reading a folder gave, as text a forked child can hand back.
QByteArray listingAsText(const FolderListing &listing)
{
    // The text begins with the listing's error number and a colon, then each entry name after a
    // space, with a slash after folders; an empty folder read without error gives "error 0:".
    QByteArray text = "error " + QByteArray::number(listing.error) + ':';
    for (const FolderEntry &entry : listing.entries)
        text += ' ' + entry.name + (entry.kind == FolderEntry::Kind::folder ? "/" : "");
    return text;
}

// Builds a new OpenTestTree on each call, whose skip rule matches only the path "skipped". It
// reads one folder, optionally against the identity the folder must still have, and returns the
// listing as text.
QByteArray readAsText(const WalkTestTree &tree, const QByteArray &folder,
                      const std::optional<FileIdentity> &expected = std::nullopt)
{
    const OpenTestTree open(tree, [](const QByteArray &path) { return path == "skipped"; });
    return listingAsText(open.reader().read(folder, expected).listing);
}

TEST(FolderReaderTest, KeepsFilesAndFoldersInWholePathOrder)
{
    WalkTestTree tree;
    tree.write("a/b", 1);
    tree.write("a-c", 1);
    tree.write("a.b", 1);
    tree.write("skipped/inside", 1);
    tree.symbolicLink("a", "link");
    ASSERT_EQ(::mkfifo(tree.absolute("pipe").constData(), 0600), 0);
    // The pipe, the link and the skipped folder are all absent, so only regular files and folders
    // are kept. "a-c" and "a.b" come before the folder "a/" because the bytes '-' and '.' sort
    // below '/', the order the folder's own paths such as "a/b" would take.
    EXPECT_EQ(readAsText(tree, ""), "error 0: a-c a.b a/");
}

TEST(FolderReaderTest, FolderReadInPartsIsReadAsAWhole)
{
    WalkTestTree tree;
    for (const QByteArray &path : pathOrderNames())
        tree.write(path, 1);
    tree.write("skipped/inside", 1);
    tree.symbolicLink("a", "link");
    ASSERT_EQ(::mkfifo(tree.absolute("pipe").constData(), 0600), 0);
    const QByteArray whole = readAsText(tree, "");

    const OpenTestTree open(tree, [](const QByteArray &path) { return path == "skipped"; });
    const FolderReader &reader = open.reader();
    // Reading in parts: list gathers the names first, readStatus then fills in any range of them,
    // and finish turns the result into a listing.
    FolderReader::Listed listed = reader.list(QByteArray(), std::nullopt, nullptr, {});
    const std::size_t size = listed.size();
    // With six names or more, the ranges [size/2, size), [0, 1) and [1, size/2) read below are
    // each non-empty and overlap nowhere. Together they cover every index, out of order.
    ASSERT_GE(size, 6u);
    // Parts of any size, read in any order.
    for (const auto &[begin, end] : {std::pair(size / 2, size), std::pair(std::size_t{0}, 1ul),
                                     std::pair(1ul, size / 2)})
        reader.readStatus(listed, begin, end, {});
    // The part-read listing must match the one-shot read, and the one-shot read is then pinned to
    // a fixed text, so the two cannot drift together.
    EXPECT_EQ(listingAsText(FolderReader::finish(std::move(listed), {}).listing), whole);
    EXPECT_EQ(whole, "error 0: a b a! a-c a.b a/ a0/ ab/ a\x7f/ a\xc3\xa9/ a\xff z/");
}

TEST(FolderReaderTest, NeverFollowsALinkBelowTheRoot)
{
    WalkTestTree outside;
    outside.write("elsewhere/secret", 1);
    WalkTestTree tree;
    tree.makeFolder("inside");
    // One link inside a subfolder leads to a folder outside the tree, and one at the top leads to
    // the outside tree's root, so either path would reach "secret" if followed.
    tree.symbolicLink(outside.absolute("elsewhere"), "inside/link");
    tree.symbolicLink(outside.rootBytes(), "up");
    const auto readThroughLinks = [&] {
        return readAsText(tree, "inside/link") + '\n' + readAsText(tree, "up/elsewhere");
    };
    // Read as usual, neither path may list the outside file or succeed with error 0.
    const QByteArray beneathRoot = readThroughLinks();
    EXPECT_FALSE(beneathRoot.contains("secret")) << beneathRoot.constData();
    EXPECT_FALSE(beneathRoot.contains("error 0")) << beneathRoot.constData();

    // The same reads are repeated in a child running as an unused user with openat2 refused, so
    // the reads must stay below the root without openat2 too. Both trees are given mode 0755 so
    // that user can reach them.
    if (!canRunAsUnusedUser())
        GTEST_SKIP() << "needs root to refuse openat2 in a child";
    tree.setAccess("", 0755, 0);
    outside.setAccess("", 0755, 0);
    const QByteArray byName = runAsUnusedUser([&] {
        refuseOpenat2();
        return readThroughLinks();
    });
    EXPECT_FALSE(byName.contains("secret")) << byName.constData();
    EXPECT_FALSE(byName.contains("error 0")) << byName.constData();
}

TEST(FolderReaderTest, FolderReplacedSinceItWasListedIsMissing)
{
    WalkTestTree tree;
    tree.write("first/a", 1);
    tree.write("second/b", 1);
    // The identity is taken from "first". Reading "first" with it lists its file, while reading
    // "second" with the same identity gives ENOENT and no entries, as if the folder were gone.
    const std::optional<FileIdentity> first = fileIdentity(tree.absolute("first"));
    ASSERT_TRUE(first);
    EXPECT_EQ(readAsText(tree, "first", first), "error 0: a");
    EXPECT_EQ(readAsText(tree, "second", first), "error " + QByteArray::number(ENOENT) + ':');
}

TEST(FolderReaderTest, ReadingIsGivenUpOnceStopped)
{
    WalkTestTree tree;
    tree.write("a", 1);
    const OpenTestTree open(tree);
    std::stop_source stopping;
    // The stop is requested before the read starts, so the read returns ECANCELED with no entries
    // instead of listing "a".
    stopping.request_stop();
    const FolderListing listing =
        open.reader().read(QByteArray(), std::nullopt, nullptr, stopping.get_token()).listing;
    EXPECT_EQ(listingAsText(listing), "error " + QByteArray::number(ECANCELED) + ':');
}

// A folder and a file of the root's own file system bound below it are mount points as
// another drive's is, whether the kernel names mounts or only the mount table shows them:
// left out of the entries and named apart.
TEST(FolderReaderTest, MountPointsBelowTheRootAreLeftOut)
{
    WalkTestTree tree;
    tree.write("x/shared.txt", 1);
    tree.write("own.txt", 1);
    tree.write("covered.txt", 1);
    tree.makeFolder("bound");
    tree.makeFolder("inner/deeper");
    // x is bound onto "bound", own.txt over covered.txt, and x again onto inner/deeper one level
    // lower, all within the root's own file system.
    const BindMount folder(tree.absolute("x"), tree.absolute("bound"));
    const BindMount file(tree.absolute("own.txt"), tree.absolute("covered.txt"));
    const BindMount deeper(tree.absolute("x"), tree.absolute("inner/deeper"));
    if (!folder.isMounted() || !file.isMounted() || !deeper.isMounted())
        GTEST_SKIP() << "needs root to bind folders";
    const platform::FileDescriptor root(
        ::open(tree.rootBytes().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::uint64_t device = fileIdentity(tree.rootBytes())->device;
    // The mount-table lookup yields a RootMount without an ID. The loop therefore reads once with
    // what RootMount::of gives and once with the table's result.
    const RootMount byTable = RootMount::byMountTable(root.get());
    ASSERT_FALSE(byTable.id);
    for (const RootMount &mount : {RootMount::of(root.get()), byTable}) {
        SCOPED_TRACE(mount.id ? "by mount ID" : "by the mount table");
        const FolderReader reader(root.get(),
                                  {.device = device, .rootMount = mount, .isSkipped = {}});
        FolderListing top = reader.read("", std::nullopt).listing;
        // "bound" and "covered.txt" drop out of the entries, while their sources x and own.txt
        // stay.
        EXPECT_EQ(listingAsText(top), "error 0: inner/ own.txt x/");
        // The mount points are sorted before comparing, so the test does not rely on the order
        // they are reported in.
        std::sort(top.mountPoints.begin(), top.mountPoints.end());
        EXPECT_EQ(top.mountPoints, (std::vector<QByteArray>{"bound", "covered.txt"}));
        const FolderListing inner = reader.read("inner", std::nullopt).listing;
        // inner's only entry is the mount point "deeper", so its entries are empty.
        EXPECT_EQ(listingAsText(inner), "error 0:");
        EXPECT_EQ(inner.mountPoints, std::vector<QByteArray>{"deeper"});
    }
}

// A file system may show a folder below itself where no mount tells it: told of no mounts,
// the reader still passes over a folder that is one of its own ancestors.
TEST(FolderReaderTest, FolderThatIsOneOfItsOwnAncestorsIsLeftOut)
{
    WalkTestTree tree;
    tree.write("a/inner.txt", 1);
    tree.makeFolder("a/loop");
    // The root is bound onto a/loop, so that folder shows the root, an ancestor of itself.
    const BindMount loop(tree.rootBytes(), tree.absolute("a/loop"));
    if (!loop.isMounted())
        GTEST_SKIP() << "needs root to bind folders";
    const platform::FileDescriptor root(
        ::open(tree.rootBytes().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const FolderReader reader(root.get(), {.device = fileIdentity(tree.rootBytes())->device,
                                           .rootMount = {},
                                           .isSkipped = {}});
    const FolderReader::Reading top = reader.read("", std::nullopt);
    // The root's read yields inside, which is handed to the read of "a". With it, and with no
    // mounts known, loop is left out and only inner.txt remains.
    const FolderReader::Reading inner = reader.read("a", fileIdentity(tree.absolute("a")),
                                                    top.inside);
    EXPECT_EQ(listingAsText(inner.listing), "error 0: inner.txt");
}

} // namespace
} // namespace tallyro::history
