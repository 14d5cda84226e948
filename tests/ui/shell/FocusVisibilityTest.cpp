// Keyboard focus as a person sees it in every window of the program: each Tab stop, focused,
// changes the pixels around it at a contrast of at least 3:1, in dark and in light appearance,
// and each stop has a name.
#include "FocusVisibility.h"
#include "ShellFixture.h"

#include "app/AppSettings.h"
#include "app/MiniWindowController.h"
#include "ui/activity/ChangeExplorer.h"
#include "ui/foundation/ReadingOrder.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/MainWindowBody.h"
#include "ui/shell/AboutWindow.h"
#include "ui/shell/SettingsWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace tallyro::shell {
namespace {

using tallyro::testing::FocusChange;
using tallyro::testing::measureFocus;

// Declared ahead so that WindowCase's open function can take the fixture by reference before the
// fixture is defined.
class FocusVisibilityTest;

struct WindowCase
{
    // First part of the generated test name, followed by Dark or Light.
    const char *name;
    // When true, the app launches in onboarding mode with setup marked as not completed.
    bool onboarding;
    // Opens the window and gives it the keys; the stops of each of its views are measured.
    std::function<std::vector<QWidget *>(FocusVisibilityTest &)> open;
};

class FocusVisibilityTest
    : public ShellFixture,
      public ::testing::WithParamInterface<std::tuple<WindowCase, app::AppearanceMode>>
{
public:
    TallyroApp &app() { return *m_app; }
    app::AppModel &model() { return *m_model; }

    // Finds a top-level widget by object name and casts it to Window; if nothing matches it
    // throws, carrying the name, and the test fails.
    template <typename Window>
    Window &topLevel(const char *name)
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String(name))
                return *static_cast<Window *>(widget);
        }
        throw std::runtime_error(name);
    }

    std::vector<QWidget *> pageOf(app::Destination destination)
    {
        ui::MainWindow &window = app().mainWindow();
        // Each page is measured at the main window's default size, and only after processEvents
        // has handled the destination switch.
        window.resize(ui::MainWindow::defaultSize);
        activate(window);
        model().setDestination(destination);
        QCoreApplication::processEvents();
        return {&window};
    }

    // The views of `window` in turn, as Tab reaches them.
    static std::vector<QWidget *> shown(QWidget &window)
    {
        activate(window);
        return {&window};
    }

    // Measures every stop of `window` as it shows now.
    void measureStops(QWidget &window)
    {
        // Each Tab stop, in reading order, must have a non-empty accessible name and, if it took
        // focus, a visible focus change; any failure message names the stop's class and spoken
        // name.
        for (QWidget *stop : ui::tabStopsInReadingOrder(window)) {
            const std::string described = stop->metaObject()->className() + std::string(" ")
                                          + spokenName(stop).toStdString();
            EXPECT_FALSE(spokenName(stop).trimmed().isEmpty()) << described;
            const FocusChange change = measureFocus(*stop);
            // Qt's file dialog hands the focus of its accept button on to the name field.
            if (!change.tookFocus)
                continue;
            // Prints how many perimeter pixels changed strongly enough, so a failure shows how
            // much of the outline reached the contrast.
            EXPECT_TRUE(change.isVisible()) << described << ": " << change.strongPixels
                                            << " of " << change.perimeter << " pixels";
        }
    }

private:
    static QString spokenName(QWidget *widget)
    {
        // The name an assistive tool would read, taken from Qt's accessibility interface for the
        // widget.
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }
};

TEST_P(FocusVisibilityTest, EveryStopShowsItsFocusAtThreeToOne)
{
    const auto &[window, appearance] = GetParam();
    // Onboarding cases start from a fresh model with setup not completed; all other cases use the
    // example model in example mode.
    if (window.onboarding) {
        m_defaults.values[app::AppSettings::startupSetupCompletedKey] = false;
        launchedApp(makeModel(), app::AppMode::onboarding());
    } else {
        launchedApp(exampleModel(), app::AppMode::example());
    }
    // Set after launch, so every window opened below already uses the case's appearance.
    m_model->setAppearance(appearance);
    for (QWidget *shownWindow : window.open(*this)) {
        // Only the first QTabWidget found is walked: each of its tabs is made current in turn so
        // that every tab's stops get measured. A window without one is measured once.
        auto *tabs = shownWindow->findChild<QTabWidget *>();
        for (int tab = 0; tabs && tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            measureStops(*shownWindow);
        }
        if (!tabs)
            measureStops(*shownWindow);
    }
}

