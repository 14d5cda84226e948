#include "app/LocationChoiceError.h"

namespace tallyro::app {

LocationChoiceError::LocationChoiceError(Case errorCase)
    : m_case(errorCase), m_what(description().toUtf8())
{
}

QString LocationChoiceError::description() const
{
    switch (m_case) {
    case Case::notLocal:
        return tr("Tallyro can only check folders on drives connected to this computer.");
    case Case::exampleMode:
        return tr("Locations can't be changed while the example history is shown.");
    case Case::historyClosed:
        return tr("Your history isn't open, so the location couldn't be added.");
    }
    return {};
}

const char *LocationChoiceError::what() const noexcept
{
    return m_what.constData();
}

} // namespace tallyro::app
