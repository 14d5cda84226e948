#pragma once

#include "ui/shell/ShellActions.h"
#include "ui/shell/TrayHostWatch.h"
#include "ui/shell/TrayMenuContent.h"

#include <QMenu>
#include <QObject>

#include <memory>

class QSystemTrayIcon;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::shell {

// Tallyro in the desktop's tray: its glyph, today's net in the tool tip, and a menu with
// today's figures, the state of checking and the everyday commands. The icon is there while
// "Show in tray" is on, and shows as soon as the desktop has a tray, however late the tray
// starts; the menu exists either way.
class TrayItem final : public QObject {
    Q_OBJECT
public:
    TrayItem(app::AppModel &model, ShellActions actions, QObject *parent = nullptr);
    ~TrayItem() override;

    QMenu &menu() { return m_menu; }
    // None while "Show in tray" is off, or while waiting for a tray that only a
    // status-notifier host can be.
    QSystemTrayIcon *icon() const { return m_icon.get(); }
    // Whether the item is on the desktop's tray now.
    bool isShown() const;
    const TrayMenuContent &content() const { return m_content; }

    // Re-reads the model and rebuilds the menu.
    void refresh();
    // Carries out a command of the menu.
    void perform(TrayMenuContent::Command command);

signals:
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followSetting();
    void followShown();
    void openTallyro();

    app::AppModel &m_model;
    ShellActions m_actions;
    QMenu m_menu;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    TrayMenuContent m_content;
    TrayHostWatch m_hosts;
    bool m_shown = false;
};

} // namespace tallyro::shell
