#pragma once

#include "ui/shell/BuildInfo.h"

#include <QWidget>

class QTabWidget;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::shell {

// "Settings": five tabs of standard controls, 540 wide, as tall as the tab that shows. Every
// control reads the model and changes it only through its properties and operations.
class SettingsWindow final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWindow(app::AppModel &model, BuildInfo build = BuildInfo::current(),
                            QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    // Opens the window, or brings the open one forward.
    void present();

private:
    void followAppearance();
    void fitTab();
    void keepFocusOnAStop();

    app::AppModel &m_model;
    QTabWidget *m_tabs;
};

} // namespace tallyro::shell
