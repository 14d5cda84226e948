/*
 * Tests ScanCoordinator against a real HistoryStore kept in a temporary folder, with the machine's
 * volumes replaced by TestVolumes or GatedVolumes. The fixture makes folders of small files and
 * adds them as locations. It runs checks, estimates or status refreshes, and records every
 * CoordinatorEvent the coordinator sends. The tests then compare the summaries, the stored
 * location records and a short outline of the events. Timing is steered from outside: QueueBlock
 * holds the store's reader, onEvent acts from inside a run, onMounted acts as a drive is looked
 * up, givePictures supplies mount tables, and bind mounts cover folders (those tests skip without
 * root). EstimatesTest moves every starting point ahead so that an estimates step has work to do.
 */
#include "../history/BindMount.h"
#include "../history/QueueBlock.h"
#include "Awaited.h"
#include "FakeVolumes.h"
#include "GatedVolumes.h"
#include "LocationRecords.h"

#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"
#include "history/SQLiteError.h"
#include "platform/Bookmark.h"
#include "platform/MountPicture.h"
#include "platform/MountTable.h"
#include "platform/UniqueMountIds.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tallyro::checking {
namespace {

using history::LocationID;
using history::LocationRecord;
using history::LocationStatus;

// The volumes of this machine, with the one that holds the test folder given an
// identifier (a container's root file system often has none), and a hook that runs
// whenever a drive look-up asks for a mounted volume. Copies share the list and the hook.
// Where a test gives them pictures of the mounts to take, they follow those pictures alone,
// as the system's volumes do, and count the pictures taken.
class TestVolumes final : public platform::Volumes {
    // Shared by every copy through m_pictures, so a copy held by the coordinator counts its
    // pictures where the test reads them. The mutex guards both fields, because the coordinator's
    // threads call freshPicture while the test thread calls givePictures and picturesTaken.
    struct Pictures {
        std::mutex mutex;
        std::function<std::shared_ptr<const platform::MountPicture>()> take;
        int taken = 0;
    };
    // Held by shared_ptr so that held() and withPicture() copies run the same hook; a hook the
    // test sets after the coordinator took its copy still reaches look-ups made through that copy.
    std::shared_ptr<std::function<void()>> m_hook = std::make_shared<std::function<void()>>();
    std::shared_ptr<Pictures> m_pictures = std::make_shared<Pictures>();
    // Kept per copy and set only by withPicture; while it is empty, picture() takes a fresh
    // picture each time.
    std::shared_ptr<const platform::MountPicture> m_picture;

public:
    // The fixture passes "/" as the mount path; the volume's identifier "test-volume" is the
    // default volumeID of addFolder, and a location given another identifier finds no volume.
    explicit TestVolumes(const QString &mountPath)
    {
        m_volumes.volumes.push_back(diskVolume(mountPath, QStringLiteral("test-volume"),
                                               QStringLiteral("Test")));
    }

    // Binds to *m_hook, so m_hook must stay declared above it to be built first; assigning to
    // onMounted replaces the one function that every copy shares.
    std::function<void()> &onMounted = *m_hook;

    // Taking the lock keeps the swap from racing with a freshPicture call on another thread; once
    // set, followsPicture reports true.
    void givePictures(std::function<std::shared_ptr<const platform::MountPicture>()> take)
    {
        const std::lock_guard lock(m_pictures->mutex);
        m_pictures->take = std::move(take);
    }
    // Counts every freshPicture call, including those reached through picture() on a copy without
    // a fixed picture and those that fall back to the base class.
    int picturesTaken() const
    {
        const std::lock_guard lock(m_pictures->mutex);
        return m_pictures->taken;
    }

    // The hook runs before the answer, so a test can change the disk at the moment the coordinator
    // looks for the drive and the answer already sees the change.
    std::vector<platform::Volume> mountedWhere(const Candidate &candidate) const override
    {
        runHook();
        return m_volumes.mountedWhere(candidate);
    }
    std::optional<platform::Volume> holding(const QString &path) const override
    {
        runHook();
        return m_volumes.holding(path);
    }
    // The time limit is ignored: answers here never wait, so a plain copy serves as the limited
    // view.
    std::shared_ptr<const platform::Volumes>
    withAnswerLimit(std::chrono::milliseconds) const override
    {
        return held();
    }
    // The copy shares the hook and the picture state, and keeps any fixed picture this object has.
    std::shared_ptr<const platform::Volumes> held() const override
    {
        return std::make_shared<const TestVolumes>(*this);
    }
    // A copy made by withPicture always answers with its one picture; every other copy takes a
    // fresh picture, counted, on each call.
    std::shared_ptr<const platform::MountPicture> picture() const override
    {
        return m_picture ? m_picture : freshPicture();
    }
    // The count rises before the choice, so a call counts whether it returns the test's picture or
    // the system's own picture.
    std::shared_ptr<const platform::MountPicture> freshPicture() const override
    {
        const std::lock_guard lock(m_pictures->mutex);
        ++m_pictures->taken;
        return m_pictures->take ? m_pictures->take() : Volumes::freshPicture();
    }
    // Copies this object, hook and picture state included, and pins the given picture on the copy
    // alone.
    std::shared_ptr<const platform::Volumes>
    withPicture(std::shared_ptr<const platform::MountPicture> picture) const override
    {
        auto volumes = std::make_shared<TestVolumes>(*this);
        volumes->m_picture = std::move(picture);
        return volumes;
    }
    // True only while a take function is set; an empty function passed to givePictures turns it
    // back to false.
    bool followsPicture() const override
    {
        const std::lock_guard lock(m_pictures->mutex);
        return bool(m_pictures->take);
    }

private:
    // The check matters: calling an empty std::function throws std::bad_function_call, and most
    // tests never set a hook.
    void runHook() const
    {
        if (onMounted)
            onMounted();
    }

    // Copied by value with each TestVolumes; the fixture fills it only in the constructor, and it
    // answers the look-ups after the hook has run.
    FakeVolumes m_volumes;
};

// The store and the coordinator use the same "data" file under the temporary folder, and the
// coordinator reports through a callback that records each event and then passes it on to onEvent.
class ScanCoordinatorTest : public testing::Test {
protected:
    // A fatal failure here ends SetUp, and GoogleTest then skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_store = std::make_shared<history::HistoryStore>(m_folder.filePath("data"));
        // The event mutex is held only for the push, so an onEvent handler that waits on the
        // coordinator blocks no other thread that is recording an event.
        m_coordinator = std::make_unique<ScanCoordinator>(
            m_store, m_folder.filePath("data"),
            [this](const CoordinatorEvent &event) {
                {
                    std::lock_guard lock(m_eventsMutex);
                    m_events.push_back(event);
                }
                // Read without a lock: tests set onEvent before they start the run whose events it
                // handles.
                if (onEvent)
                    onEvent(event);
            },
            m_volumes);
    }

    // Members are destroyed in reverse order, so m_events and its mutex would go before the
    // coordinator; resetting it here first keeps a late callback from touching them.
    void TearDown() override { m_coordinator.reset(); }

