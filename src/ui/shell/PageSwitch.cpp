#include "PageSwitch.h"

#include "PlaceholderPage.h"

namespace tallyro::shell {

QWidget *makePage(app::AppModel &model, app::Destination destination)
{
    return makePlaceholderPage(model, destination);
}

} // namespace tallyro::shell
