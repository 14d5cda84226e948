/*
 * Adds an Escape shortcut owned by the window, deleted with it, that calls the window's close().
 */
#include "ui/foundation/CloseOnEscape.h"

#include <QShortcut>
#include <QWidget>

namespace tallyro::ui {

void closeOnEscape(QWidget &window)
{
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(close, &QShortcut::activated, &window, &QWidget::close);
}

} // namespace tallyro::ui
