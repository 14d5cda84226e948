/*
 * Checks, on a real btrfs image made by BtrfsDrive, that each mounted subvolume counts as a drive
 * of its own even though all of them share the file system's one identifier. DriveInfo must give
 * them distinct names and mount paths, and CapacityReader must name readings by subvolume.
 * BtrfsTrackingTest includes locations through the same drive lookup and overlap check the
 * location adder uses, then runs the real ScanCoordinator. It reads back observations, scan runs
 * and the day's breakdowns to see which location recorded each file and how space is split. Tests
 * skip, not fail, where the machine cannot make the image or bind mounts, and the overlap tests
 * run in both orders of inclusion.
 */
#include "checking/CapacityReader.h"
#include "checking/DriveInfo.h"
#include "checking/DriveLookup.h"
#include "checking/LocationOverlap.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"
#include "history/SQLiteStatement.h"

#include "Awaited.h"
#include "BtrfsDrive.h"
#include "LocationRecords.h"
#include "MountedDriveFixture.h"
#include "../history/BindMount.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include <fcntl.h>
#include <unistd.h>

namespace tallyro::checking {
namespace {

using history::LocationKind;
using history::LocationRecord;
using Overlap = LocationOverlap::Kind;

// The drives of the system's list that carry an identifier, in list order.
std::vector<DriveInfo> offeredWith(const QString &id)
{
    std::vector<DriveInfo> found;
    // copy_if keeps the order of availableDrives, so the first entry is the first listed; an
    // identifier shared by subvolumes yields one entry per mount.
    std::ranges::copy_if(DriveInfo::availableDrives(), std::back_inserter(found),
                         [&](const DriveInfo &drive) { return drive.id == id; });
    return found;
}

// Run without a label and with one, since the label decides how a subvolume is named.
TEST(BtrfsSubvolumesTest, EachSubvolumeIsADriveOfItsOwn)
{
    struct Case {
        const char *label;
        QString upperName;
        QString lowerName;
        // A reading names the volume by its label, else as the location stored it.
        QString readingName;
        // And the file system its subvolumes share by the label alone.
        std::optional<QString> fileSystemName;
    };
    // Unlabelled subvolumes are named after their mount folder ("bt", "home"), and a reading keeps
    // the stored name; labelled ones read "label (subvolume)", with the label as the file system's
    // name.
    const Case cases[] = {
        {"", QStringLiteral("bt"), QStringLiteral("home"), QStringLiteral("stored name"),
         std::nullopt},
        {"tallydisk", QStringLiteral("tallydisk (@)"), QStringLiteral("tallydisk (@home)"),
         QStringLiteral("tallydisk (@home)"), QStringLiteral("tallydisk")},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.label);
        QTemporaryDir temporary;
        // Canonical, so the mount paths compared below carry no symlinks.
        BtrfsDrive drive(QFileInfo(temporary.path()).canonicalFilePath(),
                         QString::fromUtf8(item.label));
        // An empty string means both subvolumes are mounted; any text is the reason to skip.
        if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
        const QString alice = drive.lower + QStringLiteral("/alice");
        // A folder below the lower mount, so containing() must pick the "@home" mount and not the
        // "@" mount above it.
        ASSERT_TRUE(QDir().mkdir(alice));

        const std::optional<DriveInfo> upper = DriveInfo::containing(drive.upper);
        const std::optional<DriveInfo> lower = DriveInfo::containing(alice);
        ASSERT_TRUE(upper && lower);
        // Both subvolumes share the file system's UUID, so only name, mount path and subvolume
        // tell them apart.
        EXPECT_EQ(upper->id, lower->id) << "one file system, one identifier";
        EXPECT_EQ(upper->name, item.upperName);
        EXPECT_EQ(lower->name, item.lowerName);
        EXPECT_EQ(lower->mountPath, drive.lower);

        const std::vector<DriveInfo> offered = offeredWith(upper->id);
        // Exactly the two mounts carry the identifier, in either order, each under its own name.
        ASSERT_EQ(offered.size(), 2u);
        EXPECT_NE(offered[0].name, offered[1].name);
        const std::vector<QString> places{offered[0].mountPath, offered[1].mountPath};
        EXPECT_TRUE(std::ranges::is_permutation(places, std::vector{drive.upper, drive.lower}));

        // Given a subvolume's identifier, mount path and subvolume, wholeDrive must find that same
        // mount and not its sibling of the same identifier.
        for (const std::optional<DriveInfo> &each : {upper, lower})
            EXPECT_EQ(
                DriveInfo::wholeDrive(each->id, each->mountPath, each->subvolume)->mountPath,
                each->mountPath);
        // The stored name differs from every expected name, so the unlabelled case shows it kept
        // and the labelled case shows the label preferred.
        LocationRecord folder;
        folder.path = folder.scanPath = alice;
        folder.volumeID = lower->id;
        folder.volumeName = QStringLiteral("stored name");
        const std::optional<history::VolumeReading> reading =
            CapacityReader::read(folder, QDateTime::currentDateTimeUtc());
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->mountPath, drive.lower);
        EXPECT_EQ(reading->name, item.readingName);
        EXPECT_EQ(reading->fileSystemName, item.fileSystemName);
    }
}

