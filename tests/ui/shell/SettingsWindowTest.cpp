/*
 * Drives a real SettingsWindow built on models from the shell windows fixture. It clicks controls
 * and then reads back the model, the window geometry, focus and the accessibility tree. Controls
 * are found with `button()`, which matches by visible text or accessible name, and tabs are chosen
 * by index. Indices 2, 3 and 4 are the startup, privacy and updates tabs. Persistence is tested by
 * destroying one model and building a fresh one over the same fixture defaults. Update and login
 * behaviour comes from fakes whose state the tests change directly.
 */
#include "ShellWindowsFixture.h"

#include "app/AppSettings.h"
#include "app/StatementExporter.h"
#include "ui/foundation/OwnAccessibility.h"
#include "ui/foundation/ReadingOrder.h"
#include "ui/shell/SettingsWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

namespace tallyro::shell {
namespace {

// The updates tab shows these first two fields as "0.1.0 (abc1234)".
const BuildInfo build{QStringLiteral("0.1.0"), QStringLiteral("abc1234"), QString()};

// Returns the first child of type Button whose text or accessible name equals `text`. With no
// match, it adds a non-fatal failure naming the text and returns nullptr.
template<typename Button>
Button *button(QWidget &root, const QString &text)
{
    for (Button *candidate : root.findChildren<Button *>())
        if (candidate->text() == text || candidate->accessibleName() == text)
            return candidate;
    ADD_FAILURE() << "no control " << text.toStdString();
    return nullptr;
}

class SettingsWindowTest : public ShellWindowsFixture {};

TEST_F(SettingsWindowTest, EachSettingIsWrittenAndReadBackAtTheNextStart)
{
    // Each case names a setting, the tab that holds it, how to change it there, and how to tell
    // from a model that the change took.
    struct Case {
        const char *name;
        int tab;
        std::function<void(QWidget &)> change;
        std::function<bool(const app::AppModel &)> readBack;
    } cases[] = {
        {"appearance", 0,
         [](QWidget &tab) { button<QAbstractButton>(tab, QStringLiteral("Light"))->click(); },
         [](const app::AppModel &model) {
             return model.appearance() == app::AppearanceMode::light;
         }},
        {"text size", 0,
         [](QWidget &tab) {
             button<QAbstractButton>(tab, QStringLiteral("Extra large"))->click();
         },
         [](const app::AppModel &model) { return model.textSize() == ui::TextSize::extraLarge; }},
        {"interval", 1,
         [](QWidget &tab) {
             auto *interval = tab.findChild<QComboBox *>();
             // Setting the index does not emit `activated`, which the window listens to, so the
             // signal is emitted by hand for the same index.
             interval->setCurrentIndex(2);
             emit interval->activated(2);
         },
         [](const app::AppModel &model) { return model.checkInterval() == 30; }},
        {"estimates", 1,
         [](QWidget &tab) {
             button<QCheckBox>(tab, QStringLiteral("Estimate history from before Tallyro"))
                 ->click();
         },
         [](const app::AppModel &model) { return model.showsEstimates(); }},
        {"tray item", 1,
         [](QWidget &tab) { button<QCheckBox>(tab, QStringLiteral("Show in tray"))->click(); },
         [](const app::AppModel &model) { return !model.showsMenuBarItem(); }},
        {"mini window on top", 1,
         [](QWidget &tab) {
             button<QCheckBox>(tab, QStringLiteral("Keep the mini window on top"))->click();
         },
         [](const app::AppModel &model) { return model.miniWindowKeepsOnTop(); }},
        {"quiet at login", 2,
         [](QWidget &tab) {
             button<QCheckBox>(tab, QStringLiteral("Open without showing the window"))->click();
         },
         [](const app::AppModel &model) { return model.opensQuietlyAtLogin(); }},
    };
    for (const Case &testCase : cases) {
        // Empties the fixture's stored defaults so that a value read back can only come from this
        // case's change.
        m_defaults.values.clear();
        {
            auto model = exampleModel();
            // The fake login item reports enabled, so the startup tab's quiet option is enabled
            // and its click takes effect.
            auto loginItem = std::make_unique<FakeLoginItem>();
            loginItem->current = app::LoginItemStatus::enabled();
            model->setLoginItem(std::move(loginItem));
            model->setLoginItemStatus(app::LoginItemStatus::enabled());
            SettingsWindow window(*model, build);
            // The tab is chosen before `change` runs, so `currentWidget` is the page to search.
            window.tabs()->setCurrentIndex(testCase.tab);
            window.show();
            testCase.change(*window.tabs()->currentWidget());
            EXPECT_TRUE(testCase.readBack(*model)) << testCase.name;
        }
        // The window and model are gone by now; a fresh empty model must read the setting back
        // from the stored defaults.
        EXPECT_TRUE(testCase.readBack(*emptyModel())) << testCase.name << " after a restart";
    }
}

TEST_F(SettingsWindowTest, TheWindowTakesTheHeightOfTheTabShowing)
{
    auto model = exampleModel();
    SettingsWindow window(*model, build);
    window.show();
    // Expected page heights for tabs 0 to 4 at the fixed page width of 540. The window must be
    // taller by something, for the tab bar and margins, but by less than 100.
    const int heights[] = {150, 450, 290, 400, 320};
    for (int tab = 0; tab < 5; ++tab) {
        window.tabs()->setCurrentIndex(tab);
        EXPECT_EQ(window.tabs()->currentWidget()->size(), QSize(540, heights[tab])) << tab;
        EXPECT_GT(window.height(), heights[tab]) << tab;
        EXPECT_LT(window.height(), heights[tab] + 100) << tab;
    }
}

TEST_F(SettingsWindowTest, EachTabShowsItsSymbolInTheWindowsInkAndEveryTabFits)
{
    auto model = exampleModel();
    SettingsWindow window(*model, build);
    window.show();
    EXPECT_LE(window.tabs()->tabBar()->sizeHint().width(), window.tabs()->width());
    // The colour of an opaque pixel of the symbol; none for an empty icon.
    const auto ink = [&](int tab) -> std::optional<QRgb> {
        // Renders the tab icon at 16 pixels and keeps the last fully opaque pixel found.
        const QImage image = window.tabs()->tabIcon(tab).pixmap(16).toImage();
        std::optional<QRgb> opaque;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) == 255)
                    opaque = pixel;
            }
        }
        return opaque;
    };
    // Each tab must have ink in the dark appearance, and switching to light must change it. Dark
    // is set again before the next tab, so each first reading is taken in dark.
    for (int tab = 0; tab < 5; ++tab) {
        const std::optional<QRgb> dark = ink(tab);
        ASSERT_TRUE(dark) << tab;
        model->setAppearance(app::AppearanceMode::light);
        EXPECT_NE(ink(tab), dark) << tab;
        model->setAppearance(app::AppearanceMode::dark);
    }
}

