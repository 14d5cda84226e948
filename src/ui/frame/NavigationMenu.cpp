/*
 * Lists every destination in allDestinations order and ties the current index to the model's
 * destination in both directions.
 */
#include "ui/frame/NavigationMenu.h"

#include "app/AppModel.h"
#include "ui/frame/DestinationTitle.h"

#include <QSignalBlocker>

namespace tallyro::ui {

NavigationMenu::NavigationMenu(app::AppModel &model, QWidget *parent)
    : PopUpMenu(parent), m_model(model)
{
    setObjectName(QStringLiteral("navigationMenu"));
    setAccessibleName(tr("Go to"));
    for (app::Destination destination : app::allDestinations)
        addItem(destinationTitle(destination));
    connect(this, &QComboBox::activated, this, [this](int index) {
        // The index maps back through allDestinations, the order the items were added in.
        m_model.setDestination(app::allDestinations.at(static_cast<std::size_t>(index)));
    });
    connect(&model, &app::AppModel::destinationChanged, this,
            &NavigationMenu::showDestination);
    showDestination();
}

void NavigationMenu::showDestination()
{
    // Keeps the menu's own index signals quiet while it follows the model.
    const QSignalBlocker blocker(this);
    // Relies on each destination's value being its position in allDestinations.
    setCurrentIndex(static_cast<int>(m_model.destination()));
}

} // namespace tallyro::ui