// The mount table escapes a space and leaves other letters as UTF-8 bytes.
TEST(BtrfsSubvolumesTest, ASubvolumeIsNamedAsItsFolderIs)
{
    QTemporaryDir temporary;
    const QString folder = QFileInfo(temporary.path()).canonicalFilePath();
    BtrfsDrive drive(folder, QStringLiteral("tallydisk"));
    if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    const QString name = QStringLiteral("my donn\u00e9es");
    const QString at = folder + QStringLiteral("/named");
    // The name holds a space and a non-ASCII letter, so the name found below must match it once
    // unescaped and decoded.
    ASSERT_TRUE(drive.mountNewSubvolume(name, at));

    const std::optional<DriveInfo> found = DriveInfo::containing(at);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, QStringLiteral("tallydisk (") + name + QLatin1Char(')'));
    // The subvolume path is taken from the top level, with a leading slash, because it was made
    // inside "@".
    EXPECT_EQ(found->subvolume, QStringLiteral("/@/") + name);
    const std::vector<DriveInfo> offered = offeredWith(found->id);
    // Only one drive of the shared identifier may carry that name.
    EXPECT_EQ(std::ranges::count(offered, found->name, &DriveInfo::name), 1);
}

// Both subvolumes tracked by the real coordinator, included as the location adder does:
// judged against the tracked locations by what their walks reach.
class BtrfsTrackingTest : public MountedDriveFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // Made before makeAndMount so the drive's destructor unmounts whatever was mounted even
        // when the test skips.
        m_drive = std::make_unique<BtrfsDrive>(driveFolder(), QStringLiteral("tallydisk"));
        if (const QString unavailable = m_drive->makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
        // After the skip check, so a machine without btrfs opens no history.
        openHistory();
    }

    // Includes the path when nothing tracked covers it; the overlap it was judged by.
    LocationOverlap include(const QString &id, const QString &path, LocationKind kind)
    {
        // The refusal is printed as its number; on no drive an empty overlap is returned, so the
        // caller's comparison fails as well.
        const DriveLookup found = DriveLookup::of(path);
        EXPECT_TRUE(found.drive) << "refused: " << int(found.refusal);
        if (!found.drive)
            return {};
        // Judged against every stored location, by drive identifier and case sensitivity; nullopt
        // means the drive did not answer.
        const std::optional<LocationOverlap> overlap =
            LocationOverlap::lookUp(path, found.drive->id, found.drive->caseSensitive,
                                    awaited(m_store->locations()));
        EXPECT_TRUE(overlap) << "the drive did not answer";
        // Anything but none leaves the store untouched and hands back the overlap, so a test can
        // assert which locations covered the path.
        if (!overlap || overlap->kind != Overlap::none)
            return overlap.value_or(LocationOverlap{});
        // Built as the location adder builds it, named after the drive; awaiting the add means the
        // next include already sees this location.
        const LocationRecord record = includedLocation(history::LocationID{id},
                                                       found.drive->name, path, kind, *found.drive);
        awaited(m_store->addLocation(record));
        return *overlap;
    }

    // The locations whose checks recorded the file as added.
    std::vector<QString> recordedBy(const QString &name)
    {
        return awaited(m_store->reader().perform([name](history::SQLiteConnection &connection) {
            // One row per location that saw the name added; the tests expect one, so row order
            // does not matter.
            history::SQLiteStatement rows = connection.prepare(
                QStringLiteral("SELECT location_id FROM observations WHERE name = ? AND "
                               "action = 'added'"));
            rows.bind({name});
            std::vector<QString> locations;
            while (rows.step())
                locations.push_back(rows.text(0));
            return locations;
        }));
    }

    // The file system counts written data as used once it is on the disk.
    void writeOut() const
    {
        // syncfs flushes the whole file system behind the descriptor, both subvolumes included, so
        // allocated sizes are settled before a check reads them.
        const int drive = ::open(QFile::encodeName(m_drive->upper).constData(), O_RDONLY);
        ASSERT_GE(drive, 0);
        EXPECT_EQ(::syncfs(drive), 0);
        ::close(drive);
    }

    // The space each location's checks found allocated, by location.
    std::map<QString, std::int64_t> allocatedBytes()
    {
        return awaited(m_store->reader().perform([](history::SQLiteConnection &connection) {
            history::SQLiteStatement rows = connection.prepare(
                QStringLiteral("SELECT location_id, allocated_bytes FROM scan_runs"));
            std::map<QString, std::int64_t> bytes;
            // Keyed by location: a later row for the same location replaces an earlier one, so
            // each location keeps the last row stepped.
            while (rows.step())
                bytes[rows.text(0)] = rows.integer(1);
            return bytes;
        }));
    }

    // The breakdowns of today's snapshot, by the mount path of their subvolume.
    std::map<QString, history::UsedSpaceBreakdown> breakdowns()
    {
        const history::LocalDay today = history::LocalDay::fromDate(
            QDateTime::currentDateTime(), QTimeZone::systemTimeZone());
        // Breakdowns are keyed by drive identifier and mount path; filtering on the shared
        // identifier keeps both subvolumes and drops every other drive.
        const QString id = DriveLookup::of(m_drive->upper).drive->id;
        std::map<QString, history::UsedSpaceBreakdown> byPath;
        for (const auto &[key, breakdown] : awaited(m_store->snapshot(today)).breakdowns) {
            if (key.first == id)
                byPath[key.second] = breakdown;
        }
        return byPath;
    }

    std::unique_ptr<BtrfsDrive> m_drive;
};