TEST_F(SettingsWindowTest, NotesAreAsTallAsTheirLinesAtTheirWidth)
{
    auto model = exampleModel();
    model->enterExample();
    SettingsWindow window(*model, build);
    window.show();
    for (int tab = 0; tab < window.tabs()->count(); ++tab) {
        window.tabs()->setCurrentIndex(tab);
        // Lets the layout settle after the tab switch before label sizes are read.
        QCoreApplication::processEvents();
        for (const QLabel *note : window.tabs()->currentWidget()->findChildren<QLabel *>()) {
            if (!note->wordWrap() || !note->isVisible())
                continue;
            // A visible word-wrapped note must be exactly as tall as its text needs at its current
            // width.
            EXPECT_EQ(note->height(), note->heightForWidth(note->width()))
                << tab << ": " << note->text().toStdString();
        }
    }
}

// Export from the privacy tab stays in Settings. The main window action is never called, and the
// exporter's opener is this window. The plan follows the page shown: the default destination gives
// the plain export plan, and trends gives the period plan.
TEST_F(SettingsWindowTest, ExportStaysInSettingsAndPlansByPage)
{
    auto model = exampleModel();
    model->enterExample();
    int mainWindowOpenings = 0;
    model->setOpenMainWindowAction([&] { ++mainWindowOpenings; });
    SettingsWindow window(*model, build);
    window.tabs()->setCurrentIndex(3);
    auto *exportButton =
        window.findChild<QPushButton *>(QStringLiteral("settings.privacy.export"));
    ASSERT_TRUE(exportButton->isEnabled());
    exportButton->click();
    EXPECT_EQ(mainWindowOpenings, 0);
    EXPECT_EQ(model->exporter().openerWindow(), &window);
    ASSERT_TRUE(model->exporter().plan());
    EXPECT_EQ(model->exporter().plan()->days, model->makeExportPlan().days);

    // Clears the plan so the second click must make a new one.
    model->exporter().setPlan(std::nullopt);
    model->setDestination(app::Destination::trends);
    exportButton->click();
    ASSERT_TRUE(model->exporter().plan());
    EXPECT_EQ(model->exporter().plan()->days, model->makePeriodExportPlan().days);
    // Confirms the two plans differ, so the previous check could not pass by chance.
    EXPECT_NE(model->makePeriodExportPlan().days, model->makeExportPlan().days);
}

