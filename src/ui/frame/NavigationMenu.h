#pragma once

#include "ui/frame/PopUpMenu.h"

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

// The "Go to" pop-up that takes the strip's place in a narrow window: it shows the current
// page's title and lists every page.
class NavigationMenu final : public PopUpMenu
{
    Q_OBJECT

public:
    explicit NavigationMenu(app::AppModel &model, QWidget *parent = nullptr);

private:
    void showDestination();

    app::AppModel &m_model;
};

} // namespace tallyro::ui
