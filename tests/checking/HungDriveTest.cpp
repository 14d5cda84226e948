#include "Awaited.h"
#include "HungFuseMount.h"
#include "HungVolumes.h"
#include "LocationRecords.h"
#include "TakenFuseMount.h"

#include "checking/DriveInfo.h"
#include "checking/DriveLookup.h"
#include "checking/DriveNotAnsweringError.h"
#include "checking/LocationOverlap.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"
#include "history/SilentDevices.h"
#include "platform/LinuxVolumes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

namespace tallyro::checking {
namespace {

using history::LocationID;
using history::LocationRecord;
using Clock = std::chrono::steady_clock;

const QString phonePhotos = QStringLiteral("/mnt/phone/DCIM");

TEST(HungDriveTest, DriveLookUpsPassOverADriveThatDoesNotAnswer)
{
    const HungVolumes hung;
    const platform::Volumes &volumes = hung.volumes();

    const std::vector<DriveInfo> offered = DriveInfo::availableDrives(volumes);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered.front().id, QStringLiteral("root-uuid"));
    EXPECT_TRUE(DriveInfo::withVolumeID(QStringLiteral("root-uuid"), volumes));

    try {
        DriveInfo::withVolumeID(HungVolumes::phoneID(), volumes);
        ADD_FAILURE() << "the phone's drive was not found to hang";
    } catch (const DriveNotAnsweringError &error) {
        EXPECT_EQ(error.driveName(), QStringLiteral("phone"));
        EXPECT_EQ(error.description(), QStringLiteral("The drive “phone” isn't answering."));
    }
    EXPECT_THROW(DriveInfo::containing(phonePhotos, volumes), DriveNotAnsweringError);

    const DriveLookup chosen = DriveLookup::of(phonePhotos, volumes);
    EXPECT_FALSE(chosen.drive);
    EXPECT_EQ(chosen.refusal, DriveLookup::Refusal::notAnswering);
    EXPECT_EQ(chosen.silentDriveName, QStringLiteral("phone"));
}

// A run checks the locations on drives that answer while another drive hangs, and reports
// the hung drive's location, whose status stays as it was.
TEST(HungDriveTest, ARunChecksTheOtherLocationsAndEndsWhileADriveHangs)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const HungVolumes hung;
    auto store = std::make_shared<history::HistoryStore>(folder.filePath("data"));
    // A check waits for a drive as long as its walk would: short here, yet far above what
    // the answering drive takes.
    auto coordinator = std::make_unique<ScanCoordinator>(
        store, folder.filePath("data"), [](const CoordinatorEvent &) {}, hung.volumes(),
        std::chrono::seconds(2));

