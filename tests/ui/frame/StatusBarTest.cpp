#include "../../app/ModelTestSupport.h"
#include "../../checking/FakeVolumes.h"

#include "app/AppModel.h"
#include "app/AppSettings.h"
#include "app/CoordinatorEventStream.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"
#include "platform/Bookmark.h"
#include "platform/MemoryUserDefaults.h"
#include "ui/foundation/StyledButton.h"
#include "ui/frame/StatusBar.h"
#include "ui/frame/StatusLine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QUuid>

namespace tallyro::ui {
namespace {

using app::testing::QueueBlock;
using history::LocationStatus;

struct LocationSeed {
    QString name;
    LocationStatus status = LocationStatus::active;
};

// A model over a real history and coordinator in a temporary folder, tracking the seeded
// locations; automatic checks never start by themselves.
class StatusBarTest : public ::testing::Test {
protected:
    // Each call starts over in a fresh folder.
    app::AppModel &makeModel(const std::vector<LocationSeed> &seeds, bool paused = true,
                             int interval = 15)
    {
        m_model.reset();
        m_store.reset();
        m_folder = std::make_unique<QTemporaryDir>();
        EXPECT_TRUE(m_folder->isValid());
        m_volumes.volumes = {checking::diskVolume(m_folder->path(), QStringLiteral("test-volume"),
                                                  QStringLiteral("Test"))};
        m_defaults.values[app::AppSettings::checksPausedKey] = paused;
        m_defaults.values[app::AppSettings::checkIntervalKey] = interval;
        m_store = std::make_shared<history::HistoryStore>(m_folder->filePath("data"));
        for (const LocationSeed &seed : seeds)
            addLocation(seed);
        auto events = std::make_shared<app::CoordinatorEventStream>();
        auto coordinator = std::make_shared<checking::ScanCoordinator>(
            m_store, m_folder->filePath("data"),
            [events](const checking::CoordinatorEvent &event) { events->send(event); },
            m_volumes);
        m_model = std::make_unique<app::AppModel>(nullptr, m_defaults);
        m_model->setVolumes(m_volumes);
        m_model->attach(m_store, coordinator, events);
        m_model->setMode(app::AppMode::tracking());
        app::testing::finish(m_model->reloadRecords());
        app::testing::finish(m_model->refresh());
        return *m_model;
    }

    void addLocation(const LocationSeed &seed)
    {
        const QString path = m_folder->filePath(seed.name);
        ASSERT_TRUE(QDir().mkpath(path));
        history::LocationRecord record;
        record.id = history::LocationID{QUuid::createUuid().toString(QUuid::WithoutBraces)};
        record.name = seed.name;
        record.path = path;
        record.scanPath = path;
        record.volumeID = QStringLiteral("test-volume");
        record.volumeName = QStringLiteral("Test");
        record.status = seed.status;
        // With its bookmark the check starts without writing to the history first.
        record.bookmark = platform::Bookmark::make(path);
        record.addedAt = QDateTime::currentDateTimeUtc();
        auto added = m_store->addLocation(record);
        ASSERT_TRUE(QTest::qWaitFor([&] { return added.isFinished(); }));
    }

    void TearDown() override { m_model.reset(); }

    // Starts a check of the model's locations and waits until it shows; a test holds it open
    // by blocking the history's writer, so that it can't commit until released.
    static QCoro::Task<> startRun(app::AppModel &model)
    {
        QCoro::Task<> run = model.runChecks();
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.checking().has_value(); }, 60'000));
        return run;
    }

    static StyledButton *stopButton(StatusBar &bar)
    {
        auto *stop = bar.findChild<StyledButton *>(QStringLiteral("stopCheck"));
        EXPECT_NE(stop, nullptr);
        return stop;
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    checking::FakeVolumes m_volumes;
    platform::MemoryUserDefaults m_defaults;
    std::shared_ptr<history::HistoryStore> m_store;
    std::unique_ptr<app::AppModel> m_model;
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
              "Last checked " + QLocale().toString(QTime(14, 5), QLocale::ShortFormat));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.checking().has_value(); }, 60'000));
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
    }
    app::testing::finish(std::move(*run));
    app::testing::settle(m_store->writer());
    ASSERT_TRUE(model.lastRun().has_value());
    EXPECT_TRUE(model.lastRun()->cancelled);
    EXPECT_FALSE(bar.line().running);
}

} // namespace
} // namespace tallyro::ui
