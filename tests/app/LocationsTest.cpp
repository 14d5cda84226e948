/*
 * Tests how AppModel adds, stops and re-chooses locations over a real history in a temporary
 * folder, reading the store back after each step. LocationsTest seeds the history before any model
 * opens it, launches a model in tracking mode, and reads its records, statuses and per-location
 * check counts. Some tests run checks or send coordinator and mount events, then compare the
 * model's notices and access hindrances. ChosenAgainOnADriveTest mounts a loop drive and judges
 * choices against the system's real mounts. Tests that need root, a listed drive or mount
 * propagation skip themselves when the system refuses.
 */
#include "../checking/AskedVolumes.h"
#include "../checking/LoopDrive.h"
#include "../history/BindMount.h"
#include "LifecycleFixture.h"
#include "ModelTestSupport.h"
#include "TestFiles.h"

#include "app/CoordinatorEventStream.h"
#include "app/LocationChoiceError.h"
#include "checking/DriveInfo.h"
#include "checking/ScanCoordinator.h"
#include "platform/Bookmark.h"
#include "platform/MountPicture.h"
#include "platform/Volumes.h"

#include <QDataStream>
#include <QDir>

#include <sys/mount.h>
#include <sys/stat.h>

namespace tallyro::app {
namespace {

using history::LocationStatus;

// A model in tracking mode over an open history holding the given locations.
class LocationsTest : public LifecycleFixture {
protected:
    // Seeding must come before makeModel, since seed opens its own HistoryStore on the data
    // directory. With withStartingPoints false the records have no baseline_at, so they read as
    // never checked. The check uses EXPECT because gtest's ASSERT macros can only be used in
    // functions returning void.
    std::unique_ptr<AppModel> openModel(const std::vector<history::LocationRecord> &records,
                                        bool withStartingPoints)
    {
        seed([&](history::SQLiteConnection &connection) {
            for (const history::LocationRecord &record : records)
                insert(connection, record, withStartingPoints);
        });
        std::unique_ptr<AppModel> model = makeModel();
        await(model->launch());
        EXPECT_TRUE(model->isHistoryOpen());
        return model;
    }

    // Searches the model's cached records, so it only reflects direct store writes after
    // reloadRecords. Records marked with removedAt are still found here; a location deleted
    // outright returns nullopt, which is how the tests tell the two apart.
    std::optional<history::LocationRecord> stored(const AppModel &model,
                                                  const history::LocationID &id) const
    {
        for (const history::LocationRecord &record : model.records()) {
            if (record.id == id)
                return record;
        }
        return std::nullopt;
    }

    // mkpath creates any missing parents and succeeds if the folder already exists; the result
    // lies under the temporary folder, so it is on "test-volume".
    QString makeFolder(const QString &name) const
    {
        EXPECT_TRUE(QDir(m_folder.path()).mkpath(name));
        return m_folder.filePath(name);
    }

    // A folder location at a folder made there with one file, remembered through the mounts
    // it is seen through now, as including it does.
    history::LocationRecord includedFolder(const QString &relativePath) const
    {
        // The name is the path's last part, so "home/bob" gives a location named "bob". The file
        // gives the folder content of its own, unlike a cover folder holding other.txt.
        history::LocationRecord record = folderRecord(QFileInfo(relativePath).fileName());
        record.path = record.scanPath = makeFolder(relativePath);
        EXPECT_TRUE(testing::writeFile(record.path + QStringLiteral("/own.txt"), "own"));
        record.bookmark = platform::Bookmark::make(record.path);
        return record;
    }

    // Writes the status straight through the store's writer, then reloads so the model's cached
    // records and notices follow it; without the reload, stored() would still show the old status.
    void setStatus(AppModel &model, const history::LocationID &id, LocationStatus status) const
    {
        model.store()->writer().performAndWait([&](history::SQLiteConnection &connection) {
            history::HistoryStore::setStatus(connection, status, id);
        });
        await(model.reloadRecords());
    }

