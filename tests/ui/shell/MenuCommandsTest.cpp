#include "ShellFixture.h"

#include "AboutWindow.h"
#include "MenuCommands.h"
#include "SettingsWindow.h"
#include "app/MiniWindowController.h"
#include "app/StatementExporter.h"
#include "platform/Bookmark.h"
#include "ui/activity/ChangeExplorer.h"
#include "ui/activity/RowButton.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/MainWindowBody.h"
#include "ui/frame/StatusBar.h"

#include "../../app/ModelTestSupport.h"
#include "ShownFileDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tallyro::shell {
namespace {

class MenuCommandsTest : public ShellFixture {
protected:
    // Today's Activity in the active window, once its folder rows are listed; none when they
    // never are.
    ui::ChangeExplorer *todaysListed(ui::MainWindow &window)
    {
        m_model->setDestination(app::Destination::activity);
        m_model->selectDay(m_model->history().today);
        activate(window);
        auto *explorer = window.findChild<ui::ChangeExplorer *>();
        const bool listed = explorer && QTest::qWaitFor([&] {
            return !m_model->detailsLoading() && !explorer->rowButtons().empty();
        });
        return listed ? explorer : nullptr;
    }

    // Settings, opened by Ctrl+, in the active main window; none when it doesn't come.
    static SettingsWindow *settingsOpenedByKeys(TallyroApp &app)
    {
        activate(app.mainWindow());
        QTest::keyClick(&app.mainWindow(), Qt::Key_Comma, Qt::ControlModifier);
        SettingsWindow *settings = nullptr;
        const bool opened = QTest::qWaitFor([&] {
            settings = qobject_cast<SettingsWindow *>(QApplication::activeWindow());
            return settings != nullptr;
        });
        return opened ? settings : nullptr;
    }

