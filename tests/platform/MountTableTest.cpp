#include "platform/MountTable.h"
#include "platform/UniqueMountIds.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace tallyro::platform {
namespace {

TEST(MountTableTest, ParsesFieldsAndDecodesEscapedNames)
{
    const QByteArray text =
        "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw,discard\n"
        "45 27 8:17 /photos /media/My\\040Disk\\134x rw master:3 shared:9 - vfat "
        "/dev/sdb1 rw,fmask=0022\n"
        "46 27 0:50 / /mnt/tab\\011name ro,nosuid - tmpfs tmp\\040fs rw\n";
    const std::vector<MountEntry> entries = MountTable::parse(text);
    ASSERT_EQ(entries.size(), 3u);

    const MountEntry &disk = entries[1];
    EXPECT_EQ(disk.mountId, 45);
    EXPECT_EQ(disk.parentId, 27);
    EXPECT_EQ(disk.deviceMajor, 8u);
    EXPECT_EQ(disk.deviceMinor, 17u);
    EXPECT_EQ(disk.root, QStringLiteral("/photos"));
    EXPECT_EQ(disk.mountPoint, QStringLiteral("/media/My Disk\\x"));
    EXPECT_EQ(disk.fileSystemType, QStringLiteral("vfat"));
    EXPECT_EQ(disk.source, QStringLiteral("/dev/sdb1"));
    EXPECT_EQ(disk.superOptions, (QStringList{"rw", "fmask=0022"}));
    EXPECT_FALSE(disk.isReadOnly());

    EXPECT_EQ(entries[2].mountPoint, QStringLiteral("/mnt/tab\tname"));
    EXPECT_EQ(entries[2].source, QStringLiteral("tmp fs"));
    EXPECT_TRUE(entries[2].isReadOnly());
}

// Option values are escaped as paths are, commas and equal signs too, and are bytes.
TEST(MountTableTest, DecodesEachOptionAsPathsAreDecoded)
{
    const struct {
        const char *written;
        QString subvolume;
    } cases[] = {
        {"/my\\040vol", QStringLiteral("/my vol")},
        {"/donn\xc3\xa9" "es", QStringLiteral("/donn\u00e9es")},
        {"/x\\0541", QStringLiteral("/x,1")},
        {"/a\\075b\\012c\\134d", QStringLiteral("/a=b\nc\\d")},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.written);
        const std::vector<MountEntry> entries = MountTable::parse(
            QByteArray("40 1 0:52 /sub /mnt/b rw,relatime - btrfs /dev/loop3 "
                       "rw,space_cache=v2,subvolid=256,subvol=")
            + item.written + "\n");
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].mountOptions, (QStringList{"rw", "relatime"}));
        EXPECT_EQ(entries[0].superOption(QLatin1String("subvol")), item.subvolume);
        EXPECT_EQ(entries[0].superOption(QLatin1String("subvolid")), QStringLiteral("256"));
        EXPECT_EQ(entries[0].superOption(QLatin1String("space")), std::nullopt);
    }
}

TEST(MountTableTest, SkipsLinesWithoutTheMountinfoShape)
{
    const QByteArray text = "\n"
                            "garbage\n"
                            "30 1 8:1 / /a rw shared:1 ext4 /dev/sda1 rw\n" // no separator
                            "31 1 8x1 / /b rw - ext4 /dev/sda1 rw\n"        // bad device
                            "32 1 8:1 / /c rw - ext4 /dev/sda1\n"           // field missing
                            "33 1 8:1 / /d rw - ext4 /dev/sda1 ro\n";
    const std::vector<MountEntry> entries = MountTable::parse(text);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mountPoint, QStringLiteral("/d"));
    EXPECT_TRUE(entries[0].isReadOnly()) << "read-only in the super options";
}

TEST(MountTableTest, FindsTheMountHoldingAPath)
{
    const std::vector<MountEntry> entries = MountTable::parse(
        "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
        "2 1 8:2 / /mnt/photo rw - ext4 /dev/sda2 rw\n"
        "3 1 8:3 / /mnt/photos/inner rw - ext4 /dev/sda3 rw\n"
        "4 1 8:4 / /mnt/photos/inner rw - ext4 /dev/sda4 rw\n"
        "5 1 8:5 / /mnt rw - ext4 /dev/sda5 rw\n");
    struct Case {
        const char *path;
        std::optional<std::uint64_t> device;
        const char *expectedSource;
    };
    const Case cases[] = {
        {"/home/a", std::nullopt, "/dev/sda1"},
        {"/", std::nullopt, "/dev/sda1"},
        // Whole components only: /mnt/photos is not below /mnt/photo.
        {"/mnt/photos/x", std::nullopt, "/dev/sda5"},
        {"/mnt/photo", std::nullopt, "/dev/sda2"},
        // Two mounts at one place: the later one is visible.
        {"/mnt/photos/inner/a", std::nullopt, "/dev/sda4"},
        // /mnt was mounted over /mnt/photo later; the device tells where the path really is.
        {"/mnt/photo/b", makedev(8, 5), "/dev/sda5"},
        // A device no mount shows (a nested btrfs subvolume) falls back to the deepest.
        {"/mnt/photo/c", makedev(0, 99), "/dev/sda2"},
    };
    for (const Case &item : cases) {
        const std::optional<MountEntry> entry =
            MountTable::holding(entries, QString::fromUtf8(item.path), item.device);
        ASSERT_TRUE(entry) << item.path;
        EXPECT_EQ(entry->source, QString::fromUtf8(item.expectedSource)) << item.path;
    }
    EXPECT_FALSE(MountTable::holding({}, QStringLiteral("/a"), std::nullopt));
}

