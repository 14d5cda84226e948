// The main window as a keyboard and screen-reader user meets it: Tab and Shift+Tab through
// every page, the focus ring on each kind of our own control, and controls whose
// accessibility actions do what a click does.
#include "FocusVisibility.h"
#include "ShellFixture.h"

#include "app/AppSettings.h"
#include "ui/foundation/ReadingOrder.h"
#include "ui/foundation/ThemedView.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/MainWindowBody.h"
#include "ui/frame/NavigationBand.h"
#include "ui/frame/NavigationItem.h"
#include "ui/frame/NavigationStrip.h"
#include "ui/overview/DayCell.h"
#include "ui/shell/SegmentedPicker.h"
#include "ui/shell/SettingsWindow.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <map>

namespace tallyro::shell {
namespace {

// Reads the name a screen reader announces, through the widget's accessibility interface; both the
// landmark patterns and the non-empty-name checks match against this text, not against object
// names.
QString spokenName(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// The stops Tab visits, from the window's first round to it again.
std::vector<QWidget *> tabRound(QWidget &window, Qt::Key key = Qt::Key_Tab)
{
    // Reading order decides where a round starts; with no stops the focus is left alone and an
    // empty round comes back.
    const std::vector<QWidget *> stops = ui::tabStopsInReadingOrder(window);
    if (stops.empty())
        return {};
    // Shift+Tab starts from the last stop so that, once reversed, its round lines up with the Tab
    // round: stops A, B, C give A, B, C with Tab and C, B, A with Shift+Tab.
    QWidget *first = key == Qt::Key_Tab ? stops.front() : stops.back();
    first->setFocus(Qt::TabFocusReason);
    std::vector<QWidget *> visited;
    // Focus is recorded before each key press, and the loop ends when focus comes back to the
    // starting stop, so that stop is listed once; the limit of 400 ends a round in which focus
    // never returns.
    do {
        visited.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), key);
    } while (QApplication::focusWidget() != first && visited.size() < 400);
    return visited;
}

// Whether each pattern names a stop, after the stop the previous pattern named.
::testing::AssertionResult inReadingOrder(const std::vector<QWidget *> &stops,
                                          const QStringList &landmarks)
{
    // The index only moves forward and passes each matched stop, so each landmark must match a
    // stop after the previous match: with stops named Overview then Locations, the landmarks
    // Locations then Overview fail on Overview.
    std::size_t next = 0;
    for (const QString &landmark : landmarks) {
        const QRegularExpression pattern(landmark);
        // Patterns are regular expressions, anchored only where they carry ^ or $, so an
        // unanchored pattern matches any part of a name.
        while (next < stops.size() && !pattern.match(spokenName(stops[next])).hasMatch())
            ++next;
        if (next == stops.size())
            return ::testing::AssertionFailure() << "not in order: " << landmark.toStdString();
        ++next;
    }
    return ::testing::AssertionSuccess();
}

// One page to tab through; name becomes the test's suffix through the name generator of the
// instantiation.
struct PageCase
{
    const char *name;
    app::Destination destination;
    // Names (patterns) of stops that must come in this order.
    QStringList landmarks;
};

class PageTabOrderTest : public ShellFixture, public ::testing::WithParamInterface<PageCase>
{
};

// Each page gets two rounds, the second after the selected day moves two days back. The rows
// rebuilt for that day must again have names, keep the order and give a Shift+Tab round that
// mirrors the Tab round.
TEST_P(PageTabOrderTest, TabVisitsNamedStopsInReadingOrderAlsoAfterADayChange)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    ui::MainWindow &window = app.mainWindow();
    // Wide enough for the page strip, whatever screen the window was fitted to.
    window.resize(ui::MainWindow::defaultSize);
    activate(window);
    m_model->setDestination(GetParam().destination);
    for (int round = 0; round < 2; ++round) {
        // Lets the page settle after the destination or day change before its stops are collected.
        QCoreApplication::processEvents();
        const std::vector<QWidget *> stops = tabRound(window);
        for (QWidget *stop : stops) {
            EXPECT_FALSE(spokenName(stop).trimmed().isEmpty())
                << stop->metaObject()->className() << " " << stop->objectName().toStdString();
            // A scroll area must not be a tab stop itself.
            EXPECT_EQ(qobject_cast<QAbstractScrollArea *>(stop), nullptr);
        }
        EXPECT_TRUE(inReadingOrder(stops, GetParam().landmarks));
        std::vector<QWidget *> backwards = tabRound(window, Qt::Key_Backtab);
        std::reverse(backwards.begin(), backwards.end());
        EXPECT_EQ(backwards, stops);
        // The rows of another day are made anew.
        const history::LocalDay day =
            m_model->history().today.addingDays(-2, QTimeZone::systemTimeZone());
        m_model->selectDay(day);
        // Waiting until the model reports the new day keeps the next round from reading rows of
        // the old day.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_model->selectedDay() == day; }));
    }
}

