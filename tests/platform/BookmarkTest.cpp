#include "platform/Bookmark.h"

#include "../history/BindMount.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <sys/stat.h>

namespace tallyro::platform {
namespace {

TEST(BookmarkTest, ResolvesOnlyWhileThePathKeepsItsIdentity)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Fotos \u00e9t\u00e9"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const std::optional<QByteArray> data = Bookmark::make(folder);
    ASSERT_TRUE(data);
    EXPECT_EQ(Bookmark::resolve(*data), (Bookmark::Resolution{folder, false}));

    // The folder moved away and another made under its name is not the one saved.
    ASSERT_TRUE(QDir().rename(folder, root.filePath(QStringLiteral("moved"))));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(Bookmark::resolve(*data));
    EXPECT_FALSE(Bookmark::isSeenThroughAnotherMount(*data)) << "replaced, not hidden";

    EXPECT_FALSE(Bookmark::make(root.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(Bookmark::resolve(QByteArray("not a bookmark")));
    EXPECT_FALSE(Bookmark::resolve(data->left(data->size() - 1))) << "cut short";
}

// Bookmarks stored by earlier versions name no mount: they still resolve, and are renewed.
TEST(BookmarkTest, ABookmarkWithoutItsMountResolvesAsStale)
{
    QTemporaryDir root;
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(root.path()).constData(), &status), 0);
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << quint32(0x544C5942) << quint8(1) << QFile::encodeName(root.path())
           << quint64(status.st_dev) << quint64(status.st_ino);

    EXPECT_EQ(Bookmark::resolve(data), (Bookmark::Resolution{root.path(), true}));
    EXPECT_FALSE(Bookmark::isSeenThroughAnotherMount(data));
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
            EXPECT_FALSE(Bookmark::resolve(*data));
            EXPECT_TRUE(Bookmark::isSeenThroughAnotherMount(*data));
        }
        EXPECT_EQ(Bookmark::resolve(*data), (Bookmark::Resolution{folder, false}));
        EXPECT_FALSE(Bookmark::isSeenThroughAnotherMount(*data));
    }

    // Made while covered, it names the mount, and its folder is hidden once the mount goes.
    std::optional<history::BindMount> mount;
    mount.emplace(QFile::encodeName(cover), QFile::encodeName(folder));
    const std::optional<QByteArray> covered = Bookmark::make(folder);
    ASSERT_TRUE(covered);
    EXPECT_EQ(Bookmark::resolve(*covered), (Bookmark::Resolution{folder, false}));
    mount.reset();
    EXPECT_TRUE(Bookmark::isSeenThroughAnotherMount(*covered));
}

} // namespace
} // namespace tallyro::platform
