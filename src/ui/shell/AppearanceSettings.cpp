#include "ui/shell/AppearanceSettings.h"

#include "app/AppModel.h"
#include "ui/shell/SegmentedPicker.h"
#include "ui/shell/ShellText.h"

#include <QFormLayout>

namespace tallyro::shell {

AppearanceSettings::AppearanceSettings(app::AppModel &model, QWidget *parent)
    : SettingsForm(height, false, parent),
      m_model(model),
      m_appearance(new SegmentedPicker(
          shellText("Appearance"),
          {QStringLiteral("Dark"), QStringLiteral("Light"), QStringLiteral("System")})),
      m_textSize(new SegmentedPicker(shellText("Text size"),
                                     {QStringLiteral("Standard"), QStringLiteral("Large"),
                                      QStringLiteral("Extra large")}))
{
    setObjectName(QStringLiteral("settings.appearance"));
    m_appearance->setObjectName(QStringLiteral("settings.appearance.mode"));
    m_textSize->setObjectName(QStringLiteral("settings.appearance.text-size"));
    QFormLayout *rows = addSection();
    rows->addRow(shellText("Appearance"), m_appearance);
    rows->addRow(shellText("Text size"), m_textSize);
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
    m_appearance->setCurrent(static_cast<int>(m_model.appearance()));
    m_textSize->setCurrent(static_cast<int>(m_model.textSize()));
}

} // namespace tallyro::shell