TEST_F(SettingsWindowTest, ExportIsOfferedOnlyWithHistoryOnScreen)
{
    auto model = emptyModel();
    SettingsWindow window(*model, build);
    auto *exportButton =
        window.findChild<QPushButton *>(QStringLiteral("settings.privacy.export"));
    // Every mode but tracking keeps export disabled; the mode is changed on a window already
    // built, so the button must follow mode changes.
    for (const app::AppMode &mode : {app::AppMode::starting(), app::AppMode::onboarding(),
                                     app::AppMode::setup(), app::AppMode::unavailable("x")}) {
        model->setMode(mode);
        EXPECT_FALSE(exportButton->isEnabled());
    }
    model->setMode(app::AppMode::tracking());
    EXPECT_TRUE(exportButton->isEnabled());
}

// While the fake login item has a failure set, a click leaves the box unchecked and shows the
// prefixed failure. Once the failure is cleared, the next click checks it and hides the message.
TEST_F(SettingsWindowTest, StartupTabShowsAFailureUntilTheNextChange)
{
    auto model = exampleModel();
    auto loginItem = std::make_unique<FakeLoginItem>();
    FakeLoginItem &item = *loginItem;
    item.failure = QStringLiteral("the folder is read-only");
    model->setLoginItem(std::move(loginItem));
    SettingsWindow window(*model, build);
    window.tabs()->setCurrentIndex(2);
    window.show();
    auto *message = window.findChild<QLabel *>(QStringLiteral("settings.startup.message"));
    auto *opensAtLogin = button<QCheckBox>(window, QStringLiteral("Open at login"));

    opensAtLogin->click();
    EXPECT_FALSE(opensAtLogin->isChecked());
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(),
              QStringLiteral("Open at login couldn't be changed. the folder is read-only"));

    item.failure.reset();
    opensAtLogin->click();
    EXPECT_TRUE(opensAtLogin->isChecked());
    EXPECT_FALSE(message->isVisible());
}

// With unconfigured updates, no button on the updates tab is visible, but the version label still
// shows both build fields.
TEST_F(SettingsWindowTest, UpdatesTabOffersNothingWithoutUpdates)
{
    auto model = exampleModel();
    model->setUpdates(unconfiguredUpdates());
    SettingsWindow window(*model, build);
    window.tabs()->setCurrentIndex(4);
    window.show();
    QWidget &tab = *window.tabs()->currentWidget();
    for (const QAbstractButton *control : tab.findChildren<QAbstractButton *>())
        EXPECT_FALSE(control->isVisible()) << control->text().toStdString();
    EXPECT_EQ(tab.findChild<QLabel *>(QStringLiteral("settings.updates.version"))->text(),
              QStringLiteral("0.1.0 (abc1234)"));
}