    // Presses `key` on each of the next `count` alerts once it has the keyboard, as a person
    // does; what they said, in turn. An alert that doesn't show within the limit is a failure.
    static std::shared_ptr<std::vector<std::string>> answerAlerts(Qt::Key key,
                                                                   std::size_t count)
    {
        auto answered = std::make_shared<std::vector<std::string>>();
        answerNextAlert(answered, key, count, QDeadlineTimer(60'000));
        return answered;
    }

    // Where the keyboard is, as a failure message says it.
    static std::string keyboardPlace()
    {
        const QWidget *keyboard = QApplication::focusWidget();
        return keyboard ? keyboard->window()->windowTitle().toStdString() + " / "
                              + keyboard->metaObject()->className()
                        : std::string("nothing");
    }

private:
    static void answerNextAlert(const std::shared_ptr<std::vector<std::string>> &answered,
                                Qt::Key key, std::size_t count, QDeadlineTimer deadline)
    {
        QTimer::singleShot(10, [answered, key, count, deadline] {
            auto *alert = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!alert || QApplication::activeWindow() != alert) {
                if (deadline.hasExpired())
                    ADD_FAILURE() << "no alert shows after " << answered->size();
                else
                    answerNextAlert(answered, key, count, deadline);
                return;
            }
            answered->push_back(alert->text().toStdString());
            QWidget *keyboard = QApplication::focusWidget();
            QTest::keyClick(keyboard && keyboard->window() == alert ? keyboard : alert, key);
            if (answered->size() < count)
                answerNextAlert(answered, key, count, QDeadlineTimer(60'000));
        });
    }
};

TEST_F(MenuCommandsTest, CtrlOneToFiveSwitchOnlyThePage)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    ui::MainWindow &window = app.mainWindow();
    activate(window);
    const auto *band = window.body()->band();
    // From the last page back to the first, so that every key changes the page.
    for (int index = int(app::allDestinations.size()) - 1; index >= 0; --index) {
        const app::Destination destination = app::allDestinations[size_t(index)];
        QTest::keyClick(&window, Qt::Key(Qt::Key_1 + index), Qt::ControlModifier);
        EXPECT_EQ(m_model->destination(), destination);
        ASSERT_NE(window.body()->page(), nullptr);
        EXPECT_EQ(window.body()->page()->objectName(),
                  QStringLiteral("page.") + app::storedWord(destination));
        EXPECT_EQ(window.body()->band(), band);
    }
    EXPECT_EQ(app.commands().action(QStringLiteral("command.go.locations"))->iconText(),
              "Drives & folders");
}

TEST_F(MenuCommandsTest, CtrlRChecksARealFolderAndTheStatusBarShowsIt)
{
    history::LocationRecord record = folderRecord(QStringLiteral("Papers"));
    ASSERT_TRUE(QDir().mkpath(record.path));
    // With its bookmark the check starts without writing to the history first.
    record.bookmark = platform::Bookmark::make(record.path);
    QFile file(QDir(record.path).filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("twelve bytes");
    file.close();
    seed([&](history::SQLiteConnection &connection) { insert(connection, record, true); });
    TallyroApp &app = launchedApp(makeModel(), app::AppMode::tracking());
    ui::MainWindow &window = app.mainWindow();
    activate(window);
    QAction *check = app.commands().action(QStringLiteral("command.check"));
    EXPECT_EQ(check->text(), "Check Now");
    ASSERT_TRUE(check->isEnabled());
    {
        // Held before its commit, so the running check stays in view.
        app::testing::QueueBlock block(m_model->store()->writer());
        QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_model->checking().has_value(); }, 60'000));
        const ui::StatusLine &line = window.body()->statusBar()->line();
        EXPECT_TRUE(line.running);
        EXPECT_TRUE(line.runningText.startsWith(QStringLiteral("Checking your files\u2026 Papers")))
            << line.runningText.toStdString();
        EXPECT_EQ(check->text(), "Checking\u2026");
        EXPECT_FALSE(check->isEnabled());
        EXPECT_TRUE(app.commands().action(QStringLiteral("command.stop"))->isEnabled());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_model->checking().has_value(); }, 60'000));
    ASSERT_TRUE(m_model->lastRun().has_value());
    EXPECT_TRUE(check->isEnabled());
}

TEST_F(MenuCommandsTest, ExportWithTheMainWindowClosedOpensItAndAsks)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    app.mainWindow().close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(app.mainWindow().isVisible());
    EXPECT_EQ(m_quits, 0);

    app.commands().action(QStringLiteral("command.export"))->trigger();

    EXPECT_TRUE(app.mainWindow().isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_prompts->confirmations.isEmpty(); }, 60'000));
    EXPECT_EQ(m_prompts->confirmations.size(), 1);
}

// Keys alone, in the mini window: Ctrl+Shift+E, Return on the alert, a name and Return in the
// save dialog, Return on the alert that the statement is ready. The keyboard is back on the
// control of the mini window that had it, and the main window stayed closed.
TEST_F(MenuCommandsTest, ExportGivenInTheMiniWindowGivesTheKeyboardBackThere)
{
    m_ownExportDialogs = true;
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    app.mainWindow().close();
    m_model->miniWindow().show();
    QWidget &miniWindow = *m_model->miniWindow().panel();
    activate(miniWindow);
    const QList<QAbstractButton *> buttons = miniWindow.findChildren<QAbstractButton *>();
    const auto open = std::find_if(buttons.cbegin(), buttons.cend(), [](const auto *button) {
        return button->text() == QStringLiteral("Open Tallyro");
    });
    ASSERT_NE(open, buttons.cend());
    (*open)->setFocus(Qt::TabFocusReason);
    const QString destination = QDir(dataDirectory()).filePath(QStringLiteral("Mine.csv"));

    const std::shared_ptr<std::vector<std::string>> answered = answerAlerts(Qt::Key_Return, 2);
    testing::ShownFileDialog::whenShown([&](testing::ShownFileDialog &shown) {
        shown.type(destination);
        shown.pressEnter();
    });
    QTest::keyClick(*open, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);

    ASSERT_TRUE(QTest::qWaitFor([&] { return answered->size() == 2; }, 60'000))
        << "alerts answered: " << answered->size();
    EXPECT_EQ(answered->back(), "Your storage statement is ready.");
    EXPECT_TRUE(QFileInfo::exists(destination));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == *open; }, 60'000))
        << "the keyboard is on " << keyboardPlace();
    EXPECT_EQ(QApplication::activeWindow(), &miniWindow);
    EXPECT_FALSE(app.mainWindow().isVisible());
}

// Keys alone, in Settings: Ctrl+, in the main window, Privacy & data, Space on Export…, then
// the export answered by keys, or Escape at the first alert. Each time the keyboard is back on
// Export… and Settings is the active window, not the main window.
TEST_F(MenuCommandsTest, ExportStartedInSettingsGivesTheKeyboardBackThere)
{
    const struct Case {
        const char *name;
        Qt::Key answer;
        // The alerts that show: the question, then the one that the statement is ready.
        std::size_t alerts;
    } cases[] = {{"exported", Qt::Key_Return, 2},
                 {"escaped at the first alert", Qt::Key_Escape, 1},
                 {"exported again", Qt::Key_Return, 2}};
    m_ownExportDialogs = true;
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    SettingsWindow *const settings = settingsOpenedByKeys(app);
    ASSERT_NE(settings, nullptr) << "Ctrl+, opened no Settings";
    settings->tabs()->setCurrentIndex(3);
    auto *exportButton =
        settings->findChild<QAbstractButton *>(QStringLiteral("settings.privacy.export"));
    ASSERT_NE(exportButton, nullptr);
    exportButton->setFocus(Qt::TabFocusReason);

    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const QString destination =
            QDir(dataDirectory()).filePath(QLatin1String(test.name) + QStringLiteral(".csv"));
        const auto answered = answerAlerts(test.answer, test.alerts);
        if (test.alerts == 2) {
            testing::ShownFileDialog::whenShown([&](testing::ShownFileDialog &shown) {
                shown.type(destination);
                shown.pressEnter();
            });
        }
        QTest::keyClick(exportButton, Qt::Key_Space);

        ASSERT_TRUE(QTest::qWaitFor([&] { return answered->size() == test.alerts; }, 60'000))
            << "alerts answered: " << answered->size();
        EXPECT_EQ(QFileInfo::exists(destination), test.alerts == 2);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::focusWidget() == exportButton; }, 60'000))
            << "the keyboard is on " << keyboardPlace();
        EXPECT_EQ(QApplication::activeWindow(), settings);
    }
}

// Keys alone, in Settings, with the main window behind it or closed: Ctrl+Shift+E on a control
// of Settings, then the export answered by keys. Every dialog shows over Settings, the keyboard
// is back on that control and Settings is the active window; a closed main window stays closed.
TEST_F(MenuCommandsTest, ExportByItsShortcutInSettingsStaysThere)
{
    const struct Case {
        const char *name;
        bool mainWindowOpen;
    } cases[] = {{"main window behind", true}, {"main window closed", false}};
    m_ownExportDialogs = true;
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    SettingsWindow *const settings = settingsOpenedByKeys(app);
    ASSERT_NE(settings, nullptr) << "Ctrl+, opened no Settings";
    QWidget *const tabRow = settings->tabs()->tabBar();
    // The windows that had the keyboard meanwhile, each with the window it shows over.
    std::vector<std::pair<QWidget *, QWindow *>> keyboardWindows;
    const QObject listening;
    QObject::connect(qApp, &QApplication::focusChanged, &listening,
                     [&](QWidget *, QWidget *now) {
                         if (!now || now->window() == settings)
                             return;
                         keyboardWindows.emplace_back(
                             now->window(), now->window()->windowHandle()->transientParent());
                     });

    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        app.mainWindow().setVisible(test.mainWindowOpen);
        activate(*settings);
        tabRow->setFocus(Qt::TabFocusReason);
        keyboardWindows.clear();
        const QString destination =
            QDir(dataDirectory()).filePath(QLatin1String(test.name) + QStringLiteral(".csv"));
        const auto answered = answerAlerts(Qt::Key_Return, 2);
        testing::ShownFileDialog::whenShown([&](testing::ShownFileDialog &shown) {
            shown.type(destination);
            shown.pressEnter();
        });
        QTest::keyClick(tabRow, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);

        ASSERT_TRUE(QTest::qWaitFor([&] { return answered->size() == 2; }, 60'000))
            << "alerts answered: " << answered->size();
        EXPECT_EQ(answered->back(), "Your storage statement is ready.");
        EXPECT_TRUE(QFileInfo::exists(destination));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == tabRow; },
                                    60'000))
            << "the keyboard is on " << keyboardPlace();
        EXPECT_EQ(QApplication::activeWindow(), settings);
        EXPECT_EQ(app.mainWindow().isVisible(), test.mainWindowOpen);
        EXPECT_GE(keyboardWindows.size(), 3u) << "the two alerts and the save dialog";
        for (const auto &[window, over] : keyboardWindows)
            EXPECT_EQ(over, settings->windowHandle())
                << window->windowTitle().toStdString() << " shows over "
                << (over ? over->title().toStdString() : "nothing");
    }
}

TEST_F(MenuCommandsTest, QuitWindsTheModelDownOnceAndASecondRequestQuitsAtOnce)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    QAction *quit = app.commands().action(QStringLiteral("command.quit"));
    EXPECT_EQ(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->trigger();
    EXPECT_TRUE(m_model->isShuttingDown());
    quit->trigger();
    EXPECT_EQ(m_quits, 1);
}

TEST_F(MenuCommandsTest, SettingsAndAboutOpenTheirWindows)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    const auto visible = [](const QMetaObject &type) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.cbegin(), windows.cend(), [&](QWidget *widget) {
            return widget->isVisible() && widget->metaObject()->inherits(&type);
        });
    };
    EXPECT_FALSE(visible(SettingsWindow::staticMetaObject));
    app.commands().action(QStringLiteral("command.settings"))->trigger();
    EXPECT_TRUE(visible(SettingsWindow::staticMetaObject));
    EXPECT_EQ(app.commands().action(QStringLiteral("command.settings"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_FALSE(visible(AboutWindow::staticMetaObject));
    app.commands().action(QStringLiteral("command.about"))->trigger();
    EXPECT_TRUE(visible(AboutWindow::staticMetaObject));
}

TEST_F(MenuCommandsTest, ShortcutsWorkInEveryWindowWithTheMainWindowClosed)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    app.mainWindow().close();
    app.commands().action(QStringLiteral("command.settings"))->trigger();
    app.commands().action(QStringLiteral("command.about"))->trigger();
    const auto window = [](const QString &name) -> QWidget * {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == name || widget->findChild<QWidget *>(name))
                return widget;
        }
        return nullptr;
    };
    int page = 0;
    for (const QString &name : {QStringLiteral("about"), QStringLiteral("settings"),
                                QStringLiteral("mini-window")}) {
        if (name == QStringLiteral("mini-window")) // shown last: it would take the keys
            m_model->miniWindow().show();
        QWidget *active = window(name);
        ASSERT_NE(active, nullptr) << name.toStdString();
        activate(*active);
        ASSERT_EQ(QApplication::activeWindow(), active) << name.toStdString();
        page = (page + 1) % int(app::allDestinations.size());
        QTest::keyClick(active, Qt::Key(Qt::Key_1 + page), Qt::ControlModifier);
        EXPECT_EQ(m_model->destination(), app::allDestinations[size_t(page)])
            << name.toStdString();
    }
    EXPECT_FALSE(app.mainWindow().isVisible());

