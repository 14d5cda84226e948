#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest show texts as text when an expectation fails.
inline void PrintTo(const QString &text, std::ostream *stream)
{
    *stream << '"' << text.toStdString() << '"';
}