// Opens the file detail sheet for the first change of the selected day on the activity page. If
// there is no explorer or no change, it records a failure and returns no window, so nothing is
// measured.
std::vector<QWidget *> detailSheet(FocusVisibilityTest &test)
{
    test.pageOf(app::Destination::activity);
    QWidget &window = test.app().mainWindow();
    auto *explorer = window.findChild<ui::ChangeExplorer *>();
    EXPECT_TRUE(explorer && !test.model().selectedDayChanges().empty());
    if (!explorer || test.model().selectedDayChanges().empty())
        return {};
    explorer->showDetails(test.model().selectedDayChanges().front());
    QWidget *sheet = nullptr;
    // Waits for a child named file-detail to become visible, since showDetails may show it after
    // it returns.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        sheet = window.findChild<QWidget *>(u"file-detail"_qs);
        return sheet && sheet->isVisible();
    }));
    if (!sheet)
        return {};
    return FocusVisibilityTest::shown(*sheet);
}

std::vector<QWidget *> alert(FocusVisibilityTest &test)
{
    // Parented to the main window and deleted when closed, so the box does not outlive the case.
    auto *box = new QMessageBox(QMessageBox::Question, u"Stop checking?"_qs,
                                u"The check so far is discarded."_qs,
                                QMessageBox::Yes | QMessageBox::Cancel,
                                &test.app().mainWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    return FocusVisibilityTest::shown(*box);
}

std::vector<QWidget *> fileDialog(FocusVisibilityTest &test)
{
    auto *dialog = new QFileDialog(&test.app().mainWindow(), u"Export"_qs);
    // Qt's own dialog is forced, so its buttons and fields are widgets whose focus can be
    // measured.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return FocusVisibilityTest::shown(*dialog);
}

// Twelve windows times two appearances give 24 cases, each named by window and appearance, for
// example OverviewDark.
INSTANTIATE_TEST_SUITE_P(
    Windows, FocusVisibilityTest,
    ::testing::Combine(
        ::testing::Values(
            WindowCase{"Overview", false,
                       [](auto &test) { return test.pageOf(app::Destination::overview); }},
            WindowCase{"Activity", false,
                       [](auto &test) { return test.pageOf(app::Destination::activity); }},
            WindowCase{"History", false,
                       [](auto &test) { return test.pageOf(app::Destination::history); }},
            WindowCase{"Trends", false,
                       [](auto &test) { return test.pageOf(app::Destination::trends); }},
            WindowCase{"Locations", false,
                       [](auto &test) { return test.pageOf(app::Destination::locations); }},
            WindowCase{"Setup", true,
                       [](auto &test) {
                           // Measured as the main window first opens in onboarding mode.
                           return FocusVisibilityTest::shown(test.app().mainWindow());
                       }},
            WindowCase{"Settings", false,
                       [](auto &test) {
                           // The template keyword is needed because test is a generic lambda
                           // parameter, which makes topLevel a dependent member template.
                           return FocusVisibilityTest::shown(
                               test.template topLevel<SettingsWindow>("settings"));
                       }},
            WindowCase{"About", false,
                       [](auto &test) {
                           return FocusVisibilityTest::shown(
                               test.template topLevel<AboutWindow>("about"));
                       }},
            WindowCase{"MiniWindow", false,
                       [](auto &test) {
                           // The mini window is shown through the model before its panel is
                           // measured.
                           test.model().miniWindow().show();
                           return FocusVisibilityTest::shown(
                               *test.model().miniWindow().panel());
                       }},
            WindowCase{"DetailSheet", false, detailSheet},
            WindowCase{"Alert", false, alert},
            WindowCase{"FileDialog", false, fileDialog}),
        ::testing::Values(app::AppearanceMode::dark, app::AppearanceMode::light)),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name)
               + (std::get<1>(info.param) == app::AppearanceMode::dark ? "Dark" : "Light");
    });

} // namespace
} // namespace tallyro::shell
