#include "ui/shell/TrayItem.h"

#include "app/AppModel.h"
#include "app/MiniWindowController.h"
#include "ui/shell/TrayGlyph.h"

#include <QApplication>
#include <QSystemTrayIcon>

namespace tallyro::shell {

TrayItem::TrayItem(app::AppModel &model, ShellActions actions, QObject *parent)
    : QObject(parent), m_model(model), m_actions(std::move(actions))
{
    m_menu.setObjectName(QStringLiteral("tray-menu"));
    // The mini window's visibility is no model state: read it whenever the menu opens.
    connect(&m_menu, &QMenu::aboutToShow, this, &TrayItem::refresh);
    for (const auto changed :
         {&app::AppModel::ownTodayChanged, &app::AppModel::checkingChanged,
          &app::AppModel::checksPausedChanged, &app::AppModel::recordsChanged,
          &app::AppModel::modeChanged})
        connect(&model, changed, this, &TrayItem::refresh);
    connect(&model.updates(), &app::UpdateController::canCheckForUpdatesChanged, this,
            &TrayItem::refresh);
    connect(&model, &app::AppModel::showsMenuBarItemChanged, this, &TrayItem::followSetting);
    qApp->installEventFilter(this);
    followSetting();
    refresh();
}

TrayItem::~TrayItem() = default;

void TrayItem::refresh()
{
    m_content = TrayMenuContent::make(TrayMenuContent::stateOf(m_model));
    m_menu.clear();
    for (const TrayMenuContent::Row &row : m_content.rows) {
        if (row.kind == TrayMenuContent::Kind::separator) {
            m_menu.addSeparator();
            continue;
        }
        // A location's name may hold "&", which a menu would take for a shortcut letter.
        QAction *action = m_menu.addAction(QString(row.text).replace(
            QLatin1Char('&'), QStringLiteral("&&")));
        action->setEnabled(row.enabled);
        if (row.kind == TrayMenuContent::Kind::command)
            connect(action, &QAction::triggered, this,
                    [this, command = row.command] { perform(command); });
    }
    m_menu.setAccessibleName(m_content.accessibleName);
    if (m_icon)
        m_icon->setToolTip(m_content.toolTip);
}

void TrayItem::perform(TrayMenuContent::Command command)
{
    using Command = TrayMenuContent::Command;
    switch (command) {
    case Command::openTallyro: openTallyro(); break;
    case Command::checkNow: {
        // Belongs to no window: closing the menu does not stop it.
        QCoro::Task<> run = m_model.runChecks();
        break;
    }
    case Command::togglePause: m_model.setChecksPaused(!m_model.checksPaused()); break;
    case Command::toggleMiniWindow: m_model.miniWindow().toggle(); break;
    case Command::checkForUpdates: m_model.updates().checkForUpdates(); break;
    case Command::openSettings:
        if (m_actions.openSettings)
            m_actions.openSettings();
        break;
    case Command::quit:
        if (m_actions.quit)
            m_actions.quit();
        break;
    case Command::none: break;
    }
}

bool TrayItem::eventFilter(QObject *watched, QEvent *event)
{
    // The glyph takes the text colour of the palette in use.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && m_icon)
        m_icon->setIcon(TrayGlyph::icon());
    return QObject::eventFilter(watched, event);
}

void TrayItem::followSetting()
{
    const bool shown =
        m_model.showsMenuBarItem() && QSystemTrayIcon::isSystemTrayAvailable();
    if (!shown) {
        m_icon.reset();
        return;
    }
    if (m_icon)
        return;
    m_icon = std::make_unique<QSystemTrayIcon>(TrayGlyph::icon());
    m_icon->setContextMenu(&m_menu);
    m_icon->setToolTip(m_content.toolTip);
    connect(m_icon.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger
                    || reason == QSystemTrayIcon::DoubleClick)
                    openTallyro();
            });
    m_icon->show();
}

void TrayItem::openTallyro()
{
    if (const auto &open = m_model.openMainWindowAction())
        open();
}

} // namespace tallyro::shell