    // Counts the scan_runs rows of one location through the reader. A missing scalar gives -1, so
    // a failed query never reads as zero checks.
    std::int64_t checksOf(AppModel &model, const history::LocationID &id) const
    {
        const QString count =
            QStringLiteral("SELECT COUNT(*) FROM scan_runs WHERE location_id = ?");
        return model.store()->reader().performAndWait([&](history::SQLiteConnection &connection) {
            return connection.scalarInt64(count, {id.rawValue}).value_or(-1);
        });
    }
};

// Music has a starting point, so it counts as checked. Films is added through candidate and
// addLocation without one. The temporary folder is the mount point of "test-volume", so choosing
// it gives a volume-kind candidate that contains both folders.
TEST_F(LocationsTest, AddingTheDriveReplacesTheFoldersItContains)
{
    const history::LocationRecord checked = folderRecord(QStringLiteral("Music"));
    std::unique_ptr<AppModel> model = openModel({checked}, true);
    // The inner await yields the candidate for the new folder; the outer one adds it.
    await(model->addLocation(await(model->candidate(makeFolder(QStringLiteral("Films"))))));
    ASSERT_EQ(model->records().size(), 2u);
    // Films is taken as the last record, the one just added.
    const history::LocationID films = model->records().back().id;

    const LocationCandidate drive = await(model->candidate(m_folder.path()));
    EXPECT_EQ(drive.record.kind, history::LocationKind::volume);
    EXPECT_EQ(drive.overlap.kind, checking::LocationOverlap::Kind::contains);
    await(model->addLocation(drive));

    // The folder with history keeps it, stopped; the one never checked is gone.
    const std::optional<history::LocationRecord> music = stored(*model, checked.id);
    // Music counts as checked, so it is kept with a removal time and a paused status rather than
    // deleted.
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->removedAt);
    EXPECT_EQ(music->status, LocationStatus::paused);
    EXPECT_FALSE(stored(*model, films));
    ASSERT_EQ(model->activeRecords().size(), 1u);
    EXPECT_EQ(model->activeRecords().front().path, m_folder.path());
}

// Films is inserted after launch, so the model only sees it after the reload. The drive's
// candidate is judged while both folders are active, and then its insert is made to fail.
TEST_F(LocationsTest, AnIncludeTheStoreRefusesLeavesEveryLocationAsItWas)
{
    const history::LocationRecord music = folderRecord(QStringLiteral("Music"));
    const history::LocationRecord films = folderRecord(QStringLiteral("Films"));
    std::unique_ptr<AppModel> model = openModel({music}, true);
    model->store()->writer().performAndWait([&](history::SQLiteConnection &connection) {
        history::HistoryStore::insertLocation(connection, films);
    });
    await(model->reloadRecords());
    const LocationCandidate drive = await(model->candidate(m_folder.path()));
    ASSERT_EQ(drive.overlap.kind, checking::LocationOverlap::Kind::contains);
    // The store fails on the new record, as a full disk would.
    model->store()->writer().performAndWait([](history::SQLiteConnection &connection) {
        // A TEMP trigger exists only on the writer's connection, and it aborts every insert into
        // locations with the given message.
        connection.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON locations "
                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    });

    // EXPECT_ANY_THROW is used because the test does not pin the error type, only that the
    // addition fails.
    EXPECT_ANY_THROW(await(model->addLocation(drive)));

    // Reloading reads the store afresh, so the assertions check what was actually written, not
    // only the model's cached list.
    await(model->reloadRecords());
    ASSERT_EQ(model->activeRecords().size(), 2u);
    EXPECT_TRUE(stored(*model, music.id));
    EXPECT_TRUE(stored(*model, films.id));
    EXPECT_FALSE(stored(*model, drive.record.id));
}

// Both candidates are judged before either is added, so the second still sees no overlap. The
// duplicate can only be caught when the additions run.
TEST_F(LocationsTest, TheSameFolderChosenTwiceInQuickSuccessionIsAddedOnce)
{
    std::unique_ptr<AppModel> model = openModel({}, false);
    const QString path = makeFolder(QStringLiteral("Photos"));
    const LocationCandidate first = await(model->candidate(path));
    const LocationCandidate second = await(model->candidate(path));
    EXPECT_EQ(second.overlap.kind, checking::LocationOverlap::Kind::none);

    // Both additions are started before either is awaited, so they can be in flight at the same
    // time.
    QCoro::Task<> firstAddition = model->addLocation(first);
    QCoro::Task<> secondAddition = model->addLocation(second);
    await(std::move(firstAddition));
    await(std::move(secondAddition));

    EXPECT_EQ(model->records().size(), 1u);
    EXPECT_EQ(model->locationName(model->records().front().id), QStringLiteral("Photos"));
}

// Each extra volume brings one refusal. The share is not local, /media/old has no ID or name, the
// phone does not answer, and /dev/shm is not browsable. /no/such/folder lies under no listed
// volume.
TEST_F(LocationsTest, AFolderOffEveryDriveIsRefusedForItsRealCause)
{
    // diskVolume takes the path, then the ID, then the name, as SetUp's "test-volume"/"Test" and
    // folderRecord's volume fields show.
    platform::Volume share = checking::diskVolume(QStringLiteral("/mnt/share"), {}, {});
    share.isLocal = false;
    m_volumes.volumes.push_back(share);
    m_volumes.volumes.push_back(checking::diskVolume(QStringLiteral("/media/old"), {}, {}));
    platform::Volume phone =
        checking::diskVolume(QStringLiteral("/media/phone"), {}, QStringLiteral("Phone"));
    phone.isAnswering = false;
    m_volumes.volumes.push_back(phone);
    platform::Volume memory = checking::diskVolume(QStringLiteral("/dev/shm"), {}, {});
    memory.isBrowsable = false;
    m_volumes.volumes.push_back(memory);
    std::unique_ptr<AppModel> model = openModel({}, false);
    const QString notStorage =
        QStringLiteral("Tallyro can't include folders on memory-backed or pseudo file systems, "
                       "such as /dev/shm or /proc: nothing in them is kept on a drive.");
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/proc/sys"), notStorage},
        {QStringLiteral("/dev/shm"), notStorage},
        {QStringLiteral("/mnt/share/Films"),
         QStringLiteral("Tallyro can only check folders on drives connected to this computer.")},
        {QStringLiteral("/media/old/Photos"),
         QStringLiteral("Tallyro can't recognize the drive that holds this folder: it reports "
                        "no name or ID that stays the same after a restart.")},
        {QStringLiteral("/media/phone/DCIM"),
         QStringLiteral("The drive “Phone” isn't answering. Try again once it responds.")},
        {QStringLiteral("/no/such/folder"),
         QStringLiteral("Tallyro can't open this folder. Check that it still exists and that "
                        "you can open it.")},
    };
    // Only LocationChoiceError is caught, so any other exception fails the test. An accepted path
    // records a failure and the loop goes on to the next case.
    for (const auto &[path, refusal] : cases) {
        try {
            await(model->candidate(path));
            ADD_FAILURE() << "accepted " << path.toStdString();
        } catch (const LocationChoiceError &error) {
            EXPECT_EQ(error.description(), refusal) << path.toStdString();
        }
    }
}