// Each page lists landmark patterns in the order Tab must meet them; the pattern with 20\d\d
// matches any name holding a year from 2000 to 2099 followed by a full stop and a space, and
// patterns such as ^Export match any name with that beginning.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageTabOrderTest,
    ::testing::Values(
        PageCase{"Overview",
                 app::Destination::overview,
                 {"^Overview$", "^Drives & folders$", "^Locations$", "^Export", "^Net change",
                  "^Space added", "^Space freed", "^7 days$", "^Tracked files over time$",
                  "^Previous month$", "20\\d\\d\\. ", "^Open Storage history$", "^By folder$",
                  "^View all activity$", "^Folder "}},
        PageCase{"Activity",
                 app::Destination::activity,
                 {"^Overview$", "^Locations$", "^Export", "^Search files or folders$",
                  "^Direction$", "^Date$", "^By folder$", "^Individual files$", "^Folder "}},
        PageCase{"History",
                 app::Destination::history,
                 {"^Locations$", "^Export", "^Today$", "^Previous month$", "20\\d\\d\\. ",
                  "^By folder$", "^Folder "}},
        PageCase{"Trends",
                 app::Destination::trends,
                 {"^Trends$", "^7 days$", "^90 days$", "^Locations$", "^Export",
                  "^Daily space added and freed$"}},
        PageCase{"Locations", app::Destination::locations, {"^Drives & folders$", "tracked"}}),
    [](const auto &info) { return std::string(info.param.name); });

using KeyboardAccessTest = ShellFixture;

// Every page's stops are visited, but each control class is measured only at its first stop:
// ThemedView stops other than combo boxes.
TEST_F(KeyboardAccessTest, EveryKindOfOurOwnControlShowsItsKeyboardFocus)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    ui::MainWindow &window = app.mainWindow();
    // Wide enough for the page strip, whatever screen the window was fitted to.
    window.resize(ui::MainWindow::defaultSize);
    activate(window);
    // Serves as a set of class names already measured; the stored value is never read.
    std::map<std::string, int> checked;
    for (const app::Destination destination : app::allDestinations) {
        m_model->setDestination(destination);
        QCoreApplication::processEvents();
        for (QWidget *stop : ui::tabStopsInReadingOrder(window)) {
            const std::string kind = stop->metaObject()->className();
            // Pop-up menus keep the platform style's focus frame.
            if (!dynamic_cast<ui::ThemedView *>(stop) || qobject_cast<QComboBox *>(stop)
                || checked.count(kind))
                continue;
            EXPECT_TRUE(testing::measureFocus(*stop).isVisible()) << kind;
            checked[kind] = 1;
        }
    }
    // Each listed class must have been met on some page; the count can only be 0 or 1 because map
    // keys are unique, so a class missing from every page fails here.
    for (const char *kind :
         {"tallyro::ui::NavigationItem", "tallyro::ui::DayCell", "tallyro::ui::ChevronButton",
          "tallyro::ui::UnderlineSegment", "tallyro::ui::RowButton", "tallyro::ui::StyledButton",
          "tallyro::ui::StorageChart", "tallyro::ui::DailyBarsChart"})
        EXPECT_EQ(checked.count(kind), 1u) << kind;
}

