#include "checking/DriveInfo.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"

#include "Awaited.h"
#include "LocationRecords.h"
#include "LoopDrive.h"
#include "MountedDriveFixture.h"

#include <gtest/gtest.h>

#include <QDir>

#include <map>

namespace tallyro::checking {
namespace {

using history::LocationID;
using history::LocationKind;
using history::LocationStatus;

// The statuses a refresh after mount events stores, for a folder and the whole drive it lies
// on, an ext4 drive that comes and goes as a desktop mounts it.
class StatusRefreshTest : public MountedDriveFixture {
protected:
    // The statuses after a refresh, by location.
    std::map<LocationID, LocationStatus> refreshed()
    {
        awaited(m_coordinator->refreshStatuses());
        std::map<LocationID, LocationStatus> statuses;
        for (const history::LocationRecord &record : awaited(m_store->locations()))
            statuses[record.id] = record.status;
        return statuses;
    }

    std::map<LocationID, LocationStatus> both(LocationStatus status) const
    {
        return {{m_folder, status}, {m_wholeDrive, status}};
    }

    const LocationID m_folder{QStringLiteral("folder")};
    const LocationID m_wholeDrive{QStringLiteral("drive")};
};

TEST_F(StatusRefreshTest, ADriveBackAtAnotherPathAndUnpluggedAgainIsDisconnected)
{
    LoopDrive disk(driveFolder());
    if (const QString unavailable = disk.makeAndMount(); !unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    const QString folder = disk.mountPoint + QStringLiteral("/2026");
    ASSERT_TRUE(QDir().mkpath(folder));
    openHistory();
    const std::optional<DriveInfo> drive = DriveInfo::containing(folder);
    ASSERT_TRUE(drive);
    awaited(m_store->addLocation(
        includedLocation(m_folder, QStringLiteral("2026"), folder, LocationKind::folder, *drive)));
    awaited(m_store->addLocation(includedLocation(m_wholeDrive, drive->name, disk.mountPoint,
                                                  LocationKind::volume, *drive)));
    ASSERT_EQ(awaited(m_coordinator->run(true)).committed.size(), 2u);

    ASSERT_TRUE(disk.unmount());
    EXPECT_EQ(refreshed(), both(LocationStatus::disconnected));
    // Its usual mount point taken, as a desktop mounts it.
    ASSERT_TRUE(disk.mountAt(driveFolder() + QStringLiteral("/DISK1")));
    EXPECT_EQ(refreshed(), both(LocationStatus::active));

    ASSERT_TRUE(disk.unmount());
    EXPECT_EQ(refreshed(), both(LocationStatus::disconnected));
}

} // namespace
} // namespace tallyro::checking
