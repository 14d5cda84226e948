/*
 * Checks the status line the status bar builds from the model: idle text with counts, notices and
 * schedule, the last-check time of stopped locations, a running check with its Stop button,
 * cancelling, and a time zone change. A running check is held open by blocking the history's
 * writer inside a scope. Leaving that scope releases it, and the test then finishes the task and
 * settles the writer before reading results. The zone test watches a temporary symlink to a zone
 * file and routes its change signal into the model.
 */
#include "ScopedTimeZone.h"
#include "TrackedHistoryFixture.h"

#include "app/SystemEvents.h"
#include "history/DayLabelFormatter.h"
#include "platform/TimeZoneWatcher.h"
#include "ui/foundation/StyledButton.h"
#include "ui/frame/StatusBar.h"
#include "ui/frame/StatusLine.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>

#include <memory>

namespace tallyro::ui {
namespace {

using app::testing::QueueBlock;
using history::LocationStatus;

class StatusBarTest : public TrackedHistoryFixture {
protected:
    // Starts a check of the model's locations and waits until it shows; a test holds it open
    // by blocking the history's writer, so that it can't commit until released.
    static QCoro::Task<> startRun(app::AppModel &model)
    {
        QCoro::Task<> run = model.runChecks();
        // EXPECT is used because ASSERT cannot appear in a function that returns a value; callers
        // check model.checking() again with ASSERT.
        EXPECT_TRUE(app::testing::waitUntil([&] { return model.checking().has_value(); }));
        return run;
    }

