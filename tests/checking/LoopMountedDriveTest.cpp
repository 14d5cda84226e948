/*
 * Exercises DriveInfo, accessState, CapacityReader and ScanCoordinator against real file systems
 * on LoopDrive images. Each test skips when makeAndMount reports that loop mounts are unavailable
 * on this machine. The tests mount, unmount, remount, remake or cover the drive. They then compare
 * what the code under test reports with stat, statvfs and the drive's label. Temporary paths are
 * made canonical first, so that paths built here compare equal to those the mount table reports.
 */
#include "checking/CapacityReader.h"
#include "checking/DriveInfo.h"
#include "checking/LocationAccess.h"
#include "history/ByteFormat.h"
#include "history/UsedSpaceBreakdown.h"
#include "platform/Bookmark.h"

#include "../history/BindMount.h"
#include "Awaited.h"
#include "LocationRecords.h"
#include "LoopDrive.h"

#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"
#include "platform/LinuxVolumes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tallyro::checking {
namespace {

// Where udev keeps no links (containers), a device's superblock alone tells its file system:
// a file system made anew on it while it was unmounted is read anew once mounted again.
TEST(LoopMountedDriveTest, AFileSystemMadeAnewOnTheSameDeviceIsReadAnew)
{
    QTemporaryDir temporary;
    // Canonical, so the mount point built from it matches the path the mount table reports.
    const QString folder = QFileInfo(temporary.path()).canonicalFilePath();
    // An empty by-uuid folder, handed to LinuxVolumes below in place of the system's udev links.
    const QString noUdevLinks = folder + QStringLiteral("/udev");
    ASSERT_TRUE(QDir().mkpath(noUdevLinks + QStringLiteral("/by-uuid")));
    LoopDrive drive(folder, LoopDrive::Format{.label = QStringLiteral("SBB")});
    if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    const platform::LinuxVolumes volumes(platform::LinuxVolumes::Sources::system(noUdevLinks));
    const std::optional<DriveInfo> before = DriveInfo::containing(drive.mountPoint, volumes);
    ASSERT_TRUE(before);
    ASSERT_EQ(before->name, QStringLiteral("SBB"));

    ASSERT_TRUE(drive.unmount());
    // The loop device stays the same and only its file system changes, so anything taken from the
    // device alone would not tell the two apart.
    ASSERT_TRUE(drive.remakeOnSameDevice(QStringLiteral("SBC")));

    const std::optional<DriveInfo> after = DriveInfo::containing(drive.mountPoint, volumes);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->name, QStringLiteral("SBC"));
    // The new file system gets a new UUID, so the identifier must change with it.
    EXPECT_NE(after->id, before->id);
    // LastSeen names the old mount point, which now holds the new file system, and the old
    // identifier must still not be found there.
    EXPECT_FALSE(DriveInfo::withVolumeID(before->id, volumes,
                                         DriveInfo::LastSeen(drive.mountPoint)))
        << "the old file system was found on the new one";
}

