/*
 * Runs the scan coordinator against a real btrfs image that is loop-mounted under the test folder,
 * and skips when the image can't be made. SetUp makes alice and bob as plain folders and projects
 * as its own subvolume, each holding a 5000-byte file, then stores all three as included locations
 * on one drive. Each test first runs a baseline check that commits all three. It then changes the
 * mounts or subvolumes, runs more checks, and reads the run summaries and the stored records. The
 * parameter picks whether bookmarks are rewritten in the older format before each covered check.
 */
#include "checking/DriveInfo.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"
#include "platform/Bookmark.h"

#include "Awaited.h"
#include "BtrfsDrive.h"
#include "FirstVersionBookmark.h"
#include "LocationRecords.h"
#include "MountedDriveFixture.h"
#include "SystemTool.h"
#include "../support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <set>

#include <sys/stat.h>

namespace tallyro::checking {
namespace {

using fixtures::inodeOf;
using history::LocationID;
using history::LocationRecord;

// A btrfs snapshot or another subvolume shows folders with the inode numbers of the tracked
// ones (a snapshot keeps them, every subvolume's root has the same one): mounted over tracked
// folders, or over the folder above them, it shows other folders, never the locations'. The
// parameter: the bookmarks are those of the version before, which named no mount.
class BtrfsCoverTest : public MountedDriveFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        m_drive = std::make_unique<BtrfsDrive>(driveFolder(), QStringLiteral("tallydisk"));
        // A non-empty reason means the image or a mount failed, so the whole test is skipped
        // rather than failed.
        if (const QString unavailable = m_drive->makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
        // Made first, so that a subvolume's first folder gets its inode number.
        ASSERT_TRUE(QDir().mkdir(alice));
        // Only projects is a subvolume. Its root therefore shares an inode number with every other
        // subvolume root, which the later tests rely on.
        ASSERT_TRUE(QDir().mkdir(bob) && BtrfsDrive::makeSubvolume(projects));
        for (const QString &folder : {alice, bob, projects})
            writeFile(folder + QStringLiteral("/old.txt"), 5000);
        openHistory();
        // Each location is registered with the drive holding the lower mount. That is @home, where
        // all three folders live.
        const std::optional<DriveInfo> drive = DriveInfo::containing(m_drive->lower);
        ASSERT_TRUE(drive);
        for (const QString &path : {alice, bob, projects}) {
            const QString name = QFileInfo(path).fileName();
            // Each location's ID is its folder name. The tests rely on this when they build
            // LocationID{"alice"} and compare paths to lower/<id>.
            awaited(m_store->addLocation(includedLocation(LocationID{name}, name, path,
                                                          history::LocationKind::folder,
                                                          *drive)));
        }
    }

    // The stored bookmarks made again as the version before made them.
    void storeFirstVersionBookmarks()
    {
        // Only the bookmark changes. Path, scan path and ID are written back as read, through the
        // store's writer.
        for (LocationRecord record : awaited(m_store->locations())) {
            record.bookmark = firstVersionBookmark(record.path);
            awaited(m_store->writer().perform([record](history::SQLiteConnection &connection) {
                history::HistoryStore::updateAccess(connection, record.path, record.scanPath,
                                                    record.bookmark, record.id);
            }));
        }
    }

    // This takes a snapshot of every location's bookmark, so that a later copy can show whether a
    // check rewrote any of them.
    std::map<LocationID, std::optional<QByteArray>> storedBookmarks()
    {
        std::map<LocationID, std::optional<QByteArray>> bookmarks;
        for (const LocationRecord &record : awaited(m_store->locations()))
            bookmarks[record.id] = record.bookmark;
        return bookmarks;
    }

