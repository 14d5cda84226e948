#pragma once

#include "ui/shell/BuildInfo.h"
#include "ui/shell/SettingsForm.h"

class QCheckBox;
class QPushButton;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::shell {

// The "Updates" tab: automatic update checks, the last check, the version, a check on
// request, and how updates behave in this build.
class UpdateSettings final : public SettingsForm {
    Q_OBJECT
public:
    static constexpr int height = 320;

    UpdateSettings(app::AppModel &model, BuildInfo build, QWidget *parent = nullptr);

protected:
    // The date of the last check is no model state: read it when the tab shows.
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    app::AppModel &m_model;
    BuildInfo m_build;
    // The update controls exist only when this build offers updates.
    QCheckBox *m_automatically = nullptr;
    QLabel *m_lastChecked = nullptr;
    QPushButton *m_check = nullptr;
    QLabel *m_version;
    QVBoxLayout *m_footer;
};

} // namespace tallyro::shell
