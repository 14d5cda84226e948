/*
 * Tests BlockDevice::of, which collects a mounted file system's UUID, label and removable and
 * external flags. The first test builds its own by-uuid and by-label link folders pointing at
 * /dev/loop0 and passes that folder in, so it runs only where the device exists. The second test
 * checks that a mount with no device gets default facts.
 */
#include "platform/BlockDevice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tallyro::platform {
namespace {

TEST(BlockDeviceTest, ReadsUuidAndLabelFromUdevLinks)
{
    const QString device = QStringLiteral("/dev/loop0");
    // Block device 7:0 is the first loop device; the test also needs its sysfs entry.
    if (!QFileInfo::exists(device) || !QFileInfo::exists(QStringLiteral("/sys/dev/block/7:0")))
        GTEST_SKIP() << "needs the block device /dev/loop0";
    QTemporaryDir links;
    ASSERT_TRUE(QDir(links.path()).mkpath(QStringLiteral("by-uuid")));
    ASSERT_TRUE(QDir(links.path()).mkpath(QStringLiteral("by-label")));
    // A link to something other than device 7:0 sits among the by-uuid links, and the expected
    // UUID shows it is passed over.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"),
                            links.filePath(QStringLiteral("by-uuid/not-a-block-device"))));
    ASSERT_TRUE(QFile::link(device, links.filePath(QStringLiteral("by-uuid/0a1b-2c3d"))));
    // The "\x20" escape in the link name must be decoded into a space, giving "My Disk".
    ASSERT_TRUE(QFile::link(device, links.filePath(QStringLiteral("by-label/My\\x20Disk"))));

    MountEntry entry;
    entry.deviceMajor = 7;
    entry.deviceMinor = 0;
    entry.source = device;
    const BlockDevice found = BlockDevice::of(entry, links.path());
    EXPECT_EQ(found.uuid, QStringLiteral("0a1b-2c3d"));
    EXPECT_EQ(found.label, QStringLiteral("My Disk"));
    EXPECT_EQ(found.removable, false);
    EXPECT_FALSE(found.external);
}

TEST(BlockDeviceTest, FileSystemsWithoutADeviceHaveNoFacts)
{
    MountEntry entry;
    // Major number 0 marks a file system with no block device behind it, such as tmpfs.
    entry.deviceMajor = 0;
    entry.deviceMinor = 42;
    entry.source = QStringLiteral("tmpfs");
    EXPECT_EQ(BlockDevice::of(entry), BlockDevice{});
}

} // namespace
} // namespace tallyro::platform
