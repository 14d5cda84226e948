/*
 * Checks LinuxVolumes, which builds Volume records from injected Sources: a mountinfo picture,
 * block device facts per mount entry, a superblock reader, capacity status, creation time and a
 * path's place. Fixture answers each source from fixed tables over a nine-line mount table and
 * records which mount points were asked for status. The tests read mounted(), mountedWhere() and
 * holding() to see which facts land on each Volume. They also check that volumes without identity
 * are never asked capacity, that a volume that hangs still comes back within a time limit with
 * mount table facts, and that a superblock is read again only after a device or mount table
 * change.
 */
#include "../checking/HungVolumes.h"

#include "platform/LinuxVolumes.h"
#include "platform/MountTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace tallyro::platform {
namespace {

// Each line holds id, parent, major:minor, root, mount point and options, then after the dash the
// type, source and super options. \040 is an escaped space, so entry 24 mounts at
// /run/media/me/USB Stick, and entry 26 binds /data/hosts of sda1 over /etc/hosts.
const QByteArray fixture =
    "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
    "21 20 0:5 / /proc rw - proc proc rw\n"
    "22 20 0:30 / /dev/shm rw - tmpfs tmpfs rw\n"
    "23 20 0:40 / /mnt/share rw - nfs4 server:/export rw\n"
    "24 20 8:17 / /run/media/me/USB\\040Stick rw - vfat /dev/sdb1 rw\n"
    "25 20 8:2 / /boot rw - ext4 /dev/sda2 rw\n"
    "26 20 8:1 /data/hosts /etc/hosts rw - ext4 /dev/sda1 rw\n"
    "27 20 8:3 / /media/cd ro - iso9660 /dev/sr0 ro\n"
    "28 20 0:41 / /merged rw - overlay overlay rw\n";

struct Fixture {
    // Keyed by decoded mount point. Mounts missing here (/proc, /dev/shm, /mnt/share, /merged) get
    // an empty BlockDevice and so no uuid.
    std::map<QString, BlockDevice> devices{
        {QStringLiteral("/"), {QStringLiteral("root-uuid"), std::nullopt, false, false}},
        {QStringLiteral("/run/media/me/USB Stick"),
         {QStringLiteral("AB12-CD34"), QStringLiteral("STICK"), true, true}},
        {QStringLiteral("/boot"), {QStringLiteral("boot-uuid"), std::nullopt, false, false}},
        {QStringLiteral("/etc/hosts"), {QStringLiteral("root-uuid"), std::nullopt, false, false}},
        {QStringLiteral("/media/cd"), {QStringLiteral("cd-uuid"), std::nullopt, true, false}},
    };
    // Volumes are asked side by side.
    struct Asked {
        std::mutex mutex;
        std::vector<QString> mountPoints;
    };
    // Shared so the copy the status lambda captures records into the list the test reads, even
    // though volumes() is const.
    std::shared_ptr<Asked> spaceAsked = std::make_shared<Asked>();