// A path's own folder, a folder written with its separator and the root all count; a sibling
// whose name merely starts the same does not.
TEST(MountTableTest, TellsAPathAtOrBelowAFolder)
{
    struct Case {
        const char *path;
        const char *folder;
        bool isAtOrBelow;
    };
    for (const Case &each : {Case{"/mnt/disk", "/mnt/disk", true},
                             Case{"/mnt/disk/a", "/mnt/disk", true},
                             Case{"/mnt/disk/a", "/mnt/disk/", true},
                             Case{"/mnt/disk", "/mnt/disk/", true},
                             Case{"/mnt/disk2", "/mnt/disk", false},
                             Case{"/mnt", "/mnt/disk", false},
                             Case{"/", "/", true},
                             Case{"/home", "/", true},
                             Case{"relative", "/", false}}) {
        EXPECT_EQ(MountTable::isAtOrBelow(QString::fromUtf8(each.path),
                                          QString::fromUtf8(each.folder)),
                  each.isAtOrBelow)
            << each.path << " in " << each.folder;
    }
}

TEST(MountTableTest, ReadsTheCurrentTable)
{
    const std::vector<MountEntry> entries = MountTable::parse(MountTable::readCurrent());
    ASSERT_FALSE(entries.empty());
    EXPECT_TRUE(MountTable::holding(entries, QStringLiteral("/"), std::nullopt));
}

// A table of hundreds of mounts is read once while nothing is mounted or unmounted, and again
// as soon as something is: no answer comes from a table a mount change made stale.
TEST(MountTableTest, ReadsTheTableAgainOnlyAfterAMountChange)
{
    const QTemporaryDir folder;
    const QString point = QDir(folder.path()).canonicalPath() + QStringLiteral("/point");
    ASSERT_TRUE(QDir().mkpath(point));
    const auto listsPoint = [&point] {
        const std::shared_ptr<const std::vector<MountEntry>> entries = MountTable::current();
        return std::ranges::any_of(
            *entries, [&point](const MountEntry &entry) { return entry.mountPoint == point; });
    };
    const std::shared_ptr<const std::vector<MountEntry>> read = MountTable::current();
    EXPECT_EQ(MountTable::current(), read);
    EXPECT_FALSE(listsPoint());

    if (::mount(QFile::encodeName(folder.path()).constData(), QFile::encodeName(point).constData(),
                nullptr, MS_BIND, nullptr)
        != 0)
        GTEST_SKIP() << "bind mounts are refused here";
    EXPECT_TRUE(listsPoint());
    const std::optional<MountEntry> shown = MountTable::mountOf(point);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->mountPoint, point);
    EXPECT_EQ(MountTable::readCurrent().count(QFile::encodeName(point) + ' '), 1);

    ASSERT_EQ(::umount2(QFile::encodeName(point).constData(), MNT_DETACH), 0);
    EXPECT_FALSE(listsPoint());
    EXPECT_NE(MountTable::mountOf(point)->mountPoint, point);
}

// A tmpfs mounted again in the place of one gone reads alike in mountinfo, its number too
// once that is handed out again: where the kernel numbers mounts for good, the table read
// tells each mount by the number the kernel gives a path seen through it.
TEST(MountTableTest, TellsAMountMadeAgainInItsPlaceByItsNumberForGood)
{
    const QTemporaryDir folder;
    const QString point = QDir(folder.path()).canonicalPath();
    const QByteArray encoded = QFile::encodeName(point);
    // The mount as the table tells it, and the number statx gives for good, if any.
    const auto mountedNow = [&]() -> std::pair<MountEntry, std::optional<std::uint64_t>> {
        const std::vector<MountEntry> &entries = *MountTable::readNow().entries;
        const auto found = std::ranges::find(entries, point, &MountEntry::mountPoint);
        EXPECT_NE(found, entries.end());
        struct statx status {};
        constexpr unsigned uniqueMountIdMask = 0x4000U;
        const bool isNumbered =
            ::statx(AT_FDCWD, encoded.constData(), 0, uniqueMountIdMask, &status) == 0
            && (status.stx_mask & uniqueMountIdMask);
        return {found == entries.end() ? MountEntry{} : *found,
                isNumbered ? std::optional(std::uint64_t(status.stx_mnt_id)) : std::nullopt};
    };
    if (qEnvironmentVariableIsSet(UniqueMountIds::refusingVariable))
        GTEST_SKIP() << "the kernel's list of mounts is refused here";
    if (::mount("tallyro-test", encoded.constData(), "tmpfs", 0, nullptr) != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const auto [first, firstNumber] = mountedNow();
    ASSERT_EQ(::umount(encoded.constData()), 0);
    if (!firstNumber)
        GTEST_SKIP() << "this kernel numbers mounts only as mountinfo does";
    ASSERT_EQ(::mount("tallyro-test", encoded.constData(), "tmpfs", 0, nullptr), 0);
    const auto [second, secondNumber] = mountedNow();
    ASSERT_EQ(::umount(encoded.constData()), 0);

    EXPECT_EQ(first.uniqueId, firstNumber);
    EXPECT_EQ(second.uniqueId, secondNumber);
    EXPECT_NE(first.uniqueId, second.uniqueId);
}

} // namespace
} // namespace tallyro::platform