// A plain file is created where the data directory should be, so no history can be made there.
// Launch still finishes, but store() is null.
TEST_F(LocationsTest, AddingWithoutAnOpenHistoryIsAnError)
{
    QFile blocker(dataDirectory());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    std::unique_ptr<AppModel> model = makeModel();
    await(model->launch());
    ASSERT_FALSE(model->store());
    // The candidate is built by hand with only a record, since nothing has to be judged for the
    // addition to be refused.
    LocationCandidate candidate;
    candidate.record = folderRecord(QStringLiteral("Music"));
    EXPECT_THROW(await(model->addLocation(candidate)), LocationChoiceError);
}

// The model reads Music with no starting point. The baseline is then written behind its back, so
// its cached record is stale when the stop arrives.
TEST_F(LocationsTest, StoppingWhileTheFirstCheckSetsTheStartingPointKeepsItStopped)
{
    const history::LocationRecord record = folderRecord(QStringLiteral("Music"));
    std::unique_ptr<AppModel> model = openModel({record}, false);
    ASSERT_FALSE(model->records().front().baselineAt);
    // The first check commits after the model read the records.
    model->store()->writer().performAndWait(
        [&](history::SQLiteConnection &connection) { markStartingPoint(connection, record.id); });

    // The test expects the stop to go by the store's current baseline. The location is kept with
    // removedAt and paused instead of being deleted, as a never-checked one would be.
    await(model->stopTracking(record.id, true));

    const std::optional<history::LocationRecord> stopped = stored(*model, record.id);
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(stopped->removedAt);
    EXPECT_EQ(stopped->status, LocationStatus::paused);
    EXPECT_TRUE(model->activeRecords().empty());
    // With no active location left, no scheduler remains.
    EXPECT_FALSE(model->hasScheduler());
}

// Stopping the location whose walk the running check holds, once for a location that never
// completed a check and once for one that did.
class StoppingDuringAWalkTest : public LocationsTest, public ::testing::WithParamInterface<bool> {
protected:
    // Enough files that the walk also looks at its flag on the way, not only at its end.
    void fill(const QString &folder, int files) const
    {
        // Files get sizes of file % 100 bytes, so they range from empty up to 99 bytes.
        for (int file = 0; file < files; ++file) {
            QFile content(QStringLiteral("%1/%2.txt").arg(folder).arg(file));
            ASSERT_TRUE(content.open(QIODevice::WriteOnly));
            content.write(QByteArray(file % 100, 'x'));
        }
    }
};

// The parameter decides whether Large already has a starting point, which decides whether the stop
// keeps its record or deletes it. Small always has one.
TEST_P(StoppingDuringAWalkTest, EndsThatWalkAtOnceAndTheRunGoesOn)
{
    const bool checkedBefore = GetParam();
    history::LocationRecord large = folderRecord(QStringLiteral("Large"));
    history::LocationRecord small = folderRecord(QStringLiteral("Small"));
    // One second later, so Large comes first in the run, which the wait below relies on.
    small.addedAt = large.addedAt.addSecs(1);
    fill(makeFolder(large.name), 3000);
    fill(makeFolder(small.name), 3);
    // With bookmarks, access writes nothing before the walks.
    large.bookmark = platform::Bookmark::make(large.path);
    small.bookmark = platform::Bookmark::make(small.path);
    seed([&](history::SQLiteConnection &connection) {
        insert(connection, large, checkedBefore);
        insert(connection, small, true);
    });
    std::unique_ptr<AppModel> model = makeModel();
    await(model->launch());
    ASSERT_EQ(model->mode(), AppMode::tracking());

    // Both tasks are created inside the block but awaited after it, once the writer is released,
    // so they are held in optionals.
    std::optional<QCoro::Task<>> run;
    std::optional<QCoro::Task<>> stop;
    {
        // Holds the writer, so the walk of Large waits there, queued, until the stop is made.
        history::QueueBlock block(model->store()->writer());
        // The run is started but not awaited. Awaiting it here would wait forever on the held
        // writer.
        run.emplace(model->runChecks());
        // Waits until the run reports Large as the location being checked.
        ASSERT_TRUE(testing::waitUntil(
            [&] { return model->checking() && model->checking()->locationName == large.name; }));
        // A call behind the coordinator's step that sent Large's start: once it has run, the
        // walk of Large is queued on the writer.
        testing::settleCoordinator(*model);
        // Only started here: with the writer held, the stop cannot complete inside this block.
        stop.emplace(model->stopTracking(large.id, true));
        // The stop tells the coordinator to end the walk; let that land before the walk can
        // start, or a quick walk may finish first.
        testing::settleCoordinator(*model);
    }
    // The stop is queued behind the walk of Large: it returns once that walk has ended.
    await(std::move(*stop));
    // No scan_runs row for Large means its walk ended without a commit.
    EXPECT_EQ(checksOf(*model, large.id), 0) << "the walk of Large was committed";
    const std::optional<history::LocationRecord> stopped = stored(*model, large.id);
    // A location that was checked before keeps its history, stopped. One never checked is removed.
    if (checkedBefore) {
        ASSERT_TRUE(stopped);
        EXPECT_TRUE(stopped->removedAt);
        EXPECT_EQ(stopped->status, LocationStatus::paused);
    } else {
        EXPECT_FALSE(stopped) << "a location never checked goes entirely";
    }

    // The run's summary may come through an event after the task ends, so lastRun is polled. The
    // run is not cancelled, and only Small's check is committed.
    await(std::move(*run));
    ASSERT_TRUE(testing::waitUntil([&] { return model->lastRun().has_value(); }));
    EXPECT_FALSE(model->lastRun()->cancelled);
    ASSERT_EQ(model->lastRun()->committed.size(), 1u);
    EXPECT_EQ(model->lastRun()->committed.front().locationID, small.id);
    EXPECT_EQ(checksOf(*model, small.id), 1);
    EXPECT_EQ(checksOf(*model, large.id), 0);
}