    // Ctrl+W closes the window that has the keys, and only that one.
    QWidget *about = window(QStringLiteral("about"));
    activate(*about);
    QTest::keyClick(about, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(about->isVisible());
    EXPECT_TRUE(window(QStringLiteral("settings"))->isVisible());
    EXPECT_EQ(m_quits, 0);
}

TEST_F(MenuCommandsTest, SetUpIsOfferedOnlyWithAnOpenHistory)
{
    struct Case {
        const char *name;
        bool trackingEnabled;
        bool shown;
        const char *title;
    };
    for (const Case &test : {Case{"no history store", false, false, "Set Up Tallyro"},
                             Case{"history without locations", true, true, "Set Up Tallyro"}}) {
        SCOPED_TRACE(test.name);
        app::LaunchOptions options;
        options.dataDirectory = dataDirectory();
        options.startInExample = true;
        options.trackingEnabled = test.trackingEnabled;
        TallyroApp &app = launchedApp(makeModel(options), app::AppMode::example());
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_model->store() || !test.trackingEnabled; },
                                    60'000));
        QAction *item = app.commands().action(QStringLiteral("command.historySwitch"));
        EXPECT_EQ(item->text(), test.title);
        EXPECT_EQ(item->isVisible(), test.shown);
        TearDown();
    }
}

