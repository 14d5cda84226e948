/*
 * A raised panel: content goes into a padded column, and painting fills the raised surface, then a
 * one-pixel rule border over it.
 */
#include "ui/foundation/Panel.h"

#include "ui/foundation/ThemeColor.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tallyro::ui {

Panel::Panel(int spacing, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(spacing);
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Filled first so the border drawn next stays on top.
    painter.fillRect(rect(), ThemeColor::surfaceRaised().resolve(environment()));
    painter.setPen(QPen(ThemeColor::rule().resolve(environment()), 1));
    // Drawn inside the edge.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace tallyro::ui
