/*
 * Assembles the application: quit controller, menu commands, main window, About and Settings
 * windows, tray item and export dialogs, all owned here and wired to the one model. One
 * ShellActions set lets the menu bar and the tray open Settings or About and request quit. launch
 * shows the main window, starts the model's launch task and decides whether a quiet start must
 * wait. finishQuietStart closes the windows only while that wait is set and the tray item is
 * shown; it runs on a zero timer after launch and on every change of the tray's shown state.
 * showMainWindow clears the wait, so a request from the user wins.
 */
#include "TallyroApp.h"

#include "ApplicationAppearance.h"
#include "MenuCommands.h"
#include "PageSwitch.h"
#include "QuietStart.h"

#include "app/AppModel.h"
#include "app/DialogExportPrompts.h"
#include "app/ExportDialogs.h"
#include "app/MiniWindowController.h"
#include "app/QuitController.h"
#include "platform/ApplicationIdentity.h"
#include "ui/accessibility/AssistiveTechnology.h"
#include "ui/foundation/AppIcon.h"
#include "ui/foundation/FocusKeeper.h"
#include "ui/foundation/FocusRing.h"
#include "ui/foundation/OwnAccessibility.h"
#include "ui/foundation/ReadingOrderKeys.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/MainWindowBody.h"

#include <QApplication>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>

namespace tallyro::shell {

TallyroApp::TallyroApp(app::AppModel &model, Launch launch)
    : m_model(model), m_launch(std::move(launch))
{
    // Lets a quiet start close its windows, and the user close the main window, while the process
    // keeps running in the tray.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::installOwnAccessibility();
    ui::serveAssistiveTechnology();
    ui::ReadingOrderKeys::install();
    ui::FocusRing::install();
    ui::FocusKeeper::install();
    // Task switchers and window lists match the windows to the application menu's entry.
    QApplication::setWindowIcon(ui::AppIcon::icon());
    QGuiApplication::setDesktopFileName(platform::ApplicationIdentity::id());
    applyApplicationAppearance(model.appearance());
    model.setAppearanceApplier(applyApplicationAppearance);

    m_quit = std::make_unique<app::QuitController>(model, m_launch.quit);
    // The lambdas read m_settings, m_quit and m_about when called, so About and Settings can be
    // made further down as long as no action runs before then.
    const ShellActions actions{.openSettings = [this] { m_settings->present(); },
                               .quit = [this] { m_quit->requestQuit(); },
                               .openAbout = [this] { m_about->present(); }};
    m_commands = std::make_unique<MenuCommands>(model, actions);
    m_mainWindow = std::make_unique<ui::MainWindow>(
        model, [this](app::Destination destination) {
            return makePage(m_model, m_folderChooser, destination);
        });
    m_mainWindow->body()->setFirstRunMaker([this](const app::AppMode &mode) {
        return makeFirstRunPage(m_model, m_folderChooser, mode);
    });
    m_mainWindow->layout()->setMenuBar(m_commands->makeMenuBar(m_mainWindow.get()));
    connect(m_mainWindow.get(), &ui::MainWindow::settingsRequested, this,
            [this] { m_settings->present(); });
    m_commands->addShortcutsTo(m_mainWindow.get());
    model.setOpenMainWindowAction([this] { showMainWindow(); });

    m_about = std::make_unique<AboutWindow>(model);
    m_settings = std::make_unique<SettingsWindow>(model);
    // The commands' shortcuts work in every window of the application.
    m_commands->addShortcutsTo(m_about.get());
    m_commands->addShortcutsTo(m_settings.get());
    // Mini window panels are made later and on demand, so each one gets the shortcuts as it is
    // made.
    connect(&model.miniWindow(), &app::MiniWindowController::panelMade, m_commands.get(),
            &MenuCommands::addShortcutsTo);
    m_tray = std::make_unique<TrayItem>(model, actions);
    // A trayItemShown supplied in Launch replaces the check of this application's own tray item.
    if (!m_launch.trayItemShown)
        m_launch.trayItemShown = [this] { return m_tray->isShown(); };
    // Runs the quiet-start step again whenever the tray item appears or goes, so a tray that
    // starts after the launch still closes the waiting windows.
    connect(m_tray.get(), &TrayItem::shownChanged, this, &TallyroApp::finishQuietStart);

    m_exportPrompts = m_launch.makeExportPrompts
                          ? m_launch.makeExportPrompts(m_mainWindow.get())
                          : std::make_unique<app::DialogExportPrompts>(m_mainWindow.get(),
                                                                        &model.exporter());
    // The export task can outlive the model; the guard makes a late start return without writing
    // once the model is destroyed.
    QPointer<app::AppModel> weakModel(&model);
    m_exportDialogs = std::make_unique<app::ExportDialogs>(
        model.exporter(), *m_exportPrompts,
        [weakModel](app::ExportPlan plan, QString destination,
                    std::shared_ptr<const history::CancellationFlag> cancellation)
            -> QCoro::Task<> {
            if (!weakModel)
                co_return;
            QCoro::Task<> writing =
                weakModel->exportStatement(std::move(plan), std::move(destination),
                                           std::move(cancellation));
            // Awaited so that the export dialogs' task ends only when writing does.
            co_await writing;
        });
}

TallyroApp::~TallyroApp()
{
    // Both callbacks capture this; clearing them keeps the model from calling into a destroyed
    // application.
    m_model.setOpenMainWindowAction({});
    m_model.setAppearanceApplier({});
}

void TallyroApp::launch()
{
    // m_launching is set by the first call, so any later call returns without showing or launching
    // again.
    if (m_launching)
        return;
    m_mainWindow->show();
    m_launching = m_model.launch();
    m_quietStartWaits = startsQuietly(m_launch.atLogin, m_model.opensQuietlyAtLogin());
    // On a later turn, after every window of the launch is made.
    QTimer::singleShot(0, this, &TallyroApp::finishQuietStart);
}

void TallyroApp::finishQuietStart()
{
    // Both must hold: a quiet start is waiting and the tray item is on screen; otherwise it waits
    // for the next tray change.
    if (!m_quietStartWaits || !m_launch.trayItemShown())
        return;
    // Cleared before closing so the windows are closed once, even if the tray later flickers.
    m_quietStartWaits = false;
    closeMainWindows();
}

void TallyroApp::showMainWindow()
{
    m_quietStartWaits = false;
    // A minimised window comes back as it was before, maximised or not.
    m_mainWindow->setWindowState((m_mainWindow->windowState() & ~Qt::WindowMinimized)
                                 | Qt::WindowActive);
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

} // namespace tallyro::shell