// Bool() runs the suite once with false and once with true.
INSTANTIATE_TEST_SUITE_P(NeverCheckedOrCheckedBefore, StoppingDuringAWalkTest,
                         ::testing::Bool());

// A second volume with its own ID is mounted at "usb" inside the test volume's folder. A folder
// under it is therefore on another drive, even though its path lies under the temporary folder.
TEST_F(LocationsTest, RestoringAccessTakesOnlyAFolderOnTheSameDrive)
{
    using Kind = AccessRestoration::Kind;
    history::LocationRecord record = folderRecord(QStringLiteral("Music"));
    m_volumes.volumes.push_back(checking::diskVolume(makeFolder(QStringLiteral("usb")),
                                                     QStringLiteral("usb"),
                                                     QStringLiteral("USB")));
    std::unique_ptr<AppModel> model = openModel({record}, true);
    setStatus(*model, record.id, LocationStatus::needsAccess);
    // The notice shows as soon as setStatus reloads the records.
    EXPECT_EQ(model->notices(),
              std::vector<QString>{QStringLiteral("Tallyro needs access to Music.")});

    // /proc is not storage, so the choice is refused with an error rather than returned as a kind.
    EXPECT_THROW(await(model->restoreAccess(record.id, QStringLiteral("/proc"))),
                 LocationChoiceError);
    EXPECT_EQ(await(model->restoreAccess(record.id, makeFolder(QStringLiteral("usb/Music"))))
                  .kind,
              Kind::otherDrive);
    // An otherDrive result leaves the record unchanged.
    EXPECT_EQ(stored(*model, record.id)->status, LocationStatus::needsAccess);
    const QString moved = makeFolder(QStringLiteral("Moved Music"));
    // The folder as a chooser may hand it over, with a trailing separator.
    EXPECT_EQ(await(model->restoreAccess(record.id, moved + QStringLiteral("/"))).kind,
              Kind::restored);

    const std::optional<history::LocationRecord> restored = stored(*model, record.id);
    ASSERT_TRUE(restored);
    // The stored path has no trailing separator, although one was passed in.
    EXPECT_EQ(restored->path, moved);
    EXPECT_EQ(restored->status, LocationStatus::active);
    EXPECT_TRUE(restored->bookmark);
    EXPECT_TRUE(model->notices().empty());
}

// Music needs access; alice and bob are active. Each case chooses a folder that overlaps them in
// one way. The expected overlap lists the IDs it touches: home contains both, home/bob/Music is
// inside bob, and alice's own path is the same as alice.
TEST_F(LocationsTest, AFolderChosenAgainMustNotOverlapAnotherLocation)
{
    const history::LocationRecord music = includedFolder(QStringLiteral("Music"));
    const history::LocationRecord alice = includedFolder(QStringLiteral("home/alice"));
    const history::LocationRecord bob = includedFolder(QStringLiteral("home/bob"));
    std::unique_ptr<AppModel> model = openModel({music, alice, bob}, true);
    setStatus(*model, music.id, LocationStatus::needsAccess);
    using Overlap = checking::LocationOverlap;
    const struct Case {
        QString chosen;
        Overlap overlap;
    } cases[] = {
        {makeFolder(QStringLiteral("home")), {Overlap::Kind::contains, {alice.id, bob.id}}},
        {makeFolder(QStringLiteral("home/bob/Music")), {Overlap::Kind::inside, {bob.id}}},
        {alice.path, {Overlap::Kind::same, {alice.id}}},
    };
    const std::optional<history::LocationRecord> before = stored(*model, music.id);
    for (const Case &test : cases) {
        SCOPED_TRACE(test.chosen.toStdString());
        // An overlap is returned as a result, not thrown. The record stays exactly as it was
        // before the loop.
        const AccessRestoration refused = await(model->restoreAccess(music.id, test.chosen));
        EXPECT_EQ(refused.kind, AccessRestoration::Kind::overlaps);
        EXPECT_EQ(refused.chosen.overlap, test.overlap);
        // The refused candidate is named after the chosen folder's last part.
        EXPECT_EQ(refused.chosen.record.name, QFileInfo(test.chosen).fileName());
        EXPECT_EQ(stored(*model, music.id), before);
    }
    // Its own folder, moved, lies beside the others.
    EXPECT_EQ(await(model->restoreAccess(music.id, makeFolder(QStringLiteral("Music 2")))).kind,
              AccessRestoration::Kind::restored);
}

