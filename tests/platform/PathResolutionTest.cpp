#include "platform/PathResolution.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace tallyro::platform {
namespace {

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
    const QString root = QFileInfo(temporary.path()).canonicalFilePath();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/a/b")));
    QFile file(root + QStringLiteral("/a/b/f"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(QStringLiteral("a/b/.."), root + QStringLiteral("/up")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/a/b"), root + QStringLiteral("/abs")));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop"), root + QStringLiteral("/loop")));
    ASSERT_TRUE(QFile::link(QStringLiteral("nowhere/x"), root + QStringLiteral("/dangling")));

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
    const RealPath found = resolved(root + QStringLiteral("/up/b/f"));
    EXPECT_EQ(found.device, status.st_dev);
    EXPECT_EQ(found.inode, status.st_ino);
    EXPECT_EQ(resolved(QStringLiteral("/")).path, QStringLiteral("/"));
    EXPECT_TRUE(resolved(QStringLiteral("/")).exists);
}

} // namespace
} // namespace tallyro::platform
