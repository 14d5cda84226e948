/*
 * The widget FocusRing places over the focused control. surround() takes the window's colours,
 * sets the geometry, lifts the widget above its siblings and shows it. paintEvent then draws two
 * nested rectangles.
 */
#include "ui/foundation/FocusRingOverlay.h"

#include "ui/foundation/FocusRing.h"

#include <QPainter>

namespace tallyro::ui {

FocusRingOverlay::FocusRingOverlay(QWidget *window)
    : ThemedWidget(window, AccessibleKind::decorative)
{
    setObjectName(u"focusRing"_qs);
    // Clicks fall through to the control beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void FocusRingOverlay::surround(const QRect &area, const QWidget &control)
{
    // Every window paints its ground and its text in its palette's window colours, ours and
    // the stock dialogs alike.
    const QPalette &colours = control.window()->palette();
    m_outer = colours.color(QPalette::Active, QPalette::WindowText);
    m_inner = colours.color(QPalette::Active, QPalette::Window);
    setGeometry(area);
    // Children added to the window since the last placement would otherwise stack above the ring.
    raise();
    show();
    update();
}

void FocusRingOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    const QRectF edge(rect());
    // A pen is centred on its line, so an inset of half the width keeps the stroke inside the
    // widget. The 2-wide outer stroke covers 0 to 2 and the inner one covers 2 to 3, filling
    // FocusRing::width.
    const double outerInset = FocusRing::outerWidth / 2.0;
    painter.setPen(QPen(m_outer, FocusRing::outerWidth));
    painter.drawRect(edge.adjusted(outerInset, outerInset, -outerInset, -outerInset));
    const double innerInset = FocusRing::outerWidth + FocusRing::innerWidth / 2.0;
    painter.setPen(QPen(m_inner, FocusRing::innerWidth));
    painter.drawRect(edge.adjusted(innerInset, innerInset, -innerInset, -innerInset));
}

} // namespace tallyro::ui
