/*
 * Builds the "Privacy & data" Settings tab from a PrivacySettingsContent. The constructor lays out
 * the statements, the reveal and Export buttons, and an empty Access section. refresh() then
 * recomputes the content and refills the parts that can change: export enablement, access rows and
 * the example note. It runs whenever the model reports a change to records, unreadable folders,
 * mode or history. The statements are built only once, in the constructor.
 */
#include "ui/shell/PrivacySettings.h"

#include "app/AppModel.h"
#include "app/StatementExporter.h"
#include "platform/FileManager.h"
#include "ui/shell/PrivacySettingsContent.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallyro::shell {

namespace {

// A one-line label in the normal text colour, unlike note(), for a location's name and access.
QLabel *plainLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

PrivacySettings::PrivacySettings(app::AppModel &model, QWidget *parent)
    : SettingsForm(height, true, parent),
      m_model(model),
      m_export(new QPushButton(tr("Export\u2026"))),
      m_exampleNote(note())
{
    setObjectName(QStringLiteral("settings.privacy"));
    m_export->setObjectName(QStringLiteral("settings.privacy.export"));
    // Here m_sections holds only its trailing stretch, so this headerless first section gets no
    // leading gap.
    QFormLayout *places = addSection();
    // Whether updates are offered is decided once: the statements never change.
    const PrivacySettingsContent content =
        PrivacySettingsContent::make(PrivacySettingsContent::stateOf(model));
    for (std::size_t index = 0; index < content.statements.size(); ++index) {
        QLabel *statement = note(content.statements[index]);
        // The first statement is the promise itself.
        if (index == 0)
            statement->setForegroundRole(QPalette::WindowText);
        places->addRow(statement);
    }
    auto *reveal = new QPushButton(tr("Show in File Manager"));
    reveal->setObjectName(QStringLiteral("settings.privacy.reveal"));
    places->addRow(tr("History folder"), reveal);
    places->addRow(tr("Statements"), m_export);
    m_access = addSection(tr("Access"));
    addFooter()->addWidget(m_exampleNote);

    connect(reveal, &QPushButton::clicked, this,
            [this] { platform::showInFileManager(m_model.options().dataDirectory); });
    connect(m_export, &QPushButton::clicked, this, &PrivacySettings::exportStatement);
    for (const auto changed : {&app::AppModel::recordsChanged, &app::AppModel::unreadableChanged,
                               &app::AppModel::modeChanged, &app::AppModel::historyChanged})
        connect(&model, changed, this, &PrivacySettings::refresh);
    // Fills export state, access rows and the note for the first time; without it the Access
    // section would stay empty until a model signal arrives.
    refresh();
}

void PrivacySettings::refresh()
{
    const PrivacySettingsContent content =
        PrivacySettingsContent::make(PrivacySettingsContent::stateOf(m_model));
    m_export->setEnabled(content.exportEnabled);
    // removeRow deletes the row's widgets, so each refresh starts from an empty section and rows
    // never pile up.
    while (m_access->rowCount() > 0)
        m_access->removeRow(0);
    if (content.access.empty())
        m_access->addRow(note(content.noLocations));
    // Location names are the user's own: never read as markup.
    for (const PrivacySettingsContent::Access &row : content.access)
        m_access->addRow(plainLabel(row.name), plainLabel(row.access));
    // With no note, the label is emptied and hidden, so the footer shows nothing.
    m_exampleNote->setText(content.exampleNote.value_or(QString()));
    m_exampleNote->setVisible(content.exampleNote.has_value());
}

void PrivacySettings::exportStatement()
{
    // The export stays in Settings, where the person is: its dialogs show over this window,
    // and the keyboard comes back to Export… once they close.
    m_model.exporter().setPlan(m_model.destination() == app::Destination::trends
                                   ? m_model.makePeriodExportPlan()
                                   : m_model.makeExportPlan(),
                               m_export);
}

} // namespace tallyro::shell
