#include "checking/DriveInfo.h"
#include "checking/FolderPaths.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"

#include "Awaited.h"
#include "LocationRecords.h"
#include "LoopDrive.h"
#include "MountedDriveFixture.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <sys/mount.h>

namespace tallyro::checking {
namespace {

using history::LocationID;

// Where the drive comes back: at its own mount point, or at another path, as a desktop
// mounts it when the usual one is taken.
enum class Return { atItsMountPoint, atAnotherPath };

using Row = std::tuple<const char *, Return>;

// Folders renamed on another computer while their drive was away: the drive is decided the
// same wherever it comes back. The parameters: the file system, and where the drive comes back.
class FoldersMovedWhileAwayTest : public MountedDriveFixture,
                                  public testing::WithParamInterface<Row> {
protected:
    void SetUp() override
    {
        const QLatin1String fileSystem(std::get<0>(GetParam()));
        m_drive = std::make_unique<LoopDrive>(driveFolder(),
                                              LoopDrive::Format{.fileSystem = fileSystem});
        if (const QString unavailable = m_drive->makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
        openHistory();
    }

    void TearDown() override
    {
        MountedDriveFixture::TearDown();
        freeUsualPath();
        m_drive.reset();
    }

    // Tracks `relative` below the drive's mount point, holding `files` files, and checks all.
    void track(const QString &relative, int files)
    {
        const QString path = m_drive->mountPoint + QLatin1Char('/') + relative;
        fill(path, files);
        const std::optional<DriveInfo> drive = DriveInfo::containing(path);
        ASSERT_TRUE(drive);
        const LocationID id{relative};
        awaited(m_store->addLocation(
            includedLocation(id, relative, path, history::LocationKind::folder, *drive)));
        m_ids.push_back(id);
        ASSERT_EQ(awaited(m_coordinator->run(true)).committed.size(), m_ids.size());
    }

    static void fill(const QString &folder, int files)
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        for (int file = 0; file < files; ++file)
            writeFile(folder + QStringLiteral("/%1.jpg").arg(file), 1000);
    }

    // The drive taken to another computer, where `change` is made below its mount there, and
    // back where the row says.
    void changeWhileAway(const std::function<void(QDir &drive)> &change)
    {
        const QString away = driveFolder() + QStringLiteral("/away");
        ASSERT_TRUE(m_drive->unmount() && m_drive->mountAt(away));
        QDir drive(away);
        change(drive);
        ASSERT_TRUE(m_drive->unmount());
        comeBack(std::get<1>(GetParam()));
    }

    // At another path, the usual one is taken by another disk.
    void comeBack(Return where)
    {
        if (where == Return::atItsMountPoint) {
            freeUsualPath();
            m_mountedAt = m_drive->mountPoint;
        } else {
            ASSERT_EQ(::mount("tmpfs", QFile::encodeName(m_drive->mountPoint).constData(),
                              "tmpfs", 0, "size=1m"),
                      0);
            m_isUsualPathTaken = true;
            m_mountedAt = driveFolder() + QStringLiteral("/TallyroTest1");
        }
        ASSERT_TRUE(m_drive->mountAt(m_mountedAt));
    }

    void freeUsualPath()
    {
        if (m_isUsualPathTaken)
            ::umount2(QFile::encodeName(m_drive->mountPoint).constData(), MNT_DETACH);
        m_isUsualPathTaken = false;
    }

    // A check run as what it did with each location, in the order they were tracked: where
    // the location stands below the drive's mount, and what its walk recorded or why it was
    // not walked.
    std::vector<std::string> run()
    {
        const CheckRunSummary summary = awaited(m_coordinator->run(true));
        const std::vector<history::LocationRecord> stored = awaited(m_store->locations());
        std::vector<std::string> outcomes;
        for (const LocationID &id : m_ids) {
            const auto record = std::ranges::find(stored, id, &history::LocationRecord::id);
            const auto commit = std::ranges::find(summary.committed, id,
                                                  &history::CheckCommit::locationID);
            std::string outcome = record == stored.end() ? std::string("(removed)")
                                                         : placeOnDrive(record->path);
            if (commit != summary.committed.end())
                outcome += " walked, recorded " + std::to_string(commit->totals.count)
                    + " files";
            else if (summary.hindrances.contains(id))
                outcome += summary.hindrances.at(id) == AccessState::Hindrance::notAtPath
                    ? " not at its path"
                    : " needs access";
            else
                outcome += " not checked";
            outcomes.push_back(std::move(outcome));
        }
        return outcomes;
    }

    // The path below the drive's mount, or below its own mount point where it was not
    // followed to the mount the drive came back at.
    std::string placeOnDrive(const QString &path) const
    {
        for (const QString &mount : {m_mountedAt, m_drive->mountPoint}) {
            if (const std::optional<QString> below = pathBelow(path, mount))
                return below->toStdString();
        }
        return "(off the drive) " + path.toStdString();
    }

    std::unique_ptr<LoopDrive> m_drive;
    QString m_mountedAt;
    bool m_isUsualPathTaken = false;
    std::vector<LocationID> m_ids;
};

INSTANTIATE_TEST_SUITE_P(
    FileSystemsAndReturns, FoldersMovedWhileAwayTest,
    testing::Combine(testing::Values("ext4", "xfs", "btrfs"),
                     testing::Values(Return::atItsMountPoint, Return::atAnotherPath)),
    [](const testing::TestParamInfo<Row> &row) {
        return std::string(std::get<0>(row.param))
            + (std::get<1>(row.param) == Return::atItsMountPoint ? "AtItsMountPoint"
                                                                 : "AtAnotherPath");
    });

TEST_P(FoldersMovedWhileAwayTest, AFolderRenamedIsFollowed)
{
    track(QStringLiteral("g/t"), 3);
    changeWhileAway([](QDir &drive) { ASSERT_TRUE(drive.rename("g/t", "g/t-2025")); });

    EXPECT_EQ(run(), std::vector<std::string>{"g/t-2025 walked, recorded 0 files"});
}

TEST_P(FoldersMovedWhileAwayTest, AFolderRenamedIsFollowedPastANewOneAtItsName)
{
    track(QStringLiteral("g/t"), 30);
    changeWhileAway([](QDir &drive) {
        ASSERT_TRUE(drive.rename("g/t", "g/t2"));
        fill(drive.filePath("g/t"), 3);
    });

    EXPECT_EQ(run(), std::vector<std::string>{"g/t2 walked, recorded 0 files"});
}

TEST_P(FoldersMovedWhileAwayTest, TwoFoldersRenamedOneToTheOthersNameAreEachFollowed)
{
    track(QStringLiteral("g/t"), 30);
    track(QStringLiteral("g/u"), 3);
    changeWhileAway([](QDir &drive) {
        ASSERT_TRUE(drive.rename("g/u", "g/u-old"));
        ASSERT_TRUE(drive.rename("g/t", "g/u"));
    });

    EXPECT_EQ(run(), (std::vector<std::string>{"g/t not at its path",
                                               "g/u-old walked, recorded 0 files"}));
    EXPECT_EQ(run(), (std::vector<std::string>{"g/u walked, recorded 0 files",
                                               "g/u-old walked, recorded 0 files"}));
    ASSERT_TRUE(m_drive->unmount());
    comeBack(Return::atItsMountPoint);
    EXPECT_EQ(run(), (std::vector<std::string>{"g/u walked, recorded 0 files",
                                               "g/u-old walked, recorded 0 files"}));
}

} // namespace
} // namespace tallyro::checking