TEST_P(BtrfsTrackingTest, EachSubvolumeIsTrackedAndCheckedOnItsOwn)
{
    // True includes the lower subvolume first; either way neither must overlap the other, though
    // the lower mount sits inside the upper folder.
    const bool lowerFirst = GetParam();
    const QString alice = m_drive->lower + QStringLiteral("/alice");
    ASSERT_TRUE(QDir().mkdir(alice));
    const std::pair<QString, QString> wholes[] = {{QStringLiteral("upper"), m_drive->upper},
                                                  {QStringLiteral("lower"), m_drive->lower}};
    for (int index : lowerFirst ? std::vector{1, 0} : std::vector{0, 1})
        EXPECT_EQ(include(wholes[index].first, wholes[index].second, LocationKind::volume),
                  LocationOverlap{})
            << wholes[index].first.toStdString() << " is no part of the other";
    // Only "lower" covers alice: the walk of "@" does not cross into the "@home" mount, so "upper"
    // is not listed.
    EXPECT_EQ(include(QStringLiteral("alice"), alice, LocationKind::folder),
              (LocationOverlap{Overlap::inside, {history::LocationID{"lower"}}}))
        << "a folder below the lower mount is part of it, not of the upper one";

    // alice was judged inside and never added, so two locations commit per run.
    const CheckRunSummary baseline = awaited(m_coordinator->run(true));
    ASSERT_EQ(baseline.committed.size(), 2u);
    ASSERT_TRUE(baseline.unavailable.empty());
    // Written after the baseline, so the next check records each as added.
    writeFile(m_drive->upper + QStringLiteral("/notes.txt"), 7777);
    writeFile(alice + QStringLiteral("/photo.jpg"), 7777);
    const CheckRunSummary check = awaited(m_coordinator->run(true));
    ASSERT_EQ(check.committed.size(), 2u);
    EXPECT_EQ(recordedBy(QStringLiteral("notes.txt")), std::vector{QStringLiteral("upper")});
    EXPECT_EQ(recordedBy(QStringLiteral("photo.jpg")), std::vector{QStringLiteral("lower")});
}