// Judged with the system's own mounts and drives, as a check is.
TEST_F(LocationsTest, ItsOwnPathCoveredByAMountIsRefusedAndNothingIsRecorded)
{
    // The record takes its volume ID and name from the real drive, so checks judged with the
    // system's volumes recognize it.
    history::LocationRecord bob = includedFolder(QStringLiteral("home/bob"));
    const std::optional<checking::DriveInfo> drive = checking::DriveInfo::containing(bob.path);
    if (!drive)
        GTEST_SKIP() << "the temporary folder lies on no drive the system lists";
    bob.volumeID = drive->id;
    bob.volumeName = drive->name;
    const QString cover = makeFolder(QStringLiteral("cover"));
    ASSERT_TRUE(testing::writeFile(cover + QStringLiteral("/other.txt"), "other"));
    seed([&](history::SQLiteConnection &connection) { insert(connection, bob, true); });
    std::unique_ptr<AppModel> model = makeModel();
    model->setVolumes(platform::Volumes::system());
    await(model->launch());
    // The first check commits once, before any cover is mounted.
    await(model->runChecks());
    ASSERT_EQ(checksOf(*model, bob.id), 1);

    // The cover folder, holding other.txt, is bound over the folder's path.
    const history::BindMount mount(QFile::encodeName(cover), QFile::encodeName(bob.path));
    if (!mount.isMounted())
        GTEST_SKIP() << "bind mounts need root";
    await(model->runChecks());
    await(model->reloadRecords());
    const std::optional<history::LocationRecord> hidden = stored(*model, bob.id);
    ASSERT_TRUE(hidden);
    // With the cover in place, the next check marks the folder as needing access instead of
    // walking it.
    ASSERT_EQ(hidden->status, LocationStatus::needsAccess);

    EXPECT_EQ(await(model->restoreAccess(bob.id, bob.path)).kind,
              AccessRestoration::Kind::coveredByMount);
    // A coveredByMount result writes nothing to the record.
    EXPECT_EQ(stored(*model, bob.id), hidden) << "the record is untouched";
    await(model->runChecks());
    // Still one check: the run did not walk the cover in the folder's place.
    EXPECT_EQ(checksOf(*model, bob.id), 1) << "the cover was walked as the folder";
}

// A folder reached through a bind mount (an fstab line) that was removed for good shows the
// folder below at its path: that one is the user's to choose.
TEST_F(LocationsTest, ItsPathIsTakenOnceTheMountItWasReachedThroughIsGone)
{
    // data/bob is bound over home/bob before the location is included, so its bookmark is made
    // through that mount.
    const QString data = makeFolder(QStringLiteral("data/bob"));
    const QString bobPath = makeFolder(QStringLiteral("home/bob"));
    std::optional<history::BindMount> mount;
    mount.emplace(QFile::encodeName(data), QFile::encodeName(bobPath));
    if (!mount->isMounted())
        GTEST_SKIP() << "bind mounts need root";
    const history::LocationRecord bob = includedFolder(QStringLiteral("home/bob"));
    std::unique_ptr<AppModel> model = openModel({bob}, true);
    await(model->runChecks());
    // Resetting the optional ends the mount, as the following check relies on; home/bob then shows
    // its own, empty folder.
    mount.reset();
    await(model->runChecks());
    await(model->reloadRecords());
    // The folder seen after the unmount is not the one remembered, so the check marks the location
    // as needing access.
    ASSERT_EQ(stored(*model, bob.id)->status, LocationStatus::needsAccess);

    EXPECT_EQ(await(model->restoreAccess(bob.id, bob.path)).kind,
              AccessRestoration::Kind::restored);
    EXPECT_EQ(stored(*model, bob.id)->status, LocationStatus::active);
    // The new bookmark is made with no mount over the path, so it differs from the one made
    // through the bind.
    EXPECT_NE(stored(*model, bob.id)->bookmark, bob.bookmark) << "made through no mount";
}

