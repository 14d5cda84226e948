#include "ui/foundation/FocusFollowingScroll.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>

namespace tallyro::ui {

void followFocusWithin(QScrollArea &scroller)
{
    scroller.setFocusPolicy(Qt::NoFocus);
    QObject::connect(qApp, &QApplication::focusChanged, &scroller,
                     [scroller = QPointer<QScrollArea>(&scroller)](QWidget *, QWidget *now) {
                         if (scroller && now && scroller->widget()
                             && scroller->widget()->isAncestorOf(now))
                             scroller->ensureWidgetVisible(now, 0, 0);
                     });
}

} // namespace tallyro::ui
