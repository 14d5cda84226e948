/*
 * Checks how a private runtime folder is chosen: the one in XDG_RUNTIME_DIR when it qualifies,
 * else a per-user folder under a sticky, world-writable "tmp" in a temporary root, else none. The
 * fixture makes each candidate with a given mode and passes only that one variable to
 * privateRuntimeFolder.
 */
#include "platform/RuntimeFolder.h"

#include "../support/FileModes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace tallyro::platform {
namespace {

// A user ID other than the root the second test runs as, used only with chown.
constexpr uid_t otherUser = 65534;

class RuntimeFolderTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return QDir(m_root.path()).filePath(name); }

    QString makeFolder(const QString &name, mode_t mode) const
    {
        EXPECT_TRUE(QDir().mkpath(path(name)));
        EXPECT_EQ(::chmod(QFile::encodeName(path(name)).constData(), mode), 0);
        return path(name);
    }

    // A null string leaves the variable unset.
    std::optional<QString> folderFor(const QString &runtime) const
    {
        QProcessEnvironment environment;
        if (!runtime.isNull())
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        return privateRuntimeFolder(environment, path("tmp"));
    }

    // Named after the effective user ID, e.g. "tmp/tallyro-1000" for user 1000.
    QString fallback() const { return path(QStringLiteral("tmp/tallyro-%1").arg(::geteuid())); }

    void SetUp() override { makeFolder("tmp", 01777); }

    QTemporaryDir m_root;
};

TEST_F(RuntimeFolderTest, TheUsersOwnRuntimeFolderOrAPrivateOneOfItsOwn)
{
    const QString runtime = makeFolder("runtime", 0700);
    EXPECT_EQ(folderFor(runtime), runtime);

    const QString open = makeFolder("open", 0755);
    ASSERT_TRUE(QFile::link(runtime, path("link")));
    // Each is refused: unset, relative, readable by others (0755), a link even to a good folder,
    // and absent. After the first round the fallback exists, so later rounds check that it is
    // reused and is still 0700.
    for (const QString &refused : {QString(), QStringLiteral("relative/run"), open,
                                   path("link"), path("missing")}) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_EQ(folderFor(refused), fallback());
        EXPECT_EQ(fixtures::modeOf(fallback()), "0700");
    }
}

TEST_F(RuntimeFolderTest, FoldersOfAnotherUserAreNeverTaken)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    const QString theirs = makeFolder("theirs", 0700);
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), otherUser, otherUser), 0);
    EXPECT_EQ(folderFor(theirs), fallback());

    // Another user who made the fallback folder first leaves no private folder at all.
    ASSERT_EQ(::chown(QFile::encodeName(fallback()).constData(), otherUser, otherUser), 0);
    // With both candidates owned by someone else, no folder is returned at all.
    EXPECT_EQ(folderFor(theirs), std::nullopt);
    EXPECT_FALSE(isPrivateFolder(fallback()));
}

} // namespace
} // namespace tallyro::platform