// Ctrl+Tab from a control of the Privacy tab to Updates, which has none in this build, leaves
// the focus on a stop that has a name.
TEST_F(SettingsWindowTest, CtrlTabToATabWithoutControlsLandsOnANamedStop)
{
    auto model = exampleModel();
    model->setUpdates(unconfiguredUpdates());
    SettingsWindow window(*model, build);
    window.tabs()->setCurrentIndex(3);
    window.show();
    window.activateWindow();
    // Keyboard focus and key clicks need the window to be the active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QList<QWidget *> parts = window.tabs()->currentWidget()->findChildren<QWidget *>();
    // The first visible child of the privacy page that takes tab focus is the starting control.
    const auto control = std::ranges::find_if(parts, [](const QWidget *part) {
        return part->isVisible() && (part->focusPolicy() & Qt::TabFocus) != 0;
    });
    ASSERT_NE(control, parts.end());
    (*control)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE((*control)->hasFocus());
    QTest::keyClick(*control, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(window.tabs()->currentIndex(), 4);
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Focus must move to the new page's content with a name, not to the page widget itself.
    EXPECT_NE(focused, window.tabs()->currentWidget());
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name).isEmpty())
        << focused->metaObject()->className();
}

// Every stop of every tab as a screen reader meets it: a role and a name of its own, and no
// ancestor below the window that the AT-SPI bridge tells as a window (a frame), for a reader
// says nothing of the focus inside a window that isn't the active one.
TEST_F(SettingsWindowTest, EveryStopIsNamedAndInsideNoOtherWindow)
{
    ui::installOwnAccessibility(); // as the application does at start
    auto model = exampleModel();
    SettingsWindow window(*model, build);
    window.show();
    // Both roles count here as read as a window.
    const auto readAsWindow = [](QAccessible::Role role) {
        return role == QAccessible::Window || role == QAccessible::Border;
    };
    for (int tab = 0; tab < window.tabs()->count(); ++tab) {
        window.tabs()->setCurrentIndex(tab);
        // Every tab stop of each page is visited in the order a reader meets them.
        for (QWidget *stop : ui::tabStopsInReadingOrder(*window.tabs()->currentWidget())) {
            const QString where = window.tabs()->tabText(tab) + u": "_qs
                                  + QLatin1String(stop->metaObject()->className());
            QAccessibleInterface *read = QAccessible::queryAccessibleInterface(stop);
            ASSERT_NE(read, nullptr) << where.toStdString();
            EXPECT_FALSE(read->text(QAccessible::Name).isEmpty()) << where.toStdString();
            // Client is the generic role; a stop must have a role of its own.
            EXPECT_NE(read->role(), QAccessible::Client) << where.toStdString();
            // Walks up the accessible parents, stopping at the settings window itself, and fails
            // on any ancestor read as a window.
            for (QAccessibleInterface *above = read->parent(); above && above->object() != &window;
                 above = above->parent())
                EXPECT_FALSE(readAsWindow(above->role()))
                    << where.toStdString() << " inside a "
                    << above->object()->metaObject()->className();
        }
    }
}

TEST_F(SettingsWindowTest, UpdatesTabWithUpdates)
{
    auto model = exampleModel();
    // The fake updater state is shared with the controller, so the test can change what it reports
    // and count what it is asked to do.
    auto state = std::make_shared<app::FakeUpdaterState>();
    model->setUpdates(availableUpdates(state));
    SettingsWindow window(*model, build);
    window.tabs()->setCurrentIndex(4);
    window.show();
    auto *check = button<QPushButton>(window, QStringLiteral("Check for Updates…"));
    EXPECT_FALSE(check->isEnabled());
    // The check button only follows `canCheck` once the change signal is emitted.
    state->canCheck = true;
    state->canCheckChanged();
    ASSERT_TRUE(check->isEnabled());
    check->click();
    EXPECT_EQ(state->checks, 1);
    // Clicking the automatic box must reach the updater state.
    button<QCheckBox>(window, QStringLiteral("Check for updates automatically"))->click();
    EXPECT_TRUE(state->automatically);
}

} // namespace
} // namespace tallyro::shell
