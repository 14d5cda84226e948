/*
 * Decides whether a launch starts hidden, and closes the visible ordinary windows and dialogs that
 * such a start should not show.
 */
#include "QuietStart.h"

#include <QApplication>
#include <QWidget>

namespace tallyro::shell {

bool startsQuietly(bool loginLaunch, bool opensQuietlyAtLogin)
{
    return loginLaunch && opensQuietlyAtLogin;
}

void closeMainWindows()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog)
            && !window->windowFlags().testFlag(Qt::BypassWindowManagerHint))
            window->close();
    }
}

} // namespace tallyro::shell
