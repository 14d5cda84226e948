/*
 * Takes a loop-mounted ext4 drive without UUID or label through adding locations, a check, an
 * unmount and a remount, expecting one fallback identity to name it throughout. SetUp mounts the
 * drive and opens the history; include resolves a path to its drive through DriveLookup and stores
 * a location for it, while count and statuses read results back. A second test mounts an unnamed
 * and a labelled drive stamped with the same faked creation time, to show the labelled one leaves
 * the unnamed one its birth-time identity.
 */
#include "checking/DriveInfo.h"
#include "checking/DriveLookup.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"

#include "Awaited.h"
#include "LocationRecords.h"
#include "LoopDrive.h"
#include "MountedDriveFixture.h"
#include "ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace tallyro::checking {
namespace {

using history::LocationKind;
using history::LocationStatus;

// A loop-mounted ext4 drive made without a UUID or a label, so that only its fallback
// identity can name it, tracked by the real coordinator with the system's mount table.
class UnnamedDriveTest : public MountedDriveFixture {
protected:
    void SetUp() override
    {
        // An empty label, so the drive is named neither by UUID nor by label.
        m_drive =
            std::make_unique<LoopDrive>(driveFolder(), LoopDrive::Format{QString(), true, 5});
        // Machines that can't make or mount loop drives skip the test.
        if (const QString unavailable = m_drive->makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
        openHistory();
    }

    // Included as the location adder does: the chosen path's drive gives the identity.
    history::LocationRecord include(const QString &id, const QString &path, LocationKind kind)
    {
        const DriveLookup found = DriveLookup::of(path);
        // A refused lookup records a failure with its refusal code and returns an empty record,
        // whose empty volumeID then fails the assertion in the test.
        EXPECT_TRUE(found.drive) << "refused: " << int(found.refusal);
        if (!found.drive)
            return {};
        const history::LocationRecord record =
            includedLocation(history::LocationID{id}, id, path, kind, *found.drive);
        awaited(m_store->addLocation(record));
        return record;
    }

    std::int64_t count(const QString &query)
    {
        return awaited(m_store->reader().perform([query](history::SQLiteConnection &connection) {
            // A query that yields no value counts as -1, which no expected count matches.
            return connection.scalarInt64(query).value_or(-1);
        }));
    }

    std::map<history::LocationID, LocationStatus> statuses()
    {
        std::map<history::LocationID, LocationStatus> found;
        for (const history::LocationRecord &record : awaited(m_store->locations()))
            found[record.id] = record.status;
        return found;
    }

    std::unique_ptr<LoopDrive> m_drive;
};

TEST_F(UnnamedDriveTest, IsIncludedCheckedAndKeepsItsHistoryAcrossAReconnection)
{
    const QString photos = m_drive->mountPoint + QStringLiteral("/Photos");
    ASSERT_TRUE(QDir().mkdir(photos));
    // Three 100-byte photos give each location the same three files to inventory.
    for (int index = 0; index < 3; ++index)
        writeFile(photos + QStringLiteral("/photo-%1.jpg").arg(index), 100);

    const history::LocationRecord folder = include(QStringLiteral("F"), photos,
                                                   LocationKind::folder);
    const history::LocationRecord whole = include(QStringLiteral("D"), m_drive->mountPoint,
                                                  LocationKind::volume);
    ASSERT_FALSE(folder.volumeID.isEmpty());
    // The created:ext4: prefix shows the identity came from the root folder's birth time, as no
    // UUID exists.
    EXPECT_TRUE(folder.volumeID.startsWith(QLatin1String("created:ext4:"))) << "no UUID, no id";
    // The folder and the whole drive resolve to one volume id, so they share capacity samples and
    // status.
    EXPECT_EQ(whole.volumeID, folder.volumeID);
    const std::vector<DriveInfo> offered = DriveInfo::availableDrives();
    // The drive is offered under the same id at its current mount point.
    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(), [&](const DriveInfo &drive) {
        return drive.id == folder.volumeID && drive.mountPath == m_drive->mountPoint;
    }));

