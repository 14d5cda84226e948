#include "ui/shell/SettingsWindow.h"

#include "app/AppModel.h"
#include "ui/foundation/CloseOnEscape.h"
#include "ui/foundation/LiteralTitle.h"
#include "ui/foundation/SystemSymbol.h"
#include "ui/frame/FramePalette.h"
#include "ui/frame/WindowEnvironment.h"
#include "ui/shell/AppearanceSettings.h"
#include "ui/shell/CheckSettings.h"
#include "ui/shell/PrivacySettings.h"
#include "ui/shell/StartupSettings.h"
#include "ui/shell/UpdateSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tallyro::shell {

namespace {

// The symbol of each tab, in tab order.
const char *const tabSymbols[] = {"paintbrush", "clock.arrow.circlepath", "power",
                                  "hand.raised", "arrow.down.circle"};

constexpr double tabSymbolSize = 14;

// Tabs with half the style's side padding, so that five titles and their symbols fit the
// window's fixed width.
class CompactTabStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? value / 2 : value;
    }
};

} // namespace

SettingsWindow::SettingsWindow(app::AppModel &model, BuildInfo build, QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_model(model), m_tabs(new QTabWidget)
{
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(tr("Settings"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_tabs);
    m_tabs->setDocumentMode(false);
    auto *tabStyle = new CompactTabStyle;
    tabStyle->setParent(this);
    m_tabs->tabBar()->setStyle(tabStyle);
    m_tabs->setIconSize(QSize(int(tabSymbolSize), int(tabSymbolSize)));
    // The row of tabs is a stop of its own, which the tab view passes its focus on to: both
    // are read as the window whose page they choose.
    m_tabs->setAccessibleName(windowTitle());
    m_tabs->tabBar()->setAccessibleName(windowTitle());
    m_tabs->addTab(new AppearanceSettings(model), tr("Appearance"));
    m_tabs->addTab(new CheckSettings(model), tr("Storage checks"));
    m_tabs->addTab(new StartupSettings(model), tr("Startup"));
    // A lone "&" in a tab title marks a shortcut letter.
    ui::setLiteralTabTitle(*m_tabs->tabBar(), m_tabs->addTab(new PrivacySettings(model), {}),
                           tr("Privacy & data"));
    m_tabs->addTab(new UpdateSettings(model, std::move(build)), tr("Updates"));
    connect(m_tabs, &QTabWidget::currentChanged, this, &SettingsWindow::fitTab);
    connect(m_tabs, &QTabWidget::currentChanged, this, &SettingsWindow::keepFocusOnAStop);
    ui::closeOnEscape(*this);
    connect(&model, &app::AppModel::appearanceChanged, this,
            &SettingsWindow::followAppearance);
    fitTab();
    followAppearance();
}

void SettingsWindow::present()
{
    show();
    raise();
    activateWindow();
}

void SettingsWindow::followAppearance()
{
    // Standard controls at the platform's sizes: the text size leaves them as they are.
    const ui::ViewEnvironment environment =
        ui::windowEnvironment(m_model.appearance(), ui::TextSize::standard);
    setPalette(ui::framePalette(environment));
    for (QCheckBox *box : findChildren<QCheckBox *>())
        box->setPalette(ui::checkBoxPalette(palette(), environment));
    const QColor ink = palette().color(QPalette::WindowText);
    for (int index = 0; index < m_tabs->count(); ++index)
        m_tabs->setTabIcon(index, QIcon(ui::SystemSymbol::pixmap(
                                      QLatin1String(tabSymbols[index]), tabSymbolSize, ink,
                                      devicePixelRatioF())));
    update();
}

void SettingsWindow::keepFocusOnAStop()
{
    // Ctrl+Tab from a control of one tab to a tab without controls (Updates, in a build
    // without updates) leaves the focus on the page itself, which no one can name: it goes
    // to the row of tabs instead.
    if (QApplication::focusWidget() == m_tabs->currentWidget())
        m_tabs->tabBar()->setFocus(Qt::TabFocusReason);
}

void SettingsWindow::fitTab()
{
    for (int index = 0; index < m_tabs->count(); ++index)
        static_cast<SettingsForm *>(m_tabs->widget(index))
            ->setShowing(index == m_tabs->currentIndex());
    // The window's fixed size follows at once, not on a later turn of the event loop.
    m_tabs->updateGeometry();
    layout()->invalidate();
    layout()->activate();
}

} // namespace tallyro::shell