    static StyledButton *stopButton(StatusBar &bar)
    {
        auto *stop = bar.findChild<StyledButton *>(QStringLiteral("stopCheck"));
        EXPECT_NE(stop, nullptr);
        return stop;
    }
};

TEST_F(StatusBarTest, IdleLineWithoutAnyCheckAndTheSchedule)
{
    struct Case {
        std::vector<LocationSeed> seeds;
        bool paused;
        StatusLine expected;
    };
    // Each case gives seeds, whether checks are paused, and the expected line, with a 30-minute
    // interval throughout. In the third case two locations need access and one is disconnected,
    // yet the notice names only Photos and the disconnected one adds nothing.
    const std::vector<Case> cases{
        {{}, true,
         {false, {}, "Not checked yet", "0 locations included", std::nullopt,
          StatusLine::Trailing::text, "Checks paused."}},
        {{{"Documents"}}, false,
         {false, {}, "Not checked yet", "1 location included", std::nullopt,
          StatusLine::Trailing::text, "Checks every 30 min"}},
        {{{"Music"}, {"Photos", LocationStatus::needsAccess},
          {"Backup", LocationStatus::disconnected}, {"Films", LocationStatus::needsAccess}},
         true,
         {false, {}, "Not checked yet", "4 locations included", "Tallyro needs access to Photos.",
          StatusLine::Trailing::text, "Checks paused."}},
    };
    for (const Case &test : cases) {
        EXPECT_EQ(makeStatusLine(makeModel(test.seeds, test.paused, 30)), test.expected)
            << test.expected.included.toStdString();
    }
}

TEST_F(StatusBarTest, AStoppedLocationIsNotIncludedButItsLastCheckCounts)
{
    app::AppModel &model = makeModel({{"Documents"}, {"Old"}});
    history::HistorySnapshot snapshot = model.history();
    ASSERT_EQ(snapshot.locations.size(), 2U);
    const QDateTime checked(QDate(2026, 12, 1), QTime(14, 5), model.calendar());
    // Setting trackingEnd to today stops the second location. It drops out of the included count,
    // but its check at 14:05 still gives the last-checked text.
    snapshot.locations[1].trackingEnd = snapshot.today;
    snapshot.locations[1].lastCheck = checked;
    model.setHistory(snapshot);

    const StatusLine line = makeStatusLine(model);
    EXPECT_EQ(line.lastChecked,
              "Last checked " + history::DayLabelFormatter::formatTime(QTime(14, 5), QLocale()));
    EXPECT_TRUE(line.lastChecked.contains("2:05"));
    EXPECT_EQ(line.included, "1 location included");
}

TEST_F(StatusBarTest, ARunningCheckShowsItsProgressAndStopOnlyWhileTracking)
{
    app::AppModel &model = makeModel({{"Documents"}});
    StatusBar bar(model);
    StyledButton *stop = stopButton(bar);
    std::optional<QCoro::Task<>> run;
    {
        // While the block lives the check cannot commit, so model.checking() stays set for the
        // whole scope.
        QueueBlock block(m_store->writer());
        run.emplace(startRun(model));
        ASSERT_TRUE(model.checking().has_value());
        EXPECT_TRUE(bar.line().running);
        // The running text names the location, then a middle dot, and ends with a file count.
        EXPECT_TRUE(bar.line().runningText.startsWith(
            QStringLiteral("Checking your files\u2026 Documents \u00B7 ")))
            << bar.line().runningText.toStdString();
        EXPECT_TRUE(bar.line().runningText.endsWith(QStringLiteral(" files")));
        EXPECT_FALSE(stop->isHidden());

        // The example shown while the user's own check goes on: its idle line, no Stop.
        model.enterExample();
        EXPECT_TRUE(model.checking().has_value());
        EXPECT_FALSE(bar.line().running);
        // Stop may be hidden itself or through its parent, so either counts.
        EXPECT_TRUE(stop->isHidden() || stop->parentWidget()->isHidden());
        EXPECT_EQ(bar.line().trailing, StatusLine::Trailing::exampleMark);
        EXPECT_EQ(bar.line().trailingText, "Example history");
        EXPECT_EQ(bar.line().notice, std::nullopt);
        // Returning to tracking while the check still runs brings the running line back.
        model.setMode(app::AppMode::tracking());
        EXPECT_TRUE(bar.line().running);
    }
    // After the block ends, the task is finished and the writer settled so the check commits. The
    // test then waits for checking() to clear, and awaits refresh before the line is read again.
    app::testing::finish(std::move(*run));
    app::testing::settle(m_store->writer());
    ASSERT_TRUE(app::testing::waitUntil([&] { return !model.checking().has_value(); }));
    app::testing::finish(model.refresh());
    EXPECT_FALSE(bar.line().running);
    EXPECT_TRUE(bar.line().lastChecked.startsWith("Last checked "))
        << bar.line().lastChecked.toStdString();
}

TEST_F(StatusBarTest, StopEndsTheRunningCheck)
{
    app::AppModel &model = makeModel({{"Documents"}});
    StatusBar bar(model);
    StyledButton *stop = stopButton(bar);
    std::optional<QCoro::Task<>> run;
    {
        QueueBlock block(m_store->writer());
        run.emplace(startRun(model));
        ASSERT_TRUE(model.checking().has_value());
        stop->click();
        // The stop has raised the run's flag before the writer lets its walk go on.
        app::testing::settleCoordinator(model);
    }
    app::testing::finish(std::move(*run));
    app::testing::settle(m_store->writer());
    // The run ends marked cancelled, and the bar leaves the running line.
    ASSERT_TRUE(model.lastRun().has_value());
    EXPECT_TRUE(model.lastRun()->cancelled);
    EXPECT_FALSE(bar.line().running);
}

// The zone changes while the program runs, seen by the zone watcher: the model reads the zone
// again as at a change of day, so today and the times of day shown are the new zone's.
TEST_F(StatusBarTest, AZoneChangeMovesTodayAndTheTimesShownToTheNewZone)
{
    app::AppModel &model = makeModel({{"Documents"}});
    QTemporaryDir folder;
    const QString zoneFile = folder.filePath("localtime");
    // The watcher gets a symlink to a zone file in the system zone database. Once observers are
    // installed, its timeZoneChanged signal reaches the model through SystemEvents.
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/zoneinfo/America/New_York"), zoneFile));
    platform::TimeZoneWatcher watcher(zoneFile);
    auto events = std::make_unique<app::SystemEvents>();
    QObject::connect(&watcher, &platform::TimeZoneWatcher::timeZoneChanged, events.get(),
                     &app::SystemEvents::timeZoneChanged);
    model.setSystemEvents(std::move(events));
    model.installObservers();
    StatusBar bar(model);
    // Evening in New York is already the next morning in Tokyo.
    const QDateTime evening(QDate(2026, 12, 15), QTime(20, 0), QTimeZone("America/New_York"));
    // The model's clock is fixed at this instant, so both today and the check's time come from it.
    model.setNow([evening] { return evening; });
    app::testing::finish(model.runChecks());
    const auto lastCheck = [&] {
        return model.history().lastCheckDates(history::LocationScope::all());
    };
    ASSERT_TRUE(app::testing::waitUntil([&] { return lastCheck().has_value(); }));
    const QDateTime checked = *lastCheck();
    const auto lastChecked = [&](const char *zone) {
        const QTime time = checked.toTimeZone(QTimeZone(zone)).time();
        return "Last checked " + history::DayLabelFormatter::formatTime(time, QLocale());
    };
    ASSERT_EQ(model.history().today, (history::LocalDay{2026, 12, 15}));
    ASSERT_EQ(bar.line().lastChecked, lastChecked("America/New_York"));

    const fixtures::ScopedTimeZone tokyo("Asia/Tokyo");
    // With the process zone now Tokyo, recheck lets the watcher notice. The wait lets the signal
    // pass through the model before today moves on by one day.
    watcher.recheck();
    ASSERT_TRUE(app::testing::waitUntil(
        [&] { return model.history().today == history::LocalDay{2026, 12, 16}; }));
    EXPECT_EQ(model.selectedDay(), model.history().today);
    EXPECT_EQ(model.calendar().id(), "Asia/Tokyo");
    EXPECT_EQ(bar.line().lastChecked, lastChecked("Asia/Tokyo"));
}

} // namespace
} // namespace tallyro::ui
