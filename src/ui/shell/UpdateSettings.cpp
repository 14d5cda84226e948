/*
 * Builds the Updates settings form from UpdateSettingsContent. Every form has a selectable version
 * label and footer notes. Only when updates are offered at construction does it also get an
 * automatic-check box, a last-checked label and a Check button, each wired to the
 * UpdateController. refresh recomputes the content on each controller change it follows and on
 * every showing. Which rows exist and the footer's lines are settled once here; refresh only
 * updates texts and states.
 */
#include "ui/shell/UpdateSettings.h"

#include "app/AppModel.h"
#include "ui/shell/UpdateSettingsContent.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallyro::shell {

UpdateSettings::UpdateSettings(app::AppModel &model, BuildInfo build, QWidget *parent)
    : SettingsForm(height, false, parent),
      m_model(model),
      m_build(std::move(build)),
      m_version(new QLabel)
{
    setObjectName(QStringLiteral("settings.updates"));
    m_version->setObjectName(QStringLiteral("settings.updates.version"));
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFormLayout *rows = addSection();
    // Computed here once to choose the rows; refresh works it out again each time.
    const UpdateSettingsContent content =
        UpdateSettingsContent::make(model.updates(), m_build);
    app::UpdateController &updates = model.updates();
    // Without updates in this build there is nothing to switch, date or start.
    if (content.offersUpdates) {
        m_automatically = new QCheckBox(tr("Check for updates automatically"));
        m_lastChecked = new QLabel;
        m_check = new QPushButton(tr("Check for Updates\u2026"));
        m_check->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        rows->addRow(m_automatically);
        rows->addRow(tr("Last checked"), m_lastChecked);
        connect(m_automatically, &QCheckBox::clicked, &updates,
                &app::UpdateController::setChecksAutomatically);
        connect(m_check, &QPushButton::clicked, &updates,
                &app::UpdateController::checkForUpdates);
    }
    rows->addRow(tr("Version"), m_version);
    // Placed after the version row, so the button sits at the bottom of the section.
    if (m_check)
        rows->addRow(m_check);
    m_footer = addFooter();
    // The footer lines come from the content made at construction; refresh never changes them.
    for (const QString &line : content.footer)
        m_footer->addWidget(note(line));

    connect(&updates, &app::UpdateController::checksAutomaticallyChanged, this,
            &UpdateSettings::refresh);
    connect(&updates, &app::UpdateController::canCheckForUpdatesChanged, this,
            &UpdateSettings::refresh);
    refresh();
}

// Recomputes on every showing, not only on the two controller signals connected above.
void UpdateSettings::showEvent(QShowEvent *event)
{
    refresh();
    SettingsForm::showEvent(event);
}

void UpdateSettings::refresh()
{
    const UpdateSettingsContent content =
        UpdateSettingsContent::make(m_model.updates(), m_build);
    m_version->setText(content.version);
    // The three update widgets are made together, so a missing button means none of them exists.
    if (!m_check)
        return;
    m_automatically->setChecked(content.checksAutomatically);
    m_lastChecked->setText(content.lastChecked);
    // Follows content.checkEnabled, which is recomputed on each refresh.
    m_check->setEnabled(content.checkEnabled);
}

} // namespace tallyro::shell
