/*
 * The Storage checks tab: three sections of controls, each writing to the model directly when the
 * user acts on it. refresh reads every control back from the model through CheckSettingsContent.
 * Model change signals, showing the tab and toggling the mini window all call refresh, so the
 * controls follow changes made elsewhere. The interval choices are filled once in the constructor.
 */
#include "ui/shell/CheckSettings.h"

#include "app/AppModel.h"
#include "app/MiniWindowController.h"
#include "ui/shell/CheckSettingsContent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallyro::shell {

CheckSettings::CheckSettings(app::AppModel &model, QWidget *parent)
    : SettingsForm(height, false, parent),
      m_model(model),
      m_automatic(new QCheckBox(tr("Check automatically"))),
      m_interval(new QComboBox),
      m_included(new QLabel),
      m_scheduleFooter(note()),
      m_estimates(new QCheckBox(tr("Estimate history from before Tallyro"))),
      m_trayItem(new QCheckBox(tr("Show in tray"))),
      m_keepsOnTop(new QCheckBox(tr("Keep the mini window on top"))),
      m_miniWindow(new QPushButton)
{
    setObjectName(QStringLiteral("settings.checks"));
    m_interval->setAccessibleName(tr("Check every"));
    // make is called only for its intervals, which do not depend on its arguments.
    for (const CheckSettingsContent::Interval &interval :
         CheckSettingsContent::make(false, 0, false).intervals)
        m_interval->addItem(interval.title, interval.minutes);

    QFormLayout *schedule = addSection();
    schedule->addRow(m_automatic);
    schedule->addRow(tr("Check every"), m_interval);
    schedule->addRow(tr("Included locations"), m_included);
    addFooter()->addWidget(m_scheduleFooter);

    addSection()->addRow(m_estimates);
    addFooter()->addWidget(
        note(tr("Uses the creation dates and current sizes of files that were already "
                "there. Estimated from file dates. Earlier deletions aren't included. "
                "Estimates are always labeled and never added to measured totals. "
                "Turning this off removes them.")));

    QFormLayout *windows = addSection();
    windows->addRow(m_trayItem);
    windows->addRow(m_keepsOnTop);
    windows->addRow(tr("Mini window"), m_miniWindow);

    // clicked and activated fire only on user action, not on the setChecked and setCurrentIndex
    // calls in refresh, so refreshing never writes back to the model.
    connect(m_automatic, &QCheckBox::clicked, this,
            [this](bool on) { m_model.setChecksPaused(!on); });
    connect(m_interval, &QComboBox::activated, this, [this](int index) {
        m_model.setCheckInterval(m_interval->itemData(index).toInt());
    });
    connect(m_estimates, &QCheckBox::clicked, &model, &app::AppModel::setShowsEstimates);
    connect(m_trayItem, &QCheckBox::clicked, &model, &app::AppModel::setShowsMenuBarItem);
    connect(m_keepsOnTop, &QCheckBox::clicked, &model, &app::AppModel::setMiniWindowKeepsOnTop);
    connect(m_miniWindow, &QPushButton::clicked, this, &CheckSettings::toggleMiniWindow);
    // recordsChanged is included because the location count and the checkbox's enablement depend
    // on the active records.
    for (const auto changed :
         {&app::AppModel::checksPausedChanged, &app::AppModel::checkIntervalChanged,
          &app::AppModel::showsEstimatesChanged, &app::AppModel::showsMenuBarItemChanged,
          &app::AppModel::recordsChanged})
        connect(&model, changed, this, &CheckSettings::refresh);
    // Changed here or from the mini window's pin: the window takes its level at once.
    connect(&model, &app::AppModel::miniWindowKeepsOnTopChanged, this, [this] {
        refresh();
        m_model.miniWindow().applyLevel();
    });
    refresh();
}

void CheckSettings::refresh()
{
    const CheckSettingsContent content = CheckSettingsContent::of(m_model);
    m_automatic->setChecked(content.checksAutomatically);
    m_automatic->setEnabled(content.automaticEnabled);
    // findData gives -1 when the model's interval is not among the choices, which leaves the combo
    // box with no selection.
    m_interval->setCurrentIndex(m_interval->findData(m_model.checkInterval()));
    m_interval->setEnabled(content.intervalEnabled);
    m_included->setText(content.includedLocations);
    m_scheduleFooter->setText(content.scheduleFooter);
    m_estimates->setChecked(m_model.showsEstimates());
    m_trayItem->setChecked(m_model.showsMenuBarItem());
    m_keepsOnTop->setChecked(m_model.miniWindowKeepsOnTop());
    m_miniWindow->setText(content.miniWindowButton);
    m_miniWindow->setAccessibleName(content.miniWindowSpoken);
}

void CheckSettings::showEvent(QShowEvent *event)
{
    // Refreshed on show because the mini window's visibility has no signal connected here.
    refresh();
    SettingsForm::showEvent(event);
}

void CheckSettings::toggleMiniWindow()
{
    m_model.miniWindow().toggle();
    // The button's text and spoken name depend on whether the window is now open.
    refresh();
}

} // namespace tallyro::shell
