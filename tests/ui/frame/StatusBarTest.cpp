#include "TrackedHistoryFixture.h"

#include "history/DayLabelFormatter.h"
#include "ui/foundation/StyledButton.h"
#include "ui/frame/StatusBar.h"
#include "ui/frame/StatusLine.h"

#include <gtest/gtest.h>

#include <QLocale>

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
        QueueBlock block(m_store->writer());
        run.emplace(startRun(model));
        ASSERT_TRUE(model.checking().has_value());
        EXPECT_TRUE(bar.line().running);
        EXPECT_TRUE(bar.line().runningText.startsWith(
            QStringLiteral("Checking your files\u2026 Documents \u00B7 ")))
            << bar.line().runningText.toStdString();
        EXPECT_TRUE(bar.line().runningText.endsWith(QStringLiteral(" files")));
        EXPECT_FALSE(stop->isHidden());

        // The example shown while the user's own check goes on: its idle line, no Stop.
        model.enterExample();
        EXPECT_TRUE(model.checking().has_value());
        EXPECT_FALSE(bar.line().running);
        EXPECT_TRUE(stop->isHidden() || stop->parentWidget()->isHidden());
        EXPECT_EQ(bar.line().trailing, StatusLine::Trailing::exampleMark);
        EXPECT_EQ(bar.line().trailingText, "Example history");
        EXPECT_EQ(bar.line().notice, std::nullopt);
        model.setMode(app::AppMode::tracking());
        EXPECT_TRUE(bar.line().running);
    }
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
    ASSERT_TRUE(model.lastRun().has_value());
    EXPECT_TRUE(model.lastRun()->cancelled);
    EXPECT_FALSE(bar.line().running);
}

} // namespace
} // namespace tallyro::ui
