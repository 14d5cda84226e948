/*
 * Keeps the failing path and error code; the system message is stored so what() can return a
 * lasting pointer.
 */
#include "history/DataFolderError.h"

namespace tallyro::history {

DataFolderError::DataFolderError(QString path, std::error_code error)
    : m_path(std::move(path)), m_error(error), m_what(QByteArray::fromStdString(error.message()))
{
}

const char *DataFolderError::what() const noexcept
{
    return m_what.constData();
}

} // namespace tallyro::history
