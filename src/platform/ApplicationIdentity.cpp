/*
 * Returns the application's identity strings, fixed at build time through preprocessor macros; the
 * desktop file name appends ".desktop" to the id.
 */
#include "platform/ApplicationIdentity.h"

namespace tallyro::platform {

QString ApplicationIdentity::id()
{
    return QStringLiteral(TALLYRO_APP_ID);
}

QString ApplicationIdentity::name()
{
    return QStringLiteral(TALLYRO_APP_NAME);
}

QString ApplicationIdentity::comment()
{
    return QStringLiteral(TALLYRO_APP_COMMENT);
}

QString ApplicationIdentity::desktopFileName()
{
    return id() + QStringLiteral(".desktop");
}

} // namespace tallyro::platform
