#include "checking/DriveInfo.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"

#include "Awaited.h"
#include "LocationRecords.h"
#include "LoopDrive.h"
#include "../support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <utility>

namespace tallyro::checking {
namespace {

using fixtures::writeFile;
using history::LocationID;
using history::LocationKind;
using history::LocationStatus;

struct Swap {
    const char *description;
    // Another disk is mounted where the drive was, taking the mount ID it freed.
    bool mountsAnotherDisk;
};

void PrintTo(const Swap &swap, std::ostream *out)
{
    *out << swap.description;
}

// A folder on one loop drive and a second drive as a whole, checked by the real coordinator
// with the system's own mount table; while the folder is walked, the whole drive goes.
class DriveSwappedDuringRunTest : public testing::TestWithParam<Swap> {
protected:
    void SetUp() override
    {
        const QString root = QFileInfo(m_temporary.path()).canonicalFilePath();
        for (const char *name : {"folder-drive", "whole", "other"})
            ASSERT_TRUE(QDir(root).mkdir(QString::fromLatin1(name)));
        m_folderDrive = std::make_unique<LoopDrive>(root + QStringLiteral("/folder-drive"));
        m_whole = std::make_unique<LoopDrive>(root + QStringLiteral("/whole"),
                                              LoopDrive::Format{QStringLiteral("Whole")});
        m_other = std::make_unique<LoopDrive>(root + QStringLiteral("/other"),
                                              LoopDrive::Format{QStringLiteral("Other")});
        for (LoopDrive *drive : {m_folderDrive.get(), m_whole.get(), m_other.get()}) {
            if (const QString unavailable = drive->makeAndMount(); !unavailable.isEmpty())
                GTEST_SKIP() << unavailable.toStdString();
        }
        writeFile(m_whole->mountPoint + QStringLiteral("/whole.bin"), 3000);
        writeFile(m_other->mountPoint + QStringLiteral("/other.bin"), 9000);
        // Kept unmounted until the swap.
        ASSERT_TRUE(m_other->unmount());
        const QString folder = m_folderDrive->mountPoint + QStringLiteral("/Photos");
        ASSERT_TRUE(QDir().mkpath(folder));
        for (int index = 0; index < 3; ++index)
            writeFile(folder + QStringLiteral("/photo-%1.jpg").arg(index), 100);

        const std::optional<DriveInfo> folderDrive = DriveInfo::containing(folder);
        const std::optional<DriveInfo> whole = DriveInfo::containing(m_whole->mountPoint);
        ASSERT_TRUE(folderDrive && whole);
        history::LocationRecord photos =
            includedLocation(m_photos, QStringLiteral("Photos"), folder, LocationKind::folder,
                             *folderDrive);
        history::LocationRecord drive = includedLocation(
            m_drive, whole->name, m_whole->mountPoint, LocationKind::volume, *whole);
        // Checked in this order.
        drive.addedAt = photos.addedAt.addSecs(1);

        m_store = std::make_shared<history::HistoryStore>(m_temporary.filePath("data"));
        m_coordinator = std::make_unique<ScanCoordinator>(
            m_store, m_temporary.filePath("data"), [this](const CoordinatorEvent &event) {
                // On the writer thread, inside the walk of the folder: the walk waits for it.
                const auto *progress = std::get_if<CoordinatorEvent::Progress>(&event.value);
                if (!progress || progress->locationID != m_photos)
                    return;
                std::function<void()> meanwhile;
                {
                    const std::lock_guard lock(m_duringWalkMutex);
                    meanwhile = std::exchange(m_duringWalk, nullptr);
                }
                if (meanwhile)
                    meanwhile();
            });
        awaited(m_store->addLocation(photos));
        awaited(m_store->addLocation(drive));
    }

    // The coordinator ends before its history closes, and both before the drives go.
    void TearDown() override
    {
        m_coordinator.reset();
        m_store.reset();
    }


    std::int64_t count(const QString &sql)
    {
        return awaited(m_store->reader().perform([sql](history::SQLiteConnection &connection) {
            return connection.scalarInt64(sql).value_or(-1);
        }));
    }

    LocationStatus status(const LocationID &id)
    {
        for (const history::LocationRecord &record : awaited(m_store->locations()))
            if (record.id == id)
                return record.status;
        ADD_FAILURE() << "the location is gone";
        return LocationStatus::paused;
    }

    const LocationID m_photos{QStringLiteral("photos")};
    const LocationID m_drive{QStringLiteral("drive")};
    QTemporaryDir m_temporary;
    std::unique_ptr<LoopDrive> m_folderDrive;
    std::unique_ptr<LoopDrive> m_whole;
    // Declared after the whole drive: it goes first, from the whole drive's mount point.
    std::unique_ptr<LoopDrive> m_other;
    std::shared_ptr<history::HistoryStore> m_store;
    std::unique_ptr<ScanCoordinator> m_coordinator;
    // Runs once, inside the folder's next walk.
    std::mutex m_duringWalkMutex;
    std::function<void()> m_duringWalk;
};

INSTANTIATE_TEST_SUITE_P(
    Swaps, DriveSwappedDuringRunTest,
    testing::Values(Swap{"AnotherDiskAtItsMountPoint", true}, Swap{"OnlyUnmounted", false}),
    [](const testing::TestParamInfo<Swap> &info) { return info.param.description; });

// Locations are decided again after each walk from the mounts as they are then: the run's
// first picture still shows the drive, under a mount ID the kernel may have given the other
// disk by then.
TEST_P(DriveSwappedDuringRunTest, TheDriveGoneDuringAnEarlierWalkIsDisconnectedAndNotWalked)
{
    const CheckRunSummary baseline = awaited(m_coordinator->run(true));
    ASSERT_EQ(baseline.committed.size(), 2u);
    const QString drivesChecks =
        QStringLiteral("SELECT COUNT(*) FROM scan_runs WHERE location_id = 'drive'");
    ASSERT_EQ(count(drivesChecks), 1);

    {
        const std::lock_guard lock(m_duringWalkMutex);
        m_duringWalk = [this] {
            ASSERT_TRUE(m_whole->unmount());
            if (GetParam().mountsAnotherDisk) {
                ASSERT_TRUE(m_other->mountAt(m_whole->mountPoint));
            }
        };
    }
    const CheckRunSummary swapped = awaited(m_coordinator->run(true));

    ASSERT_EQ(swapped.committed.size(), 1u);
    EXPECT_EQ(swapped.committed.front().locationID, m_photos);
    EXPECT_EQ(swapped.unavailable,
              (std::map<LocationID, LocationStatus>{{m_drive, LocationStatus::disconnected}}));
    EXPECT_TRUE(swapped.failures.empty());
    EXPECT_EQ(status(m_drive), LocationStatus::disconnected);
    EXPECT_EQ(count(drivesChecks), 1) << "another disk was walked as the drive";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM observations")), 0);
}

} // namespace
} // namespace tallyro::checking
