#include "ui/foundation/FocusFollowingScroll.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>

namespace tallyro::ui {

void followFocusWithin(QScrollArea &scroller)
{
    scroller.setFocusPolicy(Qt::NoFocus);
    QObject::connect(qApp, &QApplication::focusChanged, &scroller,
                     [scroller = QPointer<QWidget>(&scroller)](QWidget *, QWidget *now) {
                         // Focus moves while the area's children are deleted, when it is no
                         // longer a scroll area: the checked cast then finds none.
                         auto *area = qobject_cast<QScrollArea *>(scroller.data());
                         if (area && now && area->widget() && area->widget()->isAncestorOf(now))
                             area->ensureWidgetVisible(now, 0, 0);
                     });
}

} // namespace tallyro::ui
