/*
 * Builds a page holding only a scroller and a header. The header shows the destination's title
 * and, except on the locations page, a scope picker.
 */
#include "ui/shell/PlaceholderPage.h"

#include "ui/frame/DestinationTitle.h"
#include "ui/frame/PageHeader.h"
#include "ui/frame/PageScroll.h"
#include "ui/frame/ScopePicker.h"

namespace tallyro::shell {

QWidget *makePlaceholderPage(app::AppModel &model, app::Destination destination)
{
    auto *page = new ui::PageScroll;
    // The name is "page." plus the destination's stored word, so each destination's page has its
    // own name.
    page->setObjectName(QStringLiteral("page.") + app::storedWord(destination));
    QList<QWidget *> controls;
    // The "Drives & folders" page covers every location.
    if (destination != app::Destination::locations)
        controls.append(new ui::ScopePicker(model));
    page->addSection(
        new ui::PageHeader(ui::destinationTitle(destination), QString(), controls));
    return page;
}

} // namespace tallyro::shell
