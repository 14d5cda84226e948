/*
 * A divider one pixel high that fills its width with the rule colour.
 */
#include "ui/foundation/Hairline.h"

#include "ui/foundation/ThemeColor.h"

#include <QPainter>

namespace tallyro::ui {

Hairline::Hairline(QWidget *parent) : ThemedWidget(parent, AccessibleKind::decorative)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Pins the height whatever the hint says. The hint's width of 100 only matters until the
    // expanding policy stretches it.
    setFixedHeight(1);
}

QSize Hairline::sizeHint() const
{
    return QSize(100, 1);
}

void Hairline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColor::rule().resolve(environment()));
}

} // namespace tallyro::ui
