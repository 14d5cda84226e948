/*
 * Takes the widget out of the layout, hides it and defers its deletion to the event loop; a null
 * widget returns at once.
 */
#include "ui/activity/DeferredRemoval.h"

#include <QBoxLayout>
#include <QWidget>

namespace tallyro::ui {

void removeLater(QBoxLayout &layout, QWidget *widget)
{
    if (!widget)
        return;
    layout.removeWidget(widget);
    widget->hide();
    widget->deleteLater();
}

} // namespace tallyro::ui
