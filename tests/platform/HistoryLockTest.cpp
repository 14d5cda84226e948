/*
 * Checks HistoryLock::acquire on a history folder. The lock belongs to the real folder: while a
 * first holder lives, acquiring through a link, a path with .. or a trailing slash reports
 * heldElsewhere with the same realFolder. Once the holder ends, held is reported again. A missing
 * folder is made with owner-only modes, and a symbolic link in place of the lock file leaves the
 * lock unavailable with an error.
 */
#include "platform/HistoryLock.h"

#include "../support/FileModes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tallyro::platform {
namespace {

using State = HistoryLock::State;

class HistoryLockTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return QDir(m_root.path()).filePath(name); }

    QTemporaryDir m_root;
};

TEST_F(HistoryLockTest, OneHolderWhateverNameTheFolderIsGiven)
{
    ASSERT_TRUE(QDir().mkpath(path("data")));
    ASSERT_TRUE(QFile::link(path("data"), path("link")));
    const QString real = QDir(path("data")).canonicalPath();

    // Held in an optional so reset() can end the first holder partway through the test.
    std::optional<HistoryLock> first(HistoryLock::acquire(path("data")));
    EXPECT_EQ(first->state(), State::held);
    EXPECT_EQ(first->realFolder(), real);
    for (const QString &name : {path("link"), path("link/../data"), path("data/")}) {
        SCOPED_TRACE(name.toStdString());
        const HistoryLock second = HistoryLock::acquire(name);
        EXPECT_EQ(second.state(), State::heldElsewhere);
        EXPECT_EQ(second.realFolder(), real);
    }

    // Ending the holder frees the history for the next process.
    first.reset();
    EXPECT_EQ(HistoryLock::acquire(path("link")).state(), State::held);
}

TEST_F(HistoryLockTest, AMissingFolderIsMadePrivate)
{
    // Under umask 022 a plain create would give 0755 and 0644, so the expected 0700 and 0600
    // cannot come from the umask alone.
    const fixtures::ScopedUmask umask(022);
    const HistoryLock lock = HistoryLock::acquire(path("new/data"));
    EXPECT_EQ(lock.state(), State::held);
    EXPECT_EQ(fixtures::modeOf(path("new/data")), "0700");
    EXPECT_EQ(fixtures::modeOf(path("new/data/") + HistoryLock::fileName()), "0600");
}

TEST_F(HistoryLockTest, ALinkInPlaceOfTheLockFileIsNeverFollowed)
{
    ASSERT_TRUE(QDir().mkpath(path("data")));
    ASSERT_TRUE(QFile::link(path("elsewhere"), path("data/") + HistoryLock::fileName()));
    const HistoryLock lock = HistoryLock::acquire(path("data"));
    EXPECT_EQ(lock.state(), State::unavailable);
    EXPECT_TRUE(lock.error());
    // Had the link been followed, opening the lock file would have created elsewhere.
    EXPECT_FALSE(QFile::exists(path("elsewhere")));
}

} // namespace
} // namespace tallyro::platform
