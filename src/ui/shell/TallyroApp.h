#pragma once

#include "app/ExportPrompts.h"
#include "ui/locations/DialogFolderChooser.h"
#include "ui/shell/AboutWindow.h"
#include "ui/shell/SettingsWindow.h"
#include "ui/shell/TrayItem.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tallyro::app {
class AppModel;
class ExportDialogs;
class QuitController;
}

namespace tallyro::ui {
class MainWindow;
}

namespace tallyro::shell {

class MenuCommands;

// The application around the one model: its windows, its commands, the launch step and the
// way out. Closing the last window never quits; only the quit path does.
class TallyroApp final : public QObject {
    Q_OBJECT

public:
    struct Launch {
        // Started by the autostart entry at login.
        bool atLogin = false;
        // Whether the tray item is on screen now; the application's own tray item unless given.
        std::function<bool()> trayItemShown;
        // The export alerts over the main window; the platform's dialogs unless given.
        std::function<std::unique_ptr<app::ExportPrompts>(QWidget *window)> makeExportPrompts;
        // Leaves the event loop; the application's quit unless given.
        std::function<void()> quit;
    };

    TallyroApp(app::AppModel &model, Launch launch);
    ~TallyroApp() override;

    ui::MainWindow &mainWindow() const { return *m_mainWindow; }
    MenuCommands &commands() const { return *m_commands; }
    app::QuitController &quitController() const { return *m_quit; }
    TrayItem &tray() const { return *m_tray; }

    // Shows the main window and opens the history; a quiet start at login then closes the
    // windows again once they are all made and the tray item is shown, however late the
    // tray comes. Runs its work once.
    void launch();
    // Also ends a quiet start that still waits for the tray: the user asked for the window.
    void showMainWindow();

private:
    void finishQuietStart();

    app::AppModel &m_model;
    Launch m_launch;
    std::unique_ptr<app::QuitController> m_quit;
    std::unique_ptr<MenuCommands> m_commands;
    ui::DialogFolderChooser m_folderChooser;
    std::unique_ptr<ui::MainWindow> m_mainWindow;
    std::unique_ptr<AboutWindow> m_about;
    std::unique_ptr<SettingsWindow> m_settings;
    std::unique_ptr<TrayItem> m_tray;
    std::unique_ptr<app::ExportPrompts> m_exportPrompts;
    std::unique_ptr<app::ExportDialogs> m_exportDialogs;
    std::optional<QCoro::Task<>> m_launching;
    bool m_quietStartWaits = false;
};

} // namespace tallyro::shell