TEST_F(MenuCommandsTest, DayMovesStopAtTheEndsOfTheHistoryWindow)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    QAction *previous = app.commands().action(QStringLiteral("command.previousDay"));
    QAction *next = app.commands().action(QStringLiteral("command.nextDay"));
    m_model->selectDay(m_model->history().today);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    previous->trigger();
    EXPECT_EQ(m_model->selectedDay(), m_model->history().today.addingDays(-1, m_model->calendar()));
    m_model->selectDay(m_model->windowFirstDay());
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
}

// Alt+Left and Alt+Right change the day and nothing else: the Alt key that comes with them
// never takes the keyboard to the menu bar, however often they are pressed.
TEST_F(MenuCommandsTest, DayMovesLeaveTheFocusInTheSearchField)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    ui::MainWindow &window = app.mainWindow();
    m_model->setDestination(app::Destination::activity);
    activate(window);
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("activity-search"));
    ASSERT_NE(search, nullptr);
    search->setFocus(Qt::ShortcutFocusReason);
    ASSERT_TRUE(search->hasFocus());
    m_model->selectDay(m_model->history().today);
    const history::LocalDay today = m_model->selectedDay();
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Left}) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QApplication::processEvents();
        const QWidget *focused = QApplication::focusWidget();
        EXPECT_EQ(focused, search) << (focused ? focused->metaObject()->className() : "nothing");
    }
    EXPECT_EQ(m_model->selectedDay(), today.addingDays(-2, m_model->calendar()));
}

