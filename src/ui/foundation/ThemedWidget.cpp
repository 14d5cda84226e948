/*
 * Builds a themed QWidget that records its accessibility kind and registers the themed
 * accessibility factory when it is constructed.
 */
#include "ui/foundation/ThemedWidget.h"

#include "ui/foundation/ThemedAccessible.h"

namespace tallyro::ui {

ThemedWidget::ThemedWidget(QWidget *parent, AccessibleKind accessibleKind)
    : Themed<QWidget>(parent), m_accessibleKind(accessibleKind)
{
    ThemedAccessible::install();
}

} // namespace tallyro::ui