    // A folder of `files` small files, included as a location.
    LocationID addFolder(const QString &name, int files, const QString &volumeID = "test-volume")
    {
        // The files are 100, 101, 102… bytes long; for example, two files total 100 + 101 bytes,
        // which one test expects back as removed.
        const QString path = m_folder.filePath(name);
        QDir().mkpath(path);
        for (int index = 0; index < files; ++index)
            writeFile(path + QStringLiteral("/file-%1.txt").arg(index), 100 + index);
        LocationRecord record = locationAt(name, path, volumeID, QStringLiteral("Test"));
        // Each call adds one more second, so the locations of a test have distinct, rising
        // addition times; the first test expects its commits in the order the folders were added.
        record.addedAt = record.addedAt.addSecs(m_nextAddition++);
        awaited(m_store->addLocation(record));
        return record.id;
    }

    // A failed ASSERT here returns only from this helper, so the calling test goes on with the
    // file missing.
    static void writeFile(const QString &path, int size)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    }

    // Runs raw SQL on the store's writer queue and waits for it; tests use it to drop tables or
    // move stored times.
    void execute(const QString &sql)
    {
        awaited(m_store->writer().perform(
            [sql](history::SQLiteConnection &connection) { connection.exec(sql); }));
    }

    // Returns once the coordinator thread has handled every call made before: it answers
    // calls in order, and this one keeps estimates off, as they are unless a test turns
    // them on.
    void settleCoordinator() { awaited(m_coordinator->setEstimatesEnabled(false)); }

    // Returns a copy taken under the lock, so callers can walk it while the coordinator is still
    // sending events.
    std::vector<CoordinatorEvent> events()
    {
        std::lock_guard lock(m_eventsMutex);
        return m_events;
    }

    // The events in short: "started A", "progress A" (once for a series), "estimating A",
    // "finished".
    std::vector<QString> outline()
    {
        // Events from the fixture's SetUp count too, so a subclass that checks in SetUp sees those
        // lines first.
        std::vector<QString> lines;
        for (const CoordinatorEvent &event : events()) {
            QString line = std::visit(
                [](const auto &payload) -> QString {
                    using Payload = std::decay_t<decltype(payload)>;
                    if constexpr (std::is_same_v<Payload, CoordinatorEvent::Started>)
                        return "started " + payload.name;
                    else if constexpr (std::is_same_v<Payload, CoordinatorEvent::Progress>)
                        return "progress " + payload.name;
                    else if constexpr (std::is_same_v<Payload, CoordinatorEvent::Estimating>)
                        return "estimating " + payload.name;
                    else
                        return QStringLiteral("finished");
                },
                event.value);
            // Only repeated progress lines collapse: Started, Progress, Progress, Progress for
            // Photos gives "started Photos", "progress Photos", while two equal "started" lines
            // would both stay.
            if (lines.empty() || lines.back() != line || !line.startsWith("progress"))
                lines.push_back(line);
        }
        return lines;
    }

    // One summary for each Finished event, in the order the events arrived; a test that runs twice
    // expects two.
    std::vector<CheckRunSummary> finishedSummaries()
    {
        std::vector<CheckRunSummary> summaries;
        for (const CoordinatorEvent &event : events())
            if (const auto *finished = std::get_if<CoordinatorEvent::Finished>(&event.value))
                summaries.push_back(finished->summary);
        return summaries;
    }

    // Returns the first commit for the location, or nullopt when the run committed nothing for it.
    static std::optional<history::CheckCommit> commitOf(const CheckRunSummary &summary,
                                                        const LocationID &id)
    {
        const auto found = std::find_if(
            summary.committed.begin(), summary.committed.end(),
            [&](const history::CheckCommit &each) { return each.locationID == id; });
        if (found == summary.committed.end())
            return std::nullopt;
        return *found;
    }

    // Reads every location from the store; a missing id adds a non-fatal failure and returns a
    // default record, so the caller's checks go on against empty values.
    LocationRecord record(const LocationID &id)
    {
        for (const LocationRecord &record : awaited(m_store->locations()))
            if (record.id == id)
                return record;
        ADD_FAILURE() << "no location " << id.rawValue.toStdString();
        return {};
    }

    // Declared first and so destroyed last, after the store and coordinator that keep files in it.
    QTemporaryDir m_folder;
    // Every test shares this single volume at "/", holding the identifier "test-volume".
    TestVolumes m_volumes{QStringLiteral("/")};
    std::shared_ptr<history::HistoryStore> m_store;
    // Called on the thread that sends the event, after it was recorded.
    std::function<void(const CoordinatorEvent &)> onEvent;
    // Built in SetUp over m_store and m_volumes, and reset in TearDown before the members below it
    // go.
    std::unique_ptr<ScanCoordinator> m_coordinator;

private:
    // Guards m_events, which the coordinator's threads append to while the test thread reads it.
    std::mutex m_eventsMutex;
    std::vector<CoordinatorEvent> m_events;
    // Seconds added to each new location's addition time by addFolder.
    int m_nextAddition = 0;
};

TEST_F(ScanCoordinatorTest, ACallerArrivingDuringARunGetsThatRunsSummary)
{
    const LocationID photos = addFolder("Photos", 3);
    const LocationID music = addFolder("Music", 2);

    // The run cannot read its locations while the reader is held, so the second call finds
    // it going.
    history::QueueBlock block(m_store->reader());
    // A check run; it stops on the held reader before it has read its locations.
    QFuture<CheckRunSummary> first = m_coordinator->run(true);
    // Asks only for estimates, but joins the check run instead.
    QFuture<CheckRunSummary> second = m_coordinator->run(false);
    // Waits until the coordinator has handled both calls, so the second one is known to have
    // joined the first run before that run can go on and end.
    settleCoordinator();
    // From here the run reads its two locations and checks them in order of addition.
    block.release();
    const CheckRunSummary summary = awaited(first);

    // The estimates-only caller gets the check run's summary, and finishedSummaries shows that
    // only one run took place.
    EXPECT_EQ(awaited(second), summary);
    ASSERT_EQ(summary.committed.size(), 2u);
    EXPECT_EQ(summary.committed[0].locationID, photos);
    EXPECT_EQ(summary.committed[1].locationID, music);
    // The first check of a location records its baseline rather than changes.
    EXPECT_TRUE(summary.committed[0].isBaseline);
    EXPECT_FALSE(summary.cancelled);
    EXPECT_EQ(outline(), (std::vector<QString>{"started Photos", "progress Photos",
                                               "started Music", "progress Music", "finished"}));
    EXPECT_EQ(finishedSummaries(), std::vector<CheckRunSummary>{summary});
}

// The first run sets the baseline; the second one sees the 5000-byte file added since then.
TEST_F(ScanCoordinatorTest, ALaterRunRecordsTheChangesOfItsTree)
{
    addFolder("Photos", 3);
    awaited(m_coordinator->run(true));
    writeFile(m_folder.filePath("Photos/new.txt"), 5000);

    const CheckRunSummary summary = awaited(m_coordinator->run(true));

    ASSERT_EQ(summary.committed.size(), 1u);
    EXPECT_FALSE(summary.committed[0].isBaseline);
    // Only the new file counts; the three files of the baseline are unchanged.
    EXPECT_EQ(summary.committed[0].totals.added, 5000);
    EXPECT_EQ(finishedSummaries().size(), 2u);
}

