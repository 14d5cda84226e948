/*
 * Tests UpdateController in two ways. The first is its static availability rule, a pure function
 * of two flags and a settings map. The second is a live controller built over a FakeUpdater, whose
 * FakeUpdaterState is shared with the test. The test sets fields and fires callbacks in that state
 * to act as the updater, then reads the state to see what the controller forwarded. The relaunch
 * tests keep the relaunch question that the controller installs in the state and call it directly.
 * Each time, they switch the busy test to decide whether the install waits or goes ahead.
 */
#include "FakeUpdater.h"

#include "app/UpdateController.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace tallyro::app {
namespace {

using Unavailable = UpdateController::Unavailable;

// The values are QVariants, so cases can also pass a non-string feed or key, such as 42.
QVariantMap settings(QVariant feed, QVariant key)
{
    return {{UpdateController::feedAddressKey, std::move(feed)},
            {UpdateController::signingKeyKey, std::move(key)}};
}

// These are the valid settings that every controller test with an updater is built on.
const QVariantMap usable = settings(QStringLiteral("https://updates.example.com/feed.xml"),
                                    QStringLiteral("c2lnbmluZy1rZXk="));

// Each case changes one thing from the usable settings, and the result must match exactly: no
// value, or the one reason that applies.
TEST(UpdateControllerTest, AvailabilityRules)
{
    struct Case {
        bool trackingEnabled;
        bool developmentBuild;
        QVariantMap settings;
        std::optional<Unavailable> expected;
    };
    // These hold the same values as `usable`, so that a case varying the key keeps a good feed and
    // the other way round.
    const QString feed = QStringLiteral("https://updates.example.com/feed.xml");
    const QString key = QStringLiteral("c2lnbmluZy1rZXk=");
    const Case cases[] = {
        {true, false, usable, std::nullopt},
        {false, false, usable, Unavailable::developmentBuild},
        {true, true, usable, Unavailable::developmentBuild},
        {true, false, {}, Unavailable::notConfigured},
        {true, false, settings(QStringLiteral("http://updates.example.com/feed.xml"), key),
         Unavailable::notConfigured},
        // Compared as written, although QUrl would lower it.
        {true, false, settings(QStringLiteral("HTTPS://updates.example.com/feed.xml"), key),
         Unavailable::notConfigured},
        {true, false, settings(QStringLiteral("updates.example.com/feed.xml"), key),
         Unavailable::notConfigured},
        {true, false, settings(QStringLiteral("https://exa mple.com"), key),
         Unavailable::notConfigured},
        {true, false, settings(42, key), Unavailable::notConfigured},
        {true, false, settings(feed, QStringLiteral(" \t  ")), Unavailable::notConfigured},
        {true, false, settings(feed, 42), Unavailable::notConfigured},
        // Line breaks are not trimmed.
        {true, false, settings(feed, QStringLiteral("\n")), std::nullopt},
    };
    for (const Case &testCase : cases)
        EXPECT_EQ(UpdateController::availability(testCase.trackingEnabled,
                                                 testCase.developmentBuild, testCase.settings),
                  testCase.expected);
}

// With no settings and no factory, the controller reports notConfigured. The final checkForUpdates
// has no updater to reach, so the test only needs it to return without failing.
TEST(UpdateControllerTest, DefaultBuildOffersNoUpdates)
{
    UpdateController controller(true);
    EXPECT_EQ(controller.unavailable(), Unavailable::notConfigured);
    EXPECT_FALSE(controller.canCheckForUpdates());
    EXPECT_FALSE(controller.lastUpdateCheckDate());
    controller.checkForUpdates();
}

// The first flag is false, which gives developmentBuild. The factory is never used, so no relaunch
// question is installed. The controller's answers are false even though the fake state says true
// for both.
TEST(UpdateControllerTest, NoUpdaterIsCreatedWhenUnavailable)
{
    auto state = std::make_shared<FakeUpdaterState>();
    state->canCheck = state->automatically = true;
    UpdateController controller(false, usable, FakeUpdater::factory(state));
    EXPECT_EQ(controller.unavailable(), Unavailable::developmentBuild);
    EXPECT_FALSE(state->relaunchQuestion);
    EXPECT_FALSE(controller.canCheckForUpdates());
    EXPECT_FALSE(controller.checksAutomatically());
}

// The automatic-check setting is read at construction without being written back, so
// automaticallyWrites stays 0.
TEST(UpdateControllerTest, MirrorsTheUpdatersSettings)
{
    auto state = std::make_shared<FakeUpdaterState>();
    state->automatically = true;
    UpdateController controller(true, usable, FakeUpdater::factory(state));
    EXPECT_EQ(controller.unavailable(), std::nullopt);
    EXPECT_TRUE(controller.checksAutomatically());
    EXPECT_EQ(state->automaticallyWrites, 0);

    QSignalSpy canCheckChanges(&controller, &UpdateController::canCheckForUpdatesChanged);
    state->canCheck = true;
    // The change is fired twice, but the value moves only once. The single signal shows that the
    // controller emits only when its copy actually changes.
    state->canCheckChanged();
    state->canCheckChanged();
    EXPECT_TRUE(controller.canCheckForUpdates());
    EXPECT_EQ(canCheckChanges.count(), 1);

    controller.setChecksAutomatically(false);
    EXPECT_FALSE(state->automatically);
    controller.checkForUpdates();
    EXPECT_EQ(state->checks, 1);
}

// A relaunch question answered true means the install is held back until the controller lets it
// go.
TEST(UpdateControllerTest, RelaunchWaitsForTheRunningCheck)
{
    auto state = std::make_shared<FakeUpdaterState>();
    UpdateController controller(true, usable, FakeUpdater::factory(state));
    bool busy = true;
    controller.setBusyTest([&] { return busy; });
    int firstResumes = 0;
    int secondResumes = 0;

    EXPECT_TRUE(state->relaunchQuestion([&] { ++firstResumes; }));
    // The second question replaces the first. The first resume callback is never run, so
    // firstResumes ends at 0.
    EXPECT_TRUE(state->relaunchQuestion([&] { ++secondResumes; }));
    controller.releasePostponedInstall();
    EXPECT_TRUE(controller.hasPostponedInstall());

    busy = false;
    // The second release finds nothing left to resume, so secondResumes stays at 1.
    controller.releasePostponedInstall();
    controller.releasePostponedInstall();
    EXPECT_EQ(firstResumes, 0);
    EXPECT_EQ(secondResumes, 1);
    EXPECT_FALSE(controller.hasPostponedInstall());
    // Once nothing is held and the busy test says false, a new question answers false, meaning
    // relaunch now.
    EXPECT_FALSE(state->relaunchQuestion([] {}));
}

// The question is copied out before the controller is destroyed. Calling it afterwards still
// answers false, even with a busy test that always said true.
TEST(UpdateControllerTest, QuestionAfterTheControllerIsGoneRelaunchesNow)
{
    auto state = std::make_shared<FakeUpdaterState>();
    auto controller = std::make_unique<UpdateController>(true, usable,
                                                         FakeUpdater::factory(state));
    controller->setBusyTest([] { return true; });
    Updater::RelaunchQuestion question = state->relaunchQuestion;
    controller.reset();
    EXPECT_FALSE(question([] {}));
}

} // namespace
} // namespace tallyro::app
