#include "platform/Bookmark.h"
#include "platform/MountTable.h"

#include "../history/BindMount.h"
#include "FirstVersionBookmark.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>


namespace tallyro::platform {
namespace {

// The mount table as it is now.
MountPicture mounts()
{
    return *MountPicture::taken();
}

TEST(BookmarkTest, ResolvesOnlyWhileThePathKeepsItsIdentity)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Fotos \u00e9t\u00e9"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const std::optional<QByteArray> data = Bookmark::make(folder);
    ASSERT_TRUE(data);
    EXPECT_EQ(Bookmark::resolve(*data, mounts()), (Bookmark::Resolution{folder, false}));

    // The folder moved away and another made under its name is not the one saved.
    ASSERT_TRUE(QDir().rename(folder, root.filePath(QStringLiteral("moved"))));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(Bookmark::resolve(*data, mounts()));
    EXPECT_FALSE(Bookmark::isSeenThroughAnotherMount(*data, mounts())) << "replaced, not hidden";

    EXPECT_FALSE(Bookmark::make(root.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(Bookmark::resolve(QByteArray("not a bookmark"), mounts()));
    EXPECT_FALSE(Bookmark::resolve(data->left(data->size() - 1), mounts())) << "cut short";
}

// ext4 gives a folder deleted and made again its old inode number, often at once.
TEST(BookmarkTest, AFolderMadeAgainWithTheSameNumberIsAnotherOne)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const std::optional<QByteArray> data = Bookmark::make(folder);
    ASSERT_TRUE(data);
    if (!Bookmark::read(*data)->birthTime)
        GTEST_SKIP() << "the file system keeps no birth times";
    ASSERT_TRUE(QDir().rmdir(folder) && QDir().mkdir(folder));
    if (Bookmark::read(*Bookmark::make(folder))->inode != Bookmark::read(*data)->inode)
        GTEST_SKIP() << "the file system gave the folder another number";
    EXPECT_FALSE(Bookmark::resolve(*data, mounts()));
}

// Bookmarks stored by earlier versions name no mount: they still resolve, and are renewed.
TEST(BookmarkTest, ABookmarkWithoutItsMountResolvesAsStale)
{
    QTemporaryDir root;
    const QByteArray data = *firstVersionBookmark(root.path());

    EXPECT_EQ(Bookmark::resolve(data, mounts()), (Bookmark::Resolution{root.path(), true}));
    EXPECT_FALSE(Bookmark::isSeenThroughAnotherMount(data, mounts()));
}

// A folder whose mount couldn't be told gets no data at all, and data that an earlier version
// saved with its mount left empty names none.
TEST(BookmarkTest, NoBookmarkNamesAnEmptyMount)
{
    QTemporaryDir root;
    SeenPath seen = SeenPath::of(root.path(), mounts());
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << quint32(0x544C5942) << quint8(2) << QFile::encodeName(seen.path)
           << quint64(seen.folder.device) << quint64(seen.folder.inode) << QByteArray()
           << QByteArray();
    const std::optional<Bookmark::Saved> saved = Bookmark::read(data);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->mount);

    seen.mount.reset();
    EXPECT_FALSE(Bookmark::make(seen));
}

TEST(BookmarkTest, AMountOverTheFolderOrAboveItIsToldFromAReplacement)
{
    QTemporaryDir root;
    const QString parent = root.filePath(QStringLiteral("parent"));
    const QString folder = parent + QStringLiteral("/folder");
    const QString cover = root.filePath(QStringLiteral("cover"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(cover + QStringLiteral("/folder")));
    const std::optional<QByteArray> data = Bookmark::make(folder);
    ASSERT_TRUE(data);

    for (const QString &covered : {folder, parent}) {
        SCOPED_TRACE(covered.toStdString());
        {
            const history::BindMount mount(QFile::encodeName(cover),
                                           QFile::encodeName(covered));
            if (!mount.isMounted())
                GTEST_SKIP() << "bind mounts need root";
            EXPECT_FALSE(Bookmark::resolve(*data, mounts()));
            EXPECT_TRUE(Bookmark::isSeenThroughAnotherMount(*data, mounts()));
        }
        EXPECT_EQ(Bookmark::resolve(*data, mounts()), (Bookmark::Resolution{folder, false}));
        EXPECT_FALSE(Bookmark::isSeenThroughAnotherMount(*data, mounts()));
    }

    // Made while covered, it names the mount, and its folder is hidden once the mount goes.
    std::optional<history::BindMount> mount;
    mount.emplace(QFile::encodeName(cover), QFile::encodeName(folder));
    const std::optional<QByteArray> covered = Bookmark::make(folder);
    ASSERT_TRUE(covered);
    EXPECT_EQ(Bookmark::resolve(*covered, mounts()), (Bookmark::Resolution{folder, false}));
    mount.reset();
    EXPECT_TRUE(Bookmark::isSeenThroughAnotherMount(*covered, mounts()));
}

} // namespace
} // namespace tallyro::platform
