// A disk whose reads hang (a dying disk, a loop disk whose image lies on a share that stopped
// answering) is waited for no longer than a drive look-up, and only its locations fail.
#include "Awaited.h"
#include "ImageShare.h"
#include "LocationRecords.h"
#include "LoopDrive.h"

#include "checking/DriveInfo.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"
#include "platform/LinuxVolumes.h"
#include "platform/MountTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <map>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tallyro::checking {
namespace {

using history::LocationRecord;
using platform::LinuxVolumes;

// Far above what an answering disk takes, even on a machine busy with other tests.
constexpr std::chrono::milliseconds limit{2000};

// Writes out what the disk mounted at `mountPoint` holds and drops what the system keeps
// of it in memory, so that nothing waits to be written and a read asks the disk itself.
bool flushDisk(const QString &mountPoint)
{
    const std::optional<platform::MountEntry> mount = platform::MountTable::holding(
        platform::MountTable::parse(platform::MountTable::readCurrent()), mountPoint,
        std::nullopt);
    if (!mount)
        return false;
    const int device = ::open(QFile::encodeName(mount->source).constData(), O_RDONLY | O_CLOEXEC);
    const int folder = ::open(QFile::encodeName(mountPoint).constData(), O_RDONLY | O_CLOEXEC);
    const bool flushed = device >= 0 && folder >= 0 && ::syncfs(folder) == 0
        && ::ioctl(device, BLKFLSBUF, 0) == 0;
    for (const int descriptor : {device, folder}) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    return flushed;
}

// As in a container, udev keeps no links: the drives are known by their superblocks alone.
TEST(HangingDiskTest, AChecksOtherLocationsGoOnWhileADisksReadsHang)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString folder = QFileInfo(temporary.path()).canonicalFilePath();
    const QString noUdevLinks = folder + QStringLiteral("/udev");
    const QString documentsPath = folder + QStringLiteral("/Documents");
    ASSERT_TRUE(QDir().mkpath(noUdevLinks + QStringLiteral("/by-uuid")));
    ASSERT_TRUE(QDir().mkpath(documentsPath));
    QFile notes(documentsPath + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write(QByteArray(100, 'x'));
    notes.close();

    // The share serves the image the loop disk makes, and goes after it.
    ImageShare share(folder + QStringLiteral("/share"), folder + QStringLiteral("/disk.img"));
    if (const QString refusal = share.mount(); !refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    LoopDrive disk(folder);
    ASSERT_EQ(disk.image, folder + QStringLiteral("/disk.img"));
    disk.attachFrom(share.image());
    if (const QString refusal = disk.makeAndMount(); !refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();

    const LinuxVolumes answering(LinuxVolumes::Sources::system(noUdevLinks), limit);
    const std::optional<DriveInfo> documentsDrive =
        DriveInfo::containing(documentsPath, answering);
    if (!documentsDrive)
        GTEST_SKIP() << "the temporary folder's file system has no lasting identity here";
    const std::optional<DriveInfo> diskDrive = DriveInfo::containing(disk.mountPoint, answering);
    ASSERT_TRUE(diskDrive);
    auto store = std::make_shared<history::HistoryStore>(folder + QStringLiteral("/data"));
    const LocationRecord documents = locationAt(QStringLiteral("Documents"), documentsPath,
                                                documentsDrive->id, documentsDrive->name);
    const LocationRecord photos = locationAt(QStringLiteral("Photos"), disk.mountPoint,
                                             diskDrive->id, diskDrive->name);
    // On a drive that is not plugged in.
    const LocationRecord archive =
        locationAt(QStringLiteral("Archive"), QStringLiteral("/media/archive"),
                   QStringLiteral("archive-uuid"), QStringLiteral("Archive"));
    for (const LocationRecord &record : {photos, archive, documents})
        awaited(store->addLocation(record));

    ASSERT_TRUE(flushDisk(disk.mountPoint));
    share.hold();
    const auto released = qScopeGuard([&share] { share.release(); });
    // As after a relaunch: no device was read before.
    const LinuxVolumes volumes(LinuxVolumes::Sources::system(noUdevLinks), limit);
    ScanCoordinator coordinator(store, folder + QStringLiteral("/data"),
                                [](const CoordinatorEvent &) {}, volumes, limit);
    QFuture<CheckRunSummary> running = coordinator.run(true);
    const bool ended = QTest::qWaitFor([&running] { return running.isFinished(); }, 20'000);
    // Lets a check that waits for the disk end.
    share.release();
    ASSERT_TRUE(ended) << "the check waited for the disk";

    const CheckRunSummary summary = running.result();
    ASSERT_EQ(summary.committed.size(), 1u);
    EXPECT_EQ(summary.committed.front().locationID, documents.id);
    EXPECT_EQ(summary.committed.front().trackedBytes, 100);
    // Named as the drive list named it, though its superblock was never read.
    EXPECT_EQ(summary.failures.at(photos.id),
              QStringLiteral("The drive “TallyroTest” isn't answering."));
    EXPECT_EQ(summary.failures.size(), 1u);
    EXPECT_EQ(summary.unavailable,
              (std::map<history::LocationID, history::LocationStatus>{
                  {archive.id, history::LocationStatus::disconnected}}));
}

} // namespace
} // namespace tallyro::checking
