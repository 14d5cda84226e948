/*
 * Tests the startup setup page. Continuing from it records startupSetupCompletedKey and enters
 * setup mode. Exploring enters example mode without recording the key. Its login toggles drive an
 * app::LoginItemControlling, and its schedule stores the chosen check interval. The fixture sets
 * the completed flag to false before each test, and a scripted login item makes login changes fail
 * or succeed on demand.
 */
#include "LocationsFixture.h"

#include "app/AppSettings.h"
#include "app/LoginItemControlling.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/UnderlineSegment.h"
#include "ui/foundation/UnderlineSegments.h"
#include "ui/frame/ParagraphText.h"
#include "ui/locations/StartupSetupPage.h"

#include <QCheckBox>
#include <stdexcept>

namespace tallyro::ui {
namespace {

// A login item whose changes fail until told otherwise.
class ScriptedLoginItem final : public app::LoginItemControlling {
public:
    // Returned by status(); starts disabled and changes only when setEnabled succeeds.
    app::LoginItemStatus current = app::LoginItemStatus::disabled();
    // While true, every setEnabled call throws, so the page must show the error and leave the box
    // unchecked.
    bool fails = true;

    app::LoginItemStatus status() const override { return current; }
    void setEnabled(bool enabled) override
    {
        // Throws before current is touched, so a failed change keeps the old status.
        if (fails)
            throw std::runtime_error("The autostart folder is read-only.");
        current = enabled ? app::LoginItemStatus::enabled() : app::LoginItemStatus::disabled();
    }
};

class StartupSetupPageTest : public LocationsFixture {
protected:
    void SetUp() override
    {
        LocationsFixture::SetUp();
        // Set after the base SetUp so it overrides what the fixture stored. With the flag false
        // the model opens in onboarding mode, as the first test asserts.
        m_defaults.values[app::AppSettings::startupSetupCompletedKey] = false;
    }
};

TEST_F(StartupSetupPageTest, ContinueToFoldersLeadsToSetup)
{
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    ASSERT_TRUE(model->mode().is(app::AppMode::Kind::onboarding));
    StartupSetupPage page(*model);
    page.show();
    // Return alone is enough to continue: the flag is stored as true and the mode moves to setup.
    QTest::keyClick(&page, Qt::Key_Return);
    EXPECT_EQ(model->defaults().boolean(app::AppSettings::startupSetupCompletedKey), true);
    EXPECT_TRUE(model->mode().is(app::AppMode::Kind::setup));
}

TEST_F(StartupSetupPageTest, ExploringTheExampleKeepsTheSettingUnset)
{
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    StartupSetupPage page(*model);
    auto *explore = page.findChild<StyledButton *>(QStringLiteral("explore-example-data"));
    // The example section lives on the setup page; this page has its own link.
    EXPECT_FALSE(explore);
    // The page's own link enters example mode but leaves the completed flag not true.
    page.findChild<StyledButton *>(QStringLiteral("exploreExample"))->click();
    EXPECT_TRUE(model->mode().is(app::AppMode::Kind::example));
    EXPECT_NE(model->defaults().boolean(app::AppSettings::startupSetupCompletedKey), true);
}

TEST_F(StartupSetupPageTest, AFailedLoginChangeShowsItsReasonUntilAChangeSucceeds)
{
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    // The reference is taken before ownership moves to the model, so the test can still flip fails
    // afterwards.
    auto loginItem = std::make_unique<ScriptedLoginItem>();
    ScriptedLoginItem &control = *loginItem;
    model->setLoginItem(std::move(loginItem));
    StartupSetupPage page(*model);
    page.show();
    auto *opensAtLogin = page.findChild<QCheckBox *>(QStringLiteral("opensAtLogin"));
    auto *quietly = page.findChild<QCheckBox *>(QStringLiteral("opensQuietly"));
    auto *message = page.findChild<ParagraphText *>(QStringLiteral("loginMessage"));
    ASSERT_TRUE(opensAtLogin && quietly && message);
    EXPECT_FALSE(opensAtLogin->isChecked());
    EXPECT_FALSE(quietly->isEnabled());
    EXPECT_TRUE(message->isHidden());

    // The first click fails: the box stays unchecked and the message shows, starting with the
    // fixed lead-in before the thrown reason.
    opensAtLogin->click();
    EXPECT_FALSE(opensAtLogin->isChecked());
    EXPECT_FALSE(message->isHidden());
    EXPECT_TRUE(message->text().startsWith(QStringLiteral("Open at login couldn't be changed. ")));

    // Once changes succeed, the same click checks the box, enables Opens quietly and hides the
    // message again.
    control.fails = false;
    opensAtLogin->click();
    EXPECT_TRUE(opensAtLogin->isChecked());
    EXPECT_TRUE(quietly->isEnabled());
    EXPECT_TRUE(message->isHidden());
}

TEST_F(StartupSetupPageTest, AnUnavailableLoginItemDisablesBothToggles)
{
    // Without setLoginItem, the model's login item here leaves both toggles disabled and the
    // message shown.
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    StartupSetupPage page(*model);
    page.show();
    auto *opensAtLogin = page.findChild<QCheckBox *>(QStringLiteral("opensAtLogin"));
    EXPECT_FALSE(opensAtLogin->isEnabled());
    EXPECT_FALSE(page.findChild<QCheckBox *>(QStringLiteral("opensQuietly"))->isEnabled());
    EXPECT_FALSE(page.findChild<ParagraphText *>(QStringLiteral("loginMessage"))->isHidden());
}

TEST_F(StartupSetupPageTest, TheScheduleHasFourChoicesAndStoresTheChosenOne)
{
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    StartupSetupPage page(*model);
    auto *schedule = page.findChild<UnderlineSegments *>(QStringLiteral("refreshSchedule"));
    ASSERT_EQ(schedule->segments().size(), 4u);
    // The last of the four segments sets 60 in both the model and the stored defaults.
    schedule->segments().back()->click();
    EXPECT_EQ(model->checkInterval(), 60);
    EXPECT_EQ(m_defaults.values[app::AppSettings::checkIntervalKey].toInt(), 60);
}

TEST_F(StartupSetupPageTest, TheQuitHintShowsTheLinuxKeys)
{
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    StartupSetupPage page(*model);
    bool found = false;
    // Any ParagraphText with exactly this text counts, wherever it sits on the page.
    for (const ParagraphText *text : page.findChildren<ParagraphText *>())
        found = found || text->text() == QStringLiteral("Closing the window keeps checks running. "
                                                        "Quit (Ctrl+Q) stops Tallyro.");
    EXPECT_TRUE(found);
}

} // namespace
} // namespace tallyro::ui
