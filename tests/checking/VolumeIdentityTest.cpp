#include "checking/DriveInfo.h"
#include "platform/LinuxVolumes.h"
#include "platform/VolumeIdentifier.h"

#include "FakeVolumes.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace tallyro::checking {
namespace {

using platform::BirthTime;
using platform::BlockDevice;
using platform::LinuxVolumes;

// What the system reports about one mount: its mountinfo line, what its block device tells
// (nothing without privileges), statfs and the birth time of its mounted folder.
struct MountFacts {
    const char *mountInfo;
    BlockDevice device;
    std::uint64_t fileSystemId = 0;
    std::optional<BirthTime> birth;
    // The identity the history knows the volume by; absent when it can't be tracked.
    std::optional<QString> expected;
};

constexpr BirthTime madeAt{1'765'775'228, 123};

BlockDevice withUuid(const QString &uuid)
{
    BlockDevice device;
    device.uuid = uuid;
    return device;
}

BlockDevice withLabel(const QString &label)
{
    BlockDevice device;
    device.label = label;
    return device;
}

std::vector<std::optional<QString>> identitiesOf(const std::vector<MountFacts> &mounts)
{
    std::map<QString, const MountFacts *> byMountPoint;
    QByteArray table;
    for (const MountFacts &mount : mounts) {
        table += QByteArray(mount.mountInfo) + '\n';
        const QList<QByteArray> fields = QByteArray(mount.mountInfo).split(' ');
        byMountPoint[QString::fromUtf8(fields[4])] = &mount;
    }
    LinuxVolumes::Sources sources;
    sources.mountInfo = [table] { return platform::MountPicture::ofText(table); };
    sources.blockDevice = [&](const platform::MountEntry &entry) {
        return byMountPoint.at(entry.mountPoint)->device;
    };
    sources.status = [&](const QString &mountPoint) {
        return std::optional<LinuxVolumes::Status>(
            {1000, 500, 450, byMountPoint.at(mountPoint)->fileSystemId});
    };
    sources.creationTime = [&](const QString &mountPoint) {
        return byMountPoint.at(mountPoint)->birth;
    };
    sources.place = [](const QString &path) {
        return std::optional<LinuxVolumes::Place>({path, 0, true});
    };
    std::vector<std::optional<QString>> identities;
    for (const platform::Volume &volume : LinuxVolumes(sources).mounted())
        identities.push_back(volumeIdentifier(volume));
    return identities;
}

void expectIdentities(const std::vector<MountFacts> &mounts)
{
    const std::vector<std::optional<QString>> identities = identitiesOf(mounts);
    ASSERT_EQ(identities.size(), mounts.size());
    for (std::size_t index = 0; index < mounts.size(); ++index)
        EXPECT_EQ(identities[index], mounts[index].expected) << mounts[index].mountInfo;
}

TEST(VolumeIdentityTest, EachKindOfFileSystemGetsALastingIdentity)
{
    const BlockDevice unreadable;
    expectIdentities({
        // Readable UUIDs and labels keep the identities stored with them.
        {"1 0 8:1 / / rw - ext4 /dev/sda1 rw", withUuid(QStringLiteral("u-root")), 0x11, madeAt,
         QStringLiteral("u-root")},
        {"2 1 8:17 / /media/me/Backup rw - ext4 /dev/sdb1 rw",
         withLabel(QStringLiteral("Backup")), 0x22, std::nullopt,
         QStringLiteral("fingerprint:Backup|1000|?")},
        // ext4 derives its statfs id from its UUID.
        {"3 1 8:33 / /data rw - ext4 /dev/sdc1 rw", unreadable, 0x1122334455667788, madeAt,
         QStringLiteral("statfs:ext4:1122334455667788")},
        // A cleared UUID makes the id 0; the root folder's birth time names it instead.
        {"4 1 7:0 / /media/image rw - ext4 /dev/loop0 rw", unreadable, 0, madeAt,
         QStringLiteral("created:ext4:1765775228.000000123")},
        // xfs makes its statfs id from the device number, which changes between boots.
        {"5 1 8:49 / /srv rw - xfs /dev/sdd1 rw", unreadable, 0x830001, BirthTime{7, 5},
         QStringLiteral("created:xfs:7.000000005")},
        // ZFS datasets have no block device; their statfs id is the dataset's GUID.
        {"6 1 0:60 / /tank/home rw - zfs tank/home rw", unreadable, 0xabcdef, std::nullopt,
         QStringLiteral("statfs:zfs:0000000000abcdef")},
        // Memory, network and container layers are no drives.
        {"7 1 0:40 / /tmp rw - tmpfs tmpfs rw", unreadable, 0x77, madeAt, std::nullopt},
        {"8 1 0:41 / /mnt/share rw - nfs4 server:/export rw", unreadable, 0x88, madeAt,
         std::nullopt},
        {"9 1 0:42 / /var/lib/docker/overlay2/x/merged rw - overlay overlay rw", unreadable,
         0x99, madeAt, std::nullopt},
        // Any file system without a lasting id or birth time has none.
        {"10 1 8:65 / /media/old rw - vfat /dev/sde1 rw", unreadable, 0x5, std::nullopt,
         std::nullopt},
    });
}

TEST(VolumeIdentityTest, AContainersOverlayRootIsNamedAsTheRoot)
{
    expectIdentities({
        {"1 0 0:30 / / rw - overlay overlay rw", {}, 0x1234, madeAt,
         QStringLiteral("root:overlay")},
        // The host's ext4 home, bound in without its device.
        {"2 1 254:1 /home/me /home/me rw - ext4 /dev/vdb rw", {}, 0x5555, madeAt,
         QStringLiteral("statfs:ext4:0000000000005555")},
    });
}

TEST(VolumeIdentityTest, BtrfsSubvolumesShareTheirUuidOrGetOneIdEach)
{
    const BlockDevice fedora = withUuid(QStringLiteral("fs-uuid"));
    expectIdentities({
        {"1 0 0:34 /root / rw - btrfs /dev/vda3 rw,subvol=/root", fedora, 0x10, madeAt,
         QStringLiteral("fs-uuid")},
        {"2 1 0:34 /home /home rw - btrfs /dev/vda3 rw,subvol=/home", fedora, 0x11, madeAt,
         QStringLiteral("fs-uuid")},
    });
    // Without the UUID, btrfs folds the subvolume into its statfs id.
    expectIdentities({
        {"1 0 0:34 /root / rw - btrfs /dev/vda3 rw,subvol=/root", {}, 0x10, madeAt,
         QStringLiteral("statfs:btrfs:0000000000000010")},
        {"2 1 0:34 /home /home rw - btrfs /dev/vda3 rw,subvol=/home", {}, 0x11, madeAt,
         QStringLiteral("statfs:btrfs:0000000000000011")},
    });
}

TEST(VolumeIdentityTest, AFallbackTwoFileSystemsWouldShareNamesNeither)
{
    expectIdentities({
        {"1 0 8:1 / / rw - ext4 /dev/sda1 rw", withUuid(QStringLiteral("u-root")), 0x1, madeAt,
         QStringLiteral("u-root")},
        // Two images made at the same instant (a reproducible build) with cleared UUIDs.
        {"2 1 7:0 / /media/a rw - ext4 /dev/loop0 rw", {}, 0, madeAt, std::nullopt},
        {"3 1 7:1 / /media/b rw - ext4 /dev/loop1 rw", {}, 0, madeAt, std::nullopt},
        // One file system mounted twice is still one.
        {"4 1 7:2 / /media/c rw - ext4 /dev/loop2 rw", {}, 0, BirthTime{9, 0},
         QStringLiteral("created:ext4:9.000000000")},
        {"5 1 7:2 / /srv/c rw - ext4 /dev/loop2 rw", {}, 0, BirthTime{9, 0},
         QStringLiteral("created:ext4:9.000000000")},
        // A labelled one born at the same instant never needs the fallback: it takes none
        // away.
        {"6 1 7:3 / /media/d rw - ext4 /dev/loop3 rw", {}, 0, BirthTime{12, 0},
         QStringLiteral("created:ext4:12.000000000")},
        {"7 1 7:4 / /media/e rw - ext4 /dev/loop4 rw", withLabel(QStringLiteral("Labelled")), 0,
         BirthTime{12, 0}, QStringLiteral("fingerprint:Labelled|1000|12")},
    });
}

platform::Volume subvolume(const QString &mountPath, const QString &name)
{
    platform::Volume volume = diskVolume(mountPath, QStringLiteral("fs-uuid"), std::nullopt);
    volume.subvolume = name;
    return volume;
}

TEST(VolumeIdentityTest, WholeDriveOfOneSubvolumeIsNeverTakenForAnother)
{
    FakeVolumes volumes;
    volumes.volumes = {subvolume(QStringLiteral("/"), QStringLiteral("/root")),
                       subvolume(QStringLiteral("/home"), QStringLiteral("/home")),
                       subvolume(QStringLiteral("/srv/home"), QStringLiteral("/home"))};

    const std::vector<DriveInfo> offered = DriveInfo::availableDrives(volumes);
    ASSERT_EQ(offered.size(), 2u) << "each subvolume once";
    EXPECT_EQ(offered[0].mountPath, QStringLiteral("/"));
    EXPECT_EQ(offered[1].mountPath, QStringLiteral("/home"));

    // Locations that kept no subvolume: each counts at its own mount path.
    const auto keptNone = [&volumes](const QString &mountPath) {
        return DriveInfo::wholeDrive(QStringLiteral("fs-uuid"), mountPath, std::nullopt,
                                     volumes);
    };
    EXPECT_EQ(keptNone(QStringLiteral("/home"))->mountPath, QStringLiteral("/home"));
    EXPECT_EQ(keptNone(QStringLiteral("/"))->mountPath, QStringLiteral("/"));
    // A folder on either subvolume finds its drive connected.
    EXPECT_TRUE(DriveInfo::withVolumeID(QStringLiteral("fs-uuid"), volumes));
    EXPECT_EQ(DriveInfo::containing(QStringLiteral("/home/me/Photos"), volumes)->mountPath,
              QStringLiteral("/home"));

    volumes.volumes.erase(volumes.volumes.begin() + 1, volumes.volumes.end());
    EXPECT_FALSE(keptNone(QStringLiteral("/home")))
        << "home unmounted: the root subvolume is not walked in its place";

    // Drives without subvolumes are found by identifier wherever they are mounted now.
    volumes.volumes = {diskVolume(QStringLiteral("/media/me/Backup1"), QStringLiteral("b"),
                                  QStringLiteral("Backup"))};
    EXPECT_EQ(DriveInfo::wholeDrive(QStringLiteral("b"), QStringLiteral("/media/me/Backup"),
                                    std::nullopt, volumes)
                  ->mountPath,
              QStringLiteral("/media/me/Backup1"));
}

} // namespace
} // namespace tallyro::checking
