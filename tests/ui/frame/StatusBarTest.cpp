#include "TrackedHistoryFixture.h"

#include "ui/foundation/StyledButton.h"
#include "ui/frame/StatusBar.h"
#include "ui/frame/StatusLine.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace tallyro::ui {
namespace {

using app::testing::QueueBlock;
using history::LocationStatus;

class StatusBarTest : public TrackedHistoryFixture {};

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
              "Last checked " + QLocale().toString(QTime(14, 5), QLocale::ShortFormat));
    EXPECT_TRUE(line.lastChecked.contains("2:05"));
    EXPECT_EQ(line.included, "1 location included");
}

// A run is held open by blocking the history's writer: it can't commit until released.
TEST_F(StatusBarTest, ARunningCheckShowsItsProgressAndStopOnlyWhileTracking)
{
    app::AppModel &model = makeModel({{"Documents"}});
    StatusBar bar(model);
    auto *stop = bar.findChild<StyledButton *>(QStringLiteral("stopCheck"));
    ASSERT_NE(stop, nullptr);
    std::optional<QCoro::Task<>> run;
    {
        QueueBlock block(m_store->writer());
        run.emplace(model.runChecks());
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.checking().has_value(); }, 60'000));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.checking().has_value(); }, 60'000));
    app::testing::finish(model.refresh());
    EXPECT_FALSE(bar.line().running);
    EXPECT_TRUE(bar.line().lastChecked.startsWith("Last checked "))
        << bar.line().lastChecked.toStdString();
}

} // namespace
} // namespace tallyro::ui
