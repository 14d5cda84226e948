/*
 * An exception that keeps its message as UTF-8 bytes, which what() returns for as long as the
 * object lives.
 */
#include "platform/AutostartError.h"

namespace tallyro::platform {

AutostartError::AutostartError(const QString &description) : m_what(description.toUtf8()) {}

const char *AutostartError::what() const noexcept
{
    return m_what.constData();
}

} // namespace tallyro::platform
