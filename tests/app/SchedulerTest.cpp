/*
 * Drives AppModel's check schedule against a real HistoryStore and ScanCoordinator over a
 * temporary folder, with FakeSchedulerClock in place of time. SetUp builds the store, adds one
 * location, passes each coordinator event into a CoordinatorEventStream, and attaches store,
 * coordinator and stream to the model in tracking mode. A spy on lastRunChanged then counts
 * finished runs. Tests read each sleep the schedule asks for from the clock's requested list and
 * call elapse to move the schedule on to its next run. The last test covers BootSchedulerClock's
 * sleep on its own.
 */
#include "ModelTestSupport.h"
#include "../checking/FakeVolumes.h"

#include "app/AppModel.h"
#include "app/CoordinatorEventStream.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"
#include "platform/MemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>

namespace tallyro::app {
namespace {

using namespace std::chrono_literals;
using testing::FakeSchedulerClock;
using history::QueueBlock;

// A model with the real store and coordinator over a temporary folder holding one location.
class SchedulerTest : public ::testing::Test {
protected:
    // The location is added before the model reloads its records, so records() holds it from the
    // start; AFinishedRunReloadsTheRecordsAndOwnToday relies on this when it reads front().
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // The volume sits at the temporary folder and carries the id test-volume, which the
        // location's volumeID names, so the coordinator finds the location's drive.
        m_volumes.volumes.push_back(checking::diskVolume(
            m_folder.path(), QStringLiteral("test-volume"), QStringLiteral("Test")));
        m_store = std::make_shared<history::HistoryStore>(m_folder.filePath("data"));
        addLocation();
        // The coordinator only sends events into the stream; the model reads them through the same
        // stream once attached. The lambda holds its own share of the stream.
        auto events = std::make_shared<CoordinatorEventStream>();
        auto coordinator = std::make_shared<checking::ScanCoordinator>(
            m_store, m_folder.filePath("data"),
            [events](const checking::CoordinatorEvent &event) { events->send(event); },
            m_volumes);
        m_model = std::make_unique<AppModel>(nullptr, m_defaults);
        m_model->setSchedulerClock(m_clock);
        m_model->attach(m_store, coordinator, events);
        m_model->setMode(AppMode::tracking());
        testing::finish(m_model->reloadRecords());
        // The spy is made after setup and the record reload, so neither counts as a run. Each
        // lastRunChanged signal counts as one finished run in waitForRuns.
        m_runs = std::make_unique<QSignalSpy>(m_model.get(), &AppModel::lastRunChanged);
    }

    void TearDown() override { m_model.reset(); }

