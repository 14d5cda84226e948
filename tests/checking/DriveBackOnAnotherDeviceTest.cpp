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
#include <QList>

#include <sys/mount.h>
#include <sys/sysmacros.h>

namespace tallyro::checking {
namespace {

using fixtures::deviceOf;
using history::LocationID;

// Disks that came in while a drive was away and took the device numbers up to the one its
// folder had, for the life of the object: tmpfs mounts, each given the lowest free anonymous
// number, as btrfs gives its subvolumes. A loop device's own number needs none: the drive
// keeps the ones it had until it goes.
class OtherDisks {
public:
    OtherDisks(const QString &folder, std::uint64_t upTo)
    {
        for (int disk = 0; ::major(upTo) == 0 && disk < 256; ++disk) {
            const QString at = folder + QLatin1Char('/') + QString::number(disk);
            if (!QDir().mkpath(at)
                || ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", 0, "size=1m")
                    != 0)
                return;
            m_mounted.append(QFile::encodeName(at));
            if (deviceOf(at) >= upTo)
                return;
        }
    }
    ~OtherDisks()
    {
        for (auto at = m_mounted.crbegin(); at != m_mounted.crend(); ++at)
            ::umount2(at->constData(), MNT_DETACH);
    }
    OtherDisks(const OtherDisks &) = delete;
    OtherDisks &operator=(const OtherDisks &) = delete;

private:
    QList<QByteArray> m_mounted;
};

// A drive that comes back at its own mount point on another device number, as a USB disk does
// once another disk took the number it had. The parameter: the file system.
class DriveBackOnAnotherDeviceTest : public MountedDriveFixture,
                                     public testing::WithParamInterface<const char *> {};

INSTANTIATE_TEST_SUITE_P(FileSystems, DriveBackOnAnotherDeviceTest,
                         testing::Values("ext4", "xfs", "btrfs"),
                         [](const testing::TestParamInfo<const char *> &fileSystem) {
                             return std::string(fileSystem.param);
                         });

TEST_P(DriveBackOnAnotherDeviceTest, AFolderRenamedWhileItsDriveWasAwayIsFollowed)
{
    LoopDrive drive(driveFolder(),
                    LoopDrive::Format{.fileSystem = QLatin1String(GetParam())});
    if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    const QString photos = drive.mountPoint + QStringLiteral("/photos");
    ASSERT_TRUE(QDir().mkpath(photos));
    writeFile(photos + QStringLiteral("/old.txt"), 5000);
    openHistory();
    const std::optional<DriveInfo> found = DriveInfo::containing(photos);
    ASSERT_TRUE(found);
    const LocationID id{QStringLiteral("photos")};
    awaited(m_store->addLocation(
        includedLocation(id, found->name, photos, history::LocationKind::folder, *found)));
    ASSERT_EQ(awaited(m_coordinator->run(true)).committed.size(), 1u);
    const std::uint64_t device = deviceOf(photos);

    // On another computer: renamed, and a file added.
    const QString away = driveFolder() + QStringLiteral("/away");
    ASSERT_TRUE(drive.unmount() && drive.mountAt(away));
    ASSERT_TRUE(QDir().rename(away + QStringLiteral("/photos"), away + QStringLiteral("/2026")));
    writeFile(away + QStringLiteral("/2026/new.bin"), 3000);
    ASSERT_TRUE(drive.unmount());
    const OtherDisks others(driveFolder() + QStringLiteral("/others"), device);
    ASSERT_TRUE(drive.mount());
    const QString renamed = drive.mountPoint + QStringLiteral("/2026");
    if (deviceOf(renamed) == device)
        GTEST_SKIP() << "the drive came back on the device number it had";

    const CheckRunSummary back = awaited(m_coordinator->run(true));
    EXPECT_TRUE(back.unavailable.empty());
    ASSERT_EQ(back.committed.size(), 1u);
    EXPECT_EQ(back.committed[0].totals, (history::ChangeTotals{3000, 0, 1}))
        << "only the file added";
    EXPECT_EQ(awaited(m_store->locations()).at(0).path, renamed);
    const CheckRunSummary again = awaited(m_coordinator->run(true));
    ASSERT_EQ(again.committed.size(), 1u);
    EXPECT_EQ(again.committed[0].totals, history::ChangeTotals{});
}

} // namespace
} // namespace tallyro::checking