TEST_F(ScanCoordinatorTest, StoppingDuringAWalkEndsTheRunWithoutLaterLocations)
{
    const LocationID photos = addFolder("Photos", 3);
    addFolder("Music", 2);
    // The first Progress event arrives while Photos is walked; waiting for stop there makes sure
    // the stop flag is up before the walk goes on.
    onEvent = [this](const CoordinatorEvent &event) {
        // On the writer thread, inside the walk: hold it until the flag is up.
        if (std::holds_alternative<CoordinatorEvent::Progress>(event.value))
            m_coordinator->stop().waitForFinished();
    };

    const CheckRunSummary summary = awaited(m_coordinator->run(true));

    // Music is never started, and nothing at all is committed, not even the Photos walk that was
    // under way.
    EXPECT_TRUE(summary.cancelled);
    EXPECT_TRUE(summary.committed.empty());
    EXPECT_TRUE(summary.unavailable.empty());
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(outline(), (std::vector<QString>{"started Photos", "progress Photos", "finished"}));
    // A stopped walk writes no baseline for Photos.
    EXPECT_FALSE(record(photos).baselineAt);
}

TEST_F(ScanCoordinatorTest, StoppingOneLocationDuringItsWalkEndsThatWalkAndTheRunGoesOn)
{
    const LocationID photos = addFolder("Photos", 3);
    const LocationID music = addFolder("Music", 2);
    // Only Photos is stopped; the wait keeps the walk of Photos on hold until its own stop has
    // landed.
    onEvent = [this, photos](const CoordinatorEvent &event) {
        // On the writer thread, inside the walk of Photos: hold it until its flag is up.
        const auto *progress = std::get_if<CoordinatorEvent::Progress>(&event.value);
        if (progress && progress->locationID == photos)
            m_coordinator->stopLocation(photos).waitForFinished();
    };

    const CheckRunSummary summary = awaited(m_coordinator->run(true));

    // A single stopped location does not mark the run as cancelled.
    EXPECT_FALSE(summary.cancelled);
    ASSERT_EQ(summary.committed.size(), 1u);
    EXPECT_EQ(summary.committed[0].locationID, music);
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(outline(), (std::vector<QString>{"started Photos", "progress Photos",
                                               "started Music", "progress Music", "finished"}));
    EXPECT_FALSE(record(photos).baselineAt);
}

TEST_F(ScanCoordinatorTest, ALocationStoppedAfterTheRunReadItIsLeftOutSilently)
{
    const LocationID photos = addFolder("Photos", 3);
    const LocationID music = addFolder("Music", 2);
    // On Photos' Started event the run has read Music's record already; the removal is queued on
    // the writer without waiting, ahead of Music's check.
    onEvent = [this, music](const CoordinatorEvent &event) {
        // The run already holds Music's record; the stop is written before its check.
        if (std::holds_alternative<CoordinatorEvent::Started>(event.value)
            && std::get<CoordinatorEvent::Started>(event.value).locationID != music)
            m_store->removeLocation(music, QDateTime::currentDateTimeUtc());
    };

    // Music is dropped without a failure or an unavailable entry.
    const CheckRunSummary summary = awaited(m_coordinator->run(true));

    ASSERT_EQ(summary.committed.size(), 1u);
    EXPECT_EQ(summary.committed[0].locationID, photos);
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_FALSE(record(music).baselineAt);
    // Removing a location leaves its record in the store, paused.
    EXPECT_EQ(record(music).status, LocationStatus::paused);
}

TEST_F(ScanCoordinatorTest, CancelReturnsOnceTheCancelledRunHasFinished)
{
    addFolder("Photos", 3);
    history::QueueBlock block(m_store->reader());
    // Held at the reader, as in the first test, so that the cancel reaches the coordinator while
    // this run is going.
    QFuture<CheckRunSummary> run = m_coordinator->run(true);
    // Reaches the coordinator while the run reads its locations, before the first check.
    QFuture<void> cancelling = m_coordinator->cancel();
    // Both calls have reached the coordinator before the reader is released.
    settleCoordinator();
    block.release();
    // The cancel future ends only after the run has ended.
    awaited(cancelling);

    // No location was started: the run was cancelled before its first check.
    EXPECT_EQ(outline(), std::vector<QString>{"finished"});
    EXPECT_TRUE(awaited(run).cancelled);
    // With no run going it returns at once and the next run is a fresh one.
    awaited(m_coordinator->cancel());
    EXPECT_FALSE(awaited(m_coordinator->run(true)).cancelled);
}

TEST_F(ScanCoordinatorTest, LocationsOutOfReachAreListedAndTheirStatusStored)
{
    // Its volume identifier matches no volume, so its drive is not found.
    const LocationID unplugged = addFolder("Unplugged", 1, "absent-volume");
    const LocationID vanished = addFolder("Vanished", 1);
    // The folder is gone while its volume is present.
    QDir(m_folder.filePath("Vanished")).removeRecursively();
    const LocationID photos = addFolder("Photos", 1);

    const CheckRunSummary summary = awaited(m_coordinator->run(true));

    // Each location out of reach is listed with its reason: disconnected for a missing volume,
    // needsAccess for a missing folder.
    EXPECT_EQ(summary.unavailable, (std::map<LocationID, LocationStatus>{
                                       {unplugged, LocationStatus::disconnected},
                                       {vanished, LocationStatus::needsAccess}}));
    ASSERT_EQ(summary.committed.size(), 1u);
    EXPECT_EQ(summary.committed[0].locationID, photos);
    EXPECT_EQ(record(unplugged).status, LocationStatus::disconnected);
    EXPECT_EQ(record(vanished).status, LocationStatus::needsAccess);
    // Locations out of reach are never started.
    EXPECT_EQ(outline(), (std::vector<QString>{"started Photos", "progress Photos", "finished"}));
}

TEST_F(ScanCoordinatorTest, AFolderThatVanishesForTheWalkOnlyIsCheckedAgainLater)
{
    const LocationID photos = addFolder("Photos", 2);
    const QString path = m_folder.filePath("Photos");
    const QString aside = m_folder.filePath("Photos moved");
    // The handler captures by reference; it stays valid because this test waits for the run before
    // its locals go.
    onEvent = [&](const CoordinatorEvent &event) {
        // Gone when the walk starts...
        if (std::holds_alternative<CoordinatorEvent::Started>(event.value)) {
            // Moved aside as the walk starts, so the walk finds nothing at the path.
            QDir().rename(path, aside);
            // ...and back when the coordinator looks for its drive again.
            m_volumes.onMounted = [&] {
                QDir().rename(aside, path);
                m_volumes.onMounted = nullptr;
            };
        }
    };

    const CheckRunSummary summary = awaited(m_coordinator->run(true));

    // The walk fails, but the later look-up finds the folder again, so the location gets a failure
    // to retry rather than being marked out of reach.
    EXPECT_EQ(summary.failures,
              (std::map<LocationID, QString>{
                  {photos, "The folder changed during the check. It will be checked again."}}));
    EXPECT_TRUE(summary.unavailable.empty());
    EXPECT_EQ(record(photos).status, LocationStatus::active);
}

