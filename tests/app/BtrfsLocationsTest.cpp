/*
 * Runs the model against a real btrfs file system made and mounted for each test, with two
 * subvolumes, one mounted below the other, and checks how locations on them are proposed, stored
 * and checked. SetUp skips the test when the drive can't be made. seedOlderWholeDrive writes a
 * history in an older schema that launch must accept, and stored reloads and returns the single
 * record. Every test gives its model the system's own volumes, so overlaps and subvolumes are
 * judged from the real mount table.
 */
#include "LifecycleFixture.h"

#include "../checking/BtrfsDrive.h"
#include "../history/BindMount.h"

#include "checking/DriveInfo.h"
#include "history/SQLiteStatement.h"
#include "platform/Volumes.h"

#include <QFileInfo>

namespace tallyro::app {
namespace {

using Overlap = checking::LocationOverlap::Kind;

// The model includes the subvolumes of a real btrfs, one mounted below the other, as the
// user does through Add Drive and Add Folder, judged with the system's own mounts.
class BtrfsLocationsTest : public LifecycleFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        LifecycleFixture::SetUp();
        // The drive goes under the folder's canonical path, with symbolic links resolved, so its
        // mount paths compare equal to the paths the mount table reports.
        m_drive = std::make_unique<checking::BtrfsDrive>(
            QFileInfo(m_drivesFolder.path()).canonicalFilePath(), QStringLiteral("tallydisk"));
        // An empty string means the drive is mounted; any other text is the reason it isn't, and
        // becomes the skip message, so a machine without btrfs or the right to mount skips rather
        // than fails.
        if (const QString unavailable = m_drive->makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
    }

    // A whole drive included before subvolumes were kept, in a history saved by that version:
    // the lower subvolume under the name it was given then.
    history::LocationRecord seedOlderWholeDrive(const QString &name)
    {
        // The volume ID comes from the real drive so the model can recognise the seeded record as
        // the lower subvolume; if no drive is found the expectation fails and the ID stays empty.
        const std::optional<checking::DriveInfo> drive =
            checking::DriveInfo::containing(m_drive->lower);
        EXPECT_TRUE(drive);
        history::LocationRecord older = folderRecord(QStringLiteral("older"));
        older.name = older.volumeName = name;
        older.path = older.scanPath = m_drive->lower;
        older.kind = history::LocationKind::volume;
        older.volumeID = drive ? drive->id : QString();
        seed([&](history::SQLiteConnection &connection) {
            insert(connection, older, true);
            // After the record is inserted with today's schema, this drops the subvolume,
            // check-order and file-system-name columns, recreates exported_files in a smaller
            // shape and sets user_version to 5, so launch meets a history of that version.
            connection.exec(QStringLiteral("ALTER TABLE locations DROP COLUMN subvolume; "
                                           "ALTER TABLE locations DROP COLUMN last_check_order; "
                                           "ALTER TABLE capacity_samples "
                                           "DROP COLUMN file_system_name; "
                                           "DROP TABLE exported_files; "
                                           "CREATE TABLE exported_files (path TEXT PRIMARY KEY, "
                                           "exported_at REAL NOT NULL) WITHOUT ROWID; "
                                           "PRAGMA user_version = 5;"));
        });
        return older;
    }

    // The one location the model holds, as stored now.
    static history::LocationRecord stored(AppModel &model)
    {
        // Reloading first makes the record reflect what the last check wrote. Zero or several
        // records give a default record, which then fails the caller's comparisons.
        await(model.reloadRecords());
        const std::vector<history::LocationRecord> records = model.activeRecords();
        return records.size() == 1 ? records[0] : history::LocationRecord{};
    }

