#include "app/UnavailableLoginItem.h"

namespace tallyro::app {

LoginItemStatus UnavailableLoginItem::status() const
{
    return LoginItemStatus::unavailable(QStringLiteral("Open at login isn't available here."));
}

void UnavailableLoginItem::setEnabled(bool) {}

void UnavailableLoginItem::openSettings() {}

} // namespace tallyro::app
