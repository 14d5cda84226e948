#include "LifecycleFixture.h"

#include "app/LocationChoiceError.h"

#include <QDir>

namespace tallyro::app {
namespace {

using history::LocationStatus;

// A model in tracking mode over an open history holding the given locations.
class LocationsTest : public LifecycleFixture {
protected:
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

    std::optional<history::LocationRecord> stored(const AppModel &model,
                                                  const history::LocationID &id) const
    {
        for (const history::LocationRecord &record : model.records()) {
            if (record.id == id)
                return record;
        }
        return std::nullopt;
    }

    QString makeFolder(const QString &name) const
    {
        EXPECT_TRUE(QDir(m_folder.path()).mkpath(name));
        return m_folder.filePath(name);
    }
};

TEST_F(LocationsTest, AddingTheDriveReplacesTheFoldersItContains)
{
    const history::LocationRecord checked = folderRecord(QStringLiteral("Music"));
    std::unique_ptr<AppModel> model = openModel({checked}, true);
    await(model->addLocation(await(model->candidate(makeFolder(QStringLiteral("Films"))))));
    ASSERT_EQ(model->records().size(), 2u);
    const history::LocationID films = model->records().back().id;

    const LocationCandidate drive = await(model->candidate(m_folder.path()));
    EXPECT_EQ(drive.record.kind, history::LocationKind::volume);
    EXPECT_EQ(drive.overlap.kind, checking::LocationOverlap::Kind::contains);
    await(model->addLocation(drive));

    // The folder with history keeps it, stopped; the one never checked is gone.
    const std::optional<history::LocationRecord> music = stored(*model, checked.id);
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->removedAt);
    EXPECT_EQ(music->status, LocationStatus::paused);
    EXPECT_FALSE(stored(*model, films));
    ASSERT_EQ(model->activeRecords().size(), 1u);
    EXPECT_EQ(model->activeRecords().front().path, m_folder.path());
}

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
        connection.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON locations "
                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    });

    EXPECT_ANY_THROW(await(model->addLocation(drive)));

    await(model->reloadRecords());
    ASSERT_EQ(model->activeRecords().size(), 2u);
    EXPECT_TRUE(stored(*model, music.id));
    EXPECT_TRUE(stored(*model, films.id));
    EXPECT_FALSE(stored(*model, drive.record.id));
}

TEST_F(LocationsTest, TheSameFolderChosenTwiceInQuickSuccessionIsAddedOnce)
{
    std::unique_ptr<AppModel> model = openModel({}, false);
    const QString path = makeFolder(QStringLiteral("Photos"));
    const LocationCandidate first = await(model->candidate(path));
    const LocationCandidate second = await(model->candidate(path));
    EXPECT_EQ(second.overlap.kind, checking::LocationOverlap::Kind::none);

    QCoro::Task<> firstAddition = model->addLocation(first);
    QCoro::Task<> secondAddition = model->addLocation(second);
    await(std::move(firstAddition));
    await(std::move(secondAddition));

    EXPECT_EQ(model->records().size(), 1u);
    EXPECT_EQ(model->locationName(model->records().front().id), QStringLiteral("Photos"));
}

TEST_F(LocationsTest, AFolderOffEveryDriveIsNotLocal)
{
    std::unique_ptr<AppModel> model = openModel({}, false);
    try {
        await(model->candidate(QStringLiteral("/proc/self")));
        FAIL() << "a folder on no known drive was accepted";
    } catch (const LocationChoiceError &error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("Tallyro can only check folders on drives connected to this "
                                 "computer."));
    }
}

TEST_F(LocationsTest, AddingWithoutAnOpenHistoryIsAnError)
{
    QFile blocker(dataDirectory());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    std::unique_ptr<AppModel> model = makeModel();
    await(model->launch());
    ASSERT_FALSE(model->store());
    LocationCandidate candidate;
    candidate.record = folderRecord(QStringLiteral("Music"));
    EXPECT_THROW(await(model->addLocation(candidate)), LocationChoiceError);
}

TEST_F(LocationsTest, StoppingWhileTheFirstCheckSetsTheStartingPointKeepsItStopped)
{
    const history::LocationRecord record = folderRecord(QStringLiteral("Music"));
    std::unique_ptr<AppModel> model = openModel({record}, false);
    ASSERT_FALSE(model->records().front().baselineAt);
    // The first check commits after the model read the records.
    model->store()->writer().performAndWait(
        [&](history::SQLiteConnection &connection) { markStartingPoint(connection, record.id); });

    await(model->stopTracking(record.id, true));

    const std::optional<history::LocationRecord> stopped = stored(*model, record.id);
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(stopped->removedAt);
    EXPECT_EQ(stopped->status, LocationStatus::paused);
    EXPECT_TRUE(model->activeRecords().empty());
    EXPECT_FALSE(model->hasScheduler());
}

TEST_F(LocationsTest, RestoringAccessTakesOnlyAFolderOnTheSameDrive)
{
    history::LocationRecord record = folderRecord(QStringLiteral("Music"));
    std::unique_ptr<AppModel> model = openModel({record}, true);
    model->store()->writer().performAndWait([&](history::SQLiteConnection &connection) {
        history::HistoryStore::setStatus(connection, LocationStatus::needsAccess, record.id);
    });
    await(model->reloadRecords());
    EXPECT_EQ(model->notices(),
              std::vector<QString>{QStringLiteral("Tallyro needs access to Music.")});

    EXPECT_FALSE(await(model->restoreAccess(record.id, QStringLiteral("/proc"))));
    const QString moved = makeFolder(QStringLiteral("Moved Music"));
    // The folder as a chooser may hand it over, with a trailing separator.
    EXPECT_TRUE(await(model->restoreAccess(record.id, moved + QStringLiteral("/"))));

    const std::optional<history::LocationRecord> restored = stored(*model, record.id);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->path, moved);
    EXPECT_EQ(restored->status, LocationStatus::active);
    EXPECT_TRUE(restored->bookmark);
    EXPECT_TRUE(model->notices().empty());
}

TEST_F(LocationsTest, ExampleModeRefusesLocationChanges)
{
    const history::LocationRecord record = folderRecord(QStringLiteral("Music"));
    std::unique_ptr<AppModel> model = openModel({record}, true);
    model->enterExample();
    EXPECT_THROW(await(model->stopTracking(record.id, true)), LocationChoiceError);
    EXPECT_TRUE(model->notices().empty());
    EXPECT_EQ(model->locationName(history::LocationID{QStringLiteral("unknown")}),
              QStringLiteral("this location"));
}

} // namespace
} // namespace tallyro::app
