/*
 * Formats the translated text once at construction and keeps its UTF-8 bytes, so what() returns a
 * pointer lasting as long as the error.
 */
#include "history/SQLiteError.h"

#include <QCoreApplication>

namespace tallyro::history {

SQLiteError::SQLiteError(int code, QString message)
    : m_code(code), m_message(std::move(message)), m_what(description().toUtf8())
{
}

QString SQLiteError::description() const
{
    return QCoreApplication::translate("SQLiteError", "SQLite error %1: %2")
        .arg(m_code)
        .arg(m_message);
}

const char *SQLiteError::what() const noexcept
{
    return m_what.constData();
}

} // namespace tallyro::history
