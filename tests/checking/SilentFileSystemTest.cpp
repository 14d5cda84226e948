// Checks never wait without a limit on a file system that stopped answering: not for their
// exclusions, not before a walk, not during one.
#include "Awaited.h"
#include "HungFuseMount.h"
#include "LocationRecords.h"
#include "StallingFuseMount.h"
#include "TakenFuseMount.h"

#include "checking/DriveInfo.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"
#include "platform/LinuxVolumes.h"
#include "platform/MountTable.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <variant>

#include <sys/sysmacros.h>

namespace tallyro::checking {
namespace {

using history::LocationID;
using history::LocationRecord;
using platform::LinuxVolumes;

// Far above what an answering file system takes, even on a machine busy with other tests.
constexpr std::chrono::milliseconds shortLimit{2000};

bool isOn(const QString &path, const QString &mountPoint)
{
    return path == mountPoint || path.startsWith(mountPoint + QLatin1Char('/'));
}

// A disk whose UUID and label the FUSE mount at `mountPoint` carries.
struct Disk {
    QString mountPoint;
    QString label;
    QString uuid;
};

// This machine's sources, where FUSE mounts carry the UUIDs and labels of disks.
LinuxVolumes::Sources sourcesWithDisks(const std::vector<Disk> &disks)
{
    LinuxVolumes::Sources sources = LinuxVolumes::Sources::system();
    sources.blockDevice = [disks, system = sources.blockDevice](
                              const platform::MountEntry &entry) {
        for (const Disk &disk : disks) {
            if (isOn(entry.mountPoint, disk.mountPoint))
                return platform::BlockDevice{disk.uuid, disk.label, false, false};
        }
        return system(entry);
    };
    return sources;
}

// This machine's volumes, where the FUSE mount at `mountPoint` carries the UUID and label of
// a disk. With `answeredByClone`, what a look-up asks of that disk is answered without
// asking it, as by its identical clone, which answers while the disk hangs.
LinuxVolumes volumesWithDisk(const QString &mountPoint, const QString &label,
                             bool answeredByClone)
{
    LinuxVolumes::Sources sources =
        sourcesWithDisks({{mountPoint, label, label.toLower() + QStringLiteral("-uuid")}});
    const auto isDisk = [mountPoint](const QString &path) { return isOn(path, mountPoint); };
    if (!answeredByClone)
        return LinuxVolumes(sources, shortLimit);
    const std::optional<platform::MountEntry> disk = platform::MountTable::holding(
        platform::MountTable::parse(platform::MountTable::readCurrent()), mountPoint,
        std::nullopt);
    const std::uint64_t device = makedev(disk->deviceMajor, disk->deviceMinor);
    sources.status = [isDisk, system = sources.status](const QString &path) {
        return isDisk(path) ? std::optional<LinuxVolumes::Status>({1'000'000, 500'000, 500'000, 9})
                            : system(path);
    };
    sources.creationTime = [isDisk, system = sources.creationTime](const QString &path) {
        return isDisk(path) ? std::nullopt : system(path);
    };
    sources.place = [isDisk, device, system = sources.place](const QString &path) {
        return isDisk(path) ? std::optional<LinuxVolumes::Place>({path, device, true})
                            : system(path);
    };
    return LinuxVolumes(sources, shortLimit);
}

class SilentFileSystemTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir().mkpath(documentsPath));
        QFile notes(documentsPath + QStringLiteral("/notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write(QByteArray(100, 'x'));
    }

    // Adds Documents after `first`, checks both once with `volumes` and returns the summary.
    CheckRunSummary checkBoth(const platform::Volumes &volumes,
                              const std::optional<LocationRecord> &first = std::nullopt)
    {
        const std::optional<DriveInfo> drive = DriveInfo::containing(documentsPath, volumes);
        if (!drive) {
            ADD_FAILURE() << "the temporary folder's file system has no lasting identity";
            return {};
        }
        if (first)
            awaited(store->addLocation(*first));
        const LocationRecord documents =
            locationAt(QStringLiteral("Documents"), documentsPath, drive->id, drive->name);
        documentsID = documents.id;
        awaited(store->addLocation(documents));
        return run(volumes);
    }

    // One run; `started` gets the locations whose walk began.
    CheckRunSummary run(const platform::Volumes &volumes)
    {
        ScanCoordinator coordinator(
            store, folder.filePath("data"),
            [started = started](const CoordinatorEvent &event) {
                if (const auto *begun = std::get_if<CoordinatorEvent::Started>(&event.value)) {
                    const std::lock_guard lock(started->mutex);
                    started->ids.insert(begun->locationID);
                }
            },
            volumes, shortLimit);
        return awaited(coordinator.run(true));
    }

    bool wasStarted(const LocationID &id) const
    {
        const std::lock_guard lock(started->mutex);
        return started->ids.contains(id);
    }

    void expectDocumentsCheckedExactly(const CheckRunSummary &summary)
    {
        ASSERT_EQ(summary.committed.size(), 1u)
            << (summary.failures.contains(documentsID)
                    ? summary.failures.at(documentsID).toStdString()
                    : std::string("no failure"));
        EXPECT_EQ(summary.committed.front().locationID, documentsID);
        EXPECT_EQ(summary.committed.front().trackedBytes, 100);
        EXPECT_EQ(summary.committed.front().unreadableCount, 0);
    }

    QTemporaryDir folder;
    const QString documentsPath = folder.filePath("Documents");
    std::shared_ptr<history::HistoryStore> store =
        std::make_shared<history::HistoryStore>(folder.filePath("data"));
    LocationID documentsID;
    struct Started {
        std::mutex mutex;
        std::set<LocationID> ids;
    };
    const std::shared_ptr<Started> started = std::make_shared<Started>();
};

TEST_F(SilentFileSystemTest, AStatementOnAShareThatHangsFailsNoCheck)
{
    if (!DriveInfo::containing(documentsPath))
        GTEST_SKIP() << "the temporary folder's file system has no lasting identity here";
    HungFuseMount share(folder.filePath("share"));
    if (const QString refusal = share.mount(); !refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    awaited(store->recordExport(share.mountPoint + QStringLiteral("/May.csv"),
                                QDateTime::currentDateTimeUtc()));

    const CheckRunSummary summary = checkBoth(platform::Volumes::system());
    expectDocumentsCheckedExactly(summary);
    EXPECT_TRUE(summary.failures.empty());
}

// A statement exported through a link (~/NAS) onto a share that then hangs: the question
// that crosses onto the share is the share's, so the drive the link is on keeps answering.
TEST_F(SilentFileSystemTest, AStatementExportedThroughALinkOntoAShareThatHangsStopsNoCheck)
{
    HungFuseMount share(folder.filePath("share"));
    if (const QString refusal = share.mount(); !refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    const LinuxVolumes volumes(LinuxVolumes::Sources::system(), shortLimit);
    const std::optional<DriveInfo> drive = DriveInfo::containing(documentsPath, volumes);
    if (!drive)
        GTEST_SKIP() << "the temporary folder's file system has no lasting identity here";
    ASSERT_TRUE(QFile::link(share.mountPoint + QStringLiteral("/Statements"),
                            folder.filePath("NAS")));
    awaited(store->recordExport(folder.filePath("NAS/May.csv"), QDateTime::currentDateTimeUtc()));
    const QString musicPath = folder.filePath("Music");
    ASSERT_TRUE(QDir().mkpath(musicPath));
    const LocationRecord music =
        locationAt(QStringLiteral("Music"), musicPath, drive->id, drive->name);
    awaited(store->addLocation(music));

    const CheckRunSummary first = checkBoth(volumes);
    const CheckRunSummary second = run(volumes);
    for (const CheckRunSummary *summary : {&first, &second}) {
        EXPECT_EQ(summary->committed.size(), 2u);
        EXPECT_TRUE(summary->failures.empty())
            << summary->failures.begin()->second.toStdString();
    }
}

// A drive that does not answer is waited for as long as a walk would be, far longer than
// this test: meanwhile a location after it, on a drive that answers, is checked.
TEST_F(SilentFileSystemTest, ADriveThatDoesNotAnswerHoldsUpNoLocationOnADriveThatAnswers)
{
    HungFuseMount disk(folder.filePath("disk"));
    if (const QString refusal = disk.mount(); !refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    const LinuxVolumes volumes = volumesWithDisk(disk.mountPoint, QStringLiteral("Phone"), false);
    const std::optional<DriveInfo> drive = DriveInfo::containing(documentsPath, volumes);
    if (!drive)
        GTEST_SKIP() << "the temporary folder's file system has no lasting identity here";
    const LocationRecord photos =
        locationAt(QStringLiteral("Photos"), disk.mountPoint + QStringLiteral("/DCIM"),
                   QStringLiteral("phone-uuid"), QStringLiteral("Phone"));
    const LocationRecord documents =
        locationAt(QStringLiteral("Documents"), documentsPath, drive->id, drive->name);
    for (const LocationRecord &record : {photos, documents})
        awaited(store->addLocation(record));
    const auto documentsChecked = [this, &documents] {
        for (const LocationRecord &record : awaited(store->locations())) {
            if (record.id == documents.id)
                return record.baselineAt.has_value();
        }
        return false;
    };

    ScanCoordinator coordinator(store, folder.filePath("data"), [](const CoordinatorEvent &) {},
                                volumes, std::chrono::minutes(10));
    QFuture<CheckRunSummary> running = coordinator.run(true);
    const bool checked = QTest::qWaitFor(documentsChecked, 60'000);
    const bool phoneStillWaitedFor = !running.isFinished();
    awaited(coordinator.stop());

    EXPECT_TRUE(checked) << "the check of Documents waited for the phone";
    EXPECT_TRUE(phoneStillWaitedFor);
    const CheckRunSummary summary = awaited(running);
    ASSERT_EQ(summary.committed.size(), 1u);
    EXPECT_EQ(summary.committed.front().locationID, documents.id);
    EXPECT_TRUE(summary.cancelled);
}

// The trash at the top of a drive that does not answer lies on that drive alone: finding what
// the check of a folder on another drive leaves out never asks it.
TEST_F(SilentFileSystemTest, ASilentDrivesTrashHoldsUpNoCheckOfAnotherDrive)
{
    TakenFuseMount silent(folder.filePath("silent"));
    if (const QString refusal = silent.mount(); !refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    // Far longer than the check is waited for: only a check that never asks the drive is in
    // time, however busy the machine.
    constexpr std::chrono::milliseconds answerLimit{60'000};
    const LinuxVolumes volumes(LinuxVolumes::Sources::system(), answerLimit);
    const std::optional<DriveInfo> drive = DriveInfo::containing(documentsPath, volumes);
    if (!drive)
        GTEST_SKIP() << "the temporary folder's file system has no lasting identity here";
    const LocationRecord documents =
        locationAt(QStringLiteral("Documents"), documentsPath, drive->id, drive->name);
    awaited(store->addLocation(documents));

    ScanCoordinator coordinator(store, folder.filePath("data"), [](const CoordinatorEvent &) {},
                                volumes, answerLimit);
    QFuture<CheckRunSummary> running = coordinator.run(true);
    const std::chrono::milliseconds bound = answerLimit / 3;
    const bool checked =
        QTest::qWaitFor([&] { return running.isFinished(); }, int(bound.count()));
    EXPECT_TRUE(checked) << "the check waited for the silent drive";
    documentsID = documents.id;
    expectDocumentsCheckedExactly(awaited(running));
    EXPECT_EQ(silent.takenRequests(), 0) << "the silent drive was asked";
}

// Cloned disks share their UUID: the look-up finds the clone, which answers, while the disk
// that holds the location hangs.
TEST_F(SilentFileSystemTest, ADriveThatHangsAfterItsLookUpFailsAlone)
{
    HungFuseMount disk(folder.filePath("disk"));
    if (const QString refusal = disk.mount(); !refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    const LinuxVolumes volumes = volumesWithDisk(disk.mountPoint, QStringLiteral("Clone"), true);
    if (!DriveInfo::containing(documentsPath, volumes))
        GTEST_SKIP() << "the temporary folder's file system has no lasting identity here";
    const LocationRecord photos =
        locationAt(QStringLiteral("Photos"), disk.mountPoint + QStringLiteral("/DCIM"),
                   QStringLiteral("clone-uuid"), QStringLiteral("Clone"));

    const CheckRunSummary summary = checkBoth(volumes, photos);
    expectDocumentsCheckedExactly(summary);
    EXPECT_EQ(summary.failures.at(photos.id),
              QStringLiteral("The drive “Clone” isn't answering."));
    EXPECT_TRUE(summary.unavailable.empty());
    EXPECT_FALSE(wasStarted(photos.id));
}

TEST_F(SilentFileSystemTest, ADriveThatHangsIsNamedAndNotItsCloneThatAnswers)
{
    HungFuseMount hanging(folder.filePath("holdn1"));
    StallingFuseMount answering(folder.filePath("holdn2"));
    for (const QString &refusal : {hanging.mount(), answering.mount()}) {
        if (!refusal.isEmpty())
            GTEST_SKIP() << refusal.toStdString();
    }
    const QString uuid = QStringLiteral("holdn-uuid");
    const LinuxVolumes volumes(
        sourcesWithDisks({{hanging.mountPoint, QStringLiteral("holdn1"), uuid},
                          {answering.mountPoint, QStringLiteral("holdn2"), uuid}}),
        shortLimit);
    if (!DriveInfo::containing(documentsPath, volumes))
        GTEST_SKIP() << "the temporary folder's file system has no lasting identity here";
    const LocationRecord photos =
        locationAt(QStringLiteral("Photos"), hanging.mountPoint + QStringLiteral("/DCIM"), uuid,
                   QStringLiteral("holdn1"));

    const CheckRunSummary summary = checkBoth(volumes, photos);
    expectDocumentsCheckedExactly(summary);
    EXPECT_EQ(summary.failures.at(photos.id),
              QStringLiteral("The drive “holdn1” isn't answering."));
}

// A drive whose daemon answers a small tree, then never answers the opening of its folder
// "stuck", as a drive that stops answering in the middle of a walk.
class StallingDriveTest : public SilentFileSystemTest {
protected:
    explicit StallingDriveTest(
        StallingFuseMount::Silence silence = StallingFuseMount::Silence::stuckFolder)
        : disk(folder.filePath("disk"), silence)
    {
    }

    void SetUp() override
    {
        SilentFileSystemTest::SetUp();
        if (const QString refusal = disk.mount(); !refusal.isEmpty())
            GTEST_SKIP() << refusal.toStdString();
        volumes.emplace(volumesWithDisk(disk.mountPoint, QStringLiteral("Stall"), false));
        const std::optional<DriveInfo> drive = DriveInfo::containing(disk.mountPoint, *volumes);
        ASSERT_TRUE(drive);
        stalled = locationAt(QStringLiteral("Stalled"), disk.mountPoint, drive->id, drive->name);
    }

    StallingFuseMount disk;
    std::optional<LinuxVolumes> volumes;
    LocationRecord stalled;
};

TEST_F(StallingDriveTest, ADriveThatStopsAnsweringMidWalkFailsAloneAndIsTriedAgain)
{
    if (!DriveInfo::containing(documentsPath, *volumes))
        GTEST_SKIP() << "the temporary folder's file system has no lasting identity here";
    const QString notAnswering = QStringLiteral("The drive “Stall” isn't answering.");

    const CheckRunSummary summary = checkBoth(*volumes, stalled);
    expectDocumentsCheckedExactly(summary);
    EXPECT_EQ(summary.failures.at(stalled.id), notAnswering);
    EXPECT_TRUE(wasStarted(stalled.id)) << "its walk never began";
    EXPECT_FALSE(summary.cancelled);

    // The next run tries it again; its thread still waits, so it fails without a new one.
    const CheckRunSummary next = run(*volumes);
    EXPECT_EQ(next.failures.at(stalled.id), notAnswering);
    EXPECT_EQ(disk.stuckOpenings(), 1) << "a second walk went into the stuck file system";
    EXPECT_EQ(next.committed.size(), 1u);
    for (const LocationRecord &record : awaited(store->locations())) {
        if (record.id == stalled.id) {
            EXPECT_FALSE(record.baselineAt) << "nothing of the stalled walk was kept";
        }
    }
}

TEST_F(StallingDriveTest, AStopDuringAHangEndsTheRunWithoutWaitingForTheDrive)
{
    awaited(store->addLocation(stalled));
    // Longer than awaited() waits: only the stop can end the run in time.
    ScanCoordinator coordinator(store, folder.filePath("data"), [](const CoordinatorEvent &) {},
                                *volumes, std::chrono::seconds(90));
    QFuture<CheckRunSummary> running = coordinator.run(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return disk.stuckOpenings() > 0; }, 30'000));

    awaited(coordinator.stop());
    EXPECT_TRUE(awaited(running).cancelled);
}

// The same drive, whose daemon answers nothing at all once the walk has opened "stuck", as
// one that hangs in the middle of a walk: its thread stays inside.
class DriveHungMidWalkTest : public StallingDriveTest {
protected:
    DriveHungMidWalkTest() : StallingDriveTest(StallingFuseMount::Silence::everything) {}
};

TEST_F(DriveHungMidWalkTest, ACheckRightAfterAWalkWasLeftInsideFailsTheDriveAtOnce)
{
    if (!DriveInfo::containing(documentsPath, *volumes))
        GTEST_SKIP() << "the temporary folder's file system has no lasting identity here";
    const QString notAnswering = QStringLiteral("The drive “Stall” isn't answering.");
    ASSERT_EQ(checkBoth(*volumes, stalled).failures.at(stalled.id), notAnswering);
    ASSERT_EQ(disk.stuckOpenings(), 1) << "the walk never went into the drive";

    // A drive is waited for as long as a walk would be: far longer than this test waits, so
    // the run ends in time only if the drive is known silent without being asked.
    ScanCoordinator coordinator(store, folder.filePath("data"), [](const CoordinatorEvent &) {},
                                *volumes, std::chrono::minutes(10));
    QFuture<CheckRunSummary> running = coordinator.run(true);
    const bool ended = QTest::qWaitFor([&] { return running.isFinished(); }, 60'000);
    if (!ended)
        awaited(coordinator.stop());
    ASSERT_TRUE(ended) << "the check waited for the drive its last walk was left inside";

    const CheckRunSummary next = running.result();
    EXPECT_EQ(next.failures.at(stalled.id), notAnswering);
    expectDocumentsCheckedExactly(next);
    EXPECT_FALSE(next.cancelled);
}

} // namespace
} // namespace tallyro::checking