// Names each instance after the order of inclusion.
INSTANTIATE_TEST_SUITE_P(InEitherOrder, BtrfsTrackingTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &order) {
                             return order.param ? "LowerFirst" : "UpperFirst";
                         });

TEST_F(BtrfsTrackingTest, ANestedSubvolumeTheWalkNeverEntersIsIncludedOnItsOwn)
{
    ASSERT_TRUE(QDir().mkdir(m_drive->lower + QStringLiteral("/alice")));
    const QString nested = m_drive->lower + QStringLiteral("/alice/nested");
    // Made unmounted with a device number of its own, so the walk of "lower" stops at it.
    ASSERT_TRUE(BtrfsDrive::makeSubvolume(nested));
    ASSERT_EQ(include(QStringLiteral("lower"), m_drive->lower, LocationKind::volume).kind,
              Overlap::none);
    EXPECT_EQ(include(QStringLiteral("nested"), nested, LocationKind::folder).kind,
              Overlap::none)
        << "the walk of the subvolume above stops at the nested one";

    // "lower" and "nested" both commit; the image's file must then be recorded by "nested" alone.
    ASSERT_EQ(awaited(m_coordinator->run(true)).committed.size(), 2u);
    writeFile(nested + QStringLiteral("/disk.img"), 7777);
    const CheckRunSummary check = awaited(m_coordinator->run(true));
    EXPECT_EQ(check.committed.size(), 2u);
    EXPECT_EQ(recordedBy(QStringLiteral("disk.img")), std::vector{QStringLiteral("nested")});
}

// A folder bound at another place, as shared folders and containers' volumes are: one
// location reaches it at its own path, another at the bind mount. The parameter: the
// location at the bind mount is included first.
class BindMountTrackingTest : public BtrfsTrackingTest {};

TEST_P(BindMountTrackingTest, EachFileIsRecordedOnceByTheLocationThatReachesItFirstOrNot)
{
    const bool boundFirst = GetParam();
    // opt/data is bound at srv/bm and at opt/again, so one folder is reachable from three paths.
    const QString opt = m_drive->upper + QStringLiteral("/opt");
    const QString srv = m_drive->upper + QStringLiteral("/srv");
    const QString bound = srv + QStringLiteral("/bm");
    const QString again = opt + QStringLiteral("/again");
    ASSERT_TRUE(QDir().mkpath(opt + QStringLiteral("/data/sub")) && QDir().mkpath(bound)
                && QDir().mkpath(again));
    // Bound inside another location, and inside its own.
    const history::BindMount toSrv(QFile::encodeName(opt + QStringLiteral("/data")),
                                   QFile::encodeName(bound));
    const history::BindMount toOpt(QFile::encodeName(opt + QStringLiteral("/data")),
                                   QFile::encodeName(again));
    // Skipped when either bind did not take.
    if (!toSrv.isMounted() || !toOpt.isMounted())
        GTEST_SKIP() << "bind mounts are refused here";
    ASSERT_EQ(include(QStringLiteral("srv"), srv, LocationKind::folder).kind, Overlap::none)
        << "its walk never enters the bind mount";
    // Whichever of opt and bm is included first claims opt/data; the other is then judged against
    // it and not added.
    if (boundFirst) {
        ASSERT_EQ(include(QStringLiteral("bm"), bound, LocationKind::folder).kind, Overlap::none);
        EXPECT_EQ(include(QStringLiteral("opt"), opt, LocationKind::folder),
                  (LocationOverlap{Overlap::contains, {history::LocationID{"bm"}}}));
    } else {
        ASSERT_EQ(include(QStringLiteral("opt"), opt, LocationKind::folder).kind, Overlap::none);
        EXPECT_EQ(include(QStringLiteral("bm"), bound, LocationKind::folder),
                  (LocationOverlap{Overlap::inside, {history::LocationID{"opt"}}}));
    }
    // opt/again/sub is the same folder as opt/data/sub, so it is judged as part of the location
    // that claimed opt/data.
    EXPECT_EQ(include(QStringLiteral("sub"), again + QStringLiteral("/sub"), LocationKind::folder)
                  .locations,
              std::vector{history::LocationID{boundFirst ? "bm" : "opt"}});

    // srv plus whichever of opt and bm was added: two commits.
    ASSERT_EQ(awaited(m_coordinator->run(true)).committed.size(), 2u);
    // Written through opt's own path, yet with bm first it is bm that records it, through the
    // bind.
    writeFile(opt + QStringLiteral("/data/sub/grown.bin"), 10000);
    ASSERT_EQ(awaited(m_coordinator->run(true)).committed.size(), 2u);
    EXPECT_EQ(recordedBy(QStringLiteral("grown.bin")),
              std::vector{boundFirst ? QStringLiteral("bm") : QStringLiteral("opt")});
}

