#include "ui/foundation/ThemedWidget.h"

#include <QEvent>

namespace tallyro::ui {

ThemedWidget::ThemedWidget(QWidget *parent) : QWidget(parent) {}

bool ThemedWidget::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        inheritEnvironment(*this);
    return QWidget::event(event);
}

void ThemedWidget::environmentChanged()
{
    updateGeometry();
    update();
}

} // namespace tallyro::ui
