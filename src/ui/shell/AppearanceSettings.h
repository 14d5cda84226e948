#pragma once

#include "ui/shell/SettingsForm.h"

namespace tallyro::app {
class AppModel;
}

namespace tallyro::shell {

class SegmentedPicker;

// The "Appearance" tab: the appearance and the text size of every window.
class AppearanceSettings final : public SettingsForm {
    Q_OBJECT
public:
    static constexpr int height = 150;

    explicit AppearanceSettings(app::AppModel &model, QWidget *parent = nullptr);

private:
    void refresh();

    app::AppModel &m_model;
    SegmentedPicker *m_appearance;
    SegmentedPicker *m_textSize;
};

} // namespace tallyro::shell
