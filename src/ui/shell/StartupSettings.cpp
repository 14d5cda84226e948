/*
 * Builds the Startup settings form: two check boxes (open at login, open quietly), a footer with a
 * message and an explanation, and a closing note. Clicks go to the model, the login switch through
 * setOpensAtLogin so the model's reply can be kept. The two connected model signals, each showing
 * of the form and each change made here all end in refresh. refresh recomputes every text and
 * switch state through StartupSettingsContent::make from the model's login-item status and the
 * kept failure. Nothing is carried over between refreshes except that failure.
 */
#include "ui/shell/StartupSettings.h"

#include "app/AppModel.h"
#include "ui/shell/StartupSettingsContent.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tallyro::shell {

StartupSettings::StartupSettings(app::AppModel &model, QWidget *parent)
    : SettingsForm(height, false, parent),
      m_model(model),
      m_opensAtLogin(new QCheckBox(tr("Open at login"))),
      m_quietly(new QCheckBox(tr("Open without showing the window"))),
      m_message(note()),
      m_explanation(note()),
      m_closingNote(note())
{
    setObjectName(QStringLiteral("settings.startup"));
    m_message->setObjectName(QStringLiteral("settings.startup.message"));
    QFormLayout *rows = addSection();
    rows->addRow(m_opensAtLogin);
    rows->addRow(m_quietly);
    QVBoxLayout *footer = addFooter();
    footer->addWidget(m_message);
    footer->addWidget(m_explanation);
    addSection()->addRow(m_closingNote);

    // Goes through setOpensAtLogin rather than straight to the model so the failure the model
    // returns can be kept and shown in the footer.
    connect(m_opensAtLogin, &QCheckBox::clicked, this, &StartupSettings::setOpensAtLogin);
    // The quiet switch has no failure to keep, so it goes straight to the model; its new value
    // comes back through opensQuietlyAtLoginChanged and refresh.
    connect(m_quietly, &QCheckBox::clicked, &model, &app::AppModel::setOpensQuietlyAtLogin);
    connect(&model, &app::AppModel::loginItemStatusChanged, this, &StartupSettings::refresh);
    connect(&model, &app::AppModel::opensQuietlyAtLoginChanged, this,
            &StartupSettings::refresh);
    // Fills the widgets before the form is first shown.
    refresh();
}

void StartupSettings::showEvent(QShowEvent *event)
{
    // Reads the login item's current status and stores it in the model, so a change made outside
    // the program shows; the kept failure is still passed on by refresh.
    m_model.setLoginItemStatus(m_model.loginItem().status());
    refresh();
    SettingsForm::showEvent(event);
}

void StartupSettings::refresh()
{
    const StartupSettingsContent content =
        StartupSettingsContent::make(m_model.loginItemStatus(), m_error);
    m_opensAtLogin->setChecked(content.opensAtLogin);
    m_opensAtLogin->setEnabled(content.opensAtLoginEnabled);
    // The checked state comes from the model's setting, while the content only decides whether the
    // box can be used.
    m_quietly->setChecked(m_model.opensQuietlyAtLogin());
    m_quietly->setEnabled(content.quietEnabled);
    m_message->setText(content.message.value_or(QString()));
    // Hidden when there is no message, so an empty label takes no room in the footer.
    m_message->setVisible(content.message.has_value());
    m_explanation->setText(content.explanation);
    m_closingNote->setText(content.closingNote);
}

void StartupSettings::setOpensAtLogin(bool enabled)
{
    // Whatever the model returns replaces the earlier failure, so a change that returns none
    // clears it.
    m_error = m_model.setOpensAtLogin(enabled);
    refresh();
}

} // namespace tallyro::shell
