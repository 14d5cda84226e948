#pragma once

#include "ui/shell/SettingsForm.h"

class QPushButton;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::shell {

// The "Privacy & data" tab: what Tallyro keeps and sends, where the history lives, a
// statement export, and what Tallyro may read at each location. Scrolls when the list grows.
class PrivacySettings final : public SettingsForm {
    Q_OBJECT
public:
    static constexpr int height = 400;

    explicit PrivacySettings(app::AppModel &model, QWidget *parent = nullptr);

private:
    void refresh();
    void exportStatement();

    app::AppModel &m_model;
    QPushButton *m_export;
    QFormLayout *m_access;
    QLabel *m_exampleNote;
};

} // namespace tallyro::shell
