/*
 * Named constructors for the three status kinds; only unavailable carries a message, and the
 * others leave it empty.
 */
#include "app/LoginItemStatus.h"

namespace tallyro::app {

LoginItemStatus LoginItemStatus::unavailable(QString message)
{
    return {Kind::unavailable, std::move(message)};
}

LoginItemStatus LoginItemStatus::enabled()
{
    return {Kind::enabled, {}};
}

LoginItemStatus LoginItemStatus::disabled()
{
    return {Kind::disabled, {}};
}

} // namespace tallyro::app
