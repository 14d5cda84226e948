#include "checking/DriveInfo.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"

#include "Awaited.h"
#include "LocationRecords.h"
#include "LoopDrive.h"
#include "MountedDriveFixture.h"
#include "../support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace tallyro::checking {
namespace {

using fixtures::inodeOf;
using history::LocationID;
using history::LocationRecord;

// ext4 and xfs give a deleted folder's inode number to a folder made after it: a tracked
// folder deleted beside a new one with its number. The parameter: the file system.
class ReusedInodeNumberTest : public MountedDriveFixture,
                              public testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        m_drive = std::make_unique<LoopDrive>(
            driveFolder(), LoopDrive::Format{.fileSystem = QLatin1String(GetParam())});
        if (const QString unavailable = m_drive->makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
        ASSERT_TRUE(QDir().mkpath(tracked));
        for (int index = 0; index < 3; ++index)
            writeFile(tracked + QStringLiteral("/file-%1").arg(index), 1000);
        openHistory();
        const std::optional<DriveInfo> drive = DriveInfo::containing(m_drive->mountPoint);
        ASSERT_TRUE(drive);
        awaited(m_store->addLocation(includedLocation(
            trackedID, QStringLiteral("t"), tracked, history::LocationKind::folder, *drive)));
    }

    // A folder made in the parent with the inode number, with a file in it; empty when the
    // file system gave the number to none of the folders made.
    QString folderNumbered(std::uint64_t inode)
    {
        // xfs frees a deleted inode in the background; a sync frees it at once.
        ::sync();
        for (int tries = 0; tries < 500; ++tries) {
            const QString folder = parent + QStringLiteral("/s-%1").arg(m_made++);
            if (!QDir().mkdir(folder))
                return {};
            if (inodeOf(folder) == inode) {
                writeFile(folder + QStringLiteral("/music.bin"), 9000);
                return folder;
            }
        }
        return {};
    }

    LocationRecord trackedRecord()
    {
        const std::vector<LocationRecord> records = awaited(m_store->locations());
        return *std::ranges::find(records, trackedID, &LocationRecord::id);
    }

    // A check after which the location stayed where it was with nothing recorded.
    void expectNotTakenOver(const LocationRecord &before)
    {
        const CheckRunSummary summary = awaited(m_coordinator->run(true));
        EXPECT_TRUE(std::ranges::find(summary.committed, trackedID,
                                      &history::CheckCommit::locationID)
                    == summary.committed.end());
        EXPECT_EQ(summary.hindrances.at(trackedID), AccessState::Hindrance::notAtPath);
        EXPECT_EQ(trackedRecord().path, before.path);
        EXPECT_EQ(trackedRecord().bookmark, before.bookmark);
    }

    const LocationID trackedID{QStringLiteral("t")};
    const QString parent = driveFolder() + QStringLiteral("/mnt/p");
    const QString tracked = parent + QStringLiteral("/t");
    std::unique_ptr<LoopDrive> m_drive;
    int m_made = 0;
};

TEST_P(ReusedInodeNumberTest, ANewFolderWithADeletedFolderNumberIsNeverTakenForIt)
{
    ASSERT_EQ(awaited(m_coordinator->run(true)).committed.size(), 1u);
    const LocationRecord before = trackedRecord();
    const std::uint64_t number = inodeOf(tracked);
    // Moved out first, so that xfs keeps the inodes' chunk and hands its numbers out again.
    ASSERT_TRUE(QFile::rename(tracked + QStringLiteral("/file-0"), parent + "/kept"));
    ASSERT_TRUE(QDir(tracked).removeRecursively());
    const QString made = folderNumbered(number);
    if (made.isEmpty())
        GTEST_SKIP() << "the file system gave the deleted folder's number to no new folder";
    expectNotTakenOver(before);

    // Days later: a location already no longer at its path takes no new folder either.
    ASSERT_TRUE(QDir(made).removeRecursively());
    if (folderNumbered(number).isEmpty())
        GTEST_SKIP() << "the file system gave the number to no new folder a second time";
    expectNotTakenOver(before);

    // A folder made anew at its path is walked there.
    ASSERT_TRUE(QDir().mkdir(tracked));
    const CheckRunSummary anew = awaited(m_coordinator->run(true));
    const auto commit =
        std::ranges::find(anew.committed, trackedID, &history::CheckCommit::locationID);
    ASSERT_NE(commit, anew.committed.end());
    EXPECT_EQ(commit->totals, (history::ChangeTotals{0, 3000, 3}));
}

INSTANTIATE_TEST_SUITE_P(FileSystems, ReusedInodeNumberTest, testing::Values("ext4", "xfs"),
                         [](const testing::TestParamInfo<const char *> &fileSystem) {
                             return std::string(fileSystem.param);
                         });

} // namespace
} // namespace tallyro::checking
