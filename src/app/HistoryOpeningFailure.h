#pragma once

#include <QString>

#include <exception>

namespace tallyro::app {

// Why the history couldn't be opened, as the user reads it.
QString historyOpeningFailure(const std::exception_ptr &error);

} // namespace tallyro::app
