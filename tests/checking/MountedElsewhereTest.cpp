/*
 * Runs the real coordinator against loop-mounted drives that move. A tracked folder must be
 * checked wherever its drive is mounted, but must not be followed once it is moved within the
 * drive. A whole-drive location hidden by another disk mounted over it must be held back. track
 * gives each test a stored baseline, and FolderMountedElsewhereTest repeats the folder case once
 * for each drive format.
 */
#include "checking/DriveInfo.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"

#include "Awaited.h"
#include "LocationRecords.h"
#include "LoopDrive.h"
#include "MountedDriveFixture.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <ostream>

namespace tallyro::checking {
namespace {

using history::LocationID;
using history::LocationKind;

// ext4 drives that a desktop mounts at another path when the usual one is taken, or that
// another disk mounted over them hides.
class MountedElsewhereTest : public MountedDriveFixture {
protected:
    // Makes and mounts a drive in a folder of its own, tracked as `kind` at `path` below it.
    void track(LoopDrive &drive, const QString &relative, LocationKind kind)
    {
        // GTEST_SKIP here leaves only this helper, so each caller checks IsSkipped() before going
        // on.
        if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
        // An empty `relative` tracks the mount point itself, as the volume test does; otherwise it
        // starts with a slash.
        const QString path = drive.mountPoint + relative;
        ASSERT_TRUE(QDir().mkpath(path));
        writeFile(path + QStringLiteral("/old.txt"), 5000);
        openHistory();
        const std::optional<DriveInfo> found = DriveInfo::containing(path);
        ASSERT_TRUE(found);
        awaited(m_store->addLocation(
            includedLocation(m_id, found->name, path, kind, *found)));
        ASSERT_EQ(awaited(m_coordinator->run(true)).committed.size(), 1u);
    }

    // Only one location is ever added, so the first stored record is the tracked one; at() throws
    // if the list is empty.
    history::LocationRecord stored() { return awaited(m_store->locations()).at(0); }

    static QString folderFor(const QString &parent, const QString &name)
    {
        const QString folder = parent + QLatin1Char('/') + name;
        // EXPECT rather than ASSERT, because googletest's ASSERT_* can only be used in functions
        // returning void.
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    }