TEST_F(ScanCoordinatorTest, AFailedReadAtTheStartOfARunBecomesItsOnlyFailure)
{
    addFolder("Photos", 1);
    // Breaks a table the run reads before its first check.
    execute("DROP TABLE exported_files");

    const CheckRunSummary summary = awaited(m_coordinator->run(true));

    ASSERT_EQ(summary.failures.size(), 1u);
    // A failure of the whole run is keyed by an empty LocationID.
    EXPECT_EQ(summary.failures.begin()->first, LocationID{});
    EXPECT_TRUE(summary.failures.begin()->second.contains("exported_files"));
    EXPECT_TRUE(summary.committed.empty());
    // No location is started after the failed read.
    EXPECT_EQ(outline(), std::vector<QString>{"finished"});
}

TEST_F(ScanCoordinatorTest, RefreshingStatusesStoresWhatChangedOfLocationsStillChecked)
{
    const LocationID back = addFolder("Back", 1);
    // Stored as needsAccess even though its folder is present, so that the refresh has a change to
    // write.
    execute(QStringLiteral("UPDATE locations SET status = 'needsAccess' WHERE id = '%1'")
                .arg(back.rawValue));
    const LocationID unplugged = addFolder("Unplugged", 1, "absent-volume");
    const LocationID stopped = addFolder("Stopped", 1, "absent-volume");
    // Removed, so its paused status must survive a refresh that would otherwise call it
    // disconnected.
    awaited(m_store->removeLocation(stopped, QDateTime::currentDateTimeUtc()));

    awaited(m_coordinator->refreshStatuses());

    EXPECT_EQ(record(back).status, LocationStatus::active);
    EXPECT_EQ(record(unplugged).status, LocationStatus::disconnected);
    EXPECT_EQ(record(stopped).status, LocationStatus::paused);
    // A refresh writes statuses but sends no events.
    EXPECT_TRUE(events().empty());
}

// A mount event's refresh reads the mounts once for all the locations, and looks up again only
// a location whose own mounts changed: those at and above its folder and those of its drive
// that show it, not a mount elsewhere nor a bind elsewhere of another of the drive's folders.
// A mount counts as unchanged only when it is known to be the very one: by the number the
// kernel gives it for good, else by its number, device numbers, root and mount point.
TEST_F(ScanCoordinatorTest, ARefreshReadsTheMountsOnceAndLooksUpOnlyWhereTheyChanged)
{
    using Entries = std::vector<platform::MountEntry>;
    // The real mount table now; every case picture below is a copy of it.
    const std::shared_ptr<const platform::MountPicture> now = platform::MountPicture::taken();
    const QString folder = QDir(m_folder.path()).canonicalPath();
    // The mount that shows the temporary folder; the changes below are placed relative to it.
    const std::optional<platform::MountEntry> shown =
        platform::MountTable::holding(now->entries(), folder, std::nullopt);
    ASSERT_TRUE(shown);
    // The mounts now, numbered for good or not, then changed by `change`.
    const auto reading = [&](bool isNumbered,
                             const std::function<void(Entries &)> &change = nullptr) {
        auto entries = std::make_shared<Entries>(now->entries());
        std::uint64_t number = 1'000;
        for (platform::MountEntry &entry : *entries)
            entry.uniqueId = isNumbered ? std::optional(++number) : std::nullopt;
        if (change)
            change(*entries);
        return std::make_shared<const platform::MountPicture>(now->text(), std::move(entries),
                                                              false);
    };
    // Every added mount gets mount id 1,000,000, and unique id 1,000,000 when numbered, and hangs
    // under the folder's mount.
    const auto adding = [&](platform::MountEntry mount, bool isNumbered = true) {
        mount.mountId = 1'000'000;
        mount.uniqueId = isNumbered ? std::optional(1'000'000) : std::nullopt;
        mount.parentId = shown->mountId;
        return [mount](Entries &entries) { entries.push_back(mount); };
    };
    // Unmounted and another file system mounted in its place on the same device number,
    // under the same mountinfo number: a disk swapped for another within one batch of events.
    const auto replacingItsMount = [&](Entries &entries) {
        for (platform::MountEntry &entry : entries) {
            if (entry.mountId == shown->mountId)
                entry.uniqueId = 2'000'000;
        }
    };
    // Another device, with its root mounted in a place that holds no location.
    platform::MountEntry otherDrive = *shown;
    otherDrive.deviceMajor = 4'000;
    otherDrive.root = QStringLiteral("/");
    otherDrive.mountPoint = QStringLiteral("/nowhere/elsewhere");
    // The same device, but another folder of it, bound in a place that holds no location.
    platform::MountEntry otherFolder = *shown;
    otherFolder.root = QStringLiteral("/nowhere/another folder");
    otherFolder.mountPoint = QStringLiteral("/nowhere/elsewhere");
    // otherDrive's file system mounted on the temporary folder itself, the parent of the tracked
    // folders.
    platform::MountEntry overParent = otherDrive;
    overParent.mountPoint = folder;
    struct Case {
        const char *what;
        std::shared_ptr<const platform::MountPicture> before;
        std::shared_ptr<const platform::MountPicture> after;
        bool isLookedUp;
    };
    // Each case starts from one of these two pictures, so the first refresh of a case sees the
    // same mounts as the baseline.
    const auto numbered = reading(true);
    const auto unnumbered = reading(false);
    const Case cases[] = {
        {"the same mounts", numbered, reading(true), false},
        {"another drive mounted elsewhere", numbered, reading(true, adding(otherDrive)), false},
        {"another folder of the drive bound elsewhere", numbered,
         reading(true, adding(otherFolder)), false},
        {"a mount over the folder's parent", numbered, reading(true, adding(overParent)), true},
        {"its mount replaced by one that reads alike", numbered, reading(true, replacingItsMount),
         true},
        {"the same mounts, unnumbered", unnumbered, reading(false), false},
        {"another drive mounted elsewhere, unnumbered", unnumbered,
         reading(false, adding(otherDrive, false)), false},
        {"a mount over the folder's parent, unnumbered", unnumbered,
         reading(false, adding(overParent, false)), true},
    };
    // Three locations, so one picture serving the whole refresh shows that the mounts are read
    // once for all of them rather than once each.
    for (const char *name : {"One", "Two", "Three"})
        addFolder(name, 1);
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        // Each case gets its own volumes and coordinator, so counts and hooks start at zero.
        TestVolumes volumes{QStringLiteral("/")};
        volumes.givePictures([picture = each.before] { return picture; });
        ScanCoordinator coordinator(
            m_store, m_folder.filePath("data"), [](const CoordinatorEvent &) {}, volumes);
        awaited(coordinator.refreshStatuses());
        // The first refresh takes one picture, the "before" one.
        EXPECT_EQ(volumes.picturesTaken(), 1);
        auto lookedUp = std::make_shared<std::atomic<int>>(0);
        // Set only after the first refresh, so the count covers only the look-ups of the second
        // refresh.
        volumes.onMounted = [lookedUp] { ++*lookedUp; };
        volumes.givePictures([picture = each.after] { return picture; });

        awaited(coordinator.refreshStatuses());

        // One more picture for the whole second refresh.
        EXPECT_EQ(volumes.picturesTaken(), 2);
        EXPECT_EQ(*lookedUp > 0, each.isLookedUp);
    }
}