TEST(LoopMountedDriveTest, DriveKeepsItsIdentityAcrossMounts)
{
    QTemporaryDir temporary;
    LoopDrive drive(QFileInfo(temporary.path()).canonicalFilePath());
    if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();

    const QString photos = drive.mountPoint + QStringLiteral("/Photos");
    ASSERT_TRUE(QDir().mkdir(photos));
    // Looked up through a folder inside the drive rather than through the mount point itself.
    const std::optional<DriveInfo> found = DriveInfo::containing(photos);
    ASSERT_TRUE(found);
    // The image has a UUID, so the identifier must not be one of the fingerprint kind.
    EXPECT_FALSE(found->id.startsWith(QLatin1String("fingerprint:"))) << "a UUID";
    EXPECT_EQ(found->name, QStringLiteral("TallyroTest"));
    EXPECT_EQ(found->mountPath, drive.mountPoint);
    // ext4 names are case-sensitive.
    EXPECT_TRUE(found->caseSensitive);
    EXPECT_GT(found->totalBytes, 0);
    const std::vector<DriveInfo> offered = DriveInfo::availableDrives();
    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(),
                            [&](const DriveInfo &each) { return each.id == found->id; }));

    history::LocationRecord folder;
    folder.path = photos;
    folder.scanPath = photos;
    folder.volumeID = found->id;
    folder.volumeName = found->name;
    folder.bookmark = platform::Bookmark::make(photos);
    // stat supplies the device and inode the ready state must report.
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(photos).constData(), &status), 0);
    EXPECT_EQ(accessState(folder),
              AccessState::ready(photos, photos, std::nullopt,
                                 history::FileIdentity{status.st_dev, status.st_ino}));

    const std::optional<history::VolumeReading> reading =
        CapacityReader::read(folder, QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->totalBytes, found->totalBytes);
    EXPECT_EQ(reading->mountPath, drive.mountPoint);

    ASSERT_TRUE(drive.unmount());
    // Once unmounted, Photos no longer exists and the drive's identifier is nowhere listed, so the
    // folder is disconnected rather than needing access.
    EXPECT_EQ(accessState(folder), AccessState::disconnected());
    EXPECT_FALSE(DriveInfo::withVolumeID(found->id));

    ASSERT_TRUE(drive.mount());
    // The same file system comes back, so its identifier is unchanged.
    EXPECT_EQ(DriveInfo::containing(photos)->id, found->id);
    // The remount takes a new loop device, so st_dev differs from the one the bookmark saw.
    const AccessState back = accessState(folder);
    EXPECT_EQ(back.kind, AccessState::Kind::ready);
    EXPECT_EQ(back.path, photos);
    EXPECT_TRUE(back.refreshedBookmark) << "the drive came back on another device number";
}

// A bind mount of one of the drive's own folders over its mount point, or over the folder
// above it, shows that folder where the drive's root was.
TEST(LoopMountedDriveTest, AWholeDriveIsNotReachedThroughABindOfItsOwnFolder)
{
    QTemporaryDir temporary;
    const QString folder = QFileInfo(temporary.path()).canonicalFilePath();
    LoopDrive drive(folder);
    if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    const QString empty = drive.mountPoint + QStringLiteral("/empty");
    const QString cover = drive.mountPoint + QStringLiteral("/cover");
    ASSERT_TRUE(QDir().mkpath(empty));
    // cover holds its own mnt folder, so binding cover over the temporary folder still shows a
    // folder at the mount path, and that folder is the drive's own.
    ASSERT_TRUE(QDir().mkpath(cover + QStringLiteral("/mnt")));
    const std::optional<DriveInfo> found = DriveInfo::containing(drive.mountPoint);
    ASSERT_TRUE(found);
    history::LocationRecord whole;
    whole.path = whole.scanPath = drive.mountPoint;
    whole.kind = history::LocationKind::volume;
    whole.volumeID = found->id;
    whole.volumeName = found->name;
    ASSERT_EQ(accessState(whole).kind, AccessState::Kind::ready);

    // First empty is bound over the mount point itself, then cover over the folder above it; in
    // both cases the mount path shows one of the drive's own folders.
    const std::pair<QString, QString> binds[] = {{empty, drive.mountPoint}, {cover, folder}};
    for (const auto &[shown, at] : binds) {
        SCOPED_TRACE(at.toStdString());
        {
            const history::BindMount mount(QFile::encodeName(shown), QFile::encodeName(at));
            ASSERT_TRUE(mount.isMounted());
            EXPECT_EQ(accessState(whole),
                      AccessState::needsAccess(AccessState::Hindrance::coveredByMount));
        }
        EXPECT_EQ(accessState(whole).kind, AccessState::Kind::ready);
    }
}

