/*
 * Checks that a location stored as disconnected records nothing when its loop drive vanishes after
 * access was decided and before the walk, and that remounting resumes from the old inventory.
 * SetUp mounts the drive and opens the store and coordinator, and the coordinator's Started events
 * are counted in a semaphore. runWithCheckHeldBack blocks the store's writer so the check sits
 * queued, runs the unmount in that window, then releases it. observations, rowCount and status
 * read the outcome back.
 */
#include "checking/DriveInfo.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"
#include "platform/Bookmark.h"

#include "Awaited.h"
#include "LoopDrive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

namespace tallyro::checking {
namespace {

using history::LocationKind;
using history::LocationStatus;

using Observation = std::tuple<std::string, std::string, std::int64_t>; // name, action, delta

// One parameter case: description names the instantiated test and is its printed form, and kind
// chooses a whole-drive or folder location.
struct LocationOnDrive {
    const char *description;
    LocationKind kind;
    // Below the drive's mount point; empty for the whole drive.
    QString folder;
};

// gtest calls this to show a parameter in failure messages, printing just the description.
void PrintTo(const LocationOnDrive &location, std::ostream *out)
{
    *out << location.description;
}

// Checks by the real coordinator of a location on a loop-mounted drive, with the system's
// own mount table, whose drive goes away after access was decided and before its walk.
class UnmountedDriveCheckTest : public testing::TestWithParam<LocationOnDrive> {
protected:
    void SetUp() override
    {
        // The canonical path keeps the mount point in the form the mount table reports after
        // symlinks are resolved.
        m_drive = std::make_unique<LoopDrive>(QFileInfo(m_temporary.path()).canonicalFilePath());
        // Machines that can't make or mount a loop drive skip the test with the reason given.
        if (const QString unavailable = m_drive->makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
        m_store = std::make_shared<history::HistoryStore>(m_temporary.filePath("data"));
        m_coordinator = std::make_unique<ScanCoordinator>(
            m_store, m_temporary.filePath("data"), [this](const CoordinatorEvent &event) {
                // Each Started event adds one permit, which runWithCheckHeldBack waits on to know
                // its run began.
                if (std::holds_alternative<CoordinatorEvent::Started>(event.value))
                    m_started.release();
            });
    }

    // Destroying the coordinator here keeps its callback from releasing m_started after that
    // semaphore is gone, since m_started, declared last, is otherwise destroyed first.
    void TearDown() override { m_coordinator.reset(); }

    QString locationPath() const
    {
        return GetParam().folder.isEmpty() ? m_drive->mountPoint
                                           : m_drive->mountPoint + '/' + GetParam().folder;
    }

    static void writeFile(const QString &path, int size)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    }

    void addLocation()
    {
        const QString path = locationPath();
        ASSERT_TRUE(QDir().mkpath(path));
        // Three 100-byte files, so the baseline inventory holds 3 rows.
        for (int index = 0; index < 3; ++index)
            writeFile(path + QStringLiteral("/file-%1.txt").arg(index), 100);
        const std::optional<DriveInfo> drive = DriveInfo::containing(path);
        ASSERT_TRUE(drive);
        history::LocationRecord record;
        record.id = m_id;
        record.name = QStringLiteral("Test");
        record.path = record.scanPath = path;
        record.kind = GetParam().kind;
        record.volumeID = drive->id;
        record.volumeName = drive->name;
        // Found by its bookmark, the folder needs no access update before its check.
        if (record.kind == LocationKind::folder)
            record.bookmark = platform::Bookmark::make(path);
        record.addedAt = QDateTime::currentDateTimeUtc();
        awaited(m_store->addLocation(record));
    }

    // A run whose check is queued behind a held writer job; `meanwhile` runs once the
    // check waits there, before the job lets it through.
    CheckRunSummary runWithCheckHeldBack(const std::function<void()> &meanwhile)
    {
        QSemaphore holding;
        QSemaphore release;
        // The job occupies the writer until release is signalled, and holding confirms it is
        // running, so the coordinator's writes queue behind it.
        QFuture<void> held = m_store->writer().perform([&](history::SQLiteConnection &) {
            holding.release();
            release.acquire();
        });
        holding.acquire();
        // Drains permits left from earlier runs so the wait below sees only this run's Started
        // event.
        m_started.tryAcquire(m_started.available()); // earlier runs' announcements
        QFuture<CheckRunSummary> running = m_coordinator->run(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_started.tryAcquire(); }, 60'000));
        // Answered once the coordinator awaits again: the check is on the queue by then.
        awaited(m_coordinator->setEstimatesEnabled(false));
        // The drive changes while the check waits, after its access was already decided.
        meanwhile();
        release.release();
        awaited(held);
        return awaited(running);
    }

