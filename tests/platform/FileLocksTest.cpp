#include "platform/EndingLockHolder.h"
#include "platform/FileLocks.h"

#include "../checking/BtrfsDrive.h"
#include "SameNumberLock.h"
#include "TmpfsMount.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/file.h>
#include <unistd.h>

namespace tallyro::platform {
namespace {

using fixtures::SameNumberLock;

// Inode numbers are small and repeat across file systems: a file's locks are those the kernel
// lists on its own file system, not those on another drive's file with its number.
class FileLocksTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return QDir(m_root.path()).filePath(name); }

    // A process that is ending locks the other drive's file with the number of `file`, which
    // no lock is held on until this process takes one.
    static void expectOnlyItsOwnLocks(const QString &file, const QString &otherDrive)
    {
        QFile locked(file);
        ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
        SameNumberLock other(file, otherDrive, SameNumberLock::Holder::ending);
        if (const QString why = other.hold(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();

        EXPECT_TRUE(locksOn({file}).empty());
        EXPECT_FALSE(isLockHeldByEndingProcess(file));

        ASSERT_EQ(::flock(locked.handle(), LOCK_EX), 0);
        const std::vector<FileLock> locks = locksOn({file});
        ASSERT_EQ(locks.size(), 1U);
        EXPECT_EQ(locks[0].process, ::getpid());
        EXPECT_TRUE(locks[0].exclusive);
    }

    QTemporaryDir m_root;
};

TEST_F(FileLocksTest, AFileOnATmpfsHasItsOwnLocksOnly)
{
    const fixtures::TmpfsMount drive(path("drive"));
    if (!drive.isMounted())
        GTEST_SKIP() << "mounting a tmpfs was refused here";
    expectOnlyItsOwnLocks(path("drive/History.lock"), path("other"));
}

// stat() tells a subvolume's own device, the table of locks the file system's.
TEST_F(FileLocksTest, AFileOnABtrfsSubvolumeHasItsOwnLocksOnly)
{
    checking::BtrfsDrive drive(m_root.path(), {});
    if (const QString why = drive.makeAndMount(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    expectOnlyItsOwnLocks(drive.lower + QStringLiteral("/History.lock"), path("other"));
}

} // namespace
} // namespace tallyro::platform
