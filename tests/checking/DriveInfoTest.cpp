/*
 * Tests how drives are identified, described, listed and looked up. volumeIdentifier prefers a
 * volume's UUID and otherwise builds a fingerprint from name, capacity and creation time, while
 * mayCarryIdentifier decides whether a volume could answer to a stored identifier. DriveInfo turns
 * volumes into drives with defaults, filters and orders them, and finds one by identifier or by a
 * path inside it; DriveLookup also says why a path has no drive. Most cases use FakeVolumes; the
 * last feeds LinuxVolumes a mount table as text through its injectable sources.
 */
#include "checking/DriveInfo.h"
#include "checking/DriveLookup.h"
#include "platform/VolumeIdentifier.h"

#include "FakeVolumes.h"

#include "platform/LinuxVolumes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tallyro::checking {
namespace {

using platform::Volume;

// Keeps the listing's order, so one comparison checks both which drives were offered and how they
// were sorted.
QStringList namesOf(const std::vector<DriveInfo> &drives)
{
    QStringList names;
    for (const DriveInfo &drive : drives)
        names.append(drive.name);
    return names;
}

TEST(VolumeIdentifierTest, UsesTheUuidElseAFingerprint)
{
    // Each fact is optional so a case can leave it unset on the Volume, the state the fingerprint
    // fills with defaults.
    struct Case {
        std::optional<QString> uuid;
        std::optional<QString> name;
        std::optional<std::int64_t> total;
        std::optional<qint64> createdMilliseconds;
        std::optional<QString> expected;
    };
    // An empty UUID counts as none. Missing capacity becomes 0 and a missing creation time "?";
    // creation milliseconds become whole seconds cut toward zero, so 1900 gives 1 and -1900 gives
    // -1, not -2. Without a name there is no identifier at all, even with an empty UUID.
    const Case cases[] = {
        {QStringLiteral("1234-ABCD"), QStringLiteral("Disk"), 5, 0, QStringLiteral("1234-ABCD")},
        {QString(), QStringLiteral("Disk"), std::nullopt, std::nullopt,
         QStringLiteral("fingerprint:Disk|0|?")},
        {std::nullopt, QStringLiteral("Disk"), 2048, 1900,
         QStringLiteral("fingerprint:Disk|2048|1")},
        {std::nullopt, QStringLiteral("Old"), 1, -1900, QStringLiteral("fingerprint:Old|1|-1")},
        {std::nullopt, std::nullopt, 1, 0, std::nullopt},
        {QString(), std::nullopt, 1, 0, std::nullopt},
    };
    for (const Case &item : cases) {
        Volume volume;
        volume.uuid = item.uuid;
        volume.name = item.name;
        volume.totalCapacity = item.total;
        // Left unset when the case has no time, which is what yields the "?" field.
        if (item.createdMilliseconds)
            volume.creationDate =
                QDateTime::fromMSecsSinceEpoch(*item.createdMilliseconds, Qt::UTC);
        // The expected identifier, or "absent", is printed so a failure names its case.
        EXPECT_EQ(volumeIdentifier(volume), item.expected)
            << item.expected.value_or(QStringLiteral("absent")).toStdString();
    }
}

TEST(VolumeIdentifierTest, AVolumeIsAskedOnlyWhenItMayCarryTheIdentifier)
{
    struct Case {
        std::optional<QString> uuid;
        std::optional<QString> name;
        const char *identifier;
        bool mayCarry;
    };
    // A volume with a UUID answers only to that UUID. Without one, a fingerprint matches on the
    // name alone: "Disk|5|?" fits although the volume's capacity is unset, while "Disk2" does not.
    // Identifiers of the statfs, root and created kinds match on the whole file system type, so
    // "xfs" and "ext" both fail against ext4.
    const Case cases[] = {
        {QStringLiteral("1234-ABCD"), QStringLiteral("Disk"), "1234-ABCD", true},
        {QStringLiteral("1234-ABCD"), QStringLiteral("Disk"), "fingerprint:Disk|5|?", false},
        {std::nullopt, QStringLiteral("Disk"), "fingerprint:Disk|5|?", true},
        {std::nullopt, QStringLiteral("Disk"), "fingerprint:Disk2|5|?", false},
        {std::nullopt, QStringLiteral("Disk"), "1234-ABCD", false},
        {std::nullopt, std::nullopt, "statfs:ext4:00000000000000ab", true},
        {std::nullopt, std::nullopt, "root:ext4", true},
        {std::nullopt, std::nullopt, "created:ext4:1.000000000", true},
        {std::nullopt, std::nullopt, "created:xfs:1.000000000", false},
        {std::nullopt, std::nullopt, "root:ext", false},
        {std::nullopt, std::nullopt, "1234-ABCD", false},
    };
    for (const Case &item : cases) {
        Volume volume;
        volume.uuid = item.uuid;
        volume.name = item.name;
        // Every case shares ext4, so only the identifier's type segment changes the outcome.
        volume.fileSystemType = QStringLiteral("ext4");
        EXPECT_EQ(mayCarryIdentifier(volume, QString::fromUtf8(item.identifier)), item.mayCarry)
            << item.identifier << " " << item.name.value_or("-").toStdString();
    }
}

TEST(DriveInfoTest, FillsMissingFactsWithTheirDefaults)
{
    // No name is given, so the drive's name must come from the last folder of the mount path.
    Volume volume = diskVolume(QStringLiteral("/media/me/Backup"), QStringLiteral("u-1"),
                               std::nullopt);
    volume.availableCapacity = 10;
    volume.availableCapacityForImportantUsage = 4;
    // fromVolume yields an optional; this volume has a UUID, so a drive is expected.
    const DriveInfo drive = *DriveInfo::fromVolume(volume);
    EXPECT_EQ(drive.name, QStringLiteral("Backup")) << "named after the mount folder";
    EXPECT_EQ(drive.mountPath, QStringLiteral("/media/me/Backup"));
    EXPECT_EQ(drive.scanPath, drive.mountPath);
    EXPECT_FALSE(drive.isInternal);
    EXPECT_FALSE(drive.caseSensitive);
    EXPECT_FALSE(drive.isStartup);
    EXPECT_EQ(drive.totalBytes, 0);
    EXPECT_EQ(drive.freeBytes, 10);
    // availableBytes takes the larger of the two available capacities: 10 against 4 gives 10 here,
    // and 25 against 10 gives 25 below.
    EXPECT_EQ(drive.availableBytes, 10) << "never below the available capacity";

    volume.availableCapacityForImportantUsage = 25;
    EXPECT_EQ(DriveInfo::fromVolume(volume)->availableBytes, 25);

    // The root volume is the startup drive and, having no folder name, is called "/".
    const DriveInfo root = *DriveInfo::fromVolume(
        diskVolume(QStringLiteral("/"), QStringLiteral("u-root"), std::nullopt));
    EXPECT_TRUE(root.isStartup);
    EXPECT_EQ(root.name, QStringLiteral("/"));
    EXPECT_EQ(root.scanPath, QStringLiteral("/"));
}

TEST(DriveInfoTest, OffersLocalBrowsableWritableDrivesInDisplayOrder)
{
    // A real folder holding Backups.backupdb, so the listing must look at the disk itself to leave
    // this volume out.
    QTemporaryDir timeMachine;
    ASSERT_TRUE(QDir(timeMachine.path()).mkdir(QStringLiteral("Backups.backupdb")));

    FakeVolumes volumes;
    // Returns the stored element so a case can change one fact right after adding it.
    auto add = [&](const QString &path, std::optional<QString> uuid, std::optional<QString> name) {
        volumes.volumes.push_back(diskVolume(path, std::move(uuid), std::move(name)));
        return &volumes.volumes.back();
    };
    volumes.volumes.reserve(16);
    add(QStringLiteral("/media/z"), QStringLiteral("z"), QStringLiteral("Zeta"));
    add(QStringLiteral("/media/a"), QStringLiteral("a"), QStringLiteral("alpha"));
    add(QStringLiteral("/media/s1"), QStringLiteral("s1"), QStringLiteral("Same"));
    add(QStringLiteral("/"), QStringLiteral("root"), QStringLiteral("zzz"));
    add(QStringLiteral("/media/s2"), QStringLiteral("s2"), QStringLiteral("Same"));
    add(QStringLiteral("/srv/bound"), QStringLiteral("a"), QStringLiteral("alpha"));
    add(QStringLiteral("/media/anonymous"), std::nullopt, std::nullopt);
    add(QStringLiteral("/Volumes/.timemachine/x/"), QStringLiteral("tm1"), QStringLiteral("TM1"));
    add(timeMachine.path(), QStringLiteral("tm2"), QStringLiteral("TM2"));
    add(QStringLiteral("/boot"), QStringLiteral("boot"), QStringLiteral("boot"))->isHidden = true;
    add(QStringLiteral("/net"), QStringLiteral("net"), QStringLiteral("net"))->isLocal = false;
    // An unknown locality or browsability is refused, yet an unknown read-only flag below is
    // accepted, as "Unsure" in the result shows.
    add(QStringLiteral("/nolocal"), QStringLiteral("nl"), QStringLiteral("nl"))->isLocal.reset();
    add(QStringLiteral("/nobrowse"), QStringLiteral("nb"), QStringLiteral("nb"))
        ->isBrowsable.reset();
    add(QStringLiteral("/cd"), QStringLiteral("cd"), QStringLiteral("cd"))->isReadOnly = true;
    add(QStringLiteral("/unsure"), QStringLiteral("rw?"), QStringLiteral("Unsure"))
        ->isReadOnly.reset();

    // Root comes first whatever its name; the rest sort by name with "Zeta" before "alpha", so
    // case is not folded. Hidden, non-local, read-only, backup and anonymous volumes are dropped,
    // and /srv/bound repeats volume "a" so only one of its mounts is kept.
    const std::vector<DriveInfo> drives = DriveInfo::availableDrives(volumes);
    EXPECT_EQ(namesOf(drives), (QStringList{QStringLiteral("zzz"), QStringLiteral("Same"),
                                            QStringLiteral("Same"), QStringLiteral("Unsure"),
                                            QStringLiteral("Zeta"), QStringLiteral("alpha")}));
    // The sort is stable: s1 was added before s2.
    EXPECT_EQ(drives[1].id, QStringLiteral("s1")) << "equal names keep the system's order";
    EXPECT_EQ(drives[5].mountPath, QStringLiteral("/media/a")) << "first mount of a volume";
}

TEST(DriveInfoTest, FindsDrivesByIdentifierAndByPath)
{
    FakeVolumes volumes;
    // The two Twin volumes share the fingerprint "fingerprint:Twin|0|?", and the first in the list
    // wins.
    volumes.volumes = {
        diskVolume(QStringLiteral("/"), QStringLiteral("root"), std::nullopt),
        diskVolume(QStringLiteral("/media/one"), std::nullopt, QStringLiteral("Twin")),
        diskVolume(QStringLiteral("/media/two"), std::nullopt, QStringLiteral("Twin")),
        diskVolume(QStringLiteral("/media/none"), std::nullopt, std::nullopt),
    };
    volumes.volumes[3].isHidden = true;
    // Hiding root shows that look-up by identifier ignores the hidden flag the listing honours.
    volumes.volumes[0].isHidden = true;

    EXPECT_EQ(DriveInfo::withVolumeID(QStringLiteral("root"), volumes)->mountPath,
              QStringLiteral("/"))
        << "hidden volumes are found by identifier";
    EXPECT_EQ(DriveInfo::withVolumeID(QStringLiteral("fingerprint:Twin|0|?"), volumes)->mountPath,
              QStringLiteral("/media/one"));
    EXPECT_FALSE(DriveInfo::withVolumeID(QStringLiteral("missing"), volumes));

    // The deepest mount holding the path wins over /.
    EXPECT_EQ(DriveInfo::containing(QStringLiteral("/media/two/a/b"), volumes)->mountPath,
              QStringLiteral("/media/two"));
    EXPECT_FALSE(DriveInfo::containing(QStringLiteral("/media/none/x"), volumes))
        << "a volume without identity is no drive";
}

TEST(DriveInfoTest, ALookUpWithoutADriveNamesWhy)
{
    FakeVolumes volumes;
    volumes.volumes = {
        diskVolume(QStringLiteral("/"), QStringLiteral("root"), std::nullopt),
        diskVolume(QStringLiteral("/mnt/share"), std::nullopt, std::nullopt),
        diskVolume(QStringLiteral("/dev/shm"), std::nullopt, std::nullopt),
        diskVolume(QStringLiteral("/media/old"), std::nullopt, std::nullopt),
    };
    volumes.volumes[1].isLocal = false;
    volumes.volumes[2].isBrowsable = false;
    // The refusal is compared only for cases without a drive.
    struct Case {
        const char *path;
        bool found;
        DriveLookup::Refusal refusal;
    };
    // Each case trips one check: isLocal false gives notLocal, isBrowsable false gives notStorage,
    // no UUID or name gives unidentified, and a relative path gives unreachable.
    const Case cases[] = {
        {"/home/me", true, {}},
        {"/mnt/share/x", false, DriveLookup::Refusal::notLocal},
        {"/dev/shm/x", false, DriveLookup::Refusal::notStorage},
        {"/media/old/x", false, DriveLookup::Refusal::unidentified},
        {"relative/path", false, DriveLookup::Refusal::unreachable},
    };
    for (const Case &item : cases) {
        const DriveLookup lookup = DriveLookup::of(QString::fromUtf8(item.path), volumes);
        EXPECT_EQ(lookup.drive.has_value(), item.found) << item.path;
        if (!item.found) {
            EXPECT_EQ(lookup.refusal, item.refusal) << item.path;
        }
    }
}

// What this machine mounts in memory (/dev/shm) and what its kernel makes (/proc) keeps
// nothing on a drive, and a folder on either is refused for that, not as a network share.
TEST(DriveInfoTest, ThisMachinesMemoryAndKernelFileSystemsAreNoStorage)
{
    for (const QString &path : {QStringLiteral("/proc/sys"), QStringLiteral("/dev/shm")}) {
        // A machine without the folder skips it, so the test may check nothing there.
        if (!QFileInfo(path).isDir())
            continue;
        // No volumes are passed, so the machine's own mounts are consulted.
        const DriveLookup lookup = DriveLookup::of(path);
        EXPECT_FALSE(lookup.drive) << path.toStdString();
        EXPECT_EQ(lookup.refusal, DriveLookup::Refusal::notStorage) << path.toStdString();
    }
}

TEST(DriveInfoTest, ListsDrivesFromTheMountTable)
{
    platform::LinuxVolumes::Sources sources;
    // Lines follow the kernel mountinfo layout; "\040" in a mount point is an escaped space, which
    // must come back as "My Photos". The proc, cgroup2, devpts and tmpfs entries are expected to
    // yield no drive.
    sources.mountInfo = [] {
        return platform::MountPicture::ofText(
            "1 0 0:30 / / rw - overlay overlay rw\n"
            "2 1 0:5 / /proc rw - proc proc rw\n"
            "3 1 0:6 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
            "4 1 0:7 / /dev/pts rw - devpts devpts rw\n"
            "5 1 8:17 / /media/me/My\\040Photos rw - ext4 /dev/sdb1 rw\n"
            "6 1 8:17 /2024 /srv/photos rw - ext4 /dev/sdb1 rw\n"
            "7 1 0:40 / /tmp rw - tmpfs tmpfs rw\n");
    };
    // Only /dev/sdb1 gets a UUID; the overlay root gets an empty device and so an identifier of
    // the root kind.
    sources.blockDevice = [](const platform::MountEntry &entry) {
        platform::BlockDevice device;
        if (entry.source == QLatin1String("/dev/sdb1")) {
            device.uuid = QStringLiteral("5e1f-photos");
            device.removable = false;
            device.external = true;
        }
        return device;
    };
    // Every mount reports the same figures, seen again as total, free and available bytes 4000,
    // 1700 and 1500 in the expected drive.
    sources.status = [](const QString &) {
        return std::optional<platform::LinuxVolumes::Status>({4000, 1700, 1500, 0});
    };
    sources.creationTime = [](const QString &) { return std::optional<platform::BirthTime>(); };
    sources.place = [](const QString &path) {
        return std::optional<platform::LinuxVolumes::Place>({path, 0, true});
    };
    const platform::LinuxVolumes volumes(sources);

    const std::vector<DriveInfo> drives = DriveInfo::availableDrives(volumes);
    // Guards the indexing below.
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].id, QStringLiteral("root:overlay")) << "a container's root is offered";
    EXPECT_TRUE(drives[0].isStartup);
    const DriveInfo expected{QStringLiteral("5e1f-photos"), QStringLiteral("My Photos"),
                             QStringLiteral("/media/me/My Photos"),
                             QStringLiteral("/media/me/My Photos"), false, false, true,
                             4000, 1700, 1500, std::nullopt};
    EXPECT_EQ(drives[1], expected);
    // /srv/photos mounts the sub-folder /2024 of the same device, so it is no drive of its own,
    // yet a path below it resolves to the photos drive.
    EXPECT_EQ(DriveInfo::containing(QStringLiteral("/srv/photos/a"), volumes)->id,
              expected.id);
    // tmpfs keeps nothing on a drive, so no drive holds /tmp.
    EXPECT_FALSE(DriveInfo::containing(QStringLiteral("/tmp/x"), volumes));
}

} // namespace
} // namespace tallyro::checking