// Alt+Left and Alt+Right from a folder row keep the focus on that folder's row where the new
// day lists it, and otherwise on the list, never on a control elsewhere in the window.
TEST_F(MenuCommandsTest, DayMovesLeaveTheFocusOnTheFolderRowOrElseOnTheList)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    ui::ChangeExplorer *explorer = todaysListed(app.mainWindow());
    ASSERT_NE(explorer, nullptr);
    QWidget *row = explorer->rowButtons().front();
    const QString folder = row->objectName();
    ASSERT_TRUE(folder.startsWith(u"d:"_qs));
    row->setFocus(Qt::TabFocusReason);
    int keptOnRow = 0;
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right}) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_model->detailsLoading(); }));
        QApplication::processEvents();
        const QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        const auto same = std::ranges::find(explorer->rowButtons(), folder, &QObject::objectName);
        if (same != explorer->rowButtons().end()) {
            EXPECT_EQ(focused, *same);
            keptOnRow += focused == *same;
        } else {
            EXPECT_TRUE(focused->objectName() == u"explorer-rows"_qs
                        || focused->objectName() == u"explorer-empty"_qs)
                << focused->metaObject()->className() << " "
                << focused->objectName().toStdString();
        }
    }
    // Back on the day it started from, the row is there again.
    EXPECT_GE(keptOnRow, 1);
}

