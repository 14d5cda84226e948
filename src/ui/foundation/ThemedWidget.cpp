#include "ui/foundation/ThemedWidget.h"

#include "ui/foundation/ThemedAccessible.h"

#include <QEvent>

namespace tallyro::ui {

ThemedWidget::ThemedWidget(QWidget *parent, AccessibleKind accessibleKind)
    : QWidget(parent), m_accessibleKind(accessibleKind)
{
    ThemedAccessible::install();
}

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