    std::set<Observation> observations()
    {
        return awaited(m_store->reader().perform([](history::SQLiteConnection &connection) {
            std::set<Observation> rows;
            history::SQLiteStatement select =
                connection.prepare("SELECT name, action, delta FROM observations");
            select.bind({});
            while (select.step())
                rows.insert({select.text(0).toStdString(), select.text(1).toStdString(),
                             select.integer(2)});
            return rows;
        }));
    }

    std::int64_t rowCount(const QString &table)
    {
        return awaited(m_store->reader().perform([table](history::SQLiteConnection &connection) {
            // A query that yields no value counts as -1, which no expected count matches.
            return connection.scalarInt64("SELECT COUNT(*) FROM " + table).value_or(-1);
        }));
    }

    LocationStatus status()
    {
        for (const history::LocationRecord &record : awaited(m_store->locations()))
            if (record.id == m_id)
                return record.status;
        // The status returned after a recorded failure carries no meaning.
        ADD_FAILURE() << "the location is gone";
        return LocationStatus::paused;
    }

    const history::LocationID m_id{QStringLiteral("L1")};
    QTemporaryDir m_temporary;
    std::unique_ptr<LoopDrive> m_drive;
    std::shared_ptr<history::HistoryStore> m_store;
    std::unique_ptr<ScanCoordinator> m_coordinator;

private:
    QSemaphore m_started; // one per location announced
};

INSTANTIATE_TEST_SUITE_P(
    Locations, UnmountedDriveCheckTest,
    testing::Values(LocationOnDrive{"WholeDrive", LocationKind::volume, {}},
                    LocationOnDrive{"Folder", LocationKind::folder, QStringLiteral("Photos")}),
    [](const testing::TestParamInfo<LocationOnDrive> &info) { return info.param.description; });

TEST_P(UnmountedDriveCheckTest, DriveUnmountedBeforeItsWalkIsDisconnectedAndRecordsNothing)
{
    addLocation();
    // The baseline stores the three files in inventory, against which later changes are measured.
    const CheckRunSummary baseline = awaited(m_coordinator->run(true));
    ASSERT_EQ(baseline.committed.size(), 1u);
    const std::int64_t inventory = rowCount("inventory");
    ASSERT_EQ(inventory, 3);

    // Its mount point stays behind, empty; a folder location's path is even made again.
    const CheckRunSummary unmounted = runWithCheckHeldBack([&] {
        ASSERT_TRUE(m_drive->unmount());
        ASSERT_TRUE(QDir().mkpath(locationPath()));
    });
    EXPECT_TRUE(unmounted.committed.empty());
    const std::map<history::LocationID, LocationStatus> disconnected{
        {m_id, LocationStatus::disconnected}};
    EXPECT_EQ(unmounted.unavailable, disconnected);
    EXPECT_TRUE(unmounted.failures.empty());
    EXPECT_EQ(status(), LocationStatus::disconnected);
    // One scan run in all: the run with the drive gone adds no row.
    EXPECT_EQ(rowCount("scan_runs"), 1);
    EXPECT_TRUE(observations().empty());
    // The inventory keeps its 3 rows although the drive was gone during the run.
    EXPECT_EQ(rowCount("inventory"), inventory);

    ASSERT_TRUE(m_drive->mount());
    // file-0 grows from 100 to 150 bytes, so the run after remounting reports one "grew" of 50
    // against the baseline inventory, which still has 3 rows.
    writeFile(locationPath() + QStringLiteral("/file-0.txt"), 150);
    const CheckRunSummary mountedAgain = awaited(m_coordinator->run(true));
    ASSERT_EQ(mountedAgain.committed.size(), 1u);
    EXPECT_EQ(observations(), (std::set<Observation>{{"file-0.txt", "grew", 50}}));
    EXPECT_EQ(rowCount("inventory"), inventory);
    EXPECT_EQ(status(), LocationStatus::active);
}

} // namespace
} // namespace tallyro::checking