// Where the kernel numbers mounts only as mountinfo does (before Linux 6.8; refused here), a
// refresh after a real bind elsewhere looks nothing up again, and one after a bind over a
// tracked folder looks that up.
TEST_F(ScanCoordinatorTest, WithoutMountNumbersForGoodARefreshLooksUpOnlyWhereMountsChanged)
{
    // Set before the coordinator is built, so mount numbers are refused from the start.
    qputenv(platform::UniqueMountIds::refusingVariable, "1");
    // Unsets the variable however the test ends, including through GTEST_SKIP or a failed ASSERT.
    const auto listing = qScopeGuard([] { qunsetenv(platform::UniqueMountIds::refusingVariable); });
    addFolder("Tracked", 1);
    addFolder("Other", 1);
    const QString elsewhere = m_folder.filePath("elsewhere");
    QDir().mkpath(elsewhere);
    TestVolumes volumes{QStringLiteral("/")};
    // Each refresh sees the real mount table as it is at that moment.
    volumes.givePictures([] { return platform::MountPicture::taken(); });
    ScanCoordinator coordinator(
        m_store, m_folder.filePath("data"), [](const CoordinatorEvent &) {}, volumes);
    awaited(coordinator.refreshStatuses());
    // Confirms the refusal took effect; otherwise this test would measure the numbered case.
    ASSERT_TRUE(std::ranges::none_of(platform::MountPicture::taken()->entries(),
                                     [](const platform::MountEntry &entry) {
                                         return entry.uniqueId.has_value();
                                     }));
    auto lookedUp = std::make_shared<std::atomic<int>>(0);
    volumes.onMounted = [lookedUp] { ++*lookedUp; };

    // Binds Other at elsewhere: a new mount, but not one that shows a tracked folder.
    const history::BindMount bound(QFile::encodeName(m_folder.filePath("Other")),
                                   QFile::encodeName(elsewhere));
    if (!bound.isMounted())
        GTEST_SKIP() << "bind mounts need root";
    awaited(coordinator.refreshStatuses());
    EXPECT_EQ(*lookedUp, 0) << "a bind elsewhere";

    // Binds elsewhere over Tracked, which changes the mounts that show that location.
    const history::BindMount covering(QFile::encodeName(elsewhere),
                                      QFile::encodeName(m_folder.filePath("Tracked")));
    ASSERT_TRUE(covering.isMounted());
    awaited(coordinator.refreshStatuses());
    EXPECT_GT(*lookedUp, 0) << "a bind over the folder";
}

// Refreshes asked for while the drive's answers are slow, as a storm of mount events asks for
// them: each location is looked up once at a time, and the refreshes still end with what is
// true after they were asked for.
TEST_F(ScanCoordinatorTest, RefreshesWhileLookUpsWaitAskEachLocationOnceAtATime)
{
    const LocationID kept = addFolder("Kept", 1);
    const LocationID gone = addFolder("Gone", 1);
    // Look-ups through GatedVolumes wait while it is closed, which stands in for a drive that
    // answers slowly.
    GatedVolumes volumes;
    volumes.fake.volumes.push_back(
        diskVolume(QStringLiteral("/"), QStringLiteral("test-volume"), QStringLiteral("Test")));
    ScanCoordinator coordinator(
        m_store, m_folder.filePath("data"), [](const CoordinatorEvent &) {}, volumes);
    volumes.close();
    QFuture<void> first = coordinator.refreshStatuses();
    // Both locations' look-ups of the first refresh are waiting at the gate.
    ASSERT_TRUE(QTest::qWaitFor([&] { return volumes.waiting() == 2; }));

    // Removed after the first refresh has already looked it up, so only a later refresh can see it
    // gone.
    ASSERT_TRUE(QDir(m_folder.filePath("Gone")).removeRecursively());
    std::vector<QFuture<void>> later;
    for (int refresh = 0; refresh < 20; ++refresh)
        later.push_back(coordinator.refreshStatuses());
    // Each later refresh has read the locations and asked for their look-ups.
    awaited(coordinator.setEstimatesEnabled(false));
    awaited(m_store->locations());
    awaited(coordinator.setEstimatesEnabled(false));
    volumes.open();

    awaited(first);
    for (const QFuture<void> &refreshed : later)
        awaited(refreshed);
    EXPECT_EQ(record(kept).status, LocationStatus::active);
    // The later refreshes bring Gone's new state even though the first refresh asked for its
    // look-up before the folder was removed.
    EXPECT_EQ(record(gone).status, LocationStatus::needsAccess);
    // At most one look-up per location waited at any time, although 21 refreshes asked for them.
    EXPECT_LE(volumes.mostWaiting(), 2);
}

// Mounts that change under every picture the decision takes (here: a picture that holds
// none of them) leave it undecided: the location is neither walked nor marked unreachable.
TEST_F(ScanCoordinatorTest, ALocationWhoseMountsKeepChangingIsLeftAsItWas)
{
    const LocationID photos = addFolder("Photos", 2);
    // A run first, so that the record has a bookmark and a baseline to leave alone.
    awaited(m_coordinator->run(true));
    const LocationRecord before = record(photos);
    ASSERT_TRUE(before.bookmark);
    // A change on disk that a walk would have recorded.
    writeFile(m_folder.filePath("Photos/added.txt"), 500);
    // An empty mount table with empty text; every picture the decision takes is this one, and it
    // matches no mount.
    const auto noMounts = std::make_shared<const platform::MountPicture>(
        QByteArray(), std::make_shared<const std::vector<platform::MountEntry>>());
    m_volumes.givePictures([noMounts] { return noMounts; });

    const CheckRunSummary summary = awaited(m_coordinator->run(true));

    EXPECT_TRUE(summary.committed.empty());
    EXPECT_TRUE(summary.unavailable.empty());
    EXPECT_TRUE(summary.failures.empty());
    // Nothing in the record changed, status included.
    EXPECT_EQ(record(photos), before);
}

