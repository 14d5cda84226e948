#pragma once

#include <QCoreApplication>
#include <QString>

#include <exception>

namespace tallyro::history {

// Errors whose what() is a sentence for the user mark it with
// QT_TRANSLATE_NOOP("ErrorText", ...), so whoever shows the error can translate it.
inline constexpr char errorTextContext[] = "ErrorText";

// The error's sentence in the user's language; a text that was not marked (a system
// message, say) comes back as it stands.
inline QString translatedErrorText(const std::exception &error)
{
    return QCoreApplication::translate(errorTextContext, error.what());
}

} // namespace tallyro::history
