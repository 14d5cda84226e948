/*
 * Tests that CapacityReader turns a location and a volume list into a reading, using FakeVolumes
 * in place of the system's volumes. One volume is altered step by step: its name, available space,
 * subvolume and total capacity. The checks cover the reading's identifier, name, file system name
 * and free bytes, and when no reading is given at all.
 */
#include "checking/CapacityReader.h"

#include "FakeVolumes.h"

#include <gtest/gtest.h>

namespace tallyro::checking {
namespace {

// Path and scan path agree; the stored identifier and name are what a reading falls back to.
history::LocationRecord locationAt(const QString &scanPath)
{
    history::LocationRecord record;
    record.path = scanPath;
    record.scanPath = scanPath;
    record.volumeID = QStringLiteral("stored-id");
    record.volumeName = QStringLiteral("Stored name");
    return record;
}

TEST(CapacityReaderTest, ReadsTheVolumeUnderTheStoredIdentifier)
{
    FakeVolumes volumes;
    platform::Volume volume =
        diskVolume(QStringLiteral("/media/disk"), QStringLiteral("new-uuid"), std::nullopt);
    volume.totalCapacity = 1000;
    volume.isInternal = true;
    volumes.volumes.push_back(volume);
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);

    const std::optional<history::VolumeReading> reading =
        CapacityReader::read(locationAt(QStringLiteral("/media/disk/Photos")), now, volumes);
    ASSERT_TRUE(reading);
    history::VolumeReading expected;
    expected.id = QStringLiteral("stored-id");
    expected.name = QStringLiteral("Stored name");
    expected.mountPath = QStringLiteral("/media/disk");
    expected.totalBytes = 1000;
    expected.isInternal = true;
    expected.readAt = now;
    EXPECT_EQ(*reading, expected) << "no available capacity reads as 0 free";

    volumes.volumes[0].name = QStringLiteral("Disk");
    volumes.volumes[0].availableCapacity = 300;
    const history::VolumeReading named =
        *CapacityReader::read(locationAt(QStringLiteral("/media/disk")), now, volumes);
    EXPECT_EQ(named.name, QStringLiteral("Disk"));
    EXPECT_EQ(named.freeBytes, 300);
    EXPECT_EQ(named.availableBytes, 300);
    EXPECT_EQ(named.fileSystemName, std::nullopt) << "a file system of one volume";

    // With a subvolume, "Disk" becomes "Disk (@home)" and moves to the file system name.
    volumes.volumes[0].subvolume = QStringLiteral("/@home");
    const history::VolumeReading subvolume =
        *CapacityReader::read(locationAt(QStringLiteral("/media/disk")), now, volumes);
    EXPECT_EQ(subvolume.name, QStringLiteral("Disk (@home)"));
    EXPECT_EQ(subvolume.fileSystemName, QStringLiteral("Disk"));
    // Reset so the cases below read a plain volume.
    volumes.volumes[0].subvolume.reset();

    // Without a total capacity there is no reading, nor for a path under no volume.
    volumes.volumes[0].totalCapacity.reset();
    EXPECT_FALSE(CapacityReader::read(locationAt(QStringLiteral("/media/disk")), now, volumes));
    EXPECT_FALSE(CapacityReader::read(locationAt(QStringLiteral("/gone")), now, volumes));
}

} // namespace
} // namespace tallyro::checking
