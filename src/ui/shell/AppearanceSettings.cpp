/*
 * Two segmented pickers, one for appearance mode and one for text size, kept in step with the
 * model both ways. A choice writes to the model. The model's change signals run refresh, which
 * selects the option that matches the model's value. The constructor runs refresh once so both
 * pickers start on the current settings.
 */
#include "ui/shell/AppearanceSettings.h"

#include "app/AppModel.h"
#include "ui/shell/SegmentedPicker.h"

#include <QFormLayout>

namespace tallyro::shell {

AppearanceSettings::AppearanceSettings(app::AppModel &model, QWidget *parent)
    : SettingsForm(height, false, parent),
      m_model(model),
      m_appearance(new SegmentedPicker(
          tr("Appearance"),
          {tr("Dark"), tr("Light"), tr("System")})),
      m_textSize(new SegmentedPicker(tr("Text size"),
                                     {tr("Standard"), tr("Large"), tr("Extra large")}))
{
    setObjectName(QStringLiteral("settings.appearance"));
    m_appearance->setObjectName(QStringLiteral("settings.appearance.mode"));
    m_textSize->setObjectName(QStringLiteral("settings.appearance.text-size"));
    QFormLayout *rows = addSection();
    rows->addRow(tr("Appearance"), m_appearance);
    rows->addRow(tr("Text size"), m_textSize);
    // The options are the cases in declaration order.
    connect(m_appearance, &SegmentedPicker::chosen, this,
            [this](int index) { m_model.setAppearance(app::allAppearanceModes.at(index)); });
    connect(m_textSize, &SegmentedPicker::chosen, this,
            [this](int index) { m_model.setTextSize(ui::allTextSizes.at(index)); });
    connect(&model, &app::AppModel::appearanceChanged, this, &AppearanceSettings::refresh);
    connect(&model, &app::AppModel::textSizeChanged, this, &AppearanceSettings::refresh);
    refresh();
}

void AppearanceSettings::refresh()
{
    // The enum value cast to an integer matches the picker index only while the options and the
    // enum cases stay in the same order.
    m_appearance->setCurrent(static_cast<int>(m_model.appearance()));
    m_textSize->setCurrent(static_cast<int>(m_model.textSize()));
}

} // namespace tallyro::shell