    const LocationID m_id{QStringLiteral("2026")};
};

// How the drive is made.
struct DriveFormat {
    const char *name;
    LoopDrive::Format format;
};

// googletest calls this to print the parameter, so failures name the format instead of dumping its
// bytes.
void PrintTo(const DriveFormat &format, std::ostream *out)
{
    *out << format.name;
}

// A folder location on drives whose file systems keep birth times or none.
class FolderMountedElsewhereTest : public MountedElsewhereTest,
                                   public testing::WithParamInterface<DriveFormat> {};

// The name generator makes each format's name the instance's suffix in test output.
INSTANTIATE_TEST_SUITE_P(
    Formats, FolderMountedElsewhereTest,
    testing::Values(DriveFormat{"Ext4", {}},
                    DriveFormat{"Ext4WithoutBirthTimes", {.smallInodes = true}},
                    DriveFormat{"NtfsThroughFuse", {.fileSystem = QStringLiteral("ntfs")}}),
    [](const testing::TestParamInfo<DriveFormat> &format) { return format.param.name; });

TEST_P(FolderMountedElsewhereTest,
       AFolderIsCheckedWhereverItsDriveIsMountedAndNotFollowedOnceMoved)
{
    LoopDrive backup(folderFor(driveFolder(), QStringLiteral("backup")), GetParam().format);
    track(backup, QStringLiteral("/2026"), LocationKind::folder);
    if (IsSkipped())
        return;
    const QString taken = driveFolder() + QStringLiteral("/BACKUP1");
    // The drive comes back at another path beside the usual one, as a desktop does when that path
    // is taken.
    ASSERT_TRUE(backup.unmount() && backup.mountAt(taken));
    writeFile(taken + QStringLiteral("/2026/new.bin"), 3000);
    const CheckRunSummary elsewhere = awaited(m_coordinator->run(true));
    EXPECT_TRUE(elsewhere.unavailable.empty());
    ASSERT_EQ(elsewhere.committed.size(), 1u);
    // The totals reflect the 3000-byte new file alone: old.txt, recorded at the old path, was
    // recognised at the new one.
    EXPECT_EQ(elsewhere.committed[0].totals, (history::ChangeTotals{3000, 0, 1}))
        << "only the file written";
    EXPECT_EQ(stored().path, taken + QStringLiteral("/2026"));
    EXPECT_EQ(stored().scanPath, taken + QStringLiteral("/2026"));

    ASSERT_TRUE(backup.unmount() && backup.mount());
    const CheckRunSummary back = awaited(m_coordinator->run(true));
    ASSERT_EQ(back.committed.size(), 1u);
    EXPECT_EQ(back.committed[0].totals, history::ChangeTotals{});
    EXPECT_EQ(stored().path, backup.mountPoint + QStringLiteral("/2026"));

    ASSERT_TRUE(QDir().mkdir(backup.mountPoint + QStringLiteral("/old")));
    // The folder stays on the same drive, yet the check must not follow it: nothing is committed
    // and the hindrance is notAtPath.
    ASSERT_TRUE(QDir().rename(backup.mountPoint + QStringLiteral("/2026"),
                              backup.mountPoint + QStringLiteral("/old/2026")));
    const CheckRunSummary moved = awaited(m_coordinator->run(true));
    EXPECT_TRUE(moved.committed.empty());
    EXPECT_EQ(moved.unavailable.at(m_id), history::LocationStatus::needsAccess);
    EXPECT_EQ(moved.hindrances.at(m_id), AccessState::Hindrance::notAtPath);
}

TEST_F(MountedElsewhereTest, AWholeDriveCoveredByAnotherDiskIsNeitherCheckedNorShownWithItsFigures)
{
    LoopDrive backup(folderFor(driveFolder(), QStringLiteral("backup")),
                     LoopDrive::Format{.label = QStringLiteral("BACKUP")});
    track(backup, QString(), LocationKind::volume);
    if (IsSkipped())
        return;
    // Read before the covering disk goes on, so that afterwards no listed drive can be found
    // claiming this id.
    const QString backupID = stored().volumeID;
    LoopDrive usb(folderFor(driveFolder(), QStringLiteral("usb")),
                  LoopDrive::Format{.label = QStringLiteral("USB"), .reservedPercent = 0});
    // makeAndMount first mounts the disk at its own point; it is then moved onto the backup's
    // mount point to hide it.
    ASSERT_TRUE(usb.makeAndMount().isEmpty());
    ASSERT_TRUE(usb.unmount() && usb.mountAt(backup.mountPoint));

    const CheckRunSummary covered = awaited(m_coordinator->run(true));
    EXPECT_TRUE(covered.committed.empty());
    EXPECT_EQ(covered.unavailable.at(m_id), history::LocationStatus::needsAccess);
    EXPECT_EQ(covered.hindrances.at(m_id), AccessState::Hindrance::coveredByMount);
    const std::vector<DriveInfo> drives = DriveInfo::availableDrives();
    // No listed drive may carry the backup's id while the USB disk hides it, or it would be shown
    // with that disk's figures.
    EXPECT_TRUE(std::ranges::none_of(drives, [&](const DriveInfo &drive) {
        return drive.id == backupID;
    })) << "shown with the covering disk's figures";
    EXPECT_EQ(std::ranges::count(drives, backup.mountPoint, &DriveInfo::mountPath), 1);

    ASSERT_TRUE(usb.unmount());
    const CheckRunSummary uncovered = awaited(m_coordinator->run(true));
    ASSERT_EQ(uncovered.committed.size(), 1u);
    EXPECT_EQ(uncovered.committed[0].totals, history::ChangeTotals{});
}

} // namespace
} // namespace tallyro::checking