// A bind mount of the location's own drive over its folder, or over a folder above it,
// shows another folder at its path; nothing on the drive changed.
TEST_F(ScanCoordinatorTest, AMountOverTheFolderOrAboveItRecordsNothingWhileThereOrAfter)
{
    struct Cover {
        const char *what;
        QString coveredFolder;
        QString shownFolder; // bound there: empty, or holding another "tracked"
        int filesShown;
    };
    // The first case covers the tracked folder with an empty folder; the second covers its parent
    // with a folder that holds another "tracked" folder of 3 files.
    const Cover covers[] = {
        {"the folder", "A/parent/tracked", "A/empty", 0},
        {"its parent", "B/parent", "B/cover", 3},
    };
    for (const Cover &cover : covers) {
        SCOPED_TRACE(cover.what);
        // The tracked folder is always <letter>/parent/tracked, so each case has its own tree and
        // its own location.
        const QString name = cover.coveredFolder.left(1) + "/parent/tracked";
        const LocationID tracked = addFolder(name, 20);
        const QString shown = m_folder.filePath(cover.shownFolder);
        QDir().mkpath(cover.filesShown > 0 ? shown + "/tracked" : shown);
        for (int index = 0; index < cover.filesShown; ++index)
            writeFile(shown + QStringLiteral("/tracked/other-%1").arg(index), 10);
        // Sets the baseline of the 20 files before the cover goes on.
        awaited(m_coordinator->run(true));

        std::optional<history::BindMount> mount;
        mount.emplace(QFile::encodeName(m_folder.filePath(cover.shownFolder)),
                      QFile::encodeName(m_folder.filePath(cover.coveredFolder)));
        if (!mount->isMounted())
            GTEST_SKIP() << "bind mounts need root";
        // The path now shows the cover's files rather than the tracked folder's, so the location
        // is reported as needsAccess and its tree stays as it was.
        const CheckRunSummary covered = awaited(m_coordinator->run(true));
        EXPECT_EQ(covered.unavailable, (std::map<LocationID, LocationStatus>{
                                           {tracked, LocationStatus::needsAccess}}));
        EXPECT_EQ(record(tracked).status, LocationStatus::needsAccess);

        // Resetting the optional removes the cover before the next run.
        mount.reset();
        const CheckRunSummary uncovered = awaited(m_coordinator->run(true));
        EXPECT_FALSE(uncovered.unavailable.contains(tracked));
        EXPECT_EQ(record(tracked).status, LocationStatus::active);
        const auto commit = std::find_if(
            uncovered.committed.begin(), uncovered.committed.end(),
            [&](const history::CheckCommit &each) { return each.locationID == tracked; });
        ASSERT_NE(commit, uncovered.committed.end());
        // Once uncovered, the same 20 files are found, and nothing is recorded as added or
        // removed.
        EXPECT_EQ(commit->totals, history::ChangeTotals{}) << "nothing changed on disk";
    }
}

TEST_F(ScanCoordinatorTest, AMountMadeOverTheFolderAsItsWalkStartsRecordsNothing)
{
    // Sets the baseline before the cover exists.
    const LocationID tracked = addFolder("C/tracked", 20);
    const QString empty = m_folder.filePath("C/empty");
    QDir().mkpath(empty);
    awaited(m_coordinator->run(true));
    std::optional<history::BindMount> mount;
    onEvent = [&](const CoordinatorEvent &event) {
        // Mounted on the first Started event only; the mount is attempted inside the run, which is
        // why the skip comes after it.
        if (std::holds_alternative<CoordinatorEvent::Started>(event.value) && !mount)
            mount.emplace(QFile::encodeName(empty),
                          QFile::encodeName(m_folder.filePath("C/tracked")));
    };

    const CheckRunSummary summary = awaited(m_coordinator->run(true));

    if (!mount || !mount->isMounted())
        GTEST_SKIP() << "bind mounts need root";
    // The walk that began as the mount went on commits nothing and reports the folder as
    // needsAccess.
    EXPECT_TRUE(summary.committed.empty());
    EXPECT_EQ(summary.unavailable, (std::map<LocationID, LocationStatus>{
                                       {tracked, LocationStatus::needsAccess}}));
}

TEST_F(ScanCoordinatorTest, AFolderMadeAnewAtItsPathRecordsTheOldFilesAsRemoved)
{
    // Two files of 100 and 101 bytes form the baseline.
    const LocationID photos = addFolder("Photos", 2);
    awaited(m_coordinator->run(true));
    // A new, empty folder at the same path is not the one that was checked.
    QDir(m_folder.filePath("Photos")).removeRecursively();
    QDir().mkpath(m_folder.filePath("Photos"));

    const CheckRunSummary summary = awaited(m_coordinator->run(true));

    ASSERT_EQ(summary.committed.size(), 1u);
    EXPECT_EQ(summary.committed[0].locationID, photos);
    // 0 bytes added, 100 + 101 = 201 bytes removed, 2 files: the old folder's files are counted as
    // removed.
    EXPECT_EQ(summary.committed[0].totals, (history::ChangeTotals{0, 100 + 101, 2}));
}

TEST_F(ScanCoordinatorTest, AFolderRenamedBesideItsOldPathIsFollowedAndOneMovedAwayIsNot)
{
    struct Move {
        const char *what;
        QString from;
        QString to;
        bool makesFolderAtOldPath;
        bool isFollowed;
        // Where the moved folder is then bound, if anywhere: seen beside its old path, but
        // through another mount.
        QString boundAt;
    };
    // The follow depends on where the folder went: renamed in the same parent it is followed,
    // moved under another folder it is not, and neither is one bound back beside its old path
    // through another mount.
    const Move moves[] = {
        {"renamed, a folder made at its old name", "A/Photos", "A/Photos 2025", true, true, {}},
        {"renamed", "B/Photos", "B/Photos old", false, true, {}},
        {"moved into another folder", "C/Photos", "C/Elsewhere/Photos", false, false, {}},
        {"moved, then bound beside its old path", "D/Photos", "D/Elsewhere/Photos", false, false,
         "D/Photos view"},
    };
    for (const Move &move : moves) {
        SCOPED_TRACE(move.what);
        // The path starts with a letter of its own, so each case builds on a fresh location.
        const LocationID photos = addFolder(move.from, 2);
        awaited(m_coordinator->run(true));
        const QString to = m_folder.filePath(move.to);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(to).path()));
        ASSERT_TRUE(QDir().rename(m_folder.filePath(move.from), to));
        if (move.makesFolderAtOldPath) {
            // In the first case a new folder with a 700-byte file takes the old name; the location
            // still follows the renamed folder and records no change.
            ASSERT_TRUE(QDir().mkpath(m_folder.filePath(move.from)));
            writeFile(m_folder.filePath(move.from + "/new.txt"), 700);
        }
        std::optional<history::BindMount> bind;
        if (!move.boundAt.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(m_folder.filePath(move.boundAt)));
            bind.emplace(QFile::encodeName(to),
                         QFile::encodeName(m_folder.filePath(move.boundAt)));
            if (!bind->isMounted())
                GTEST_SKIP() << "bind mounts need root";
        }

        const CheckRunSummary moved = awaited(m_coordinator->run(true));

        if (!move.isFollowed) {
            // A folder that is not followed yields no commit, is reported as notAtPath, and keeps
            // its stored path.
            EXPECT_FALSE(commitOf(moved, photos));
            EXPECT_EQ(moved.hindrances.at(photos), AccessState::Hindrance::notAtPath);
            EXPECT_EQ(record(photos).path, m_folder.filePath(move.from));
            // The rest of the loop applies only to followed folders.
            continue;
        }
        ASSERT_TRUE(commitOf(moved, photos));
        EXPECT_EQ(commitOf(moved, photos)->totals, history::ChangeTotals{}) << "nothing changed";
        // The stored path follows the rename and the status stays active.
        EXPECT_EQ(record(photos).path, to);
        EXPECT_EQ(record(photos).status, LocationStatus::active);
        writeFile(to + "/added.txt", 500);
        const CheckRunSummary later = awaited(m_coordinator->run(true));
        ASSERT_TRUE(commitOf(later, photos));
        // The next run records the 500-byte file at the new path: 500 added, 0 removed, 1 file.
        EXPECT_EQ(commitOf(later, photos)->totals, (history::ChangeTotals{500, 0, 1}));
    }
}

