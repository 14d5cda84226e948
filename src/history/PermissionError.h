#pragma once

#include <exception>

namespace tallyro::history {

// Whether an error number is a permission denial (EACCES or EPERM).
bool isPermissionError(int errorNumber) noexcept;
// Whether an error, or an error nested under it, is a permission denial: a
// std::system_error (std::filesystem errors included) with EACCES or EPERM.
bool isPermissionError(const std::exception &error) noexcept;

} // namespace tallyro::history
