#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

ThemedWidget::ThemedWidget(QWidget *parent) : QWidget(parent) {}

void ThemedWidget::environmentChanged()
{
    updateGeometry();
    update();
}

} // namespace tallyro::ui