TEST_F(KeyboardAccessTest, PagesAndDaysChosenByAScreenReaderChangeTheView)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    ui::MainWindow &window = app.mainWindow();
    // Wide enough for the page strip, whatever screen the window was fitted to.
    window.resize(ui::MainWindow::defaultSize);
    activate(window);
    // Invokes the toggle action the way a screen reader does, with no mouse or key events.
    const auto press = [](QWidget *widget) {
        QAccessible::queryAccessibleInterface(widget)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
    };
    const auto *strip = window.findChild<ui::NavigationStrip *>();
    // The fourth item in the strip, which the wait below expects to select the Trends destination.
    ui::NavigationItem *trends = strip->items()[3];
    EXPECT_EQ(QAccessible::queryAccessibleInterface(trends)->role(), QAccessible::RadioButton);
    press(trends);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_model->destination() == app::Destination::trends; }));
    // After the change exactly one item reports itself checked, as in a radio group.
    int selected = 0;
    for (ui::NavigationItem *item : strip->items())
        selected += QAccessible::queryAccessibleInterface(item)->state().checked ? 1 : 0;
    EXPECT_EQ(selected, 1);

    m_model->setDestination(app::Destination::history);
    QCoreApplication::processEvents();
    const history::LocalDay day =
        m_model->history().today.addingDays(-1, QTimeZone::systemTimeZone());
    ui::DayCell *cell = nullptr;
    // Only a visible cell for yesterday counts; when several match, the last one found is used.
    for (ui::DayCell *candidate : window.findChildren<ui::DayCell *>()) {
        if (candidate->isVisible() && candidate->model().day == day)
            cell = candidate;
    }
    ASSERT_NE(cell, nullptr);
    press(cell);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_model->selectedDay() == day; }));
}

TEST_F(KeyboardAccessTest, TheAppearanceChosenByAScreenReaderIsTheOneShown)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    // Starting dark makes choosing Light a change that the wait below can see.
    m_model->setAppearance(app::AppearanceMode::dark);
    SettingsWindow settings(*m_model);
    SegmentedPicker *appearance = nullptr;
    for (SegmentedPicker *picker : settings.findChildren<SegmentedPicker *>()) {
        if (picker->accessibleName() == "Appearance")
            appearance = picker;
    }
    ASSERT_NE(appearance, nullptr);
    QAccessibleInterface *group = QAccessible::queryAccessibleInterface(appearance);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), "Appearance");
    QAccessibleInterface *light = nullptr;
    // Searches the group's accessible children by spoken name, as a screen reader would; with no
    // Light option the next assertion stops the test.
    for (int index = 0; index < group->childCount(); ++index) {
        if (group->child(index)->text(QAccessible::Name) == "Light")
            light = group->child(index);
    }
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->role(), QAccessible::RadioButton);
    light->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_model->appearance() == app::AppearanceMode::light; }));
    // The option's checked state must follow the model, not only the model follow the option.
    EXPECT_TRUE(light->state().checked);
    Q_UNUSED(app);
}

TEST_F(KeyboardAccessTest, ContinueToFoldersLeavesTheFocusOnTheNextStep)
{
    // The stored defaults say first-run setup is unfinished, matching the onboarding mode the app
    // is launched in.
    m_defaults.values[app::AppSettings::startupSetupCompletedKey] = false;
    TallyroApp &app = launchedApp(makeModel(), app::AppMode::onboarding());
    ui::MainWindow &window = app.mainWindow();
    // Wide enough for the page strip, whatever screen the window was fitted to.
    window.resize(ui::MainWindow::defaultSize);
    activate(window);
    QWidget *onboarding = window.body()->firstRunScreen();
    ASSERT_NE(onboarding, nullptr);
    // A full Tab round finds the button by its spoken name, which also shows it can be reached by
    // keyboard.
    std::vector<QWidget *> stops = tabRound(window);
    QWidget *proceed = nullptr;
    for (QWidget *stop : stops) {
        if (spokenName(stop) == "Continue to Folders")
            proceed = stop;
    }
    ASSERT_NE(proceed, nullptr);
    proceed->setFocus(Qt::TabFocusReason);
    // Space activates the focused button as a keyboard user would.
    QTest::keyClick(proceed, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_model->mode() == app::AppMode::setup(); }));
    // The first-run screen is looked up again after the mode change; focus must be inside it, on
    // its first stop in reading order.
    QWidget *setup = window.body()->firstRunScreen();
    ASSERT_NE(setup, nullptr);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(setup->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(QApplication::focusWidget(), ui::tabStopsInReadingOrder(*setup).front());
    // Every stop in the window after the change must have a spoken name.
    stops = tabRound(window);
    for (QWidget *stop : stops)
        EXPECT_FALSE(spokenName(stop).trimmed().isEmpty()) << stop->metaObject()->className();
}

} // namespace
} // namespace tallyro::shell