    // These paths lie under lower, which is upper/home with the @home subvolume mounted on it.
    const QString alice = driveFolder() + QStringLiteral("/bt/home/alice");
    const QString bob = driveFolder() + QStringLiteral("/bt/home/bob");
    const QString projects = driveFolder() + QStringLiteral("/bt/home/projects");
    std::unique_ptr<BtrfsDrive> m_drive;
};

TEST_P(BtrfsCoverTest, AFolderSeenThroughAnotherMountIsNeverWalkedAndIsExactOnceItGoes)
{
    const bool firstVersion = GetParam();
    // The baseline run gives every later check a stored state to compare with.
    ASSERT_EQ(awaited(m_coordinator->run(true)).committed.size(), 3u);
    // The snapshot sits in @ beside home. It keeps the inode numbers of alice, bob and projects
    // from lower.
    ASSERT_TRUE(m_drive->snapshotLower(QStringLiteral("home-snap")));
    const QString snapshot = m_drive->upper + QStringLiteral("/home-snap");
    const QString other = m_drive->upper + QStringLiteral("/other");
    ASSERT_TRUE(BtrfsDrive::makeSubvolume(other) && QDir().mkdir(other + QStringLiteral("/x")));
    // This confirms the premise: x, the first folder made in a fresh subvolume, gets the same
    // inode number as alice.
    ASSERT_EQ(inodeOf(other + QStringLiteral("/x")), inodeOf(alice));
    // A day of changes, checked right: the snapshot shows the day before.
    writeFile(alice + QStringLiteral("/photo.jpg"), 40'000);
    ASSERT_TRUE(QFile::remove(bob + QStringLiteral("/old.txt")));
    // This run records the day's changes. After it, every location's stored state matches the
    // disk, so a wrongly walked cover would show up as changes.
    const CheckRunSummary day = awaited(m_coordinator->run(true));
    ASSERT_EQ(day.committed.size(), 3u);

    const LocationID aliceID{"alice"}, bobID{"bob"}, projectsID{"projects"};
    // Each cover gives a label, the mount that hides folders, where to unmount it, and the
    // locations it hides. The rest must still be checked.
    const struct {
        const char *label;
        std::function<bool()> mount;
        QString at;
        std::set<LocationID> covered;
    } covers[] = {
        {"the snapshot mounted over the folder above",
         [&] {
             // The snapshot is mounted at a staged folder first, then bound over lower. The
             // tracked paths then show the snapshot's folders with their old inode numbers. Only
             // the bind at lower is undone; the staged mount stays until the drive is torn down.
             const QString staged = driveFolder() + QStringLiteral("/snapshot");
             return QDir().mkpath(staged)
                 && m_drive->mount(QStringLiteral("@/home-snap"), staged)
                 && m_drive->bind(staged, m_drive->lower);
         },
         m_drive->lower, {aliceID, bobID, projectsID}},
        {"the snapshot's copy bound over the folder",
         [&] { return m_drive->bind(snapshot + QStringLiteral("/alice"), alice); }, alice,
         {aliceID}},
        {"another subvolume's folder with the same inode number bound over it",
         [&] { return m_drive->bind(other + QStringLiteral("/x"), alice); }, alice, {aliceID}},
        {"another subvolume, holding none of the folders, bound over the folder above",
         [&] { return m_drive->bind(other, m_drive->lower); }, m_drive->lower,
         {aliceID, bobID, projectsID}},
        {"another subvolume mounted on a tracked subvolume",
         [&] { return m_drive->mount(QStringLiteral("@/other"), projects); }, projects,
         {projectsID}},
    };
    // The counter gives each pass a new file name, so every pass adds exactly one file to alice.
    int change = 0;
    for (const auto &cover : covers) {
        SCOPED_TRACE(cover.label);
        // Each pass's last check renews the bookmarks with their mount, so the older format is
        // written again before every cover.
        if (firstVersion)
            storeFirstVersionBookmarks();
        const auto bookmarks = storedBookmarks();
        ASSERT_TRUE(cover.mount());
        const CheckRunSummary covered = awaited(m_coordinator->run(true));
        // With three locations and a cover hiding one, two are committed. Their totals are empty
        // because nothing changed since the previous check.
        EXPECT_EQ(covered.committed.size(), 3 - cover.covered.size());
        for (const history::CheckCommit &commit : covered.committed)
            EXPECT_EQ(commit.totals, history::ChangeTotals{})
                << commit.locationID.rawValue.toStdString();
        for (const LocationID &id : cover.covered) {
            EXPECT_EQ(covered.unavailable.at(id), history::LocationStatus::needsAccess);
            EXPECT_EQ(covered.hindrances.at(id), AccessState::Hindrance::coveredByMount);
            // A covered location's bookmark must stay as it was before the mount.
            EXPECT_EQ(storedBookmarks().at(id), bookmarks.at(id)) << "taken into the bookmark";
        }

        // Only the cover's own mount at `at` is removed, which puts the tracked folders back.
        ASSERT_TRUE(m_drive->unmount(cover.at));
        const QString added = QStringLiteral("/after-%1.bin").arg(++change);
        // Once uncovered, alice must count just the one new file and the others none. That shows
        // the cover's contents were never recorded.
        writeFile(alice + added, 3000);
        const CheckRunSummary after = awaited(m_coordinator->run(true));
        EXPECT_TRUE(after.unavailable.empty());
        ASSERT_EQ(after.committed.size(), 3u);
        for (const history::CheckCommit &commit : after.committed)
            EXPECT_EQ(commit.totals.count, commit.locationID == aliceID ? 1 : 0)
                << commit.locationID.rawValue.toStdString();
        // After an uncovered check every bookmark is stored and carries its mount, including those
        // rewritten in the older format.
        for (const auto &[id, bookmark] : storedBookmarks())
            EXPECT_TRUE(platform::Bookmark::read(*bookmark)->mount) << "renewed with its mount";
    }
}

// Every subvolume's root has the same inode number: a tracked subvolume renamed in place is
// found beside its old path, and another subvolume there is never taken for it.
TEST_F(BtrfsCoverTest, ASubvolumeRenamedInPlaceIsFollowedAndAnotherBesideItIsNotTakenForIt)
{
    // This is the baseline run; projectsCheck and projectsPath then read only the projects
    // location.
    ASSERT_EQ(awaited(m_coordinator->run(true)).committed.size(), 3u);
    // This returns projects' totals from one new check, or no value when projects was not
    // committed.
    const auto projectsCheck = [this] {
        const CheckRunSummary summary = awaited(m_coordinator->run(true));
        for (const history::CheckCommit &commit : summary.committed)
            if (commit.locationID == LocationID{"projects"})
                return std::optional<history::ChangeTotals>(commit.totals);
        return std::optional<history::ChangeTotals>();
    };
    const auto projectsPath = [this] {
        for (const LocationRecord &record : awaited(m_store->locations()))
            if (record.id == LocationID{"projects"})
                return record.path;
        return QString();
    };
    const QString renamed = m_drive->lower + QStringLiteral("/projects 2025");
    // A plain folder is made at the old path. The check must still follow the subvolume to its new
    // name with no changes, and store the new path.
    ASSERT_TRUE(QDir().rename(projects, renamed) && QDir().mkdir(projects));
    EXPECT_EQ(projectsCheck(), history::ChangeTotals{});
    EXPECT_EQ(projectsPath(), renamed);

    const QString beside = m_drive->lower + QStringLiteral("/projects copy");
    ASSERT_TRUE(BtrfsDrive::makeSubvolume(beside));
    // "projects copy" is a new subvolume, so its root has the same inode number as the renamed
    // one.
    ASSERT_EQ(inodeOf(beside), inodeOf(renamed));
    const QString away = m_drive->lower + QStringLiteral("/away");
    // The tracked subvolume moves into away, and a plain folder takes its place. The stored path
    // must stay `renamed`, so neither away/projects nor the same-inode copy beside it is taken for
    // projects.
    ASSERT_TRUE(QDir().mkdir(away) && QDir().rename(renamed, away + QStringLiteral("/projects")));
    ASSERT_TRUE(QDir().mkdir(renamed));
    EXPECT_EQ(projectsCheck(), (history::ChangeTotals{0, 5000, 1})) << "walked as made anew";
    EXPECT_EQ(projectsPath(), renamed);
}

// A subvolume deleted and another made beside it: the new one's root has the same inode number
// and may get the freed device number too, but was made later.
TEST_F(BtrfsCoverTest, ASubvolumeDeletedAndAnotherMadeBesideItIsNotFollowed)
{
    ASSERT_EQ(awaited(m_coordinator->run(true)).committed.size(), 3u);
    // Once the subvolume is deleted, projects is gone from its path. The next subvolume made may
    // reuse its root inode and device number.
    ASSERT_TRUE(runSystemTool(QStringLiteral("btrfs"),
                              {QStringLiteral("subvolume"), QStringLiteral("delete"), projects}));
    ASSERT_TRUE(BtrfsDrive::makeSubvolume(m_drive->lower + QStringLiteral("/projects-2")));
    writeFile(m_drive->lower + QStringLiteral("/projects-2/new.txt"), 7000);

    const CheckRunSummary summary = awaited(m_coordinator->run(true));

    const LocationID projectsID{"projects"};
    // Only alice and bob are committed; projects is reported as not at its path.
    EXPECT_EQ(summary.committed.size(), 2u);
    EXPECT_EQ(summary.hindrances.at(projectsID), AccessState::Hindrance::notAtPath);
    // Every stored path is still lower/<id>, so projects was not moved to projects-2.
    for (const LocationRecord &record : awaited(m_store->locations()))
        EXPECT_EQ(record.path, QStringLiteral("%1/%2").arg(m_drive->lower, record.id.rawValue));
}

// False runs with the current bookmarks and true with bookmarks rewritten in the older format. The
// names label each run.
INSTANTIATE_TEST_SUITE_P(EitherBookmark, BtrfsCoverTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &version) {
                             return version.param ? "SavedByTheVersionBefore" : "Current";
                         });

} // namespace
} // namespace tallyro::checking
