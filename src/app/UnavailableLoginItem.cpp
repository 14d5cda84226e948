/*
 * Reports open at login as unavailable with a translated reason and ignores every request to
 * change it.
 */
#include "app/UnavailableLoginItem.h"

#include <QCoreApplication>

namespace tallyro::app {

LoginItemStatus UnavailableLoginItem::status() const
{
    return LoginItemStatus::unavailable(QCoreApplication::translate(
        "UnavailableLoginItem", "Open at login isn't available here."));
}

void UnavailableLoginItem::setEnabled(bool) {}

} // namespace tallyro::app