// A follow is a choice made for the user: it passes Add Folder's rule. Renamed onto the name
// of another location, or so that it holds one, the folder is another location's now.
TEST_F(ScanCoordinatorTest, AFolderRenamedOntoOrAroundAnotherLocationIsNotFollowed)
{
    const struct {
        const char *what;
        QString from;
        QString other;
        // Removed before the rename, so that the folder can take its name.
        QString removed;
        QString to;
    } renames[] = {
        {"onto its name", "A/a", "A/b", "A/b", "A/b"},
        {"around it", "B/a", "B/n/inner", "B/n", "B/n"},
    };
    for (const auto &rename : renames) {
        SCOPED_TRACE(rename.what);
        const LocationID renamed = addFolder(rename.from, 3);
        // Gives the folder an inner subfolder, which in the second case sits at the other
        // location's path after the rename.
        ASSERT_TRUE(QDir().mkpath(m_folder.filePath(rename.from + "/inner")));
        const LocationID other = addFolder(rename.other, 2);
        awaited(m_coordinator->run(true));
        const LocationRecord before = record(renamed);
        // Makes room for the rename target.
        ASSERT_TRUE(QDir(m_folder.filePath(rename.removed)).removeRecursively());
        ASSERT_TRUE(QDir().rename(m_folder.filePath(rename.from), m_folder.filePath(rename.to)));

        const CheckRunSummary moved = awaited(m_coordinator->run(true));

        EXPECT_FALSE(commitOf(moved, renamed));
        EXPECT_EQ(moved.hindrances.at(renamed), AccessState::Hindrance::notAtPath);
        EXPECT_EQ(record(renamed).path, before.path);
        // Neither the path nor the bookmark is taken over for the renamed folder.
        EXPECT_EQ(record(renamed).bookmark, before.bookmark);
        EXPECT_EQ(record(other).path, m_folder.filePath(rename.other));
    }
}

// A folder renamed onto another location's name is that location's, walked as made anew at
// its path: renamed again, it is followed by that location alone, however the two are ordered
// and whatever the clock said when it was taken, and each file made in it is recorded once.
TEST_F(ScanCoordinatorTest, AFolderAnotherLocationTookAtItsPathIsFollowedByThatOneAlone)
{
    // When the checks that took the folder say they ran, as the clock stood then.
    enum class TakenAt { asTheClockRan, clockSetBack, renamedOnesCheckTime };
    const struct {
        const char *what;
        // A separate parent for each case, so the folders of earlier cases stay out of the way.
        QString parent;
        bool isTakerFirst;
        TakenAt takenAt;
    } orders[] = {
        {"the renamed one decided first", "A", false, TakenAt::asTheClockRan},
        {"the one that took it decided first", "B", true, TakenAt::asTheClockRan},
        {"taken with the clock set back two hours", "C", false, TakenAt::clockSetBack},
        {"taken at the renamed one's check time", "D", true, TakenAt::renamedOnesCheckTime},
    };
    for (const auto &order : orders) {
        SCOPED_TRACE(order.what);
        const QString parent = m_folder.filePath(order.parent);
        LocationID renamed;
        LocationID taker;
        // isTakerFirst decides which of the two is added, and so ordered, first.
        if (order.isTakerFirst)
            taker = addFolder(order.parent + "/b", 2);
        renamed = addFolder(order.parent + "/a", 3);
        if (!order.isTakerFirst)
            taker = addFolder(order.parent + "/b", 2);
        awaited(m_coordinator->run(true));
        // b's own folder is gone, and a is renamed into its place.
        ASSERT_TRUE(QDir(parent + "/b").removeRecursively());
        ASSERT_TRUE(QDir().rename(parent + "/a", parent + "/b"));
        // The taker finds a folder at its path and takes it as made anew.
        awaited(m_coordinator->run(true));
        writeFile(parent + "/b/first.txt", 3000);
        // The 3000-byte file is recorded once, by the taker.
        const CheckRunSummary taken = awaited(m_coordinator->run(true));
        // Moves the taker's last check back 7200 seconds, two hours.
        if (order.takenAt == TakenAt::clockSetBack)
            execute(QStringLiteral("UPDATE locations SET last_check_at = last_check_at - 7200 "
                                   "WHERE id = '%1'")
                        .arg(taker.rawValue));
        // Gives the taker the same last-check time as the renamed location.
        if (order.takenAt == TakenAt::renamedOnesCheckTime)
            execute(QStringLiteral("UPDATE locations SET last_check_at = (SELECT last_check_at "
                                   "FROM locations WHERE id = '%1') WHERE id = '%2'")
                        .arg(renamed.rawValue, taker.rawValue));
        // The taken folder is renamed once more, to c.
        ASSERT_TRUE(QDir().rename(parent + "/b", parent + "/c"));
        writeFile(parent + "/c/second.txt", 700);

        // The refresh finds the renamed location's folder gone from its path, while the taker can
        // still find its folder.
        awaited(m_coordinator->refreshStatuses());
        EXPECT_EQ(record(renamed).status, LocationStatus::needsAccess);
        EXPECT_EQ(record(taker).status, LocationStatus::active);
        const CheckRunSummary moved = awaited(m_coordinator->run(true));

        EXPECT_FALSE(commitOf(taken, renamed));
        EXPECT_FALSE(commitOf(moved, renamed));
        ASSERT_TRUE(commitOf(taken, taker));
        // 3000 bytes, 1 file, recorded once for the taker.
        EXPECT_EQ(commitOf(taken, taker)->totals, (history::ChangeTotals{3000, 0, 1}));
        ASSERT_TRUE(commitOf(moved, taker));
        // Only the 700-byte second file is recorded after the rename to c.
        EXPECT_EQ(commitOf(moved, taker)->totals, (history::ChangeTotals{700, 0, 1}));
        EXPECT_EQ(record(taker).path, parent + "/c");
        EXPECT_EQ(moved.hindrances.at(renamed), AccessState::Hindrance::notAtPath);
        EXPECT_EQ(record(renamed).status, LocationStatus::needsAccess);
        // The renamed location keeps its original path and never commits.
        EXPECT_EQ(record(renamed).path, parent + "/a");
    }
}