INSTANTIATE_TEST_SUITE_P(InEitherOrder, BindMountTrackingTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &order) {
                             return order.param ? "BoundFolderFirst" : "OuterFolderFirst";
                         });

TEST_F(BtrfsTrackingTest, AWholeSubvolumeIsCheckedWhereverItIsMountedNext)
{
    ASSERT_EQ(include(QStringLiteral("lower"), m_drive->lower, LocationKind::volume).kind,
              Overlap::none);
    // One volume location, "lower", and one commit.
    ASSERT_EQ(awaited(m_coordinator->run(true)).committed.size(), 1u);
    // A folder of it bound outside stays mounted, listed before its new mount.
    const QString shared = driveFolder() + QStringLiteral("/shared");
    ASSERT_TRUE(QDir().mkpath(m_drive->lower + QStringLiteral("/bob")) && QDir().mkpath(shared));
    const history::BindMount binding(QFile::encodeName(m_drive->lower + QStringLiteral("/bob")),
                                     QFile::encodeName(shared));
    if (!binding.isMounted())
        GTEST_SKIP() << "bind mounts are refused here";
    const QString elsewhere = driveFolder() + QStringLiteral("/elsewhere");
    // The stored path no longer holds a mount; the check must find "@home" at its new folder by
    // its subvolume, not at the bind listed earlier, which shows only bob.
    ASSERT_TRUE(m_drive->moveLower(elsewhere));
    writeFile(elsewhere + QStringLiteral("/moved.txt"), 7777);

    const CheckRunSummary check = awaited(m_coordinator->run(true));
    EXPECT_EQ(check.committed.size(), 1u);
    EXPECT_TRUE(check.unavailable.empty()) << "taken for disconnected";
    EXPECT_EQ(recordedBy(QStringLiteral("moved.txt")), std::vector{QStringLiteral("lower")});
    const std::vector<LocationRecord> stored = awaited(m_store->locations());
    ASSERT_EQ(stored.size(), 1u);
    // The stored path follows the mount while the subvolume stays "/@home".
    EXPECT_EQ(stored[0].path, elsewhere);
    EXPECT_EQ(stored[0].subvolume, QStringLiteral("/@home"));
}

TEST_F(BtrfsTrackingTest, TheBreakdownBelongsToTheIncludedSubvolumeOnly)
{
    // Only "@home" is tracked, so today's snapshot must hold one breakdown, for its mount path,
    // and none for the upper mount of the same identifier.
    ASSERT_EQ(include(QStringLiteral("lower"), m_drive->lower, LocationKind::volume).kind,
              Overlap::none);
    ASSERT_EQ(awaited(m_coordinator->run(true)).committed.size(), 1u);
    const history::LocalDay today =
        history::LocalDay::fromDate(QDateTime::currentDateTime(), QTimeZone::systemTimeZone());
    const history::HistorySnapshot snapshot = awaited(m_store->snapshot(today));
    const QString id = DriveLookup::of(m_drive->upper).drive->id;
    EXPECT_EQ(snapshot.breakdowns.size(), 1u);
    EXPECT_TRUE(snapshot.breakdowns.contains({id, m_drive->lower}));
    EXPECT_FALSE(snapshot.breakdowns.contains({id, m_drive->upper}));
}

