/*
 * The constructor makes every action once, owned by this object and kept in one list, and wires
 * each trigger to a model call or a shell action. makeMenuBar arranges those same actions into
 * menus, and addShortcutsTo gives the whole list to other windows. The actions hold no state of
 * their own: refresh asks MenuCommandState for titles and flags and copies them in. It runs at the
 * end of the constructor, on each model signal that can change them, and when the Window menu
 * opens. Because the actions are shared, one refresh updates every menu and window at once.
 */
#include "MenuCommands.h"

#include "ChordAwareMenuBar.h"
#include "MenuCommandState.h"

#include "app/AppModel.h"
#include "app/MiniWindowController.h"
#include "app/StatementExporter.h"
#include "app/UpdateController.h"
#include "ui/foundation/LiteralTitle.h"
#include "ui/frame/DestinationTitle.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QWidget>

namespace tallyro::shell {

MenuCommands::MenuCommands(app::AppModel &model, ShellActions actions, QObject *parent)
    : QObject(parent), m_model(model), m_shellActions(std::move(actions))
{
    m_export = addAction(QStringLiteral("command.export"), tr("Export Statement…"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
                         [this] { exportStatement(); });
    m_settings = addAction(QStringLiteral("command.settings"), tr("Settings…"),
                           QKeySequence(Qt::CTRL | Qt::Key_Comma),
                           [this] { m_shellActions.openSettings(); });
    // The platform's standard item in a File menu.
    m_closeWindow = addAction(QStringLiteral("command.closeWindow"), tr("Close Window"),
                              QKeySequence(Qt::CTRL | Qt::Key_W), [] {
                                  if (QWidget *window = QApplication::activeWindow())
                                      window->close();
                              });
    m_quit = addAction(QStringLiteral("command.quit"), tr("Quit Tallyro"),
                       QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { m_shellActions.quit(); });
    m_about = addAction(QStringLiteral("command.about"), tr("About Tallyro"), {},
                        [this] { m_shellActions.openAbout(); });
    m_search = addAction(QStringLiteral("command.search"), tr("Search Activity"),
                         QKeySequence(Qt::CTRL | Qt::Key_F),
                         [this] { m_model.requestSearchFocus(); });
    // One action per destination, named after its stored word and bound to Ctrl plus that
    // destination's key; the Go menu lists them in allDestinations order.
    for (const app::Destination destination : app::allDestinations) {
        m_pages.append(addAction(
            QStringLiteral("command.go.") + app::storedWord(destination),
            // "&" is a mnemonic mark in menu titles: the page name shows it as it stands.
            ui::literalTitle(ui::destinationTitle(destination)),
            QKeySequence(QStringLiteral("Ctrl+") + app::keyEquivalent(destination)),
            [this, destination] { m_model.setDestination(destination); }));
    }
    m_today = addAction(QStringLiteral("command.today"), tr("Today"), {},
                        [this] { m_model.selectDay(m_model.history().today); });
    // Alt+arrows, the desktops' Back and Forward: Ctrl+Alt+arrows switch workspaces on most
    // Linux desktops and never reach the program.
    m_previousDay = addAction(QStringLiteral("command.previousDay"), tr("Previous Day"),
                              QKeySequence(Qt::ALT | Qt::Key_Left),
                              [this] { goToDay(-1); });
    m_nextDay = addAction(QStringLiteral("command.nextDay"), tr("Next Day"),
                          QKeySequence(Qt::ALT | Qt::Key_Right),
                          [this] { goToDay(1); });
    // These three actions start without a title; refresh, called at the end of the constructor,
    // fills one in.
    m_historySwitch = addAction(QStringLiteral("command.historySwitch"), QString(), {},
                                [this] { switchHistory(); });
    // Check and Stop start coroutines through perform. It holds the model by QPointer, so a model
    // that is gone makes the call do nothing, and it swallows what the operation throws.
    m_check = addAction(QStringLiteral("command.check"), QString(),
                        QKeySequence(Qt::CTRL | Qt::Key_R),
                        [this] { perform(&m_model, &app::AppModel::runChecks); });
    m_stop = addAction(QStringLiteral("command.stop"), tr("Stop Check"),
                       QKeySequence(Qt::CTRL | Qt::Key_Period),
                       [this] { perform(&m_model, &app::AppModel::stopCheck); });
    m_pause = addAction(QStringLiteral("command.pause"), QString(), {},
                        [this] { m_model.setChecksPaused(!m_model.checksPaused()); });
    // The model may have no way to open the main window; the action then does nothing.
    m_mainWindow = addAction(QStringLiteral("command.mainWindow"), tr("Tallyro"),
                             QKeySequence(Qt::CTRL | Qt::Key_0), [this] {
                                 if (m_model.openMainWindowAction())
                                     m_model.openMainWindowAction()();
                             });
    m_miniWindow = addAction(QStringLiteral("command.miniWindow"), QString(),
                             QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M), [this] {
                                 // The mini window's visibility sends no model signal, so the
                                 // toggle refreshes the titles itself.
                                 m_model.miniWindow().toggle();
                                 refresh();
                             });
    m_updates = addAction(QStringLiteral("command.updates"), tr("Check for Updates…"), {},
                          [this] { m_model.updates().checkForUpdates(); });

    // These are the signals for the model state that MenuCommandState reads. A new field read
    // there needs its signal added here, or the menus go stale until some other refresh.
    for (const auto changed :
         {&app::AppModel::checkingChanged, &app::AppModel::recordsChanged,
          &app::AppModel::checksPausedChanged, &app::AppModel::selectedDayChanged,
          &app::AppModel::historyChanged, &app::AppModel::modeChanged,
          &app::AppModel::storeChanged}) {
        connect(&model, changed, this, &MenuCommands::refresh);
    }
    connect(&model.updates(), &app::UpdateController::canCheckForUpdatesChanged, this,
            &MenuCommands::refresh);
    refresh();
}

QMenuBar *MenuCommands::makeMenuBar(QWidget *parent)
{
    // This bar keeps an Alt that was held for Alt+Left or Alt+Right from opening the menus when it
    // is let go.
    auto *bar = new ChordAwareMenuBar(parent);
    bar->setObjectName(QStringLiteral("menuBar"));
    QMenu *file = bar->addMenu(tr("&File"));
    file->addAction(m_export);
    file->addSeparator();
    file->addAction(m_settings);
    file->addSeparator();
    file->addAction(m_closeWindow);
    file->addAction(m_quit);
    bar->addMenu(tr("&Edit"))->addAction(m_search);
    QMenu *go = bar->addMenu(tr("&Go"));
    go->addActions(m_pages);
    go->addSeparator();
    go->addActions({m_today, m_previousDay, m_nextDay});
    go->addSeparator();
    go->addAction(m_historySwitch);
    QMenu *storage = bar->addMenu(tr("&Storage"));
    storage->addActions({m_check, m_stop});
    storage->addSeparator();
    storage->addAction(m_pause);
    QMenu *window = bar->addMenu(tr("&Window"));
    window->addActions({m_mainWindow, m_miniWindow});
    // Its title follows the mini window, which changes outside the model.
    connect(window, &QMenu::aboutToShow, this, &MenuCommands::refresh);
    QMenu *help = bar->addMenu(tr("&Help"));
    help->addActions({m_updates, m_about});
    return bar;
}

void MenuCommands::addShortcutsTo(QWidget *window)
{
    // Every action goes to the window, including those in no menu there, so each shortcut also
    // works while that window is active.
    window->addActions(m_actions);
}

// A linear search through every action made. Names are the "command." strings given in the
// constructor, so an unknown name returns null.
QAction *MenuCommands::action(const QString &objectName) const
{
    for (QAction *action : m_actions) {
        if (action->objectName() == objectName)
            return action;
    }
    return nullptr;
}

void MenuCommands::exportStatement()
{
    // Given in a window (the main window, Settings, the mini window), the export stays there:
    // the person is in that window, its dialogs show over it, and the keyboard goes back to
    // it once they close. Given in none, it is the main window's.
    QWidget *window = QApplication::activeWindow();
    // A window just closed may still be named active until another one takes the keyboard.
    if (window && !window->isVisible())
        window = nullptr;
    // With no window to show its dialogs over, the main window is opened first; the exporter still
    // receives the null window as given.
    if (!window && m_model.openMainWindowAction())
        m_model.openMainWindowAction()();
    // The trends page exports its period; every other destination exports the selected day.
    m_model.exporter().setPlan(m_model.destination() == app::Destination::trends
                                   ? m_model.makePeriodExportPlan()
                                   : m_model.makeExportPlan(),
                               window);
}

QAction *MenuCommands::addAction(const QString &objectName, const QString &title,
                                 const QKeySequence &shortcut, std::function<void()> trigger)
{
    auto *action = new QAction(title, this);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, std::move(trigger));
    m_actions.append(action);
    return action;
}

