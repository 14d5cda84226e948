#include "ui/foundation/ReadingOrderKeys.h"

#include "ui/foundation/ReadingOrder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <optional>

namespace tallyro::ui {

namespace {

// Tab (true), Shift+Tab (false), or another key.
std::optional<bool> tabDirection(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers others = key.modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier;
    if (others != Qt::NoModifier)
        return std::nullopt;
    if (key.key() == Qt::Key_Backtab
        || (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ShiftModifier)))
        return false;
    if (key.key() == Qt::Key_Tab)
        return true;
    return std::nullopt;
}

} // namespace

void ReadingOrderKeys::install()
{
    static ReadingOrderKeys *const keys = [] {
        auto *filter = new ReadingOrderKeys(qApp);
        qApp->installEventFilter(filter);
        return filter;
    }();
    Q_UNUSED(keys);
}

bool ReadingOrderKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const std::optional<bool> forward = tabDirection(*static_cast<QKeyEvent *>(event));
    auto *receiver = qobject_cast<QWidget *>(watched);
    if (!forward || !receiver)
        return false;
    // Once per key press: where it is first delivered, the control with the focus or, when
    // none has it, the window.
    QWidget *focus = QApplication::focusWidget();
    if (receiver != (focus ? focus : receiver->window()))
        return false;
    QWidget *window = receiver->window();
    if (window->windowType() == Qt::Popup)
        return false;
    return moveFocusInReadingOrder(*window, *forward);
}

} // namespace tallyro::ui
