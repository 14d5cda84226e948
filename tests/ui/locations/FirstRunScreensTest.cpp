/*
 * Checks that the main window body's first-run screens follow the app mode. Onboarding shows
 * StartupSetupPage; continuing to folders moves the mode to setup and the screen to SetupPage. The
 * setup page's open button moves the model to tracking, where the first-run screen goes away and a
 * page shows. SetUp marks startup setup as not completed in the defaults, which the test relies on
 * to start in onboarding.
 */
#include "LocationsFixture.h"

#include "app/AppSettings.h"
#include "ui/foundation/StyledButton.h"
#include "ui/frame/MainWindowBody.h"
#include "ui/locations/SetupPage.h"
#include "ui/locations/StartupSetupPage.h"

namespace tallyro::ui {
namespace {

class FirstRunScreensTest : public LocationsFixture {
protected:
    void SetUp() override
    {
        LocationsFixture::SetUp();
        m_defaults.values[app::AppSettings::startupSetupCompletedKey] = false;
    }

    void install(MainWindowBody &body, app::AppModel &model)
    {
        // The maker picks a screen by mode: onboarding gets StartupSetupPage, and any other mode
        // gets SetupPage with the fixture's chooser.
        body.setFirstRunMaker([&](const app::AppMode &mode) -> QWidget * {
            if (mode.is(app::AppMode::Kind::onboarding))
                return new StartupSetupPage(model);
            return new SetupPage(model, m_chooser);
        });
    }
};

TEST_F(FirstRunScreensTest, OnboardingLeadsToSetupAndSetupToThePages)
{
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    MainWindowBody body(*model, [](app::Destination) { return new QWidget; });
    install(body, *model);
    ASSERT_TRUE(qobject_cast<StartupSetupPage *>(body.firstRunScreen()));
    EXPECT_FALSE(body.page());

    qobject_cast<StartupSetupPage *>(body.firstRunScreen())->continueToFolders();
    ASSERT_TRUE(model->mode().is(app::AppMode::Kind::setup));
    auto *setup = qobject_cast<SetupPage *>(body.firstRunScreen());
    ASSERT_TRUE(setup);

    // The setup page keeps its phase while the mode lasts.
    setup->finishFirstCheck({});
    // Setting setup mode again after the first check has finished must keep the same SetupPage
    // instance rather than build a new one.
    model->setMode(app::AppMode::setup());
    EXPECT_EQ(body.firstRunScreen(), setup);

    setup->findChild<StyledButton *>(QStringLiteral("openTallyro"))->click();
    EXPECT_TRUE(model->mode().is(app::AppMode::Kind::tracking));
    EXPECT_FALSE(body.firstRunScreen());
    EXPECT_TRUE(body.page());
}

} // namespace
} // namespace tallyro::ui
