/*
 * Tests how AppModel keeps its page data in step with the selected day, scope and history:
 * clamping the selection, counting day-list reloads by dayChangesRevision, discarding loads that a
 * newer selection overtook, tracking detailsLoading, and avoiding needless reads. Example models
 * get their history in memory, while tracking models read an empty HistoryStore in a temporary
 * folder through its reader queue. Tests hold that queue with a QueueBlock so several loads pile
 * up unanswered, then release it and use settle or waitUntil from the support header to let every
 * answer reach the GUI thread before checking the counts.
 */
#include "ModelTestSupport.h"

#include "app/AppModel.h"
#include "app/CoordinatorEventStream.h"
#include "example/ExampleHistory.h"
#include "history/HistoryStore.h"
#include "platform/MemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

namespace tallyro::app {
namespace {

using history::LocalDay;
using history::QueueBlock;

// Built around the current time in the system zone, so "today" always matches the model's own
// clock.
std::shared_ptr<example::ExampleHistorySource> exampleHistory()
{
    return std::make_shared<example::ExampleHistorySource>(example::ExampleHistory::make(
        QDateTime::currentDateTimeUtc(), QTimeZone::systemTimeZone(), true));
}

class PageDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // Each test gets its own store under the temporary folder, so no data passes between
        // tests.
        m_store = std::make_shared<history::HistoryStore>(m_folder.filePath("data"));
    }

    // A model showing the user's own (empty) history from the store.
    std::unique_ptr<AppModel> trackingModel()
    {
        auto model = std::make_unique<AppModel>(nullptr, m_defaults);
        model->attach(m_store, nullptr, std::make_shared<CoordinatorEventStream>());
        model->setMode(AppMode::tracking());
        // Finishing the first refresh means the model has read the store's history before the test
        // starts to move the selection.
        testing::finish(model->refresh());
        return model;
    }

    QTemporaryDir m_folder;
    platform::MemoryUserDefaults m_defaults;
    std::shared_ptr<history::HistoryStore> m_store;
};

TEST_F(PageDataTest, SelectionIsClampedIntoTheRetainedWindow)
{
    AppModel model(exampleHistory(), m_defaults);
    const LocalDay today = model.history().today;
    const LocalDay first = model.windowFirstDay();
    // The retained window spans 90 days, since it runs from today minus 89 through today.
    ASSERT_EQ(first, today.addingDays(-89, model.calendar()));

    struct Case {
        LocalDay asked;
        LocalDay expected;
    };
    // A day before the window and a year-1900 date both become the first day, three days ahead
    // becomes today, and a day inside is kept; the shown month then always follows to the first of
    // the chosen day's month.
    const std::vector<Case> cases{
        {first.addingDays(-1, model.calendar()), first},
        {{1900, 1, 1}, first},
        {today.addingDays(3, model.calendar()), today},
        {first.addingDays(10, model.calendar()), first.addingDays(10, model.calendar())},
    };
    for (const Case &test : cases) {
        model.selectDay(test.asked);
        EXPECT_EQ(model.selectedDay(), test.expected);
        EXPECT_EQ(model.calendarMonth(), (LocalDay{test.expected.year, test.expected.month, 1}));
    }
}

TEST_F(PageDataTest, ExampleDetailsAreAssignedAtOnceAndRaiseTheRevisionByTwo)
{
    AppModel model(exampleHistory(), m_defaults);
    model.selectDay(model.history().today);
    ExplorerState state = model.activity();
    state.page = 3;
    model.setActivity(state);
    const auto revision = model.dayChangesRevision();

    model.selectDay(model.history().today.addingDays(-1, model.calendar()));
    // One switch to another day raises the revision by exactly two and sends the explorer back to
    // page 0.
    EXPECT_EQ(model.dayChangesRevision(), revision + 2);
    EXPECT_EQ(model.activity().page, 0);
    EXPECT_FALSE(model.selectedDayChanges().empty());

    // The same day again reloads nothing and keeps the explorer's page.
    state = model.activity();
    state.page = 2;
    model.setActivity(state);
    model.selectDay(model.selectedDay());
    EXPECT_EQ(model.dayChangesRevision(), revision + 2);
    EXPECT_EQ(model.activity().page, 2);
}

TEST_F(PageDataTest, ScopeChangeClearsAFolderOfAnotherLocation)
{
    AppModel model(exampleHistory(), m_defaults);
    const history::LocationID home{"example.home"};
    const history::LocationID studio{"example.studio-ssd"};
    // The folder belongs to home, so it survives the detour through all locations and back to
    // home, and is dropped only when the scope turns to another location.
    model.showActivity(history::DirectionFilter::added, history::FolderRef{home, {"Documents"}});
    model.setScope(history::LocationScope::all());
    model.setScope(history::LocationScope::location(home));
    EXPECT_TRUE(model.activity().folder.has_value());
    model.setScope(history::LocationScope::location(studio));
    EXPECT_FALSE(model.activity().folder.has_value());
    EXPECT_EQ(model.destination(), Destination::activity);
}

