#include "ui/foundation/FocusRing.h"

#include "ui/foundation/FocusRingOverlay.h"
#include "ui/foundation/RingFocusStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>

namespace tallyro::ui {

namespace {

FocusRing *installedRing = nullptr;

// A scroll area's viewport shows only part of what lies in it: a ring around a control that
// is scrolled partly out of view must not reach over the area's surroundings.
bool isScrollViewport(const QWidget &widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget.parentWidget());
    return area && area->viewport() == &widget;
}

} // namespace

FocusRing::FocusRing(QObject *parent) : QObject(parent) {}

void FocusRing::install()
{
    if (installedRing)
        return;
    if (!qobject_cast<RingFocusStyle *>(QApplication::style()))
        QApplication::setStyle(new RingFocusStyle(QApplication::style()->name()));
    installedRing = new FocusRing(qApp);
    qApp->installEventFilter(installedRing);
}

QRect FocusRing::placeIn(const QWidget &window)
{
    const FocusRingOverlay *overlay = installedRing ? installedRing->m_overlay : nullptr;
    if (!overlay || overlay->parentWidget() != &window || overlay->isHidden())
        return {};
    return overlay->geometry();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (auto *control = qobject_cast<QWidget *>(watched))
            noteFocusIn(*control, static_cast<QFocusEvent *>(event)->reason());
        placeSoon();
        break;
    case QEvent::FocusOut:
        placeSoon();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::PaletteChange:
        if (isAncestryOfControl(*watched))
            placeSoon();
        break;
    case QEvent::ChildAdded:
        // A view added to the window later would lie above the ring.
        if (m_overlay && watched == m_overlay->parentWidget())
            placeSoon();
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::noteFocusIn(QWidget &control, Qt::FocusReason reason)
{
    // A menu's list marks its own current item, and the control it came from keeps its ring
    // or its lack of one.
    if (control.window()->windowType() == Qt::Popup)
        return;
    // Focus that comes back with its window or after a menu came as it came before.
    const bool returning =
        reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (!returning || &control != m_control)
        m_fromPointer = reason == Qt::MouseFocusReason;
    m_control = &control;
}

bool FocusRing::isAncestryOfControl(const QObject &watched) const
{
    const auto *widget = qobject_cast<const QWidget *>(&watched);
    return widget && m_control && (widget == m_control || widget->isAncestorOf(m_control));
}

void FocusRing::placeSoon()
{
    // Layouts move many widgets at once: the ring follows once they are all in place.
    if (m_placementDue)
        return;
    m_placementDue = true;
    QMetaObject::invokeMethod(this, &FocusRing::place, Qt::QueuedConnection);
}

void FocusRing::place()
{
    m_placementDue = false;
    QWidget *control = QApplication::focusWidget();
    const bool shows = control && control == m_control && !m_fromPointer
                       && control->isVisible() && !control->isWindow()
                       && control->window()->windowType() != Qt::Popup;
    if (!shows) {
        if (m_overlay)
            m_overlay->hide();
        return;
    }
    QWidget *window = control->window();
    if (!m_overlay)
        m_overlay = new FocusRingOverlay(window);
    else if (m_overlay->parentWidget() != window)
        m_overlay->setParent(window);
    QRect visible = window->rect();
    for (QWidget *ancestor = control->parentWidget(); ancestor && ancestor != window;
         ancestor = ancestor->parentWidget()) {
        if (isScrollViewport(*ancestor))
            visible &= QRect(ancestor->mapTo(window, QPoint()), ancestor->size());
    }
    // Outside the control where there is room, so that it leaves the control's text alone;
    // along the inside of what shows of it where there is not.
    const QRect around = QRect(control->mapTo(window, QPoint()), control->size())
                             .adjusted(-width, -width, width, width);
    const QRect ring = around & visible;
    if (ring.width() <= 2 * width || ring.height() <= 2 * width) {
        m_overlay->hide();
        return;
    }
    m_overlay->surround(ring, *control);
}

} // namespace tallyro::ui