    void addLocation()
    {
        const QString path = m_folder.filePath("Documents");
        QDir().mkpath(path);
        QFile file(path + "/notes.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One 1000-byte file gives the location something to record, so a run commits it and sets
        // its baseline.
        file.write(QByteArray(1000, 'x'));
        history::LocationRecord record;
        record.id = history::LocationID{QUuid::createUuid().toString(QUuid::WithoutBraces)};
        record.name = "Documents";
        record.path = path;
        record.scanPath = path;
        record.volumeID = "test-volume";
        record.volumeName = "Test";
        record.addedAt = QDateTime::currentDateTimeUtc();
        ASSERT_TRUE(testing::waitUntilFinished(m_store->addLocation(record)));
    }

    // Waits until `count` runs have finished and their events have been handled.
    void waitForRuns(qsizetype count)
    {
        EXPECT_TRUE(testing::waitUntil([&] { return m_runs->count() >= count; }));
        testing::settle(m_store->writer());
        // settle lets the store's writer finish its queued work after the count is reached; the
        // exact count then catches any extra run that work set off.
        EXPECT_EQ(m_runs->count(), count);
    }

    // Waits until the schedule has gone to sleep `count` times in all. The schedule sleeps
    // once the coordinator has answered the run it awaited, which may come well after the
    // run's end was handled.
    void waitForSleeps(std::size_t count)
    {
        EXPECT_TRUE(testing::waitUntil([&] { return m_clock->requested.size() >= count; }));
        // A larger count means the schedule slept more often than the test expected.
        EXPECT_EQ(m_clock->requested.size(), count);
    }

    // Declared first, so it is destroyed last, after the store whose data folder lies inside it.
    QTemporaryDir m_folder;
    checking::FakeVolumes m_volumes;
    platform::MemoryUserDefaults m_defaults;
    std::shared_ptr<history::HistoryStore> m_store;
    // Given to the model through setSchedulerClock before attach.
    std::shared_ptr<FakeSchedulerClock> m_clock = std::make_shared<FakeSchedulerClock>();
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<QSignalSpy> m_runs;
};

TEST_F(SchedulerTest, NoTaskStartsWhereChecksMustNotRun)
{
    // Each case changes one condition and says whether a restart should leave a scheduler running.
    struct Case {
        const char *name;
        std::function<void(AppModel &)> arrange;
        bool starts;
    };
    const std::vector<Case> cases{
        {"tracking", [](AppModel &) {}, true},
        {"example", [](AppModel &model) { model.setMode(AppMode::example()); }, true},
        {"unavailable", [](AppModel &model) { model.setMode(AppMode::unavailable("x")); }, true},
        {"starting", [](AppModel &model) { model.setMode(AppMode::starting()); }, true},
        {"setup", [](AppModel &model) { model.setMode(AppMode::setup()); }, false},
        {"onboarding", [](AppModel &model) { model.setMode(AppMode::onboarding()); }, false},
        {"shutting down", [](AppModel &model) { model.setShuttingDown(true); }, false},
        {"paused", [](AppModel &model) { model.setChecksPaused(true); }, false},
    };
    for (const Case &test : cases) {
        // Tracking, not shutting down, not paused and stopped are reset for every case, so one
        // case's change cannot leak into the next.
        m_model->setMode(AppMode::tracking());
        m_model->setShuttingDown(false);
        m_model->setChecksPaused(false);
        m_model->stopScheduler();
        test.arrange(*m_model);
        m_model->restartScheduler(false);
        EXPECT_EQ(m_model->hasScheduler(), test.starts) << test.name;
    }
    m_model->stopScheduler();

    // This model is never attached, so it has no coordinator; even in tracking mode,
    // restartScheduler starts nothing.
    AppModel detached(nullptr, m_defaults);
    detached.setMode(AppMode::tracking());
    detached.restartScheduler(true);
    EXPECT_FALSE(detached.hasScheduler()) << "no coordinator";
}

TEST_F(SchedulerTest, SettingsRestartTheScheduleAsTheirTableSays)
{
    // Pausing first leaves no scheduler, so the unpausing below is what starts it.
    m_model->setChecksPaused(true);
    EXPECT_FALSE(m_model->hasScheduler());

    // Resuming runs at once, then sleeps the interval counted from the run's end.
    m_model->setChecksPaused(false);
    ASSERT_TRUE(m_model->hasScheduler());
    waitForRuns(1);
    waitForSleeps(1);
    // The default interval of 5 minutes is asked for as 300 seconds.
    ASSERT_EQ(m_clock->requested, std::vector{300s});

    // elapse ends the pending sleep, which leads to the second run and a second sleep of the same
    // length.
    m_clock->elapse();
    waitForRuns(2);
    waitForSleeps(2);
    EXPECT_EQ(m_clock->requested, (std::vector{300s, 300s}));

    // A new interval restarts without a run and sleeps the whole new interval.
    m_model->setCheckInterval(15);
    // qWait(0) lets the queued restart run; 15 minutes is asked for as 900 seconds, and the run
    // count stays at 2.
    QTest::qWait(0);
    EXPECT_EQ(m_clock->requested, (std::vector{300s, 300s, 900s}));
    testing::settle(m_store->writer());
    EXPECT_EQ(m_runs->count(), 2);

    // An equal assignment restarts nothing.
    const auto sleeps = m_clock->requested.size();
    // Both assignments equal the values already held, so no new sleep is asked for.
    m_model->setCheckInterval(15);
    m_model->setChecksPaused(false);
    QTest::qWait(0);
    EXPECT_EQ(m_clock->requested.size(), sleeps);

    m_model->setChecksPaused(true);
    EXPECT_FALSE(m_model->hasScheduler());
    // With the scheduler stopped, ending the last sleep must start no third run.
    m_clock->elapse();
    testing::settle(m_store->writer());
    EXPECT_EQ(m_runs->count(), 2);
}

TEST_F(SchedulerTest, ARunRequestedDuringARunJoinsIt)
{
    QSignalSpy activity(m_model.get(), &AppModel::checkingChanged);
    std::optional<QCoro::Task<>> first;
    std::optional<QCoro::Task<>> second;
    {
        // The block holds the store's writer only for this scope; leaving the scope lets the first
        // run commit.
        QueueBlock block(m_store->writer());
        // The run cannot commit while the writer is held, so the second call finds it going.
        first.emplace(m_model->runChecks());
        QTest::qWait(0);
        second.emplace(m_model->runChecks());
        // Both calls have reached the coordinator before the writer lets the run go on.
        testing::settleCoordinator(*m_model);
    }
    testing::finish(std::move(*first));
    testing::finish(std::move(*second));
    waitForRuns(1);
    // The run's progress state is set and later cleared, so checkingChanged fires at least twice.
    EXPECT_GE(activity.count(), 2) << "the run's progress showed and was cleared";
    EXPECT_FALSE(m_model->checking().has_value());
    ASSERT_TRUE(m_model->lastRun().has_value());
    // One committed location shows that the two calls shared one run and did not each run the
    // check.
    EXPECT_EQ(m_model->lastRun()->committed.size(), 1U);
    EXPECT_FALSE(m_model->lastRun()->cancelled);
}

TEST_F(SchedulerTest, ChecksAreRefusedDuringSetup)
{
    m_model->setMode(AppMode::setup());
    // runChecks completes, yet no run finishes, so lastRunChanged never fires.
    testing::finish(m_model->runChecks());
    testing::settle(m_store->writer());
    EXPECT_EQ(m_runs->count(), 0);
}

TEST_F(SchedulerTest, AFinishedRunReloadsTheRecordsAndOwnToday)
{
    ASSERT_FALSE(m_model->records().front().baselineAt.has_value());
    testing::finish(m_model->runChecks());
    waitForRuns(1);
    EXPECT_TRUE(
        testing::waitUntil([&] { return m_model->records().front().baselineAt.has_value(); }));
    EXPECT_TRUE(testing::waitUntil([&] { return m_model->ownToday().has_value(); }));
}

TEST_F(SchedulerTest, TheEstimatesSettingReachesTheCoordinatorWhileTheExampleShows)
{
    testing::finish(m_model->runChecks());
    waitForRuns(1);
    m_model->enterExample();
    ASSERT_FALSE(m_model->history().hasEstimates({}));
    bool estimating = false;
    // The flag only ever turns on: it stays true once any checkingChanged has shown an estimating
    // state, even after the state clears.
    QObject::connect(m_model.get(), &AppModel::checkingChanged, [&] {
        estimating = estimating || (m_model->checking() && m_model->checking()->isEstimating);
    });

    m_model->setShowsEstimates(true);
    EXPECT_TRUE(m_model->history().isExample);
    EXPECT_TRUE(m_model->history().hasEstimates({})) << "the example is made anew with estimates";
    waitForRuns(2);
    EXPECT_TRUE(estimating) << "the user's own location was estimated";
    EXPECT_TRUE(m_model->history().isExample);
}

TEST(BootSchedulerClockTest, ASleepEndsWhenDueOrCancelled)
{
    BootSchedulerClock clock;
    auto token = std::make_shared<CancellationToken>();
    testing::finish(clock.sleep(0s, token));

    // An hour's sleep ends as soon as its task is cancelled.
    bool ended = false;
    // The clock, token and flag go in as coroutine parameters, not lambda captures, so they live
    // in the coroutine frame after the temporary lambda is gone.
    auto sleeper = [](BootSchedulerClock &on, std::shared_ptr<CancellationToken> cancellation,
                      bool &flag) -> QCoro::Task<> {
        QCoro::Task<> sleeping = on.sleep(3600s, cancellation);
        co_await sleeping;
        flag = true;
    }(clock, token, ended);
    // qWait(0) lets the coroutine reach its hour-long await before the test checks that it has not
    // ended.
    QTest::qWait(0);
    EXPECT_FALSE(ended);
    token->cancel();
    EXPECT_TRUE(testing::waitUntil([&] { return ended; }));
    // A sleep asked for with a token already cancelled is expected to end at once.
    testing::finish(clock.sleep(3600s, token));
}

} // namespace
} // namespace tallyro::app
