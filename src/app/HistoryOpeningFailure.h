#pragma once

#include <QString>

#include <exception>

namespace tallyro::app {

// Why the history in `dataDirectory` couldn't be opened, as the user reads it. Of a history
// another process holds, it says whether that is a Tallyro, as the kernel tells: never on the
// window's thread.
QString historyOpeningFailure(const std::exception_ptr &error, const QString &dataDirectory);

// Whether the history couldn't be opened only because another process holds it: it opens
// once that process lets it go.
bool isHistoryHeld(const std::exception_ptr &error);

} // namespace tallyro::app
