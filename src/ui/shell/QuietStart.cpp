#include "QuietStart.h"

#include <QApplication>
#include <QWidget>

namespace tallyro::shell {

bool startsQuietly(bool loginLaunch, bool opensQuietlyAtLogin, bool trayItemShown)
{
    return loginLaunch && opensQuietlyAtLogin && trayItemShown;
}

void closeMainWindows()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() != Qt::Tool
            && window->windowType() != Qt::Popup)
            window->close();
    }
}

} // namespace tallyro::shell
