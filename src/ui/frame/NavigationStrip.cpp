/*
 * Builds one item per destination in a row, sends clicks to the model, and re-marks the items
 * whenever the model's destination changes; m_items keeps them in allDestinations order.
 */
#include "ui/frame/NavigationStrip.h"

#include "app/AppModel.h"
#include "ui/frame/NavigationItem.h"

#include <QHBoxLayout>

namespace tallyro::ui {

NavigationStrip::NavigationStrip(app::AppModel &model, QWidget *parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("navigationStrip"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (app::Destination destination : app::allDestinations) {
        auto *item = new NavigationItem(destination, this);
        // A click only asks the model; the mark moves when destinationChanged comes back.
        connect(item, &QAbstractButton::clicked, this,
                [this, destination] { m_model.setDestination(destination); });
        row->addWidget(item, 0, Qt::AlignVCenter);
        m_items.push_back(item);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&model, &app::AppModel::destinationChanged, this,
            &NavigationStrip::showDestination);
    // Marks the starting destination before any change arrives.
    showDestination();
}

void NavigationStrip::showDestination()
{
    for (NavigationItem *item : m_items)
        item->setSelected(item->destination() == m_model.destination());
}

} // namespace tallyro::ui
