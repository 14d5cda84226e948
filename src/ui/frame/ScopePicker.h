#pragma once

#include "ui/frame/PopUpMenu.h"
#include "ui/frame/ScopeMenu.h"

#include <vector>

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

// The pop-up menu that chooses which location the pages cover, or all of them. Follows the
// model's history and scope; choosing an item sets the model's scope.
class ScopePicker final : public PopUpMenu
{
    Q_OBJECT

public:
    explicit ScopePicker(app::AppModel &model, QWidget *parent = nullptr);

    const std::vector<ScopeMenuItem> &items() const { return m_items; }

private:
    void rebuild();
    void showScope();
    void choose(int index);

    app::AppModel &m_model;
    std::vector<ScopeMenuItem> m_items;
};

} // namespace tallyro::ui
