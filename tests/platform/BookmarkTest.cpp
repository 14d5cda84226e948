#include "platform/Bookmark.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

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

    EXPECT_FALSE(Bookmark::make(root.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(Bookmark::resolve(QByteArray("not a bookmark")));
    EXPECT_FALSE(Bookmark::resolve(data->left(data->size() - 1))) << "cut short";
}

} // namespace
} // namespace tallyro::platform
