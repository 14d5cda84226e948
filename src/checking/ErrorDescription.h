#pragma once

#include <QString>

#include <exception>

namespace tallyro::checking {

// The sentence a user is shown for an error caught by a check run.
QString errorDescription(const std::exception_ptr &error);

} // namespace tallyro::checking
