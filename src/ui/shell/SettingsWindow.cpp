#include "ui/shell/SettingsWindow.h"

#include "app/AppModel.h"
#include "ui/frame/FramePalette.h"
#include "ui/frame/WindowEnvironment.h"
#include "ui/shell/AppearanceSettings.h"
#include "ui/shell/CheckSettings.h"
#include "ui/shell/PrivacySettings.h"
#include "ui/shell/ShellText.h"
#include "ui/shell/StartupSettings.h"
#include "ui/shell/UpdateSettings.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tallyro::shell {

SettingsWindow::SettingsWindow(app::AppModel &model, BuildInfo build, QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_model(model), m_tabs(new QTabWidget)
{
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(shellText("Settings"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_tabs);
    m_tabs->setDocumentMode(false);
    m_tabs->addTab(new AppearanceSettings(model), shellText("Appearance"));
    m_tabs->addTab(new CheckSettings(model), shellText("Storage checks"));
    m_tabs->addTab(new StartupSettings(model), shellText("Startup"));
    // A lone "&" in a tab title marks a shortcut letter.
    m_tabs->addTab(new PrivacySettings(model),
                   shellText("Privacy & data").replace(QLatin1Char('&'), QStringLiteral("&&")));
    m_tabs->addTab(new UpdateSettings(model, std::move(build)), shellText("Updates"));
    connect(m_tabs, &QTabWidget::currentChanged, this, &SettingsWindow::fitTab);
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
    update();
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
