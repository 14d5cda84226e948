/*
 * Draws a fixed-size symbol button that takes keyboard focus, shows a pointing cursor, and uses
 * its accessible name as its tooltip.
 */
#include "ui/overview/ChevronButton.h"

#include "ui/foundation/SystemSymbol.h"
#include "ui/foundation/ThemeColor.h"

#include <QPainter>

namespace tallyro::ui {

namespace {

constexpr int side = 22;
constexpr double symbolSize = 13;
constexpr double disabledOpacity = 0.4;

} // namespace

ChevronButton::ChevronButton(const QString &systemImage, const QString &accessibleName,
                             QWidget *parent)
    : Themed(parent), m_systemImage(systemImage)
{
    // The fixed policy keeps the button at the 22-point side that sizeHint gives.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
}

QSize ChevronButton::sizeHint() const
{
    return {side, side};
}

void ChevronButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // When disabled, the same ink is drawn at 40 percent opacity.
    const QColor color =
        ThemeColor::inkSecondary().resolve(environment(), isEnabled() ? 1.0 : disabledOpacity);
    SystemSymbol::paint(painter, m_systemImage, rect(), symbolSize, QFont::Medium, color);
}

} // namespace tallyro::ui