TEST_F(LocationsTest, TheNoticeOfALocationThatNeedsAccessSaysWhy)
{
    using Hindrance = checking::AccessState::Hindrance;
    // folderRecord makes no folder, so none of these three paths exist at first.
    const history::LocationRecord locked = folderRecord(QStringLiteral("Locked"));
    const history::LocationRecord covered = folderRecord(QStringLiteral("Covered"));
    const history::LocationRecord moved = folderRecord(QStringLiteral("Moved"));
    std::unique_ptr<AppModel> model = openModel({locked, covered, moved}, true);
    checking::CheckRunSummary run;
    for (const history::LocationRecord &record : {locked, covered, moved}) {
        setStatus(*model, record.id, LocationStatus::needsAccess);
        run.unavailable[record.id] = LocationStatus::needsAccess;
    }
    run.hindrances = {{locked.id, Hindrance::unreachable},
                      {covered.id, Hindrance::coveredByMount},
                      {moved.id, Hindrance::notAtPath}};
    // The run's end, as the coordinator sends it.
    auto events = std::make_shared<CoordinatorEventStream>();
    model->attach(model->store(), model->coordinator(), events);
    events->send({checking::CoordinatorEvent::Finished{run}});
    // Waiting until lastRun equals the sent summary makes sure the event was handled before the
    // notices are read.
    ASSERT_TRUE(testing::waitUntil([&] { return model->lastRun() == run; }));
    EXPECT_EQ(model->notices(),
              (std::vector<QString>{
                  QStringLiteral("Tallyro needs access to Locked."),
                  QStringLiteral("A mount covers Covered. Tallyro checks it again once the "
                                 "mount goes."),
                  QStringLiteral("Moved is no longer at its path. Choose it again to continue "
                                 "checking."),
              }));

    // The mount gone, the folder is found again at once; the one that moved still is not.
    makeFolder(QStringLiteral("Covered"));
    // The unmount event makes the model judge its locations again without a check run.
    emit m_events->unmounted();
    ASSERT_TRUE(testing::waitUntil(
        [&] { return model->accessHindrances().of(covered.id) == Hindrance::unreachable; }));
    // Covered is active again, while Moved still has the notAtPath hindrance and its notice.
    EXPECT_EQ(stored(*model, covered.id)->status, LocationStatus::active);
    EXPECT_EQ(model->accessHindrances().of(moved.id), Hindrance::notAtPath);
    EXPECT_EQ(model->notices().back(),
              QStringLiteral("Moved is no longer at its path. Choose it again to continue "
                             "checking."));
}

// A mount event finds a folder gone from its path: the window says so, as after a check.
TEST_F(LocationsTest, AMountEventThatFindsALocationNeedingAccessSaysWhy)
{
    const history::LocationRecord moved = includedFolder(QStringLiteral("Moved"));
    std::unique_ptr<AppModel> model = openModel({moved}, true);
    // The folder is moved into Archive, so nothing is left at its recorded path.
    ASSERT_TRUE(QDir().rename(moved.path, makeFolder(QStringLiteral("Archive")) + "/Moved"));

    // Only a mount event is sent; no check runs, yet the status and hindrance still follow.
    emit m_events->mounted();
    ASSERT_TRUE(testing::waitUntil([&] {
        return stored(*model, moved.id)->status == LocationStatus::needsAccess;
    }));
    EXPECT_EQ(model->accessHindrances().of(moved.id),
              checking::AccessState::Hindrance::notAtPath);
    EXPECT_EQ(model->notices().back(),
              QStringLiteral("Moved is no longer at its path. Choose it again to continue "
                             "checking."));
}

TEST_F(LocationsTest, ExampleModeRefusesLocationChanges)
{
    const history::LocationRecord record = folderRecord(QStringLiteral("Music"));
    std::unique_ptr<AppModel> model = openModel({record}, true);
    // In example mode, location changes are refused before anything is written, so no notice
    // appears.
    model->enterExample();
    EXPECT_THROW(await(model->stopTracking(record.id, true)), LocationChoiceError);
    EXPECT_TRUE(model->notices().empty());
    // An ID that matches no record gets the generic fallback name.
    EXPECT_EQ(model->locationName(history::LocationID{QStringLiteral("unknown")}),
              QStringLiteral("this location"));
}

