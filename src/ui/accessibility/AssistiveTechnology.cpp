#include "ui/accessibility/AssistiveTechnology.h"

#include "ui/accessibility/AtSpiRequestGuard.h"
#include "ui/accessibility/AtSpiStatusWatcher.h"
#include "ui/accessibility/ItemViewRowEvents.h"
#include "ui/accessibility/ListViewAccessible.h"

#include <QListView>

namespace tallyro::ui {

namespace {

// Takes the lists Qt would give its own table interface, by the class name Qt gives it for.
QAccessibleInterface *listFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String(QListView::staticMetaObject.className()))
        return nullptr;
    auto *list = qobject_cast<QListView *>(object);
    return list ? new ListViewAccessible(list) : nullptr;
}

} // namespace

void serveAssistiveTechnology()
{
    // First: Qt makes its bridge to the accessibility bus when next asked whether it is on.
    AtSpiStatusWatcher::start();
    static const bool installed = [] {
        QAccessible::installFactory(listFactory);
        return true;
    }();
    Q_UNUSED(installed);
    ItemViewRowEvents::install();
    guardAtSpiRequests();
}

} // namespace tallyro::ui