TEST_F(BtrfsTrackingTest, TheOtherTrackedSubvolumesAreOtherVolumesOfTheBreakdown)
{
    for (const auto &[name, path] : {std::pair{"upper", m_drive->upper},
                                     std::pair{"lower", m_drive->lower}})
        ASSERT_EQ(include(QString::fromUtf8(name), path, LocationKind::volume).kind,
                  Overlap::none);
    // Sizes far apart, 40,000,000 against 300,000, so a split charged to the wrong subvolume shows
    // plainly.
    writeFile(m_drive->lower + QStringLiteral("/large.bin"), 40'000'000);
    writeFile(m_drive->upper + QStringLiteral("/small.bin"), 300'000);
    writeOut();
    ASSERT_EQ(awaited(m_coordinator->run(true)).committed.size(), 2u);

    const std::map<QString, std::int64_t> allocated = allocatedBytes();
    // Checks that the flush let the check count the large file at all.
    ASSERT_GE(allocated.at("lower"), 40'000'000);
    const std::map<QString, history::UsedSpaceBreakdown> shown = breakdowns();
    for (const auto &[path, own, other] : {std::tuple{m_drive->upper, "upper", "lower"},
                                           std::tuple{m_drive->lower, "lower", "upper"}}) {
        SCOPED_TRACE(own);
        const history::UsedSpaceBreakdown &breakdown = shown.at(path);
        // With 40,000,000 bytes or more in "lower", the upper breakdown's other volumes must equal
        // the lower allocation, and the lower one's the upper allocation; files plus trash match
        // each one's own.
        EXPECT_EQ(breakdown.otherVolumes, allocated.at(other));
        EXPECT_EQ(breakdown.files + breakdown.trash, allocated.at(own));
    }
    // Below 40,000,000, so the lower subvolume's data is not charged to the upper one as not
    // visible.
    EXPECT_LT(shown.at(m_drive->upper).notVisible, 40'000'000)
        << "the lower subvolume's files are not called not visible";
}

// A subvolume nested in the lower one is mounted nowhere: it is included as a folder, and
// the walks of both subvolumes stop short of it.
TEST_F(BtrfsTrackingTest, ATrackedNestedSubvolumeIsOtherVolumesOfTheSubvolumesAroundIt)
{
    const QString nested = m_drive->lower + QStringLiteral("/projects");
    ASSERT_TRUE(BtrfsDrive::makeSubvolume(nested));
    for (const auto &[name, path, kind] :
         {std::tuple{"upper", m_drive->upper, LocationKind::volume},
          std::tuple{"lower", m_drive->lower, LocationKind::volume},
          std::tuple{"nested", nested, LocationKind::folder}})
        ASSERT_EQ(include(QString::fromUtf8(name), path, kind).kind, Overlap::none);
    writeFile(nested + QStringLiteral("/large.bin"), 40'000'000);
    writeOut();
    // "upper", "lower" and "nested" each commit.
    ASSERT_EQ(awaited(m_coordinator->run(true)).committed.size(), 3u);

    const std::map<QString, std::int64_t> allocated = allocatedBytes();
    ASSERT_GE(allocated.at("nested"), 40'000'000);
    const std::map<QString, history::UsedSpaceBreakdown> shown = breakdowns();
    for (const auto &[path, other] : {std::pair{m_drive->upper, "lower"},
                                      std::pair{m_drive->lower, "upper"}}) {
        SCOPED_TRACE(path.toStdString());
        const history::UsedSpaceBreakdown &breakdown = shown.at(path);
        // For the upper mount, other volumes are lower's allocation plus nested's; for the lower
        // mount, upper's plus nested's.
        EXPECT_EQ(breakdown.otherVolumes, allocated.at(other) + allocated.at("nested"));
        EXPECT_LT(breakdown.notVisible, 40'000'000) << "the nested subvolume is not hidden";
    }
}

} // namespace
} // namespace tallyro::checking
