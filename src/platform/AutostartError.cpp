#include "platform/AutostartError.h"

namespace tallyro::platform {

AutostartError::AutostartError(const QString &description) : m_what(description.toUtf8()) {}

const char *AutostartError::what() const noexcept
{
    return m_what.constData();
}

void AutostartError::raise() const
{
    throw *this;
}

AutostartError *AutostartError::clone() const
{
    return new AutostartError(*this);
}

} // namespace tallyro::platform
