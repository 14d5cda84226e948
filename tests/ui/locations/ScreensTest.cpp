// Pictures of the first-run pages and the location views in both appearances and at the
// standard and the extra-large text size, for a person to look at under <build>/screens/.
#include "LocationsFixture.h"

#include "ui/foundation/TextSize.h"
#include "ui/foundation/ThemedView.h"
#include "ui/locations/FirstRunScroll.h"
#include "ui/locations/LocationsPage.h"
#include "ui/locations/SetupPage.h"
#include "ui/locations/SpaceBreakdownView.h"
#include "ui/locations/StartupSetupPage.h"

#include <QVBoxLayout>

namespace tallyro::ui {
namespace {

// Builds each page with the fixture's model and chooser, then saves pictures of it for a person to
// look at; nothing compares them with earlier pictures.
class ScreensTest : public LocationsFixture {
protected:
    // Saves `page` as locations-<name>-<appearance>-<size>.png in every environment.
    static void picture(QWidget &page, const QString &name, QSize size = {900, 860})
    {
        const QDir folder(QStringLiteral(TALLYRO_SCREENS_DIR));
        // mkpath(".") creates the screens folder if it is missing, so a fresh build can save into
        // it.
        ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
        // Two schemes by two text sizes give four pictures of each page.
        for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
            for (const TextSize textSize : {TextSize::standard, TextSize::extraLarge}) {
                ViewEnvironment environment;
                environment.colorScheme = scheme;
                environment.textScale = textSizeFactor(textSize);
                // The environment is applied before the resize and show, so the layout is worked
                // out at the new text scale.
                applyEnvironment(&page, environment);
                page.resize(size);
                page.show();
                // Processing pending events lets layout and painting finish before the page is
                // grabbed.
                QCoreApplication::processEvents();
                const QString file = QStringLiteral("locations-%1-%2-%3.png")
                                         .arg(name,
                                              scheme == ColorScheme::dark ? QStringLiteral("dark")
                                                                          : QStringLiteral("light"),
                                              textSize == TextSize::standard
                                                  ? QStringLiteral("standard")
                                                  : QStringLiteral("extra-large"));
                EXPECT_TRUE(page.grab().save(folder.filePath(file)));
            }
        }
    }
};

TEST_F(ScreensTest, SetupPhases)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    const history::LocationRecord photos = existingFolder(QStringLiteral("Photos"));
    std::unique_ptr<app::AppModel> model = openModel({music, photos}, false);
    SetupPage page(*model, m_chooser);
    picture(page, QStringLiteral("setup-choosing"));

    checking::CheckRunSummary cancelled;
    cancelled.cancelled = true;
    page.finishFirstCheck(cancelled);
    picture(page, QStringLiteral("setup-choosing-note"));

    // Blocking the store's writer holds the page in the checking phase long enough to be pictured;
    // releasing it lets the check finish.
    app::testing::QueueBlock block(model->store()->writer());
    page.startTracking();
    picture(page, QStringLiteral("setup-checking"));
    block.release();
    // The next summary is only applied once the checking phase has ended.
    ASSERT_TRUE(waitFor([&] { return page.phase() != SetupPage::Phase::checking; }));

    checking::CheckRunSummary summary;
    // Photos reports 3 unreadable folders, so the done picture shows the partial-result wording
    // next to a fully read folder.
    summary.committed = {{music.id, true, {}, 48'200'000'000, 0, {}},
                         {photos.id, true, {}, 3'100'000, 3, {}}};
    page.finishFirstCheck(summary);
    picture(page, QStringLiteral("setup-done"));
}

TEST_F(ScreensTest, StartupSettings)
{
    // Marking startup setup as not completed makes the model open as if that step were still to
    // come.
    m_defaults.values[app::AppSettings::startupSetupCompletedKey] = false;
    std::unique_ptr<app::AppModel> model = openModel({}, false);
    StartupSetupPage page(*model);
    picture(page, QStringLiteral("startup-settings"));
}

TEST_F(ScreensTest, DrivesAndFolders)
{
    const history::LocationRecord music = existingFolder(QStringLiteral("Music"));
    const history::LocationRecord films = existingFolder(QStringLiteral("Films"));
    std::unique_ptr<app::AppModel> model = openModel({music, films}, true);
    // Films stops being tracked, so the page shows one tracked location and one that isn't.
    await(model->stopTracking(films.id, true));
    LocationsPage page(*model, m_chooser);
    page.show();
    // The drives are found asynchronously; the picture waits until both locations and at least one
    // drive are present.
    ASSERT_TRUE(waitFor([&] {
        return model->history().locations.size() == 2 && !page.drives().empty();
    }));
    picture(page, QStringLiteral("drives-tracking"), {1200, 900});

    // Example mode is pictured taller than the tracking view.
    model->enterExample();
    picture(page, QStringLiteral("drives-example"), {1200, 1400});
}

TEST_F(ScreensTest, SpaceBreakdown)
{
    FirstRunScroll page(24, 24);
    QVBoxLayout *column = page.column();
    history::UsedSpaceBreakdown breakdown{412'000'000'000, 3'200'000'000, 61'000'000'000,
                                          11'000'000'000, 0, std::nullopt, 1'000'000'000'000};
    column->addWidget(new SpaceBreakdownView(breakdown));
    // Ten bytes on a two-terabyte drive show the minimum segment width next to a large free part.
    history::UsedSpaceBreakdown tiny{10, 0, 0, 0, 0, 2, 2'000'000'000'000};
    column->addWidget(new SpaceBreakdownView(tiny));
    column->addStretch();
    picture(page, QStringLiteral("space-breakdown"), {640, 520});
}

} // namespace
} // namespace tallyro::ui