TEST(LoopMountedDriveTest, CapacityFiguresAreThoseOfStatvfs)
{
    QTemporaryDir temporary;
    // Label "Reserve", UUID kept and 5 percent of blocks reserved, so available space falls below
    // free space.
    LoopDrive drive(QFileInfo(temporary.path()).canonicalFilePath(),
                    LoopDrive::Format{QStringLiteral("Reserve"), false, 5});
    if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    QFile file(drive.mountPoint + QStringLiteral("/data.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two million bytes, then sync, so that statvfs counts the blocks written.
    file.write(QByteArray(2'000'000, 'x'));
    file.close();
    ::sync();

    struct statvfs status {};
    ASSERT_EQ(::statvfs(QFile::encodeName(drive.mountPoint).constData(), &status), 0);
    // f_frsize is the unit f_blocks, f_bfree and f_bavail are counted in; each is widened to 64
    // bits before the multiplication.
    const std::int64_t block = std::int64_t(status.f_frsize);
    const std::int64_t total = std::int64_t(status.f_blocks) * block;
    const std::int64_t free = std::int64_t(status.f_bfree) * block;
    const std::int64_t available = std::int64_t(status.f_bavail) * block;
    // Free counts the reserved blocks and available does not.
    ASSERT_LT(available, free) << "the 5% reserve";

    const std::optional<DriveInfo> found = DriveInfo::containing(drive.mountPoint);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->totalBytes, total);
    EXPECT_EQ(found->freeBytes, free);
    EXPECT_EQ(found->availableBytes, available);

    history::LocationRecord location;
    location.path = location.scanPath = drive.mountPoint;
    location.kind = history::LocationKind::volume;
    location.volumeID = found->id;
    const std::optional<history::VolumeReading> reading =
        CapacityReader::read(location, QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->totalBytes, total);
    EXPECT_EQ(reading->freeBytes, free);
    EXPECT_EQ(reading->availableBytes, available);
    // Used is total minus free, so 16 MiB total with 12 MiB free gives 4 MiB used, however much of
    // the free space is reserved.
    EXPECT_EQ(reading->usedBytes(), total - free) << "the reserve is not used space";
    // A plain ext4 image reports no volume-wide usage and no snapshots.
    EXPECT_FALSE(reading->volumeUsedBytes);
    EXPECT_FALSE(reading->snapshotCount);
    EXPECT_EQ(reading->capacitySummary(),
              history::formatBytes(total - free) + QStringLiteral(" used of ")
                  + history::formatBytes(total) + QString::fromUtf8(" · ")
                  + history::formatBytes(free) + QStringLiteral(" free"));
    // With both extra figures 0, all used space is expected under notVisible.
    const history::UsedSpaceBreakdown breakdown =
        history::UsedSpaceBreakdown::fromReading(*reading, 0, 0);
    EXPECT_EQ(breakdown.purgeable, 0);
    EXPECT_EQ(breakdown.otherVolumes, 0);
    EXPECT_EQ(breakdown.notVisible, total - free);
}

// The data folder named through a link on another drive (~/data-link) that leads into a
// tracked location: its files are never recorded, however it is named.
TEST(LoopMountedDriveTest, ADataFolderNamedThroughALinkIntoALocationIsNeverRecorded)
{
    QTemporaryDir temporary;
    const QString folder = QFileInfo(temporary.path()).canonicalFilePath();
    LoopDrive drive(folder);
    if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    const QString tracked = drive.mountPoint + QStringLiteral("/Tracked");
    ASSERT_TRUE(QDir().mkpath(tracked + QStringLiteral("/data")));
    QFile notes(tracked + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write(QByteArray(100, 'x'));
    notes.close();
    // The link sits in the temporary folder, outside the image, and leads into the tracked
    // location.
    const QString dataLink = folder + QStringLiteral("/data-link");
    ASSERT_TRUE(QFile::link(tracked + QStringLiteral("/data"), dataLink));
    const std::optional<DriveInfo> found = DriveInfo::containing(tracked);
    ASSERT_TRUE(found);

    // The store and the coordinator are given the link's path, not the folder it leads to.
    const auto store = std::make_shared<history::HistoryStore>(dataLink);
    ScanCoordinator coordinator(store, dataLink, [](const CoordinatorEvent &) {});
    awaited(store->addLocation(
        locationAt(QStringLiteral("Tracked"), tracked, found->id, found->name)));
    // Only the second run is checked: it must show no change, although the store has written its
    // files into Tracked/data since the first run.
    awaited(coordinator.run(true));
    const CheckRunSummary again = awaited(coordinator.run(true));

    // One location was added, so exactly one committed entry is expected.
    ASSERT_EQ(again.committed.size(), 1u);
    EXPECT_EQ(again.committed.front().totals, history::ChangeTotals{})
        << "the history's own files were recorded";
}

} // namespace
} // namespace tallyro::checking