TEST_F(PageDataTest, ALoadOvertakenByANewerSelectionIsDiscarded)
{
    auto model = trackingModel();
    const LocalDay today = model->history().today;
    std::uint64_t revision = 0;
    {
        // While this block lives, the reader runs nothing, so all three selections queue their
        // loads unanswered.
        QueueBlock block(m_store->reader());
        // The first load is for the same day as the last: only its cancellation stops it.
        model->selectDay(today.addingDays(-1, model->calendar()));
        model->selectDay(today.addingDays(-2, model->calendar()));
        model->selectDay(today.addingDays(-1, model->calendar()));
        // The first selection dropped the rows of today at once; only loads count from here.
        revision = model->dayChangesRevision();
    }
    // After release only the last selection's load may land, and it raises the revision by two; if
    // an overtaken load also landed, the count would go past that.
    EXPECT_TRUE(testing::waitUntil([&] { return model->dayChangesRevision() == revision + 2; }));
    // Drains the queue and any late answers to confirm that nothing raises the revision further.
    testing::settle(m_store->reader());
    EXPECT_EQ(model->dayChangesRevision(), revision + 2);
}

// The newer selection cancels the older read's lists after they were read and before the
// model heard of them: their futures still hold the rows, which must not be taken.
TEST_F(PageDataTest, AReadOvertakenAfterItsListsArrivedIsDiscarded)
{
    auto model = trackingModel();
    const LocalDay today = model->history().today;
    model->selectDay(today.addingDays(-1, model->calendar()));
    // Waits without handling events, so the model hears nothing of the lists read meanwhile.
    m_store->reader().perform([](history::SQLiteConnection &) {}).waitForFinished();
    model->selectDay(today.addingDays(-2, model->calendar()));
    EXPECT_TRUE(testing::waitUntil([&] { return !model->detailsLoading(); }));
    testing::settle(m_store->reader());
    EXPECT_EQ(model->selectedDay(), today.addingDays(-2, model->calendar()));
    EXPECT_FALSE(model->detailsLoading());
}

TEST_F(PageDataTest, ANewSelectionDropsTheRowsShownAndLoadsUntilItsOwnArrive)
{
    // A model with no history yet counts as loading, while an example model has its details at
    // once.
    EXPECT_TRUE(AppModel(nullptr, m_defaults).detailsLoading());
    EXPECT_FALSE(AppModel(exampleHistory(), m_defaults).detailsLoading());

    auto model = trackingModel();
    EXPECT_FALSE(model->detailsLoading());
    const LocalDay today = model->history().today;
    history::FileChange shown;
    shown.locationID = {u"home"_qs};
    shown.name = u"today.txt"_qs;
    shown.byteDelta = 100;
    // Each move changes what the details show: another day, a single location, all locations
    // again, then back to today.
    const std::vector<std::function<void()>> moves{
        [&] { model->selectDay(today.addingDays(-1, model->calendar())); },
        [&] { model->setScope(history::LocationScope::location({u"home"_qs})); },
        [&] { model->setScope(history::LocationScope::all()); },
        [&] { model->selectDay(today); },
    };
    for (const auto &move : moves) {
        // The rows are put back before each move so the test can see the move drop them.
        model->setSelectedDayChanges({shown});
        model->setSelectedDayEstimates({shown});
        QSignalSpy loading(model.get(), &AppModel::detailsLoadingChanged);
        {
            QueueBlock block(m_store->reader());
            move();
            EXPECT_TRUE(model->detailsLoading());
            EXPECT_TRUE(model->selectedDayChanges().empty());
            EXPECT_TRUE(model->selectedDayEstimates().empty());
            // Handling posted events while the reader is still held must not end loading early.
            testing::handlePostedEvents();
            EXPECT_TRUE(model->detailsLoading());
        }
        EXPECT_TRUE(testing::waitUntil([&] { return !model->detailsLoading(); }));
        // One change to loading and one back, and no more, for each move.
        EXPECT_EQ(loading.count(), 2);
    }
}

TEST_F(PageDataTest, ReloadsOfTheDayShownKeepItsRowsInView)
{
    auto model = trackingModel();
    history::FileChange shown;
    shown.name = u"today.txt"_qs;
    model->setSelectedDayChanges({shown});
    QSignalSpy loading(model.get(), &AppModel::detailsLoadingChanged);
    {
        QueueBlock block(m_store->reader());
        // A range change and a refresh with the same day reselected are reloads of the day shown:
        // its rows stay and loading never starts.
        model->setRange(TrendRange::week);
        QCoro::Task<> refresh = model->refresh();
        model->selectDay(model->selectedDay());
        EXPECT_FALSE(model->detailsLoading());
        EXPECT_EQ(model->selectedDayChanges().size(), 1u);
        // Released before finishing, since the refresh needs the reader to answer.
        block.release();
        testing::finish(std::move(refresh));
    }
    testing::settle(m_store->reader());
    EXPECT_EQ(loading.count(), 0);
}

