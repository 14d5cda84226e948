#pragma once

#include "ShellActions.h"

#include "app/Destination.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::shell {

// The application's commands: the main window's menus, and the same actions as shortcuts in
// every window. Titles and enabled flags follow the model; every item calls one model
// operation or sets one model property, except those that open windows or quit.
class MenuCommands final : public QObject {
    Q_OBJECT

public:
    MenuCommands(app::AppModel &model, ShellActions actions, QObject *parent = nullptr);

    // The menus for the main window; `parent` owns the bar.
    QMenuBar *makeMenuBar(QWidget *parent);
    // Lets the shortcuts work while `window` is the active window.
    void addShortcutsTo(QWidget *window);
    // The action named `objectName`, or none.
    QAction *action(const QString &objectName) const;

    // Asks, over the active window or else the main window, for the statement of the trends
    // period on the trends page, else of the selected day.
    void exportStatement();

private:
    QAction *addAction(const QString &objectName, const QString &title,
                       const QKeySequence &shortcut, std::function<void()> trigger);
    void goToDay(int days);
    void switchHistory();
    void refresh();
    // Runs a model operation that nobody awaits.
    static QCoro::Task<> perform(QPointer<app::AppModel> model,
                                 QCoro::Task<> (app::AppModel::*operation)());

    app::AppModel &m_model;
    ShellActions m_shellActions;
    QList<QAction *> m_actions;
    QAction *m_export;
    QAction *m_settings;
    QAction *m_closeWindow;
    QAction *m_quit;
    QAction *m_about;
    QAction *m_search;
    QList<QAction *> m_pages;
    QAction *m_today;
    QAction *m_previousDay;
    QAction *m_nextDay;
    QAction *m_historySwitch;
    QAction *m_check;
    QAction *m_stop;
    QAction *m_pause;
    QAction *m_mainWindow;
    QAction *m_miniWindow;
    QAction *m_updates;
};

} // namespace tallyro::shell
