#include "history/ScanError.h"

namespace tallyro::history {

const char *ScanError::what() const noexcept
{
    return m_kind == Kind::missing ? "The folder is missing." : "Access to the folder was denied.";
}

} // namespace tallyro::history
