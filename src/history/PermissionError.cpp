/*
 * Decides whether an error number or an exception, followed through nested exceptions, is a
 * permission denial.
 */
#include "history/PermissionError.h"

#include <cerrno>
#include <system_error>

namespace tallyro::history {

bool isPermissionError(int errorNumber) noexcept
{
    return errorNumber == EACCES || errorNumber == EPERM;
}

bool isPermissionError(const std::exception &error) noexcept
{
    if (const auto *systemError = dynamic_cast<const std::system_error *>(&error)) {
        // Maps a system-category code to its generic condition, so std::system_error and
        // std::filesystem errors carrying EACCES or EPERM compare equal to the errc values.
        const std::error_condition condition = systemError->code().default_error_condition();
        if (condition == std::errc::permission_denied
            || condition == std::errc::operation_not_permitted)
            return true;
    }
    const auto *nested = dynamic_cast<const std::nested_exception *>(&error);
    if (!nested || !nested->nested_ptr())
        return false;
    try {
        // Rethrowing is the only way to reach the inner exception; each level recurses, so a chain
        // of any depth is searched.
        nested->rethrow_nested();
    } catch (const std::exception &inner) {
        return isPermissionError(inner);
    } catch (...) {
    }
    return false;
}

} // namespace tallyro::history
