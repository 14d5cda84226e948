/*
 * A checkable button drawn as a pin whose tooltip follows its state. describe runs once at
 * construction and again on every toggle; each time it sets the tooltip and schedules a repaint.
 */
#include "app/PinToggle.h"

#include "ui/foundation/SystemSymbol.h"
#include "ui/foundation/ThemeColor.h"

#include <QPainter>

namespace tallyro::app {

PinToggle::PinToggle(QWidget *parent) : Themed(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(tr("Keep on top"));
    connect(this, &QAbstractButton::toggled, this, &PinToggle::describe);
    describe();
}

QSize PinToggle::sizeHint() const
{
    return {20, 20};
}

void PinToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    const ui::ThemeColor color = on ? ui::ThemeColor::ink() : ui::ThemeColor::inkSecondary();
    // The symbol is painted at size 13 across the whole widget rect. Its colour is resolved
    // against the current environment, so it follows the theme.
    ui::SystemSymbol::paint(painter, on ? QStringLiteral("pin.fill") : QStringLiteral("pin"),
                            rect(), 13, QFont::Medium, color.resolve(environment()));
}

void PinToggle::describe()
{
    setToolTip(isChecked() ? tr("Stop keeping on top") : tr("Keep on top of other windows"));
    update();
}

} // namespace tallyro::app