    LinuxVolumes volumes() const
    {
        LinuxVolumes::Sources sources;
        sources.mountInfo = [] { return MountPicture::ofText(fixture); };
        // Captured by copy: in FindsTheVolumeHoldingAPath the Fixture is a temporary, and the
        // LinuxVolumes outlives it.
        sources.blockDevice = [devices = devices](const MountEntry &entry) {
            const auto found = devices.find(entry.mountPoint);
            return found == devices.end() ? BlockDevice{} : found->second;
        };
        sources.status = [asked = spaceAsked](const QString &mountPoint) {
            // Guards the record against status calls made at the same time.
            const std::lock_guard lock(asked->mutex);
            asked->mountPoints.push_back(mountPoint);
            // The first three figures come back on the root as totalCapacity 1000, freeCapacity
            // 450 and availableCapacity 400.
            return std::optional<LinuxVolumes::Status>({1000, 450, 400, 0});
        };
        sources.creationTime = [](const QString &) { return std::optional<BirthTime>(); };
        sources.place = [](const QString &path) {
            return std::optional<LinuxVolumes::Place>(
                {path, 0, path != QLatin1String("/etc/hosts")});
        };
        return LinuxVolumes(sources);
    }
};

const Volume &volumeAt(const std::vector<Volume> &volumes, const char *mountPath)
{
    for (const Volume &volume : volumes) {
        if (volume.mountPath == QLatin1String(mountPath))
            return volume;
    }
    // Throwing with the path fails the test with the missing mount point named.
    throw std::runtime_error(mountPath);
}

TEST(LinuxVolumesTest, DescribesEachMountFromTheSystemFacts)
{
    const Fixture fixtureSources;
    const std::vector<Volume> volumes = fixtureSources.volumes().mounted();
    // All nine lines become volumes, /proc and the overlay too; what sets those apart is
    // isBrowsable, not whether they are listed.
    ASSERT_EQ(volumes.size(), 9u);

    const Volume &root = volumeAt(volumes, "/");
    EXPECT_EQ(root.uuid, QStringLiteral("root-uuid"));
    EXPECT_EQ(root.isRootFileSystem, true);
    EXPECT_EQ(root.isInternal, true);
    EXPECT_EQ(root.isBrowsable, true);
    EXPECT_EQ(root.supportsCaseSensitiveNames, true);
    EXPECT_EQ(root.totalCapacity, 1000);
    EXPECT_EQ(root.freeCapacity, 450);
    EXPECT_EQ(root.availableCapacity, 400);
    EXPECT_FALSE(root.availableCapacityForImportantUsage);

    const Volume &stick = volumeAt(volumes, "/run/media/me/USB Stick");
    EXPECT_EQ(stick.name, QStringLiteral("STICK"));
    EXPECT_EQ(stick.isInternal, false);
    EXPECT_EQ(stick.isRemovable, true);
    EXPECT_EQ(stick.supportsCaseSensitiveNames, false);
    // The stick is removable and not internal, yet still shown; /boot and the /etc/hosts bind are
    // hidden.
    EXPECT_FALSE(stick.isHidden);

    EXPECT_EQ(volumeAt(volumes, "/proc").isBrowsable, false);
    EXPECT_EQ(volumeAt(volumes, "/dev/shm").isBrowsable, false);
    EXPECT_EQ(volumeAt(volumes, "/merged").isBrowsable, false);
    EXPECT_EQ(volumeAt(volumes, "/mnt/share").isLocal, false);
    EXPECT_EQ(volumeAt(volumes, "/media/cd").isReadOnly, true);
    EXPECT_TRUE(volumeAt(volumes, "/boot").isHidden);
    EXPECT_TRUE(volumeAt(volumes, "/etc/hosts").isHidden) << "a file bound over a file";
    EXPECT_EQ(volumeAt(volumes, "/etc/hosts").isBrowsable, false);
}

TEST(LinuxVolumesTest, DoesNotAskCapacityOfVolumesWithoutIdentity)
{
    const Fixture fixtureSources;
    fixtureSources.volumes().mounted();
    const std::vector<QString> &asked = fixtureSources.spaceAsked->mountPoints;
    // None of these four has a device entry, so none may reach status. / must be asked exactly
    // once.
    for (const char *anonymous : {"/proc", "/dev/shm", "/mnt/share", "/merged"})
        EXPECT_EQ(std::count(asked.begin(), asked.end(), QLatin1String(anonymous)), 0)
            << anonymous;
    EXPECT_EQ(std::count(asked.begin(), asked.end(), QLatin1String("/")), 1);
}

TEST(LinuxVolumesTest, FindsTheVolumeHoldingAPath)
{
    const LinuxVolumes volumes = Fixture().volumes();
    EXPECT_EQ(volumes.holding(QStringLiteral("/run/media/me/USB Stick/Photos"))->mountPath,
              QStringLiteral("/run/media/me/USB Stick"));
    // /home/me has no mount of its own, so the deepest mount point above it, /, holds it.
    EXPECT_EQ(volumes.holding(QStringLiteral("/home/me"))->mountPath, QStringLiteral("/"));
}

TEST(LinuxVolumesTest, LooksUpAVolumeWithoutAskingAnotherThatHangs)
{
    // In these tests HungVolumes gives a root volume that answers and a phone volume whose
    // questions block. phoneAsked counts how often the phone was asked.
    const checking::HungVolumes hung;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Volume> root = hung.volumes().mountedWhere(
        [](const Volume &listed) { return listed.uuid == QStringLiteral("root-uuid"); });
    const std::optional<Volume> holding = hung.volumes().holding(QDir::tempPath());
    const auto took = std::chrono::steady_clock::now() - start;

    ASSERT_EQ(root.size(), 1u);
    EXPECT_TRUE(root.front().isAnswering);
    EXPECT_EQ(root.front().totalCapacity, 1'000'000);
    ASSERT_TRUE(holding);
    EXPECT_EQ(holding->mountPath, QStringLiteral("/"));
    EXPECT_TRUE(holding->isAnswering);
    EXPECT_EQ(hung.phoneAsked(), 0);
    EXPECT_LT(took, checking::HungVolumes::answerLimit);
}

TEST(LinuxVolumesTest, AVolumeThatDoesNotAnswerInTimeComesWithWhatTheMountTableTells)
{
    const checking::HungVolumes hung;
    const auto start = std::chrono::steady_clock::now();
    // mounted() stops waiting on the phone after answerLimit and still lists it, with isAnswering
    // false and no capacity, but with path and type from the mount table.
    const std::vector<Volume> volumes = hung.volumes().mounted();
    const std::optional<Volume> photos =
        hung.volumes().holding(QStringLiteral("/mnt/phone/DCIM"));
    const auto took = std::chrono::steady_clock::now() - start;

    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_TRUE(volumes[0].isAnswering);
    EXPECT_EQ(volumes[0].totalCapacity, 1'000'000);
    const Volume &phone = volumes[1];
    EXPECT_FALSE(phone.isAnswering);
    EXPECT_EQ(phone.mountPath, QStringLiteral("/mnt/phone"));
    EXPECT_EQ(phone.fileSystemType, QStringLiteral("fuse.phonefs"));
    EXPECT_FALSE(phone.totalCapacity);
    ASSERT_TRUE(photos);
    EXPECT_FALSE(photos->isAnswering);
    EXPECT_EQ(photos->mountPath, QStringLiteral("/mnt/phone"));
    // Still blocked in the first question: the second found it so and did not ask again.
    EXPECT_EQ(hung.phoneAsked(), 1);
    // Allows up to two waits of answerLimit, one for each call, plus a second of slack.
    EXPECT_LT(took, 2 * checking::HungVolumes::answerLimit + std::chrono::seconds(1));
}

// The phone's own mount and its folders bound below it are one file system: it is asked once
// and keeps one thread, whatever the count of its mounts.
TEST(LinuxVolumesTest, TheBindMountsOfAFileSystemThatDoesNotAnswerShareOneQuestion)
{
    // Five volumes means the root, the phone's own mount and three binds below it. All but the
    // first must not answer, and the phone must still be asked only once.
    const checking::HungVolumes hung(3);
    const std::vector<Volume> volumes = hung.volumes().mounted();

    ASSERT_EQ(volumes.size(), 5u);
    for (std::size_t phone = 1; phone < volumes.size(); ++phone)
        EXPECT_FALSE(volumes[phone].isAnswering);
    EXPECT_EQ(hung.phoneAsked(), 1);
}

// Where udev keeps no links, a device's superblock tells its UUID: it is read once, only
// where a look-up needs it, and again only for another device at the same number or after
// the kernel flagged a change of the mount table.
TEST(LinuxVolumesTest, ReadsEachDevicesSuperblockOnce)
{
    // Holds the machine's changing state under one mutex, so the test can alter the table, the
    // stick's sequence or the change count between calls while the sources read it.
    struct Machine {
        std::mutex mutex;
        QByteArray mountInfo = "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                               "24 20 8:17 / /media/stick rw - vfat /dev/sdb1 rw\n";
        // The kernel counts the disks it attaches.
        int stickSequence = 7;
        std::uint64_t tableChanges = 0;
        std::map<QString, int> reads;
    };
    const auto machine = std::make_shared<Machine>();
    LinuxVolumes::Sources sources;
    sources.mountInfo = [machine] {
        const std::lock_guard lock(machine->mutex);
        return MountPicture::ofText(machine->mountInfo);
    };
    sources.mountChanges = [machine] {
        const std::lock_guard lock(machine->mutex);
        return machine->tableChanges;
    };
    sources.blockDevice = [machine](const MountEntry &entry) {
        BlockDevice device;
        // A major of 0 marks a mount with no block device, such as the tmpfs added later, so it
        // has no superblock to read.
        if (entry.deviceMajor == 0)
            return device;
        const std::lock_guard lock(machine->mutex);
        const int sequence =
            entry.source == QLatin1String("/dev/sdb1") ? machine->stickSequence : 1;
        // The first field joins major:minor and the sequence, for example "8:17 7" for the stick,
        // so plugging it in again at the same number gives "8:17 8". The second field is the
        // device path later passed to superblock.
        device.superblock = UnreadSuperblock{QStringLiteral("%1:%2 %3")
                                                 .arg(entry.deviceMajor)
                                                 .arg(entry.deviceMinor)
                                                 .arg(sequence),
                                             entry.source};
        return device;
    };
    sources.superblock = [machine](const QString &devicePath) {
        const std::lock_guard lock(machine->mutex);
        ++machine->reads[devicePath];
        return Superblock{devicePath + QStringLiteral("-uuid"), std::nullopt};
    };
    sources.status = [](const QString &) {
        return std::optional<LinuxVolumes::Status>({1000, 450, 400, 0});
    };
    sources.creationTime = [](const QString &) { return std::optional<BirthTime>(); };
    sources.place = [](const QString &path) {
        const bool onStick = path.startsWith(QLatin1String("/media/stick"));
        return std::optional<LinuxVolumes::Place>(
            {path, onStick ? makedev(8, 17) : makedev(8, 1), true});
    };
    const LinuxVolumes volumes(sources);
    const auto reads = [&machine] {
        const std::lock_guard lock(machine->mutex);
        return machine->reads;
    };
    using Reads = std::map<QString, int>;

    // Only the stick's superblock is read, because only the stick's device is needed for this
    // look-up.
    EXPECT_EQ(volumes.holding(QStringLiteral("/media/stick/Photos"))->uuid,
              QStringLiteral("/dev/sdb1-uuid"));
    EXPECT_EQ(reads(), (Reads{{QStringLiteral("/dev/sdb1"), 1}}));

    volumes.mounted();
    {
        const std::lock_guard lock(machine->mutex);
        machine->mountInfo += "30 20 0:50 / /mnt/other rw - tmpfs tmpfs rw\n";
    }
    // The added tmpfs line has major 0 and needs no superblock. sda1 is read once, on the first
    // mounted(), and sdb1 is not read again.
    volumes.mounted();
    EXPECT_EQ(reads(),
              (Reads{{QStringLiteral("/dev/sda1"), 1}, {QStringLiteral("/dev/sdb1"), 1}}));

    {
        // The stick plugged in again, at the same number.
        const std::lock_guard lock(machine->mutex);
        // Sequence 7 becomes 8, so the stick's key changes to "8:17 8" while sda1's stays as it
        // was.
        ++machine->stickSequence;
    }
    // Root, stick and the tmpfs added above.
    EXPECT_EQ(volumes.mounted().size(), 3u);
    EXPECT_EQ(reads(),
              (Reads{{QStringLiteral("/dev/sda1"), 1}, {QStringLiteral("/dev/sdb1"), 2}}));

    {
        // Unmounted, made anew and mounted again: the table reads as before, the kernel
        // flagged its changes.
        const std::lock_guard lock(machine->mutex);
        // Table text and keys stay as they were; only the change count rises, and that alone must
        // bring one more read of /dev/sdb1.
        ++machine->tableChanges;
    }
    volumes.holding(QStringLiteral("/media/stick/Photos"));
    EXPECT_EQ(reads(),
              (Reads{{QStringLiteral("/dev/sda1"), 1}, {QStringLiteral("/dev/sdb1"), 3}}));
}

TEST(LinuxVolumesTest, SystemVolumeHoldsTheTemporaryFolder)
{
    const std::optional<Volume> volume = Volumes::system().holding(QDir::tempPath());
    ASSERT_TRUE(volume);
    EXPECT_TRUE(QDir::tempPath().startsWith(volume->mountPath));
    // A path that does not exist gives no volume, even though / lies above it.
    EXPECT_FALSE(Volumes::system().holding(QStringLiteral("/no/such/folder/here")));
}

// A mount's block device is looked up once while the mount table stays as it was, and again
// after a mount change: a disk unmounted, given a new file system and mounted again at the same
// place and number is never taken for the one that was there.
TEST(LinuxVolumesTest, SystemVolumesLookUpDevicesAgainAfterAMountChange)
{
    const QTemporaryDir top;
    const QString folder = QDir(top.path()).canonicalPath();
    const std::optional<MountEntry> holder =
        MountTable::holding(*MountTable::current(), folder, std::nullopt);
    struct stat device {};
    if (!holder || ::stat(QFile::encodeName(holder->source).constData(), &device) != 0
        || !S_ISBLK(device.st_mode))
        GTEST_SKIP() << "the temporary folder's file system is on no block device";
    const QString point = folder + QStringLiteral("/point");
    const QString uuids = folder + QStringLiteral("/udev/by-uuid");
    ASSERT_TRUE(QDir().mkpath(point));
    ASSERT_TRUE(QDir().mkpath(uuids));
    // Links the block device under the temporary folder as first-uuid in the udev folder made
    // here, which Sources::system is then given to read.
    ASSERT_TRUE(QFile::link(holder->source, uuids + QStringLiteral("/first-uuid")));
    const LinuxVolumes volumes(LinuxVolumes::Sources::system(folder + QStringLiteral("/udev")));
    const auto mountAtPoint = [&] {
        return ::mount(QFile::encodeName(folder).constData(),
                       QFile::encodeName(point).constData(), nullptr, MS_BIND, nullptr)
            == 0;
    };
    if (!mountAtPoint())
        GTEST_SKIP() << "bind mounts are refused here";
    EXPECT_EQ(volumes.holding(point)->uuid, QStringLiteral("first-uuid"));

    // MNT_DETACH takes the mount off at once, even if something still uses the point.
    ASSERT_EQ(::umount2(QFile::encodeName(point).constData(), MNT_DETACH), 0);
    // As udev renames the link for the new file system.
    ASSERT_TRUE(QFile::rename(uuids + QStringLiteral("/first-uuid"),
                              uuids + QStringLiteral("/second-uuid")));
    ASSERT_TRUE(mountAtPoint());
    // Same place and same device number, yet after the mount change the renamed link is read
    // again.
    EXPECT_EQ(volumes.holding(point)->uuid, QStringLiteral("second-uuid"));
    ::umount2(QFile::encodeName(point).constData(), MNT_DETACH);
}

} // namespace
} // namespace tallyro::platform
