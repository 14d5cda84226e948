#pragma once

#include "ui/shell/SettingsForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::shell {

// The "Storage checks" tab: the automatic checks and their interval, the estimates of earlier
// history, the tray item and the mini window.
class CheckSettings final : public SettingsForm {
    Q_OBJECT
public:
    static constexpr int height = 450;

    explicit CheckSettings(app::AppModel &model, QWidget *parent = nullptr);

    // Re-reads the model, the mini window's visibility included.
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void toggleMiniWindow();

    app::AppModel &m_model;
    QCheckBox *m_automatic;
    QComboBox *m_interval;
    QLabel *m_included;
    QLabel *m_scheduleFooter;
    QCheckBox *m_estimates;
    QCheckBox *m_trayItem;
    QCheckBox *m_keepsOnTop;
    QPushButton *m_miniWindow;
};

} // namespace tallyro::shell