    // Declared before m_drive so the folder outlives the drive made in it, members being destroyed
    // in reverse order.
    QTemporaryDir m_drivesFolder;
    std::unique_ptr<checking::BtrfsDrive> m_drive;
};

// The parameter decides which subvolume is included first. In either order both stay active under
// distinct names, and neither drive overlaps the other.
TEST_P(BtrfsLocationsTest, IncludingOneSubvolumeNeverStopsOrRefusesTheOther)
{
    const bool lowerFirst = GetParam();
    const QString alice = m_drive->lower + QStringLiteral("/alice");
    ASSERT_TRUE(QDir().mkdir(alice));
    std::unique_ptr<AppModel> model = makeModel();
    model->setVolumes(platform::Volumes::system());
    await(model->launch());

    const QString first = lowerFirst ? m_drive->lower : m_drive->upper;
    const QString second = lowerFirst ? m_drive->upper : m_drive->lower;
    // The first is chosen by path, as Add Folder would; a path at a subvolume's mount point is
    // still proposed as a volume.
    const LocationCandidate firstDrive = await(model->candidate(first));
    EXPECT_EQ(firstDrive.record.kind, history::LocationKind::volume);
    await(model->addLocation(firstDrive));
    // Add Drive hands over the drive from its list.
    const std::optional<checking::DriveInfo> listed = checking::DriveInfo::containing(second);
    ASSERT_TRUE(listed);
    const LocationCandidate secondDrive = await(model->driveCandidate(*listed));
    EXPECT_EQ(secondDrive.overlap.kind, Overlap::none);
    await(model->addLocation(secondDrive));
    // Each whole drive keeps its subvolume, which finds it wherever it is mounted next.
    EXPECT_EQ(firstDrive.record.subvolume, lowerFirst ? "/@home" : "/@");
    EXPECT_EQ(secondDrive.record.subvolume, lowerFirst ? "/@" : "/@home");
    ASSERT_EQ(model->activeRecords().size(), 2u) << "neither stopped the other";
    EXPECT_NE(model->activeRecords()[0].name, model->activeRecords()[1].name);

    // A plain folder inside the lower subvolume has no subvolume of its own and overlaps as inside
    // the lower drive, whose ID depends on which was added first.
    const LocationCandidate folder = await(model->candidate(alice));
    EXPECT_EQ(folder.record.subvolume, std::nullopt);
    const history::LocationID lower =
        (lowerFirst ? firstDrive : secondDrive).record.id;
    EXPECT_EQ(folder.overlap, (checking::LocationOverlap{Overlap::inside, {lower}}))
        << "part of the subvolume that holds it";
    // Asking again for the second drive finds it already included.
    EXPECT_EQ(await(model->candidate(second)).overlap.kind, Overlap::same);
}

// The seeded record first has no subvolume; the first check records "/@home". Once the lower
// subvolume is mounted elsewhere, the drive there is already matched to the old record, the next
// check moves the record's path and keeps it active, and adding the drive again leaves a single
// record.
TEST_F(BtrfsLocationsTest, AnOlderWholeDriveLearnsItsSubvolumeAndIsKnownByIt)
{
    const std::optional<checking::DriveInfo> drive = checking::DriveInfo::containing(
        m_drive->lower);
    ASSERT_TRUE(drive);
    // Named by the drive's current name, so only the subvolume is missing.
    const history::LocationRecord older = seedOlderWholeDrive(drive->name);
    std::unique_ptr<AppModel> model = makeModel();
    model->setVolumes(platform::Volumes::system());
    await(model->launch());
    // Tracking mode shows the version-5 history was accepted at launch.
    ASSERT_EQ(model->mode(), AppMode::tracking());
    EXPECT_EQ(stored(*model).subvolume, std::nullopt) << "kept none before";

    await(model->runChecks());
    EXPECT_EQ(stored(*model).subvolume, QStringLiteral("/@home"))
        << "learnt at its own mount path";

    const QString elsewhere =
        QFileInfo(m_drivesFolder.path()).canonicalFilePath() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(m_drive->moveLower(elsewhere));
    const std::optional<checking::DriveInfo> moved = checking::DriveInfo::containing(elsewhere);
    ASSERT_TRUE(moved);
    // The match holds while the stored path is still the old mount point, so it comes from the
    // subvolume and volume ID, not the path.
    EXPECT_EQ(await(model->driveCandidate(*moved)).overlap,
              (checking::LocationOverlap{Overlap::same, {older.id}}))
        << "the same drive, before a check found it at its new place";

    await(model->runChecks());
    const history::LocationRecord found = stored(*model);
    EXPECT_EQ(found.status, history::LocationStatus::active);
    EXPECT_EQ(found.path, elsewhere);
    const LocationCandidate again = await(model->driveCandidate(*moved));
    EXPECT_EQ(again.overlap.kind, Overlap::same);
    await(model->addLocation(again));
    EXPECT_EQ(model->activeRecords().size(), 1u) << "the history never splits";
}

// Versions before subvolumes were kept named a whole drive by its label alone.
TEST_F(BtrfsLocationsTest, AnOlderWholeDriveThatLearnsItsSubvolumeTakesTheDrivesName)
{
    // The seeded name is the label alone; after the check learns "/@home" both name and volumeName
    // become "tallydisk (@home)".
    seedOlderWholeDrive(QStringLiteral("tallydisk"));
    std::unique_ptr<AppModel> model = makeModel();
    model->setVolumes(platform::Volumes::system());
    await(model->launch());
    await(model->runChecks());
    const history::LocationRecord learnt = stored(*model);
    ASSERT_EQ(learnt.subvolume, QStringLiteral("/@home"));
    EXPECT_EQ(learnt.name, QStringLiteral("tallydisk (@home)")) << "as the drive list names it";
    EXPECT_EQ(learnt.volumeName, learnt.name);
}

// A subvolume nested inside the lower one is included first as a folder. The lower drive is then
// proposed without overlap, since its walk stops at the nested subvolume, and both stay active.
TEST_F(BtrfsLocationsTest, IncludingTheSubvolumeAroundANestedOneLeavesItIncluded)
{
    ASSERT_TRUE(QDir().mkdir(m_drive->lower + QStringLiteral("/alice")));
    const QString nested = m_drive->lower + QStringLiteral("/alice/nested");
    ASSERT_TRUE(checking::BtrfsDrive::makeSubvolume(nested));
    std::unique_ptr<AppModel> model = makeModel();
    model->setVolumes(platform::Volumes::system());
    await(model->launch());

    const LocationCandidate folder = await(model->candidate(nested));
    ASSERT_EQ(folder.overlap.kind, Overlap::none);
    await(model->addLocation(folder));
    const std::optional<checking::DriveInfo> around =
        checking::DriveInfo::containing(m_drive->lower);
    ASSERT_TRUE(around);
    const LocationCandidate drive = await(model->driveCandidate(*around));
    EXPECT_EQ(drive.overlap.kind, Overlap::none) << "its walk never enters the nested one";
    await(model->addLocation(drive));
    EXPECT_EQ(model->activeRecords().size(), 2u);
}

// Subvolumes of one file system share its identifier and its space: a scope of one of them
// names its own, as the drive list does, and a scope of all of them the file system, never
// one subvolume for the others.
TEST_F(BtrfsLocationsTest, TheCapacityOfAScopeNamesItsOwnSubvolumeOrTheWholeFileSystem)
{
    const QString projects = m_drive->lower + QStringLiteral("/projects");
    // A third subvolume, mounted inside the lower one; without it the test skips.
    if (!m_drive->mountNewSubvolume(QStringLiteral("projects"), projects))
        GTEST_SKIP() << "a third subvolume could not be mounted here";
    std::unique_ptr<AppModel> model = makeModel();
    model->setVolumes(platform::Volumes::system());
    await(model->launch());
    std::vector<std::pair<history::LocationScope, QString>> expected;
    for (const QString &place : {m_drive->upper, m_drive->lower, projects}) {
        const std::optional<checking::DriveInfo> drive = checking::DriveInfo::containing(place);
        ASSERT_TRUE(drive);
        const LocationCandidate candidate = await(model->driveCandidate(*drive));
        ASSERT_EQ(candidate.overlap.kind, Overlap::none) << place.toStdString();
        await(model->addLocation(candidate));
        // Each location's scope expects the name the drive list gives its own subvolume.
        expected.emplace_back(history::LocationScope::location(candidate.record.id),
                              drive->name);
    }
    // The first check commits one result for each of the three drives.
    ASSERT_EQ(await(model->runFirstCheck()).committed.size(), 3u);
    await(model->refresh());

    // Across all locations the expected name is the bare label, for the whole file system.
    expected.emplace_back(history::LocationScope::all(), QStringLiteral("tallydisk"));
    for (const auto &[scope, name] : expected) {
        SCOPED_TRACE(name.toStdString());
        const std::vector<history::VolumeReading> shown = model->history().volumesInScope(scope);
        // All three subvolumes share one file-system identifier, so each scope shows one reading,
        // never one per subvolume.
        ASSERT_EQ(shown.size(), 1u) << "one file system, one line";
        EXPECT_EQ(shown[0].name, name);
    }
    // For example the third reads "tallydisk (projects)": label, then the subvolume in brackets.
    EXPECT_EQ(expected[2].second, QStringLiteral("tallydisk (projects)"));
}

// A shared folder bound into another user's home: chosen at the mount point, it is that
// folder, not the subvolume the bind mount comes from.
TEST_F(BtrfsLocationsTest, AFolderChosenAtABindMountPointHoldsTheBoundFilesOnly)
{
    const QString shared = m_drive->lower + QStringLiteral("/bob/shared");
    const QString bound = m_drive->lower + QStringLiteral("/alice/bm");
    ASSERT_TRUE(QDir().mkpath(shared + QStringLiteral("/sub")) && QDir().mkpath(bound));
    for (const QString &file : {m_drive->lower + QStringLiteral("/bob/own.txt"),
                                shared + QStringLiteral("/a.txt"),
                                shared + QStringLiteral("/sub/b.txt")}) {
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    }
    // Bind mounts need rights some machines lack; the test then skips.
    const history::BindMount binding(QFile::encodeName(shared), QFile::encodeName(bound));
    if (!binding.isMounted())
        GTEST_SKIP() << "bind mounts are refused here";
    std::unique_ptr<AppModel> model = makeModel();
    model->setVolumes(platform::Volumes::system());
    await(model->launch());

    const LocationCandidate folder = await(model->candidate(bound));
    EXPECT_EQ(folder.record.kind, history::LocationKind::folder);
    EXPECT_EQ(folder.record.name, QStringLiteral("bm"));
    EXPECT_EQ(folder.record.scanPath, bound);
    ASSERT_EQ(folder.overlap.kind, Overlap::none);
    await(model->addLocation(folder));
    const std::optional<checking::DriveInfo> home =
        checking::DriveInfo::containing(m_drive->lower);
    ASSERT_TRUE(home);
    // The lower drive contains the folder, because the bound folder lies under its mount path.
    EXPECT_EQ(await(model->driveCandidate(*home)).overlap,
              (checking::LocationOverlap{Overlap::contains, {folder.record.id}}))
        << "the subvolume reaches the bound folder at its own path";
    // Start Tracking.
    ASSERT_EQ(await(model->runFirstCheck()).committed.size(), 1u);
    // The model is destroyed before a separate store reads the same data directory.
    model.reset();

    history::HistoryStore store(dataDirectory());
    const std::vector<QString> recorded =
        store.reader().performAndWait([&](history::SQLiteConnection &connection) {
            history::SQLiteStatement rows = connection.prepare(
                QStringLiteral("SELECT rel_path FROM inventory WHERE location_id = ? "
                               "ORDER BY rel_path"));
            rows.bind({folder.record.id.rawValue});
            std::vector<QString> paths;
            while (rows.step())
                paths.push_back(rows.text(0));
            return paths;
        });
    // Paths are relative to the bound folder and sorted by the query; own.txt is absent.
    EXPECT_EQ(recorded, (std::vector{QStringLiteral("a.txt"), QStringLiteral("sub/b.txt")}));
}

// false runs the upper subvolume first, true the lower, named UpperFirst and LowerFirst.
INSTANTIATE_TEST_SUITE_P(InEitherOrder, BtrfsLocationsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &order) {
                             return order.param ? "LowerFirst" : "UpperFirst";
                         });

} // namespace
} // namespace tallyro::app