void MenuCommands::goToDay(int days)
{
    // Moves by whole days in the model's calendar; from the selected day, -1 gives the day before.
    // No bounds are checked here: at the ends, refresh has already disabled the item and its
    // shortcut.
    m_model.selectDay(m_model.selectedDay().addingDays(days, m_model.calendar()));
}

void MenuCommands::switchHistory()
{
    // Example mode returns through start whatever the item's title says; any other mode enters the
    // example.
    if (m_model.mode().is(app::AppMode::Kind::example))
        m_model.start();
    else
        m_model.enterExample();
}

void MenuCommands::refresh()
{
    // The mini window counts as shown only when its panel exists and is visible. A panel that was
    // never made leaves the title "Mini Window".
    const QWidget *panel = m_model.miniWindow().panel();
    const MenuCommandState state =
        MenuCommandState::of(m_model, panel && panel->isVisible());
    m_export->setEnabled(state.exportEnabled);
    m_previousDay->setEnabled(state.previousDayEnabled);
    m_nextDay->setEnabled(state.nextDayEnabled);
    m_historySwitch->setText(state.historySwitchTitle);
    m_historySwitch->setVisible(state.historySwitchShown);
    m_check->setText(state.checkTitle);
    m_check->setEnabled(state.checkEnabled);
    m_stop->setEnabled(state.stopEnabled);
    m_pause->setText(state.pauseTitle);
    m_pause->setEnabled(state.pauseEnabled);
    m_miniWindow->setText(state.miniWindowTitle);
    m_updates->setEnabled(state.updatesEnabled);
}

QCoro::Task<> MenuCommands::perform(QPointer<app::AppModel> model,
                                    QCoro::Task<> (app::AppModel::*operation)())
{
    if (!model)
        co_return;
    try {
        // The task is kept and awaited inside the try, so whatever the operation throws while it
        // runs is caught here and not left in a task that nobody awaits.
        QCoro::Task<> performing = (model.data()->*operation)();
        co_await performing;
    } catch (...) {
        // A check reports its failures in the status bar; nothing is left for the menu.
    }
}

} // namespace tallyro::shell