// How a key reaches the window: from the keyboard, or through a screen reader, which holds
// each key event and hands a copy back once it has seen it, after the shortcuts have already
// seen the press.
enum class KeyPath { keyboard, screenReader };

void press(KeyPath path, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focused = QApplication::focusWidget();
    if (path == KeyPath::keyboard) {
        QTest::simulateEvent(focused, true, key, modifiers, {}, false);
        return;
    }
    // The window system's time, which the copies handed back lack.
    static ulong time = 1;
    qt_sendShortcutOverrideEvent(focused, ++time, key, modifiers);
}

void release(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::simulateEvent(QApplication::focusWidget(), false, key, modifiers, {}, false);
}

// The copy a screen reader hands back of the Alt press it held, made from what the press
// reported: Alt itself among its modifiers.
void handBackAlt(KeyPath path)
{
    if (path == KeyPath::screenReader)
        QCoreApplication::postEvent(QApplication::focusWidget(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
    QApplication::processEvents();
}

// People let go of Alt and the arrow in either order, often of Alt first, and with a screen
// reader. A day move keeps the keyboard in the list whatever the order and the path; Alt
// pressed and let go alone still gives the keyboard to the menu bar.
TEST_F(MenuCommandsTest, DayMovesKeepTheFocusInTheListWhicheverKeyIsLetGoFirst)
{
    TallyroApp &app = launchedApp(exampleModel(), app::AppMode::example());
    ui::ChangeExplorer *explorer = todaysListed(app.mainWindow());
    auto *bar = app.mainWindow().findChild<QMenuBar *>(QStringLiteral("menuBar"));
    ASSERT_NE(explorer, nullptr);
    ASSERT_NE(bar, nullptr);
    const history::LocalDay today = m_model->selectedDay();
    int moves = 0;
    for (const KeyPath path : {KeyPath::keyboard, KeyPath::screenReader}) {
        for (const bool altLetGoFirst : {true, false}) {
            SCOPED_TRACE(::testing::Message()
                         << (path == KeyPath::keyboard ? "keyboard, " : "screen reader, ")
                         << (altLetGoFirst ? "Alt let go first" : "the arrow let go first"));
            explorer->rowButtons().front()->setFocus(Qt::TabFocusReason);
            press(path, Qt::Key_Alt, Qt::NoModifier);
            press(path, Qt::Key_Left, Qt::AltModifier);
            ++moves;
            handBackAlt(path);
            if (altLetGoFirst) {
                release(Qt::Key_Alt, Qt::AltModifier);
                release(Qt::Key_Left, Qt::NoModifier);
            } else {
                release(Qt::Key_Left, Qt::AltModifier);
                release(Qt::Key_Alt, Qt::AltModifier);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !m_model->detailsLoading(); }));
            QApplication::processEvents();
            const QWidget *focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            EXPECT_TRUE(explorer->isAncestorOf(focused)) << focused->metaObject()->className();
            EXPECT_EQ(bar->activeAction(), nullptr);
            if (bar->activeAction())
                QTest::keyClick(bar, Qt::Key_Escape);
        }
    }
    EXPECT_EQ(m_model->selectedDay(), today.addingDays(-moves, m_model->calendar()));

    for (const KeyPath path : {KeyPath::keyboard, KeyPath::screenReader}) {
        explorer->rowButtons().front()->setFocus(Qt::TabFocusReason);
        press(path, Qt::Key_Alt, Qt::NoModifier);
        handBackAlt(path);
        release(Qt::Key_Alt, Qt::AltModifier);
        EXPECT_TRUE(bar->hasFocus()) << (path == KeyPath::keyboard ? "keyboard" : "screen reader");
        QTest::keyClick(bar, Qt::Key_Escape);
    }
}

} // namespace
} // namespace tallyro::shell
