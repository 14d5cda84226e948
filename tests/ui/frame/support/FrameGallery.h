#pragma once

#include "ui/foundation/TextSize.h"
#include "ui/foundation/ViewEnvironment.h"
#include "ui/frame/MainWindowBody.h"
#include "ui/frame/WidthClass.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui::gallery {

// One look at a view: an appearance, a text size and a width class.
struct Shot {
    ColorScheme scheme;
    TextSize size;
    WidthClass widthClass;
};

// Both appearances, standard and extra-large text, each width class.
std::vector<Shot> allShots();

// A window width whose page falls in the shot's width class, scroll bar included.
int windowWidth(const Shot &shot);

// Renders a view for every shot, on the window ground at the shot's window width, to
// <build>/screens/<name>-<dark|light>-<standard|extraLarge>-<narrow|medium|wide>.png.
// `height` 0 gives the view the height its width needs. Returns the files written.
QStringList renderViews(const QString &name, const std::function<std::unique_ptr<QWidget>()> &make,
                        int height = 0);

// Renders the whole main window the same way, in the model's state, the pages made by
// `makePage`; the model's appearance and text size are set for each shot.
QStringList renderMainWindow(const QString &name, app::AppModel &model,
                             const MainWindowBody::PageMaker &makePage, int height = 860);

} // namespace tallyro::ui::gallery
