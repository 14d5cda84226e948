#include "ui/shell/TrayItem.h"

#include "app/AppModel.h"
#include "app/MiniWindowController.h"
#include "ui/foundation/LiteralTitle.h"
#include "ui/shell/TrayGlyph.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QWidget>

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
    connect(&m_hosts, &TrayHostWatch::changed, this, &TrayItem::followSetting);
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
        QAction *action = m_menu.addAction(ui::literalTitle(row.text));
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

bool TrayItem::isShown() const
{
    return m_icon && m_icon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayItem::eventFilter(QObject *watched, QEvent *event)
{
    // On X11 the toolkit docks the icon by itself once a tray appears, as a window that the
    // window manager never sees.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        const auto *window = qobject_cast<QWidget *>(watched);
        if (window && window->isWindow()
            && window->windowFlags().testFlag(Qt::BypassWindowManagerHint))
            followShown();
    }
    return QObject::eventFilter(watched, event);
}

void TrayItem::followSetting()
{
    if (!m_model.showsMenuBarItem()) {
        m_icon.reset();
        followShown();
        return;
    }
    // The toolkit settles for the whole process, when it makes its first icon, whether icons
    // go to a status-notifier host or to an X11 tray. Where only a host can show them (any
    // platform but X11) the icon waits for one; on X11 it is made at once and docks in
    // whichever tray appears.
    const bool canShow =
        QGuiApplication::platformName() == QLatin1String("xcb") || m_hosts.hostRegistered();
    if (m_icon || !canShow) {
        followShown();
        return;
    }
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
    followShown();
}

void TrayItem::followShown()
{
    const bool shown = isShown();
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged(shown);
}

void TrayItem::openTallyro()
{
    if (const auto &open = m_model.openMainWindowAction())
        open();
}

} // namespace tallyro::shell
