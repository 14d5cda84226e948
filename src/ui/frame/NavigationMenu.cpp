#include "ui/frame/NavigationMenu.h"

#include "app/AppModel.h"
#include "ui/foundation/TLText.h"
#include "ui/frame/DestinationTitle.h"
#include "ui/frame/FramePalette.h"

#include <QSignalBlocker>

namespace tallyro::ui {

NavigationMenu::NavigationMenu(app::AppModel &model, QWidget *parent)
    : Themed<QComboBox>(parent), m_model(model)
{
    setObjectName(QStringLiteral("navigationMenu"));
    setAccessibleName(tr("Go to"));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (app::Destination destination : app::allDestinations)
        addItem(destinationTitle(destination));
    connect(this, &QComboBox::activated, this, [this](int index) {
        m_model.setDestination(app::allDestinations.at(static_cast<std::size_t>(index)));
    });
    connect(&model, &app::AppModel::destinationChanged, this,
            &NavigationMenu::showDestination);
    showDestination();
    environmentChanged();
}

void NavigationMenu::environmentChanged()
{
    setPalette(framePalette(environment()));
    setFont(textFont(TLText::body, environment().textScale));
    Themed<QComboBox>::environmentChanged();
}

void NavigationMenu::showDestination()
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(static_cast<int>(m_model.destination()));
}

} // namespace tallyro::ui