// Refreshes and events that bring nothing new, after any moves of the selection, must not
// read the day again; only a changed history does, once.
TEST_F(PageDataTest, TheSameListsAreReadOncePerSelectionAndHistory)
{
    auto model = trackingModel();
    history::DatabaseQueue &reader = m_store->reader();
    const LocalDay today = model->history().today;
    const history::LocationScope home = history::LocationScope::location({u"home"_qs});
    ExplorerState files = model->activity();
    files.mode = ExplorerMode::files;
    files.search = u"jpg"_qs;
    {
        // Many moves while the reader is held; only the final state, today with all locations, the
        // files view and a week range, should need reading.
        QueueBlock block(reader);
        model->selectDay(today.addingDays(-1, model->calendar()));
        model->setScope(home);
        model->setActivity(files);
        model->setScope(history::LocationScope::all());
        model->setRange(TrendRange::week);
        model->selectDay(today);
    }
    testing::settle(reader);
    const auto readsSettled = reader.submittedCount();
    // Waiting a little longer with events handled shows that no stray reads were still queued.
    QTest::qWait(100);
    testing::handlePostedEvents();
    EXPECT_EQ(reader.submittedCount(), readsSettled);

    // Each refresh reads the snapshot only, and the pages hear nothing of it.
    QSignalSpy historyChanges(model.get(), &AppModel::historyChanged);
    for (int refresh = 1; refresh <= 2; ++refresh) {
        testing::finish(model->refresh());
        testing::settle(reader);
        // Each round adds two submissions: the refresh's snapshot read and the empty job that
        // settle queues itself.
        EXPECT_EQ(reader.submittedCount(), readsSettled + 2 * std::uint64_t(refresh));
    }
    EXPECT_EQ(historyChanges.count(), 0);

    history::LocationRecord added;
    added.id = history::LocationID{u"added"_qs};
    added.name = u"Added"_qs;
    added.path = m_folder.filePath(u"added"_qs);
    added.scanPath = added.path;
    added.volumeID = u"test-volume"_qs;
    added.addedAt = QDateTime::currentDateTimeUtc();
    // Adding a location through the writer changes the history, so the next refresh must read the
    // day again.
    ASSERT_TRUE(testing::waitUntilFinished(m_store->writer().perform(
        [&](history::SQLiteConnection &connection) {
            history::HistoryStore::insertLocation(connection, added);
        })));
    const auto revision = model->dayChangesRevision();
    testing::finish(model->refresh());
    testing::finish(model->refresh());
    testing::settle(reader);
    // Two refreshes of the same changed history still reload the day once, a rise of two.
    EXPECT_EQ(model->dayChangesRevision(), revision + 2);
}

TEST_F(PageDataTest, AReloadOfTheOwnHistoryNeverLandsInExampleMode)
{
    auto model = trackingModel();
    QSignalSpy historyChanges(model.get(), &AppModel::historyChanged);
    std::optional<QCoro::Task<>> reload;
    std::uint64_t revision = 0;
    {
        QueueBlock block(m_store->reader());
        // The refresh of the own history is started and stays pending while the model changes to
        // example mode.
        reload.emplace(model->refresh());
        model->setExample(exampleHistory());
        model->enterExample();
        ASSERT_TRUE(model->history().isExample);
        // Cleared after the switch, so only what the pending refresh does later is counted.
        historyChanges.clear();
        revision = model->dayChangesRevision();
    }
    testing::finish(std::move(*reload));
    testing::settle(m_store->reader());
    EXPECT_TRUE(model->history().isExample);
    EXPECT_EQ(historyChanges.count(), 0);
    EXPECT_EQ(model->dayChangesRevision(), revision);
}

TEST_F(PageDataTest, OwnTodayAndRecordsComeFromTheStoreOnly)
{
    AppModel model(exampleHistory(), m_defaults);
    // With no store attached, these complete without giving the model its own today.
    testing::finish(model.refreshOwnToday());
    testing::finish(model.reloadRecords());
    EXPECT_FALSE(model.ownToday().has_value());

    model.attach(m_store, nullptr, std::make_shared<CoordinatorEventStream>());
    testing::finish(model.refreshOwnToday());
    ASSERT_TRUE(model.ownToday().has_value());
    // The store is empty, so today is known but has no check.
    EXPECT_EQ(model.ownToday()->kind(), history::DayState::Kind::noCheck);
}

} // namespace
} // namespace tallyro::app