// Bookmarks saved before birth times were kept tell a folder by numbers that are handed out
// again: one is followed only once a check at its path has added the folder's birth time.
TEST_F(ScanCoordinatorTest, AnOlderBookmarkGainsTheBirthTimeAtItsPathAndIsFollowedThen)
{
    const struct {
        const char *what;
        QString from;
        bool isCheckedAtItsPath;
    } cases[] = {{"checked at its path first", "A/Photos", true},
                 {"renamed before any check", "B/Photos", false}};
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        const LocationID photos = addFolder(each.from, 2);
        LocationRecord older = record(photos);
        // What the version before wrote: the same data without the birth time and handle.
        const platform::Bookmark::Saved saved =
            *platform::Bookmark::read(*platform::Bookmark::make(older.path));
        QByteArray data;
        QDataStream stream(&data, QIODevice::WriteOnly);
        // Written with a fixed stream version, so the bytes do not depend on the Qt version in
        // use.
        stream.setVersion(QDataStream::Qt_6_0);
        stream << quint32(0x544C5942) << quint8(2) << QFile::encodeName(saved.path)
               << quint64(saved.device) << quint64(saved.inode)
               << QFile::encodeName(saved.mount->mountPoint) << QFile::encodeName(saved.mount->root);
        // Confirms that the older data reads back without a birth time.
        ASSERT_FALSE(platform::Bookmark::read(data)->birthTime);
        older.bookmark = data;
        // Saved straight through updateAccess on the writer, so that no check runs at this point.
        awaited(m_store->writer().perform([older](history::SQLiteConnection &connection) {
            history::HistoryStore::updateAccess(connection, older.path, older.scanPath,
                                                older.bookmark, older.id);
        }));
        if (each.isCheckedAtItsPath) {
            awaited(m_coordinator->run(true));
            // A check at the old path adds the birth time to the bookmark.
            EXPECT_TRUE(platform::Bookmark::read(*record(photos).bookmark)->birthTime);
        }
        const QString to = older.path + " 2025";
        ASSERT_TRUE(QDir().rename(older.path, to));

        const CheckRunSummary moved = awaited(m_coordinator->run(true));

        // Only a bookmark that has a birth time is followed to the renamed folder.
        EXPECT_EQ(commitOf(moved, photos).has_value(), each.isCheckedAtItsPath);
        // An unfollowed location keeps its old path.
        EXPECT_EQ(record(photos).path, each.isCheckedAtItsPath ? to : older.path);
    }
}

class EstimatesTest : public ScanCoordinatorTest {
protected:
    // Two checked locations whose starting point lies ahead, so that today's files fall
    // into the time before tracking and leave estimates behind.
    void SetUp() override
    {
        // Runs the base SetUp first, so the store and coordinator exist before folders are added.
        ScanCoordinatorTest::SetUp();
        m_photos = addFolder("Photos", 3);
        m_music = addFolder("Music", 2);
        // A check run that sets baselines; its events stay in the outline of the tests below.
        awaited(m_coordinator->run(true));
        // Three days after now, so that every file present today predates the starting point.
        const double later = QDateTime::currentDateTimeUtc().addDays(3).toSecsSinceEpoch();
        // There is no WHERE clause, so both locations move.
        execute(QStringLiteral("UPDATE locations SET baseline_at = %1").arg(later));
        // Turned on only after the check run, so that run made no estimates.
        awaited(m_coordinator->setEstimatesEnabled(true));
    }

    std::int64_t estimateRows()
    {
        // Gives -1 when the count has no value, which fails the greater-than-zero check.
        return awaited(m_store->reader().perform([](history::SQLiteConnection &connection) {
            return connection.scalarInt64(QStringLiteral("SELECT COUNT(*) FROM estimates"))
                .value_or(-1);
        }));
    }

    LocationID m_photos;
    LocationID m_music;
};

TEST_F(EstimatesTest, AnEstimatesRunEstimatesEveryLocationOnce)
{
    const CheckRunSummary summary = awaited(m_coordinator->run(false));

    // Both locations are estimated, Photos with its 3 files.
    EXPECT_EQ(summary.estimated.size(), 2u);
    EXPECT_EQ(summary.estimated.at(m_photos).files, 3);
    EXPECT_GT(estimateRows(), 0);
    // A second estimates run finds nothing left to estimate.
    EXPECT_TRUE(awaited(m_coordinator->run(false)).estimated.empty());
}

TEST_F(EstimatesTest, TurningEstimatesOffStopsTheStepAndDeletesEveryEstimate)
{
    QFuture<void> disabling;
    std::atomic<bool> disabledBeforeFinish = false;
    // Runs on the sending thread; the future is written there and read on the test thread only
    // after the run has ended.
    onEvent = [&](const CoordinatorEvent &event) {
        // The isValid check makes only the first Estimating event call disableEstimates.
        if (std::holds_alternative<CoordinatorEvent::Estimating>(event.value)
            && !disabling.isValid())
            disabling = m_coordinator->disableEstimates();
        // Records whether the disable had already finished when the run sent its Finished event.
        if (std::holds_alternative<CoordinatorEvent::Finished>(event.value))
            disabledBeforeFinish = disabling.isFinished();
    };

    const CheckRunSummary summary = awaited(m_coordinator->run(false));
    awaited(disabling);

    // Turning estimates off cancels the estimating run, so Music is never estimated.
    EXPECT_TRUE(summary.cancelled);
    EXPECT_FALSE(summary.estimated.contains(m_music));
    // The disable ends only after the run it cancelled has ended.
    EXPECT_FALSE(disabledBeforeFinish);
    // The first five lines come from SetUp's check run; this run sends only the estimate of Photos
    // and its end.
    EXPECT_EQ(outline(), (std::vector<QString>{"started Photos", "progress Photos",
                                               "started Music", "progress Music", "finished",
                                               "estimating Photos", "finished"}));
    // Turning estimates off also deletes every estimate row, and the estimated time of Photos.
    EXPECT_EQ(estimateRows(), 0);
    EXPECT_FALSE(record(m_photos).estimatedAt);
    // Off stays off: the next run makes no estimates.
    EXPECT_TRUE(awaited(m_coordinator->run(false)).estimated.empty());
}

TEST_F(EstimatesTest, StoppingOneLocationDuringItsEstimateGoesOnWithTheNext)
{
    // Starts at zero, so the writer job below blocks until the stop releases it.
    auto gate = std::make_shared<QSemaphore>();
    onEvent = [this, gate](const CoordinatorEvent &event) {
        const auto *estimating = std::get_if<CoordinatorEvent::Estimating>(&event.value);
        if (!estimating || estimating->locationID != m_photos)
            return;
        // On the coordinator thread, just before the estimate of Photos is queued: the writer
        // holds it until the stop has reached its walk.
        m_store->writer().perform([gate](history::SQLiteConnection &) { gate->acquire(); });
        // Releases the writer once the stop has reached the coordinator; the estimate of Photos
        // then starts already stopped.
        m_coordinator->stopLocation(m_photos).then([gate] { gate->release(); });
    };

    const CheckRunSummary summary = awaited(m_coordinator->run(false));

    // Stopping one location does not cancel the run, so Music is estimated afterwards.
    EXPECT_FALSE(summary.cancelled);
    EXPECT_FALSE(summary.estimated.contains(m_photos));
    EXPECT_TRUE(summary.estimated.contains(m_music));
    EXPECT_FALSE(record(m_photos).estimatedAt);
    EXPECT_TRUE(record(m_music).estimatedAt);
}

TEST_F(EstimatesTest, AFailureToDeleteTheEstimatesReachesTheCaller)
{
    // Estimates already exist, so disabling them has rows to delete.
    awaited(m_coordinator->run(false));
    // The delete that disabling runs now fails.
    execute("DROP TABLE estimates");

    QFuture<void> disabling = m_coordinator->disableEstimates();

    // Waits up to 60 seconds for the future to end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return disabling.isFinished(); }, 60'000));
    // The SQLite error reaches the caller through the future.
    EXPECT_THROW(disabling.waitForFinished(), history::SQLiteError);
}

} // namespace
} // namespace tallyro::checking
