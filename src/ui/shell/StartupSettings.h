#pragma once

#include "ui/shell/SettingsForm.h"

#include <optional>

class QCheckBox;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::shell {

// The "Startup" tab: opening at login and whether a login launch shows the window.
class StartupSettings final : public SettingsForm {
    Q_OBJECT
public:
    static constexpr int height = 290;

    explicit StartupSettings(app::AppModel &model, QWidget *parent = nullptr);

protected:
    // The status may have changed outside Tallyro: read it again.
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void setOpensAtLogin(bool enabled);

    app::AppModel &m_model;
    // The failure of the last change made here; stays until the next change.
    std::optional<QString> m_error;
    QCheckBox *m_opensAtLogin;
    QCheckBox *m_quietly;
    QLabel *m_message;
    QLabel *m_explanation;
    QLabel *m_closingNote;
};

} // namespace tallyro::shell