// Folders of a loop-mounted ext4 drive, judged with the system's own mounts and drives as a
// check is, chosen again while mounts stand over them.
class ChosenAgainOnADriveTest : public LocationsTest {
protected:
    void SetUp() override
    {
        // The base SetUp must run first to add the fake volumes and settings. The drive lives in a
        // separate temporary folder, with links in that path resolved, so the mount point is kept
        // apart from "test-volume".
        LocationsTest::SetUp();
        m_drive = std::make_unique<checking::LoopDrive>(
            QFileInfo(m_drivesFolder.path()).canonicalFilePath());
        // makeAndMount returns an empty string on success and otherwise says why the drive is
        // unavailable. GTEST_SKIP in SetUp skips the test body as well.
        if (const QString unavailable = m_drive->makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
    }

    // A folder of the drive, made with one file in it.
    QString onDrive(const QString &relativePath) const
    {
        const QString path = m_drive->mountPoint + QLatin1Char('/') + relativePath;
        EXPECT_TRUE(QDir().mkpath(path));
        EXPECT_TRUE(testing::writeFile(path + QStringLiteral("/own.txt"), "own"));
        return path;
    }

    // A location at `path` as Add Folder includes it: remembered through the mounts it is
    // seen through now.
    history::LocationRecord includedAt(const QString &path) const
    {
        // If no drive is found, the EXPECT records a failure and the volume fields are left empty.
        // ASSERT cannot be used here because the function returns a value.
        history::LocationRecord record = folderRecord(QFileInfo(path).fileName());
        record.path = record.scanPath = path;
        const std::optional<checking::DriveInfo> drive = checking::DriveInfo::containing(path);
        EXPECT_TRUE(drive);
        record.volumeID = drive ? drive->id : QString();
        record.volumeName = drive ? drive->name : QString();
        record.bookmark = platform::Bookmark::make(path);
        return record;
    }

    // Every record is seeded with a starting point. The system's volumes are set before launch, so
    // the history opens and checks run against the real mounts.
    std::unique_ptr<AppModel> openOnSystem(const std::vector<history::LocationRecord> &records)
    {
        seed([&](history::SQLiteConnection &connection) {
            for (const history::LocationRecord &record : records)
                insert(connection, record, true);
        });
        std::unique_ptr<AppModel> model = makeModel();
        model->setVolumes(platform::Volumes::system());
        await(model->launch());
        return model;
    }

    // The mount the bookmark stored for the location names.
    std::optional<platform::Bookmark::MountPlace>
    bookmarkedMount(const AppModel &model, const history::LocationID &id) const
    {
        // Returns nullopt when there is no record, no bookmark, or a bookmark that cannot be read.
        const std::optional<history::LocationRecord> record = stored(model, id);
        if (!record || !record->bookmark)
            return std::nullopt;
        const std::optional<platform::Bookmark::Saved> saved =
            platform::Bookmark::read(*record->bookmark);
        return saved ? saved->mount : std::nullopt;
    }

    QTemporaryDir m_drivesFolder;
    std::unique_ptr<checking::LoopDrive> m_drive;
};

TEST_F(ChosenAgainOnADriveTest, TheCoverIsRefusedHoweverItsPathIsWritten)
{
    // The setup builds three ways of reaching a folder that a mount covers. A symbolic link to-t
    // in the temporary folder points at t, a location is added through the link "via" to "real",
    // and "elsewhere" will hold a second mount of the drive.
    const QString drive = m_drive->mountPoint;
    const QString elsewhere = QFileInfo(m_drivesFolder.path()).canonicalFilePath()
        + QStringLiteral("/elsewhere");
    const QString cover = onDrive(QStringLiteral("cover"));
    ASSERT_TRUE(testing::writeFile(cover + QStringLiteral("/other.txt"), "other"));
    const history::LocationRecord tracked = includedAt(onDrive(QStringLiteral("t")));
    onDrive(QStringLiteral("real/u"));
    ASSERT_TRUE(QFile::link(drive + QStringLiteral("/real"), drive + QStringLiteral("/via")));
    const history::LocationRecord linked = includedAt(drive + QStringLiteral("/via/u"));
    const QString toTracked = m_folder.filePath(QStringLiteral("to-t"));
    ASSERT_TRUE(QFile::link(tracked.path, toTracked));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    std::unique_ptr<AppModel> model = openOnSystem({tracked, linked});
    // Both locations are checked once before any cover exists, so later check counts can show
    // whether the cover was walked.
    await(model->runChecks());
    ASSERT_EQ(checksOf(*model, tracked.id), 1);
    ASSERT_EQ(checksOf(*model, linked.id), 1);

    // The drive's mount is shared, as systemd mounts are: a mount over its folder shows at
    // its other mount too.
    if (::mount("none", QFile::encodeName(drive).constData(), nullptr, MS_SHARED, nullptr) != 0)
        GTEST_SKIP() << "mount propagation is refused here";
    const history::BindMount again(QFile::encodeName(drive), QFile::encodeName(elsewhere));
    const QByteArray coverPath = QFile::encodeName(cover);
    const history::BindMount overTracked(coverPath, QFile::encodeName(tracked.path));
    const QString linkedFolder = drive + QStringLiteral("/real/u");
    // The linked location's real folder is covered directly, not through its link.
    const history::BindMount overLinked(coverPath, QFile::encodeName(linkedFolder));
    ASSERT_TRUE(again.isMounted() && overTracked.isMounted() && overLinked.isMounted());
    ASSERT_TRUE(QFile::exists(elsewhere + QStringLiteral("/t/other.txt")))
        << "the cover shows at the drive's other mount";
    // Statuses are set after the covers are mounted, which leaves both locations needing access.
    for (const history::LocationRecord &record : {tracked, linked})
        setStatus(*model, record.id, LocationStatus::needsAccess);

    const struct Case {
        const char *how;
        history::LocationRecord location;
        QString chosen;
    } cases[] = {
        {"through a symbolic link to its folder", tracked, toTracked},
        {"at the real path of a location added through a link", linked, linkedFolder},
        {"through another mount of its drive", tracked, elsewhere + QStringLiteral("/t")},
    };
    // Whichever way the path is written, each choice resolves to a covered folder. It must come
    // back as coveredByMount and leave the stored record as it was.
    for (const Case &test : cases) {
        SCOPED_TRACE(test.how);
        const std::optional<history::LocationRecord> before = stored(*model, test.location.id);
        EXPECT_EQ(await(model->restoreAccess(test.location.id, test.chosen)).kind,
                  AccessRestoration::Kind::coveredByMount);
        EXPECT_EQ(stored(*model, test.location.id), before) << "the record is untouched";
    }
    // No new runs: neither cover was walked as the location's folder.
    await(model->runChecks());
    EXPECT_EQ(checksOf(*model, tracked.id), 1) << "the cover was walked as the folder";
    EXPECT_EQ(checksOf(*model, linked.id), 1) << "the cover was walked as the folder";
}

TEST_F(ChosenAgainOnADriveTest, AFolderBoundOverItselfIsTakenAtItsPath)
{
    const history::LocationRecord folder = includedAt(onDrive(QStringLiteral("x")));
    std::unique_ptr<AppModel> model = openOnSystem({folder});
    const QByteArray path = QFile::encodeName(folder.path);
    // The folder is bound onto itself, so a mount stands at its path but shows the folder's own
    // content.
    const history::BindMount itself(path, path);
    if (!itself.isMounted())
        GTEST_SKIP() << "bind mounts need root";
    setStatus(*model, folder.id, LocationStatus::needsAccess);

    EXPECT_EQ(await(model->restoreAccess(folder.id, folder.path)).kind,
              AccessRestoration::Kind::restored);
    // The saved bookmark names the mount at the folder's own path together with "/x", the folder's
    // place on the drive.
    EXPECT_EQ(bookmarkedMount(*model, folder.id),
              (platform::Bookmark::MountPlace{folder.path, QStringLiteral("/x")}));
    await(model->runChecks());
    EXPECT_EQ(stored(*model, folder.id)->status, LocationStatus::active);
    EXPECT_EQ(checksOf(*model, folder.id), 1);
}

// Mounts that keep coming and going at the folder (a picture of them always stale, here), or a
// drive that doesn't answer: nothing is taken, and the sentence says why.
TEST_F(ChosenAgainOnADriveTest, AChoiceThatCantBeJudgedIsRefusedWithWhy)
{
    // changing's picture is taken before the cover is mounted, so it never matches the mounts
    // found while judging the choice.
    const history::LocationRecord folder = includedAt(onDrive(QStringLiteral("t")));
    checking::AskedVolumes changing;
    changing.picture = platform::MountPicture::taken();
    const history::BindMount cover(QFile::encodeName(onDrive(QStringLiteral("cover"))),
                                   QFile::encodeName(folder.path));
    if (!cover.isMounted())
        GTEST_SKIP() << "bind mounts need root";
    // silent makes the drive answer nothing.
    checking::AskedVolumes silent;
    silent.isSilent = true;
    std::unique_ptr<AppModel> model = openOnSystem({folder});
    setStatus(*model, folder.id, LocationStatus::needsAccess);
    const std::optional<history::LocationRecord> before = stored(*model, folder.id);

    const struct Case {
        const char *how;
        const platform::Volumes &volumes;
        QString sentence;
    } cases[] = {
        {"mounts changing", changing,
         QStringLiteral("The mounts at this folder keep changing, so Tallyro can't tell which "
                        "folder it is. Try again in a moment.")},
        {"a drive not answering", silent,
         QStringLiteral("The drive “TallyroTest” isn't answering. Try again once it responds.")},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.how);
        // Swapping the volumes per case makes the same choice of the folder's own path hit a
        // different refusal.
        model->setVolumes(test.volumes);
        try {
            await(model->restoreAccess(folder.id, folder.path));
            ADD_FAILURE() << "judged all the same";
        } catch (const LocationChoiceError &error) {
            EXPECT_EQ(error.description(), test.sentence);
        }
        // A refusal thrown as an error leaves the stored record exactly as it was before the loop.
        EXPECT_EQ(stored(*model, folder.id), before) << "the record is untouched";
    }
}