    const CheckRunSummary baseline = awaited(m_coordinator->run(true));
    ASSERT_EQ(baseline.committed.size(), 2u);
    EXPECT_TRUE(baseline.failures.empty());
    const QString samples = QStringLiteral("SELECT COUNT(*) FROM capacity_samples WHERE "
                                           "volume_id = '%1'")
                                .arg(folder.volumeID);
    // One capacity sample per committed location, both under the same volume id, makes 2.
    EXPECT_EQ(count(samples), 2);

    ASSERT_TRUE(m_drive->unmount());
    // With the drive unmounted the run commits nothing, and both locations are reported and stored
    // as disconnected.
    const CheckRunSummary away = awaited(m_coordinator->run(true));
    EXPECT_TRUE(away.committed.empty());
    const std::map<history::LocationID, LocationStatus> disconnected{
        {folder.id, LocationStatus::disconnected}, {whole.id, LocationStatus::disconnected}};
    EXPECT_EQ(away.unavailable, disconnected);
    EXPECT_EQ(statuses(), disconnected);

    // Back on another loop device: the same drive, its history goes on.
    ASSERT_TRUE(m_drive->mount());
    // After remounting, the lookup resolves to the stored id, so both locations match their old
    // records.
    EXPECT_EQ(DriveLookup::of(photos).drive->id, folder.volumeID);
    writeFile(photos + QStringLiteral("/photo-0.jpg"), 150);
    const CheckRunSummary back = awaited(m_coordinator->run(true));
    EXPECT_EQ(back.committed.size(), 2u);
    EXPECT_TRUE(back.unavailable.empty());
    const std::map<history::LocationID, LocationStatus> active{
        {folder.id, LocationStatus::active}, {whole.id, LocationStatus::active}};
    EXPECT_EQ(statuses(), active);
    // photo-0 grows from 100 to 150 bytes, a delta of 50 seen once by the folder and once by the
    // whole drive, 2 rows; no "added" rows show the inventory was kept rather than rebuilt.
    EXPECT_EQ(count("SELECT COUNT(*) FROM observations WHERE name = 'photo-0.jpg' AND "
                    "action = 'grew' AND delta = 50"),
              2)
        << "one change per location, measured against the inventory of before";
    EXPECT_EQ(count("SELECT COUNT(*) FROM observations WHERE action = 'added'"), 0);
}

TEST(UnnamedBesideLabelledDriveTest, OnlyDrivesWithoutANameCompeteForTheFallback)
{
    // Both root folders are born in the same second: without a UUID or a label, the
    // unnamed drive is known by that birth time, which the labelled one never needs.
    const fixtures::ScopedEnvironmentVariable sameSecond("E2FSPROGS_FAKE_TIME", "1700000000");
    QTemporaryDir unnamedFolder;
    QTemporaryDir labelledFolder;
    LoopDrive unnamed(QFileInfo(unnamedFolder.path()).canonicalFilePath(),
                      LoopDrive::Format{QString(), true, 5});
    LoopDrive labelled(QFileInfo(labelledFolder.path()).canonicalFilePath(),
                       LoopDrive::Format{QStringLiteral("Labelled"), true, 5});
    // If either drive can't be made or mounted, the whole test is skipped.
    for (LoopDrive *drive : {&unnamed, &labelled}) {
        if (const QString unavailable = drive->makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
    }

    const DriveLookup found = DriveLookup::of(unnamed.mountPoint);
    ASSERT_TRUE(found.drive) << "refused: " << int(found.refusal);
    // The unnamed drive keeps its birth-time identity with zero nanoseconds, although the labelled
    // drive was born in the same second.
    EXPECT_EQ(found.drive->id, QStringLiteral("created:ext4:1700000000.000000000"));
    // The labelled drive is named by its label fingerprint, so it never competes for the
    // birth-time fallback.
    EXPECT_TRUE(DriveLookup::of(labelled.mountPoint).drive->id.startsWith(
        QLatin1String("fingerprint:Labelled|")));
    const std::vector<DriveInfo> offered = DriveInfo::availableDrives();
    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(), [&](const DriveInfo &drive) {
        return drive.id == found.drive->id && drive.mountPath == unnamed.mountPoint;
    }));
}

} // namespace
} // namespace tallyro::checking