    const auto add = [&](const QString &name, const QString &path, const QString &volumeID) {
        const LocationRecord record = locationAt(name, path, volumeID, name);
        awaited(store->addLocation(record));
        return record.id;
    };
    const LocationID photos = add(QStringLiteral("Photos"), phonePhotos, HungVolumes::phoneID());
    const QString documentsPath = folder.filePath("Documents");
    ASSERT_TRUE(QDir().mkpath(documentsPath));
    QFile notes(documentsPath + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write(QByteArray(100, 'x'));
    notes.close();
    const LocationID documents =
        add(QStringLiteral("Documents"), documentsPath, QStringLiteral("root-uuid"));

    const Clock::time_point start = Clock::now();
    const CheckRunSummary summary = awaited(coordinator->run(true));
    coordinator.reset();
    const auto took = Clock::now() - start;

    ASSERT_EQ(summary.committed.size(), 1u);
    EXPECT_EQ(summary.committed.front().locationID, documents);
    EXPECT_EQ(summary.failures.at(photos), QStringLiteral("The drive “phone” isn't answering."));
    EXPECT_TRUE(summary.unavailable.empty());
    EXPECT_FALSE(summary.cancelled);
    // The drive was waited for as long as the run was told, not a walk's own limit, and the
    // coordinator's end waited for no call left behind: that far above 2 s of waiting, only
    // such a wait, never a busy machine, reaches the bound.
    EXPECT_LT(took, history::SilentDevices::silenceLimit)
        << "the run and the coordinator's end waited";
    const std::vector<LocationRecord> records = awaited(store->locations());
    for (const LocationRecord &record : records)
        EXPECT_EQ(record.status, history::LocationStatus::active) << record.name.toStdString();
}

// The same on this machine's own volumes, with a real FUSE mount whose daemon takes every
// request and answers none.
TEST(HungDriveTest, LookUpsAndChecksGoOnWhileARealFuseMountHangs)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString documentsPath = folder.filePath("Documents");
    ASSERT_TRUE(QDir().mkpath(documentsPath));
    const std::optional<DriveInfo> drive = DriveInfo::containing(documentsPath);
    if (!drive)
        GTEST_SKIP() << "the temporary folder's file system has no lasting identity here";
    TakenFuseMount phone(folder.filePath("phone"));
    if (const QString refusal = phone.mount(); !refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();

    // Only the drive list waits for the hung mount, once: a later look-up is answered in less
    // than that wait (measured here, beside whatever else keeps the machine busy), and
    // neither it nor the check puts the mount another question.
    Clock::time_point start = Clock::now();
    for (const DriveInfo &offered : DriveInfo::availableDrives())
        EXPECT_NE(offered.mountPath, phone.mountPoint);
    const auto waitedOnce = Clock::now() - start;
    EXPECT_GE(waitedOnce, platform::LinuxVolumes::defaultAnswerLimit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return phone.takenRequests() > 0; }, 60'000));
    const int asked = phone.takenRequests();
    start = Clock::now();
    EXPECT_EQ(DriveLookup::of(phone.mountPoint + QStringLiteral("/DCIM")).refusal,
              DriveLookup::Refusal::notAnswering);
    EXPECT_LT(Clock::now() - start, waitedOnce) << "the look-up waited for the hung mount";

    auto store = std::make_shared<history::HistoryStore>(folder.filePath("data"));
    auto coordinator = std::make_unique<ScanCoordinator>(store, folder.filePath("data"),
                                                         [](const CoordinatorEvent &) {});
    awaited(store->addLocation(
        locationAt(QStringLiteral("Documents"), documentsPath, drive->id, drive->name)));
    const CheckRunSummary summary = awaited(coordinator->run(true));
    coordinator.reset();

    EXPECT_EQ(summary.committed.size(), 1u);
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(phone.takenRequests(), asked) << "the hung mount was asked again";
}

// Which walk reaches which is asked of the file systems on the way; one that hangs is waited
// for no longer than a drive look-up.
TEST(HungDriveTest, RelatingToALocationBehindAHungMountIsNoAnswer)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    HungFuseMount phone(folder.filePath("phone"));
    if (const QString refusal = phone.mount(); !refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    const LocationRecord tracked = locationAt(QStringLiteral("DCIM"), phone.mountPoint
                                              + QStringLiteral("/DCIM"), QStringLiteral("vol"),
                                              QStringLiteral("phone"));
    EXPECT_EQ(LocationOverlap::lookUp(folder.path(), QStringLiteral("vol"), true, {tracked}),
              std::nullopt);
}

// A tracked folder named through a link into a mount that hangs: the question that crosses
// onto that mount is its own, so folders on the drive the link is on are related as ever.
TEST(HungDriveTest, ALocationLinkedIntoAHungMountHoldsUpNoRelatingOfOtherFolders)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    HungFuseMount phone(folder.filePath("phone"));
    if (const QString refusal = phone.mount(); !refusal.isEmpty())
        GTEST_SKIP() << refusal.toStdString();
    ASSERT_TRUE(
        QFile::link(phone.mountPoint + QStringLiteral("/DCIM"), folder.filePath("Photos")));
    ASSERT_TRUE(QDir().mkpath(folder.filePath("Documents")));
    const QString volume = QStringLiteral("vol");
    const LocationRecord linked =
        locationAt(QStringLiteral("Photos"), folder.filePath("Photos"), volume, volume);
    const LocationRecord documents =
        locationAt(QStringLiteral("Documents"), folder.filePath("Documents"), volume, volume);

    EXPECT_EQ(LocationOverlap::lookUp(folder.path(), volume, true, {linked}), std::nullopt);
    EXPECT_EQ(LocationOverlap::lookUp(folder.path(), volume, true, {documents}),
              (LocationOverlap{LocationOverlap::Kind::contains, {documents.id}}));
}

} // namespace
} // namespace tallyro::checking
