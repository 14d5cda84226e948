#include "../checking/GatedVolumes.h"
#include "LifecycleFixture.h"

#include "app/LoginItemControlling.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace tallyro::app {
namespace {

using history::LocationStatus;

using testing::waitUntil;

class SystemEventsTest : public LifecycleFixture {
protected:
    std::unique_ptr<AppModel> trackingModel(const history::LocationRecord &record)
    {
        EXPECT_TRUE(QDir().mkpath(record.path));
        seed([&](history::SQLiteConnection &connection) { insert(connection, record, true); });
        std::unique_ptr<AppModel> model = makeModel();
        await(model->launch());
        EXPECT_EQ(model->mode(), AppMode::tracking());
        return model;
    }

    LocationStatus status(const AppModel &model) const
    {
        return model.records().front().status;
    }
};

TEST_F(SystemEventsTest, ADayOrZoneChangeMovesTodayOn)
{
    std::unique_ptr<AppModel> model = trackingModel(folderRecord(QStringLiteral("Music")));
    for (const auto event : {&SystemEvents::dayChanged, &SystemEvents::timeZoneChanged}) {
        const history::LocalDay today = model->history().today;
        const QDateTime later = model->now().addDays(1);
        model->setNow([later] { return later; });
        emit(m_events->*event)();
        ASSERT_TRUE(waitUntil([&] { return model->history().today != today; }));
        EXPECT_EQ(model->history().today,
                  history::LocalDay::fromDate(later, model->calendar()));
    }
}

// A clock set back two days, while the day before shows: that day is now after today, and
// today shows in its place.
TEST_F(SystemEventsTest, AClockSetBackLeavesNoDayAfterTodaySelected)
{
    std::unique_ptr<AppModel> model = trackingModel(folderRecord(QStringLiteral("Music")));
    const history::LocalDay today = model->history().today;
    model->selectDay(today.addingDays(-1, model->calendar()));
    const QDateTime earlier = model->now().addDays(-2);
    model->setNow([earlier] { return earlier; });
    emit m_events->dayChanged();
    const history::LocalDay newToday = today.addingDays(-2, model->calendar());
    ASSERT_TRUE(waitUntil([&] { return model->history().today == newToday; }));
    EXPECT_EQ(model->selectedDay(), newToday);
    EXPECT_EQ(model->calendarMonth(), (history::LocalDay{newToday.year, newToday.month, 1}));
}

TEST_F(SystemEventsTest, WakingRestartsTheChecksUnlessPausedOrQuitting)
{
    std::unique_ptr<AppModel> model = trackingModel(folderRecord(QStringLiteral("Music")));
    emit m_events->woke();
    EXPECT_FALSE(model->hasScheduler());

    model->setChecksPaused(false);
    model->stopScheduler();
    emit m_events->woke();
    EXPECT_TRUE(model->hasScheduler());

    await(model->prepareForTermination());
    emit m_events->woke();
    EXPECT_FALSE(model->hasScheduler());
}

// The location's drive is missing at first; its return is a mount.
TEST_F(SystemEventsTest, ADriveThatComesBackIsCheckedAtOnce)
{
    const std::vector<platform::Volume> drives = std::exchange(m_volumes.volumes, {});
    std::unique_ptr<AppModel> model = trackingModel(folderRecord(QStringLiteral("Music")));
    QSignalSpy runs(model.get(), &AppModel::lastRunChanged);
    model->setChecksPaused(false);
    ASSERT_TRUE(waitUntil([&] { return runs.count() == 1; }));
    model->stopScheduler();
    await(model->reloadRecords());
    ASSERT_EQ(status(*model), LocationStatus::disconnected);

    // An unmount only refreshes the statuses: the drive is still away, nothing is checked.
    emit m_events->unmounted();
    m_volumes.volumes = drives;
    emit m_events->mounted();
    ASSERT_TRUE(waitUntil([&] { return runs.count() == 2; }));
    EXPECT_EQ(status(*model), LocationStatus::active);
    EXPECT_TRUE(model->lastRun()->unavailable.empty());
}

// A burst of mount events (a disk's partitions, a container starting) is handled once, after
// it: the drives are listed and the statuses refreshed for all of it together.
TEST_F(SystemEventsTest, MountEventsHeardTogetherAreHandledAsOne)
{
    const history::LocationRecord music = folderRecord(QStringLiteral("Music"));
    std::unique_ptr<AppModel> model = trackingModel(music);
    QSignalSpy handled(model.get(), &AppModel::drivesChanged);
    ASSERT_TRUE(QDir(music.path).removeRecursively());
    for (int event = 0; event < 3; ++event) {
        emit m_events->mounted();
        emit m_events->unmounted();
    }
    EXPECT_EQ(handled.count(), 0) << "handled before the rest of the burst was heard";
    ASSERT_TRUE(waitUntil([&] { return status(*model) == LocationStatus::needsAccess; }));
    EXPECT_EQ(handled.count(), 1);
}

// Bind mounts made and removed every few milliseconds (a container host) while the drive's
// answers are slow: each location is looked up once at a time, and the last event still
// counts once the storm ends.
TEST_F(SystemEventsTest, AStormOfMountEventsLooksUpEachLocationOnceAtATime)
{
    const history::LocationRecord music = folderRecord(QStringLiteral("Music"));
    const history::LocationRecord photos = folderRecord(QStringLiteral("Photos"));
    for (const history::LocationRecord &record : {music, photos}) {
        ASSERT_TRUE(QDir().mkpath(record.path));
        seed([&](history::SQLiteConnection &connection) { insert(connection, record, true); });
    }
    checking::GatedVolumes volumes;
    volumes.fake.volumes = m_volumes.volumes;
    std::unique_ptr<AppModel> model = makeModel();
    model->setVolumes(volumes);
    await(model->launch());
    ASSERT_EQ(model->records().size(), 2u);

    volumes.close();
    for (int event = 0; event < 100; ++event) {
        emit m_events->mounted();
        emit m_events->unmounted();
    }
    ASSERT_TRUE(waitUntil([&] { return volumes.waiting() >= 2; }));
    ASSERT_TRUE(QDir(photos.path).removeRecursively());
    emit m_events->unmounted();
    volumes.open();

    const auto statusOf = [&](const history::LocationID &id) {
        return std::ranges::find(model->records(), id, &history::LocationRecord::id)->status;
    };
    ASSERT_TRUE(waitUntil([&] {
        return statusOf(photos.id) == LocationStatus::needsAccess && volumes.waiting() == 0;
    }));
    EXPECT_EQ(statusOf(music.id), LocationStatus::active);
    EXPECT_LE(volumes.mostWaiting(), 2);
}

// A login control whose changes fail, as a read-only autostart folder makes them.
class FailingLoginItem final : public LoginItemControlling {
public:
    LoginItemStatus status() const override { return LoginItemStatus::disabled(); }
    void setEnabled(bool) override { throw std::runtime_error("The disk is full."); }
};

TEST_F(SystemEventsTest, AFailedLoginChangeIsASentenceAndTheStatusIsReadAgain)
{
    std::unique_ptr<AppModel> model = makeModel();
    model->setLoginItemStatus(LoginItemStatus::enabled());
    model->setLoginItem(std::make_unique<FailingLoginItem>());
    EXPECT_EQ(model->setOpensAtLogin(true),
              QStringLiteral("Open at login couldn't be changed. The disk is full."));
    EXPECT_EQ(model->loginItemStatus(), LoginItemStatus::disabled());

    model->setLoginItem(std::make_unique<UnavailableLoginItem>());
    EXPECT_EQ(model->setOpensAtLogin(true), std::nullopt);
    EXPECT_EQ(model->loginItemStatus().kind, LoginItemStatus::Kind::unavailable);
}

} // namespace
} // namespace tallyro::app
