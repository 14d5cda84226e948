#include "checking/CapacityReader.h"
#include "checking/DriveInfo.h"
#include "checking/LocationAccess.h"

#include "platform/Bookmark.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace tallyro::checking {
namespace {

// Runs a system tool; the text it printed, or absent when it failed.
std::optional<QString> run(const QString &program, const QStringList &arguments)
{
    const QString executable = QStandardPaths::findExecutable(program).isEmpty()
        ? QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"),
                                                   QStringLiteral("/sbin")})
        : QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(executable, arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// An ext4 image in a temporary folder, loop-mounted at its "mnt" folder. Unmounts and frees
// every loop device it took when it goes.
class LoopDrive {
public:
    explicit LoopDrive(const QString &folder)
        : mountPoint(folder + QStringLiteral("/mnt")), m_folder(folder)
    {
    }

    ~LoopDrive()
    {
        if (m_mounted)
            unmount();
        for (const QString &device : m_occupied)
            run(QStringLiteral("losetup"), {QStringLiteral("-d"), device});
    }

    bool create()
    {
        const QString image = m_folder + QStringLiteral("/disk.img");
        return QDir().mkdir(mountPoint)
            && run(QStringLiteral("truncate"),
                   {QStringLiteral("-s"), QStringLiteral("16M"), image})
            && run(QStringLiteral("mkfs.ext4"),
                   {QStringLiteral("-q"), QStringLiteral("-L"), QStringLiteral("TallyroTest"),
                    image});
    }

    bool mount()
    {
        m_mounted = run(QStringLiteral("mount"),
                        {QStringLiteral("-o"), QStringLiteral("loop"),
                         m_folder + QStringLiteral("/disk.img"), mountPoint})
                        .has_value();
        return m_mounted;
    }

    bool unmount()
    {
        m_mounted = !run(QStringLiteral("umount"), {mountPoint});
        return !m_mounted;
    }

    // Takes the next free loop device, so the following mount lands on another one.
    bool occupyNextLoopDevice()
    {
        const QString filler = m_folder + QStringLiteral("/filler.img");
        if (!run(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("1M"), filler}))
            return false;
        const std::optional<QString> device = run(
            QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), filler});
        if (device)
            m_occupied.append(*device);
        return device.has_value();
    }

    const QString mountPoint;

private:
    QString m_folder;
    QStringList m_occupied;
    bool m_mounted = false;
};

TEST(LoopMountedDriveTest, DriveKeepsItsIdentityAcrossMounts)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "loop-mounting an ext4 image needs root";
    QTemporaryDir temporary;
    LoopDrive drive(QFileInfo(temporary.path()).canonicalFilePath());
    if (!drive.create())
        GTEST_SKIP() << "could not make an ext4 image (truncate and mkfs.ext4 needed)";
    if (!drive.mount())
        GTEST_SKIP() << "mounting a loop device was refused here";

    const QString photos = drive.mountPoint + QStringLiteral("/Photos");
    ASSERT_TRUE(QDir().mkdir(photos));
    const std::optional<DriveInfo> found = DriveInfo::containing(photos);
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->id.startsWith(QLatin1String("fingerprint:"))) << "a UUID";
    EXPECT_EQ(found->name, QStringLiteral("TallyroTest"));
    EXPECT_EQ(found->mountPath, drive.mountPoint);
    EXPECT_TRUE(found->caseSensitive);
    EXPECT_GT(found->totalBytes, 0);
    const std::vector<DriveInfo> offered = DriveInfo::availableDrives();
    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(),
                            [&](const DriveInfo &each) { return each.id == found->id; }));

    history::LocationRecord folder;
    folder.path = photos;
    folder.scanPath = photos;
    folder.volumeID = found->id;
    folder.volumeName = found->name;
    folder.bookmark = platform::Bookmark::make(photos);
    EXPECT_EQ(accessState(folder), AccessState::ready(photos, photos, std::nullopt));

    const std::optional<history::VolumeReading> reading =
        CapacityReader::read(folder, QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->totalBytes, found->totalBytes);
    EXPECT_EQ(reading->mountPath, drive.mountPoint);

    ASSERT_TRUE(drive.unmount());
    EXPECT_EQ(accessState(folder), AccessState::disconnected());
    EXPECT_FALSE(DriveInfo::withVolumeID(found->id));

    const bool movedDevice = drive.occupyNextLoopDevice();
    ASSERT_TRUE(drive.mount());
    EXPECT_EQ(DriveInfo::containing(photos)->id, found->id);
    const AccessState back = accessState(folder);
    EXPECT_EQ(back.kind, AccessState::Kind::ready);
    EXPECT_EQ(back.path, photos);
    if (movedDevice) {
        EXPECT_TRUE(back.refreshedBookmark) << "the drive came back on another device number";
    }
}

} // namespace
} // namespace tallyro::checking