// A folder reached through a bind inside its own drive (an fstab line binding disk/real onto
// disk/Music), remembered by a version that kept no mount, after the drive came back at
// another device number: nothing tells whether a mount covers it, so it is taken.
TEST_F(ChosenAgainOnADriveTest, AnEarlierBookmarkOnABoundFolderIsTakenAtItsPath)
{
    // real is bound onto Music within the same drive, so Music shows real's content.
    const QString real = onDrive(QStringLiteral("real"));
    const QString music = m_drive->mountPoint + QStringLiteral("/Music");
    ASSERT_TRUE(QDir().mkdir(music));
    const history::BindMount fstab(QFile::encodeName(real), QFile::encodeName(music));
    if (!fstab.isMounted())
        GTEST_SKIP() << "bind mounts need root";
    history::LocationRecord record = includedAt(music);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(music).constData(), &status), 0);
    QByteArray earlier;
    // The stream writes straight into earlier. The pinned stream version keeps the byte layout
    // fixed, whichever Qt version runs the test.
    QDataStream stream(&earlier, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    // The header values are written as they stand, then the path, then a device number one above
    // the real one (so it matches no drive mounted now), then the real inode. The bookmark
    // therefore carries no mount.
    stream << quint32(0x544C5942) << quint8(1) << QFile::encodeName(music)
           << quint64(status.st_dev + 1) << quint64(status.st_ino);
    record.bookmark = earlier;
    std::unique_ptr<AppModel> model = openOnSystem({record});
    setStatus(*model, record.id, LocationStatus::needsAccess);

    // With no mount in the old bookmark and a device number that matches nothing, nothing shows
    // whether a mount covers the folder, so the folder at the path is taken.
    EXPECT_EQ(await(model->restoreAccess(record.id, music)).kind,
              AccessRestoration::Kind::restored);
    EXPECT_EQ(stored(*model, record.id)->status, LocationStatus::active);
    // The new bookmark records the bind at Music, coming from "/real" on the drive.
    EXPECT_EQ(bookmarkedMount(*model, record.id),
              (platform::Bookmark::MountPlace{music, QStringLiteral("/real")}));
    // After restoring, a check stays active and commits exactly one run for the location.
    await(model->runChecks());
    EXPECT_EQ(stored(*model, record.id)->status, LocationStatus::active);
    EXPECT_EQ(checksOf(*model, record.id), 1);
}

} // namespace
} // namespace tallyro::app
